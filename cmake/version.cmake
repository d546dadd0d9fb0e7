# The version that --version shows is the project's.
set_property(SOURCE app/command_line.cpp TARGET_DIRECTORY app APPEND PROPERTY
             COMPILE_DEFINITIONS "TALLYMOOR_VERSION=\"${PROJECT_VERSION}\"")

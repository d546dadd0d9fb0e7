# The version is the project's: --version shows it, the manual page's header names it.
set_property(SOURCE app/command_line.cpp TARGET_DIRECTORY app APPEND PROPERTY
             COMPILE_DEFINITIONS "TALLYMOOR_VERSION=\"${PROJECT_VERSION}\"")
configure_file(doc/tallymoor.1.in doc/tallymoor.1 @ONLY)

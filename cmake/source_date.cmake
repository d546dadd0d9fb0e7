# Read by CPack before it makes the package: SOURCE_DATE_EPOCH, when the environment does not set
# it, is the date of the source tree's last commit. CPack gives every file and every archive
# member of the package that time.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  execute_process(COMMAND git -C "${CPACK_TALLYMOOR_SOURCE_DIR}" log -1 --format=%ct
                  OUTPUT_VARIABLE commit_date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT commit_date MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${CPACK_TALLYMOOR_SOURCE_DIR} is no git checkout to take the package's "
                        "date from: set SOURCE_DATE_EPOCH (seconds since 1970)")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${commit_date})
endif()

# Run by CPack on its staging tree before the package is made: the package's documentation in
# usr/share/doc/tallymoor, doc/copyright as it is and doc/changelog compressed as Debian installs
# changelogs (gzip -9n). The changelog's newest entry must be the version being packaged.
set(source "${CPACK_TALLYMOOR_SOURCE_DIR}/doc")
file(STRINGS "${source}/changelog" newest LIMIT_COUNT 1)
string(REGEX MATCH "^[^ ]+ \\([^)]*\\)" entry "${newest}")
set(expected "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION})")
if(NOT entry STREQUAL expected)
  message(FATAL_ERROR "the newest entry of doc/changelog is \"${entry}\", not \"${expected}\"")
endif()

set(share "${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share")
set(docs "${share}/doc/${CPACK_PACKAGE_NAME}")
file(MAKE_DIRECTORY "${docs}")
file(CHMOD "${share}/doc" "${docs}" PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY "${source}/copyright" "${source}/changelog" DESTINATION "${docs}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
execute_process(COMMAND gzip -9nf "${docs}/changelog" COMMAND_ERROR_IS_FATAL ANY)

# The Debian package, made from a Release build directory with `cpack -G DEB`: the stripped
# executable and the compressed manual page under /usr, the copyright file and the compressed
# changelog in /usr/share/doc/tallymoor, the dependencies found by dpkg-shlibdeps (from dpkg-dev)
# in the libraries the executable links. Its files all carry the date of the source tree's last
# commit, so two packages made from one commit are the same byte for byte.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallymoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "high-score lists for the games of the Orvex handheld")
set(CPACK_PACKAGE_DESCRIPTION [[
Tallymoor is a keyboard-driven text-mode program for an 80x25 terminal screen
that keeps one high-score list per game of the Orvex handheld console, in a
plain text file of the directory it is started in. It asks for a score file,
offers to create it, takes a score, merges it into the file in descending
order and lists the scores page by page with the new one marked.]])
set(CPACK_PACKAGE_CONTACT "Tallymoor maintainers <maintainers@users.noreply.c-seed-a6f7d118.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Tallymoor is no game: it keeps the scores of games played on the handheld. So it is a utility,
# in /usr/bin with its manual page in section 1, not in /usr/games with section 6.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_TALLYMOOR_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/source_date.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/compress_manual.cmake
                            ${CMAKE_CURRENT_LIST_DIR}/package_docs.cmake)
include(CPack)

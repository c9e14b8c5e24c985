# SPDX-License-Identifier: GPL-2.0-or-later
# The installed tree and the Debian package, checked as a user's machine gets
# them: installed into a temporary DESTDIR, validated, and run from there.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
find_program(APPSTREAMCLI appstreamcli REQUIRED)

add_test(NAME install.InstalledTree
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-installed-tree ${CMAKE_BINARY_DIR} ${SORAKIN_TEST_DATA}/audio/all-tags.mp3)
set_tests_properties(install.InstalledTree PROPERTIES TIMEOUT 300)

# The package is a release build's; a sanitizer build is not packaged.
if(NOT SORAKIN_SANITIZE)
    find_program(LINTIAN lintian REQUIRED)
    find_program(DPKG_DEB dpkg-deb REQUIRED)
    add_test(NAME install.DebianPackage
        COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-package ${CMAKE_BINARY_DIR})
    set_tests_properties(install.DebianPackage PROPERTIES TIMEOUT 600 RUN_SERIAL ON)
endif()

# Installing for a user leaves the defaults of folders and music files alone.
add_test(NAME install.DefaultOpenersUnchanged
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-default-openers ${CMAKE_BINARY_DIR} ${SORAKIN_TEST_DATA}/audio/all-tags.mp3)
set_tests_properties(install.DefaultOpenersUnchanged PROPERTIES TIMEOUT 300)

# scripts/run --uninstall removes what the per-user install put there, nothing else.
add_test(NAME install.UserUninstall
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check-user-uninstall ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(install.UserUninstall PROPERTIES TIMEOUT 300)

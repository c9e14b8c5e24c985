# SPDX-License-Identifier: GPL-2.0-or-later
# CPack: two Debian packages from one build (scripts/package builds them), as
# Debian splits a program with a window from its command line:
#   sorakin-cli  the command-line program, the tag library, its manual page;
#                no Qt, no X
#   sorakin      the window, its help, the menu entry, the file managers'
#                actions, icons, AppStream; depends on sorakin-cli of the
#                same version
# Their dependencies come from the shared libraries each links
# (dpkg-shlibdeps); the KAKASI dictionary is read, not linked, and is named
# by hand.
#
# The version: the project's, and for a build from a git checkout
# <version>+git<commit time, UTC>.<commit>, so that a package built from a
# later commit upgrades the one before in place. The packages' time stamps
# are the commit's (SOURCE_DATE_EPOCH): two builds of one commit give the
# same bytes.
set(SORAKIN_PACKAGE_VERSION ${PROJECT_VERSION})
set(SORAKIN_SOURCE_DATE_EPOCH "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct%n%cd%n%h --date=format-local:%Y%m%d%H%M%S
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE commit RESULT_VARIABLE status
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(status EQUAL 0 AND commit MATCHES "^([0-9]+)\n([0-9]+)\n([0-9a-f]+)$")
        set(SORAKIN_SOURCE_DATE_EPOCH ${CMAKE_MATCH_1})
        set(SORAKIN_PACKAGE_VERSION "${PROJECT_VERSION}+git${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
    endif()
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SORAKIN_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
endif()
if(SORAKIN_SOURCE_DATE_EPOCH STREQUAL "")
    set(SORAKIN_SOURCE_DATE_EPOCH 0)
endif()
# The git check-out's state is read again whenever HEAD moves.
if(EXISTS ${PROJECT_SOURCE_DIR}/.git/HEAD)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.git/HEAD)
    file(READ ${PROJECT_SOURCE_DIR}/.git/HEAD head)
    if(head MATCHES "^ref: ([^\n]+)" AND EXISTS ${PROJECT_SOURCE_DIR}/.git/${CMAKE_MATCH_1})
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/.git/${CMAKE_MATCH_1})
    endif()
endif()

# The packages' changelog: this version, dated at the commit.
string(TIMESTAMP SORAKIN_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(NOT SORAKIN_SOURCE_DATE_EPOCH STREQUAL "0")
    # string(TIMESTAMP) reads SOURCE_DATE_EPOCH from the environment.
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${SORAKIN_SOURCE_DATE_EPOCH})
    string(TIMESTAMP SORAKIN_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
endif()
set(SORAKIN_PACKAGE_CONTACT "Sorakin maintainers <maintainers@users.noreply.c-seed-3cb376db.example>")
configure_file(${PROJECT_SOURCE_DIR}/resources/changelog.in ${CMAKE_BINARY_DIR}/install/changelog @ONLY)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorakin)
set(CPACK_PACKAGE_VERSION ${SORAKIN_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${SORAKIN_PACKAGE_CONTACT}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli gui)
set(CPACK_COMPONENT_GUI_DEPENDS cli)
# Depends: sorakin-cli (= this version), from the component's dependency.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_CLI_PACKAGE_NAME sorakin-cli)
set(CPACK_DEBIAN_GUI_PACKAGE_NAME sorakin)
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_GUI_PACKAGE_SECTION utils)

# The long descriptions, with the tag formats from the one list of them,
# wrapped before 80 columns.
set(formats "Tags are read and written in these formats:")
set(line "${formats}")
list(LENGTH SORAKIN_TAG_FORMATS count)
set(index 0)
foreach(format IN LISTS SORAKIN_TAG_FORMATS)
    math(EXPR index "${index} + 1")
    if(index EQUAL count)
        set(word " ${format}.")
    else()
        set(word " ${format},")
    endif()
    string(LENGTH "${line}${word}" width)
    if(width GREATER 72)
        string(APPEND formats "\n")
        string(STRIP "${word}" word)
        set(line "${word}")
    else()
        string(APPEND line "${word}")
    endif()
    string(APPEND formats "${word}")
endforeach()
set(intro "Sorakin renames files and folders with Japanese names, and the text tags
of music files, into romaji or half-width katakana, for players that show
only Latin letters. Every change is written to an undo log before it is
made, so a whole job can be undone.

${formats}")
set(CPACK_DEBIAN_CLI_DESCRIPTION
    "Japanese file names and music tags into romaji (command line)
${intro}

This package holds the command-line program sorakin-cli and the tag library
it shares with the desktop program; it needs no graphical libraries.")
set(CPACK_DEBIAN_GUI_DESCRIPTION
    "Japanese file names and music tags into romaji or half-width katakana
${intro}

This package holds the desktop program sorakin: drop files and folders on
its window, or choose \"Convert names with Sorakin\" in a file manager, see
what would change, and confirm. It shares its undo log with sorakin-cli.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SORAKIN_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps looks for the tag library's own dependencies inside the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${SORAKIN_PRIVATE_LIBDIR})
set(CPACK_DEBIAN_CLI_PACKAGE_DEPENDS "kakasi-dic")
# The MeCab reading engine opens libmecab and a dictionary at run time; UniDic
# is the other dictionary it reads, and ENAMDICT's full names read whole names.
set(CPACK_DEBIAN_CLI_PACKAGE_RECOMMENDS "libmecab2, mecab-ipadic-utf8")
set(CPACK_DEBIAN_CLI_PACKAGE_SUGGESTS "unidic-mecab, enamdict")
# The window's own texts are translated; Qt's buttons need Qt's translations,
# and the help, the log and the tables are opened through xdg-open.
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# cpack runs this file: the archives' times are the commit's.
set(SORAKIN_CPACK_SETTINGS ${CMAKE_BINARY_DIR}/install/CPackSettings.cmake)
file(WRITE ${SORAKIN_CPACK_SETTINGS} "set(ENV{SOURCE_DATE_EPOCH} ${SORAKIN_SOURCE_DATE_EPOCH})\n")
set(CPACK_PROJECT_CONFIG_FILE ${SORAKIN_CPACK_SETTINGS})
include(CPack)

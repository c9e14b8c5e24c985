# SPDX-License-Identifier: GPL-2.0-or-later
# CPack: a Debian package of the installed layout (scripts/package builds it).
# Its dependencies come from the shared libraries the programs and the tag
# library link (dpkg-shlibdeps); the KAKASI dictionary is read, not linked,
# and is named by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sorakin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Sorakin maintainers <maintainers@users.noreply.c-seed-3cb376db.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese file names and music tags into romaji or half-width katakana")
# The long description under the summary; CPack indents it and marks the blank line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Sorakin renames files and folders with Japanese names, and the text tags of
music files (MP3, WAV, WMA, Ogg Vorbis, Monkey's Audio, MP4), into romaji or
half-width katakana, for players that show only Latin letters. Every change
is written to an undo log before it is made, so a whole job can be undone.

This package holds the desktop program sorakin, which converts what is
dropped on its window or opened with it from a file manager, and the
command-line program sorakin-cli, which shares its undo log.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SORAKIN_HOMEPAGE_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps looks for the tag library's own dependencies inside the package.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_INSTALL_PREFIX}/${SORAKIN_PRIVATE_LIBDIR})
set(CPACK_DEBIAN_PACKAGE_DEPENDS "kakasi-dic")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

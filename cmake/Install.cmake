# SPDX-License-Identifier: GPL-2.0-or-later
# The installed layout (GNUInstallDirs):
#   bin/sorakin, bin/sorakin-cli
#   <libdir>/sorakin/libmp3infp.so          the tag library, private to the programs
#   share/sorakin-help/*.html                the help the window opens (a folder
#                                            of its own: the user's start folder
#                                            is share/sorakin of ~/.local)
#   share/applications/<id>.desktop          the menu entry ("Open with"; no MIME type)
#   share/file-manager/actions, kio/servicemenus, nemo/actions: the file
#   managers' "Convert names with Sorakin" (and nautilus/scripts per user)
#   share/icons/hicolor/<size>/apps/sorakin.png, scalable/apps/sorakin.svg
#   share/metainfo/<id>.metainfo.xml         AppStream, with the screenshots of docs/
#   share/man/man1/sorakin.1.gz, sorakin-cli.1.gz
#   share/doc/<package>/copyright, changelog.gz for both packages
# Each file belongs to a component, one Debian package each (Package.cmake):
# "cli" (sorakin-cli: the command line, the tag library) or "gui" (sorakin).
include(GNUInstallDirs)

set(SORAKIN_ICON "sorakin")
# The tag formats, for the package's description and the AppStream metadata.
set(SORAKIN_TAG_FORMATS MP3 WAV AVI WMA "Ogg Vorbis" "Ogg Opus" Speex FLAC "FLAC in Ogg" AIFF "Monkey's Audio"
    WavPack Musepack TrueAudio MP4 "TwinVQ (VQF)")
list(JOIN SORAKIN_TAG_FORMATS ", " SORAKIN_TAG_FORMAT_TEXT)
# What the file managers' "Convert names with Sorakin" actions are offered
# for: folders and the music files whose tags the tag library reads.
set(SORAKIN_MIME_TYPES
    inode/directory audio/mpeg audio/x-mp3 audio/wav audio/x-wav audio/x-ms-wma audio/ogg audio/x-vorbis+ogg
    audio/x-opus+ogg audio/x-speex audio/flac audio/x-flac audio/x-flac+ogg audio/x-aiff audio/x-ape
    audio/x-wavpack audio/x-musepack audio/x-tta audio/mp4 audio/x-m4a video/x-msvideo)
set(SORAKIN_SCREENSHOT_BASE_URL "https://raw.githubusercontent.com/sorakin/sorakin/main/docs"
    CACHE STRING "Where the AppStream metadata's screenshots (the pictures of docs/) are found")
set(SORAKIN_HOMEPAGE_URL "https://github.com/sorakin/sorakin" CACHE STRING "The project's web page, for the metadata")

# The programs find the tag library from their own folder, whatever the prefix.
set(SORAKIN_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/sorakin)
file(RELATIVE_PATH SORAKIN_PRIVATE_LIBRARY_FOLDER /${CMAKE_INSTALL_BINDIR} /${SORAKIN_PRIVATE_LIBDIR})
target_compile_definitions(sorakin_tagbinding PRIVATE SORAKIN_PRIVATE_LIBRARY_FOLDER="${SORAKIN_PRIVATE_LIBRARY_FOLDER}")

set(programs sorakin-cli)
if(TARGET sorakin)
    list(APPEND programs sorakin)
endif()
# No run path: the tag library is loaded by path, the rest comes from the system.
set_target_properties(${programs} mp3infp PROPERTIES INSTALL_RPATH "")
install(TARGETS sorakin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
if(TARGET sorakin)
    install(TARGETS sorakin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT gui)
endif()
install(TARGETS mp3infp LIBRARY DESTINATION ${SORAKIN_PRIVATE_LIBDIR} NAMELINK_SKIP COMPONENT cli)

file(GLOB SORAKIN_HELP_PAGES ${PROJECT_SOURCE_DIR}/help/*.html)
install(FILES ${SORAKIN_HELP_PAGES} DESTINATION ${CMAKE_INSTALL_DATADIR}/sorakin-help COMPONENT gui)

foreach(size 16 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/sorakin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME sorakin.png COMPONENT gui)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/sorakin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT gui)

# The desktop entry and the actions name the program by name under /usr, where
# it is on the menu's PATH, and by its full path elsewhere (~/.local/bin often is not).
install(CODE "set(SORAKIN_SOURCE_DIR \"${PROJECT_SOURCE_DIR}\")
    set(SORAKIN_DATA_DIR \"${CMAKE_INSTALL_DATADIR}\")
    set(SORAKIN_BIN_DIR \"${CMAKE_INSTALL_BINDIR}\")
    set(SORAKIN_DESKTOP_ID \"${SORAKIN_APP_ID}\")
    set(SORAKIN_ICON \"${SORAKIN_ICON}\")
    set(SORAKIN_MIME_TYPES \"${SORAKIN_MIME_TYPES}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/InstallDesktopEntry.cmake\")" COMPONENT gui)

configure_file(${PROJECT_SOURCE_DIR}/resources/sorakin.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/install/${SORAKIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/${SORAKIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT gui)

# Manual pages and the changelog, compressed as Debian keeps them (no name, no time).
find_program(GZIP_PROGRAM gzip REQUIRED)
# The manual pages' title line shows the project's version.
set(compressed)
foreach(source man/sorakin.1 man/sorakin-cli.1)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/install/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/${source} -DOUTPUT=${output}
                -DVERSION=${PROJECT_VERSION} -DGZIP=${GZIP_PROGRAM} -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/${source} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake VERBATIM)
    list(APPEND compressed ${output})
endforeach()
set(output ${CMAKE_BINARY_DIR}/install/changelog.gz)
add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_BINARY_DIR}/install/changelog > ${output}
    DEPENDS ${CMAKE_BINARY_DIR}/install/changelog VERBATIM)
list(APPEND compressed ${output})
add_custom_target(sorakin_install_files ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/install/sorakin-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
install(FILES ${CMAKE_BINARY_DIR}/install/sorakin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT gui)
# Only in the package: lintian's override of a tag it gives where it cannot see
# the build's flags at work.
install(FILES ${PROJECT_SOURCE_DIR}/resources/lintian/sorakin-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        COMPONENT cli EXCLUDE_FROM_ALL)
set(doc_components cli gui)
set(doc_packages sorakin-cli sorakin)
foreach(doc IN ZIP_LISTS doc_components doc_packages)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${doc_1} COMPONENT ${doc_0})
endforeach()

# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the desktop entry and the file managers' actions at install time,
# when the prefix is known (it may be given to cmake --install --prefix).
# Under /usr they name the program by name; elsewhere by its full path, since
# ~/.local/bin is not always on the menu's PATH.
#
# The entry declares no MIME type: a program that declares one is offered as
# the default opener of that type (the per-user entry even before every system
# one), and Sorakin must never be what a double-click opens. It is reached
# from "Open with" and from the actions written here, which are no
# applications and so never a default:
#   file-manager/actions/<id>.desktop   PCManFM, PCManFM-Qt, Caja
#   kio/servicemenus/<id>.desktop       Dolphin
#   nemo/actions/<id>.nemo_action       Nemo
#   nautilus/scripts/Sorakin            Nautilus, for a per-user install only
#                                       (Nautilus reads no system folder)
# Variables: SORAKIN_SOURCE_DIR, SORAKIN_DATA_DIR, SORAKIN_BIN_DIR,
# SORAKIN_DESKTOP_ID, SORAKIN_ICON, SORAKIN_MIME_TYPES (a CMake list).
set(prefix "${CMAKE_INSTALL_PREFIX}")
set(program "${prefix}/${SORAKIN_BIN_DIR}/sorakin")
if(prefix STREQUAL "/usr")
    set(SORAKIN_EXEC "sorakin")
    set(per_user FALSE)
else()
    set(per_user TRUE)
    # The desktop entry's reserved characters: a path with none of them is
    # written as it is, which every launcher runs (xdg-open of xdg-utils 1.1.3
    # takes a quoted path for a file name, quotes and all). One with any is
    # quoted, and inside the quotes \ " ` $ take a backslash.
    set(exec "${program}")
    if(exec MATCHES "[ \t\n\"'\\\\><~|&;$*?#()`]")
        string(REGEX REPLACE "([\\\"`$])" "\\\\\\1" exec "${exec}")
        set(exec "\"${exec}\"")
    endif()
    # % is doubled, quoted or not; then every backslash is doubled once more,
    # as in any string value of a desktop file.
    string(REPLACE "%" "%%" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(SORAKIN_EXEC "${exec}")
endif()
list(JOIN SORAKIN_MIME_TYPES ";" SORAKIN_MIME_TYPES)
string(APPEND SORAKIN_MIME_TYPES ";")
# The Nautilus script is a shell script: the path in single quotes.
string(REPLACE "'" "'\\''" SORAKIN_SCRIPT_PROGRAM "${program}")
set(SORAKIN_SCRIPT_PROGRAM "'${SORAKIN_SCRIPT_PROGRAM}'")

set(share "$ENV{DESTDIR}${prefix}/${SORAKIN_DATA_DIR}")
set(outputs
    "resources/sorakin.desktop.in" "applications/${SORAKIN_DESKTOP_ID}.desktop" "-"
    "resources/actions/file-manager-action.desktop.in" "file-manager/actions/${SORAKIN_DESKTOP_ID}.desktop" "-"
    "resources/actions/dolphin-servicemenu.desktop.in" "kio/servicemenus/${SORAKIN_DESKTOP_ID}.desktop" "x"
    "resources/actions/sorakin.nemo_action.in" "nemo/actions/${SORAKIN_DESKTOP_ID}.nemo_action" "-")
if(per_user)
    list(APPEND outputs "resources/actions/nautilus-script.in" "nautilus/scripts/Sorakin" "x")
endif()
while(outputs)
    list(POP_FRONT outputs template file executable)
    set(output "${share}/${file}")
    message(STATUS "Installing: ${output}")
    configure_file("${SORAKIN_SOURCE_DIR}/${template}" "${output}" @ONLY)
    # Dolphin runs a service menu outside the system's folders only when it
    # is executable; the Nautilus script must be.
    if(executable STREQUAL "x" AND per_user)
        file(CHMOD "${output}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
             WORLD_READ WORLD_EXECUTE)
    else()
        file(CHMOD "${output}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    endif()
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${output}")
endwhile()

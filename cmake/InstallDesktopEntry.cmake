# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the desktop entry at install time, when the prefix is known (it may
# be given to cmake --install --prefix). Under /usr the entry names the
# program by name; elsewhere by its full path, since ~/.local/bin is not always
# on the menu's PATH.
set(prefix "${CMAKE_INSTALL_PREFIX}")
if(prefix STREQUAL "/usr")
    set(SORAKIN_EXEC "sorakin")
else()
    set(exec "${prefix}/${SORAKIN_BIN_DIR}/sorakin")
    # Inside a quoted Exec argument: \ " ` $ take a backslash, % is doubled;
    # then every backslash is doubled once more, as in any string value.
    string(REGEX REPLACE "([\\\"`$])" "\\\\\\1" exec "${exec}")
    string(REPLACE "%" "%%" exec "${exec}")
    string(REPLACE "\\" "\\\\" exec "${exec}")
    set(SORAKIN_EXEC "\"${exec}\"")
endif()
set(entry "$ENV{DESTDIR}${prefix}/${SORAKIN_ENTRY_DIR}/sorakin.desktop")
message(STATUS "Installing: ${entry}")
configure_file("${SORAKIN_ENTRY_TEMPLATE}" "${entry}" @ONLY)
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${entry}")

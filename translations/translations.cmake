# SPDX-License-Identifier: GPL-2.0-or-later
# The English translation, one .ts file for both programs: sorakin-cli gets it
# as a plain C++ table made at build time (no Qt), the desktop program as a
# .qm compiled by lrelease into its resources (src/gui/CMakeLists.txt).
# To gather new texts into it: translations/update.sh.
set(SORAKIN_TRANSLATIONS ${PROJECT_SOURCE_DIR}/translations/sorakin_en.ts)

add_executable(sorakin_ts_table ${PROJECT_SOURCE_DIR}/translations/tools/TsTable.cpp)

set(SORAKIN_ENGLISH_TABLE ${CMAKE_BINARY_DIR}/generated/EnglishTexts.cpp)
add_custom_command(
    OUTPUT ${SORAKIN_ENGLISH_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND sorakin_ts_table ${SORAKIN_TRANSLATIONS} ${SORAKIN_ENGLISH_TABLE}
    DEPENDS sorakin_ts_table ${SORAKIN_TRANSLATIONS}
    COMMENT "Making the English table of sorakin-cli"
    VERBATIM)
target_sources(sorakin_cli PRIVATE ${SORAKIN_ENGLISH_TABLE})

# SPDX-License-Identifier: GPL-2.0-or-later
# Writes a manual page with the project's version in its title line, then
# compresses it as Debian keeps them (no name, no time).
#   cmake -DSOURCE=man/x.1 -DOUTPUT=x.1.gz -DVERSION=1.00 -DGZIP=gzip -P ManPage.cmake
file(READ "${SOURCE}" page)
string(REGEX REPLACE "(\n?\\.TH [^\n]*\")Sorakin [^\"]*\"" "\\1Sorakin ${VERSION}\"" page "${page}")
get_filename_component(name "${SOURCE}" NAME)
set(plain "${OUTPUT}.plain")
file(WRITE "${plain}" "${page}")
execute_process(COMMAND "${GZIP}" -9nc "${plain}" OUTPUT_FILE "${OUTPUT}" RESULT_VARIABLE status)
file(REMOVE "${plain}")
if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${name}: ${status}")
endif()

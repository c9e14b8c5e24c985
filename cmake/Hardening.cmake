# SPDX-License-Identifier: GPL-2.0-or-later
# Debian's hardening flags for every optimised build (the packages', the one
# scripts/run installs, the tests'): what dpkg-buildflags gives with every
# hardening feature on (fortified functions, stack protector, format checks,
# read-only relocations bound at start) and its file-path mapping, which
# keeps the source folder out of the binaries. Its -g and -O are left to the
# build type; a Debug or sanitizer build takes none of it (fortified
# functions need optimisation).
option(SORAKIN_HARDENING "Build with the flags of dpkg-buildflags (hardening=+all)" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(SORAKIN_HARDENING AND NOT SORAKIN_SANITIZE AND DPKG_BUILDFLAGS AND CMAKE_BUILD_TYPE
   AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    function(sorakin_dpkg_flags kind out)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all"
                                ${DPKG_BUILDFLAGS} --get ${kind}
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE flags
                        OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        list(FILTER flags EXCLUDE REGEX "^-(g|O.*)$")
        set(${out} ${flags} PARENT_SCOPE)
    endfunction()
    sorakin_dpkg_flags(CPPFLAGS cppflags)
    sorakin_dpkg_flags(CXXFLAGS cxxflags)
    sorakin_dpkg_flags(LDFLAGS ldflags)
    add_compile_options(${cppflags} ${cxxflags})
    add_link_options(${ldflags})
    message(STATUS "Hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
endif()

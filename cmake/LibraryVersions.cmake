# SPDX-License-Identifier: GPL-2.0-or-later
# The versions of the libraries the program is built with, for the About box:
# TagLib's from pkg-config; KAKASI has no pkg-config file and no version call,
# so its version is the one of the system package that holds the library
# (dpkg), or none. SORAKIN_KAKASI_VERSION may be given by hand.
set(SORAKIN_TAGLIB_VERSION "${TAGLIB_VERSION}")

if(NOT DEFINED SORAKIN_KAKASI_VERSION)
    set(kakasi_version "")
    find_program(SORAKIN_DPKG_QUERY dpkg-query)
    mark_as_advanced(SORAKIN_DPKG_QUERY)
    if(SORAKIN_DPKG_QUERY)
        get_filename_component(kakasi_file "${KAKASI_LIBRARY}" REALPATH)
        execute_process(COMMAND ${SORAKIN_DPKG_QUERY} -S "${kakasi_file}" OUTPUT_VARIABLE kakasi_owner
                        ERROR_QUIET RESULT_VARIABLE kakasi_found)
        if(kakasi_found EQUAL 0 AND kakasi_owner MATCHES "^([^:, ]+)")
            execute_process(COMMAND ${SORAKIN_DPKG_QUERY} -W "-f=\${Version}" "${CMAKE_MATCH_1}"
                            OUTPUT_VARIABLE kakasi_package_version ERROR_QUIET)
            # "2.3.6-4.1": the upstream part, without an epoch or the packaging revision.
            if(kakasi_package_version MATCHES "^([0-9]+:)?([0-9][0-9A-Za-z.+~]*)")
                set(kakasi_version "${CMAKE_MATCH_2}")
            endif()
        endif()
    endif()
    set(SORAKIN_KAKASI_VERSION "${kakasi_version}" CACHE STRING "The KAKASI version shown in About (empty: not known)")
endif()

# The project's own addresses: the web page the Help menu opens and the mail
# address it writes to. Without them the About box names none and the menu
# offers neither.
set(SORAKIN_HOMEPAGE "" CACHE STRING "The project's web page (https://...), shown in About; none when empty")
set(SORAKIN_MAIL "" CACHE STRING "The project's mail address, shown in About; none when empty")
if(SORAKIN_HOMEPAGE AND NOT SORAKIN_HOMEPAGE MATCHES "^https?://[^/ \"\\\\]+[^ \"\\\\]*$")
    message(FATAL_ERROR "SORAKIN_HOMEPAGE is not a web address: ${SORAKIN_HOMEPAGE}")
endif()
if(SORAKIN_MAIL AND NOT SORAKIN_MAIL MATCHES "^[^@ \"\\\\]+@[^@ \"\\\\]+\\.[^@ \"\\\\]+$")
    message(FATAL_ERROR "SORAKIN_MAIL is not a mail address: ${SORAKIN_MAIL}")
endif()
# The names reserved for examples never lead anywhere.
foreach(address SORAKIN_HOMEPAGE SORAKIN_MAIL)
    if(${address} MATCHES "[@./]example\\.(org|com|net)([/:]|$)")
        message(FATAL_ERROR "${address} names a domain reserved for examples: ${${address}}")
    endif()
endforeach()

# SPDX-License-Identifier: GPL-2.0-or-later
# The crash tests stop the built sorakin-cli before each change it makes to a
# file (a preloaded shim counts them) and check that restore recovers.

add_library(sorakin_crash_shim MODULE ${CMAKE_CURRENT_SOURCE_DIR}/crash/CrashShim.c)
# The shim stays free of sanitizers: it runs inside sanitized programs, after
# their runtime, and must not bring a second copy of it.
set_property(TARGET sorakin_crash_shim PROPERTY COMPILE_OPTIONS -Wall -Wextra -Werror=implicit-function-declaration)
set_property(TARGET sorakin_crash_shim PROPERTY LINK_OPTIONS "")
set_target_properties(sorakin_crash_shim PROPERTIES PREFIX "" C_VISIBILITY_PRESET default)
target_link_libraries(sorakin_crash_shim PRIVATE ${CMAKE_DL_LIBS})

if(TARGET test_crash)
    target_compile_definitions(test_crash PRIVATE SORAKIN_CRASH_SHIM="$<TARGET_FILE:sorakin_crash_shim>")
    add_dependencies(test_crash sorakin-cli mp3infp sorakin_crash_shim)
endif()

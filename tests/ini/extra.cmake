# SPDX-License-Identifier: GPL-2.0-or-later
# ini-replay: runs the INI test vectors' scenarios through our profile functions.
set(INI_REPLAY_DIR ${CMAKE_CURRENT_LIST_DIR}/tools)
add_library(sorakin_ini_replay STATIC
    ${INI_REPLAY_DIR}/ScenarioReader.cpp
    ${INI_REPLAY_DIR}/ByteText.cpp
    ${INI_REPLAY_DIR}/IniReplay.cpp)
target_include_directories(sorakin_ini_replay PUBLIC ${INI_REPLAY_DIR})
target_link_libraries(sorakin_ini_replay PUBLIC sorakin_ini)

add_executable(ini-replay ${INI_REPLAY_DIR}/ini_replay.cpp)
target_link_libraries(ini-replay PRIVATE sorakin_ini_replay)

if(TARGET test_ini)
    target_link_libraries(test_ini PRIVATE sorakin_ini_replay)
    add_dependencies(test_ini ini-replay)
endif()

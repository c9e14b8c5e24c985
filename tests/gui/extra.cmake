# SPDX-License-Identifier: GPL-2.0-or-later
# GUI tests: Qt Test programs driving the real windows on the offscreen
# platform. One ctest entry per test class, all in one program.
if(NOT TARGET sorakin_gui)
    return()
endif()

find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

file(GLOB GUI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp ${CMAKE_CURRENT_LIST_DIR}/*.h)
add_executable(test_gui ${GUI_TEST_SOURCES})
set_target_properties(test_gui PROPERTIES AUTOMOC ON)
target_link_libraries(test_gui PRIVATE sorakin_gui sorakin_test_support Qt6::Test)
add_dependencies(test_gui mp3infp sorakin)

set(SORAKIN_GUI_TEST_CLASSES
    TestMainWindow TestMenu TestKeyboard TestInfoWindow TestSettings TestRestart TestJobs TestMessageBoxes)
# What the desktop cannot open, and whether a restore is really available.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestDesktopFailures TestRestoreState)
# Window places on the screen, the buttons' edges and focus, and drops.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestWindowPlaces TestButtonsAndDrops)
# Folders with what is inside them, and the list shown before a job.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestPreview)
# Stopping a running job.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestStop)
# The English interface.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestEnglish)
# The reading engine and the romaji style chosen in the menu.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestReadingMenu)
# Files and folders given on the command line, converted as a drop of them.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestCommandLinePaths)
# The program started without a display: one line and a status.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestNoDisplay)
# What a screen reader says of the windows' controls.
list(APPEND SORAKIN_GUI_TEST_CLASSES TestAccessibility)
foreach(test_class ${SORAKIN_GUI_TEST_CLASSES})
    add_test(NAME gui.${test_class} COMMAND test_gui ${test_class} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(gui.${test_class} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SORAKIN_BIN_DIR=${CMAKE_BINARY_DIR}/bin" TIMEOUT 300 LABELS gui)
endforeach()
# The window's tests where a job or a writer runs on a thread of its own
# (scripts/test runs them under ThreadSanitizer too).
set_property(TEST gui.TestJobs gui.TestMenu gui.TestInfoWindow APPEND PROPERTY LABELS threaded)

# The README's pictures (scripts/screenshots runs it under Xvfb).
add_executable(sorakin_screenshots EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/tools/Screenshots.cpp
                                    ${CMAKE_CURRENT_LIST_DIR}/ProgramFixture.cpp ${CMAKE_CURRENT_LIST_DIR}/ProgramFixture.h)
set_target_properties(sorakin_screenshots PROPERTIES AUTOMOC ON)
target_include_directories(sorakin_screenshots PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(sorakin_screenshots PRIVATE sorakin_gui sorakin_test_support Qt6::Test)
add_dependencies(sorakin_screenshots mp3infp)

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
add_dependencies(test_gui mp3infp)

set(SORAKIN_GUI_TEST_CLASSES
    TestMainWindow TestMenu TestKeyboard TestInfoWindow TestSettings TestRestart TestJobs TestMessageBoxes)
foreach(test_class ${SORAKIN_GUI_TEST_CLASSES})
    add_test(NAME gui.${test_class} COMMAND test_gui ${test_class} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(gui.${test_class} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SORAKIN_BIN_DIR=${CMAKE_BINARY_DIR}/bin" TIMEOUT 300)
endforeach()

# The tag library's tests call its C functions, linked directly.
if(TARGET test_mp3infp)
    target_link_libraries(test_mp3infp PRIVATE mp3infp)
endif()

# The checked stream is private to the library: its test builds its own copy.
if(TARGET test_mp3infp)
    target_sources(test_mp3infp PRIVATE ${PROJECT_SOURCE_DIR}/src/mp3infp/CheckedFileStream.cpp)
    target_include_directories(test_mp3infp PRIVATE ${CMAKE_BINARY_DIR}/layers/mp3infp)
    target_link_libraries(test_mp3infp PRIVATE sorakin_platform PkgConfig::TAGLIB)
endif()

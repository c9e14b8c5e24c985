# SPDX-License-Identifier: GPL-2.0-or-later
# The tag library's tests call its C functions, linked directly.
if(TARGET test_tagmodule)
    target_link_libraries(test_tagmodule PRIVATE mp3infp)
endif()

# The checked stream is private to the library: its test builds its own copy.
if(TARGET test_tagmodule)
    target_sources(test_tagmodule PRIVATE ${PROJECT_SOURCE_DIR}/src/tagmodule/CheckedFileStream.cpp)
    target_include_directories(test_tagmodule PRIVATE ${CMAKE_BINARY_DIR}/layers/tagmodule)
    target_link_libraries(test_tagmodule PRIVATE sorakin_platform PkgConfig::TAGLIB)
endif()

# So is the read-once stream.
if(TARGET test_tagmodule)
    target_sources(test_tagmodule PRIVATE ${PROJECT_SOURCE_DIR}/src/tagmodule/ReadOnceStream.cpp)
endif()

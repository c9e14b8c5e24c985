# SPDX-License-Identifier: GPL-2.0-or-later
# A fake tag library with the C interface of libmp3infp.so, driven by the
# content of the files it loads; the conversion and restore tests load it.
add_library(fake_mp3infp MODULE ${CMAKE_CURRENT_LIST_DIR}/fake/FakeMp3infp.cpp)
set_target_properties(fake_mp3infp PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/fake
    CXX_VISIBILITY_PRESET hidden)
if(TARGET test_conversion)
    add_dependencies(test_conversion fake_mp3infp)
    target_compile_definitions(test_conversion PRIVATE FAKE_MP3INFP_PATH="$<TARGET_FILE:fake_mp3infp>")
endif()

# The conversion of fields with several values, through our real tag library.
if(TARGET test_conversion AND TARGET mp3infp)
    add_dependencies(test_conversion mp3infp)
    target_compile_definitions(test_conversion PRIVATE REAL_MP3INFP_PATH="$<TARGET_FILE:mp3infp>")
endif()

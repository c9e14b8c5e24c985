# SPDX-License-Identifier: GPL-2.0-or-later
# The restore tests load the fake tag library built by tests/conversion/extra.cmake.
if(TARGET test_restore AND TARGET fake_mp3infp)
    add_dependencies(test_restore fake_mp3infp)
    target_compile_definitions(test_restore PRIVATE FAKE_MP3INFP_PATH="$<TARGET_FILE:fake_mp3infp>")
endif()

# One round trip through our real tag library on the audio fixtures.
if(TARGET test_restore AND TARGET mp3infp)
    add_dependencies(test_restore mp3infp)
    target_compile_definitions(test_restore PRIVATE REAL_MP3INFP_PATH="$<TARGET_FILE:mp3infp>")
endif()

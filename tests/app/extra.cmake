# SPDX-License-Identifier: GPL-2.0-or-later
# The start-up test loads the fake tag library built by tests/conversion/extra.cmake.
if(TARGET test_app AND TARGET fake_mp3infp)
    add_dependencies(test_app fake_mp3infp)
    target_compile_definitions(test_app PRIVATE FAKE_MP3INFP_PATH="$<TARGET_FILE:fake_mp3infp>")
endif()

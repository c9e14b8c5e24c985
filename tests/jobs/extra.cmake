# SPDX-License-Identifier: GPL-2.0-or-later
# The job tests load the fake tag library built by tests/conversion/extra.cmake.
if(TARGET test_jobs AND TARGET fake_mp3infp)
    add_dependencies(test_jobs fake_mp3infp)
    target_compile_definitions(test_jobs PRIVATE FAKE_MP3INFP_PATH="$<TARGET_FILE:fake_mp3infp>")
endif()

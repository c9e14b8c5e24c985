# SPDX-License-Identifier: GPL-2.0-or-later
# The command-line tests start the built program (and it loads libmp3infp.so
# beside it), so both must be built before the tests.
if(TARGET test_cli)
    add_dependencies(test_cli sorakin-cli mp3infp)
endif()

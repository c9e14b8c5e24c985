# SPDX-License-Identifier: GPL-2.0-or-later
# The benchmark's corpus of names, for the test that the default reading
# choice converts every one of them as before.
target_sources(test_text PRIVATE ${PROJECT_SOURCE_DIR}/bench/NameCorpus.cpp)
target_include_directories(test_text PRIVATE ${PROJECT_SOURCE_DIR}/bench)

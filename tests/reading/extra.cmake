# SPDX-License-Identifier: GPL-2.0-or-later
# The reading engines scored on real names (scripts/score-readings runs it).
add_executable(sorakin_score_readings ${CMAKE_CURRENT_LIST_DIR}/score/ScoreReadings.cpp)
target_link_libraries(sorakin_score_readings PRIVATE sorakin_core)

// SPDX-License-Identifier: GPL-2.0-or-later
// Environment variables, local time and terminals.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <unistd.h>

#include "platform/Environment.h"

namespace sorakin::test {
namespace {

// Follows one variable through set, emptied and removed, then tries names that cannot be
// variables.
TEST(EnvironmentTest, SetAndGet) {
    // The value holds a space and a three-byte UTF-8 kanji, and must come back byte for byte.
    ASSERT_TRUE(platform::SetEnv("SORAKIN_TEST_VALUE", "/start/\xe6\x9b\xb2 folder/share/kakasi/kanwadict"));
    EXPECT_EQ(platform::GetEnv("SORAKIN_TEST_VALUE"), "/start/\xe6\x9b\xb2 folder/share/kakasi/kanwadict");
    // Set to nothing is not the same as unset: GetEnv gives an empty string here and nullopt only
    // after UnsetEnv.
    ASSERT_TRUE(platform::SetEnv("SORAKIN_TEST_VALUE", ""));
    EXPECT_EQ(platform::GetEnv("SORAKIN_TEST_VALUE"), std::string());
    ASSERT_TRUE(platform::UnsetEnv("SORAKIN_TEST_VALUE"));
    EXPECT_EQ(platform::GetEnv("SORAKIN_TEST_VALUE"), std::nullopt);
    // An environment entry is stored as name=value, so an empty name or one holding '=' is
    // refused. The last check shows that the refused "A=B" did not create a variable A.
    EXPECT_FALSE(platform::UnsetEnv("A=B"));
    EXPECT_FALSE(platform::SetEnv("", "x"));
    EXPECT_FALSE(platform::SetEnv("A=B", "x"));
    EXPECT_EQ(platform::GetEnv("A"), std::nullopt);
}

TEST(EnvironmentTest, LocalTimeIsTheCalendarTime) {
    // In UTC the local time is plain calendar arithmetic on the clock.
    std::optional<std::string> savedZone = platform::GetEnv("TZ");
    ASSERT_TRUE(platform::SetEnv("TZ", "UTC0"));
    // Flooring to days gives the date, and the rest of that day splits into hours, minutes and
    // seconds.
    auto expected = [](std::chrono::system_clock::time_point when) {
        auto days = std::chrono::floor<std::chrono::days>(when);
        std::chrono::year_month_day date{days};
        std::chrono::hh_mm_ss<std::chrono::seconds> time{std::chrono::floor<std::chrono::seconds>(when - days)};
        return platform::LocalTime{static_cast<int>(date.year()),
                                   static_cast<int>(static_cast<unsigned>(date.month())),
                                   static_cast<int>(static_cast<unsigned>(date.day())),
                                   static_cast<int>(time.hours().count()),
                                   static_cast<int>(time.minutes().count()),
                                   static_cast<int>(time.seconds().count())};
    };
    auto same = [](const platform::LocalTime& a, const platform::LocalTime& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
               a.second == b.second;
    };
    // The clock is read on both sides of the call, since a second may tick in between; matching
    // either reading is enough.
    platform::LocalTime before = expected(std::chrono::system_clock::now());
    platform::LocalTime now = platform::GetLocalTime();
    platform::LocalTime after = expected(std::chrono::system_clock::now());
    EXPECT_TRUE(same(now, before) || same(now, after))
        << now.year << "-" << now.month << "-" << now.day << " " << now.hour << ":" << now.minute << ":" << now.second;
    // Another zone moves the hour: the zone is read at every call.
    ASSERT_TRUE(platform::SetEnv("TZ", "XXX-5"));
    // POSIX counts TZ offsets westwards, so "XXX-5" is five hours ahead of UTC.
    platform::LocalTime shifted = platform::GetLocalTime();
    // Adding 24 keeps the remainder from going negative past midnight: 22 to 3 gives (3 - 22 + 24)
    // % 24 = 5. A 6 appears when the hour turned between the two reads.
    int difference = (shifted.hour - now.hour + 24) % 24;
    EXPECT_TRUE(difference == 5 || difference == 6) << difference;
    // TZ belongs to the whole process, so later tests would see the changed zone. A variable that
    // was unset before is removed, not left empty.
    if (savedZone) {
        platform::SetEnv("TZ", *savedZone);
    } else {
        platform::UnsetEnv("TZ");
    }
}

TEST(EnvironmentTest, PipeIsNoTerminal) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    EXPECT_FALSE(platform::IsTerminal(fds[0]));
    EXPECT_FALSE(platform::IsTerminal(fds[1]));
    close(fds[0]);
    close(fds[1]);
    // A descriptor that cannot be open answers false as well.
    EXPECT_FALSE(platform::IsTerminal(-1));
}

} // namespace
} // namespace sorakin::test

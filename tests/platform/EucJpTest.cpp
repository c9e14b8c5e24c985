// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/EucJp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorakin::platform {
namespace {

TEST(EucJpTest, ConvertsToUtf8) {
    const struct {
        std::string eucJp;
        const char* utf8;
    } cases[] = {
        {"", ""},
        {"abc [] /(h)/", "abc [] /(h)/"},
        {"\xc6\xfc\xcb\xdc", "日本"},
        {"\xa4\xdb\xa4\xb7\xa4\xce", "ほしの"},
        {"\x8e\xb6\x8e\xc5", "ｶﾅ"}, // half-width katakana behind SS2
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EucJpToUtf8(c.eucJp), c.utf8) << c.utf8;
    }
}

TEST(EucJpTest, ReportsWhatDoesNotConvert) {
    // a lead byte cut off at the end, a lead byte before ASCII, a lone SS2
    for (const std::string& eucJp : {std::string("ab\xc6"),
                                     std::string("\xc6"
                                                 "a"),
                                     std::string("\x8e")}) {
        EXPECT_EQ(EucJpToUtf8(eucJp), std::nullopt);
    }
}

} // namespace
} // namespace sorakin::platform

// SPDX-License-Identifier: GPL-2.0-or-later
// A save reads back the frames of the fields it set alone, not the whole tag:
// it still fails wherever TagLib, reading the whole tag, finds another value
// than the one written.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TagFiles.h"

namespace sorakin::test {
namespace {

std::string Size(std::size_t size, int version) {
    std::string bytes(4, '\0');
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[3 - i] = static_cast<char>(version == 4 ? (size >> (7 * i)) & 0x7F : (size >> (8 * i)) & 0xFF);
    }
    return bytes;
}

// A text frame's data: the Latin-1 encoding byte and the text.
std::string Latin1(const std::string& text) {
    return std::string(1, '\0') + text;
}

std::string Frame(const std::string& id, const std::string& data, int version) {
    return id + Size(data.size(), version) + std::string(2, '\0') + data;
}

// An MP3 file whose ID3v2 tag holds these frames and room for more, before the
// audio of the id3v23.mp3 fixture.
std::string Mp3With(const std::vector<std::string>& frames, int version) {
    std::string body;
    for (const std::string& frame : frames) {
        body += frame;
    }
    body.resize(body.size() + 512, '\0');
    const std::string fixture = ReadBytes(DataPath("audio/id3v23.mp3"));
    return std::string("ID3") + static_cast<char>(version) + std::string(2, '\0') + Size(body.size(), 4) + body +
           fixture.substr(536);
}

TEST(ReadBackTest, ASaveFailsWhereTagLibReadsAnotherValueThanTheOneWritten) {
    struct Case {
        const char* name;
        int version;
        std::vector<std::string> frames;
        const char* field;
        std::string value;
        bool lands;
    };
    const std::string longValue(200, 'a');
    std::vector<Case> cases;
    for (const int version : {3, 4}) {
        cases.push_back({"a frame TagLib reads",
                         version,
                         {Frame("TPE1", Latin1("Artist"), version), Frame("TIT2", Latin1("Title"), version)},
                         "INAM_v2",
                         "New",
                         true});
        // TagLib stops reading the tag at a frame without data: the title behind it
        // is written, but no reader finds it.
        cases.push_back({"behind a frame without data",
                         version,
                         {Frame("TPE2", "", version), Frame("TIT2", Latin1("Title"), version)},
                         "INAM_v2",
                         "New",
                         false});
        cases.push_back({"a long value before a frame TagLib reads",
                         version,
                         {Frame("TIT2", Latin1("Title"), version), Frame("TPE1", Latin1("Artist"), version)},
                         "INAM_v2",
                         longValue,
                         true});
        cases.push_back({"a comment behind a frame without data",
                         version,
                         {Frame("TPE2", "", version), Frame("COMM", Latin1("eng") + Latin1("Note"), version)},
                         "ICMT_v2",
                         "New",
                         false});
        cases.push_back(
            {"a comment",
             version,
             {Frame("TPE2", Latin1("Band"), version), Frame("COMM", Latin1("eng") + Latin1("Note"), version)},
             "ICMT_v2",
             "New",
             true});
    }
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", ID3v2." + std::to_string(c.version));
        const std::string path = dir / "t.mp3";
        WriteBytes(path, Mp3With(c.frames, c.version));
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag(c.field, c.value), 0);
        if (!c.lands) {
            EXPECT_NE(SaveTags(path), 0);
            continue;
        }
        ASSERT_EQ(SaveTags(path), 0);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag(c.field), c.value);
    }
}

} // namespace
} // namespace sorakin::test

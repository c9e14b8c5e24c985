// SPDX-License-Identifier: GPL-2.0-or-later
// Loading reads the frames of our fields alone, and a save reads back those of
// the fields it set, not the whole tag: both still see what TagLib, reading
// the whole tag, finds, and a save fails wherever that is another value than
// the one written.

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
        // Loading reads the frames as TagLib does too: the title it does not find is not shown.
        EXPECT_EQ(GetTag(c.field).has_value(), c.lands);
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

// The read-back works out plain text frames without TagLib: were it to read a
// value otherwise than TagLib does, the save would fail, or a later load would
// show another value than the one saved.
TEST(ReadBackTest, EveryValueSavedLoadsAsSavedInFramesOfEachEncoding) {
    struct Frame0 {
        const char* name;
        int version;
        std::string data; // the title frame's data before the save
    };
    const std::vector<Frame0> frames = {
        {"Latin-1", 3, Latin1("Title")},
        {"Latin-1, terminated", 4, Latin1("Title") + std::string(1, '\0')},
        {"UTF-16", 3, std::string("\x01\xFF\xFET\0i\0", 7)},
        {"UTF-16 big endian byte order mark, terminated", 3, std::string("\x01\xFE\xFF\0T\0i\0\0", 9)},
        {"UTF-16BE", 4, std::string("\x02\0T\0i", 5)},
        {"UTF-8", 4, std::string("\x03Title", 6)},
    };
    const std::vector<std::string> values = {"New", "a", "Café", "東京タワー", "ｶﾀｶﾅ", "😀 and ①", "A\xEF\xBB\xBF B"};
    TempDir dir;
    for (const Frame0& frame : frames) {
        for (const std::string& value : values) {
            SCOPED_TRACE(std::string(frame.name) + ": " + value);
            const std::string path = dir / "t.mp3";
            WriteBytes(path, Mp3With({Frame("TIT2", frame.data, frame.version)}, frame.version));
            ASSERT_EQ(LoadTags(path), 0);
            ASSERT_EQ(SetTag("INAM_v2", value), 0);
            ASSERT_EQ(SaveTags(path), 0);
            ASSERT_EQ(LoadTags(path), 0);
            EXPECT_EQ(GetTag("INAM_v2"), value);
        }
    }
    // Several values in one ID3v2.4 frame, each read on its own.
    for (const char encoding : {'\0', '\x01', '\x03'}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        const std::string path = dir / "t.mp3";
        const std::string data = encoding == '\x01' ? std::string("\x01\xFF\xFE"
                                                                  "A\0\0\0\xFF\xFE"
                                                                  "B\0",
                                                                  11)
                                                    : std::string(1, encoding) + std::string("A\0B", 3);
        WriteBytes(path, Mp3With({Frame("TIT2", data, 4)}, 4));
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(GetTag("INAM_v2#2"), "B");
        ASSERT_EQ(SetTag("INAM_v2#2", "東京"), 0);
        ASSERT_EQ(SaveTags(path), 0);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag("INAM_v2"), "A");
        EXPECT_EQ(GetTag("INAM_v2#2"), "東京");
    }
}

} // namespace
} // namespace sorakin::test

// SPDX-License-Identifier: GPL-2.0-or-later
// The form a value is written in: legacy fields keep CP932 where the text fits,
// ID3v1 cuts at a character, and no tag appears that nobody set a value in.

#include <gtest/gtest.h>

#include "TagFiles.h"
#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

// The encoding byte and text of the first frame of this id in the file's ID3v2 tag.
struct RawFrame {
    int encoding = -1;
    std::string data;
};

RawFrame FindFrame(const std::string& bytes, const std::string& id) {
    const auto at = bytes.find(id);
    if (at == std::string::npos || at + 11 > bytes.size()) {
        return {};
    }
    std::size_t size = 0;
    for (std::size_t i = 4; i < 8; ++i) {
        size = (size << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return {static_cast<unsigned char>(bytes[at + 10]), bytes.substr(at + 11, size - 1)};
}

std::string Cp932(const char* bytes) {
    return bytes;
}

class WriteForm : public testing::Test {
protected:
    TempDir m_dir;
};

TEST_F(WriteForm, LatinFrameKeepsCp932BytesAndOtherFramesKeepTheirs) {
    const std::string path = CopyAudio(m_dir, "legacy.mp3");
    const RawFrame album = FindFrame(ReadBytes(path), "TALB");
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(SetTag("IART_v2", "ｶﾀｶﾅ"), 0);
    ASSERT_EQ(SaveTags(path), 0);

    const std::string saved = ReadBytes(path);
    const RawFrame artist = FindFrame(saved, "TPE1");
    EXPECT_EQ(artist.encoding, 0);
    EXPECT_EQ(artist.data, Cp932("\xB6\xC0\xB6\xC5"));
    const RawFrame sameAlbum = FindFrame(saved, "TALB");
    EXPECT_EQ(sameAlbum.encoding, album.encoding);
    EXPECT_EQ(sameAlbum.data, album.data);
}

// Latin-1 text that no Japanese writer made stays Latin-1 and reads back as such.
TEST_F(WriteForm, LatinFrameHoldsLatin1TextCp932CannotHold) {
    const std::string path = CopyAudio(m_dir, "legacy.mp3");
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(SetTag("INAM_v2", "Café"), 0);
    ASSERT_EQ(SaveTags(path), 0);
    const RawFrame title = FindFrame(ReadBytes(path), "TIT2");
    EXPECT_EQ(title.encoding, 0);
    EXPECT_EQ(title.data, "Caf\xE9");
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("INAM_v2"), "Café");
}

TEST_F(WriteForm, TextCp932CannotHoldTurnsTheFrameUnicode) {
    struct Case {
        char version;
        int encoding;
    };
    for (const Case c : {Case{3, 1}, Case{4, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.version));
        // The fixture's frames are small, so their sizes read the same in 2.3 and 2.4.
        std::string bytes = ReadBytes(DataPath("audio/legacy.mp3"));
        bytes[3] = c.version;
        const std::string path = m_dir / "v.mp3";
        WriteBytes(path, bytes);

        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag("INAM_v2", "한국어 제목"), 0);
        ASSERT_EQ(SaveTags(path), 0);
        EXPECT_EQ(FindFrame(ReadBytes(path), "TIT2").encoding, c.encoding);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag("INAM_v2"), "한국어 제목");
        EXPECT_EQ(GetTag("IART_v2"), "ｶﾀｶﾅｱｰﾃｨｽﾄ");
    }
}

// ID3v1 and RIFF INFO have no Unicode form: text CP932 cannot hold is kept as UTF-8
// (when those bytes do not also read as CP932; such text is refused).
TEST_F(WriteForm, LegacyOnlyFieldsHoldOtherScriptsAsUtf8) {
    struct Case {
        const char* file;
        const char* field;
    };
    for (const Case c : {Case{"info.wav", "INAM"}, Case{"legacy.mp3", "INAM_v1"}, Case{"riff.rmp", "INAM_rmp"}}) {
        SCOPED_TRACE(c.file);
        const std::string path = CopyAudio(m_dir, c.file);
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag(c.field, "한국어"), 0);
        ASSERT_EQ(SaveTags(path), 0);
        EXPECT_NE(ReadBytes(path).find("한국어"), std::string::npos);
        ASSERT_EQ(LoadTags(path), 0);
        EXPECT_EQ(GetTag(c.field), "한국어");
    }
}

TEST_F(WriteForm, Id3v1ValueIsCutAfterTheLastWholeCharacter) {
    const std::string path = CopyAudio(m_dir, "id3v23.mp3");
    const std::string original = ReadBytes(path);
    ASSERT_EQ(LoadTags(path), 0);
    // 16 double-byte characters: 32 bytes, the field holds 30.
    ASSERT_EQ(SetTag("INAM_v1", "あいうえおかきくけこさしすせそた"), 0);
    EXPECT_EQ(GetTag("INAM_v1"), "あいうえおかきくけこさしすせそ");
    // Half-width katakana take one byte each: 29 + one double-byte character = 31.
    ASSERT_EQ(SetTag("IART_v1", "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍ漢"), 0);
    EXPECT_EQ(GetTag("IART_v1"), "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍ");
    ASSERT_EQ(SaveTags(path), 0);

    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("INAM_v1"), "あいうえおかきくけこさしすせそ");
    EXPECT_EQ(GetTag("IART_v1"), "ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍ");
    // The new ID3v1 tag was appended; nothing before it changed and no APE tag came.
    const std::string saved = ReadBytes(path);
    ASSERT_EQ(saved.size(), original.size() + 128);
    EXPECT_TRUE(saved.compare(0, original.size(), original) == 0);
    EXPECT_EQ(saved.compare(original.size(), 3, "TAG"), 0);
    EXPECT_EQ(saved.find("APETAGEX"), std::string::npos);
}

TEST_F(WriteForm, Id3v11CommentHolds28BytesAndKeepsTheTrack) {
    const std::string path = CopyAudio(m_dir, "all-tags.mp3");
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(SetTag("ICMT_v1", "一二三四五六七八九十一二三四五"), 0);
    EXPECT_EQ(GetTag("ICMT_v1"), "一二三四五六七八九十一二三四");
    ASSERT_EQ(SaveTags(path), 0);
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved[saved.size() - 3], '\0');
    EXPECT_EQ(saved[saved.size() - 2], '\x05');
}

TEST_F(WriteForm, ValuesAFieldCannotHoldAreRefused) {
    struct Case {
        const char* file;
        const char* field;
        const char* value;
    };
    for (const Case c :
         {Case{"info.wav", "INAM_v2", "title"}, Case{"id3v23.mp3", "INAM", "title"},
          Case{"riff.rmp", "INAM_v2", "title"}, Case{"tagged.ogg", "IGRP", "title"}, Case{"tagged.m4a", "TRACK", "1"},
          Case{"tagged.wma", "no such field", "x"}, Case{"id3v23.mp3", "INAM_v2", "\xFF\xFE"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field);
        const std::string path = CopyAudio(m_dir, c.file);
        const std::string original = ReadBytes(path);
        ASSERT_EQ(LoadTags(path), 0);
        const auto before = GetTag(c.field);
        EXPECT_NE(SetTag(c.field, c.value), 0);
        EXPECT_EQ(GetTag(c.field), before);
        EXPECT_EQ(SaveTags(path), 0); // nothing was set: nothing to write
        EXPECT_TRUE(ReadBytes(path) == original);
    }
}

TEST_F(WriteForm, NoTagIsAddedThatNoValueWasSetIn) {
    const std::string mp3 = CopyAudio(m_dir, "plain.mp3");
    const std::string frames = AudioPayload(mp3);
    ASSERT_EQ(LoadTags(mp3), 0);
    ASSERT_EQ(SetTag("INAM_v2", "東京"), 0);
    ASSERT_EQ(SaveTags(mp3), 0);
    const std::string saved = ReadBytes(mp3);
    EXPECT_EQ(saved.compare(0, 3, "ID3"), 0);
    EXPECT_NE(saved.compare(saved.size() - 128, 3, "TAG"), 0);
    EXPECT_EQ(saved.find("APETAGEX"), std::string::npos);
    EXPECT_EQ(AudioPayload(mp3), frames);
    ASSERT_EQ(LoadTags(mp3), 0);
    EXPECT_EQ(GetTag("INAM_v2"), "東京");

    // Only the ID3v2 tag changes; APE and ID3v1 keep every byte.
    const std::string all = CopyAudio(m_dir, "all-tags.mp3");
    const std::string original = ReadBytes(all);
    const std::string tail = original.substr(original.find("APETAGEX"));
    ASSERT_EQ(LoadTags(all), 0);
    ASSERT_EQ(SetTag("INAM_v2", "nibanme"), 0);
    ASSERT_EQ(SaveTags(all), 0);
    const std::string changed = ReadBytes(all);
    EXPECT_EQ(changed.substr(changed.size() - tail.size()), tail);
}

TEST_F(WriteForm, WavWithoutInfoGetsAListAtTheEndOfItsRiffData) {
    const std::string path = CopyAudio(m_dir, "plain.wav");
    const std::string original = ReadBytes(path);
    const std::string data = AudioPayload(path);
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(SetTag("IART", "歌手"), 0);
    ASSERT_EQ(SaveTags(path), 0);

    const std::string saved = ReadBytes(path);
    EXPECT_TRUE(saved.compare(8, original.size() - 8, original, 8) == 0) << "bytes before the new list changed";
    EXPECT_EQ(saved.compare(original.size(), 4, "LIST"), 0);
    const auto riffSize = static_cast<std::size_t>(static_cast<unsigned char>(saved[4])) |
                          static_cast<std::size_t>(static_cast<unsigned char>(saved[5])) << 8 |
                          static_cast<std::size_t>(static_cast<unsigned char>(saved[6])) << 16 |
                          static_cast<std::size_t>(static_cast<unsigned char>(saved[7])) << 24;
    EXPECT_EQ(riffSize, saved.size() - 8);
    EXPECT_EQ(AudioPayload(path), data);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("IART"), "歌手");
    EXPECT_EQ(saved.find(Cp932("\x89\xCC\x8E\xE8")), original.size() + 20); // 歌手 in CP932
}

// plain.wav with an INFO list of these subchunks appended.
std::string WavWithInfo(const std::string& subchunks) {
    std::string bytes = ReadBytes(DataPath("audio/plain.wav"));
    const auto listSize = static_cast<unsigned>(subchunks.size() + 4);
    std::string list = "LIST" + std::string(4, '\0') + "INFO" + subchunks;
    for (std::size_t i = 0; i < 4; ++i) {
        list[4 + i] = static_cast<char>((listSize >> (8 * i)) & 0xFF);
    }
    bytes += list;
    const auto size = static_cast<unsigned>(bytes.size() - 8);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[4 + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
    return bytes;
}

TEST_F(WriteForm, WavTitleKeptInIsbjIsReadAndSetThere) {
    const std::string bytes = WavWithInfo(std::string("ISBJ\x04\0\0\0abc\0", 12));
    const std::string path = m_dir / "isbj.wav";
    WriteBytes(path, bytes);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("INAM"), "abc");
    ASSERT_EQ(SetTag("INAM", "xyz"), 0);
    ASSERT_EQ(SaveTags(path), 0);
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved.size(), bytes.size());
    EXPECT_NE(saved.find(std::string("ISBJ\x04\0\0\0xyz\0", 12)), std::string::npos);
}

// Linux tools write UTF-8 into INFO lists: it is read as such, and a list that
// holds UTF-8 gets UTF-8 for a new value too.
TEST_F(WriteForm, InfoListInUtf8StaysUtf8) {
    const std::string path = m_dir / "utf8.wav";
    WriteBytes(path, WavWithInfo("IART" + std::string("\x0D\0\0\0", 4) + "ひらがな" + std::string(2, '\0')));
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("IART"), "ひらがな");
    ASSERT_EQ(SetTag("INAM", "東京"), 0);
    ASSERT_EQ(SaveTags(path), 0);
    EXPECT_NE(ReadBytes(path).find("INAM" + std::string("\x07\0\0\0", 4) + "東京"), std::string::npos);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("INAM"), "東京");
}

} // namespace
} // namespace sorakin::test

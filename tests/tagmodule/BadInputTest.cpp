// SPDX-License-Identifier: GPL-2.0-or-later
// Folders, files of no music kind, missing, broken and vanishing files: a result
// code every time, and no file damaged or created.

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "TagFiles.h"
#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

class BadInput : public testing::Test {
protected:
    TempDir m_dir;
};

TEST_F(BadInput, FoldersAndOtherFilesLoadWithKindZeroAndNoFields) {
    m_dir.WriteFile("notes.txt", "東京の空\n");
    std::filesystem::create_directory(m_dir / "folder");
    std::filesystem::create_directory(m_dir / "album.mp3");
    // Reading a FIFO would wait for a writer that never comes.
    ASSERT_EQ(mkfifo((m_dir / "stream.mp3").c_str(), 0600), 0);
    for (const char* name : {"notes.txt", "folder", "album.mp3", "stream.mp3"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(LoadTags(m_dir / name), 0);
        EXPECT_EQ(mp3infp_GetType(), 0);
        EXPECT_EQ(GetTag("INAM"), std::nullopt);
        EXPECT_NE(SetTag("INAM", "x"), 0);
    }
    EXPECT_EQ(m_dir.ReadFile("notes.txt"), "東京の空\n");
}

// UTF-16 text without a byte order mark: the field is there but cannot be read;
// it is told apart from an absent one and cannot be set (which would empty it).
TEST_F(BadInput, FieldThatCannotBeReadAnswersUnreadableAndRefusesAValue) {
    ASSERT_EQ(LoadTags(DataPath("audio/comm-nobom.mp3")), 0);
    char* value = nullptr;
    EXPECT_EQ(mp3infp_GetValue("ICMT_v2", &value), MP3INFP_VALUE_UNREADABLE);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(mp3infp_GetValue("IART_v2", &value), -1);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(mp3infp_GetValue("INAM_v2", &value), 0);
    EXPECT_NE(SetTag("ICMT_v2", "x"), 0);
    EXPECT_NE(SetTag("ICMT_v2", ""), 0);
    EXPECT_EQ(SetTag("IART_v2", "x"), 0);
}

TEST_F(BadInput, MissingPathFailsAndLeavesNoCurrentFile) {
    ASSERT_EQ(LoadTags(DataPath("audio/id3v23.mp3")), 0);
    EXPECT_NE(LoadTags(m_dir / "missing.mp3"), 0);
    EXPECT_EQ(mp3infp_GetType(), 0);
    EXPECT_EQ(GetTag("INAM_v2"), std::nullopt);
    EXPECT_NE(SetTag("INAM_v2", "x"), 0);
    EXPECT_NE(SaveTags(m_dir / "missing.mp3"), 0);
    EXPECT_FALSE(m_dir.Exists("missing.mp3"));
    EXPECT_NE(mp3infp_Load(nullptr, nullptr), 0);
}

std::string SetSize(std::string bytes, std::size_t at, unsigned size) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
    return bytes;
}

struct BrokenCase {
    const char* name;
    std::string bytes;
};

std::vector<BrokenCase> BrokenFiles() {
    const auto fixture = [](const char* name) { return ReadBytes(DataPath(std::string("audio/") + name)); };
    std::string hugeId3 = fixture("id3v23.mp3");
    hugeId3.replace(6, 4, std::string("\x7F\x7F\x7F\x7F", 4)); // claims 256 MB
    std::string hugeChunk = fixture("info.wav");
    hugeChunk = SetSize(hugeChunk, 16, 0xFFFFFFF0u); // the fmt chunk claims 4 GB
    return {
        {"empty.mp3", ""},
        {"text.mp3", "not music at all\n"},
        {"cut-in-tag.mp3", fixture("id3v23.mp3").substr(0, 100)},
        {"huge-tag.mp3", hugeId3},
        {"wave-named.mp3", fixture("info.wav")},
        {"ogg-named.mp3", fixture("tagged.ogg")},
        {"empty.wav", ""},
        {"header-only.wav", std::string("RIFF\x04\0\0\0WAVE", 12)},
        {"huge-chunk.wav", hugeChunk},
        {"mp3-named.wav", fixture("plain.mp3")},
        {"garbage.wma", std::string(600, '\x30')},
        {"cut.wma", fixture("tagged.wma").substr(0, 200)},
        {"cut.ogg", fixture("tagged.ogg").substr(0, 60)},
        {"text.ogg", "OggS but not really"},
        {"cut.ape", fixture("tagged.ape").substr(0, 20)},
        {"cut.m4a", fixture("tagged.m4a").substr(0, 40)},
        {"text.m4a", "....ftypM4A but nothing else"},
    };
}

// A broken music file fails to load; nothing is written into it.
TEST_F(BadInput, BrokenMusicFilesFailToLoadAndStayUntouched) {
    for (const BrokenCase& c : BrokenFiles()) {
        SCOPED_TRACE(c.name);
        const std::string path = m_dir / c.name;
        WriteBytes(path, c.bytes);
        EXPECT_NE(LoadTags(path), 0);
        EXPECT_NE(SetTag("INAM_v2", "x"), 0);
        EXPECT_NE(SaveTags(path), 0);
        EXPECT_TRUE(ReadBytes(path) == c.bytes);
    }
}

// A music file whose audio was cut short still has its tags; saving them leaves the rest alone.
TEST_F(BadInput, TruncatedAudioKeepsWorking) {
    std::string bytes = ReadBytes(DataPath("audio/id3v23.mp3"));
    bytes.resize(bytes.size() - 100);
    const std::string path = m_dir / "cut.mp3";
    WriteBytes(path, bytes);
    ASSERT_EQ(LoadTags(path), 0);
    EXPECT_EQ(GetTag("INAM_v2"), "東京の空");
    ASSERT_EQ(SetTag("INAM_v2", "toukyou"), 0);
    ASSERT_EQ(SaveTags(path), 0);
    const std::string saved = ReadBytes(path);
    EXPECT_EQ(saved.size(), bytes.size());
    EXPECT_EQ(AudioPayload(path), bytes.substr(bytes.size() - AudioPayload(path).size()));
}

TEST_F(BadInput, FileThatVanishesOrChangesBeforeSaveIsNotWritten) {
    const std::string path = CopyAudio(m_dir, "id3v23.mp3");
    ASSERT_EQ(LoadTags(path), 0);
    ASSERT_EQ(SetTag("INAM_v2", "toukyou"), 0);
    std::filesystem::remove(path);
    EXPECT_NE(SaveTags(path), 0);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Replaced by a text file: the text is not made an MP3.
    ASSERT_EQ(LoadTags(CopyAudio(m_dir, "id3v23.mp3")), 0);
    ASSERT_EQ(SetTag("INAM_v2", "toukyou"), 0);
    WriteBytes(path, "plain text");
    EXPECT_NE(SaveTags(path), 0);
    EXPECT_EQ(ReadBytes(path), "plain text");

    // Replaced by a folder.
    ASSERT_EQ(LoadTags(CopyAudio(m_dir, "info.wav")), 0);
    ASSERT_EQ(SetTag("INAM", "toukyou"), 0);
    std::filesystem::remove(m_dir / "info.wav");
    std::filesystem::create_directory(m_dir / "info.wav");
    EXPECT_NE(SaveTags(m_dir / "info.wav"), 0);
}

TEST_F(BadInput, ReadOnlyFileIsNotWritten) {
    for (const char* name :
         {"id3v23.mp3", "legacy.mp3", "info.wav", "tagged.wma", "tagged.ogg", "tagged.ape", "tagged.m4a"}) {
        SCOPED_TRACE(name);
        const std::string path = CopyAudio(m_dir, name);
        const std::string original = ReadBytes(path);
        // Left alone even by the superuser, who could write it.
        std::filesystem::permissions(path, std::filesystem::perms::owner_read);
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag(name == std::string("id3v23.mp3") || name == std::string("legacy.mp3") ? "INAM_v2" : "INAM",
                         "toukyou"),
                  0);
        EXPECT_NE(SaveTags(path), 0);
        EXPECT_TRUE(ReadBytes(path) == original);
    }
}

} // namespace
} // namespace sorakin::test

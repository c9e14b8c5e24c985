// SPDX-License-Identifier: GPL-2.0-or-later
// Sizes a container keeps of itself stay true after a save that grows or
// shrinks its tags.

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "TagFiles.h"

namespace sorakin::test {
namespace {

uint64_t Le64(const std::string& bytes, std::size_t at) {
    uint64_t value = 0;
    for (std::size_t i = 8; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The header object's size and the file size the file properties object gives.
struct AsfSizes {
    uint64_t header = 0;
    uint64_t file = 0;
    uint64_t headerObjects = 0; // the header's own size and its objects', added up
};

AsfSizes ReadAsfSizes(const std::string& bytes) {
    const std::string fileProperties("\xA1\xDC\xAB\x8C\x47\xA9\xCF\x11\x8E\xE4\x00\xC0\x0C\x20\x53\x65", 16);
    AsfSizes sizes;
    sizes.header = Le64(bytes, 16);
    sizes.headerObjects = 30;
    std::size_t at = 30;
    while (at + 24 <= sizes.header && at + 24 <= bytes.size()) {
        const uint64_t size = Le64(bytes, at + 16);
        if (bytes.compare(at, 16, fileProperties) == 0) {
            sizes.file = Le64(bytes, at + 40);
        }
        sizes.headerObjects += size;
        if (size < 24) {
            break;
        }
        at += size;
    }
    return sizes;
}

class ContainerSize : public testing::Test {
protected:
    TempDir m_dir;
};

TEST(AsfSizesOfFixture, AreTrueBeforeAnySave) {
    const std::string bytes = ReadBytes(std::string(SORAKIN_TEST_DATA) + "/audio/tagged.wma");
    const AsfSizes sizes = ReadAsfSizes(bytes);
    EXPECT_EQ(sizes.file, bytes.size());
    EXPECT_EQ(sizes.headerObjects, sizes.header);
}

// A longer value grows the header, an empty one shrinks it, the old one gives it back.
TEST_F(ContainerSize, WmaFileSizeAndHeaderSizeFollowEverySave) {
    const std::string path = CopyAudio(m_dir, "tagged.wma");
    ASSERT_EQ(LoadTags(path), 0);
    const std::optional<std::string> oldTitle = GetTag("INAM");
    ASSERT_TRUE(oldTitle.has_value());
    for (const std::string& value : {std::string(200, 'a'), std::string(), *oldTitle}) {
        SCOPED_TRACE(value.size());
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag("INAM", value), 0);
        ASSERT_EQ(SaveTags(path), 0);
        const std::string bytes = ReadBytes(path);
        const AsfSizes sizes = ReadAsfSizes(bytes);
        EXPECT_EQ(sizes.file, bytes.size());
        EXPECT_EQ(sizes.headerObjects, sizes.header);
    }
}

uint32_t Be32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The audio each chunk offset of the MP4's first stco box points at.
std::vector<std::string> ChunksAtOffsets(const std::string& bytes) {
    std::vector<std::string> chunks;
    const auto stco = bytes.find("stco");
    if (stco == std::string::npos) {
        return chunks;
    }
    const uint32_t count = Be32(bytes, stco + 8);
    for (uint32_t i = 0; i < count; ++i) {
        chunks.push_back(bytes.substr(Be32(bytes, stco + 12 + 4 * i), 16));
    }
    return chunks;
}

// The movie box before the audio: a longer value grows it and moves the audio;
// the chunk offsets move with it, and the restore gives every byte back.
TEST_F(ContainerSize, Mp4ChunkOffsetsFollowTheAudio) {
    const std::string path = CopyAudio(m_dir, "faststart.m4a");
    const std::string original = ReadBytes(path);
    const auto chunks = ChunksAtOffsets(original);
    ASSERT_FALSE(chunks.empty());
    ASSERT_LT(original.find("moov"), original.find("mdat"));
    ASSERT_EQ(LoadTags(path), 0);
    const std::optional<std::string> oldTitle = GetTag("INAM");
    ASSERT_TRUE(oldTitle.has_value());
    for (const std::string& value : {std::string(300, 'a'), *oldTitle}) {
        ASSERT_EQ(LoadTags(path), 0);
        ASSERT_EQ(SetTag("INAM", value), 0);
        ASSERT_EQ(SaveTags(path), 0);
        EXPECT_EQ(ChunksAtOffsets(ReadBytes(path)), chunks) << value.size();
    }
    EXPECT_TRUE(ReadBytes(path) == original);
}

} // namespace
} // namespace sorakin::test

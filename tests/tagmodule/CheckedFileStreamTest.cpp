// SPDX-License-Identifier: GPL-2.0-or-later
// The checked stream edits a file exactly as TagLib's own stream does, and
// remembers the first write that failed.

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <taglib/tfilestream.h>

#include "support/TempDir.h"
#include "tagmodule/CheckedFileStream.h"

namespace sorakin::test {
namespace {

using tags::CheckedFileStream;

// Bytes that differ from their neighbours, so that a block moved to the wrong
// place shows; longer than the stream's moving buffer.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // With i * 7 alone the bytes would repeat every 256, and a block misplaced by 256 would go
        // unnoticed. The i / 251 term shifts the pattern: byte 0 is 0, while byte 256 is (1792 +
        // 1) & 0xFF = 1.
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

TagLib::ByteVector Block(std::size_t size, char fill) {
    return TagLib::ByteVector(static_cast<unsigned int>(size), fill);
}

struct Edit {
    const char* name;
    // Takes the base class, so the very same edit runs on TagLib's stream and on ours.
    std::function<void(TagLib::IOStream&)> apply;
};

TEST(CheckedFileStreamTest, EditsAFileAsTagLibsOwnStreamDoes) {
    // The odd 123 bytes keep the size from being a multiple of a power-of-two buffer, so moving
    // the tail ends with a partial block.
    constexpr std::size_t kSize = 3 * 1024 * 1024 + 123;
    // The arguments of insert are the data, the start and the number of bytes replaced. The
    // growing case puts 1500000 bytes over 5 and moves the tail forward by 1499995; the shrinking
    // one puts 10 over 2000000 and moves it back by 1999990.
    const std::vector<Edit> edits = {
        {"insert at the start", [](TagLib::IOStream& s) { s.insert(Block(100, 'a'), 0, 0); }},
        {"insert that grows by more than a buffer", [](TagLib::IOStream& s) { s.insert(Block(1500000, 'b'), 10, 5); }},
        {"insert that replaces as many bytes", [](TagLib::IOStream& s) { s.insert(Block(64, 'c'), 5000, 64); }},
        {"insert that shrinks", [](TagLib::IOStream& s) { s.insert(Block(10, 'd'), 4096, 2000000); }},
        {"insert at the end", [](TagLib::IOStream& s) { s.insert(Block(7, 'e'), kSize, 0); }},
        {"remove a block in the middle", [](TagLib::IOStream& s) { s.removeBlock(1000, 1200000); }},
        {"truncate", [](TagLib::IOStream& s) { s.truncate(4000); }},
        {"seek from the end and write",
         [](TagLib::IOStream& s) {
             // Starts 128 bytes before the end and writes 300, so the file grows by 172.
             s.seek(-128, TagLib::IOStream::End);
             s.writeBlock(Block(300, 'f'));
         }},
        {"seek, read, write on",
         [](TagLib::IOStream& s) {
             // Goes to 50 + 20 = 70, reads up to 103, writes those 33 bytes from there to 136,
             // then two more, ending at 138. A stream that loses its place between reading and
             // writing would put them elsewhere.
             s.seek(50);
             s.seek(20, TagLib::IOStream::Current);
             s.writeBlock(s.readBlock(33));
             s.writeBlock(Block(2, 'g'));
         }},
    };
    const std::string first = Pattern(kSize);
    for (const Edit& edit : edits) {
        TempDir dir;
        dir.WriteFile("theirs", first);
        dir.WriteFile("ours", first);
        long theirPosition = 0;
        {
            // The inner scope closes TagLib's stream, so its writes are complete before the file
            // is read for the comparison.
            TagLib::FileStream theirs((dir / "theirs").c_str());
            edit.apply(theirs);
            theirPosition = theirs.tell();
        }
        CheckedFileStream ours(dir / "ours");
        edit.apply(ours);
        // Taken before Close, while the stream still has a position.
        const long ourPosition = ours.tell();
        EXPECT_TRUE(ours.Close()) << edit.name;
        EXPECT_FALSE(ours.Failed()) << edit.name;
        EXPECT_TRUE(dir.ReadFile("ours") == dir.ReadFile("theirs")) << edit.name;
        // rfind with position 0 tests for a prefix. After an insert or a removal only the contents
        // are compared; the position must agree for the truncation and the two seeking edits.
        if (std::string(edit.name).rfind("insert", 0) != 0 && std::string(edit.name).rfind("remove", 0) != 0) {
            EXPECT_EQ(ourPosition, theirPosition) << edit.name;
        }
    }
}

TEST(CheckedFileStreamTest, ReadsNoFurtherThanTheEnd) {
    TempDir dir;
    dir.WriteFile("f", "0123456789");
    CheckedFileStream stream(dir / "f");
    // Four bytes remain from here, so a request for 100 returns four and leaves the position at
    // 10, not 106.
    stream.seek(6);
    EXPECT_EQ(stream.readBlock(100), TagLib::ByteVector("6789"));
    EXPECT_EQ(stream.tell(), 10);
    EXPECT_TRUE(stream.readBlock(1u << 30).isEmpty()); // a length from a damaged header
    EXPECT_EQ(stream.length(), 10);
}

// /dev/full takes no byte: every write fails with ENOSPC, as on a full disk.
TEST(CheckedFileStreamTest, RemembersTheFirstFailedWriteAndWritesNothingAfterIt) {
    CheckedFileStream stream("/dev/full");
    ASSERT_TRUE(stream.isOpen());
    EXPECT_FALSE(stream.Failed());
    stream.writeBlock(Block(10, 'x'));
    EXPECT_TRUE(stream.Failed());
    EXPECT_EQ(stream.Error(), ENOSPC);
    // These come after the failure and must not replace its code. Truncating a device would fail
    // with an error of its own, EINVAL on Linux, so ENOSPC below shows that the first one was
    // kept.
    stream.insert(Block(10, 'y'), 0, 0);
    stream.truncate(0);
    EXPECT_EQ(stream.Error(), ENOSPC) << "the first error is the one kept";
    // Close reports the earlier failure too, so a caller that checks only its result still learns
    // of a lost write.
    EXPECT_FALSE(stream.Close());
}

TEST(CheckedFileStreamTest, AFileThatCannotBeOpenedIsAFailure) {
    TempDir dir;
    CheckedFileStream stream(dir / "missing");
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.Error(), ENOENT);
    // Writing to a stream that never opened must be harmless and keep the reason the open failed.
    stream.writeBlock(Block(1, 'x'));
    EXPECT_EQ(stream.Error(), ENOENT);
}

} // namespace
} // namespace sorakin::test

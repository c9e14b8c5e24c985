// SPDX-License-Identifier: GPL-2.0-or-later
// The read-once stream reads a file as TagLib's own stream does, wherever a
// read falls: inside one of its pieces, across several, past the end, and
// after more of the file was read than it keeps.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <taglib/tfilestream.h>

#include "support/TempDir.h"
#include "tagmodule/ReadOnceStream.h"

namespace sorakin::test {
namespace {

using tags::ReadOnceStream;

// Bytes that differ from their neighbours, so that a piece put in the wrong place shows.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 13 + i / 509) & 0xFF);
    }
    return bytes;
}

struct Reads {
    const char* name;
    // Each read's bytes and the position after it, in order.
    std::function<std::vector<TagLib::ByteVector>(TagLib::IOStream&)> apply;
};

std::vector<TagLib::ByteVector> Read(TagLib::IOStream& s, long offset, TagLib::IOStream::Position from,
                                     unsigned long length) {
    s.seek(offset, from);
    const TagLib::ByteVector block = s.readBlock(length);
    return {block, TagLib::ByteVector::fromLongLong(s.tell())};
}

TEST(ReadOnceStreamTest, ReadsAsTagLibsOwnStreamDoes) {
    // Larger than what the stream keeps, and not a whole number of pieces.
    constexpr std::size_t kSize = 9 * 1024 * 1024 + 77;
    using P = TagLib::IOStream::Position;
    const std::vector<Reads> cases = {
        {"the head", [](TagLib::IOStream& s) { return Read(s, 0, P::Beginning, 10); }},
        {"the tail from the end", [](TagLib::IOStream& s) { return Read(s, -128, P::End, 128); }},
        {"across a piece's end", [](TagLib::IOStream& s) { return Read(s, 256 * 1024 - 5, P::Beginning, 10); }},
        {"across many pieces", [](TagLib::IOStream& s) { return Read(s, 1000, P::Beginning, 6 * 1024 * 1024); }},
        {"more than the file holds", [](TagLib::IOStream& s) { return Read(s, -3, P::End, 100); }},
        {"beyond the end", [](TagLib::IOStream& s) { return Read(s, 10, P::End, 5); }},
        {"the whole file", [](TagLib::IOStream& s) { return Read(s, 0, P::Beginning, kSize + 1); }},
        {"a seek before the start is ignored",
         [](TagLib::IOStream& s) {
             s.seek(40);
             return Read(s, -100, P::Current, 4);
         }},
        {"the same bytes again after the kept pieces were let go",
         [](TagLib::IOStream& s) {
             std::vector<TagLib::ByteVector> out = Read(s, 0, P::Beginning, 64);
             for (long at = 0; at < static_cast<long>(kSize); at += 200000) {
                 Read(s, at, P::Beginning, 300000);
             }
             const auto again = Read(s, 0, P::Beginning, 64);
             out.insert(out.end(), again.begin(), again.end());
             return out;
         }},
        {"reads one after another",
         [](TagLib::IOStream& s) {
             std::vector<TagLib::ByteVector> out;
             s.seek(256 * 1024 - 100);
             for (int i = 0; i < 4; ++i) {
                 out.push_back(s.readBlock(60));
             }
             out.push_back(TagLib::ByteVector::fromLongLong(s.tell()));
             return out;
         }},
    };
    TempDir dir;
    dir.WriteFile("f", Pattern(kSize));
    for (const Reads& reads : cases) {
        TagLib::FileStream theirs((dir / "f").c_str(), true);
        ReadOnceStream ours(dir / "f");
        ASSERT_TRUE(ours.isOpen());
        EXPECT_EQ(ours.length(), theirs.length()) << reads.name;
        EXPECT_TRUE(reads.apply(ours) == reads.apply(theirs)) << reads.name;
    }
}

TEST(ReadOnceStreamTest, AMissingFileIsNotOpenAndReadsNothing) {
    TempDir dir;
    ReadOnceStream stream(dir / "missing");
    EXPECT_FALSE(stream.isOpen());
    EXPECT_TRUE(stream.readBlock(10).isEmpty());
}

} // namespace
} // namespace sorakin::test

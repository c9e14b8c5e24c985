// SPDX-License-Identifier: GPL-2.0-or-later
// The rollback journal's hash tells a finished update from one to roll back, and
// a journal that version 1.00 wrote (its own hash) is still finished or rolled
// back rather than taken for a torn one.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <sys/stat.h>

#include "journal/RollbackJournal.h"
#include "platform/Checksum.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

using journal::RollbackJournal;

// Bit 63 of two neighbouring 8-byte words flipped: the first hand-written hash
// gave the same value, so such a range read as finished.
TEST(RollbackJournalTest, HashTellsFlipsOfNeighbouringTopBitsApart) {
    const std::string bytes(32, 'a');
    for (std::size_t word = 0; word + 1 < bytes.size() / 8; ++word) {
        std::string flipped = bytes;
        flipped[word * 8 + 7] = static_cast<char>(flipped[word * 8 + 7] ^ 0x80);
        flipped[word * 8 + 15] = static_cast<char>(flipped[word * 8 + 15] ^ 0x80);
        EXPECT_NE(journal::HashBytes(flipped), journal::HashBytes(bytes)) << "words " << word << " and " << word + 1;
    }
}

void Put(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A version 1.00 journal of an update of path that writes "new!" over "old!" at offset.
std::string Version1Journal(const std::string& path, std::size_t offset, std::size_t size) {
    struct stat status;
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    std::string out = "SORAKIN-ROLLBACK-1\n";
    for (std::uint64_t value :
         {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(size), std::uint64_t(size),
          std::uint64_t(0), std::uint64_t(1), std::uint64_t(offset), std::uint64_t(4)}) {
        Put(out, value);
    }
    out += "old!";
    Put(out, 1);
    Put(out, offset);
    Put(out, 4);
    Put(out, platform::LegacyWordChecksum("new!"));
    Put(out, platform::LegacyWordChecksum(out));
    return out;
}

TEST(RollbackJournalTest, JournalOfTheFirstVersionIsFinished) {
    struct Case {
        const char* name;
        const char* fileHolds;
        RollbackJournal::Recovery expected;
        const char* after;
    };
    const Case kCases[] = {
        {"update done", "[a]\nk=new!\n", RollbackJournal::Recovery::Finished, "[a]\nk=new!\n"},
        {"update torn", "[a]\nk=ne!!\n", RollbackJournal::Recovery::RolledBack, "[a]\nk=old!\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.WriteFile("sorakin.log", c.fileHolds);
        const std::string text(c.fileHolds);
        dir.WriteFile("sorakin.log-journal", Version1Journal(dir / "sorakin.log", text.find('=') + 1, text.size()));
        EXPECT_EQ(RollbackJournal::Recover(dir / "sorakin.log-journal", dir / "sorakin.log"), c.expected);
        EXPECT_EQ(dir.ReadFile("sorakin.log"), c.after);
        EXPECT_FALSE(dir.Exists("sorakin.log-journal"));
    }
}

} // namespace
} // namespace sorakin::test

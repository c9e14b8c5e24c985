// SPDX-License-Identifier: GPL-2.0-or-later
// Converts music files on a small tmpfs that is full, so that saving their
// longer romaji tags cannot get the room it needs: every file must keep its
// audio, the failure must be reported, and a restore must give back the first
// bytes. A tmpfs can only be mounted by root; elsewhere the test says so and skips.

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliCommands.h"
#include "crash/PointRun.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

constexpr std::size_t kPage = 4096; // what tmpfs gives a file at a time

std::string BigEndian32(std::size_t n) {
    return {static_cast<char>(n >> 24 & 0xFF), static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF),
            static_cast<char>(n & 0xFF)};
}

// The files end on a page boundary, so that any growth needs a page the full
// disk does not have. MPEG and Ogg are followed by zeros, which players skip
// (both look for their sync words); an MP4 file gets a "free" box at its end.
std::string FilledToPage(const std::string& bytes, bool mp4) {
    std::size_t missing = (kPage - bytes.size() % kPage) % kPage;
    if (mp4) {
        if (missing < 8) {
            missing += kPage;
        }
        return bytes + BigEndian32(missing) + "free" + std::string(missing - 8, '\0');
    }
    return bytes + std::string(missing, '\0');
}

struct MusicFile {
    std::string name;
    std::string bytes;
};

// Fills the file system of folder until it has no page left.
bool FillUp(const std::string& folder) {
    const int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const std::string block(kPage, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
}

class FullDisk : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "mounting a small tmpfs needs root; the failure-point tests cover full disks without it";
        }
        if (mount("tmpfs", m_disk.Path().c_str(), "tmpfs", 0, "size=2m,mode=0755") != 0) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        }
        m_mounted = true;
    }
    void TearDown() override {
        if (m_mounted) {
            umount2(m_disk.Path().c_str(), MNT_DETACH);
        }
    }

    TempDir m_disk;
    bool m_mounted = false;
};

TEST_F(FullDisk, AGrowingTagThatDoesNotFitLeavesTheFileAsItWasAndIsReported) {
    std::string mp3 = GrowingMp3();
    while (mp3.size() < 64 * 1024) {
        mp3 += ReadData("audio/plain.mp3"); // more audio to move
    }
    const std::vector<MusicFile> files = {
        {"曲.mp3", FilledToPage(mp3, false)},
        {"題.m4a", FilledToPage(ReadData("audio/tagged.m4a"), true)},
        {"歌.ogg", FilledToPage(ReadData("audio/tagged.ogg"), false)},
    };
    CliFixture fx;
    Populate(fx, {LongerTagsTable()});
    std::vector<std::string> args = ConvertArgs({});
    for (const MusicFile& file : files) {
        m_disk.WriteFile(file.name, file.bytes);
        args.push_back(m_disk / file.name);
    }
    ASSERT_TRUE(FillUp(m_disk.Path()));

    const CliRun converted = fx.Run(args, PlainLaunch(fx));
    const std::string output = converted.out + converted.err;
    EXPECT_NE(converted.exitCode, cli::kExitOk) << output;
    EXPECT_LT(converted.exitCode, 1000) << output;
    for (const MusicFile& file : files) {
        EXPECT_TRUE(Contains(output, "mp3infp_Save() 失敗 : " + (m_disk / file.name) + " (")) << output;
    }
    // Whatever could not be saved kept every byte, under its old name or its new one.
    const std::vector<std::string> names = m_disk.List();
    for (const MusicFile& file : files) {
        bool intact = false;
        for (const std::string& name : names) {
            intact = intact || (name != "filler" && m_disk.ReadFile(name) == file.bytes);
        }
        EXPECT_TRUE(intact) << file.name << " lost bytes on the full disk";
    }

    // With room again, the restore gives every file back as it was.
    ASSERT_EQ(unlink((m_disk / "filler").c_str()), 0);
    const CliRun restored = fx.Run(kRestoreArgs, PlainLaunch(fx));
    EXPECT_EQ(restored.exitCode, cli::kExitOk) << restored.out << restored.err;
    for (const MusicFile& file : files) {
        ASSERT_TRUE(m_disk.Exists(file.name)) << restored.out;
        EXPECT_TRUE(m_disk.ReadFile(file.name) == file.bytes) << file.name << " differs after the restore";
    }
}

} // namespace
} // namespace sorakin::test

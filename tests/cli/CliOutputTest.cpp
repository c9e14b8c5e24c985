// SPDX-License-Identifier: GPL-2.0-or-later
// Standard output that cannot be written: the command's output is lost, so it
// must not end as a success.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/CliCommands.h"
#include "cli/StandardOutput.h"
#include "support/CliFixture.h"

namespace sorakin::test {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(StandardOutput, AFailedWriteTurnsTheStatusIntoAFailure) {
    struct Case {
        int status;
        int error;
        int expected;
        bool reported;
    };
    const std::vector<Case> cases = {
        {cli::kExitOk, 0, cli::kExitOk, false},
        {cli::kExitNotDone, 0, cli::kExitNotDone, false},
        {cli::kExitOk, ENOSPC, cli::kExitNotDone, true},
        {cli::kExitOk, EIO, cli::kExitNotDone, true},
        // a failure keeps its own status, and the line is still written
        {cli::kExitUsage, ENOSPC, cli::kExitUsage, true},
        // a reader that went away: the output just stops
        {cli::kExitOk, EPIPE, cli::kExitOk, false},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        EXPECT_EQ(cli::StatusAfterOutput(c.status, c.error, err), c.expected) << c.status << " " << c.error;
        if (c.reported) {
            EXPECT_EQ(err.str(),
                      std::string("sorakin-cli: write error on standard output: ") + std::strerror(c.error) + "\n");
        } else {
            EXPECT_EQ(err.str(), "");
        }
    }
}

TEST(StandardOutput, RemembersTheFirstFailedWrite) {
    const int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    {
        cli::FdOutputBuffer buffer(fd);
        std::ostream out(&buffer);
        out << "a line" << std::flush;
        EXPECT_EQ(buffer.FirstError(), ENOSPC);
        EXPECT_FALSE(out.good());
        // Output larger than the buffer fails as it overflows, without a flush.
        cli::FdOutputBuffer large(fd);
        std::ostream bulk(&large);
        bulk << std::string(100000, 'x');
        EXPECT_EQ(large.FirstError(), ENOSPC);
    }
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    {
        cli::FdOutputBuffer buffer(pipeEnds[1]);
        std::ostream out(&buffer);
        out << "read back" << std::flush;
        EXPECT_EQ(buffer.FirstError(), 0);
        char text[16] = {};
        EXPECT_EQ(read(pipeEnds[0], text, sizeof text), 9);
        EXPECT_STREQ(text, "read back");
    }
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    close(fd);
}

// Every kind of command output, sent to a full device.
TEST(StandardOutput, OnAFullDeviceTheProgramFails) {
    CliFixture fx;
    const std::string file = fx.MakeFile("漢字.txt", "x");
    const std::vector<std::vector<std::string>> commands = {
        {"--help"},
        {"--version"},
        {"convert", "--dry-run", "--no-tags", file},
        {"log"},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
        CliLaunch launch = fx.Launch();
        launch.stdoutPath = "/dev/full";
        const CliRun run = fx.Run(args, launch);
        EXPECT_EQ(run.exitCode, cli::kExitNotDone) << run.err;
        EXPECT_TRUE(Contains(run.err, "sorakin-cli: write error on standard output: No space left on device"))
            << run.err;
        // Written to a file, the same command succeeds.
        const CliRun written = fx.Run(args);
        EXPECT_EQ(written.exitCode, cli::kExitOk) << written.err;
        EXPECT_NE(written.out, "");
        EXPECT_FALSE(Contains(written.err, "write error")) << written.err;
    }
    // Nothing was renamed by the dry run.
    EXPECT_TRUE(std::filesystem::exists(file));
}

} // namespace
} // namespace sorakin::test

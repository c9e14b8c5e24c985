// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/StartFolder.h"

#include "cli/CliCommands.h"

#include <map>
#include <sstream>

#include <gtest/gtest.h>

namespace sorakin::cli {
namespace {

// Checks how the command line settles on a start folder, how it turns an argument into an item
// path, and what it does with relative paths when the current folder cannot be read. The first
// part is driven by a table: a case holds an option, a made-up environment and the expected
// folder, and one parameterized test hands them to ResolveStartFolder through a lambda that looks
// names up in the map. The other tests call MakeItemPath and RunCli directly, RunCli with string
// streams whose error text is searched afterwards.
struct FolderCase {
    const char* name;
    std::optional<std::string> option;
    std::map<std::string, std::string> env;
    std::optional<std::string> expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name when a
// test fails, in place of the raw bytes of the struct.
void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class StartFolderChoice : public testing::TestWithParam<FolderCase> {};

TEST_P(StartFolderChoice, FollowsTheOrderOfPrecedence) {
    const FolderCase& c = GetParam();
    auto getEnv = [&](const std::string& name) -> std::optional<std::string> {
        // An absent variable gives nullopt, but one set to "" gives an empty string. The cases
        // with an empty SORAKIN_HOME and an empty HOME therefore check that a set but empty
        // variable is passed over too.
        auto it = c.env.find(name);
        return it == c.env.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    EXPECT_EQ(ResolveStartFolder(c.option, getEnv, "/cwd"), c.expected);
}

// With all three variables set, the result shows which source wins: an option beats them all, and
// SORAKIN_HOME beats the other two.
const std::map<std::string, std::string> kAll{{"SORAKIN_HOME", "/sh"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}};

INSTANTIATE_TEST_SUITE_P(
    Cases, StartFolderChoice,
    testing::Values(FolderCase{"OptionFirst", std::string("/opt/s/"), kAll, std::string("/opt/s")},
                    FolderCase{"RelativeOption", std::string("s"), kAll, std::string("/cwd/s")},
                    FolderCase{"SorakinHome", std::nullopt, kAll, std::string("/sh")},
                    FolderCase{"XdgDataHome",
                               std::nullopt,
                               {{"SORAKIN_HOME", ""}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
                               std::string("/xdg/sorakin")},
                    // A relative XDG_DATA_HOME is not to be used.
                    FolderCase{"RelativeXdgIgnored",
                               std::nullopt,
                               {{"XDG_DATA_HOME", "xdg"}, {"HOME", "/home/u"}},
                               std::string("/home/u/.local/share/sorakin")},
                    FolderCase{
                        "Home", std::nullopt, {{"HOME", "/home/u"}}, std::string("/home/u/.local/share/sorakin")},
                    FolderCase{"Nothing", std::nullopt, {{"HOME", ""}}, std::nullopt}),
    [](const testing::TestParamInfo<FolderCase>& p) { return std::string(p.param.name); });

TEST(ItemPath, IsAbsoluteWithoutTrailingSlashes) {
    EXPECT_EQ(MakeItemPath("a/b", "/cwd"), "/cwd/a/b");
    // A root current folder already ends in a slash, so joining must not give "//a/b".
    EXPECT_EQ(MakeItemPath("a/b", "/"), "/a/b");
    EXPECT_EQ(MakeItemPath("/x/dir//", "/cwd"), "/x/dir");
    EXPECT_EQ(MakeItemPath("/", "/cwd"), "/");
    // Nothing else is tidied: the job itself refuses "." and "..".
    EXPECT_EQ(MakeItemPath(".", "/cwd"), "/cwd/.");
    EXPECT_EQ(MakeItemPath("./x/../y", "/cwd"), "/cwd/./x/../y");
    EXPECT_EQ(MakeItemPath("\xff\xfe", "/cwd"), "/cwd/\xff\xfe");
}

TEST(CurrentFolderGone, RelativePathsAreRefusedBeforeAnythingIsDone) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
    };
    // HOME names no folder that exists: nothing may be created there either.
    const std::vector<Case> cases = {{{"convert", "--yes", "x.txt"}, kExitNotDone},
                                     {{"--start-folder=rel", "log"}, kExitNotDone},
                                     {{"--start-folder=/nonexistent/sorakin-test", "log"}, kExitOk}};
    for (const Case& c : cases) {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        CliIo io{in, out, err, false, false, [](const std::string&) { return std::optional<std::string>(); }, ""};
        EXPECT_EQ(RunCli(c.args, io), c.exitCode) << c.args.back();
        // The message must appear exactly when the exit code is kExitNotDone. The absolute start
        // folder needs no current folder, so that case ends with kExitOk and without the message.
        EXPECT_EQ(err.str().find("the current folder cannot be read") != std::string::npos, c.exitCode == kExitNotDone)
            << err.str();
    }
}

} // namespace
} // namespace sorakin::cli

// SPDX-License-Identifier: GPL-2.0-or-later
// The parsed copy kept per file: it must follow changes made behind its back,
// stay equal to a fresh reading of the file after every edit, survive threads,
// and leave the file as it was when a write fails.

#include <gtest/gtest.h>

#include <cctype>
#include <csignal>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "ini/Profile.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;
using ini::GetProfileString;
using ini::WriteProfileString;

// Checks the parsed copy that the profile functions keep per file against what is really on disk.
// The tests first read or write through the functions to get a kept copy, then change the file
// directly, use another spelling of its path, write from several threads or make writes fail, and
// compare later reads and the raw bytes. Where the disk alone must answer, ini::ForgetProfile is
// called before reading. File times are set by hand so that a change does or does not show in
// them.
void SetModified(const std::string& path, long seconds) {
    // The first entry is the access time, the second the modification time.
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

struct OutsideChange {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; the folder comes in
    // as the argument.
    void (*change)(const TempDir& dir);
    const char* expectedRead; // value of s.k after the change
    const char* expectedFile; // the file after we add s.k2 = v
};

TEST(ProfileCacheTest, ChangesBehindOurBackAreSeen) {
    // The file starts as "[s]\nk=old\n\n\n" (12 bytes) with an old time stamp.
    const OutsideChange kChanges[] = {
        {"rewritten with another size", [](const TempDir& d) { d.WriteFile("t.ini", "[s]\nk=newer\n"); }, "newer",
         "[s]\nk=newer\nk2=v\n"},
        {"rewritten with the same size",
         [](const TempDir& d) {
             // The same 12 bytes in length as the starting file, so the size cannot tell; the time
             // set on the next line does.
             d.WriteFile("t.ini", "[s]\nk=new\n\n\n");
             SetModified(d / "t.ini", 2000000000);
         },
         "new", "[s]\nk=new\nk2=v\n\n\n"},
        {"replaced by rename",
         [](const TempDir& d) {
             d.WriteFile("other", "[s]\nk=new\n\n\n");
             // Size and modification time both equal those of the file it replaces. What differs
             // is that the name now leads to another file.
             SetModified(d / "other", 1000000000);
             fs::rename(d / "other", d / "t.ini");
         },
         "new", "[s]\nk=new\nk2=v\n\n\n"},
        {"deleted", [](const TempDir& d) { fs::remove(d / "t.ini"); }, "d", "[s]\nk2=v\n"},
    };
    for (const OutsideChange& c : kChanges) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.WriteFile("t.ini", "[s]\nk=old\n\n\n");
        SetModified(dir / "t.ini", 1000000000);
        // Makes sure there is a kept copy to go stale. Without this read the next one would start
        // from the disk and prove nothing.
        ASSERT_EQ(GetProfileString(dir / "t.ini", "s", "k", "d"), "old");
        c.change(dir);
        EXPECT_EQ(GetProfileString(dir / "t.ini", "s", "k", "d"), c.expectedRead);
        // An edit based on the stale copy would bring k=old back. It must start from the changed
        // file, with k2 placed before the blank lines that end the section.
        ASSERT_TRUE(WriteProfileString(dir / "t.ini", "s", "k2", "v"));
        EXPECT_EQ(dir.ReadFile("t.ini"), c.expectedFile);
    }
}

TEST(ProfileCacheTest, PathsSpelledDifferentlyShareOneCopy) {
    // Same-length updates within one tick of the clock: only the file's identity tells.
    TempDir dir;
    std::string plain = dir / "t.ini";
    std::string dotted = dir.Path() + "/./t.ini";
    ASSERT_TRUE(WriteProfileString(plain, "s", "k", "0"));
    for (int i = 1; i <= 50; ++i) {
        // One digit keeps the file length constant, and neighbouring rounds always differ (round 9
        // writes 9, round 10 writes 0), so a stale read cannot pass by luck.
        std::string value = std::to_string(i % 10);
        // Each round writes through one spelling and reads through the other, then they swap. With
        // a copy per spelling, the reader would still hold the value of the round before.
        const std::string& writer = i % 2 ? plain : dotted;
        const std::string& reader = i % 2 ? dotted : plain;
        ASSERT_TRUE(WriteProfileString(writer, "s", "k", value));
        ASSERT_EQ(GetProfileString(reader, "s", "k", "d"), value) << "round " << i;
    }
}

TEST(ProfileCacheTest, ThreadsWritingAtOnceLoseNothing) {
    TempDir dir;
    std::string file = dir / "log.ini";
    constexpr int kThreads = 4;
    constexpr int kKeys = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t]() {
            for (int i = 0; i < kKeys; ++i) {
                std::string key = "T" + std::to_string(t) + "-" + std::to_string(i);
                // Every thread adds 200 keys of its own to one section and keeps overwriting a
                // single key in another, so inserts and replacements from 4 threads mix in one
                // file.
                if (!WriteProfileString(file, "data", key, "value " + key) ||
                    !WriteProfileString(file, "info", "last" + std::to_string(t), std::to_string(i))) {
                    ADD_FAILURE() << "write failed: " << key;
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // The checks must see what reached the disk, not the copy in memory.
    ini::ForgetProfile(file);
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(GetProfileString(file, "info", "last" + std::to_string(t), "d"), std::to_string(kKeys - 1));
        for (int i = 0; i < kKeys; ++i) {
            std::string key = "T" + std::to_string(t) + "-" + std::to_string(i);
            EXPECT_EQ(GetProfileString(file, "data", key, "missing"), "value " + key);
        }
    }
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values, which a plain char above 0x7F can be; hence
        // the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(ProfileCacheTest, EditsMatchAFreshReadingOfTheFile) {
    // Random writes and deletes against a model of what each key must read as;
    // a copy of the bytes read from scratch must agree with the kept copy.
    TempDir dir;
    std::string file = dir / "r.ini";
    std::string check = dir / "check.ini";
    // Holds a duplicate key, a quoted value, a line without "=" and a second section a. The model
    // has no entry for k3, because lookups stop at the first section of a name and must not find
    // it.
    dir.WriteFile("r.ini", "; head\r\n[a]\r\nk1=one\r\nK1=dup\r\n\r\n[b]\r\nk2 = \" two \"\r\n\r\n"
                           "[A]\r\nk3=shadow\r\n[c]\r\nk4\r\n");
    // Per section and key, the values of the matching lines in file order.
    std::map<std::pair<std::string, std::string>, std::deque<std::optional<std::string>>> model;
    model[{"a", "k1"}] = {"one", "dup"};
    model[{"b", "k2"}] = {" two "};
    // nullopt stands for a key line without "=", which reads as the default.
    model[{"c", "k4"}] = {std::nullopt};

    const std::vector<std::string> sections = {"a", "A", "b", "c", "d", "E"};
    const std::vector<std::string> keys = {"k0", "k1", "K1", "k2", "k3", "k4", "No1-2-Data"};
    const std::vector<std::string> values = {
        "", "x", "9", "10", "100", " pad ", "\"q\"", std::string(300, 'L'), "\xe5\x80\xa4"};
    // Reads every pair twice, from the edited file through its kept copy and from a byte copy
    // parsed anew. If only the first fails, the kept copy has drifted from the file; if both fail,
    // the edit itself went wrong.
    auto verifyAll = [&]() {
        dir.WriteFile("check.ini", dir.ReadFile("r.ini"));
        ini::ForgetProfile(check);
        for (const std::string& s : sections) {
            for (const std::string& k : keys) {
                const auto& lines = model[{Lower(s), Lower(k)}];
                std::string expected = lines.empty() || !lines.front() ? "Error" : *lines.front();
                ASSERT_EQ(GetProfileString(file, s, k, "Error"), expected) << s << "." << k;
                ASSERT_EQ(GetProfileString(check, s, k, "Error"), expected) << s << "." << k;
            }
        }
    };

    // A fixed seed gives the same steps on every run, so a failure can be repeated.
    std::mt19937 random(20240531);
    for (int step = 0; step < 800; ++step) {
        const std::string& s = sections[random() % sections.size()];
        const std::string& k = keys[random() % keys.size()];
        auto& lines = model[{Lower(s), Lower(k)}];
        if (random() % 3 == 0) {
            // Deleting a key that does not exist must succeed as well.
            ASSERT_TRUE(WriteProfileString(file, s, k, std::nullopt));
            if (!lines.empty()) {
                // A delete takes only the first matching line, so a duplicate behind it comes into
                // view: with k1 at "one", "dup", the next read gives "dup".
                lines.pop_front();
            }
        } else {
            const std::string& v = values[random() % values.size()];
            ASSERT_TRUE(WriteProfileString(file, s, k, v));
            if (lines.empty()) {
                lines.push_back(v);
            } else {
                // A write replaces the first matching line and leaves later duplicates alone. A
                // line without "=" gets its value this way too.
                lines.front() = v;
            }
        }
        if (step % 20 == 0) {
            verifyAll();
        }
    }
    verifyAll();
}

// Caps the size of files this process may write, for the life of the object. The limit and the
// signal handler belong to the whole process, so keep the scope short and start no unrelated
// writes in it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write call fail with an error instead, so this has to come before the limit is set.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit moves; the hard one stays, so the destructor can raise the soft
        // limit again without special rights.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The reverse order of the constructor: the limit goes first, while the signal is still
        // ignored.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

TEST(ProfileCacheTest, FailedWriteLeavesTheFileAsItWas) {
    TempDir dir;
    std::string file = dir / "t.ini";
    const std::string original = "[a]\nk=v\n[b]\nx=1\n";
    dir.WriteFile("t.ini", original);
    ASSERT_EQ(GetProfileString(file, "a", "k", "d"), "v");
    {
        // The file has 16 bytes, so the limit is 20. The refused edits would end at 48, 48, 35 and
        // 26 bytes; they cover the end of the file, the middle, a longer value and a new section.
        FileSizeLimit limit(original.size() + 4);
        EXPECT_FALSE(WriteProfileString(file, "b", "appended", "too long for the limit"));
        EXPECT_EQ(dir.ReadFile("t.ini"), original);
        EXPECT_FALSE(WriteProfileString(file, "a", "inserted", "too long for the limit"));
        EXPECT_EQ(dir.ReadFile("t.ini"), original);
        EXPECT_FALSE(WriteProfileString(file, "a", "k", "grown past the limit"));
        EXPECT_EQ(dir.ReadFile("t.ini"), original);
        EXPECT_FALSE(WriteProfileString(file, "new", "k", "v"));
        EXPECT_EQ(dir.ReadFile("t.ini"), original);
        // Changes that fit still go through.
        EXPECT_TRUE(WriteProfileString(file, "a", "k", "w"));
        EXPECT_EQ(dir.ReadFile("t.ini"), "[a]\nk=w\n[b]\nx=1\n");
    }
    // A failed write must not stay behind in the kept copy either, where this read would find it.
    EXPECT_EQ(GetProfileString(file, "b", "appended", "d"), "d");
    ASSERT_TRUE(WriteProfileString(file, "a", "inserted", "now it fits"));
    EXPECT_EQ(dir.ReadFile("t.ini"), "[a]\nk=w\ninserted=now it fits\n[b]\nx=1\n");
}

} // namespace
} // namespace sorakin::test

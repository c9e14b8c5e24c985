// Ends sorakin-cli just before each change it makes to a file, one change per
// run, first during a conversion, then during a restore, and checks that
// restoring afterwards gives the folder back exactly as it was: names, bytes,
// modes and hard links, no journal or temporary file left, no damaged record.
// Tags are set back by value, so a music file may instead hold the bytes that a
// clean convert and restore leave in it; no other bytes are accepted.
//
// The stop comes from a preloaded shim (CrashShim.c) and is as abrupt as
// kill -9: no exit handlers, no flush.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <link.h>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "cli/CliCommands.h"
#include "support/CliFixture.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

constexpr int kCrashExit = 77; // the shim's exit status when it stops the program
constexpr int kMaxRestores = 10;
constexpr long kMaxPoints = 5000;           // a run that never ends its changes is a failure, not a hang
constexpr std::size_t kDetailedPoints = 12; // failing points shown with every problem
constexpr std::size_t kListedPoints = 60;   // further failing points shown with their first problem

const std::string kDamageMarker = "壊れています";
// Files the core may keep in the start folder while a job runs; none may outlive it.
const std::set<std::string> kJournalNames = {"sorakin.log-journal", "sorakin.tagsave"};

// ---- the folder to convert ----------------------------------------------------

std::string ReadData(const std::string& name) {
    std::ifstream in(DataPath(name), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!in.good() && !in.eof()) {
        throw std::runtime_error("cannot read " + name);
    }
    return bytes;
}

// UTF-8 of the Basic Multilingual Plane to UTF-16LE.
std::string Utf16Le(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        std::size_t length = 1;
        if (c >= 0xE0) {
            code = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                   (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            length = 3;
        } else if (c >= 0xC0) {
            code = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            length = 2;
        }
        out += static_cast<char>(code & 0xFF);
        out += static_cast<char>(code >> 8);
        i += length;
    }
    return out;
}

std::string BigEndian32(std::size_t n) {
    return {static_cast<char>(n >> 24 & 0xFF), static_cast<char>(n >> 16 & 0xFF), static_cast<char>(n >> 8 & 0xFF),
            static_cast<char>(n & 0xFF)};
}

std::string Syncsafe(std::size_t n) {
    return {static_cast<char>(n >> 21 & 0x7F), static_cast<char>(n >> 14 & 0x7F), static_cast<char>(n >> 7 & 0x7F),
            static_cast<char>(n & 0x7F)};
}

std::string Utf16Frame(const std::string& id, const std::string& text) {
    const std::string body = std::string("\x01\xFF\xFE", 3) + Utf16Le(text);
    return id + BigEndian32(body.size()) + std::string(2, '\0') + body;
}

// An ID3v2.3 tag without padding before the audio: the romaji titles are longer,
// so saving them must move the audio further into the file.
std::string GrowingMp3() {
    const std::string frames = Utf16Frame("TIT2", "東京の空") + Utf16Frame("TPE1", "ひらがな");
    return std::string("ID3\x03\x00\x00", 6) + Syncsafe(frames.size()) + frames + ReadData("audio/plain.mp3");
}

std::string LittleEndian32(std::size_t n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n >> 16 & 0xFF),
            static_cast<char>(n >> 24 & 0xFF)};
}

std::string RiffChunk(const std::string& id, const std::string& body) {
    return id + LittleEndian32(body.size()) + body + (body.size() % 2 != 0 ? std::string(1, '\0') : "");
}

// The samples of plain.wav with an INFO list of two CP932 fields, 東京の空 and
// ひらがな; fewer fields than info.wav, so that the points stay few.
std::string TaggedWav() {
    const std::string plain = ReadData("audio/plain.wav");
    if (plain.compare(0, 4, "RIFF") != 0 || plain.compare(8, 8, "WAVEfmt ") != 0) {
        throw std::runtime_error("plain.wav does not start with its format chunk");
    }
    std::size_t formatSize = 0;
    for (int i = 3; i >= 0; --i) {
        formatSize = formatSize << 8 | static_cast<unsigned char>(plain[16 + static_cast<std::size_t>(i)]);
    }
    const std::size_t formatEnd = 20 + formatSize + formatSize % 2;
    const std::string title("\x93\x8C\x8B\x9E\x82\xCC\x8B\xF3\0", 9);
    const std::string artist("\x82\xD0\x82\xE7\x82\xAA\x82\xC8\0", 9);
    const std::string info = RiffChunk("LIST", "INFO" + RiffChunk("INAM", title) + RiffChunk("IART", artist));
    const std::string body = plain.substr(12, formatEnd - 12) + info + plain.substr(formatEnd);
    return "RIFF" + LittleEndian32(4 + body.size()) + "WAVE" + body;
}

struct FixtureItem {
    enum Kind { kFile, kFolder, kHardLink } kind;
    std::string name;
    std::string bytes; // a file's content, or the name a hard link shares the file of
    mode_t mode;
};

FixtureItem File(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    return {FixtureItem::kFile, name, bytes, mode};
}
FixtureItem Folder(const std::string& name) {
    return {FixtureItem::kFolder, name, "", 0755};
}
FixtureItem HardLink(const std::string& name, const std::string& to) {
    return {FixtureItem::kHardLink, name, to, 0};
}

const std::string kMp3 = "曲.mp3";

// "あ.txt" becomes "a.txt", which is taken: the clash suffix gives "a(2).txt".
// The MP3 has a second name inside the folder; the Ogg file is not world-readable.
const std::vector<FixtureItem>& Fixture() {
    static const std::vector<FixtureItem> items = {
        File("a.txt", "already romaji\n"),
        File("あ.txt", "hiragana\n"),
        Folder("日本語フォルダ"),
        File("日本語フォルダ/中身.txt", "inside the folder\n"),
        File(kMp3, GrowingMp3()),
        HardLink("日本語フォルダ/曲のリンク.mp3", kMp3),
        File("歌.ogg", ReadData("audio/tagged.ogg"), 0640),
        File("音.wav", TaggedWav()),
    };
    return items;
}

// What the conversion is given; the folder's content goes with the folder.
const std::vector<std::string> kConvertedItems = {"a.txt", "あ.txt", "日本語フォルダ", kMp3, "歌.ogg", "音.wav"};

void Populate(const CliFixture& fx) {
    for (const FixtureItem& item : Fixture()) {
        const std::string path = fx.WorkPath(item.name);
        switch (item.kind) {
        case FixtureItem::kFile:
            fx.MakeFile(item.name, item.bytes);
            fs::permissions(path, static_cast<fs::perms>(item.mode));
            break;
        case FixtureItem::kFolder:
            fx.MakeFolder(item.name);
            fs::permissions(path, static_cast<fs::perms>(item.mode));
            break;
        case FixtureItem::kHardLink:
            fs::create_hard_link(fx.WorkPath(item.bytes), path);
            break;
        }
    }
}

// ---- what is compared -----------------------------------------------------------

struct Entry {
    char type = '?'; // f file, d folder, l symbolic link, o other
    std::string bytes;
    unsigned mode = 0;
    unsigned long links = 0;

    bool operator==(const Entry&) const = default;
};
using Tree = std::map<std::string, Entry>;

Tree TreeOf(const std::string& root) {
    Tree tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        if (lstat(item.path().c_str(), &status) != 0) {
            continue;
        }
        Entry entry;
        entry.mode = status.st_mode & 07777;
        entry.links = status.st_nlink;
        if (S_ISREG(status.st_mode)) {
            entry.type = 'f';
            std::ifstream in(item.path(), std::ios::binary);
            entry.bytes.assign(std::istreambuf_iterator<char>(in), {});
        } else if (S_ISDIR(status.st_mode)) {
            entry.type = 'd';
        } else if (S_ISLNK(status.st_mode)) {
            entry.type = 'l';
            entry.bytes = fs::read_symlink(item.path()).string();
        } else {
            entry.type = 'o';
        }
        tree[item.path().lexically_relative(root).string()] = entry;
    }
    return tree;
}

std::string Describe(const Entry& entry) {
    switch (entry.type) {
    case 'f':
        return "file, " + std::to_string(entry.bytes.size()) + " bytes";
    case 'd':
        return "folder";
    case 'l':
        return "symbolic link to " + entry.bytes;
    default:
        return "special file";
    }
}

std::string Octal(unsigned mode) {
    char text[16];
    std::snprintf(text, sizeof text, "0%o", mode);
    return text;
}

// Every difference between the tree before and after, one line each. A file's
// content may instead be what a clean convert and restore leave in it (cleanRun):
// tags are set back by value, so their bytes need not be the first ones.
std::vector<std::string> Differences(const Tree& before, const Tree& after, const Tree& cleanRun = {}) {
    std::vector<std::string> lines;
    for (const auto& [name, was] : before) {
        const auto found = after.find(name);
        if (found == after.end()) {
            lines.push_back("missing '" + name + "' (" + Describe(was) + ")");
            continue;
        }
        const Entry& now = found->second;
        if (now.type != was.type) {
            lines.push_back("'" + name + "' is a " + Describe(now) + ", was a " + Describe(was));
            continue;
        }
        const auto clean = cleanRun.find(name);
        const bool cleanBytes = clean != cleanRun.end() && clean->second.bytes == now.bytes;
        if (now.bytes != was.bytes && !cleanBytes) {
            std::string line =
                "'" + name + "' content is not the first (" + std::to_string(was.bytes.size()) + " bytes";
            if (clean != cleanRun.end() && clean->second.bytes != was.bytes) {
                line += "), nor what a clean restore leaves (" + std::to_string(clean->second.bytes.size()) + " bytes";
            }
            lines.push_back(line + "): " + std::to_string(now.bytes.size()) + " bytes");
        }
        if (now.mode != was.mode) {
            lines.push_back("'" + name + "' mode " + Octal(now.mode) + ", was " + Octal(was.mode));
        }
        if (now.links != was.links) {
            lines.push_back("'" + name + "' has " + std::to_string(now.links) + " hard links, had " +
                            std::to_string(was.links));
        }
    }
    for (const auto& [name, now] : after) {
        if (before.count(name) == 0) {
            lines.push_back("new '" + name + "' (" + Describe(now) + ")");
        }
    }
    return lines;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "    " + line + "\n";
    }
    return text;
}

bool HasTags(const std::string& name) {
    for (const char* extension : {".mp3", ".ogg", ".wav"}) {
        const std::string suffix(extension);
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

std::set<std::string> NamesUnder(const std::string& root) {
    std::set<std::string> names;
    if (!fs::exists(root)) {
        return names;
    }
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        names.insert(item.path().lexically_relative(root).string());
    }
    return names;
}

// ---- running the program ------------------------------------------------------------

// The sanitizer runtime the tests run with, if it is a shared library: it must
// come before the shim in the preload list, or it refuses to start.
std::string SanitizerRuntime() {
    std::string found;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            const std::string name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            if (name.find("/libasan.so") != std::string::npos) {
                *static_cast<std::string*>(data) = name;
                return 1;
            }
            return 0;
        },
        &found);
    return found;
}

CliLaunch PlainLaunch(const CliFixture& fx) {
    CliLaunch launch = fx.Launch();
    for (const char* name : {"LD_PRELOAD", "SORAKIN_CRASH_AT", "SORAKIN_CRASH_COUNT_FILE"}) {
        launch.env[name] = std::nullopt;
    }
    return launch;
}

CliLaunch ShimLaunch(const CliFixture& fx, long crashAt, const std::string& countFile) {
    CliLaunch launch = fx.Launch();
    static const std::string runtime = SanitizerRuntime();
    launch.env["LD_PRELOAD"] = runtime.empty() ? SORAKIN_CRASH_SHIM : runtime + ":" + SORAKIN_CRASH_SHIM;
    launch.env["SORAKIN_CRASH_AT"] = std::to_string(crashAt);
    launch.env["SORAKIN_CRASH_COUNT_FILE"] = countFile;
    return launch;
}

std::vector<std::string> ConvertArgs() {
    std::vector<std::string> args{"convert", "--yes", "--tags", "--romaji", "--on-error=ignore"};
    args.insert(args.end(), kConvertedItems.begin(), kConvertedItems.end());
    return args;
}

const std::vector<std::string> kRestoreArgs = {"restore", "--yes", "--on-error=ignore"};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool SaysNothingToRestore(const CliRun& run) {
    return run.exitCode == cli::kExitNotDone && Contains(run.out + run.err, "nothing to restore");
}

// The number of changes the shim counted in a run that was not stopped.
long CountedChanges(const std::string& countFile) {
    std::ifstream in(countFile);
    long count = -1;
    in >> count;
    return count;
}

// The call the shim stopped the program before ("pwrite <start>/sorakin.log"),
// the fixture's folders shortened.
std::string StopLine(const CliFixture& fx, const std::string& err) {
    const std::string marker = "sorakin-crash-shim: stopped before change ";
    const auto at = err.rfind(marker);
    const auto colon = at == std::string::npos ? at : err.find(": ", at + marker.size());
    if (colon == std::string::npos) {
        return "(a change the shim did not name)";
    }
    std::string line = err.substr(colon + 2);
    line = line.substr(0, line.find('\n'));
    for (const auto& [folder, label] :
         {std::pair{fx.Work(), "<work>"}, std::pair{fx.StartFolder(), "<start>"}, std::pair{fx.Home(), "<home>"}}) {
        for (auto found = line.find(folder); found != std::string::npos; found = line.find(folder)) {
            line.replace(found, folder.size(), label);
        }
    }
    return line;
}

std::string LineWith(const std::string& text, const std::string& part) {
    const auto at = text.find(part);
    const auto begin = text.rfind('\n', at);
    const auto end = text.find('\n', at);
    return text.substr(begin == std::string::npos ? 0 : begin + 1,
                       end == std::string::npos ? std::string::npos
                                                : end - (begin == std::string::npos ? 0 : begin + 1));
}

// ---- one crash point -------------------------------------------------------------------

// What a clean convert and restore leave.
struct Baseline {
    Tree converted; // the work folder between the two
    Tree work;
    std::set<std::string> startNames;
    std::set<std::string> homeNames;
};

// What is checked after each stop, in the order a report lists them.
enum class Check { RestoreDied, DamagedRecord, LogNotEmptied, WorkTree, LeftOver };

const char* NameOf(Check check) {
    switch (check) {
    case Check::RestoreDied:
        return "a restore died";
    case Check::DamagedRecord:
        return "a restore reports a damaged record";
    case Check::LogNotEmptied:
        return "restores do not empty the log";
    case Check::WorkTree:
        return "the work folder is not as it was";
    case Check::LeftOver:
        return "a file is left in the start or home folder";
    }
    return "?";
}

// How a problem's line starts in a report.
const char* LabelOf(Check check) {
    switch (check) {
    case Check::RestoreDied:
    case Check::DamagedRecord:
    case Check::LogNotEmptied:
        return "restore";
    case Check::WorkTree:
        return "work folder";
    case Check::LeftOver:
        return "left over";
    }
    return "?";
}

struct Problem {
    Check check;
    std::string text;
};

struct PointReport {
    long k = 0;
    std::string stop; // the change the program was stopped before
    std::vector<Problem> problems;
    std::vector<std::string> restoreErrors; // what the restores reported, to help find the cause
};

// After a stop: restore until the log holds no job, then compare.
void RecoverAndCheck(const CliFixture& fx, const Tree& before, const Baseline& baseline, PointReport& report) {
    auto& problems = report.problems;
    bool emptied = false;
    for (int run = 1; run <= kMaxRestores && !emptied; ++run) {
        const CliRun restored = fx.Run(kRestoreArgs, PlainLaunch(fx));
        const std::string output = restored.out + restored.err;
        const std::string which = "restore " + std::to_string(run);
        if (Contains(output, kDamageMarker)) {
            problems.push_back({Check::DamagedRecord, which + " says: " + LineWith(output, kDamageMarker)});
        }
        if (restored.exitCode >= 1000) {
            problems.push_back(
                {Check::RestoreDied, which + " died with signal " + std::to_string(restored.exitCode - 1000)});
        }
        for (std::size_t at = output.find("[◆エラー]"); at != std::string::npos;
             at = output.find("[◆エラー]", at + 1)) {
            const std::string line = LineWith(output.substr(at), "[◆エラー]");
            if (!Contains(line, kDamageMarker)) {
                report.restoreErrors.push_back(which + ": " + line);
            }
        }
        emptied = SaysNothingToRestore(restored);
    }
    if (!emptied) {
        problems.push_back(
            {Check::LogNotEmptied, "the log still holds a job after " + std::to_string(kMaxRestores) + " restores"});
    }
    for (const std::string& line : Differences(before, TreeOf(fx.Work()), baseline.work)) {
        problems.push_back({Check::WorkTree, line});
    }
    for (const auto& [folder, known, label] : {std::tuple{fx.StartFolder(), &baseline.startNames, "start folder"},
                                               std::tuple{fx.Home(), &baseline.homeNames, "home folder"}}) {
        for (const std::string& name : NamesUnder(folder)) {
            if (known->count(name) == 0) {
                problems.push_back({Check::LeftOver,
                                    std::string(label) + ": '" + name + "'" +
                                        (kJournalNames.count(name) != 0 ? " (a journal)" : " (an unknown new file)")});
            }
        }
    }
}

// Which checks fail and where first, then the failing points one by one.
std::string Report(const std::string& phase, long points, const std::vector<PointReport>& failed) {
    std::ostringstream text;
    text << phase << ": " << failed.size() << " of " << points << " crash points do not recover.\n";
    std::map<Check, std::pair<long, std::size_t>> byCheck; // first k, number of points
    for (const PointReport& point : failed) {
        std::set<Check> checks;
        for (const Problem& problem : point.problems) {
            checks.insert(problem.check);
        }
        for (Check check : checks) {
            auto [entry, added] = byCheck.try_emplace(check, point.k, 0);
            ++entry->second.second;
        }
    }
    for (const auto& [check, where] : byCheck) {
        text << "  " << NameOf(check) << ": " << where.second << " points, first k=" << where.first << '\n';
    }
    for (std::size_t i = 0; i < failed.size(); ++i) {
        const PointReport& point = failed[i];
        if (i < kDetailedPoints) {
            text << "k=" << point.k << ", stopped before " << point.stop << ":\n";
            for (const Problem& problem : point.problems) {
                text << "    " << LabelOf(problem.check) << ": " << problem.text << '\n';
            }
            for (std::size_t e = 0; e < point.restoreErrors.size() && e < 3; ++e) {
                text << "    (" << point.restoreErrors[e] << ")\n";
            }
            if (point.restoreErrors.size() > 3) {
                text << "    (and " << point.restoreErrors.size() - 3 << " more errors from the restores)\n";
            }
        } else if (i < kDetailedPoints + kListedPoints) {
            text << "k=" << point.k << ", stopped before " << point.stop << ": "
                 << LabelOf(point.problems.front().check) << ": " << point.problems.front().text;
            if (point.problems.size() > 1) {
                text << " (and " << point.problems.size() - 1 << " more)";
            }
            text << '\n';
        } else {
            text << "... and " << failed.size() - i << " more failing points\n";
            break;
        }
    }
    return text.str();
}

// ---- the tests -------------------------------------------------------------------------

class CrashPoints : public testing::Test {
protected:
    // A run without stops: the fixture must exercise what a crash can break,
    // and what it leaves in the start folder is what every recovery may leave.
    static Baseline CleanRun() {
        CliFixture fx;
        Populate(fx);
        const Tree before = TreeOf(fx.Work());
        const CliRun converted = fx.Run(ConvertArgs(), PlainLaunch(fx));
        EXPECT_EQ(converted.exitCode, cli::kExitOk) << converted.out << converted.err;
        const Tree after = TreeOf(fx.Work());
        EXPECT_EQ(after.count("a(2).txt"), 1u) << "the clash suffix was not used:\n" << converted.out;
        EXPECT_EQ(after.count("nihongo foruda"), 1u) << converted.out;
        // Each music file gets a new name and new tags; the MP3 tag outgrows its room.
        for (const auto& [name, newName] : {std::pair{kMp3, "kyoku.mp3"}, std::pair{std::string("歌.ogg"), "uta.ogg"},
                                            std::pair{std::string("音.wav"), "oto.wav"}}) {
            const auto now = after.find(newName);
            if (now == after.end()) {
                ADD_FAILURE() << name << " was not renamed to " << newName << ":\n" << converted.out;
                continue;
            }
            EXPECT_NE(now->second.bytes, before.at(name).bytes) << "the tags of " << name << " were not converted";
            if (name == kMp3) {
                EXPECT_GT(now->second.bytes.size(), before.at(name).bytes.size()) << "the MP3 tag did not grow";
                EXPECT_EQ(now->second.links, 2u);
            }
        }
        const CliRun restored = fx.Run(kRestoreArgs, PlainLaunch(fx));
        EXPECT_EQ(restored.exitCode, cli::kExitOk) << restored.out << restored.err;
        EXPECT_TRUE(SaysNothingToRestore(fx.Run(kRestoreArgs, PlainLaunch(fx))));
        const Tree restoredTree = TreeOf(fx.Work());
        // Names, modes and links come back exactly; so do the bytes of what has no tags.
        const std::vector<std::string> differences = Differences(before, restoredTree, restoredTree);
        EXPECT_TRUE(differences.empty()) << "a clean convert and restore:\n" << Lines(differences);
        for (const auto& [name, entry] : before) {
            const auto now = restoredTree.find(name);
            if (now == restoredTree.end() || now->second.bytes == entry.bytes) {
                continue;
            }
            if (HasTags(name)) {
                std::cout << "[ crash    ] note: a clean convert and restore leave other bytes in '" << name << "' ("
                          << entry.bytes.size() << " -> " << now->second.bytes.size()
                          << " bytes); after a crash either is accepted\n";
            } else {
                ADD_FAILURE() << "a clean convert and restore change the content of '" << name << "'";
            }
        }
        return Baseline{after, restoredTree, NamesUnder(fx.StartFolder()), NamesUnder(fx.Home())};
    }

    // Runs the phase's stopped run for k = 1, 2, ... until a run is no longer
    // stopped; prepare makes a fresh fixture ready for the stopped run, which
    // runs args. Returns the number of crash points.
    static long
    RunPhase(const std::string& phase, const std::vector<std::string>& args,
             const std::function<bool(const CliFixture&)>& prepare,
             const std::function<void(const CliFixture&, const Tree& before, const Baseline&)>& checkFinished) {
        const Baseline baseline = CleanRun();
        if (testing::Test::HasFailure()) {
            return 0;
        }
        const auto started = std::chrono::steady_clock::now();
        std::vector<PointReport> failed;
        long points = -1;
        for (long k = 1; k <= kMaxPoints && points < 0; ++k) {
            CliFixture fx;
            Populate(fx);
            const Tree before = TreeOf(fx.Work());
            if (!prepare(fx)) {
                ADD_FAILURE() << phase << ": k=" << k << ": the run before the stopped one failed";
                return 0;
            }
            TempDir scratch;
            const CliRun run = fx.Run(args, ShimLaunch(fx, k, scratch / "count"));
            if (run.exitCode != kCrashExit) {
                // Every change has had its stop: this run made them all.
                points = k - 1;
                EXPECT_EQ(run.exitCode, cli::kExitOk) << phase << ": the run with all changes\n" << run.out << run.err;
                EXPECT_EQ(CountedChanges(scratch / "count"), points)
                    << phase << ": the changes counted in a whole run differ from the points that stopped it";
                checkFinished(fx, before, baseline);
                break;
            }
            PointReport report{k, StopLine(fx, run.err), {}, {}};
            RecoverAndCheck(fx, before, baseline, report);
            if (!report.problems.empty()) {
                failed.push_back(report);
            }
        }
        const auto seconds =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
        std::cout << "[ crash    ] " << phase << ": " << points << " crash points, " << failed.size() << " failing, "
                  << seconds << " s\n";
        EXPECT_GT(points, 0) << phase << ": no stop within " << kMaxPoints << " changes";
        if (!failed.empty()) {
            ADD_FAILURE() << Report(phase, points, failed);
        }
        return points;
    }
};

TEST_F(CrashPoints, AConversionStoppedAtAnyChangeIsUndoneByRestore) {
    const long points = RunPhase(
        "conversion", ConvertArgs(), [](const CliFixture&) { return true; },
        [](const CliFixture& fx, const Tree&, const Baseline& baseline) {
            // The shim only watches: with no stop left the conversion is the clean one.
            const std::vector<std::string> differences = Differences(baseline.converted, TreeOf(fx.Work()));
            EXPECT_TRUE(differences.empty()) << "the whole conversion under the shim differs from a clean one:\n"
                                             << Lines(differences);
        });
    RecordProperty("conversion_crash_points", static_cast<int>(points));
}

TEST_F(CrashPoints, AConversionIntoFoldersStoppedAtAnyChangeIsUndoneByRestore) {
    std::vector<std::string> args = ConvertArgs();
    args.insert(args.begin() + 1, "--recursive");
    const long points = RunPhase(
        "conversion into folders", args, [](const CliFixture&) { return true; },
        [](const CliFixture& fx, const Tree&, const Baseline&) {
            // The folder's content was converted too, before the folder itself.
            const Tree after = TreeOf(fx.Work());
            EXPECT_EQ(after.count("nihongo foruda/nakami.txt"), 1u) << Lines(Differences(Tree{}, after));
        });
    RecordProperty("recursive_conversion_crash_points", static_cast<int>(points));
}

TEST_F(CrashPoints, ARestoreStoppedAtAnyChangeIsFinishedByTheNextRestore) {
    const long points = RunPhase(
        "restore", kRestoreArgs,
        [](const CliFixture& fx) {
            const CliRun converted = fx.Run(ConvertArgs(), PlainLaunch(fx));
            EXPECT_EQ(converted.exitCode, cli::kExitOk) << converted.out << converted.err;
            return converted.exitCode == cli::kExitOk;
        },
        [](const CliFixture& fx, const Tree& before, const Baseline& baseline) {
            const std::vector<std::string> differences = Differences(before, TreeOf(fx.Work()), baseline.work);
            EXPECT_TRUE(differences.empty()) << "the whole restore differs:\n" << Lines(differences);
        });
    RecordProperty("restore_crash_points", static_cast<int>(points));
}

} // namespace
} // namespace sorakin::test

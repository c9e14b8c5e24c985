// SPDX-License-Identifier: GPL-2.0-or-later
// The point runs shared by the crash and failure tests; see PointRun.h.

#include "crash/PointRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <link.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include <gtest/gtest.h>

#include "cli/CliCommands.h"
#include "support/TempDir.h"

namespace sorakin::test {

namespace fs = std::filesystem;

// Runs a program again and again under a preloaded shim that stops it before its k-th change, or
// makes that change fail, and checks that restoring brings the files back. CleanBaseline first
// records what an undisturbed convert and restore leave, and RunPoints takes that record. For each
// k, RunPoints fills a new fixture folder, snapshots it, launches the program with the shim, then
// hands over to RecoverAndCheck, which restores without the shim and compares snapshots. Points
// with problems gather in PointReport objects, which Report turns into one failure text. The
// builders at the top make the small tagged audio files and folder items the fixtures consist of.
constexpr int kCrashExit = 77; // the shim's exit status when it stops the program
// Upper bound for the restores after one stop. RecoverAndCheck ends earlier, as soon as a restore
// says there is nothing left to do.
constexpr int kMaxRestores = 10;
constexpr long kMaxPoints = 5000;           // a run that never ends its changes is a failure, not a hang
constexpr std::size_t kDetailedPoints = 12; // failing points shown with every problem
constexpr std::size_t kListedPoints = 60;   // further failing points shown with their first problem

// Searched for as raw bytes in the program's output, so it has to match the wording the program
// prints, and this source has to stay in UTF-8.
const std::string kDamageMarker = "壊れています";
// Files the core may keep in the start folder while a job runs; none may outlive it.
const std::set<std::string> kJournalNames = {"sorakin.log-journal", "sorakin.tagsave"};

// ---- the folder to convert ----------------------------------------------------

std::string ReadData(const std::string& name) {
    std::ifstream in(DataPath(name), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Reading through the buffer iterators leaves the stream's state flags alone, so what is
    // caught here is mainly a file that did not open. An empty file passes and gives an empty
    // string.
    if (!in.good() && !in.eof()) {
        throw std::runtime_error("cannot read " + name);
    }
    return bytes;
}

// UTF-8 of the Basic Multilingual Plane to UTF-16LE.
std::string Utf16Le(const std::string& utf8) {
    // The input must hold whole sequences of at most three bytes, because the bytes after a lead
    // byte are read without a length check. Example: 東 is E6 9D B1, which gives 0x6000 | 0x740 |
    // 0x31 = 0x6771, written low byte first as 71 67.
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        unsigned code = c;
        std::size_t length = 1;
        // The larger lead bytes are tested first: 0xE0 and above would also satisfy the two-byte
        // test below.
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
    // Seven bits go in each byte and the top bit stays clear, as ID3v2 wants for its tag size. 300
    // is 2 * 128 + 44 and becomes 00 00 02 2C. Sizes of 2^28 and more lose their high bits.
    return {static_cast<char>(n >> 21 & 0x7F), static_cast<char>(n >> 14 & 0x7F), static_cast<char>(n >> 7 & 0x7F),
            static_cast<char>(n & 0x7F)};
}

std::string Utf16Frame(const std::string& id, const std::string& text) {
    // The leading 01 declares UTF-16 with a byte order mark, and FF FE is the little-endian mark,
    // so it must agree with the byte order Utf16Le writes.
    const std::string body = std::string("\x01\xFF\xFE", 3) + Utf16Le(text);
    // An ID3v2.3 frame header holds the id, a plain big-endian size that leaves out the ten header
    // bytes, and two flag bytes. For 東京の空 the body is 3 + 8 = 11 bytes and the frame 21.
    return id + BigEndian32(body.size()) + std::string(2, '\0') + body;
}

std::string GrowingMp3() {
    const std::string frames = Utf16Frame("TIT2", "東京の空") + Utf16Frame("TPE1", "ひらがな");
    // The explicit length 6 keeps the two zero bytes, at which a plain C string would end. Unlike
    // the frame sizes, the tag size is syncsafe: two frames of 21 bytes give 42, or 00 00 00 2A.
    // No padding is put between the frames and the audio file, so the tag has no spare room of its
    // own.
    return std::string("ID3\x03\x00\x00", 6) + Syncsafe(frames.size()) + frames + ReadData("audio/plain.mp3");
}

std::string LittleEndian32(std::size_t n) {
    return {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8 & 0xFF), static_cast<char>(n >> 16 & 0xFF),
            static_cast<char>(n >> 24 & 0xFF)};
}

std::string RiffChunk(const std::string& id, const std::string& body) {
    // RIFF chunks start at even offsets, so an odd body gets a zero byte that the size field does
    // not count. A 9-byte body is written with size 9 and takes 8 + 9 + 1 = 18 bytes.
    return id + LittleEndian32(body.size()) + body + (body.size() % 2 != 0 ? std::string(1, '\0') : "");
}

// 東京の空 and ひらがな: fewer fields than info.wav, so that the points stay few.
std::string TaggedWav() {
    const std::string plain = ReadData("audio/plain.wav");
    // The fixed offsets below hold only when the format chunk comes directly after the 12-byte
    // RIFF header, so another layout is refused.
    if (plain.compare(0, 4, "RIFF") != 0 || plain.compare(8, 8, "WAVEfmt ") != 0) {
        throw std::runtime_error("plain.wav does not start with its format chunk");
    }
    std::size_t formatSize = 0;
    for (int i = 3; i >= 0; --i) {
        // The size is little-endian, so the loop goes from its last byte to its first. The bytes
        // 10 00 00 00 give 16.
        formatSize = formatSize << 8 | static_cast<unsigned char>(plain[16 + static_cast<std::size_t>(i)]);
    }
    // The format body starts at 20, after the 12-byte RIFF header and the 8-byte chunk header, and
    // an odd body has a pad byte. A 16-byte format chunk ends at 36.
    const std::size_t formatEnd = 20 + formatSize + formatSize % 2;
    // Shift_JIS bytes. The length 9 takes in the closing zero byte after the eight text bytes, and
    // being odd it also makes RiffChunk add its pad byte.
    const std::string title("\x93\x8C\x8B\x9E\x82\xCC\x8B\xF3\0", 9);
    const std::string artist("\x82\xD0\x82\xE7\x82\xAA\x82\xC8\0", 9);
    const std::string info = RiffChunk("LIST", "INFO" + RiffChunk("INAM", title) + RiffChunk("IART", artist));
    const std::string body = plain.substr(12, formatEnd - 12) + info + plain.substr(formatEnd);
    // The RIFF size counts everything after the size field itself, hence the 4 for "WAVE". It is
    // worked out anew because the inserted LIST chunk makes the file longer than the one read.
    return "RIFF" + LittleEndian32(4 + body.size()) + "WAVE" + body;
}

FixtureItem File(const std::string& name, const std::string& bytes, mode_t mode) {
    return {FixtureItem::kFile, name, bytes, mode};
}

FixtureItem Folder(const std::string& name) {
    return {FixtureItem::kFolder, name, "", 0755};
}

// The bytes field carries the name of the existing file, not content. The mode is left at 0
// because a link shares the mode of the file it points to, and Populate does not apply it.
FixtureItem HardLink(const std::string& name, const std::string& to) {
    return {FixtureItem::kHardLink, name, to, 0};
}

FixtureItem StartFile(const std::string& name, const std::string& bytes) {
    return {FixtureItem::kStartFile, name, bytes, 0644};
}

FixtureItem LongerTagsTable() {
    std::string line = "sora=sora";
    // Each round adds 12 characters to the first 9, so the loop stops after 33 rounds at 9 + 396 =
    // 405 characters.
    while (line.size() < 400) {
        line += " and the sky";
    }
    return StartFile("ConvAfter.txt", line + "\n");
}

// Items are made in list order, so a hard link must come after the file it names.
void Populate(const CliFixture& fx, const std::vector<FixtureItem>& items) {
    for (const FixtureItem& item : items) {
        const std::string path = fx.WorkPath(item.name);
        switch (item.kind) {
        case FixtureItem::kFile:
            fx.MakeFile(item.name, item.bytes);
            // The mode is set after creation, since the umask may take bits away from the mode a
            // file is created with.
            fs::permissions(path, static_cast<fs::perms>(item.mode));
            break;
        case FixtureItem::kFolder:
            fx.MakeFolder(item.name);
            fs::permissions(path, static_cast<fs::perms>(item.mode));
            break;
        case FixtureItem::kHardLink:
            fs::create_hard_link(fx.WorkPath(item.bytes), path);
            break;
        case FixtureItem::kStartFile:
            fx.WriteStartFile(item.name, item.bytes);
            break;
        }
    }
}

// ---- what is compared -----------------------------------------------------------

Tree TreeOf(const std::string& root) {
    Tree tree;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        struct stat status {};
        // lstat looks at a symbolic link itself and not at its target, so a link, even a broken
        // one, is recorded as a link. An item that cannot be examined is left out of the tree and
        // then shows up in Differences as missing.
        if (lstat(item.path().c_str(), &status) != 0) {
            continue;
        }
        Entry entry;
        // Keeps the permission, set-id and sticky bits and drops the file type, which has its own
        // field.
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
        // Keys are relative to the root, so that trees taken from different fixture folders can be
        // compared. The root itself has no entry.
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

// Names, types, modes and link counts must equal those in before, but bytes may equal either
// before or cleanRun. If a file had 100 bytes and a clean restore leaves 108, exactly those 108
// bytes are accepted too, while a half-written mixture is reported. A renamed file gives two
// lines, one missing and one new.
std::vector<std::string> Differences(const Tree& before, const Tree& after, const Tree& cleanRun) {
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
            // With another type, the bytes, mode and links mean something else, so comparing them
            // would only add noise.
            continue;
        }
        const auto clean = cleanRun.find(name);
        const bool cleanBytes = clean != cleanRun.end() && clean->second.bytes == now.bytes;
        if (now.bytes != was.bytes && !cleanBytes) {
            std::string line =
                "'" + name + "' content is not the first (" + std::to_string(was.bytes.size()) + " bytes";
            // The parenthesis opened above stays open until the last piece, so that this part can
            // go in between: "(100 bytes), nor what a clean restore leaves (108 bytes): 104
            // bytes".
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
    for (const char* extension : {".mp3", ".ogg", ".wav", ".m4a", ".flac"}) {
        const std::string suffix(extension);
        // The length test must come first: for a name shorter than the suffix, the unsigned
        // subtraction would wrap round. The comparison is case-sensitive.
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return true;
        }
    }
    return false;
}

std::set<std::string> NamesUnder(const std::string& root) {
    std::set<std::string> names;
    // The directory iterator throws on a missing folder. Here a missing folder simply counts as
    // having no files.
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
    // The callback is a C function pointer and cannot capture, so the result travels through the
    // data pointer. Returning 1 ends the walk at the first match, and without a match found stays
    // empty.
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

// Gives the shim's variables no value in the launch, so that settings from the environment of the
// tests are not carried into runs meant to be undisturbed. ShimLaunch builds on this and fills in
// only what its injection needs.
CliLaunch PlainLaunch(const CliFixture& fx) {
    CliLaunch launch = fx.Launch();
    for (const char* name :
         {"LD_PRELOAD", "SORAKIN_CRASH_AT", "SORAKIN_CRASH_COUNT_FILE", "SORAKIN_FAIL_AT", "SORAKIN_FAIL_ERRNO"}) {
        launch.env[name] = std::nullopt;
    }
    return launch;
}

CliLaunch ShimLaunch(const CliFixture& fx, long point, Injection injection, const std::string& countFile) {
    CliLaunch launch = PlainLaunch(fx);
    static const std::string runtime = SanitizerRuntime();
    launch.env["LD_PRELOAD"] = runtime.empty() ? SORAKIN_CRASH_SHIM : runtime + ":" + SORAKIN_CRASH_SHIM;
    // An error of 0 means stopping the program, and another value means failing the call with that
    // errno. Only one of the two variables gets the point; the other stays without a value from
    // PlainLaunch.
    launch.env[injection.error == 0 ? "SORAKIN_CRASH_AT" : "SORAKIN_FAIL_AT"] = std::to_string(point);
    if (injection.error != 0) {
        launch.env["SORAKIN_FAIL_ERRNO"] = std::to_string(injection.error);
    }
    launch.env["SORAKIN_CRASH_COUNT_FILE"] = countFile;
    return launch;
}

std::vector<std::string> ConvertArgs(const std::vector<std::string>& items) {
    std::vector<std::string> args{"convert", "--yes", "--tags", "--romaji", "--on-error=ignore"};
    args.insert(args.end(), items.begin(), items.end());
    return args;
}

const std::vector<std::string> kRestoreArgs = {"restore", "--yes", "--on-error=ignore"};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool SaysNothingToRestore(const CliRun& run) {
    // The exit status and the text are both required, so another reason for the same status does
    // not pass for an empty log.
    return run.exitCode == cli::kExitNotDone && Contains(run.out + run.err, "nothing to restore");
}

// The number of changes the shim counted in a run that was not stopped.
long CountedChanges(const std::string& countFile) {
    std::ifstream in(countFile);
    // Stays -1 when the file is missing or empty. The number of points compared with it is 0 or
    // more, so a missing count cannot pass as a match.
    long count = -1;
    in >> count;
    return count;
}

constexpr const char* kStopMarker = "sorakin-crash-shim: stopped before change ";
constexpr const char* kFailMarker = "sorakin-crash-shim: failed change ";

// The call the shim stopped the program before, or made fail ("pwrite
// <start>/sorakin.log"), the fixture's folders shortened.
std::string ShimLine(const CliFixture& fx, const std::string& err, const std::string& marker) {
    // Takes the last marker in the output, then the text after the number that follows it. From
    // "stopped before change 7: pwrite ..." the part from "pwrite" on remains. A missing marker is
    // carried along as npos and ends in the fallback text.
    const auto at = err.rfind(marker);
    const auto colon = at == std::string::npos ? at : err.find(": ", at + marker.size());
    if (colon == std::string::npos) {
        return "(a change the shim did not name)";
    }
    std::string line = err.substr(colon + 2);
    line = line.substr(0, line.find('\n'));
    for (const auto& [folder, label] :
         {std::pair{fx.Work(), "<work>"}, std::pair{fx.StartFolder(), "<start>"}, std::pair{fx.Home(), "<home>"}}) {
        // Replaces each occurrence, so a call that names two paths has both shortened. The search
        // may start over each time because the labels do not contain the folder.
        for (auto found = line.find(folder); found != std::string::npos; found = line.find(folder)) {
            line.replace(found, folder.size(), label);
        }
    }
    return line;
}

// Callers make sure that part occurs in text. Otherwise the search positions are npos and the last
// line comes back instead.
std::string LineWith(const std::string& text, const std::string& part) {
    const auto at = text.find(part);
    const auto begin = text.rfind('\n', at);
    const auto end = text.find('\n', at);
    return text.substr(begin == std::string::npos ? 0 : begin + 1,
                       end == std::string::npos ? std::string::npos
                                                : end - (begin == std::string::npos ? 0 : begin + 1));
}

// ---- one crash point -------------------------------------------------------------------

// What is checked after each stop, in the order a report lists them.
enum class Check { RunDied, NotReported, RestoreDied, DamagedRecord, LogNotEmptied, WorkTree, LeftOver };

const char* NameOf(Check check) {
    switch (check) {
    case Check::RunDied:
        return "the run with the failing change died";
    case Check::NotReported:
        return "the failing change is not reported";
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
    case Check::RunDied:
    case Check::NotReported:
        return "run";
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

// A point counts as failing only if problems is not empty. The restore errors are kept for the
// report and do not make it fail on their own.
struct PointReport {
    long k = 0;
    std::string stop; // the change the program was stopped before, or that failed
    std::vector<Problem> problems;
    std::vector<std::string> restoreErrors; // what the restores reported, to help find the cause
};

// After a stop: restore until the log holds no job, then compare.
void RecoverAndCheck(const CliFixture& fx, const Tree& before, const Baseline& baseline, PointReport& report) {
    auto& problems = report.problems;
    bool emptied = false;
    // One restore need not be enough, so the loop goes on until a restore finds nothing to do.
    // These runs have no shim and are not disturbed themselves.
    for (int run = 1; run <= kMaxRestores && !emptied; ++run) {
        const CliRun restored = fx.Run(kRestoreArgs, PlainLaunch(fx));
        const std::string output = restored.out + restored.err;
        const std::string which = "restore " + std::to_string(run);
        if (Contains(output, kDamageMarker)) {
            problems.push_back({Check::DamagedRecord, which + " says: " + LineWith(output, kDamageMarker)});
        }
        // A status of 1000 or more stands for death by a signal, with the signal number added to
        // 1000: 1006 is signal 6.
        if (restored.exitCode >= 1000) {
            problems.push_back(
                {Check::RestoreDied, which + " died with signal " + std::to_string(restored.exitCode - 1000)});
        }
        // Moving on by one byte from each hit finds the next message without meeting the same one
        // again. Messages about damage are skipped below because they are already listed as a
        // problem.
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
    // Passing the clean run's tree lets a file come back with either its first bytes or those a
    // clean restore leaves.
    for (const std::string& line : Differences(before, TreeOf(fx.Work()), baseline.work)) {
        problems.push_back({Check::WorkTree, line});
    }
    // Only names are compared, and only for additions: whatever a clean run also leaves in these
    // folders is expected, whatever its content.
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
std::string Report(const std::string& phase, const std::string& kind, long points,
                   const std::vector<PointReport>& failed) {
    std::ostringstream text;
    text << phase << ": " << failed.size() << " of " << points << " " << kind << " points do not recover.\n";
    // The map is ordered by Check, so the order of the enumerators is the order of the summary.
    std::map<Check, std::pair<long, std::size_t>> byCheck; // first k, number of points
    for (const PointReport& point : failed) {
        // A set, so that a point with several problems of one check counts once for it.
        std::set<Check> checks;
        for (const Problem& problem : point.problems) {
            checks.insert(problem.check);
        }
        for (Check check : checks) {
            // try_emplace leaves an existing entry alone, so the k stored first stays. RunPoints
            // adds points in rising k, which makes it the lowest. Points 3 and 7 failing the same
            // check give "2 points, first k=3".
            auto [entry, added] = byCheck.try_emplace(check, point.k, 0);
            ++entry->second.second;
        }
    }
    for (const auto& [check, where] : byCheck) {
        text << "  " << NameOf(check) << ": " << where.second << " points, first k=" << where.first << '\n';
    }
    // The first 12 points are shown in full, the next 60 on a line each, and the rest as a number:
    // of 100 failing points, the last line says 28 more.
    for (std::size_t i = 0; i < failed.size(); ++i) {
        const PointReport& point = failed[i];
        if (i < kDetailedPoints) {
            text << "k=" << point.k << ", " << point.stop << ":\n";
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
            // Reading front() relies on each report having at least one problem, which RunPoints
            // makes sure of before adding it.
            text << "k=" << point.k << ", " << point.stop << ": " << LabelOf(point.problems.front().check) << ": "
                 << point.problems.front().text;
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

// The expectations record failures without ending the function, so a baseline is returned even
// then, and tests that use it go on.
Baseline CleanBaseline(const std::vector<FixtureItem>& fixture, const std::vector<std::string>& items) {
    CliFixture fx;
    Populate(fx, fixture);
    const Tree before = TreeOf(fx.Work());
    const CliRun converted = fx.Run(ConvertArgs(items), PlainLaunch(fx));
    EXPECT_EQ(converted.exitCode, cli::kExitOk) << converted.out << converted.err;
    const Tree after = TreeOf(fx.Work());
    const CliRun restored = fx.Run(kRestoreArgs, PlainLaunch(fx));
    EXPECT_EQ(restored.exitCode, cli::kExitOk) << restored.out << restored.err;
    // A second restore must find nothing: the first one has to empty the log when no run was
    // disturbed.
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
            std::cout << "[ points   ] note: a clean convert and restore leave other bytes in '" << name << "' ("
                      << entry.bytes.size() << " -> " << now->second.bytes.size()
                      << " bytes); after a stop or failure either is accepted\n";
        } else {
            ADD_FAILURE() << "a clean convert and restore change the content of '" << name << "'";
        }
    }
    // The start and home folders are listed after the runs, so files that a normal run leaves
    // there count as known.
    return Baseline{before, after, restoredTree, NamesUnder(fx.StartFolder()), NamesUnder(fx.Home())};
}

// ---- the runs ------------------------------------------------------------------------

bool ShimReportsFailure(const std::string& line) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    return line.rfind("sorakin-crash-shim:", 0) == 0;
}

// A failing change is reported when the run's status is not 0 and it said why:
// an error line on the message page or a line of its own on standard error.
bool ReportsFailure(const CliRun& run) {
    if (run.exitCode == cli::kExitOk || run.exitCode >= 1000) {
        return false;
    }
    if (Contains(run.out + run.err, "[◆")) {
        return true;
    }
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);) {
        // The shim's own line does not count. It is in the output of each run with a failed
        // change, so counting it would make the check pass even for a silent program.
        if (!line.empty() && !ShimReportsFailure(line)) {
            return true;
        }
    }
    return false;
}

// Tries k = 1, 2, 3 and so on until a run ends without its chosen change being reached. A program
// that makes 3 changes is disturbed for k = 1 to 3, runs through at k = 4, and the result is 3
// points.
long RunPoints(const Phase& phase, const Baseline& baseline, Injection injection) {
    // The error must be an errno value known to glibc, since strerrorname_np returns null for
    // others and a string cannot be built from null.
    const std::string kind = injection.error == 0 ? "crash" : std::string(strerrorname_np(injection.error));
    const std::string marker = injection.error == 0 ? kStopMarker : kFailMarker;
    const auto started = std::chrono::steady_clock::now();
    std::vector<PointReport> failed;
    std::map<std::string, int> calls; // the points of each kind of call
    long points = -1;
    for (long k = 1; k <= kMaxPoints && points < 0; ++k) {
        CliFixture fx;
        Populate(fx, phase.fixture);
        // Taken before prepare runs, so the restores must also undo whatever that earlier run
        // changed in the work folder.
        const Tree before = TreeOf(fx.Work());
        if (!phase.prepare(fx)) {
            ADD_FAILURE() << phase.name << ": k=" << k << ": the run before the chosen one failed";
            return 0;
        }
        // The count file goes in a folder of its own, so that it does not appear among the files
        // being compared.
        TempDir scratch;
        const CliRun run = fx.Run(phase.args, ShimLaunch(fx, k, injection, scratch / "count"));
        // A stopped program has the shim's exit status. After a failed change the program carries
        // on and ends with a status of its own, so there only the marker on standard error tells.
        const bool chosen = injection.error == 0 ? run.exitCode == kCrashExit : Contains(run.err, marker);
        if (!chosen) {
            // Every change has had its turn: this run made them all.
            points = k - 1;
            // Also catches a program that ended some other way, such as by a crash of its own: it
            // does not count as chosen and so lands here with a wrong status.
            EXPECT_EQ(run.exitCode, cli::kExitOk) << phase.name << ": the run with all changes\n" << run.out << run.err;
            EXPECT_EQ(CountedChanges(scratch / "count"), points)
                << phase.name << ": the changes counted in a whole run differ from the points that chose one";
            phase.checkFinished(fx, before, baseline);
            break;
        }
        const std::string call = ShimLine(fx, run.err, marker);
        // The text up to the first space is the name of the call, so "pwrite <start>/sorakin.log"
        // is counted under pwrite.
        ++calls[call.substr(0, call.find(' '))];
        PointReport report{k, (injection.error == 0 ? "stopped before " : "failing ") + call, {}, {}};
        // These checks are for failed changes only. A stopped program had no chance to report
        // anything.
        if (injection.error != 0) {
            if (run.exitCode >= 1000) {
                report.problems.push_back({Check::RunDied, "signal " + std::to_string(run.exitCode - 1000)});
            } else if (!ReportsFailure(run)) {
                report.problems.push_back({Check::NotReported, "exit status " + std::to_string(run.exitCode) +
                                                                   ", no error line:\n" + run.out + run.err});
            }
        }
        RecoverAndCheck(fx, before, baseline, report);
        if (!report.problems.empty()) {
            failed.push_back(report);
        }
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    std::cout << "[ points   ] " << phase.name << " (" << kind << "): " << points << " points, " << failed.size()
              << " failing, " << seconds << " s; by call:";
    for (const auto& [name, count] : calls) {
        std::cout << ' ' << name << ' ' << count;
    }
    std::cout << '\n';
    // Fails in two cases: points is still -1 when the limit was reached, and 0 when the program
    // made no change at all, so that nothing was tested.
    EXPECT_GT(points, 0) << phase.name << ": no change chosen within " << kMaxPoints << " changes";
    if (!failed.empty()) {
        ADD_FAILURE() << Report(phase.name, kind, points, failed);
    }
    return points;
}

} // namespace sorakin::test

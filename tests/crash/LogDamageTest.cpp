// SPDX-License-Identifier: GPL-2.0-or-later
// Restores from a damaged undo log, through the built sorakin-cli.
//
// Three jobs are converted one after another; each case then damages the log
// (cut short, a byte of a key or value changed, a line dropped or doubled,
// numbers out of range, names that lead elsewhere) and restores with
// --on-error=ignore until the log holds no job. Whatever the damage, a restore
// never crashes or hangs, never gives a file a name no record gives it (a file
// named "Error" beside the jobs keeps its name), never exits 0 unless it undid
// one whole job, and undoes every job and record the damage leaves readable.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/CliFixture.h"

namespace sorakin::test {
namespace {

namespace fs = std::filesystem;

const std::string kDamageMarker = "壊れています";
const std::string kNothingToRestore = "nothing to restore";
constexpr int kJobs = 3;
constexpr int kNewestJob = kJobs;
constexpr int kMaxRestores = 6;
// Only a guard against a hang: runs under AddressSanitizer on a busy 2-core machine
// took more than 10 s.
constexpr int kRunTimeoutSeconds = 60;
constexpr std::size_t kCutsAtTheEnd = 3;

// The files of each job, by their names before the conversion.
const std::vector<std::vector<std::string>> kJobNames = {
    {"さくら.txt", "うみ.txt", "やま.txt"},
    {"かぜ.txt", "つき.txt", "ほし.txt"},
    {"はな.txt", "とり.txt", "そら.txt"},
};
// Beside the jobs, never converted; named like the text a missing value once read as.
const std::string kBystander = "Error";
const std::string kBystanderBytes = "not part of any job\n";

std::string ItemBytes(const std::string& name) {
    return "the file first named " + name + "\n";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

// ---- running sorakin-cli with a time limit ------------------------------------

// What a failure shows of a run's output.
std::string Clipped(const std::string& text) {
    constexpr std::size_t kShown = 3000;
    if (text.size() <= kShown) {
        return text;
    }
    const std::size_t end = text.rfind('\n', kShown);
    const std::size_t cut = end == std::string::npos ? kShown : end + 1;
    return text.substr(0, cut) + "[... " + std::to_string(text.size() - cut) + " more bytes]\n";
}

// sorakin-cli as CliFixture::Run starts it, but killed with its process group
// when it has not ended in time. A program that loops may write without end:
// the first megabyte of each output tells enough.
CliRun RunLimited(const CliFixture& fx, const std::vector<std::string>& args) {
    CliLaunch launch = fx.Launch();
    launch.timeoutSeconds = kRunTimeoutSeconds;
    launch.outputLimit = std::size_t{1} << 20;
    return fx.Run(args, launch);
}

// In a sanitized build a fault ends the program with an exit code and a report.
bool SanitizerReported(const CliRun& run) {
    return run.err.find("ERROR: AddressSanitizer") != std::string::npos ||
           run.err.find("ERROR: LeakSanitizer") != std::string::npos ||
           run.err.find(": runtime error: ") != std::string::npos;
}

// ---- the log and the three jobs -------------------------------------------------

struct LogLine {
    std::size_t begin = 0;
    std::size_t end = 0; // before the line break
    std::string text;
    std::string key; // the section "[name]" for a section line
    bool section = false;
};

std::vector<LogLine> SplitLines(const std::string& text) {
    std::vector<LogLine> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) {
            end = text.size();
        }
        LogLine line;
        line.begin = begin;
        line.end = end;
        line.text = text.substr(begin, end - begin);
        line.section = line.text.starts_with("[");
        line.key = line.section ? line.text : line.text.substr(0, line.text.find('='));
        lines.push_back(line);
        begin = end + 1;
    }
    return lines;
}

struct RecordId {
    int job = 0;
    int index = 0;
    // clang-tidy 14 takes the defaulted comparison for a literal 0.
    auto operator<=>(const RecordId&) const = default; // NOLINT(modernize-use-nullptr)
};

// "No3-1": how a damage report names a record.
std::string Stem(RecordId id) {
    return "No" + std::to_string(id.job) + "-" + std::to_string(id.index);
}

// One converted file: a rename record of the log.
struct Item {
    RecordId id;
    std::string original;
    std::string converted;
    std::string bytes;
};

// The lines the writer gives three jobs of three renames, in its order.
std::vector<std::string> LayoutKeys() {
    std::vector<std::string> keys{"[info]", "nIndex", "[data]"};
    for (int n = 1; n <= kJobs; ++n) {
        const std::string entry = "No" + std::to_string(n) + "-";
        for (std::size_t i = 0; i < kJobNames[0].size(); ++i) {
            for (const char* name : {"Path", "Type", "Data"}) {
                keys.push_back(entry + std::to_string(i) + "-" + name);
            }
        }
        // The date and the count follow the records, written with them.
        keys.push_back(entry + "Date");
        keys.push_back(entry + "Count");
    }
    return keys;
}

// Three jobs converted by sorakin-cli, and what is needed to lay them out again.
struct Pristine {
    CliFixture fx;
    std::string log;
    std::vector<LogLine> lines;
    FolderSnapshot start; // the start folder beside the log
    std::vector<Item> items;

    const LogLine& Line(const std::string& key) const {
        for (const LogLine& line : lines) {
            if (line.key == key) {
                return line;
            }
        }
        throw std::runtime_error("the log has no line " + key);
    }
    std::size_t LineIndex(const std::string& key) const { return static_cast<std::size_t>(&Line(key) - &lines[0]); }
    const Item& ItemOf(RecordId id) const {
        for (const Item& item : items) {
            if (item.id == id) {
                return item;
            }
        }
        throw std::runtime_error("no record " + Stem(id));
    }
    std::set<RecordId> Records(const std::function<bool(RecordId)>& keep) const {
        std::set<RecordId> ids;
        for (const Item& item : items) {
            if (keep(item.id)) {
                ids.insert(item.id);
            }
        }
        return ids;
    }
};

std::unique_ptr<Pristine> MakePristine() {
    auto p = std::make_unique<Pristine>();
    const CliFixture& fx = p->fx;
    fx.MakeFile(kBystander, kBystanderBytes);
    for (int job = 1; job <= kJobs; ++job) {
        std::vector<std::string> args{"convert", "--yes", "--romaji", "--no-tags", "--on-error=ignore"};
        for (const std::string& name : kJobNames[job - 1]) {
            fx.MakeFile(name, ItemBytes(name));
            args.push_back(name);
        }
        const CliRun run = RunLimited(fx, args);
        if (run.exitCode != 0) {
            throw std::runtime_error("job " + std::to_string(job) + " was not converted:\n" + run.out + run.err);
        }
    }
    p->log = ReadFile(fx.LogPath());
    p->lines = SplitLines(p->log);
    std::vector<std::string> keys;
    for (const LogLine& line : p->lines) {
        keys.push_back(line.key);
    }
    if (keys != LayoutKeys()) {
        throw std::runtime_error("the log's lines are not those of three jobs of three renames:\n" + p->log);
    }
    // Each record names one file of its job by its old path, and the new name.
    for (int job = 1; job <= kJobs; ++job) {
        for (int i = 0; i < static_cast<int>(kJobNames[job - 1].size()); ++i) {
            const RecordId id{job, i};
            auto value = [&](const std::string& name) {
                const std::string& text = p->Line(Stem(id) + "-" + name).text;
                return text.substr(text.find('=') + 1);
            };
            const std::string path = value("Path");
            const std::string original = path.substr(path.rfind('/') + 1);
            const auto& names = kJobNames[job - 1];
            if (path != fx.WorkPath(original) || std::find(names.begin(), names.end(), original) == names.end() ||
                value("Type") != "FILE") {
                throw std::runtime_error("record " + Stem(id) + " is not a rename of its job:\n" + p->log);
            }
            Item item{id, original, value("Data"), ItemBytes(original)};
            if (!fs::exists(fx.WorkPath(item.converted)) || ReadFile(fx.WorkPath(item.converted)) != item.bytes ||
                fs::exists(fx.WorkPath(item.original))) {
                throw std::runtime_error(original + " was not renamed to " + item.converted);
            }
            p->items.push_back(item);
        }
    }
    p->start = Snapshot(fx.StartFolder());
    p->start.erase("sorakin.log");
    return p;
}

// Made once for the test program: the three conversions take a while.
const Pristine& ThePristine() {
    static std::string failure;
    static const std::unique_ptr<Pristine> pristine = []() -> std::unique_ptr<Pristine> {
        try {
            return MakePristine();
        } catch (const std::exception& e) {
            failure = e.what();
            return nullptr;
        }
    }();
    if (!pristine) {
        throw std::runtime_error("the three jobs could not be made: " + failure);
    }
    return *pristine;
}

void ClearFolder(const std::string& folder) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
}

// The folders as the three jobs left them, with the given log.
void LayOut(const Pristine& p, const std::string& log) {
    const CliFixture& fx = p.fx;
    ClearFolder(fx.Work());
    ClearFolder(fx.StartFolder());
    ClearFolder(fx.Home());
    for (const Item& item : p.items) {
        fx.MakeFile(item.converted, item.bytes);
    }
    fx.MakeFile(kBystander, kBystanderBytes);
    for (const auto& [name, bytes] : p.start) {
        const std::string path = fx.StartFolder() + "/" + name;
        if (bytes == "<folder>") {
            fs::create_directories(path);
        } else {
            WriteFile(path, bytes);
        }
    }
    WriteFile(fx.LogPath(), log);
}

// ---- what a damage allows ---------------------------------------------------------

struct Expect {
    std::set<RecordId> restored; // have their old names once the log holds no job
    std::set<RecordId> kept;     // keep their new names throughout: no restore can act on them
    // Each needs a line with the damage marker that contains it ("": any such line).
    std::vector<std::string> reported;
    bool ends = true;            // the restores come to "nothing to restore"
    bool summaryRead = true;     // "sorakin-cli log" is run on the damaged log
    bool summaryDamaged = false; // and says "damaged" for a missing value
    // A record whose new name is the bystander's: the restore may take the log at its word.
    std::optional<RecordId> bystanderNamedBy;
    // false: every write succeeds, and no box may say that one failed.
    bool writeFailureShown = true;
};

const std::string kWriteFailureBox = "書き込みに失敗しました";

// One damaged log.
struct Variant {
    std::string label;
    std::string log;
    Expect expect;
};

struct Damage {
    std::string name;
    std::function<std::vector<Variant>(const Pristine&)> make;
};

std::string PrintName(const testing::TestParamInfo<Damage>& info) {
    return info.param.name;
}

void PrintTo(const Damage& damage, std::ostream* os) {
    *os << damage.name;
}

std::set<RecordId> AllRecords(const Pristine& p) {
    return p.Records([](RecordId) { return true; });
}

Expect Everything(const Pristine& p) {
    Expect e;
    e.restored = AllRecords(p);
    return e;
}

// The record is never acted on (a key missing) or its rename fails (a value
// leading nowhere); the rest of its job and the other jobs are undone.
Expect AllBut(const Pristine& p, RecordId id, bool reported) {
    Expect e;
    e.restored = p.Records([&](RecordId other) { return other != id; });
    e.kept = {id};
    if (reported) {
        e.reported = {Stem(id)};
    }
    return e;
}

// The entry's count cannot be trusted: it is reported, and the records the
// log holds are undone all the same, those of its own job included.
Expect EntryDamaged(const Pristine& p, int job) {
    Expect e = Everything(p);
    e.reported = {"No" + std::to_string(job)};
    e.writeFailureShown = false;
    return e;
}

// Damage the restore cannot see past: a section header lost or doubled, a
// log of noise. Which entry is the newest, or whether there is one, cannot be
// read; only safety is asked (no crash, no hang, no name outside the records,
// no exit 0 without one whole job undone).
Expect Blind() {
    Expect e;
    e.ends = false;
    return e;
}

// nIndex lost, unreadable or not leading to the newest job: reported, and the
// jobs are undone from the highest number the log holds down.
Expect IndexDamaged(const Pristine& p) {
    Expect e = Everything(p);
    e.reported = {"nIndex"};
    e.writeFailureShown = false;
    return e;
}

struct KeyParts {
    std::string kind; // "section", "index", "Count", "Date", "Path", "Type", "Data"
    int job = 0;
    int index = -1;
};

KeyParts PartsOf(const std::string& key) {
    static const std::regex entryKey("No([0-9]+)-(Count|Date)");
    static const std::regex recordKey("No([0-9]+)-([0-9]+)-(Path|Type|Data)");
    std::smatch m;
    if (std::regex_match(key, m, recordKey)) {
        return {m[3].str(), std::stoi(m[1].str()), std::stoi(m[2].str())};
    }
    if (std::regex_match(key, m, entryKey)) {
        return {m[2].str(), std::stoi(m[1].str())};
    }
    return {key.starts_with("[") ? "section" : "index"};
}

// The line of this key is gone or no longer reads as the key.
Expect KeyMissing(const Pristine& p, const std::string& key) {
    const KeyParts k = PartsOf(key);
    if (k.kind == "section") {
        return Blind();
    }
    if (k.kind == "index") {
        return IndexDamaged(p);
    }
    if (k.kind == "Count") {
        return EntryDamaged(p, k.job);
    }
    if (k.kind == "Date") {
        // The date is for the summary only.
        Expect e = Everything(p);
        e.summaryDamaged = k.job == kNewestJob;
        return e;
    }
    Expect e = AllBut(p, {k.job, k.index}, true);
    e.summaryDamaged = k.job == kNewestJob && k.index == 0 && k.kind == "Path";
    return e;
}

// The key reads, its value is wrong.
Expect ValueWrong(const Pristine& p, const std::string& key) {
    const KeyParts k = PartsOf(key);
    if (k.kind == "index") {
        return IndexDamaged(p);
    }
    if (k.kind == "Count") {
        return EntryDamaged(p, k.job);
    }
    if (k.kind == "Date") {
        return Everything(p);
    }
    return AllBut(p, {k.job, k.index}, false);
}

char Flipped(char c) {
    return c == '~' ? '#' : '~';
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string WithLine(const Pristine& p, const std::string& key, const std::string& replacement) {
    const LogLine& line = p.Line(key);
    return p.log.substr(0, line.begin) + replacement + p.log.substr(line.end);
}

std::string WithValue(const Pristine& p, const std::string& key, const std::string& value) {
    return WithLine(p, key, key + "=" + value);
}

// ---- cuts ----------------------------------------------------------------------------

Expect CutExpect(const Pristine& p, std::size_t size) {
    Expect e;
    // A job is kept whole when all its lines are, the last line's break aside.
    std::set<int> whole;
    for (int job = 1; job <= kJobs; ++job) {
        const std::string prefix = "No" + std::to_string(job) + "-";
        bool all = true;
        for (const LogLine& line : p.lines) {
            all = all && (!line.key.starts_with(prefix) || line.end <= size);
        }
        if (all) {
            whole.insert(job);
        }
    }
    e.restored = p.Records([&](RecordId id) { return whole.count(id.job) != 0; });
    // The newest entry began (its first path is there) but its date is gone.
    auto present = [&](const std::string& key) {
        const LogLine& line = p.Line(key);
        return size > line.begin + key.size() + 1;
    };
    const std::string newest = "No" + std::to_string(kNewestJob) + "-";
    e.summaryDamaged = size >= p.Line("nIndex").end && present(newest + "0-Path") && !present(newest + "Date");

    return e;
}

Variant CutAt(const Pristine& p, std::size_t size, std::size_t lineIndex) {
    const LogLine& line = p.lines[lineIndex];
    const std::string kept = p.log.substr(line.begin, size - line.begin);
    return {"log cut to " + std::to_string(size) + " of " + std::to_string(p.log.size()) + " bytes, line " +
                std::to_string(lineIndex) + " kept as " + Quoted(kept),
            p.log.substr(0, size), CutExpect(p, size)};
}

std::vector<Damage> CutCases() {
    std::vector<Damage> cases;
    const std::size_t count = LayoutKeys().size();
    for (std::size_t l = 0; l < count; ++l) {
        cases.push_back({"CutAtLine" + std::to_string(l),
                         [l](const Pristine& p) { return std::vector<Variant>{CutAt(p, p.lines.at(l).begin, l)}; }});
    }
    // Inside each line, by turns: in its key, just after its "=", in its
    // value, and just before its line break; the last line also loses its
    // last bytes one by one.
    for (std::size_t l = 0; l < count; ++l) {
        cases.push_back({"CutInsideLine" + std::to_string(l), [l](const Pristine& p) {
                             const LogLine& line = p.lines.at(l);
                             const std::size_t valueBegin = line.begin + line.key.size() + 1;
                             std::set<std::size_t> sizes;
                             if (line.section) {
                                 sizes.insert(line.begin + line.key.size() / 2);
                             } else if (l % 4 == 0) {
                                 sizes.insert(line.begin + std::max<std::size_t>(1, line.key.size() / 2));
                             } else if (l % 4 == 1) {
                                 sizes.insert(valueBegin);
                             } else if (l % 4 == 2) {
                                 sizes.insert(valueBegin + std::max<std::size_t>(1, (line.end - valueBegin) / 2));
                             } else {
                                 sizes.insert(line.end);
                             }
                             if (l + 1 == p.lines.size()) {
                                 for (std::size_t back = 1; back <= kCutsAtTheEnd; ++back) {
                                     sizes.insert(p.log.size() - back);
                                 }
                             }
                             std::vector<Variant> variants;
                             for (std::size_t size : sizes) {
                                 variants.push_back(CutAt(p, size, l));
                                 // The cuts at line boundaries run it.
                                 variants.back().expect.summaryRead = false;
                             }
                             return variants;
                         }});
    }
    return cases;
}

// ---- one line damaged ------------------------------------------------------------

std::string NameOfKey(const std::string& key) {
    if (key == "[info]") {
        return "InfoSection";
    }
    if (key == "[data]") {
        return "DataSection";
    }
    if (key == "nIndex") {
        return "Index";
    }
    std::string name = key;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

// "sorakin-cli log" reads the index and the newest entry only; a damage
// elsewhere is not run through it.
Damage LineDamage(const std::string& name, const std::string& key,
                  const std::function<Variant(const Pristine&)>& make) {
    const int job = PartsOf(key).job;
    return {name + NameOfKey(key), [job, make](const Pristine& p) {
                Variant v = make(p);
                v.expect.summaryRead = job == 0 || job == kNewestJob;
                return std::vector<Variant>{v};
            }};
}

std::vector<Damage> LineCases() {
    std::vector<Damage> cases;
    for (const std::string& key : LayoutKeys()) {
        const KeyParts parts = PartsOf(key);
        cases.push_back(LineDamage("Drop", key, [key](const Pristine& p) {
            const LogLine& line = p.Line(key);
            return Variant{"line " + Quoted(line.text) + " dropped", WithLine(p, key, "").erase(line.begin, 1),
                           KeyMissing(p, key)};
        }));
        cases.push_back(LineDamage("FlipKey", key, [key](const Pristine& p) {
            const LogLine& line = p.Line(key);
            // A different byte of the name in each line; a section's brackets stay.
            const std::size_t length = line.section ? key.size() - 2 : key.size();
            const std::size_t at = (line.section ? 1 : 0) + p.LineIndex(key) % length;
            std::string text = line.text;
            text[at] = Flipped(text[at]);
            return Variant{"line " + Quoted(line.text) + " changed to " + Quoted(text), WithLine(p, key, text),
                           KeyMissing(p, key)};
        }));
        // The lines of the older entries are dropped and changed in their
        // keys; doubled lines and changed values are tried on the index and the
        // newest entry, which every restore reads first.
        const bool newest = parts.job == 0 || parts.job == kNewestJob;
        if (!newest) {
            continue;
        }
        cases.push_back(LineDamage("Duplicate", key, [key](const Pristine& p) {
            const LogLine& line = p.Line(key);
            // The same key with the same value tells nothing new; a second
            // section header hides the keys that follow it from some readers.
            return Variant{"line " + Quoted(line.text) + " written twice",
                           WithLine(p, key, line.text + "\n" + line.text), line.section ? Blind() : Everything(p)};
        }));
        if (parts.kind == "section") {
            continue;
        }
        auto flipValueAt = [key](const Pristine& p, std::size_t at) {
            const LogLine& line = p.Line(key);
            std::string text = line.text;
            const std::size_t valueBegin = key.size() + 1;
            text[valueBegin + at] = Flipped(text[valueBegin + at]);
            return Variant{"line " + Quoted(line.text) + " changed to " + Quoted(text), WithLine(p, key, text),
                           ValueWrong(p, key)};
        };
        cases.push_back(
            LineDamage("FlipValueStart", key, [flipValueAt](const Pristine& p) { return flipValueAt(p, 0); }));
        if (parts.kind == "index" || parts.kind == "Count") {
            continue; // one digit: its start is its end
        }
        // A path's last byte would give another old name, as valid as the true
        // one: the last byte of its folder is changed instead.
        cases.push_back(LineDamage("FlipValueEnd", key, [flipValueAt, key, parts](const Pristine& p) {
            const std::string& text = p.Line(key).text;
            const std::string value = text.substr(key.size() + 1);
            return flipValueAt(p, parts.kind == "Path" ? value.rfind('/') - 1 : value.size() - 1);
        }));
    }
    return cases;
}

// ---- numbers out of range ------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>> kBadNumbers = {
    {"Huge", "99999999999"},
    {"Negative", "-5"},
    {"JustPastIntMax", "2147483648"},
    {"NotANumber", "three"},
};

Damage SetValueCase(const std::string& name, const std::string& key, const std::string& value,
                    const std::function<Expect(const Pristine&)>& expect) {
    return {name, [key, value, expect](const Pristine& p) {
                return std::vector<Variant>{{key + " set to " + Quoted(value), WithValue(p, key, value), expect(p)}};
            }};
}

std::vector<Damage> NumberCases() {
    std::vector<Damage> cases;
    const RecordId renumbered{kNewestJob, 1};
    for (const auto& [name, number] : kBadNumbers) {
        cases.push_back(SetValueCase("Job3Count" + name, "No3-Count", number,
                                     [](const Pristine& p) { return EntryDamaged(p, kNewestJob); }));
        cases.push_back(SetValueCase("Index" + name, "nIndex", number, IndexDamaged));
        // The record's keys carry another number: the record itself is missing.
        cases.push_back({"Job3Record1Numbered" + name, [number = number, renumbered](const Pristine& p) {
                             std::string log = p.log;
                             for (const char* field : {"-Path=", "-Type=", "-Data="}) {
                                 const std::string key = Stem(renumbered) + field;
                                 const std::string bad = "No" + std::to_string(renumbered.job) + "-" + number + field;
                                 log.replace(log.find(key), key.size(), bad);
                             }
                             return std::vector<Variant>{{"keys of " + Stem(renumbered) + " numbered " + number, log,
                                                          AllBut(p, renumbered, true)}};
                         }});
    }
    // Counts that read well but differ from the records present: records
    // beyond the count are the job's all the same.
    const std::vector<std::tuple<std::string, int, std::string>> counts = {
        {"AboveItsRecords", kNewestJob, "5"},
        {"BelowItsRecords", kNewestJob, "1"},
        {"Zero", kNewestJob, "0"},
        {"BelowItsRecords", 2, "2"},
        {"Zero", 1, "0"},
        {"Huge", 2, "99999999999"},
    };
    for (const auto& [name, job, count] : counts) {
        cases.push_back(SetValueCase("Job" + std::to_string(job) + "Count" + name,
                                     "No" + std::to_string(job) + "-Count", count,
                                     [job = job](const Pristine& p) { return EntryDamaged(p, job); }));
    }
    // Entries 4 and 5 hold nothing; entry 3 stands above 0 and 2.
    for (const char* index : {"5", "0", "2"}) {
        cases.push_back(SetValueCase(std::string("IndexIs") + index, "nIndex", index, IndexDamaged));
    }
    return cases;
}

// ---- names that lead elsewhere -------------------------------------------------------

std::vector<Damage> NameCases() {
    const RecordId id{kNewestJob, 1};
    const std::string key = Stem(id) + "-Data";
    auto refused = [id](const Pristine& p) { return AllBut(p, id, false); };
    return {
        // As written by a conversion of "Ｅｒｒｏｒ": the restore may believe it,
        // and then the bystander takes the old name of the record.
        SetValueCase("DataIsTheBystander", key, kBystander,
                     [id](const Pristine& p) {
                         Expect e = AllBut(p, id, false);
                         e.bystanderNamedBy = id;
                         return e;
                     }),
        SetValueCase("DataClimbsToTheBystander", key, "../work/" + kBystander, refused),
        SetValueCase("DataIsTheParentFolder", key, "..", refused),
        SetValueCase("DataIsTheFolderItself", key, ".", refused),
        SetValueCase("DataIsEmpty", key, "", refused),
        SetValueCase("DataHasANulByte", key, std::string("to\0ri.txt", 9), refused),
        {"LogIsNoise",
         [](const Pristine& p) {
             std::string noise(p.log.size(), '\0');
             unsigned state = 12345;
             for (char& c : noise) {
                 state = state * 1103515245u + 12345u;
                 c = static_cast<char>(state >> 16);
             }
             return std::vector<Variant>{{"log replaced by noise", noise, Blind()}};
         }},
    };
}

// ---- the check --------------------------------------------------------------------

struct Observation {
    std::map<RecordId, bool> restored; // true: the file has its old name
    bool bystanderMoved = false;
    std::vector<std::string> problems;
};

// Where each file is now; anything no record names is a problem.
Observation Observe(const Pristine& p, const Expect& expect) {
    Observation seen;
    std::map<std::string, std::vector<std::string>> namesOfBytes;
    for (const auto& entry : fs::directory_iterator(p.fx.Work())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_symlink() || !entry.is_regular_file()) {
            seen.problems.push_back(Quoted(name) + " is not a plain file");
            continue;
        }
        namesOfBytes[ReadFile(entry.path().string())].push_back(name);
    }
    auto takeName = [&](const std::string& bytes, const std::string& what) -> std::optional<std::string> {
        auto found = namesOfBytes.find(bytes);
        if (found == namesOfBytes.end() || found->second.size() != 1) {
            seen.problems.push_back(what + (found == namesOfBytes.end() ? " is lost" : " is there twice"));
            if (found != namesOfBytes.end()) {
                namesOfBytes.erase(found);
            }
            return std::nullopt;
        }
        std::string name = found->second.front();
        namesOfBytes.erase(found);
        return name;
    };
    for (const Item& item : p.items) {
        const std::string what = "the file of " + Stem(item.id) + " (" + item.original + ")";
        if (auto name = takeName(item.bytes, what)) {
            if (*name != item.original && *name != item.converted) {
                seen.problems.push_back(what + " is named " + Quoted(*name) + ", a name no record gives it");
            }
            seen.restored[item.id] = *name == item.original;
        }
    }
    if (auto name = takeName(kBystanderBytes, "the bystander " + Quoted(kBystander))) {
        seen.bystanderMoved = *name != kBystander;
        const bool named = expect.bystanderNamedBy && *name == p.ItemOf(*expect.bystanderNamedBy).original;
        if (seen.bystanderMoved && !named) {
            seen.problems.push_back("the bystander " + Quoted(kBystander) + " was renamed to " + Quoted(*name));
        }
    }
    for (const auto& [bytes, names] : namesOfBytes) {
        seen.problems.push_back("a file no job made appeared: " + Quoted(names.front()));
    }
    for (const auto& entry : fs::directory_iterator(fs::path(p.fx.Work()).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name != "work" && name != "start" && name != "home") {
            seen.problems.push_back(Quoted(name) + " appeared beside the work folder");
        }
    }
    return seen;
}

std::string Names(const std::set<RecordId>& ids) {
    std::string text;
    for (RecordId id : ids) {
        text += (text.empty() ? "" : " ") + Stem(id);
    }
    return text.empty() ? "nothing" : text;
}

// What one restore changed, judged against what it said.
std::vector<std::string> JudgeRun(const Pristine& p, const Expect& expect, const Observation& before,
                                  const Observation& after, const CliRun& run) {
    std::vector<std::string> problems = after.problems;
    std::set<RecordId> undone;
    for (const auto& [id, restored] : after.restored) {
        const auto was = before.restored.find(id);
        if (was == before.restored.end()) {
            continue;
        }
        if (was->second && !restored) {
            problems.push_back(Stem(id) + " went back to its converted name");
        }
        if (!was->second && restored) {
            undone.insert(id);
        }
        if (restored && expect.kept.count(id) != 0) {
            problems.push_back(Stem(id) + " was renamed although its record cannot lead to it");
        }
    }
    if (expect.bystanderNamedBy && after.bystanderMoved && !before.bystanderMoved) {
        undone.insert(*expect.bystanderNamedBy);
    }
    if (run.exitCode == 0) {
        bool wholeJob = false;
        for (int job = 1; job <= kJobs; ++job) {
            wholeJob = wholeJob || undone == p.Records([job](RecordId id) { return id.job == job; });
        }
        if (!wholeJob) {
            problems.push_back("exit 0 after undoing " + Names(undone) + ", not one whole job");
        }
    }
    return problems;
}

bool HasReport(const std::string& output, const std::string& part) {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find(kDamageMarker) != std::string::npos && line.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

void CheckVariant(const Pristine& p, const Variant& v) {
    const Expect& e = v.expect;
    LayOut(p, v.log);
    if (e.summaryRead) {
        const CliRun summary = RunLimited(p.fx, {"log"});
        EXPECT_FALSE(summary.timedOut) << "sorakin-cli log did not end";
        EXPECT_EQ(summary.signal, 0) << "sorakin-cli log was killed by a signal";
        EXPECT_FALSE(SanitizerReported(summary)) << summary.err;
        // "Error" was the text of a missing value.
        EXPECT_EQ(summary.out.find("Error"), std::string::npos) << summary.out;
        if (e.summaryDamaged) {
            EXPECT_NE(summary.out.find("damaged"), std::string::npos) << summary.out;
        }
    }

    Observation before = Observe(p, e);
    ASSERT_TRUE(before.problems.empty()) << before.problems.front();
    std::string transcript; // clipped, for the failure messages
    std::string output;     // whole, for the damage reports
    bool ended = false;
    for (int n = 1; n <= kMaxRestores && !ended; ++n) {
        const CliRun run = RunLimited(p.fx, {"restore", "--yes", "--on-error=ignore"});
        transcript += "--- restore " + std::to_string(n) + ": exit " + std::to_string(run.exitCode) +
                      (run.signal != 0 ? ", signal " + std::to_string(run.signal) : "") + "\n" +
                      Clipped(run.out + run.err);
        output += run.out + run.err;
        ASSERT_FALSE(run.timedOut) << "restore " << n << " did not end within " << kRunTimeoutSeconds << " s\n"
                                   << transcript;
        ASSERT_EQ(run.signal, 0) << "restore " << n << " was killed by a signal\n" << transcript;
        ASSERT_FALSE(SanitizerReported(run)) << "restore " << n << " broke a sanitizer's rule\n" << transcript;
        const Observation after = Observe(p, e);
        const std::vector<std::string> problems = JudgeRun(p, e, before, after, run);
        if (!problems.empty()) {
            std::string text;
            for (const std::string& problem : problems) {
                text += "  " + problem + "\n";
            }
            FAIL() << "after restore " << n << ":\n" << text << transcript;
        }
        before = after;
        ended = run.err.find(kNothingToRestore) != std::string::npos;
        if (ended) {
            EXPECT_NE(run.exitCode, 0) << transcript;
        }
    }
    if (e.ends) {
        EXPECT_TRUE(ended) << "the log still holds a job after " << kMaxRestores << " restores\n" << transcript;
    }
    std::set<RecordId> left;
    for (RecordId id : e.restored) {
        if (!before.restored.at(id)) {
            left.insert(id);
        }
    }
    EXPECT_TRUE(left.empty()) << "still converted: " << Names(left) << "\n" << transcript;
    if (!e.writeFailureShown) {
        EXPECT_EQ(output.find(kWriteFailureBox), std::string::npos) << "damage shown as a write failure\n"
                                                                    << transcript;
    }
    for (const std::string& part : e.reported) {
        EXPECT_TRUE(HasReport(output, part))
            << "no line with " << Quoted(kDamageMarker) << (part.empty() ? "" : " and " + Quoted(part)) << "\n"
            << transcript;
    }
}

class DamagedLog : public testing::TestWithParam<Damage> {
protected:
    void CheckAll() {
        const Pristine& p = ThePristine();
        for (const Variant& v : GetParam().make(p)) {
            SCOPED_TRACE(v.label);
            CheckVariant(p, v);
        }
    }
};

class Cut : public DamagedLog {};
class OneLine : public DamagedLog {};
class Number : public DamagedLog {};
class Name : public DamagedLog {};

TEST_P(Cut, KeepsEveryJobBeforeItRestorable) {
    CheckAll();
}
TEST_P(OneLine, IsUndoneAroundTheDamage) {
    CheckAll();
}
TEST_P(Number, OutOfRangeIsReportedNeverFollowed) {
    CheckAll();
}
TEST_P(Name, NeverMovesAnotherFile) {
    CheckAll();
}

INSTANTIATE_TEST_SUITE_P(LogDamage, Cut, testing::ValuesIn(CutCases()), PrintName);
INSTANTIATE_TEST_SUITE_P(LogDamage, OneLine, testing::ValuesIn(LineCases()), PrintName);
INSTANTIATE_TEST_SUITE_P(LogDamage, Number, testing::ValuesIn(NumberCases()), PrintName);
INSTANTIATE_TEST_SUITE_P(LogDamage, Name, testing::ValuesIn(NameCases()), PrintName);

// The harness itself: the log it damages, undone as it is, job by job.
TEST(LogDamage, UndamagedLogIsUndoneNewestJobFirst) {
    const Pristine& p = ThePristine();
    LayOut(p, p.log);
    const CliRun summary = RunLimited(p.fx, {"log"});
    EXPECT_NE(summary.out.find("パス：" + p.fx.WorkPath(p.ItemOf({kNewestJob, 0}).original)), std::string::npos)
        << summary.out;
    Observation before = Observe(p, {});
    for (int job = kJobs; job >= 1; --job) {
        const CliRun run = RunLimited(p.fx, {"restore", "--yes", "--on-error=ignore"});
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        const Observation after = Observe(p, {});
        EXPECT_EQ(JudgeRun(p, {}, before, after, run), std::vector<std::string>{});
        for (const auto& [id, restored] : after.restored) {
            EXPECT_EQ(restored, id.job >= job) << Stem(id) << " after restoring job " << job;
        }
        before = after;
    }
    const CliRun last = RunLimited(p.fx, {"restore", "--yes", "--on-error=ignore"});
    EXPECT_NE(last.exitCode, 0);
    EXPECT_NE(last.err.find(kNothingToRestore), std::string::npos) << last.err;
}

// A count that differs from its records: a restore told to stop at a failure
// changes nothing and leaves the job in the log; Ignore undoes every record of
// the job, those beyond the count included, and the job before it comes next.
TEST(LogDamage, ADamagedCountKeepsItsJobUntilIgnored) {
    const Pristine& p = ThePristine();
    for (const char* count : {"0", "1"}) {
        SCOPED_TRACE(std::string("No3-Count=") + count);
        const std::string log = WithValue(p, "No3-Count", count);
        LayOut(p, log);
        const Observation converted = Observe(p, {});

        const CliRun aborted = RunLimited(p.fx, {"restore", "--yes", "--on-error=abort"});
        EXPECT_EQ(aborted.exitCode, 1) << aborted.out << aborted.err;
        EXPECT_TRUE(HasReport(aborted.out + aborted.err, "No3")) << aborted.out << aborted.err;
        EXPECT_EQ(Observe(p, {}).restored, converted.restored);
        EXPECT_EQ(ReadFile(p.fx.LogPath()), log);

        const CliRun ignored = RunLimited(p.fx, {"restore", "--yes", "--on-error=ignore"});
        EXPECT_EQ(ignored.exitCode, 1) << ignored.out << ignored.err;
        for (const auto& [id, restored] : Observe(p, {}).restored) {
            EXPECT_EQ(restored, id.job == kNewestJob) << Stem(id) << "\n" << ignored.out << ignored.err;
        }

        const CliRun next = RunLimited(p.fx, {"restore", "--yes"});
        EXPECT_EQ(next.exitCode, 0) << next.out << next.err;
        for (const auto& [id, restored] : Observe(p, {}).restored) {
            EXPECT_EQ(restored, id.job >= 2) << Stem(id) << "\n" << next.out << next.err;
        }
    }
}

} // namespace
} // namespace sorakin::test

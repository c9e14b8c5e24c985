// SPDX-License-Identifier: GPL-2.0-or-later
#include "Benchmark.h"

#include "BenchClock.h"
#include "CliMemoryBench.h"
#include "ConverterBench.h"
#include "JobBench.h"
#include "LogFiller.h"
#include "PageBench.h"
#include "TagBench.h"
#include "TagFloor.h"
#include "TreeBench.h"
#include "WindowBench.h"
#include "app/CApplication.h"
#include "conversion/FileConversion.h"
#include "conversion/NamePlan.h"
#include "messages/CBaseDebug.h"
#include "messages/CMessagePage.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <unordered_set>

namespace sorakin::bench {

namespace {

// A fixed seed asks for the same corpus in each run, which keeps figures comparable between runs.
// CommandLine uses this value plus one for a corpus of its own.
constexpr std::uint32_t kSeed = 20240615;

std::string Micros(double value) {
    return Fixed(value, value < 1 ? 3 : value < 10 ? 2 : 1) + " µs";
}

std::string Ratio(double value) {
    return Fixed(value, 2);
}

// 1000 -> "1k", 1000000 -> "1M", for the names of ratios.
std::string Short(std::size_t n) {
    // Only exact multiples are shortened, so that a label never rounds a size: 2000000 gives "2M",
    // while 1500 fails both tests and stays "1500".
    if (n >= 1000000 && n % 1000000 == 0) {
        return std::to_string(n / 1000000) + "M";
    }
    if (n >= 1000 && n % 1000 == 0) {
        return std::to_string(n / 1000) + "k";
    }
    return std::to_string(n);
}

// The first three fields of /proc/loadavg: how busy the machine was.
std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    std::string five;
    std::string fifteen;
    in >> one >> five >> fifteen;
    // If the file can't be read, the three strings stay empty and the result is just the two
    // spaces.
    return one + " " + five + " " + fifteen;
}

// Progress goes to standard error, which keeps the table on standard output clean when that is
// redirected. The flush by endl shows the line before a long measurement begins.
void Progress(const std::string& text) {
    std::cerr << "[bench] " << text << std::endl;
}

std::vector<std::string> NamesOf(const std::vector<CorpusItem>& items) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const CorpusItem& item : items) {
        names.push_back(item.name);
    }
    return names;
}

// A corpus whose names stay apart after conversion too, so that no rename
// meets a name taken by another item of the job.
std::vector<CorpusItem> DistinctCorpus(app::CApplication& app, std::size_t count, std::uint32_t seed) {
    // The set holds original and converted names together, because a rename can collide with
    // either kind.
    std::unordered_set<std::string> taken;
    return MakeCorpus(count, seed, [&](const std::string& name) {
        const std::string converted = ConvertName(app.Job(), name);
        // If A was accepted and converts to B, both are in the set, so a later item named B is
        // refused, and so is a later C that also converts to B.
        if (taken.count(name) != 0 || taken.count(converted) != 0) {
            return false;
        }
        // A name that conversion leaves alone is inserted twice, which a set ignores. It is tested
        // against earlier names only, so it doesn't collide with itself.
        taken.insert(name);
        taken.insert(converted);
        return true;
    });
}

// The lists are compared index by index, so converted must be in the order of names and at least
// as long. Names that convert to themselves don't count; callers use the result as the number of
// renames or log records to expect.
std::size_t CountChanged(const std::vector<std::string>& names, const std::vector<std::string>& converted) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        changed += names[i] != converted[i] ? 1 : 0;
    }
    return changed;
}

// The fastest of several runs; a run that was not clean ends the benchmark.
struct Best {
    // Starting at the largest double lets the first run taken replace it without a special case.
    double micros = std::numeric_limits<double>::max();
    void Take(const JobRun& run) { micros = std::min(micros, run.MicrosPerItem()); }
};

// The constant false result lets a measuring step report and stop in one statement, "return
// Fail(...)". Run turns that false into exit status 2.
bool Fail(const std::string& problem) {
    std::cerr << "[bench] not measured as planned: " << problem << std::endl;
    return false;
}

// Binary mode keeps the bytes as they are, as TagRows compares two files through this.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// Fields not set here keep the defaults of BenchSizes. When changing sizes, keep smallJob no
// larger than largeJob and cliItems, since Jobs and CommandLine take the first smallJob items of
// those corpora; here 200 fits in 2000 and in 5000.
BenchSizes QuickSizes() {
    BenchSizes sizes;
    sizes.smallJob = 200;
    sizes.largeJob = 2000;
    sizes.logEntries = 20;
    sizes.logRecordsPerEntry = 500;
    sizes.pageSmall = 2000;
    sizes.pageLarge = 100000;
    sizes.tagFiles = 100;
    sizes.cliItems = 5000;
    sizes.treeArtists = 5;
    sizes.rounds = 2;
    sizes.windowDrops = 1;
    return sizes;
}

// A core application on its own start folder, with a page that keeps every line.
struct Benchmark::CoreApp {
    // The member order matters: messages is given the address of page, and app is given messages,
    // so each must be built after what it uses. Destruction runs in reverse, so app goes first.
    // The user interface is held by the caller and must outlive this object.
    CoreApp(const std::string& startFolder, BenchUserInterface& ui) : messages(&page), app(startFolder, ui, messages) {}
    messages::CMessagePage page;
    messages::CBaseDebug messages;
    app::CApplication app;
};

Benchmark::Benchmark(const BenchSizes& sizes, bool withWindow) : m_sizes(sizes), m_withWindow(withWindow) {}

// Defined here and not in the header because m_core is a unique_ptr to CoreApp, whose full
// definition is needed to delete it.
Benchmark::~Benchmark() = default;

// The core application comes first, since choosing and converting the corpus needs its converter.
// The measuring steps then share m_names, m_converted and m_table. A missing dictionary ends the
// run before anything is measured, so no table is printed in that case.
int Benchmark::Run() {
    std::cout << "Scratch folder: " << m_scratch.Where() << " (" << m_scratch.Path() << ")\n"
              << "Load average at start: " << LoadAverage() << "\n";
    const std::string binDir = platform::GetExecutableDir();
    m_coreStart = m_scratch.MakeFolder("start-core");
    m_core = std::make_unique<CoreApp>(m_coreStart, m_ui);
    // The corpus items are plain files without tags, so tag conversion would only add work that
    // the name figures don't mean to measure.
    m_core->app.options.convertTags = false;
    if (!m_core->app.converter.IsAvailable()) {
        Fail("no KAKASI dictionary");
        return 2;
    }

    Progress("making the corpus");
    m_corpus = DistinctCorpus(m_core->app, m_sizes.largeJob, kSeed);
    m_names = NamesOf(m_corpus);
    for (const std::string& name : m_names) {
        // One converted name is added for each name in the same order, so index i in both lists
        // belongs to the same item. CountChanged and the prefix taken in Jobs rely on this.
        m_converted.push_back(ConvertName(m_core->app.Job(), name));
    }
    m_cliPath = binDir + "/sorakin-cli";
    // The order is a dependency: Jobs stores the per-item times that Tree and Window divide by,
    // and CommandLine stores the flat time that Tree needs. The first step to return false skips
    // the rest, but the rows gathered so far are still printed below.
    const bool ok = Converter() && Jobs() && Page() && Tags() && CommandLine(m_cliPath) && Tree(m_cliPath) &&
                    Window(binDir + "/sorakin_bench_gui");
    std::cout << "Load average at end: " << LoadAverage() << "\n\n";
    m_table.Print(std::cout);
    std::cout << '\n'
              << (m_table.Failures() == 0 ? "Every target holds."
                                          : std::to_string(m_table.Failures()) + " target(s) missed.")
              << '\n';
    // A step that couldn't be measured outranks missed targets: the status is 2 even if the table
    // already has failed verdicts, because the table may be incomplete.
    if (!ok) {
        return 2;
    }
    return m_table.Failures() == 0 ? 0 : 1;
}

// Two kinds of problem are kept apart. If the reference conversion itself fails, there is nothing
// to compare with and the step stops; differing output or a slow ratio only gives a failed
// verdict, and the benchmark goes on.
bool Benchmark::Converter() {
    Progress("a, b: the converter on " + Count(m_names.size()) + " names, both modes");
    const ConverterFigures figures = MeasureConverter(m_core->app, m_names, m_sizes.rounds);
    if (!figures.problem.empty()) {
        return Fail("raw libkakasi copies: " + figures.problem);
    }
    const std::string names = Count(figures.names);
    std::size_t differences = 0;
    std::size_t literalRuns = 0;
    std::string firstDifference;
    for (const ModeFigures& mode : figures.modes) {
        literalRuns += mode.literalRuns;
        const std::string m = std::string(" (") + mode.mode + ")";
        m_table.Add(
            {"a", "converter, options parsed before every pass" + m, names, Micros(mode.literalMicros), "", "", ""});
        m_table.Add({"ref", "two raw libkakasi copies, each list parsed once" + m, names, Micros(mode.referenceMicros),
                     "", "", mode.referenceMismatches == 0 ? "" : Count(mode.referenceMismatches) + " differ"});
        // The time is judged against raw library work on the same names, which makes the limit
        // less dependent on the machine. With 3.0 µs used and 2.5 µs for the reference the ratio
        // is 1.2, within 1.5.
        const double ratio = mode.usedMicros / mode.referenceMicros;
        m_table.Add({"b", "converter as the program uses it" + m + (mode.fastPathUsed ? "" : " [literal path!]"), names,
                     Micros(mode.usedMicros), "b/ref " + Ratio(ratio), "<= 1.5", m_table.Verdict(ratio <= 1.5)});
        differences += mode.differences;
        // The first mode that reports a difference supplies the example printed later; differences
        // from later modes are only counted.
        if (firstDifference.empty()) {
            firstDifference = mode.firstDifference;
        }
    }
    // The count is doubled because both modes convert the whole list: 10,000 names make 20,000
    // comparisons.
    m_table.Add({"a=b", "output of b byte-identical to a, both modes", Count(2 * figures.names),
                 Count(differences) + " differ", "", "0 differ", m_table.Verdict(differences == 0)});
    m_table.Add({"b", "names b converted the literal way (KAKASI's options parsed again)", Count(2 * figures.names),
                 Count(literalRuns), "", "", ""});
    if (!firstDifference.empty()) {
        std::cout << "First difference (name: a / b): " << firstDifference << '\n';
    }
    for (const ReadingFigures& reading : figures.readings) {
        // A reading that couldn't be measured has no usable time, so its row leaves the figure
        // blank and gets a failed verdict. The continue also avoids dividing by its base time.
        if (!reading.problem.empty()) {
            m_table.Add({"r", reading.label, names, "", "", "<= 2", m_table.Verdict(false) + " " + reading.problem});
            continue;
        }
        // Each reading carries its own base time, so it is compared with that and not with the
        // figure from the mode rows above.
        const double ratio = reading.micros / reading.baseMicros;
        m_table.Add({"r", reading.label + " against b = " + Micros(reading.baseMicros), names, Micros(reading.micros),
                     "r/b " + Ratio(ratio), "<= 2", m_table.Verdict(ratio <= 2)});
    }
    return true;
}

// Each round times the bare conversion and rename, whole processes, and core jobs with their
// restores. The minimum over the rounds is kept, as other load on the machine can only slow a run
// down. A round that isn't clean ends the step before its rows are added.
bool Benchmark::Jobs() {
    // With the quick sizes this is 20 entries of 500 records, so 10,000 records.
    const std::size_t logRecords = m_sizes.logEntries * m_sizes.logRecordsPerEntry;
    Progress("c, d, e, e2e: jobs of " + Count(m_sizes.smallJob) + " and " + Count(m_sizes.largeJob) +
             " files, the first also on a log of " + Count(logRecords) + " records, their restores, and " +
             "whole sorakin-cli jobs of " + Count(m_sizes.largeJob) + " files");
    // The small job is the front of the large corpus, not a separate one, so its converted names
    // are the same front part of m_converted.
    const std::vector<CorpusItem> small(m_corpus.begin(),
                                        m_corpus.begin() + static_cast<std::ptrdiff_t>(m_sizes.smallJob));
    const std::string smallFolder = m_scratch.MakeFolder("job-small");
    const std::string largeFolder = m_scratch.MakeFolder("job-large");
    MakeItems(smallFolder, small);
    MakeItems(largeFolder, m_corpus);
    const std::vector<std::string> smallPaths = PathsIn(smallFolder, NamesOf(small));
    const std::vector<std::string> largePaths = PathsIn(largeFolder, m_names);
    const std::vector<std::string> smallConverted(m_converted.begin(),
                                                  m_converted.begin() + static_cast<std::ptrdiff_t>(small.size()));
    // Restores are checked and timed per record, not per file. If 180 of 200 names change, 180
    // records are expected back.
    const std::size_t smallRecords = CountChanged(NamesOf(small), smallConverted);
    const std::size_t largeRecords = CountChanged(m_names, m_converted);
    const std::vector<std::string> smallSorted = SortedNames(small);
    const std::vector<std::string> largeSorted = SortedNames(m_corpus);

    // d's start folder: a log as years of use leave it, read once at start-up.
    const std::string bigStart = m_scratch.MakeFolder("start-biglog");
    // The log has to exist before the application below is built on this folder, because its
    // construction is what the start-up figure times.
    if (!WriteFilledLog(bigStart + "/sorakin.log", m_names, m_sizes.logEntries, m_sizes.logRecordsPerEntry)) {
        return Fail("cannot write the filled log");
    }
    // The size is taken before the jobs run on this start folder, so it describes the log that
    // start-up read.
    const auto logBytes = std::filesystem::file_size(bigStart + "/sorakin.log");
    BenchClock clock;
    CoreApp big(bigStart, m_ui); // reads the log's entry number: the whole file is parsed here
    const double startup = clock.Seconds();
    // Its jobs are compared with c: tags off as there (the items are not music files).
    big.app.options.convertTags = false;

    // b and the rename again, in the same rounds as the jobs they are compared with.
    const std::string renameFolder = m_scratch.MakeFolder("rename");
    MakeItems(renameFolder, m_corpus);
    const std::size_t renames = CountChanged(m_names, m_converted);

    // e2e: the whole command-line program on the large job's names, each run on
    // fresh items and an empty log, checked for every name converted.
    const std::string wholeFolder = m_scratch.Path() + "/cli-whole";
    std::vector<std::string> convertedSorted = m_converted;
    // Directory listings are compared in sorted order, so the expected names are sorted once here,
    // outside the timed part.
    std::sort(convertedSorted.begin(), convertedSorted.end());

    // The runs of each round follow each other closely, so that a busy
    // moment of the machine touches every figure alike.
    double bMicros = std::numeric_limits<double>::max();
    double renameMicros = std::numeric_limits<double>::max();
    Best c1;
    Best c10;
    Best e1;
    Best e10;
    Best d;
    Best dBack;
    double wholeMicros = std::numeric_limits<double>::max();
    double wholeSyncMicros = std::numeric_limits<double>::max();
    for (int round = 0; round < m_sizes.rounds; ++round) {
        // The clock was last started for the start-up figure; restarting it here leaves only the
        // conversion loop in this time.
        clock.Restart();
        for (const std::string& name : m_names) {
            m_core->app.converter.Convert(m_core->app.options.mode, name);
        }
        // Seconds for the whole list become microseconds per name: 0.05 s for 10,000 names is 5
        // µs.
        bMicros = std::min(bMicros, clock.Seconds() * 1e6 / static_cast<double>(m_names.size()));
        const double rename = MeasureRename(renameFolder, m_names, m_converted, 1);
        // A negative time is the failure signal. It must be caught before the minimum is taken, or
        // it would become the best time.
        if (rename < 0) {
            return Fail("a rename failed");
        }
        renameMicros = std::min(renameMicros, rename);
        for (const bool sync : {false, true}) {
            const CliRun whole = TimeCliJob(m_cliPath, wholeFolder, m_corpus, convertedSorted, sync);
            if (!whole.clean) {
                return Fail(whole.problem);
            }
            // The reference selects which of the two minimums this run may lower, so runs with and
            // without sync never mix.
            double& best = sync ? wholeSyncMicros : wholeMicros;
            best = std::min(best, whole.seconds * 1e6 / static_cast<double>(whole.items));
        }
        // The order of these six runs matters. The small and large jobs are restored in reverse
        // order, the last one first. That gives the small folder its original names again before
        // the application with the filled log converts the same paths, and its own restore readies
        // them for the next round.
        const JobRun small1 = RunConversionJob(m_core->app, m_ui, smallPaths);
        const JobRun large1 = RunConversionJob(m_core->app, m_ui, largePaths);
        const JobRun largeBack = RunRestoreJob(m_core->app, m_ui, largeRecords);
        const JobRun smallBack = RunRestoreJob(m_core->app, m_ui, smallRecords);
        const JobRun onBigLog = RunConversionJob(big.app, m_ui, smallPaths);
        const JobRun bigBack = RunRestoreJob(big.app, m_ui, smallRecords);
        // The runs are checked together before any of their times is taken, so a faulty run can't
        // set a best figure.
        for (const JobRun* run : {&small1, &large1, &largeBack, &smallBack, &onBigLog, &bigBack}) {
            if (!run->clean) {
                return Fail(run->problem);
            }
        }
        // Clean restores are not taken on trust: the folders are listed and must hold the starting
        // names. The next round also depends on this, since it passes the same paths again.
        if (!HoldsExactly(smallFolder, smallSorted) || !HoldsExactly(largeFolder, largeSorted)) {
            return Fail("a restore did not give every name back");
        }
        c1.Take(small1);
        c10.Take(large1);
        e1.Take(smallBack);
        e10.Take(largeBack);
        d.Take(onBigLog);
        dBack.Take(bigBack);
    }
    // Window divides by the first of these and Tree by the second, which is why both are kept past
    // this method.
    m_c10Micros = c10.micros;
    m_wholeMicros = wholeMicros;
    const std::string smallSize = Short(m_sizes.smallJob);
    const std::string largeSize = Short(m_sizes.largeJob);
    // This compares the time per item at two job sizes. If the small job takes 10 µs per file and
    // the large one 12 µs, the ratio is 1.2; a cost growing with the square of the job size would
    // go far past 1.5.
    const double flat = c10.micros / c1.micros;
    // A job has to convert and rename each changed name, so the sum is the least work and the job
    // may take twice that. With 5 µs for b and 7 µs for the rename the budget is 24 µs.
    const double budget = 2 * (bMicros + renameMicros);
    m_table.Add(
        {"rn", "one no-replace rename (renameat2), same folder", Count(renames), Micros(renameMicros), "", "", ""});
    m_table.Add(
        {"b", "b again, in the rounds of the jobs (romaji)", Count(m_names.size()), Micros(bMicros), "", "", ""});
    m_table.Add(
        {"c", "conversion job through the core, tags off", Count(m_sizes.smallJob), Micros(c1.micros), "", "", ""});
    m_table.Add({"c", "conversion job through the core, tags off", Count(m_sizes.largeJob), Micros(c10.micros),
                 "c" + largeSize + "/c" + smallSize + " " + Ratio(flat), "<= 1.5", m_table.Verdict(flat <= 1.5)});
    m_table.Add({"c", "c at " + Count(m_sizes.largeJob) + " against 2 x (b + rename) = " + Micros(budget), "",
                 Micros(c10.micros), "c/(b+rn) " + Ratio(c10.micros / (bMicros + renameMicros)), "<= 2",
                 m_table.Verdict(c10.micros <= budget)});
    // The whole process also pays for starting up and for its output, so it is allowed three times
    // the same sum: 36 µs where b and the rename add up to 12 µs.
    const double wholeRatio = wholeMicros / (bMicros + renameMicros);
    m_table.Add({"e2e", "sorakin-cli convert --yes, whole process on " + FileSystemType(m_scratch.Path()),
                 Count(m_sizes.largeJob), Micros(wholeMicros), "e2e/(b+rn) " + Ratio(wholeRatio), "<= 3",
                 m_table.Verdict(wholeRatio <= 3.0)});
    // This row has no target or verdict, because waiting for storage depends on the file system
    // under the scratch folder.
    m_table.Add({"e2e", "the same with --sync (each record on the disk before its change)", Count(m_sizes.largeJob),
                 Micros(wholeSyncMicros), "e2e/(b+rn) " + Ratio(wholeSyncMicros / (bMicros + renameMicros)), "", ""});
    // The same small job is compared with and without a long history in the log. A ratio near 1
    // means that a job's cost doesn't depend on how many records are already there.
    const double bigRatio = d.micros / c1.micros;
    m_table.Add({"d",
                 "start-up reading a log of " + Count(logRecords) + " records (" +
                     Fixed(static_cast<double>(logBytes) / (1024.0 * 1024.0), 1) + " MiB), once",
                 "", Fixed(startup * 1000, 1) + " ms", "", "", ""});
    m_table.Add({"d",
                 "the " + Count(m_sizes.smallJob) + "-file job, log already holding " + Count(logRecords) + " records",
                 Count(m_sizes.smallJob), Micros(d.micros), "d/c" + smallSize + " " + Ratio(bigRatio), "<= 1.5",
                 m_table.Verdict(bigRatio <= 1.5)});
    // These are times per record, so the two restores can be compared although their sizes differ.
    const double restoreFlat = e10.micros / e1.micros;
    m_table.Add({"e", "restore of the " + Count(m_sizes.smallJob) + "-file job", Count(smallRecords) + " rec",
                 Micros(e1.micros), "", "", ""});
    m_table.Add({"e", "restore of the " + Count(m_sizes.largeJob) + "-file job", Count(largeRecords) + " rec",
                 Micros(e10.micros), "e" + largeSize + "/e" + smallSize + " " + Ratio(restoreFlat), "<= 1.5",
                 m_table.Verdict(restoreFlat <= 1.5)});
    m_table.Add({"e", "restore of the " + Count(m_sizes.smallJob) + "-file job on the filled log",
                 Count(smallRecords) + " rec", Micros(dBack.micros), "", "", ""});
    // On a tmpfs the files take up memory, so they are removed before the later steps instead of
    // waiting for the destructor of the scratch folder.
    std::filesystem::remove_all(largeFolder);
    std::filesystem::remove_all(smallFolder);
    std::filesystem::remove_all(renameFolder);
    std::filesystem::remove_all(wholeFolder);
    return true;
}

bool Benchmark::Page() {
    Progress("f: the message page");
    // Rounds of both sizes taken in turn; the fastest of each counts.
    PageRun small;
    PageRun large;
    for (int round = 0; round < m_sizes.rounds; ++round) {
        const PageRun smallRun = MeasurePage(m_names, m_sizes.pageSmall);
        const PageRun largeRun = MeasurePage(m_names, m_sizes.pageLarge);
        if (!smallRun.complete || !largeRun.complete) {
            return Fail("the page lost lines");
        }
        // In round 0 the kept run is still a default object without a measurement, so it is
        // replaced whatever its time. The whole run is copied, not just the time, so the line and
        // byte counts in the table belong to the run shown.
        if (round == 0 || smallRun.microsPerLine < small.microsPerLine) {
            small = smallRun;
        }
        if (round == 0 || largeRun.microsPerLine < large.microsPerLine) {
            large = largeRun;
        }
    }
    // Adding a line should cost about the same on a long page as on a short one. If 2,000 lines
    // take 2 µs each and 100,000 take 2.6 µs each, the ratio is 1.3.
    const double ratio = large.microsPerLine / small.microsPerLine;
    m_table.Add(
        {"f", "message stream into the page, lines", Count(small.lines), Micros(small.microsPerLine), "", "", ""});
    m_table.Add({"f",
                 "message stream into the page, lines (" +
                     Fixed(static_cast<double>(large.pageBytes) / (1024.0 * 1024.0), 0) + " MiB of text)",
                 Count(large.lines), Micros(large.microsPerLine),
                 "f" + Short(m_sizes.pageLarge) + "/f" + Short(m_sizes.pageSmall) + " " + Ratio(ratio), "<= 1.5",
                 m_table.Verdict(ratio <= 1.5)});
    return true;
}

bool Benchmark::Tags() {
    // The fixture paths are macros set by the build. FLAC is measured only if the MP3 rows could
    // be made.
    return TagRows(SORAKIN_BENCH_AUDIO, "mp3", "MP3") && TagRows(SORAKIN_BENCH_FLAC, "flac", "FLAC");
}

// The order is the warm run, the cold run, then the floor, which takes the path of the warm run's
// converted file. That file must stay until the floor is measured and the two outputs are
// compared.
bool Benchmark::TagRows(const std::string& fixture, const std::string& extension, const std::string& kind) {
    Progress("g: tags of " + Count(m_sizes.tagFiles) + " " + kind + " files");
    const std::string folder = m_scratch.MakeFolder("tags-" + extension);
    const std::string start = m_scratch.MakeFolder("start-tags-" + extension);
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < m_sizes.tagFiles; ++i) {
        // The buffer fits the largest 64-bit count: 6 characters for "/track", up to 20 digits,
        // the dot and the terminator make 28. Four digits are a minimum width, so larger numbers
        // just get longer.
        char name[32];
        std::snprintf(name, sizeof name, "/track%04zu.", i + 1);
        // The piece starts with a slash and ends with the dot, so the first path ends in
        // "/track0001.mp3" for that extension.
        paths.push_back(folder + name + extension);
        std::filesystem::copy_file(fixture, paths.back());
    }
    // Unlike the other core applications here, this one keeps its tag option as constructed, since
    // tags are what is measured. Its own start folder keeps its log apart from theirs.
    CoreApp tags(start, m_ui);
    const std::string converted = m_scratch.Path() + "/converted-tags." + extension;
    const TagRun run = MeasureTags(tags.app, m_ui, paths, m_sizes.rounds, converted);
    if (!run.clean) {
        return Fail(run.problem);
    }
    // The files are copies of one fixture: after the first, every value is
    // one the job has met. The same job with each value converted, as for
    // files whose values all differ:
    tags.app.converter.SetJobMemo(false);
    const std::string coldConverted = m_scratch.Path() + "/converted-tags-cold." + extension;
    const TagRun cold = MeasureTags(tags.app, m_ui, paths, m_sizes.rounds, coldConverted);
    // The memo is switched back on before the cold run's result is checked, so the early return
    // below can't leave it off.
    tags.app.converter.SetJobMemo(true);
    if (!cold.clean) {
        return Fail(cold.problem);
    }
    const TagFloorRun floor = MeasureTagFloor(fixture, converted, paths, m_sizes.rounds);
    if (!floor.clean) {
        return Fail(floor.problem);
    }
    // The memo may change only the speed. Both output files must match byte for byte, or the two
    // times would describe different work.
    if (ReadWholeFile(converted) != ReadWholeFile(coldConverted)) {
        return Fail("the tags converted with and without the job's memo differ");
    }
    std::filesystem::remove(converted);
    std::filesystem::remove(coldConverted);
    const double fields = static_cast<double>(run.fieldsChanged) / static_cast<double>(run.files);
    // The floor does the same edits with the library alone, so the ratio shows what the program
    // adds: 300 µs against 250 µs is 1.2.
    const double ratio = run.microsPerFile / floor.microsPerFile;
    m_table.Add(
        {"g0", "TagLib alone: open, set the fields g changes (" + Count(floor.fieldsPerFile) + "), save (" + kind + ")",
         Count(run.files), Micros(floor.microsPerFile), "", "", ""});
    m_table.Add({"g", "tag conversion of small " + kind + " files (" + Fixed(fields, 0) + " fields changed per file)",
                 Count(run.files), Micros(run.microsPerFile), "g/g0 " + Ratio(ratio), "<= 1.5",
                 m_table.Verdict(ratio <= 1.5)});
    m_table.Add({"g", "the same, every value converted (as if no two files shared one)", Count(cold.files),
                 Micros(cold.microsPerFile), "g/g0 " + Ratio(cold.microsPerFile / floor.microsPerFile), "", ""});
    m_table.Add({"g", "their restore, per field", Count(run.fieldsChanged) + " rec", Micros(run.restoreMicrosPerRecord),
                 "", "", ""});
    std::filesystem::remove_all(folder);
    return true;
}

// Peak memory is measured in two separate processes, one on many files and one on few, so the
// table shows how it grows with the job. Both runs are made before the first row is added.
bool Benchmark::CommandLine(const std::string& cli) {
    Progress("memory: sorakin-cli on " + Count(m_sizes.cliItems) + " files");
    // This corpus has its own size and seed and is not a part of m_corpus. It is distinct within
    // itself, which is enough because its items get a folder of their own.
    const std::vector<CorpusItem> items = DistinctCorpus(m_core->app, m_sizes.cliItems, kSeed + 1);
    const std::string folder = m_scratch.MakeFolder("cli-items");
    MakeItems(folder, items);
    const CliRun large =
        RunCliConversion(cli, m_scratch.MakeFolder("start-cli"), folder, NamesOf(items), m_scratch.Path() + "/cli.out");
    if (!large.clean) {
        return Fail(large.problem);
    }
    std::filesystem::remove_all(folder);
    // Tree later divides by this time, taken from the large run because that is closer to the tree
    // in size.
    m_largeCliMicros = large.seconds * 1e6 / static_cast<double>(large.items);
    // The small run takes the front of the same corpus, so cliItems must be at least smallJob.
    const std::vector<CorpusItem> few(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(m_sizes.smallJob));
    const std::string fewFolder = m_scratch.MakeFolder("cli-few");
    MakeItems(fewFolder, few);
    const CliRun small = RunCliConversion(cli, m_scratch.MakeFolder("start-cli-few"), fewFolder, NamesOf(few),
                                          m_scratch.Path() + "/cli-few.out");
    if (!small.clean) {
        return Fail(small.problem);
    }
    m_table.Add({"mem", "sorakin-cli convert --yes, peak resident memory", Count(small.items),
                 Fixed(small.peakMiB, 1) + " MiB", "", "", ""});
    // The limit is in decimal megabytes while the column shows MiB, so the value is turned into
    // bytes first. A peak of 190 MiB is about 199.2 million bytes and passes; 191 MiB is about
    // 200.3 million and fails.
    m_table.Add({"mem",
                 "sorakin-cli convert --yes, peak resident memory (" +
                     Fixed(large.seconds * 1e6 / static_cast<double>(large.items), 1) + " µs per file)",
                 Count(large.items), Fixed(large.peakMiB, 1) + " MiB", "", "< 200 MB",
                 m_table.Verdict(large.peakMiB * 1024 * 1024 < 200e6)});
    return true;
}

bool Benchmark::Tree(const std::string& cli) {
    TreeShape shape;
    shape.artists = m_sizes.treeArtists;
    const std::string root = m_scratch.MakeFolder("tree");
    Progress("tree: sorakin-cli --recursive on " + Count(shape.Files()) + " files in " + Count(shape.Folders()) +
             " folders");
    // The number of items comes from the builder and is handed to the run as its expected count,
    // so the two can't drift apart when the shape changes.
    const std::size_t items = MakeLibraryTree(root, m_names, shape);
    const CliRun run =
        RunCliTreeConversion(cli, m_scratch.MakeFolder("start-tree"), root, items, m_scratch.Path() + "/tree.out");
    // The tree is removed before the result is checked, so it is gone on the failure path as well;
    // the run's figures are already held in memory.
    std::filesystem::remove_all(root);
    if (!run.clean) {
        return Fail(run.problem);
    }
    const double micros = run.seconds * 1e6 / static_cast<double>(run.items);
    // Against the flat job of about the same size (the memory figure's files,
    // all in one folder), which is the target; and against the flat 10,000-file job.
    const double ratio = micros / m_largeCliMicros;
    m_table.Add({"tree",
                 "sorakin-cli convert --recursive, whole process, a library of " + Count(shape.Folders()) + " folders",
                 Count(run.items), Micros(micros), "tree/flat" + Short(m_sizes.cliItems) + " " + Ratio(ratio), "<= 1.5",
                 m_table.Verdict(ratio <= 1.5)});
    // The flat job here has another size and other names than the memory figure's, so this
    // comparison is shown without a target.
    m_table.Add({"tree", "the same against the flat " + Count(m_sizes.largeJob) + "-file job", Count(run.items),
                 Micros(micros), "tree/e2e" + Short(m_sizes.largeJob) + " " + Ratio(micros / m_wholeMicros), "", ""});
    m_table.Add({"tree", "its peak resident memory", Count(run.items), Fixed(run.peakMiB, 1) + " MiB", "", "", ""});
    return true;
}

// Being told to leave the window out counts as success, so --no-window alone doesn't turn the exit
// status into 2.
bool Benchmark::Window(const std::string& gui) {
    if (!m_withWindow) {
        return true;
    }
    // A build without the desktop benchmark gets a row marked "n/a" and no verdict, so its absence
    // neither misses a target nor stops the run.
    if (!std::filesystem::exists(gui)) {
        m_table.Add({"h", "drop through the window: sorakin_bench_gui was not built", "", "", "", "<= 2 x c", "n/a"});
        return true;
    }
    Progress("h: " + Count(m_sizes.largeJob) + "-file drops through the window");
    std::vector<std::vector<std::string>> drops;
    for (int round = 0; round < m_sizes.windowDrops; ++round) {
        // Each drop gets fresh items in its own folder, because a conversion renames them and
        // nothing here restores them. The paths must carry the original names.
        const std::string folder = m_scratch.MakeFolder("window-" + std::to_string(round));
        MakeItems(folder, m_corpus);
        drops.push_back(PathsIn(folder, m_names));
    }
    const WindowRun run = RunWindowDrops(gui, m_scratch.MakeFolder("start-window"), drops, m_scratch.Path());
    if (!run.clean) {
        return Fail(run.problem);
    }
    double best = std::numeric_limits<double>::max();
    std::size_t lines = 0;
    // Each item writes an empty line and its header; a renamed one its names too.
    const std::size_t expectedLines = 2 * m_names.size() + CountChanged(m_names, m_converted);
    for (const WindowDrop& drop : run.drops) {
        // The status text must be exactly this one; a drop that ended in another state has no
        // comparable time.
        if (drop.status != "完了") {
            return Fail("a drop ended with the status text " + drop.status);
        }
        // The line count shows that the page received all messages. A drop that lost lines would
        // look faster than it is.
        if (drop.pageLines != expectedLines) {
            return Fail("the window's page got " + Count(drop.pageLines) + " lines, not " + Count(expectedLines));
        }
        best = std::min(best, drop.MicrosPerItem());
        lines = drop.pageLines;
    }
    // The same names went through the core without a window in Jobs, so this ratio is the cost of
    // the page and the progress display. At 12 µs in the core, the drop may take up to 24 µs per
    // item.
    const double ratio = best / m_c10Micros;
    m_table.Add({"h", "drop on the window (offscreen), " + Count(lines) + " page lines, progress shown",
                 Count(m_sizes.largeJob), Micros(best), "h/c" + Short(m_sizes.largeJob) + " " + Ratio(ratio), "<= 2",
                 m_table.Verdict(ratio <= 2)});
    m_table.Add({"h", "the desktop program's peak resident memory", "", Fixed(run.peakMiB, 1) + " MiB", "", "", ""});
    // This target is an absolute time and not a ratio, since it stands for how long a user waits
    // for the list to appear. The scrolling row below has no limit.
    m_table.Add({"pv", "the list before a conversion, open to its first paint", Count(run.previewRows),
                 Fixed(run.previewSeconds * 1000, 1) + " ms", "", "<= 2 s", m_table.Verdict(run.previewSeconds <= 2)});
    m_table.Add({"pv", "the same list scrolled to its end and painted", Count(run.previewRows),
                 Fixed(run.previewScrollSeconds * 1000, 1) + " ms", "", "", ""});
    return true;
}

} // namespace sorakin::bench

// SPDX-License-Identifier: GPL-2.0-or-later
#include "CliMemoryBench.h"

#include "BenchFolder.h"
#include "ChildRun.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sorakin::bench {

namespace {

// Builds a sorakin-cli command line, runs it as a child process with its output going to files and
// turns the outcome into a CliRun. RunCliConversion expects the items to be in itemFolder already
// and reports peak memory; TimeCliJob makes its own items and start folder and reports time. Both
// call a run clean only when the exit code is 0 and the announced items match the number given.
// Otherwise problem says what happened and ends with the last 300 bytes at most of the error
// output.
std::string Tail(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 300 ? text.substr(text.size() - 300) : text;
}

} // namespace

// The item lines are counted in Japanese: sorakin-cli is run with
// --language=ja, whatever the machine's language.
std::size_t CountHeaders(const std::string& outputPath) {
    std::ifstream in(outputPath, std::ios::binary);
    std::string line;
    std::size_t headers = 0;
    while (std::getline(in, line)) {
        // rfind with position 0 can match only at the start of the line, so the same text further
        // along is not counted.
        headers += line.rfind("[変換]", 0) == 0 ? 1 : 0;
    }
    return headers;
}

CliRun RunCliConversion(const std::string& cliPath, const std::string& startFolder, const std::string& itemFolder,
                        const std::vector<std::string>& names, const std::string& outputPath) {
    CliRun run;
    run.items = names.size();
    std::vector<std::string> argv{
        cliPath, "--language=ja", "--start-folder=" + startFolder, "convert", "--yes", "--no-tags", "--romaji", "--"};
    argv.insert(argv.end(), names.begin(), names.end());
    for (const std::string& arg : argv) {
        // Each argument costs its bytes, the closing null and a pointer: a 20-byte name takes 29
        // bytes where pointers have 8. The environment is not included.
        run.argumentBytes += arg.size() + 1 + sizeof(char*);
    }
    const std::string errorPath = outputPath + ".err";
    const ChildResult child = RunChildMeasured(cliPath, argv, itemFolder, outputPath, errorPath);
    run.seconds = child.seconds;
    run.peakMiB = static_cast<double>(child.maxRssKiB) / 1024.0;
    const std::size_t headers = child.started ? CountHeaders(outputPath) : 0;
    run.clean = child.started && child.exitCode == 0 && headers == names.size();
    if (!run.clean) {
        run.problem = "sorakin-cli: " + (child.started ? "exit " + std::to_string(child.exitCode) : child.error) +
                      ", " + std::to_string(headers) + " items announced; " + Tail(errorPath);
    }
    return run;
}

CliRun TimeCliJob(const std::string& cliPath, const std::string& folder, const std::vector<CorpusItem>& items,
                  const std::vector<std::string>& sortedConverted, bool syncEachChange) {
    CliRun run;
    run.items = items.size();
    // Removal comes first, or names already converted by an earlier call would lie among the fresh
    // items.
    std::filesystem::remove_all(folder);
    const std::string itemFolder = folder + "/items";
    const std::string startFolder = folder + "/start";
    std::filesystem::create_directories(itemFolder);
    std::filesystem::create_directories(startFolder);
    MakeItems(itemFolder, items);
    const std::string startOption = "--start-folder=" + startFolder;
    std::vector<std::string> argv{cliPath, "--language=ja", startOption, "convert", "--yes", "--no-tags", "--romaji"};
    if (syncEachChange) {
        argv.emplace_back("--sync");
    }
    argv.emplace_back("--");
    for (const CorpusItem& item : items) {
        argv.push_back(item.name);
    }
    const std::string outputPath = folder + "/out.txt";
    const std::string errorPath = folder + "/err.txt";
    // The child changes to itemFolder before the exec, which is why the names can be relative; a
    // relative cliPath would be looked up from there too.
    const ChildResult child = RunChild(cliPath, argv, itemFolder, outputPath, errorPath);
    run.seconds = child.seconds;
    const std::size_t headers = child.started ? CountHeaders(outputPath) : 0;
    // The lists are compared element by element, so one missing, extra or differently ordered name
    // is enough to fail the run.
    const bool renamed = child.started && ListNames(itemFolder) == sortedConverted;
    run.clean = child.started && child.exitCode == 0 && headers == items.size() && renamed;
    if (!run.clean) {
        run.problem = "sorakin-cli" + std::string(syncEachChange ? " --sync" : "") + ": " +
                      (child.started ? "exit " + std::to_string(child.exitCode) : child.error) + ", " +
                      std::to_string(headers) + " items announced" +
                      (renamed ? "" : ", the folder does not hold the converted names") + "; " + Tail(errorPath);
    }
    return run;
}

} // namespace sorakin::bench

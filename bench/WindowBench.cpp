// SPDX-License-Identifier: GPL-2.0-or-later
#include "WindowBench.h"

#include "ChildRun.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace sorakin::bench {

namespace {

// Runs the desktop benchmark program in a child process and reads its timings back from the text
// it prints. Everything passes through files: the settings go into the start folder, each drop
// becomes a list file in scratch, and output and errors are captured beside them. An output file
// that cannot be opened reads as empty text, which leaves no preview rows and so makes the run
// unclean.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

WindowRun RunWindowDrops(const std::string& guiPath, const std::string& startFolder,
                         const std::vector<std::vector<std::string>>& drops, const std::string& scratch) {
    WindowRun run;
    {
        // The enclosing braces close this file, and so flush it, before the child starts and reads
        // it.
        std::ofstream ini(startFolder + "/sorakin.ini", std::ios::binary | std::ios::trunc);
        // In Japanese whatever the machine's language: the program's own texts,
        // untranslated, with the status 完了 the run checks for.
        ini << "[main]\nLanguage=ja\nConvOption=1\nConvTag=0\nDispConvBeforeDialog=0\nDispRestBeforeDialog=0\n"
               "DispConvRestAfterDialog=0\n[info]\nShow=1\nLeft=0\nTop=0\nWidth=480\nHeight=600\n";
    }
    std::vector<std::string> argv{guiPath, startFolder};
    for (std::size_t i = 0; i < drops.size(); ++i) {
        const std::string list = scratch + "/drop" + std::to_string(i) + ".txt";
        // Closed at the end of each pass, so every list is complete before the child starts. The
        // child reads one path per line, so a path must not contain a line break.
        std::ofstream out(list, std::ios::binary | std::ios::trunc);
        for (const std::string& path : drops[i]) {
            out << path << '\n';
        }
        argv.push_back(list);
    }
    const std::string outputPath = scratch + "/window.out";
    const std::string errorPath = scratch + "/window.err";
    const ChildResult child = RunChildMeasured(guiPath, argv, startFolder, outputPath, errorPath);
    run.peakMiB = static_cast<double>(child.maxRssKiB) / 1024.0;

    std::istringstream output(ReadText(outputPath));
    std::string word;
    // Words that start no known record are skipped one by one, including the rest of a status text
    // that contains blanks.
    while (output >> word) {
        if (word == "preview") {
            output >> run.previewRows >> run.previewSeconds >> run.previewScrollSeconds;
            continue;
        }
        if (word != "drop") {
            continue;
        }
        WindowDrop drop;
        int blocks = 0;
        // "drop 10 2.500000 12 13 完了" gives 10 items, 2.5 seconds and 12 page lines; the 13 is
        // read only to step over it and reach the status.
        output >> drop.items >> drop.seconds >> drop.pageLines >> blocks >> drop.status;
        run.drops.push_back(drop);
    }
    // The child prints its preview line after the drops, so a row count above 0 also shows that it
    // got that far.
    run.clean = child.started && child.exitCode == 0 && run.drops.size() == drops.size() && run.previewRows > 0;
    if (!run.clean) {
        std::string errors = ReadText(errorPath);
        // Keeps the end of the error text, where the last message stands: of 1000 bytes, the last
        // 400.
        if (errors.size() > 400) {
            errors = errors.substr(errors.size() - 400);
        }
        run.problem = "sorakin_bench_gui: " + (child.started ? "exit " + std::to_string(child.exitCode) : child.error) +
                      ", " + std::to_string(run.drops.size()) + " drops reported; " + errors;
    }
    return run;
}

} // namespace sorakin::bench

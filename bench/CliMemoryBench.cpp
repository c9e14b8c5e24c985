#include "CliMemoryBench.h"

#include "ChildRun.h"

#include <fstream>
#include <iterator>

namespace sorakin::bench {

namespace {

// Items the job announced on its output ("[変換]" header lines).
std::size_t CountHeaders(const std::string& outputPath) {
    std::ifstream in(outputPath, std::ios::binary);
    std::string line;
    std::size_t headers = 0;
    while (std::getline(in, line)) {
        headers += line.rfind("[変換]", 0) == 0 ? 1 : 0;
    }
    return headers;
}

std::string Tail(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.size() > 300 ? text.substr(text.size() - 300) : text;
}

} // namespace

CliRun RunCliConversion(const std::string& cliPath, const std::string& startFolder, const std::string& itemFolder,
                        const std::vector<std::string>& names, const std::string& outputPath) {
    CliRun run;
    run.items = names.size();
    std::vector<std::string> argv{cliPath, "--start-folder=" + startFolder, "convert", "--yes", "--no-tags", "--romaji",
                                  "--"};
    argv.insert(argv.end(), names.begin(), names.end());
    for (const std::string& arg : argv) {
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

} // namespace sorakin::bench

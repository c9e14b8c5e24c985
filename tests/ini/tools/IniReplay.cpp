// SPDX-License-Identifier: GPL-2.0-or-later
#include "IniReplay.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "ByteText.h"
#include "ScenarioReader.h"
#include "ini/Profile.h"

namespace sorakin::test {

namespace {

namespace fs = std::filesystem;

// Carries out a scenario line by line on one INI file at a time and collects the report in memory.
// Run hands each parsed line to Execute, which acts on the file of the current case and adds the
// line with its result to the report. A "case" line has to come before the commands that touch a
// file, because it chooses that file. The first problem ends the run.
constexpr const char* kNoEquivalent = "<no equivalent>";

// What the driver's C call would see of a string argument.
std::optional<std::string> CString(const ScenarioArg& arg) {
    if (arg.kind == ScenarioArg::Kind::Null) {
        return std::nullopt;
    }
    // With no NUL in the bytes, find returns npos and substr takes them all. "ab\0cd" becomes
    // "ab".
    return arg.bytes.substr(0, arg.bytes.find('\0'));
}

// Checks number and kinds of the arguments before Write, Read and Int index into them. String also
// accepts NULL, which those methods handle themselves, while Number accepts only a number.
bool ArgsAre(const ScenarioLine& line, std::initializer_list<ScenarioArg::Kind> kinds) {
    if (line.args.size() != kinds.size()) {
        return false;
    }
    std::size_t i = 0;
    for (ScenarioArg::Kind kind : kinds) {
        const ScenarioArg& arg = line.args[i++];
        bool stringLike = arg.kind == ScenarioArg::Kind::String || arg.kind == ScenarioArg::Kind::Null;
        if (kind == ScenarioArg::Kind::Number ? arg.kind != kind : !stringLike) {
            return false;
        }
    }
    return true;
}

class Replayer {
public:
    explicit Replayer(std::string workDir) : m_workDir(std::move(workDir)) {}

    // Returns false at the first bad line, with its number in error. Skipped lines are counted
    // too, so the number fits the scenario as seen in an editor.
    bool Run(std::istream& scenario, std::string& error) {
        m_out << "# acp 65001\n";
        std::string text;
        int number = 0;
        while (std::getline(scenario, text)) {
            ++number;
            ScenarioLine line = ReadScenarioLine(text);
            if (line.kind == ScenarioLine::Kind::Skip) {
                continue;
            }
            std::string problem = line.kind == ScenarioLine::Kind::Error ? line.error : Execute(line);
            if (!problem.empty()) {
                error = "line " + std::to_string(number) + ": " + problem;
                return false;
            }
        }
        Forget();
        return true;
    }

    std::string Output() const { return m_out.str(); }

private:
    using Kind = ScenarioArg::Kind;

    // An empty return means success, otherwise it is the message that stops the run. A failed
    // command adds nothing to the report.
    std::string Execute(const ScenarioLine& line) {
        const std::string& command = line.command;
        if (command == "case") {
            // The name becomes part of a path, and a slash would point into another folder.
            if (line.rest.empty() || line.rest.find('/') != std::string::npos) {
                return "bad case name";
            }
            // Must run while m_file still names the previous case, whose file it deletes.
            // RemoveFile then clears the new name as well, so a case begins without a file even if
            // its name was used before.
            Forget();
            m_file = m_workDir + "/" + line.rest + ".ini";
            RemoveFile();
            m_out << "\n== " << line.rest << "\n";
            return {};
        }
        if (command == "note") {
            m_out << "# " << line.rest << "\n";
            return {};
        }
        if (m_file.empty()) {
            return "command before the first case";
        }
        std::string result;
        if (command == "set") {
            std::string bytes;
            for (const ScenarioArg& arg : line.args) {
                if (arg.kind != Kind::String) {
                    return "set takes strings";
                }
                // Several strings are joined: "ab" "cd" writes 4 bytes. They skip CString, so NUL
                // bytes reach the file.
                bytes += arg.bytes;
            }
            std::ofstream file(m_file, std::ios::binary | std::ios::trunc);
            file << bytes;
            // Closing flushes the buffer, so a write error may show only now. Hence the stream is
            // tested afterwards.
            file.close();
            if (!file) {
                return "cannot write " + m_file;
            }
            // The file was changed without the profile functions, so what they remember of it has
            // to go before the next read.
            sorakin::ini::ForgetProfile(m_file);
            result = std::to_string(bytes.size()) + " bytes";
        } else if (command == "delete" && line.args.empty()) {
            result = RemoveFile() ? "1" : "0";
        } else if (command == "write" && ArgsAre(line, {Kind::String, Kind::String, Kind::String})) {
            result = Write(line);
        } else if (command == "read" && ArgsAre(line, {Kind::String, Kind::String, Kind::String, Kind::Number})) {
            result = Read(line);
        } else if (command == "int" && ArgsAre(line, {Kind::String, Kind::String, Kind::Number})) {
            result = Int(line);
        } else if (command == "dump" && line.args.empty()) {
            result = Dump();
        } else {
            return "unknown command or wrong arguments: " + line.text;
        }
        m_out << line.text << " => " << result << "\n";
        return {};
    }

    std::string Write(const ScenarioLine& line) {
        std::optional<std::string> section = CString(line.args[0]);
        std::optional<std::string> key = CString(line.args[1]);
        std::optional<std::string> value = CString(line.args[2]);
        if (!section || !key) {
            return kNoEquivalent;
        }
        // Views the local value, which lives until the call has returned.
        std::optional<std::string_view> view;
        if (value) {
            view = *value;
        }
        return sorakin::ini::WriteProfileString(m_file, *section, *key, view) ? "1" : "0";
    }

    std::string Read(const ScenarioLine& line) {
        std::optional<std::string> section = CString(line.args[0]);
        std::optional<std::string> key = CString(line.args[1]);
        if (!section || !key) {
            return kNoEquivalent;
        }
        std::string value = sorakin::ini::GetProfileString(m_file, *section, *key, CString(line.args[2]).value_or(""));
        // The length counts the bytes of the value, not of its printed form: an "a" and a tab
        // print as 2 "a\t".
        return std::to_string(value.size()) + " " + FormatBytes(value);
    }

    std::string Int(const ScenarioLine& line) {
        std::optional<std::string> section = CString(line.args[0]);
        std::optional<std::string> key = CString(line.args[1]);
        if (!section || !key) {
            return kNoEquivalent;
        }
        int value = sorakin::ini::GetProfileInt(m_file, *section, *key, static_cast<int>(line.args[2].number));
        // -1 prints as 4294967295.
        return std::to_string(static_cast<std::uint32_t>(value));
    }

    // Reads the file itself and not through the profile functions, so it shows what the writes
    // really left on disk.
    std::string Dump() {
        std::ifstream file(m_file, std::ios::binary);
        if (!file) {
            return "<no file>";
        }
        std::ostringstream bytes;
        bytes << file.rdbuf();
        std::string text = bytes.str();
        return std::to_string(text.size()) + " bytes " + FormatBytes(text);
    }

    bool RemoveFile() {
        std::error_code ignored;
        // The error code overload does not throw. A missing file and a failed removal both give
        // false and so print 0.
        bool removed = fs::remove(m_file, ignored);
        // Comes after the removal, so that later reads do not answer from the content of the
        // deleted file.
        sorakin::ini::ForgetProfile(m_file);
        return removed;
    }

    void Forget() {
        // m_file is empty until the first case, when there is nothing to remove.
        if (!m_file.empty()) {
            RemoveFile();
        }
    }

    std::string m_workDir;
    std::string m_file;
    std::ostringstream m_out;
};

} // namespace

// The output is taken over after a failed run as well, and then holds the results up to the bad
// line.
ReplayOutcome ReplayScenario(std::istream& scenario, const std::string& workDir) {
    Replayer replayer(workDir);
    ReplayOutcome outcome;
    outcome.ok = replayer.Run(scenario, outcome.error);
    outcome.output = replayer.Output();
    return outcome;
}

} // namespace sorakin::test

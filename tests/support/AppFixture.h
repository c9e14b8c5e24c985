// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A started program in a temporary start folder, for the core's tests: scripted
// user interface, recorded message lines, fixed clock, a work folder for items.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/CApplication.h"
#include "ini/Profile.h"
#include "messages/CBaseDebug.h"
#include "support/FakeUserInterface.h"
#include "support/LogKeyAccess.h"
#include "support/TempDir.h"

namespace sorakin::test {

// FakeUserInterface that lets a test act while a box is up (fix a file before
// answering Retry, for instance).
class ScriptedUserInterface : public FakeUserInterface {
public:
    messages::BoxAnswer ShowMessageBox(const std::string& text, messages::BoxButtons buttons) override {
        if (onBox) {
            onBox(text);
        }
        return FakeUserInterface::ShowMessageBox(text, buttons);
    }
    std::function<void(const std::string&)> onBox;
};

// One key of an INI file, as read in file order.
struct IniKey {
    std::string section;
    std::string key;
    std::string value;
    bool operator==(const IniKey&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const IniKey& k) {
    return out << "[" << k.section << "] " << k.key << "=" << k.value;
}

// The keys of an INI text in file order; blank lines are skipped.
inline std::vector<IniKey> ParseIni(const std::string& text) {
    std::vector<IniKey> keys;
    std::istringstream in(text);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        auto eq = line.find('=');
        keys.push_back({section, line.substr(0, eq), eq == std::string::npos ? "" : line.substr(eq + 1)});
    }
    return keys;
}

inline std::string ReadDataFile(const std::string& name) {
    std::ifstream in(DataPath(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const char* kNoTagLibrary = "/nonexistent/libmp3infp.so";

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directory(dir / "work"); }

    // Starts the program; the tag library's start-up lines are not kept.
    app::CApplication& StartApp(const std::string& tagLibrary = kNoTagLibrary) {
        app = std::make_unique<app::CApplication>(dir.Path(), ui, messages, tagLibrary);
        restore::LogKeyAccess(app->restoreLog).SetClock([this] { return clock; });
        page.lines.clear();
        return *app;
    }

    std::string Work(const std::string& name) const { return dir / ("work/" + name); }
    std::string WorkFolder() const { return dir / "work/"; }
    void MakeFile(const std::string& name, const std::string& bytes = "content") const {
        dir.WriteFile("work/" + name, bytes);
    }
    void MakeFolder(const std::string& name) const { std::filesystem::create_directory(Work(name)); }
    bool WorkExists(const std::string& name) const { return dir.Exists("work/" + name); }
    std::vector<std::string> WorkList() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "work")) {
            if (entry.path().filename() != "calls.log") {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string LogText() const { return dir.Exists("sorakin.log") ? dir.ReadFile("sorakin.log") : std::string(); }
    std::vector<IniKey> LogKeys() const { return ParseIni(LogText()); }
    std::string LogValue(const std::string& key) const {
        for (const IniKey& k : LogKeys()) {
            if (k.key == key) {
                return k.value;
            }
        }
        return "<missing>";
    }
    // Calls the fake tag library received, from calls.log of the work folder.
    std::vector<std::string> TagCalls() const {
        std::vector<std::string> calls;
        if (!dir.Exists("work/calls.log")) {
            return calls;
        }
        std::istringstream in(dir.ReadFile("work/calls.log"));
        for (std::string line; std::getline(in, line);) {
            calls.push_back(line);
        }
        return calls;
    }

    // Makes writes of sorakin.log fail (root ignores permissions, so the log's
    // name is taken by a folder), and gives it back.
    void BreakLog() {
        saved = LogText();
        std::filesystem::remove(dir / "sorakin.log");
        std::filesystem::create_directory(dir / "sorakin.log");
        ini::ForgetProfile(dir / "sorakin.log");
    }
    void MendLog() {
        std::filesystem::remove(dir / "sorakin.log");
        if (!saved.empty()) {
            dir.WriteFile("sorakin.log", saved);
        }
        ini::ForgetProfile(dir / "sorakin.log");
    }

    TempDir dir;
    ScriptedUserInterface ui;
    RecordingPage page;
    messages::CBaseDebug messages{&page};
    std::unique_ptr<app::CApplication> app;
    platform::LocalTime clock{2024, 3, 9, 7, 5, 30};
    std::string saved;
};

// A file the fake tag library loads: kind, fields, control lines.
inline std::string FakeMusic(int kind, const std::vector<std::pair<std::string, std::string>>& fields,
                             const std::vector<std::string>& controls = {}) {
    std::string text = "FAKETAG " + std::to_string(kind) + "\n";
    for (const auto& [field, value] : fields) {
        std::string escaped;
        for (char c : value) {
            escaped += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
        }
        text += field + "=" + escaped + "\n";
    }
    for (const auto& control : controls) {
        text += control + "\n";
    }
    return text;
}

} // namespace sorakin::test

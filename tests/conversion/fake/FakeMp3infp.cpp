// SPDX-License-Identifier: GPL-2.0-or-later
// A stand-in for libmp3infp.so in tests. A "music file" is a text file:
//   FAKETAG <kind>
//   FIELD=value          (value with \n, \r and \\ escaped)
//   !refuse=FIELD        SetValue of FIELD fails
//   !failsave=N          the first N saves of this file as it was written fail
//                        (a failed save leaves the file as it was)
//   !saveerrno=E         a failed save leaves errno E (a number) behind
//   !failload            Load fails
//   !unreadable=FIELD    GetValue of FIELD answers -2: there, but not readable
// Any other file, and a folder, loads with kind 0; a missing path fails. Every
// call is appended to calls.log in the folder of the current file.

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <cerrno>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

struct FakeFile {
    std::string path;
    int kind = 0;
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> controls;
    int failSave = 0;
};

FakeFile g_current;
std::string g_value;
std::map<std::string, int> g_failedSaves; // per file as written: path, inode and time

std::string FileVersion(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return path + ":" + std::to_string(status.st_ino) + ":" + std::to_string(status.st_mtim.tv_sec) + "." +
           std::to_string(status.st_mtim.tv_nsec);
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char c = text[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += c;
        }
    }
    return out;
}

void Log(const std::string& line) {
    if (g_current.path.empty()) {
        return;
    }
    std::ofstream out(fs::path(g_current.path).parent_path() / "calls.log", std::ios::app | std::ios::binary);
    out << line << '\n';
}

bool Write(const FakeFile& file) {
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out << "FAKETAG " << file.kind << '\n';
    for (const auto& [field, value] : file.fields) {
        out << field << '=' << Escape(value) << '\n';
    }
    for (const auto& control : file.controls) {
        out << control << '\n';
    }
    if (file.failSave > 0) {
        out << "!failsave=" << file.failSave << '\n';
    }
    return static_cast<bool>(out);
}

bool Refused(const std::string& field) {
    for (const auto& control : g_current.controls) {
        if (control == "!refuse=" + field) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) unsigned mp3infp_GetVer(void) {
    return 0x253;
}

__attribute__((visibility("default"))) int mp3infp_Load(void*, const char* path) {
    g_current = FakeFile{};
    g_current.path = path;
    Log(std::string("Load ") + path);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(path, error))) {
        return 1;
    }
    if (fs::is_directory(path, error)) {
        return 0;
    }
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line.rfind("FAKETAG ", 0) != 0) {
        return 0;
    }
    g_current.kind = std::stoi(line.substr(8));
    while (std::getline(in, line)) {
        if (line == "!failload") {
            return 1;
        }
        if (line.rfind("!failsave=", 0) == 0) {
            g_current.failSave = std::stoi(line.substr(10));
        } else if (line.rfind('!', 0) == 0) {
            g_current.controls.push_back(line);
        } else if (auto eq = line.find('='); eq != std::string::npos) {
            g_current.fields.emplace_back(line.substr(0, eq), Unescape(line.substr(eq + 1)));
        }
    }
    return 0;
}

__attribute__((visibility("default"))) int mp3infp_GetType(void) {
    Log("GetType");
    return g_current.kind;
}

__attribute__((visibility("default"))) int mp3infp_GetValue(const char* field, char** value) {
    Log(std::string("GetValue ") + field);
    for (const auto& control : g_current.controls) {
        if (control == std::string("!unreadable=") + field) {
            return -2;
        }
    }
    for (const auto& [name, text] : g_current.fields) {
        if (name == field) {
            g_value = text;
            *value = g_value.data();
            return 1;
        }
    }
    return 0;
}

__attribute__((visibility("default"))) int mp3infp_SetValue(const char* field, const char* value) {
    Log(std::string("SetValue ") + field);
    if (g_current.kind == 0 || Refused(field)) {
        return 1;
    }
    for (auto& [name, text] : g_current.fields) {
        if (name == field) {
            text = value;
            return 0;
        }
    }
    g_current.fields.emplace_back(field, value);
    return 0;
}

__attribute__((visibility("default"))) int mp3infp_Save(const char* path) {
    Log(std::string("Save ") + path);
    if (g_current.path != path || g_current.kind == 0) {
        return 1;
    }
    if (g_failedSaves[FileVersion(path)] < g_current.failSave) {
        g_failedSaves[FileVersion(path)] += 1;
        for (const auto& control : g_current.controls) {
            if (control.rfind("!saveerrno=", 0) == 0) {
                errno = std::stoi(control.substr(11));
            }
        }
        return 1;
    }
    g_current.failSave = 0; // used up
    return Write(g_current) ? 0 : 1;
}

} // extern "C"

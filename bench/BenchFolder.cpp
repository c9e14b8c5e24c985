// SPDX-License-Identifier: GPL-2.0-or-later
#include "BenchFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace sorakin::bench {

namespace fs = std::filesystem;

// Each line of the mount table is read as device, mount point and type, and the rest is ignored.
// When the table can't be opened, the loop doesn't run and the answer stays "unknown".
std::string FileSystemType(const std::string& path) {
    // The longest mount point that holds the path names its file system.
    std::ifstream mounts("/proc/self/mounts");
    std::string line;
    std::string best;
    std::string type = "unknown";
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string point;
        std::string kind;
        fields >> device >> point >> kind;
        // The character after the mount point must be a slash, so "/tmp" holds "/tmp/x" but not
        // "/tmpfiles". The root needs its own case, because "/tmp" has a "t" after the leading
        // slash.
        const bool holds =
            path == point || point == "/" ||
            (path.compare(0, point.size(), point) == 0 && path.size() > point.size() && path[point.size()] == '/');
        // With >=, the later of two mounts on the same point wins, as it covers the earlier one.
        if (holds && point.size() >= best.size()) {
            best = point;
            type = kind;
        }
    }
    return type;
}

BenchFolder::BenchFolder() {
    std::string base = "/dev/shm";
    if (!fs::is_directory(base) || FileSystemType(base) != "tmpfs") {
        const char* tmp = std::getenv("TMPDIR");
        // TMPDIR counts only as an absolute path; unset, empty or relative values give /tmp.
        base = tmp != nullptr && *tmp == '/' ? tmp : "/tmp";
    }
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = base + "/sorakin-bench-" + std::to_string(stamp + attempt);
        std::error_code error;
        // An existing folder makes this return false without an error, so it is never adopted (the
        // destructor would delete its contents). The next attempt adds one to the number in the
        // name.
        if (fs::create_directory(candidate, error)) {
            m_path = candidate;
            break;
        }
    }
    if (m_path.empty()) {
        throw std::runtime_error("cannot make a scratch folder under " + base);
    }
    m_where = FileSystemType(m_path) + " " + base;
}

BenchFolder::~BenchFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    fs::remove_all(m_path, error);
}

std::string BenchFolder::MakeFolder(const std::string& name) const {
    const std::string path = m_path + "/" + name;
    fs::create_directories(path);
    return path;
}

void MakeItems(const std::string& folder, const std::vector<CorpusItem>& items, const std::string& content) {
    for (const CorpusItem& item : items) {
        const std::string path = folder + "/" + item.name;
        if (item.folder) {
            fs::create_directory(path);
        } else {
            std::ofstream file(path, std::ios::binary);
            file << content;
            // A failed open also leaves the stream in a failed state, so this one check covers
            // opening and writing, even for empty content.
            if (!file) {
                throw std::runtime_error("cannot make " + path);
            }
        }
    }
}

std::vector<std::string> ListNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so lists can be compared only after sorting.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> SortedNames(const std::vector<CorpusItem>& items) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const CorpusItem& item : items) {
        names.push_back(item.name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace sorakin::bench

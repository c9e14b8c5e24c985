// SPDX-License-Identifier: GPL-2.0-or-later
#include "support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace sorakin::test {

namespace fs = std::filesystem;

// Makes a uniquely named folder under the system's temporary directory, works on names inside it,
// and deletes the whole tree on destruction. Setup, reading and writing throw on failure, while
// the cleanup ignores file system errors and removes what it can.
TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "sorakin-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the real
    // path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Make read-only folders writable again so that everything can go.
    for (auto it = fs::recursive_directory_iterator(m_path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // Both is_directory and permissions follow links, so a link is skipped lest a folder
        // outside the tree be changed. The rights are added before the iterator moves on and
        // descends into the folder.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    fs::permissions(m_path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_path, ignored);
}

void TempDir::WriteFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(*this / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    // One check covers a failed open too, since the stream stays in its failed state through the
    // write.
    if (!out) {
        throw std::runtime_error("cannot write " + name);
    }
}

std::string TempDir::ReadFile(const std::string& name) const {
    std::ifstream in(*this / name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + name);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::Exists(const std::string& name) const {
    std::error_code ignored;
    // The link itself is looked at, so a dangling symbolic link counts as existing.
    return fs::exists(fs::symlink_status(*this / name, ignored));
}

std::vector<std::string> TempDir::List() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_path)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified; sorting lets tests compare the list with a fixed one.
    std::sort(names.begin(), names.end());
    return names;
}

std::string DataPath(const std::string& name) {
    return std::string(SORAKIN_TEST_DATA) + "/" + name;
}

} // namespace sorakin::test

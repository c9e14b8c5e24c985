// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The library's current file: loaded by path, its fields read and set, saved.

#include <memory>
#include <mutex>
#include <string>

#include "tagmodule/TagFormat.h"

namespace sorakin::tags {

class TagSession {
public:
    // 0 loaded; -1 the path is missing or its music data cannot be read.
    int Load(const std::string& path);
    int Kind() const;
    // The field's text, null when absent; valid until the next call.
    const char* GetValue(const std::string& field);
    // True for a field the file holds in a form that cannot be read.
    bool Unreadable(const std::string& field) const;
    int SetValue(const std::string& field, const std::string& value);
    // The tags the file holds that are left alone, one a line as "reason:tag";
    // valid until the next call.
    const char* LeftAloneTags();
    int Save(const std::string& path);

    // Calls come from one job at a time; the lock only keeps a stray call harmless.
    std::mutex& Mutex() { return m_mutex; }

private:
    std::mutex m_mutex;
    std::unique_ptr<TagFormat> m_format;
    std::string m_returned;
};

// The one session of the process.
TagSession& CurrentSession();

} // namespace sorakin::tags

// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/TagSession.h"

#include "platform/FileSystem.h"
#include "tagmodule/FormatFactory.h"
#include "tagmodule/PlainFormat.h"
#include "tagmodule/ReadOnceStream.h"

namespace sorakin::tags {

// Holds the format object of the current file and forwards each call to it. Load drops the old
// format first, so after a failed load nothing is current: Kind gives 0, GetValue null, SetValue
// and Save -1. A path that exists but is no plain file gets a PlainFormat and counts as loaded.
// GetValue and LeftAloneTags both return a pointer into m_returned, so a call to one ends the life
// of the text the other gave.
int TagSession::Load(const std::string& path) {
    m_format.reset();
    const platform::PathLook look = platform::LookAtPath(path);
    if (look.kind == platform::PathKind::Missing) {
        return -1;
    }
    if (look.kind != platform::PathKind::File) {
        m_format = std::make_unique<PlainFormat>();
        return 0;
    }
    // The file is opened once: the format is told by its first bytes and read from there.
    ReadOnceStream stream(path);
    auto format = CreateFormatFor(path, stream);
    if (!format->ReadOpened(path, stream)) {
        return -1;
    }
    m_format = std::move(format);
    return 0;
}

int TagSession::Kind() const {
    return m_format ? m_format->Kind() : 0;
}

const char* TagSession::GetValue(const std::string& field) {
    if (!m_format) {
        return nullptr;
    }
    auto value = m_format->Get(field);
    if (!value) {
        return nullptr;
    }
    // The text moves into the member because the local optional ends with this call, and the
    // returned pointer must outlive it.
    m_returned = std::move(*value);
    return m_returned.c_str();
}

bool TagSession::Unreadable(const std::string& field) const {
    return m_format && m_format->Unreadable(field);
}

int TagSession::SetValue(const std::string& field, const std::string& value) {
    return m_format && m_format->Set(field, value) ? 0 : -1;
}

const char* TagSession::LeftAloneTags() {
    m_returned.clear();
    if (m_format) {
        for (const LeftAloneTag& tag : m_format->LeftAlone()) {
            m_returned += tag.reason == LeftAloneTag::Reason::Multiplexed ? "multiplexed:" : "layout:";
            m_returned += tag.tag + "\n";
        }
    }
    return m_returned.c_str();
}

int TagSession::Save(const std::string& path) {
    return m_format && m_format->Save(path) ? 0 : -1;
}

TagSession& CurrentSession() {
    // Built at the first call; the language makes that construction thread-safe, but not the later
    // use of the session.
    static TagSession session;
    return session;
}

} // namespace sorakin::tags

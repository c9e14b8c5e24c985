// SPDX-License-Identifier: GPL-2.0-or-later
// The exported C functions: nothing may escape them but a result code.

#include <exception>
#include <string>

#include "tagmodule/TagSession.h"
#include "tagmodule/mp3infp.h"

using sorakin::tags::CurrentSession;

namespace {

// Puts a plain C interface over the current TagSession. Functions that take pointers refuse null
// ones with -1, and work on the session goes as a lambda to Guarded, which holds the session's
// mutex for the whole call and turns a thrown exception into -1. State carries over from one call
// to the next through that session.
template <typename Call> int Guarded(Call call) {
    try {
        // Reaching the session and taking its lock happen inside the try, so a failure there also
        // ends as -1.
        std::lock_guard lock(CurrentSession().Mutex());
        return call(CurrentSession());
    } catch (...) {
        return -1;
    }
}

} // namespace

extern "C" {

unsigned mp3infp_GetVer(void) {
    return 0x255;
}

int mp3infp_Load(void* /*window*/, const char* path) {
    if (path == nullptr) {
        return -1;
    }
    return Guarded([path](sorakin::tags::TagSession& session) { return session.Load(path); });
}

int mp3infp_GetType(void) {
    return Guarded([](sorakin::tags::TagSession& session) { return session.Kind(); });
}

int mp3infp_GetValue(const char* field, char** value) {
    if (field == nullptr || value == nullptr) {
        return -1;
    }
    return Guarded([field, value](sorakin::tags::TagSession& session) {
        const char* text = session.GetValue(field);
        // A null text is split into two results, unreadable field or plain -1; in both cases
        // *value is left as the caller had it.
        if (text == nullptr) {
            return session.Unreadable(field) ? MP3INFP_VALUE_UNREADABLE : -1;
        }
        *value = const_cast<char*>(text);
        return 0;
    });
}

int mp3infp_SetValue(const char* field, const char* value) {
    if (field == nullptr || value == nullptr) {
        return -1;
    }
    return Guarded([field, value](sorakin::tags::TagSession& session) { return session.SetValue(field, value); });
}

int mp3infp_GetLeftAloneTags(char** tags) {
    if (tags == nullptr) {
        return -1;
    }
    return Guarded([tags](sorakin::tags::TagSession& session) {
        *tags = const_cast<char*>(session.LeftAloneTags());
        return 0;
    });
}

int mp3infp_Save(const char* path) {
    if (path == nullptr) {
        return -1;
    }
    return Guarded([path](sorakin::tags::TagSession& session) { return session.Save(path); });
}

} // extern "C"

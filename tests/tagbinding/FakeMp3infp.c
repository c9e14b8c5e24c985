// SPDX-License-Identifier: GPL-2.0-or-later
/* A stand-in tag library for the binding's tests: reports the version it was
   built with (none when FAKE_VERSION is not defined) and records the calls. */

#include <string.h>

// Exports a small tag interface with fixed results and keeps the latest recorded call as text,
// which fake_LastCall hands out. A few arguments steer the outcome: a path containing "missing"
// fails to load, READONLY refuses a value, and only INAM has one. The record is one static buffer
// without a lock, so calls must come from one thread at a time.
#define FAKE_EXPORT __attribute__((visibility("default")))

static char lastCall[512];
static char value[] = "fake value";

static void Record(const char* name, const char* first, const char* second) {
    // The last byte is never written and stays zero, so the text is always terminated. Each
    // strncat gets the room left less the terminator: after "Load" that is 512 - 4 - 1 = 507.
    // Longer text is cut.
    strncpy(lastCall, name, sizeof lastCall - 1);
    strncat(lastCall, " ", sizeof lastCall - strlen(lastCall) - 1);
    strncat(lastCall, first ? first : "", sizeof lastCall - strlen(lastCall) - 1);
    strncat(lastCall, " ", sizeof lastCall - strlen(lastCall) - 1);
    strncat(lastCall, second ? second : "", sizeof lastCall - strlen(lastCall) - 1);
}

#ifdef FAKE_VERSION
FAKE_EXPORT unsigned mp3infp_GetVer(void) {
    return FAKE_VERSION;
}
#endif

FAKE_EXPORT int mp3infp_Load(void* window, const char* path) {
    (void)window;
    Record("Load", path, "");
    return strstr(path, "missing") ? -1 : 0;
}

FAKE_EXPORT int mp3infp_GetType(void) {
    Record("GetType", "", "");
    return 7;
}

FAKE_EXPORT int mp3infp_GetValue(const char* field, char** text) {
    Record("GetValue", field, "");
    // Other fields leave *text as it was and still return 0, so a caller must clear its pointer
    // first. The text is static and must not be freed.
    if (strcmp(field, "INAM") == 0) {
        *text = value;
    }
    return 0;
}

FAKE_EXPORT int mp3infp_SetValue(const char* field, const char* text) {
    Record("SetValue", field, text);
    return strcmp(field, "READONLY") == 0 ? -1 : 0;
}

FAKE_EXPORT int mp3infp_Save(const char* path) {
    Record("Save", path, "");
    return 0;
}

FAKE_EXPORT const char* fake_LastCall(void) {
    return lastCall;
}

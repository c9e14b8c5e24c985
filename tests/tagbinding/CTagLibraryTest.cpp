// SPDX-License-Identifier: GPL-2.0-or-later
// The binding: which library is accepted, the two start-up lines, and the calls.

#include "tagbinding/CTagLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "messages/CBaseDebug.h"
#include "support/FakeUserInterface.h"
#include "support/TempDir.h"

namespace sorakin::test {
namespace {

// Loads fake libraries, and in one test the real one, through CTagLibrary and checks what is
// accepted, reported and passed on. Fake gives the path of a variant; IsInProcess and LastCall
// then look at that same library through the dynamic loader, past the binding. This shows both
// what arrived there and whether the library is still loaded. Messages end up as lines in m_page,
// which the tests compare whole.
std::string Fake(const std::string& name) {
    return std::string(SORAKIN_BIN_DIR) + "/fake_mp3infp_" + name + ".so";
}

bool IsInProcess(const std::string& path) {
    // RTLD_NOLOAD gives a handle only if the library is already loaded, but that handle counts as
    // a reference. Without the dlclose, the probe itself would keep the library in the process.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

std::string LastCall(const std::string& path) {
    // While the library is loaded this yields the same instance the binding uses, so its static
    // record of calls is the one read.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) {
        return "(not loaded)";
    }
    const auto lastCall = reinterpret_cast<const char* (*)()>(dlsym(handle, "fake_LastCall"));
    // Copied before dlclose, because the pointer leads into the library's own memory.
    std::string call = lastCall != nullptr ? lastCall() : "(no fake)";
    dlclose(handle);
    return call;
}

class TagLibraryBinding : public testing::Test {
protected:
    // Must stay before m_messages, which is given its address; members are also destroyed in
    // reverse order, so the page outlives its user.
    RecordingPage m_page;
    messages::CBaseDebug m_messages{&m_page};
    tagbinding::CTagLibrary m_library;
};

TEST_F(TagLibraryBinding, AcceptsVersion253) {
    EXPECT_TRUE(m_library.Load(m_messages, Fake("v253")));
    EXPECT_TRUE(m_library.IsLoaded());
    EXPECT_TRUE(m_page.lines.empty());
}

TEST_F(TagLibraryBinding, RefusesAnOlderLibraryOrOneWithoutVersionAndReleasesIt) {
    for (const char* fake : {"v252", "nover"}) {
        SCOPED_TRACE(fake);
        // Both rounds share the page; without this the second would find two lines.
        m_page.lines.clear();
        EXPECT_FALSE(m_library.Load(m_messages, Fake(fake)));
        EXPECT_FALSE(m_library.IsLoaded());
        EXPECT_FALSE(IsInProcess(Fake(fake)));
        EXPECT_EQ(m_page.lines, std::vector<std::string>{"[◆エラー]mp3infp.dll v2.53以降が必要です"});
        // Not loaded: nothing reaches a library.
        EXPECT_NE(m_library.LoadFile("/x.mp3"), 0);
        std::string value;
        EXPECT_FALSE(m_library.GetValue("INAM", value));
    }
}

TEST_F(TagLibraryBinding, MissingLibraryWritesTheLoadLine) {
    EXPECT_FALSE(m_library.Load(m_messages, Fake("missing")));
    EXPECT_FALSE(m_library.IsLoaded());
    EXPECT_EQ(m_page.lines, std::vector<std::string>{"[◆エラー]mp3infp.dllの読み込みに失敗しました"});
}

TEST_F(TagLibraryBinding, CallsReachTheLibraryAndReleaseUnloadsIt) {
    ASSERT_TRUE(m_library.Load(m_messages, Fake("v253")));
    EXPECT_EQ(m_library.LoadFile("/music/曲.ogg"), 0);
    // The trailing space is part of the record: the fake puts a space before its second argument
    // even when that is empty, as it is for Load and Save.
    EXPECT_EQ(LastCall(Fake("v253")), "Load /music/曲.ogg ");
    EXPECT_NE(m_library.LoadFile("/music/missing.ogg"), 0);
    // The fake answers 7 whatever was loaded, so the kind is Ogg even after the failed load above.
    EXPECT_EQ(m_library.GetType(), tagbinding::TagKind::Ogg);

    std::string value = "untouched";
    // For IART the fake returns 0 but sets no text. The binding has to report that as no value and
    // leave the caller's string alone.
    EXPECT_FALSE(m_library.GetValue("IART", value));
    EXPECT_EQ(value, "untouched");
    EXPECT_TRUE(m_library.GetValue("INAM", value));
    EXPECT_EQ(value, "fake value");

    EXPECT_EQ(m_library.SetValue("ICMT", "一行目\n二行目"), 0);
    EXPECT_EQ(LastCall(Fake("v253")), "SetValue ICMT 一行目\n二行目");
    // The fake refuses this one field, which shows that its error code comes back through the
    // binding.
    EXPECT_NE(m_library.SetValue("READONLY", "x"), 0);
    EXPECT_EQ(m_library.Save("/music/曲.ogg"), 0);
    EXPECT_EQ(LastCall(Fake("v253")), "Save /music/曲.ogg ");

    m_library.Release();
    EXPECT_FALSE(m_library.IsLoaded());
    // Holds only if each LastCall above gave back its handle.
    EXPECT_FALSE(IsInProcess(Fake("v253")));
    EXPECT_NE(m_library.Save("/music/曲.ogg"), 0);
}

// Without a name, the library beside the program is loaded: ours, on real files.
TEST_F(TagLibraryBinding, LoadsOurLibraryBesideTheProgram) {
    // The lines below need a loaded library and file, so these checks stop the test at once.
    ASSERT_TRUE(m_library.Load(m_messages));
    EXPECT_TRUE(m_page.lines.empty());
    ASSERT_EQ(m_library.LoadFile(DataPath("audio/id3v23.mp3")), 0);
    EXPECT_EQ(m_library.GetType(), tagbinding::TagKind::Mp3);
    std::string title;
    ASSERT_TRUE(m_library.GetValue("INAM_v2", title));
    EXPECT_EQ(title, "東京の空");
}

} // namespace
} // namespace sorakin::test

// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace sorakin::platform {
namespace {

// libkakasi is a dependency of the program, so it is always there to load.
constexpr const char* kLibrary = "libkakasi.so.2";

TEST(DynamicLibraryTest, OpensByNameAndFindsSymbols) {
    DynamicLibrary library;
    ASSERT_TRUE(library.Open(kLibrary)) << library.LastError();
    EXPECT_TRUE(library.IsOpen());
    EXPECT_NE(library.Symbol("kakasi_do"), nullptr);
    EXPECT_EQ(library.Symbol("no_such_function_here"), nullptr);
    EXPECT_FALSE(library.LastError().empty());
    library.Close();
    EXPECT_FALSE(library.IsOpen());
    EXPECT_EQ(library.Symbol("kakasi_do"), nullptr);
}

TEST(DynamicLibraryTest, ReportsALibraryThatCannotBeLoaded) {
    DynamicLibrary library;
    EXPECT_FALSE(library.Open("/nonexistent/folder/libnothing.so"));
    EXPECT_FALSE(library.IsOpen());
    EXPECT_FALSE(library.LastError().empty());
    EXPECT_FALSE(library.OpenIsolated("/nonexistent/folder/libnothing.so"));
    EXPECT_FALSE(library.IsOpen());
}

TEST(DynamicLibraryTest, IsolatedCopiesHaveGlobalsOfTheirOwn) {
    DynamicLibrary shared;
    DynamicLibrary first;
    DynamicLibrary second;
    ASSERT_TRUE(shared.Open(kLibrary)) << shared.LastError();
    ASSERT_TRUE(first.OpenIsolated(kLibrary)) << first.LastError();
    ASSERT_TRUE(second.OpenIsolated(kLibrary)) << second.LastError();
    // A global of the library (its romaji capitalisation switch) lives at three places.
    void* inShared = shared.Symbol("romaji_capitalize");
    void* inFirst = first.Symbol("romaji_capitalize");
    void* inSecond = second.Symbol("romaji_capitalize");
    ASSERT_NE(inShared, nullptr);
    ASSERT_NE(inFirst, nullptr);
    ASSERT_NE(inSecond, nullptr);
    EXPECT_NE(inShared, inFirst);
    EXPECT_NE(inFirst, inSecond);
    EXPECT_NE(inShared, inSecond);
}

TEST(DynamicLibraryTest, OpeningAgainReplacesTheIsolatedCopy) {
    DynamicLibrary library;
    ASSERT_TRUE(library.OpenIsolated(kLibrary)) << library.LastError();
    ASSERT_TRUE(library.Open(kLibrary)) << library.LastError();
    DynamicLibrary shared;
    ASSERT_TRUE(shared.Open(kLibrary));
    // Now the ordinary copy: the same globals as any other ordinary handle.
    EXPECT_EQ(library.Symbol("romaji_capitalize"), shared.Symbol("romaji_capitalize"));
}

} // namespace
} // namespace sorakin::platform

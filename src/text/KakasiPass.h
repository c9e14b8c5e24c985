// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One KAKASI pass: its fixed option list and the four library calls that run it,
// on the program's own libkakasi or on an isolated copy of it.

#include <optional>
#include <string>
#include <vector>

namespace sorakin::text {

// An argument vector for kakasi_getopt_argv; the first element is the program
// name, which the library skips.
using KakasiOptions = std::vector<std::string>;

// {"kakasi", "-isjis", "-w", "-kK"}: Shift_JIS in, words split by spaces,
// half-width katakana made full-width.
const KakasiOptions& Pass1Options();
// {"kakasi", "-Ha", "-Ka", "-Ja", "-Ea", "-ka"}: everything to ASCII.
const KakasiOptions& Pass2RomajiOptions();
// {"kakasi", "-Hk", "-Kk", "-Jk", "-Ea"}: kana and kanji to half-width katakana.
const KakasiOptions& Pass2KanaOptions();
// {"kakasi", "-JK", "-HK", "-Ea"}: kanji and hiragana to full-width katakana,
// JIS letters and symbols to ASCII, katakana as it is: the reading of each
// word pass 1 split.

const KakasiOptions& Pass2ReadingOptions();

// The calls of one libkakasi copy. A string from convert must be released by
// the freeString of the same copy (each copy has its own C library).
struct KakasiApi {
    int (*getoptArgv)(int, char**) = nullptr;
    char* (*convert)(char*) = nullptr;
    int (*closeKanwadict)() = nullptr;
    int (*freeString)(char*) = nullptr;
};

// The libkakasi the program is linked with.
KakasiApi LinkedKakasi();

// Closes the dictionary an earlier parse opened and parses the options anew
// (which reopens it); the result of kakasi_getopt_argv, 0 on success.
int ParseKakasiOptions(const KakasiApi& api, const KakasiOptions& options);

// kakasi_do on input, copied out and released; nullopt when it gave no string.
std::optional<std::string> RunKakasi(const KakasiApi& api, const std::string& input);

} // namespace sorakin::text

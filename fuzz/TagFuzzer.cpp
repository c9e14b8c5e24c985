// SPDX-License-Identifier: GPL-2.0-or-later
// Feeds fuzzed bytes to the tag library as a music file of each kind: load,
// read every field, set some, save, and read the result again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tagmodule/mp3infp.h"

namespace {

// The first input byte picks one; fuzz/run-tag-fuzzer seeds each fixture with its index.
const char* const kExtensions[] = {".mp3",  ".wav", ".wma", ".ogg", ".ape", ".m4a", ".rmp",  ".txt", ".flac",
                                   ".opus", ".oga", ".spx", ".wv",  ".mpc", ".tta", ".aiff", ".avi", ".vqf"};
// Taken from the table's size, so an added extension is reachable at once. With 18 entries a first
// byte of 20 picks index 2, ".wma".
constexpr std::size_t kExtensionCount = sizeof kExtensions / sizeof kExtensions[0];

// The same names serve for reading and for setting. Their order decides which field an input byte
// picks, so reordering them changes what a stored input does.
const char* const kFields[] = {
    "INAM_v1",  "INAM_v2",  "INAM_rmp",  "INAM_APE", "IART_v1",  "IART_v2",  "IART_rmp", "IART_APE", "IPRD_v1",
    "IPRD_v2",  "IPRD_rmp", "IPRD_APE",  "ICMT_v1",  "ICMT_v2",  "ICMT_rmp", "ICMT_APE", "IGNR_v2",  "IGNR_rmp",
    "IGNR_APE", "ICOP_v2",  "ICOP_rmp",  "ISFT_v2",  "ISFT_rmp", "COMP_v2",  "OART_v2",  "ENC2_v2",  "ISRC_rmp",
    "IENG_rmp", "TRACK_v2", "TRACK_APE", "INAM",     "IART",     "IPRD",     "ICMT",     "ICRD",     "IGNR",
    "ICOP",     "ISFT",     "ISRC",      "IENG",     "TRACK",    "IGRP",     "COMPOSER", "TOOL",     "FILE",
    "INAM#2",   "IART#2",   "IART#3",    "ICMT#2",   "IART_v2#2"};

const char* const kValues[] = {"toukyou", "東京の空", "ｶﾀｶﾅ", "한국어", " blanks ", "一行目\n二行目", ""};

std::string TempPath(const char* extension) {
    // Set up once per process. The process id in the name keeps fuzzers running side by side from
    // overwriting each other's files.
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("sorakin-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return (folder / (std::string("input") + extension)).string();
}

void ReadAll() {
    for (const char* field : kFields) {
        // Reset for each field, so a call that sets nothing is skipped instead of reading the
        // previous field's pointer again.
        char* value = nullptr;
        mp3infp_GetValue(field, &value);
        if (value != nullptr) {
            // The volatile store keeps the length from being optimised away, so the text is really
            // walked up to its terminating zero.
            volatile std::size_t length = std::string(value).size();
            (void)length;
        }
    }
}

} // namespace

// Byte 0 picks the extension, byte 1 the fields and values to set, and the rest becomes the file's
// contents.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const std::string path = TempPath(kExtensions[data[0] % kExtensionCount]);
    const uint8_t choice = data[1];
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(size - 2));
    }
    // A file the library refuses is an ordinary result for fuzzed bytes, not a finding.
    if (mp3infp_Load(nullptr, path.c_str()) != 0) {
        return 0;
    }
    mp3infp_GetType();
    ReadAll();
    // Two fields picked by the input, set to one of the sample values.
    for (int i = 0; i < 2; ++i) {
        // With 50 fields and 7 values, a choice of 3 sets field 3 to value 3, then field 100 % 50
        // = 0 to value 4. The step of 97 means the two fields always differ.
        const char* field = kFields[(choice + 97u * i) % (sizeof kFields / sizeof kFields[0])];
        const char* value = kValues[(choice + i) % (sizeof kValues / sizeof kValues[0])];
        mp3infp_SetValue(field, value);
    }
    // Loading the saved file again runs the reading code over what the library itself wrote.
    if (mp3infp_Save(path.c_str()) == 0 && mp3infp_Load(nullptr, path.c_str()) == 0) {
        ReadAll();
    }
    return 0;
}

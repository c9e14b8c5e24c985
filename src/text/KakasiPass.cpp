// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/KakasiPass.h"

extern "C" {
#include <libkakasi.h>
}

namespace sorakin::text {

// Supplies the option lists, each built on first use, and runs a pass through whichever KakasiApi
// is given. RunKakasi takes no options, so ParseKakasiOptions must have run before it on the same
// api.
const KakasiOptions& Pass1Options() {
    static const KakasiOptions options{"kakasi", "-isjis", "-w", "-kK"};
    return options;
}

const KakasiOptions& Pass2RomajiOptions() {
    static const KakasiOptions options{"kakasi", "-Ha", "-Ka", "-Ja", "-Ea", "-ka"};
    return options;
}

const KakasiOptions& Pass2KanaOptions() {
    static const KakasiOptions options{"kakasi", "-Hk", "-Kk", "-Jk", "-Ea"};
    return options;
}

const KakasiOptions& Pass2ReadingOptions() {
    static const KakasiOptions options{"kakasi", "-JK", "-HK", "-Ea"};
    return options;
}

KakasiApi LinkedKakasi() {

    return KakasiApi{&kakasi_getopt_argv, &kakasi_do, &kakasi_close_kanwadict, &kakasi_free};
}

int ParseKakasiOptions(const KakasiApi& api, const KakasiOptions& options) {
    api.closeKanwadict();
    // The library wants writable strings; it keeps none of them after the call.
    std::vector<std::string> copies(options);
    // These pointers lead into copies, which must stay alive and unresized until the call returns.
    std::vector<char*> argv;
    argv.reserve(copies.size() + 1);
    for (std::string& option : copies) {
        argv.push_back(option.data());
    }
    // The closing null is not counted: Pass1Options gives a count of 4 and five entries.
    argv.push_back(nullptr);
    return api.getoptArgv(static_cast<int>(copies.size()), argv.data());
}

std::optional<std::string> RunKakasi(const KakasiApi& api, const std::string& input) {
    // convert wants a writable C string, so input stays untouched and text after an embedded NUL
    // is not seen.
    std::string buffer(input);
    char* output = api.convert(buffer.data());
    if (output == nullptr) {
        return std::nullopt;
    }
    std::string result(output);
    api.freeString(output);
    return result;
}

} // namespace sorakin::text

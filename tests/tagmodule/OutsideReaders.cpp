// SPDX-License-Identifier: GPL-2.0-or-later
#include "OutsideReaders.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

namespace sorakin::test {
namespace {

// Single quotes around the argument for /bin/sh.
std::string Quoted(const std::string& text) {
    // Inside single quotes the shell takes every character literally except the quote itself, so
    // each one closes the string, adds an escaped quote and opens it again: it's becomes
    // 'it'\''s'. The Python scripts, with their line breaks and quotes, reach the program
    // unchanged this way.
    std::string quoted = "'";
    for (const char ch : text) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

// The status is what pclose returns, a wait status and not the bare exit code, so callers only
// compare it with 0. It stays -1 when the pipe could not be opened.
struct Output {
    std::string text;
    int status = -1;
};

// Hands the command to the shell and collects its standard output until the command closes it.
Output Run(const std::string& command) {
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    std::array<char, 65536> buffer{};
    std::size_t got = 0;
    while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        // Appending by count keeps NUL bytes, which raw PCM samples contain.
        output.text.append(buffer.data(), got);
    }
    output.status = pclose(pipe);
    return output;
}

// The shell's own lookup answers through its exit status. The name goes in unquoted, so it has to
// be a plain word.
bool HasProgram(const std::string& name) {
    return Run("command -v " + name + " >/dev/null 2>&1").status == 0;
}

// The Python that has mutagen: Debian's python3-mutagen lives in the system's python3.
std::string PythonWithMutagen() {
    // The import itself is tried, since the first python3 on the PATH may be another installation
    // without the module.
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        if (Run(std::string(python) + " -c 'import mutagen' >/dev/null 2>&1").status == 0) {
            return python;
        }
    }
    return std::string();
}

// Undoes the scripts' hex(): "e381" gives the two bytes E3 81. An empty line gives an empty
// string, and characters that are not hexadecimal make stoi throw.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// Prints each value as one line of hexadecimal UTF-8, so that line breaks survive.
constexpr const char* kMutagenScript = R"(
import sys, mutagen, mutagen.apev2, mutagen.id3
path = sys.argv[1]
values = set()
def add(value):
    if isinstance(value, (list, tuple)):
        for item in value:
            add(item)
    elif hasattr(value, 'text'):
        add(value.text)
    elif isinstance(value, bytes):
        pass
    else:
        values.update(str(value).split('\0'))
f = mutagen.File(path)
if f is not None and f.tags is not None:
    for key in f.tags.keys():
        add(f.tags[key])
try:
    for key, value in mutagen.apev2.APEv2(path).items():
        if value.kind == mutagen.apev2.TEXT:
            add(list(value))
except mutagen.apev2.error:
    pass
with open(path, 'rb') as stream:
    data = stream.read()
if len(data) >= 128 and data[-128:-125] == b'TAG':
    frames = mutagen.id3.ParseID3v1(data[-128:])
    if frames:
        for frame in frames.values():
            add(frame)
for value in values:
    print(value.encode('utf-8', 'surrogateescape').hex())
)";

// Prints "name=value" for each item of the main tag, as one line of hexadecimal UTF-8.
constexpr const char* kMutagenItemsScript = R"(
import sys, mutagen
f = mutagen.File(sys.argv[1])
items = set()
if f is not None and f.tags is not None:
    for key in f.tags.keys():
        value = f.tags[key]
        for item in (value if isinstance(value, list) else [value]):
            text = item.text if hasattr(item, 'text') else item
            for part in (text if isinstance(text, list) else [text]):
                items.add(str(key) + '=' + str(part))
for item in items:
    print(item.encode('utf-8', 'surrogateescape').hex())
)";

} // namespace

std::set<std::string> MutagenItems(const std::string& path) {
    const std::string python = PythonWithMutagen();
    if (python.empty()) {
        // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with an
        // empty set.
        ADD_FAILURE() << "mutagen is missing: install the Debian package python3-mutagen";
        return {};
    }
    // With -c the argument after the script becomes sys.argv[1], the path it opens.
    const Output output = Run(python + " -c " + Quoted(kMutagenItemsScript) + " " + Quoted(path));
    if (output.status != 0) {
        ADD_FAILURE() << "mutagen cannot read " << path;
        return {};
    }
    std::set<std::string> items;
    std::istringstream lines(output.text);
    for (std::string line; std::getline(lines, line);) {
        items.insert(FromHex(line));
    }
    return items;
}

// The samples come out as headerless PCM, so tags and container layout do not enter the digest and
// a save that only touches tags leaves it equal.
std::string DecodedAudioDigest(const std::string& path) {
    if (!HasProgram("ffmpeg")) {
        ADD_FAILURE() << "ffmpeg is missing: install the Debian package ffmpeg";
        return std::string();
    }
    const Output output = Run("ffmpeg -v error -i " + Quoted(path) + " -f s16le - 2>/dev/null");
    // Empty output counts as a failure too, otherwise two files without any decoded audio would
    // compare as equal.
    if (output.status != 0 || output.text.empty()) {
        ADD_FAILURE() << "ffmpeg cannot decode " << path;
        return std::string();
    }
    // FNV-1a over the samples: equal audio, equal digest.
    unsigned long long hash = 1469598103934665603ULL;
    for (const char byte : output.text) {
        // Without the cast a byte from 0x80 up would be sign-extended where char is signed and
        // flip the upper bits of the hash. The product wraps modulo 2^64.
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
    }
    // The byte count in front keeps streams of different lengths apart even if their hashes
    // collide.
    return std::to_string(output.text.size()) + ":" + std::to_string(hash);
}

// Equal values from different tags merge in the set, so a result shows that a value is present
// somewhere in the file, not in which tag or how often.
std::set<std::string> MutagenValues(const std::string& path) {
    const std::string python = PythonWithMutagen();
    if (python.empty()) {
        ADD_FAILURE() << "mutagen is missing: install the Debian package python3-mutagen";
        return {};
    }
    const Output output = Run(python + " -c " + Quoted(kMutagenScript) + " " + Quoted(path));
    if (output.status != 0) {
        ADD_FAILURE() << "mutagen cannot read " << path;
        return {};
    }
    std::set<std::string> values;
    std::istringstream lines(output.text);
    // An empty value is printed as an empty line, which getline still delivers, so it enters the
    // set as an empty string.
    for (std::string line; std::getline(lines, line);) {
        values.insert(FromHex(line));
    }
    return values;
}

std::set<std::string> FfprobeValues(const std::string& path) {
    if (!HasProgram("ffprobe")) {
        ADD_FAILURE() << "ffprobe is missing: install the Debian package ffmpeg";
        return {};
    }
    const Output output =
        Run("ffprobe -v error -show_entries format_tags -of default=noprint_wrappers=1 " + Quoted(path));
    if (output.status != 0) {
        ADD_FAILURE() << "ffprobe cannot read " << path;
        return {};
    }
    std::set<std::string> values;
    std::istringstream lines(output.text);
    for (std::string line; std::getline(lines, line);) {
        // Only the first equals sign separates key from value: "TAG:title=a=b" yields "a=b". A
        // line without one adds nothing.
        const auto equals = line.find('=');
        if (equals != std::string::npos) {
            values.insert(line.substr(equals + 1));
        }
    }
    return values;
}

} // namespace sorakin::test

// SPDX-License-Identifier: GPL-2.0-or-later
#include "TagFiles.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

// Wraps the library's calls in std::string and cuts the audio out of a file's bytes, so a test can
// compare it before and after a save. AudioPayload reads the whole file and picks a parser by
// extension; the parsers walk the container on their own, without the library under test. The tag
// calls pass no handle between them, so a test calls LoadTags before it gets, sets or saves.
uint32_t Le32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    // Runs i through 3, 2, 1, 0, so the last byte ends up highest: 24 08 00 00 gives 0x0824. The
    // unsigned cast keeps bytes from 0x80 up from sign-extending.
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

uint32_t Be32(const std::string& bytes, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

std::string Extension(const std::string& path) {
    return std::filesystem::path(path).extension().string();
}

std::string MpegFrames(const std::string& bytes) {
    std::size_t begin = 0;
    if (bytes.compare(0, 3, "ID3") == 0) {
        const auto b = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[i])); };
        // The size holds seven bits per byte and leaves out the 10-byte header: 00 00 02 01 is
        // 257, so the frames begin at 267.
        begin = 10 + ((b(6) << 21) | (b(7) << 14) | (b(8) << 7) | b(9));
    }
    std::size_t end = bytes.size();
    if (end >= 128 && bytes.compare(end - 128, 3, "TAG") == 0) {
        end -= 128;
    }
    const auto ape = bytes.find("APETAGEX", begin);
    // A match inside the ID3v1 tag already cut off must not move the end back out.
    if (ape != std::string::npos && ape < end) {
        end = ape;
    }
    return bytes.substr(begin, end - begin);
}

std::string RiffChunk(const std::string& bytes, const std::string& id) {
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Le32(bytes, at + 4);
        if (bytes.compare(at, 4, id) == 0) {
            return bytes.substr(at + 8, size);
        }
        // Chunks start at even offsets: a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return std::string();
}

std::string OggAudioPages(const std::string& bytes) {
    std::string audio;
    std::size_t at = 0;
    while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
        const std::string granule = bytes.substr(at + 6, 8);
        const std::size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) {
            // The body length is the sum of the segment table: 255 and 10 make 265.
            body += static_cast<unsigned char>(bytes[at + 27 + i]);
        }
        const std::size_t start = at + 27 + segments;
        // Header pages, the comment's among them, have granule position 0 and are skipped, so a
        // longer comment doesn't change the result.
        if (granule != std::string(8, '\0')) {
            audio += bytes.substr(start, body);
        }
        at = start + body;
    }
    return audio;
}

std::string Mp4Atom(const std::string& bytes, const std::string& name) {
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Be32(bytes, at);
        if (bytes.compare(at + 4, 4, name) == 0) {
            return bytes.substr(at, size);
        }
        // A size below the 8-byte header can't lead to the next atom, and 0 would loop forever.
        if (size < 8) {
            break;
        }
        at += size;
    }
    return std::string();
}

} // namespace

int LoadTags(const std::string& path) {
    return mp3infp_Load(nullptr, path.c_str());
}

std::optional<std::string> GetTag(const std::string& field) {
    char* value = nullptr;
    mp3infp_GetValue(field.c_str(), &value);
    // Null means the field is absent, which tests tell apart from an empty value.
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

int SetTag(const std::string& field, const std::string& value) {
    return mp3infp_SetValue(field.c_str(), value.c_str());
}

int SaveTags(const std::string& path) {
    return mp3infp_Save(path.c_str());
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string CopyAudio(const TempDir& dir, const std::string& name, const std::string& copyName) {
    std::string copy = dir / (copyName.empty() ? name : copyName);
    WriteBytes(copy, ReadBytes(DataPath("audio/" + name)));
    return copy;
}

std::string AudioPayload(const std::string& path) {
    const std::string bytes = ReadBytes(path);
    const std::string extension = Extension(path);
    if (extension == ".mp3") {
        return MpegFrames(bytes);
    }
    if (extension == ".wav" || extension == ".rmp") {
        return RiffChunk(bytes, "data");
    }
    if (extension == ".wma") {
        const auto data = bytes.find(std::string("\x36\x26\xB2\x75\x8E\x66\xCF\x11", 8));
        return data == std::string::npos ? std::string() : bytes.substr(data);
    }
    if (extension == ".ogg") {
        return OggAudioPages(bytes);
    }
    if (extension == ".ape") {
        // Without an APE tag find gives npos, and substr then returns the whole file.
        return bytes.substr(0, bytes.find("APETAGEX"));
    }
    if (extension == ".m4a") {
        return Mp4Atom(bytes, "mdat");
    }
    // Fails the test, since two empty payloads would otherwise compare equal.
    ADD_FAILURE() << "no payload rule for " << path;
    return std::string();
}

} // namespace sorakin::test

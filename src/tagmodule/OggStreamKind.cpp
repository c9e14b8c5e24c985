// SPDX-License-Identifier: GPL-2.0-or-later
#include "tagmodule/OggStreamKind.h"

namespace sorakin::tags {
namespace {

constexpr std::size_t kPageHeader = 27;
// "\x7FFLAC", version, header count, "fLaC", then the STREAMINFO block (4 + 34 bytes).
constexpr std::size_t kFlacMappingHeader = 13 + 4 + 34;
constexpr unsigned char kFirstPageOfStream = 0x02;

// The length of the page at head[at] (header, lacing values and body), 0 when
// head does not hold all of it.
std::size_t PageLength(const std::string& head, std::size_t at) {
    if (head.size() < at + kPageHeader || head.compare(at, 4, "OggS") != 0) {
        return 0;
    }
    const std::size_t segments = static_cast<unsigned char>(head[at + 26]);
    if (head.size() < at + kPageHeader + segments) {
        return 0;
    }
    std::size_t length = kPageHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        length += static_cast<unsigned char>(head[at + kPageHeader + i]);
    }
    return head.size() < at + length ? 0 : length;
}

bool IsFirstPageAt(const std::string& head, std::size_t at) {
    return head.size() >= at + kPageHeader && head.compare(at, 4, "OggS") == 0 &&
           (static_cast<unsigned char>(head[at + 5]) & kFirstPageOfStream) != 0;
}

// What the first packet of the page at head[0] is.
OggKind PageKind(const std::string& head) {
    if (head.size() < kPageHeader || head.compare(0, 4, "OggS") != 0) {
        return {};
    }
    const std::size_t segments = static_cast<unsigned char>(head[26]);
    if (head.size() < kPageHeader + segments || segments == 0) {
        return {};
    }
    const std::size_t start = kPageHeader + segments;
    std::size_t length = 0;
    for (std::size_t i = 0; i < segments; ++i) {
        const auto lacing = static_cast<unsigned char>(head[kPageHeader + i]);
        length += lacing;
        if (lacing < 255) {
            break;
        }
    }
    const std::string packet = head.substr(start, length);
    const auto startsWith = [&packet](const std::string& prefix) {
        return packet.compare(0, prefix.size(), prefix) == 0;
    };
    if (packet.size() < 8) {
        if (packet.size() != length) {
            return {};
        }
        return packet == "fLaC" ? OggKind{OggContent::Unsupported, OggCodec::Flac, true}
                                : OggKind{OggContent::Unsupported};
    }
    if (startsWith(std::string("\x01vorbis", 7))) {
        return {OggContent::Supported, OggCodec::Vorbis};
    }
    if (startsWith("OpusHead")) {
        return {OggContent::Supported, OggCodec::Opus};
    }
    if (startsWith("Speex   ")) {
        return {OggContent::Supported, OggCodec::Speex};
    }
    if (startsWith("\x7F"
                   "FLAC")) {
        const bool whole = packet.size() >= kFlacMappingHeader && packet.compare(9, 4, "fLaC") == 0 &&
                           (static_cast<unsigned char>(packet[13]) & 0x7F) == 0;
        if (!whole && packet.size() < length) {
            return {}; // cut short: a broken file
        }
        return whole ? OggKind{OggContent::Supported, OggCodec::Flac}
                     : OggKind{OggContent::Unsupported, OggCodec::Flac, true};
    }
    return {OggContent::Unsupported};
}

} // namespace

OggKind OggKindOf(const std::string& head) {
    const OggKind first = PageKind(head);
    const std::size_t firstLength = PageLength(head, 0);
    if (first.content == OggContent::NotOgg || firstLength == 0 || !IsFirstPageAt(head, firstLength)) {
        return first;
    }
    // Every stream's first page comes before any other page of the file; the
    // first of them that starts an audio stream with a Vorbis comment counts.
    for (std::size_t at = 0; IsFirstPageAt(head, at);) {
        const OggKind page = PageKind(head.substr(at));
        if (page.content == OggContent::Supported) {
            return {OggContent::Multiplexed, page.codec};
        }
        const std::size_t length = PageLength(head, at);
        if (length == 0) {
            break;
        }
        at += length;
    }
    return {OggContent::Unsupported};
}

} // namespace sorakin::tags

// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Other programs' view of a music file after our save: ffmpeg's decoded audio
// and the tag values that mutagen or ffprobe read. A missing program fails the
// test with the Debian package that brings it.

#include <set>
#include <string>

namespace sorakin::test {

// A digest of the samples ffmpeg decodes (16-bit PCM); fails the test when ffmpeg
// is missing or cannot decode the file.
std::string DecodedAudioDigest(const std::string& path);

// Every text value of every tag mutagen finds (ID3v2, ID3v1, APEv2, Vorbis
// comment, ASF, MP4), a value with several parts as each part.
std::set<std::string> MutagenValues(const std::string& path);

// Every item of the file's main tag as mutagen reads it, as "name=value" (a
// value with several parts: an item for each part). Unlike MutagenValues it
// tells an empty attribute from a missing one.
std::set<std::string> MutagenItems(const std::string& path);

// Every value of the file's tags as ffprobe reads them (RIFF INFO lists).
std::set<std::string> FfprobeValues(const std::string& path);

} // namespace sorakin::test

// SPDX-License-Identifier: GPL-2.0-or-later
// Every fixture, converted and saved, is still a valid file to other programs:
// ffmpeg decodes the same samples, and mutagen (or ffprobe, for RIFF INFO lists)
// reads every value we set.

#include <filesystem>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "OutsideReaders.h"
#include "TagFiles.h"
#include "support/TestNames.h"
#include "tagmodule/mp3infp.h"

namespace sorakin::test {
namespace {

std::vector<std::string> FieldsOfKind(int kind) {
    switch (kind) {
    case 1:
        return {"INAM_v1", "INAM_v2",  "INAM_rmp", "INAM_APE", "IART_v1",  "IART_v2",  "IART_rmp", "IART_APE",
                "IPRD_v1", "IPRD_v2",  "IPRD_rmp", "IPRD_APE", "ICMT_v1",  "ICMT_v2",  "ICMT_rmp", "ICMT_APE",
                "IGNR_v2", "IGNR_rmp", "IGNR_APE", "ICOP_v2",  "ICOP_rmp", "ISFT_v2",  "ISFT_rmp", "COMP_v2",
                "OART_v2", "ENC2_v2",  "ISRC_rmp", "IENG_rmp", "TRACK_v2", "TRACK_APE"};
    case 2:
        return {"INAM",    "IART",    "IPRD",    "ICMT",    "ICRD",    "IGNR",    "ICOP",
                "ISFT",    "ISRC",    "IENG",    "INAM_v2", "IART_v2", "IPRD_v2", "ICMT_v2",
                "IGNR_v2", "ICOP_v2", "ISFT_v2", "COMP_v2", "OART_v2", "ENC2_v2", "TRACK_v2"};
    case 3:
        return {"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "ICOP", "ISFT", "ISRC", "IENG"};
    case 4:
        return {"INAM", "IART", "ICMT", "ICOP", "FILE"};
    case 5:
        return {"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK", "ICOP"};
    case 7:
        return {"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "TRACK"};
    case 8:
        return {"INAM",    "IART",    "IPRD",    "ICMT",    "ICRD",    "IGNR",    "TRACK",   "INAM_v1",
                "IART_v1", "IPRD_v1", "ICMT_v1", "INAM_v2", "IART_v2", "IPRD_v2", "ICMT_v2", "IGNR_v2",
                "ICOP_v2", "ISFT_v2", "COMP_v2", "OART_v2", "ENC2_v2", "TRACK_v2"};
    case 9:
        return {"INAM", "IART", "IPRD", "ICMT", "ICRD", "IGNR", "IGRP", "COMPOSER", "TOOL"};
    default:
        return {};
    }
}

// A WAV's ID3 chunk is read by mutagen, its INFO list by ffprobe.
enum class Reader { Mutagen, Ffprobe, MutagenAndFfprobe, AudioOnly };

// How the audio is compared: as ffmpeg decodes it, or, for the hand-made VQF
// file whose stand-in audio no decoder takes, as the bytes after its header.
enum class Audio { Decoded, BytesAfterVqfHeader };

struct ReaderCase {
    const char* file;
    Reader reader;
    Audio audio = Audio::Decoded;
};

std::string AudioOf(const std::string& path, Audio audio) {
    if (audio == Audio::Decoded) {
        return DecodedAudioDigest(path);
    }
    const std::string bytes = ReadBytes(path);
    const auto marker = bytes.find("DATA");
    return marker == std::string::npos ? std::string() : bytes.substr(marker);
}

void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.file;
}

const ReaderCase kFixtures[] = {
    {"all-tags.mp3", Reader::Mutagen},
    {"id3v23.mp3", Reader::Mutagen},
    {"legacy.mp3", Reader::Mutagen},
    {"plain.mp3", Reader::Mutagen},
    {"info.wav", Reader::Ffprobe},
    {"plain.wav", Reader::Ffprobe},
    {"tagged.avi", Reader::Ffprobe},
    {"tagged.wma", Reader::Mutagen},
    {"tagged.ogg", Reader::Mutagen},
    {"tagged.oga", Reader::Mutagen},
    {"tagged.opus", Reader::Mutagen},
    {"tagged.spx", Reader::Mutagen},
    {"tagged.flac", Reader::Mutagen},
    {"no-padding.flac", Reader::Mutagen},
    {"tagged.ape", Reader::Mutagen},
    {"tagged.wv", Reader::Mutagen},
    {"tagged.mpc", Reader::Mutagen},
    {"tagged.tta", Reader::Mutagen},
    {"tagged.aiff", Reader::Mutagen},
    {"tagged.m4a", Reader::Mutagen},
    {"tagged.vqf", Reader::Ffprobe, Audio::BytesAfterVqfHeader},
    // Tags laid out as other programs leave them.
    {"multi.mp3", Reader::Mutagen},
    {"nopad.mp3", Reader::Mutagen},
    {"unsync.mp3", Reader::Mutagen},
    {"two-tags.mp3", Reader::Mutagen},
    {"junk.mp3", Reader::Mutagen},
    {"comm-nobom.mp3", Reader::Mutagen},
    {"unsorted.ape", Reader::Mutagen},
    {"multi.wma", Reader::Mutagen},
    {"multi.m4a", Reader::Mutagen},
    {"faststart.m4a", Reader::Mutagen},
    // Sort values beside the title, artist and album.
    {"sort-v23.mp3", Reader::Mutagen},
    {"sort-v24.mp3", Reader::Mutagen},
    {"sort.flac", Reader::Mutagen},
    {"sort.m4a", Reader::Mutagen},
    {"sort.wma", Reader::Mutagen},
    {"sort.tta", Reader::Mutagen},
    // ffprobe shows one value per key, the last INFO list's, and none of a list
    // behind a broken chunk: only the audio is compared.
    {"two-info.wav", Reader::AudioOnly},
    {"bad-chunk.wav", Reader::AudioOnly},
    // No outside reader knows the INFO list of MPEG in RIFF; ffmpeg still decodes its audio.
    {"riff.rmp", Reader::AudioOnly},
    // Tags where a format's usual tag is not.
    {"id3.wav", Reader::MutagenAndFfprobe},
    {"id3.tta", Reader::Mutagen},
    // An audio stream's comment beside another stream is left alone: no field is set.
    {"multiplex.ogg", Reader::AudioOnly},
    {"multiplexed.spx", Reader::AudioOnly},
};

TEST(OutsideReaderFixtures, EveryFixtureIsInTheTable) {
    for (const auto& entry : std::filesystem::directory_iterator(DataPath("audio"))) {
        const std::string name = entry.path().filename().string();
        bool listed = false;
        for (const ReaderCase& c : kFixtures) {
            listed = listed || name == c.file;
        }
        EXPECT_TRUE(listed) << name;
    }
}

class OutsideReaders : public testing::TestWithParam<ReaderCase> {
protected:
    TempDir m_dir;
};

TEST_P(OutsideReaders, SeeTheSameAudioAndEveryValueSet) {
    const ReaderCase& c = GetParam();
    const std::string path = CopyAudio(m_dir, c.file);
    const std::string audio = AudioOf(path, c.audio);
    ASSERT_FALSE(audio.empty());

    ASSERT_EQ(LoadTags(path), 0);
    std::map<std::string, std::string> set;
    int number = 0;
    for (const auto& field : FieldsOfKind(mp3infp_GetType())) {
        // Every field the file has, and one it has not, as a conversion and a restore write them.
        if (!GetTag(field) && !set.empty()) {
            continue;
        }
        ++number;
        const std::string value =
            field.rfind("TRACK", 0) == 0 ? std::to_string(10 + number) : "henkan " + std::to_string(number);
        if (SetTag(field, value) == 0) {
            set[field] = value;
        }
    }
    if (mp3infp_GetType() == 0) {
        GTEST_SKIP() << c.file << " has no tag of ours";
    }
    ASSERT_FALSE(set.empty());
    ASSERT_EQ(SaveTags(path), 0);

    EXPECT_EQ(AudioOf(path, c.audio), audio);
    if (c.reader == Reader::AudioOnly) {
        return;
    }
    std::set<std::string> seen;
    if (c.reader != Reader::Ffprobe) {
        seen = MutagenValues(path);
    }
    if (c.reader != Reader::Mutagen) {
        const std::set<std::string> probed = FfprobeValues(path);
        seen.insert(probed.begin(), probed.end());
    }
    for (const auto& [field, value] : set) {
        EXPECT_EQ(seen.count(value), 1u) << field << " = " << value;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFixture, OutsideReaders, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<ReaderCase>& p) { return IdentifierOf(p.param.file); });

} // namespace
} // namespace sorakin::test

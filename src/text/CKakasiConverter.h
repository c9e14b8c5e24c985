// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Converts one name or tag value to romaji or half-width katakana: the before
// table, two KAKASI passes with fixed option lists, the after table. KAKASI
// sees CP932 only; runs of text CP932 cannot hold pass through unchanged.

#include <string>

#include "text/ConversionMode.h"
#include "text/ReadingChoice.h"

namespace sorakin::messages {
class CBaseDebug;
}

namespace sorakin::text {

class CReplaceTable;

class CKakasiConverter {
public:
    CKakasiConverter(const CReplaceTable& before, const CReplaceTable& after, messages::CBaseDebug& messages);
    ~CKakasiConverter();
    CKakasiConverter(const CKakasiConverter&) = delete;
    CKakasiConverter& operator=(const CKakasiConverter&) = delete;

    // Romaji only for ConversionMode::Romaji; half-width katakana otherwise.
    std::string Convert(ConversionMode mode, const std::string& text);
    // The same with the reading engine and romaji style chosen; the default
    // choice gives what the call above gives. A chosen engine that cannot be
    // loaded gives the text unchanged with an error line that names the
    // package to install.
    std::string Convert(ConversionMode mode, const ReadingChoice& choice, const std::string& text);
    // A text whose reading is known (a music file's sort value in kana, words
    // apart by spaces): the reading is written as the choice says (KAKASI's
    // romaji of it, a style's, or half-width katakana), then the after table.
    std::string ConvertReading(ConversionMode mode, const ReadingChoice& choice, const std::string& kanaReading);

    // False when no KAKASI dictionary can be found; Convert then returns its
    // input unchanged with an error line, and never lets KAKASI end the process.
    bool IsAvailable() const;

    // For the length of a job: the dictionaries in use are looked at once, at
    // its start, and IsAvailable gives what it found then (see
    // KakasiEngine::HoldEnvironment). Outside a job every call looks again.
    class JobScope {
    public:
        explicit JobScope(const CKakasiConverter& converter);
        ~JobScope();
        JobScope(const JobScope&) = delete;
        JobScope& operator=(const JobScope&) = delete;

    private:
        const CKakasiConverter& m_converter;
    };

    // On (the default): within a job a text met again is not converted again
    // (see ConversionMemo). Off: every text is converted, as outside a job.
    void SetJobMemo(bool enabled);

    // On (the default): each option list is parsed once, in an isolated copy of
    // libkakasi, when such copies can be had. Off: the options are parsed
    // again before every pass, in the one shared libkakasi. Both give the same
    // bytes.
    void SetFastPath(bool enabled);
    // Whether the last Convert ran KAKASI through the isolated copies.
    bool UsedFastPath() const;

private:
    struct Impl;
    Impl* m_impl;
};

} // namespace sorakin::text

// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/CKakasiConverter.h"

#include "messages/CBaseDebug.h"
#include "messages/CoreTexts.h"
#include "messages/FillText.h"
#include "platform/Cp932.h"
#include "text/CReplaceTable.h"
#include "text/DictionaryEnvironment.h"
#include "text/KakasiEngine.h"
#include "text/KakasiPass.h"
#include "text/KakasiText.h"

#include <atomic>

namespace sorakin::text {

struct CKakasiConverter::Impl {
    const CReplaceTable& before;
    const CReplaceTable& after;
    messages::CBaseDebug& messages;
    bool fastPath = true;
    bool usedFastPath = false;
    // A job's thread sets these; another thread may ask IsAvailable meanwhile.
    std::atomic<int> jobScopes{0};
    std::atomic<bool> availableInJob{false};

    void ErrorLine(const std::string& text) {
        messages << sorakin::messages::FillText(sorakin::messages::texts::kError, {text});
        messages.EndLine();
    }
};

CKakasiConverter::CKakasiConverter(const CReplaceTable& before, const CReplaceTable& after,
                                   messages::CBaseDebug& messages)
    : m_impl(new Impl{before, after, messages}) {}

CKakasiConverter::~CKakasiConverter() {
    delete m_impl;
}

std::string CKakasiConverter::Convert(ConversionMode mode, const std::string& text) {
    std::string source = text;
    m_impl->before.Apply(source);
    const KakasiOptions& pass2 = mode == ConversionMode::Romaji ? Pass2RomajiOptions() : Pass2KanaOptions();

    KakasiEngine& engine = KakasiEngine::Instance();
    m_impl->usedFastPath = false;
    std::string converted;
    for (const platform::Cp932Run& run : SplitKakasiRuns(source)) {
        if (!run.representable) {
            converted += run.utf8; // KAKASI never sees what it cannot read
            continue;
        }
        const KakasiOutcome outcome = engine.Run(run.cp932, Pass1Options(), pass2, m_impl->fastPath);
        m_impl->usedFastPath = outcome.usedCopies;
        for (int i = 0; i < outcome.failedParses; ++i) {
            m_impl->ErrorLine("kakasi_getopt_argv()");
        }
        if (outcome.status == KakasiStatus::NoDictionary) {
            m_impl->messages << sorakin::messages::FillText(sorakin::messages::texts::kDictionaryUnreadable,
                                                            {outcome.missingDictionary});
            m_impl->messages.EndLine();

            return text;
        }
        const std::optional<std::string> back =
            outcome.status == KakasiStatus::Converted ? platform::Cp932ToUtf8(outcome.text) : std::nullopt;
        if (!back) {
            m_impl->ErrorLine("kakasi_do()");
            return text;
        }
        converted += *back;
    }
    m_impl->after.Apply(converted);
    return converted;
}

bool CKakasiConverter::IsAvailable() const {
    if (m_impl->jobScopes > 0) {
        return m_impl->availableInJob;
    }
    const KakasiDictionaries dictionaries = DictionariesInUse();
    return IsUsableDictionary(dictionaries.kanwa) && IsUsableDictionary(dictionaries.itaiji);
}

CKakasiConverter::JobScope::JobScope(const CKakasiConverter& converter) : m_converter(converter) {
    Impl& impl = *m_converter.m_impl;
    if (impl.jobScopes == 0) {
        impl.availableInJob = m_converter.IsAvailable();
    }
    ++impl.jobScopes;
    KakasiEngine::Instance().HoldEnvironment();
}

CKakasiConverter::JobScope::~JobScope() {
    KakasiEngine::Instance().ReleaseEnvironment();
    --m_converter.m_impl->jobScopes;
}

void CKakasiConverter::SetFastPath(bool enabled) {
    m_impl->fastPath = enabled;
}

bool CKakasiConverter::UsedFastPath() const {
    return m_impl->usedFastPath;
}

} // namespace sorakin::text

// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/KakasiEngine.h"

#include "platform/Cp932.h"
#include "platform/FileSystem.h"
#include "text/DictionaryEnvironment.h"

namespace sorakin::text {

namespace {

// Names a copy must convert exactly as the literal way does before it is trusted:
// kanji (which also makes the copy read its variant dictionary now, while the
// file is known to be there), kana of both widths, full-width letters, symbols.
constexpr const char* kProbes[] = {
    "漢字とひらがなとカタカナ",      "ｶﾀｶﾅ ＡＢＣ abc 123.mp3",
    "東京都 (2020) 第1話「始まり」", "株式会社ソニー・ミュージック～ヴァイオリン協奏曲　第２番",
    "―‐ー々〆ヶ ゝゞヽヾ",
};

// The dictionary files libkakasi would open now; a relative path depends on
// the current directory as well.
std::string EnvironmentKey() {
    const KakasiDictionaries dictionaries = DictionariesInUse();
    std::string key = dictionaries.kanwa + '\0' + dictionaries.itaiji;
    if (dictionaries.kanwa.empty() || dictionaries.kanwa[0] != '/' || dictionaries.itaiji.empty() ||
        dictionaries.itaiji[0] != '/') {
        key += '\0' + platform::GetCurrentDir();
    }
    return key;
}

// libkakasi ends the process when it cannot open a dictionary: never let it try.
bool FindMissingDictionary(std::string& missing) {
    const KakasiDictionaries dictionaries = DictionariesInUse();
    for (const std::string* path : {&dictionaries.kanwa, &dictionaries.itaiji}) {
        if (!IsUsableDictionary(*path)) {
            missing = *path;
            return true;
        }
    }
    return false;
}

KakasiOutcome MissingDictionaryOutcome(std::string path) {
    KakasiOutcome outcome;
    outcome.status = KakasiStatus::NoDictionary;
    outcome.missingDictionary = std::move(path);
    return outcome;
}

} // namespace

KakasiEngine& KakasiEngine::Instance() {
    // Never destroyed: the copies stay loaded until the process ends.
    static KakasiEngine* engine = new KakasiEngine();
    return *engine;
}

KakasiOutcome KakasiEngine::Run(const std::string& cp932, const KakasiOptions& pass1, const KakasiOptions& pass2,
                                bool fast) {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string missing;
    if (fast) {
        if (m_holds == 0) {
            FollowEnvironment();
        }
        if (!m_fastBroken) {
            // Loaded copies hold their dictionary open and never reopen it.
            if (FindPair(pass1, pass2) == nullptr && FindMissingDictionary(missing)) {
                return MissingDictionaryOutcome(missing);
            }
            if (const CheckedPair* pair = PreparePair(pass1, pass2)) {
                KakasiOutcome outcome = RunFast(cp932, *pair->first, *pair->second);
                outcome.usedCopies = true;
                return outcome;
            }
        }
    }
    if (FindMissingDictionary(missing)) {
        return MissingDictionaryOutcome(missing);
    }
    return RunLiteral(cp932, pass1, pass2);
}

KakasiOutcome KakasiEngine::RunFast(const std::string& cp932, const KakasiCopy& first, const KakasiCopy& second) {
    KakasiOutcome outcome;
    outcome.failedParses = first.OptionsResult() != 0 ? 1 : 0;
    std::optional<std::string> firstText = first.Run(cp932);
    if (!firstText) {
        outcome.status = KakasiStatus::NoString;
        return outcome;
    }
    outcome.failedParses += second.OptionsResult() != 0 ? 1 : 0;
    std::optional<std::string> secondText = second.Run(*firstText);
    if (!secondText) {
        outcome.status = KakasiStatus::NoString;
        return outcome;
    }
    outcome.text = std::move(*secondText);
    return outcome;
}

KakasiOutcome KakasiEngine::RunLiteral(const std::string& cp932, const KakasiOptions& pass1,
                                       const KakasiOptions& pass2) {
    const KakasiApi api = LinkedKakasi();
    KakasiOutcome outcome;
    outcome.failedParses = ParseKakasiOptions(api, pass1) != 0 ? 1 : 0;
    std::optional<std::string> first = RunKakasi(api, cp932);
    if (!first) {
        outcome.status = KakasiStatus::NoString;
        return outcome;
    }
    outcome.failedParses += ParseKakasiOptions(api, pass2) != 0 ? 1 : 0;
    std::optional<std::string> second = RunKakasi(api, *first);
    if (!second) {
        outcome.status = KakasiStatus::NoString;
        return outcome;
    }
    outcome.text = std::move(*second);
    return outcome;
}

const KakasiEngine::CheckedPair* KakasiEngine::FindPair(const KakasiOptions& pass1, const KakasiOptions& pass2) const {
    for (const CheckedPair& pair : m_checkedPairs) {
        if (pair.pass1 == pass1 && pair.pass2 == pass2) {
            return &pair;
        }
    }
    return nullptr;
}

const KakasiCopy* KakasiEngine::LoadCopy(const KakasiOptions& options) {
    for (const auto& [loaded, copy] : m_copies) {
        if (loaded == options) {
            return copy.get();
        }
    }
    std::string error;
    std::unique_ptr<KakasiCopy> copy = KakasiCopy::Load(options, error);
    if (!copy) {
        m_fastBroken = true;
        m_fastProblem = "isolated libkakasi could not be loaded: " + error;
        return nullptr;
    }
    m_copies.emplace_back(options, std::move(copy));
    return m_copies.back().second.get();
}

const KakasiEngine::CheckedPair* KakasiEngine::PreparePair(const KakasiOptions& pass1, const KakasiOptions& pass2) {
    if (const CheckedPair* pair = FindPair(pass1, pass2)) {
        return pair;
    }
    const KakasiCopy* first = LoadCopy(pass1);
    const KakasiCopy* second = first != nullptr ? LoadCopy(pass2) : nullptr;
    if (second == nullptr) {
        return nullptr;
    }
    // Trusted only once the copies give what the literal way gives. The probes
    // go in one text, one line each: the literal way parses both option lists
    // (and rereads the dictionary) once for all of them.
    std::string probes;
    for (const char* probe : kProbes) {
        if (const std::optional<std::string> input = platform::Utf8ToCp932(probe)) {
            probes += *input;
            probes += '\n';
        }
    }
    const KakasiOutcome literal = RunLiteral(probes, pass1, pass2);
    const KakasiOutcome copies = RunFast(probes, *first, *second);
    if (literal.status != copies.status || literal.text != copies.text || literal.failedParses != copies.failedParses) {
        m_fastBroken = true;
        m_fastProblem = "isolated libkakasi converts differently from the linked one";
        return nullptr;
    }
    m_checkedPairs.push_back(CheckedPair{pass1, pass2, first, second});
    return &m_checkedPairs.back();
}

void KakasiEngine::FollowEnvironment() {
    std::string key = EnvironmentKey();
    if (key == m_environment) {
        return;
    }
    // A copy keeps the dictionaries it was loaded with: load new ones for the new setting.
    m_copies.clear();
    m_checkedPairs.clear();
    m_environment = std::move(key);
    m_fastBroken = false;
    m_fastProblem.clear();
}

void KakasiEngine::HoldEnvironment() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_holds++ == 0) {
        FollowEnvironment();
    }
}

void KakasiEngine::ReleaseEnvironment() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_holds > 0) {
        --m_holds;
    }
}

std::string KakasiEngine::FastWayProblem() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_fastProblem;
}

} // namespace sorakin::text

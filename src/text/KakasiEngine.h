// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Runs the two KAKASI passes on one CP932 text. KAKASI's state is process-wide,
// so there is one engine and one conversion at a time.
//
// Two ways, byte for byte the same: the literal way parses the pass's options
// on the program's own libkakasi before every pass; the fast way keeps one
// isolated libkakasi copy per option list, each parsed once. The fast way is
// used when copies can be loaded and give the literal results on a set of
// probes; otherwise the literal way serves.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "text/KakasiCopy.h"
#include "text/KakasiPass.h"

namespace sorakin::text {

enum class KakasiStatus {
    Converted,
    NoDictionary, // a dictionary file libkakasi would open is missing
    NoString,     // kakasi_do gave no string
};

struct KakasiOutcome {
    KakasiStatus status = KakasiStatus::Converted;
    std::string text;
    // Passes whose option parsing failed (each is reported on its own line).
    int failedParses = 0;
    // With NoDictionary: the file that is missing.
    std::string missingDictionary;
    // Whether the isolated copies ran the passes.
    bool usedCopies = false;
};

class KakasiEngine {
public:
    static KakasiEngine& Instance();

    KakasiOutcome Run(const std::string& cp932, const KakasiOptions& pass1, const KakasiOptions& pass2, bool fast);

    // Why the fast way is not available ("" when it is, or was not tried yet).
    std::string FastWayProblem();

    // While held (a job runs), the dictionaries in use are taken once, when
    // the hold begins, instead of before every fast run: nothing in a job
    // changes the environment. The literal way still looks before every run,
    // as libkakasi reopens the files there. Holds nest.
    void HoldEnvironment();
    void ReleaseEnvironment();

private:
    KakasiEngine() = default;

    KakasiOutcome RunLiteral(const std::string& cp932, const KakasiOptions& pass1, const KakasiOptions& pass2);
    static KakasiOutcome RunFast(const std::string& cp932, const KakasiCopy& first, const KakasiCopy& second);

    // The copies of a pair of passes, once loaded and checked.
    struct CheckedPair {
        KakasiOptions pass1;
        KakasiOptions pass2;
        const KakasiCopy* first = nullptr;
        const KakasiCopy* second = nullptr;
    };
    const CheckedPair* FindPair(const KakasiOptions& pass1, const KakasiOptions& pass2) const;
    const KakasiCopy* LoadCopy(const KakasiOptions& options);
    // Loads the copies of a pair of passes on first use and checks them against
    // the literal way; nullptr when the fast way is not available.
    const CheckedPair* PreparePair(const KakasiOptions& pass1, const KakasiOptions& pass2);
    // Drops the copies when the dictionaries in use changed since they were loaded.
    void FollowEnvironment();

    std::mutex m_mutex;
    // A few entries at most (one per option list, one per mode): searched in order.
    std::vector<std::pair<KakasiOptions, std::unique_ptr<KakasiCopy>>> m_copies;
    std::vector<CheckedPair> m_checkedPairs;
    std::string m_environment; // the dictionaries the copies were loaded with
    bool m_fastBroken = false;
    std::string m_fastProblem;
    int m_holds = 0;
};

} // namespace sorakin::text

// SPDX-License-Identifier: GPL-2.0-or-later
#include "LogFiller.h"

#include <fstream>

namespace sorakin::bench {

// Streams the whole log in one pass as INI-style text: an [info] section with the entry count,
// then a [data] section whose entries count from 1 and their records from 0. names must not be
// empty once there are entries, because the names are picked modulo its size.
bool WriteFilledLog(const std::string& logPath, const std::vector<std::string>& names, std::size_t entries,
                    std::size_t recordsPerEntry) {
    std::ofstream log(logPath, std::ios::binary | std::ios::trunc);
    log << "[info]\nnIndex=" << entries << "\n\n[data]\n";
    // Not reset per entry, so successive records walk on through names and wrap at its end.
    std::size_t next = 0;
    for (std::size_t n = 1; n <= entries; ++n) {
        const std::string entry = "No" + std::to_string(n) + "-";
        log << entry << "Count=" << recordsPerEntry << '\n';
        // Entry 16 gives 2011年5月17日16時16分52秒; the day stays within 1 to 28, so it exists in each
        // month.
        log << entry << "Date=20" << 10 + n % 15 << "年" << 1 + n % 12 << "月" << 1 + n % 28 << "日" << n % 24 << "時"
            << n % 60 << "分" << (n * 7) % 60 << "秒\n";
        const std::string album = "/home/user/Music/" + names[n % names.size()] + "/";
        for (std::size_t i = 0; i < recordsPerEntry; ++i) {
            const std::string& name = names[next++ % names.size()];
            const std::string record = entry + std::to_string(i) + "-";
            // One record in five is a tag field, the rest are renames.
            if (i % 5 == 4) {
                log << record << "Path=" << album << "track" << i << ".mp3\n";
                log << record << "Type=" << (i % 2 == 0 ? "INAM_v2" : "IART_v2") << '\n';
                log << record << "Data=" << name << '\n';
            } else {
                log << record << "Path=" << album << name << '\n';
                log << record << "Type=FILE\n";
                log << record << "Data=renamed " << i << ".mp3\n";
            }
        }
    }
    // Pushes out the buffered text first, so that a failed write shows in the stream state
    // returned below.
    log.flush();
    return static_cast<bool>(log);
}

} // namespace sorakin::bench

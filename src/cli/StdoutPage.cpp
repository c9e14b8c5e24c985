// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/StdoutPage.h"

#include "cli/CliConsole.h"

namespace sorakin::cli {

// The page keeps no text; each line goes on to the console.
void StdoutPage::AppendLine(const std::string& line) {
    m_console.Line(line);
}

} // namespace sorakin::cli

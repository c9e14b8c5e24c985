// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The message page of sorakin-cli: always visible, every finished line of the
// message stream goes to standard output.

#include "messages/IMessagePage.h"

namespace sorakin::cli {

class CliConsole;

class StdoutPage : public messages::IMessagePage {
public:
    explicit StdoutPage(CliConsole& console) : m_console(console) {}
    bool IsVisible() override { return true; }
    void AppendLine(const std::string& line) override;

private:
    CliConsole& m_console;
};

} // namespace sorakin::cli

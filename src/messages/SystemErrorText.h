// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The system's own text for an errno, as shown beside our texts.

#include <string>

namespace sorakin::messages {

// In the interface's language: English (the C locale's text) while the
// English texts are installed, else the text of the locale the program runs
// in ("File name too long", or its Japanese under a Japanese locale).
std::string SystemErrorText(int error);

} // namespace sorakin::messages

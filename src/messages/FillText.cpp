// SPDX-License-Identifier: GPL-2.0-or-later
#include "messages/FillText.h"

namespace sorakin::messages {

// Copies text in one pass, replacing %n with the nth part and skipping its digit. A number beyond
// the parts given stays as written: "%1-%2" with the single part "a" becomes "a-%2".
std::string FillText(std::string_view text, std::initializer_list<std::string_view> parts) {
    std::string out;
    out.reserve(text.size() + 64);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        const std::size_t part = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && part < parts.size()) {
            out += parts.begin()[part];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace sorakin::messages

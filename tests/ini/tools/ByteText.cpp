// SPDX-License-Identifier: GPL-2.0-or-later
#include "ByteText.h"

#include <cstdio>
#include <vector>

namespace sorakin::test {

namespace {

// Prints bytes as quoted ASCII text that ScenarioReader can read again. FormatBytes walks over
// runs of equal bytes: shorter ones are escaped into a pending literal, while a run of at least
// this length first closes that literal and then becomes a part of its own, which keeps the parts
// in order.
constexpr std::size_t kShortestRun = 16;

void AppendEscaped(std::string& out, char c) {
    switch (c) {
    case '\r':
        out += "\\r";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '"':
        out += "\\\"";
        return;
    case '\0':
        out += "\\0";
        return;
    default:
        break;
    }
    // Plain char may be signed. Without the cast, byte 0xe6 would be negative and print as
    // ffffffe6.
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
        out += c;
        return;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", byte);
    out += hex;
}

} // namespace

std::string FormatBytes(std::string_view bytes) {
    std::vector<std::string> parts;
    std::string literal;
    auto flush = [&]() {
        if (!literal.empty()) {
            parts.push_back("\"" + literal + "\"");
            literal.clear();
        }
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
        std::size_t j = i;
        while (j < bytes.size() && bytes[j] == bytes[i]) {
            ++j;
        }
        if (j - i >= kShortestRun) {
            flush();
            std::string one;
            AppendEscaped(one, bytes[i]);
            // The count follows the escaped form, so twenty carriage returns give "\r"*20.
            parts.push_back("\"" + one + "\"*" + std::to_string(j - i));
        } else {
            for (std::size_t k = i; k < j; ++k) {
                AppendEscaped(literal, bytes[k]);
            }
        }
        i = j;
    }
    flush();
    // Empty input still prints a pair of quotes, so a result is visible.
    if (parts.empty()) {
        return "\"\"";
    }
    std::string joined = parts.front();
    for (std::size_t k = 1; k < parts.size(); ++k) {
        joined += "+" + parts[k];
    }
    return joined;
}

} // namespace sorakin::test

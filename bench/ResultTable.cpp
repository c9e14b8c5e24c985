// SPDX-License-Identifier: GPL-2.0-or-later
#include "ResultTable.h"

#include <array>
#include <cstdio>

namespace sorakin::bench {

namespace {

// Characters on screen: UTF-8 lead bytes.
std::size_t Width(const std::string& text) {
    std::size_t width = 0;
    for (char c : text) {
        // Continuation bytes start with the bits 10 and add nothing: the three bytes of "桜" count
        // as 1.
        width += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

using Cells = std::array<std::string, 7>;

// The order must match the header and the right-alignment flags in Print.
Cells CellsOf(const ResultRow& row) {
    return {row.figure, row.what, row.items, row.value, row.ratio, row.target, row.verdict};
}

} // namespace

// Adds no row itself, only the text for one. Each call with false raises the failure count, so
// call it once per row.
std::string ResultTable::Verdict(bool holds) {
    if (!holds) {
        ++m_failures;
    }
    return holds ? "PASS" : "FAIL";
}

void ResultTable::Print(std::ostream& out) const {
    const Cells header{"fig", "what", "items", "per item", "ratio", "target", "verdict"};
    std::array<std::size_t, 7> widths{};
    auto widen = [&widths](const Cells& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            widths[i] = std::max(widths[i], Width(cells[i]));
        }
    };
    widen(header);
    for (const ResultRow& row : m_rows) {
        widen(CellsOf(row));
    }
    // Numbers read best aligned right.
    const std::array<bool, 7> right{false, false, true, true, true, false, false};
    auto line = [&](const Cells& cells) {
        out << '|';
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Cannot wrap below zero, because widen has already seen the header and every row
            // printed here.
            const std::string pad(widths[i] - Width(cells[i]), ' ');
            out << ' ' << (right[i] ? pad + cells[i] : cells[i] + pad) << " |";
        }
        out << '\n';
    };
    line(header);
    out << '|';
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Width plus one dashes and a colon fill the same space as a cell with its two blanks. In
        // Markdown a colon at the end aligns right, one at the start left.
        const std::string dashes(widths[i] + 1, '-');
        out << (right[i] ? dashes + ":|" : std::string(":").append(dashes) + "|");
    }
    out << '\n';
    for (const ResultRow& row : m_rows) {
        line(CellsOf(row));
    }
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string Count(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: "1234567" gets one before
        // the 2 and one before the 5. The test on i keeps "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return out;
}

} // namespace sorakin::bench

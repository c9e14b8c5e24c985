// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one table the benchmark prints: a row per figure with its cost per item,
// its ratio and, where a target applies, the verdict.

#include <ostream>
#include <string>
#include <vector>

namespace sorakin::bench {

struct ResultRow {
    std::string figure;
    std::string what;
    std::string items;
    std::string value;
    std::string ratio;
    std::string target;
    std::string verdict;
};

class ResultTable {
public:
    void Add(ResultRow row) { m_rows.push_back(std::move(row)); }
    // A verdict row: PASS when holds; counted for the summary line.
    std::string Verdict(bool holds);
    int Failures() const { return m_failures; }
    // A Markdown table, columns padded so that it also reads as plain text.
    void Print(std::ostream& out) const;

private:
    std::vector<ResultRow> m_rows;
    int m_failures = 0;
};

// "12.3" style numbers for the table.
std::string Fixed(double value, int decimals);
// "1,000,000"
std::string Count(std::size_t n);

} // namespace sorakin::bench

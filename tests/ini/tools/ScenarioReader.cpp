// SPDX-License-Identifier: GPL-2.0-or-later
#include "ScenarioReader.h"

#include <cctype>

namespace sorakin::test {

namespace {

// Splits one scenario line into a command word and typed arguments, keeping no state between
// lines. ReadScenarioLine trims the line, takes off the command and calls ReadArg until the text
// is used up. The readers share a position that each moves past what it has consumed, and report
// failure by returning false, with the message set by ReadQuoted or ReadArg.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Also takes off the CR that std::getline leaves on lines ending in CR LF. The result views the
// caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads "..." with escapes at text[pos]; pos ends after the closing quote.
bool ReadQuoted(std::string_view text, std::size_t& pos, std::string& out, std::string& error) {
    // Skips the opening quote, which the caller has already seen at this position.
    ++pos;
    while (pos < text.size() && text[pos] != '"') {
        char c = text[pos++];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash as the last character leaves the loop and is reported below as an
        // unterminated string.
        if (pos >= text.size()) {
            break;
        }
        char e = text[pos++];
        switch (e) {
        case 'r':
            out += '\r';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case '\\':
            out += '\\';
            break;
        case '"':
            out += '"';
            break;
        case '0':
            out += '\0';
            break;
        case 'x': {
            // Takes exactly two digits, each checked against the end of the text first. "\x41b" is
            // therefore the byte 0x41 followed by a "b".
            int high = pos < text.size() ? HexDigit(text[pos]) : -1;
            int low = pos + 1 < text.size() ? HexDigit(text[pos + 1]) : -1;
            if (high < 0 || low < 0) {
                error = "\\x needs two hex digits";
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            pos += 2;
            break;
        }
        default:
            error = std::string("unknown escape \\") + e;
            return false;
        }
    }
    if (pos >= text.size()) {
        error = "unterminated string";
        return false;
    }
    ++pos;
    return true;
}

// Needs at least one digit and gives up once the value passes 100000000, long before it could
// overflow. Zero is accepted and makes the repeated part vanish.
bool ReadCount(std::string_view text, std::size_t& pos, long long& count) {
    std::size_t start = pos;
    count = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
        count = count * 10 + (text[pos] - '0');
        if (count > 100000000) {
            return false;
        }
        ++pos;
    }
    return pos > start;
}

// The caller must have skipped blanks and made sure that a character is left at pos.
bool ReadArg(std::string_view text, std::size_t& pos, ScenarioArg& arg, std::string& error) {
    if (text[pos] == '"') {
        arg.kind = ScenarioArg::Kind::String;
        // Each round adds one part with its repeat count: "ab"*2+"c" gives ababc.
        for (;;) {
            std::string part;
            if (!ReadQuoted(text, pos, part, error)) {
                return false;
            }
            long long repeat = 1;
            if (pos < text.size() && text[pos] == '*') {
                ++pos;
                if (!ReadCount(text, pos, repeat)) {
                    error = "bad repeat count";
                    return false;
                }
            }
            for (long long i = 0; i < repeat; ++i) {
                arg.bytes += part;
            }
            // A plus sign joins only when a quote follows. Otherwise it stays unread and fails the
            // check for a blank below.
            if (pos < text.size() && text[pos] == '+' && pos + 1 < text.size() && text[pos + 1] == '"') {
                ++pos;
                continue;
            }
            break;
        }
    } else {
        std::size_t end = pos;
        while (end < text.size() && !IsSpace(text[end])) {
            ++end;
        }
        std::string_view word = text.substr(pos, end - pos);
        pos = end;
        // Only the bare word counts as NULL. In quotes it is an ordinary string of four letters.
        if (word == "NULL") {
            arg.kind = ScenarioArg::Kind::Null;
            return true;
        }
        std::size_t digits = 0;
        bool negative = !word.empty() && word.front() == '-';
        long long value = 0;
        for (std::size_t i = negative ? 1 : 0; i < word.size(); ++i, ++digits) {
            // digits holds the number of digits already read, so the 19th is refused. Values of up
            // to 18 digits fit in a long long.
            if (!std::isdigit(static_cast<unsigned char>(word[i])) || digits > 17) {
                error = "bad argument " + std::string(word);
                return false;
            }
            value = value * 10 + (word[i] - '0');
        }
        // Catches a lone minus sign, for which the loop did not run.
        if (digits == 0) {
            error = "bad argument " + std::string(word);
            return false;
        }
        arg.kind = ScenarioArg::Kind::Number;
        arg.number = negative ? -value : value;
    }
    // Refuses text stuck to an argument, such as a second quoted string without a plus sign
    // between them.
    if (pos < text.size() && !IsSpace(text[pos])) {
        error = "arguments must be separated by blanks";
        return false;
    }
    return true;
}

} // namespace

ScenarioLine ReadScenarioLine(std::string_view line) {
    ScenarioLine result;
    std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') {
        // The kind is still Skip here, which tells the caller to ignore blank lines and comments.
        return result;
    }
    result.text = std::string(text);
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) {
        ++end;
    }
    result.command = std::string(text.substr(0, end));
    result.rest = std::string(Trim(text.substr(end)));
    result.kind = ScenarioLine::Kind::Command;
    // Their text is free, so it is left in rest and not parsed. A note may hold an unpaired quote
    // without causing an error.
    if (result.command == "case" || result.command == "note") {
        return result;
    }
    std::size_t pos = end;
    for (;;) {
        while (pos < text.size() && IsSpace(text[pos])) {
            ++pos;
        }
        if (pos >= text.size()) {
            break;
        }
        ScenarioArg arg;
        if (!ReadArg(text, pos, arg, result.error)) {
            // Replaces the Command set above. Arguments read before the bad one remain in args.
            result.kind = ScenarioLine::Kind::Error;
            return result;
        }
        result.args.push_back(std::move(arg));
    }
    return result;
}

} // namespace sorakin::test

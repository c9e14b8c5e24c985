// SPDX-License-Identifier: GPL-2.0-or-later
// Turns a Qt translation file (.ts) into a C++ table of (context, source,
// translation) for sorakin-cli, which needs no Qt: the same translation that
// the desktop program compiles into its resources.
//
//   sorakin_ts_table INPUT.ts OUTPUT.cpp
//
// Messages without a translation, and unfinished or obsolete ones, are left out.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Scans the .ts text for elements and writes the finished translations as C++ source. Parse goes
// through the contexts and their messages with Element, which searches the string instead of
// building a tree, and passes the parts it keeps through Decode. main then writes each Message
// with Literal. An exception from decoding ends the run before the output file is opened, so an
// earlier output stays as it was.
struct Message {
    std::string context, source, translation;
};

// The text of an element with entities and <byte value="xNN"/> decoded.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 13, "<byte value=\"") == 0) {
            const std::size_t end = text.find('"', i + 13);
            std::string value = text.substr(i + 13, end - i - 13);
            const bool hex = !value.empty() && value[0] == 'x';
            // One byte results, not a character: "x1b" is read as hexadecimal and gives 0x1B, a
            // value without the "x" is read as decimal. Text that is no number makes stoi throw,
            // which main reports.
            out += static_cast<char>(std::stoi(hex ? value.substr(1) : value, nullptr, hex ? 16 : 10));
            // This leaves i on the ">", and the loop's own step moves past it.
            i = text.find("/>", end) + 1;
        } else if (text[i] == '&') {
            const std::size_t end = text.find(';', i);
            const std::string name = text.substr(i + 1, end - i - 1);
            if (name == "amp") {
                out += '&';
            } else if (name == "lt") {
                out += '<';
            } else if (name == "gt") {
                out += '>';
            } else if (name == "quot") {
                out += '"';
            } else if (name == "apos") {
                out += '\'';
            } else if (!name.empty() && name[0] == '#') {
                // The name still has its "#", so the digits start at index 2 in "#x3042" and at
                // index 1 in "#233".
                const bool hex = name.size() > 1 && name[1] == 'x';
                const unsigned long code = std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10);
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else if (code < 0x10000) {
                    // The code point is written as UTF-8, six bits in each following byte. 0x3042
                    // gives 0xE0 | 3, 0x80 | 1 and 0x80 | 2, that is E3 81 82.
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xF0 | (code >> 18));
                    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
            } else {
                // An entity not handled above stops the whole run, so no half-decoded text gets
                // into the table.
                throw std::runtime_error("unknown entity &" + name + ";");
            }
            i = end;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The element <tag ...>text</tag> at or after from within [from, to); its
// attributes go to attributes. false when there is none.
bool Element(const std::string& xml, const std::string& tag, std::size_t from, std::size_t to, std::string& text,
             std::string& attributes, std::size_t& after) {
    const std::string open = "<" + tag;
    std::size_t start = xml.find(open, from);
    // The character after the name must end it; otherwise a search for "name" would also stop at a
    // longer tag such as "<names>".
    while (start != std::string::npos && start < to && xml[start + open.size()] != '>' &&
           xml[start + open.size()] != ' ' && xml[start + open.size()] != '/') {
        start = xml.find(open, start + 1);
    }
    if (start == std::string::npos || start >= to) {
        return false;
    }
    const std::size_t close = xml.find('>', start);
    attributes = xml.substr(start + open.size(), close - start - open.size());
    // An element closed in its own tag, such as <translation/>, has no end tag to search for. Its
    // text is empty, and after points just behind the ">".
    if (!attributes.empty() && attributes.back() == '/') {
        text.clear();
        after = close + 1;
        return true;
    }
    // The first end tag is taken, so an element must not contain another of the same name.
    const std::size_t end = xml.find("</" + tag + ">", close);
    text = xml.substr(close + 1, end - close - 1);
    // The 3 counts "</" and ">" around the name: for "name" that is 7 characters.
    after = end + tag.size() + 3;
    return true;
}

std::vector<Message> Parse(const std::string& xml) {
    std::vector<Message> messages;
    std::string contextText, attributes;
    std::size_t position = 0;
    // position can be both the start and the result because Element takes from by value.
    while (Element(xml, "context", position, xml.size(), contextText, attributes, position)) {
        std::string name, text, translation, translationAttributes;
        std::size_t inner = 0;
        // This also moves inner behind the name, where the search for messages begins.
        Element(contextText, "name", 0, contextText.size(), name, attributes, inner);
        // A string of its own, because Element reads from contextText by reference while it writes
        // the message text.
        std::string messageText;
        while (Element(contextText, "message", inner, contextText.size(), messageText, attributes, inner)) {
            std::size_t at = 0;
            if (!Element(messageText, "source", 0, messageText.size(), text, attributes, at) ||
                !Element(messageText, "translation", at, messageText.size(), translation, translationAttributes, at)) {
                continue;
            }
            // Any type attribute rules a message out, whatever its value, so only entries without
            // one are kept.
            if (translation.empty() || translationAttributes.find("type=") != std::string::npos) {
                continue;
            }
            // Decoding waits until the elements are cut out; an escaped "&lt;source&gt;" inside a
            // text would otherwise look like a tag.
            messages.push_back(Message{Decode(name), Decode(text), Decode(translation)});
        }
    }
    return messages;
}

std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, the bytes of UTF-8 text above 0x7F are negative and would pass the
        // "< 0x20" test below; as unsigned values they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            // Always three octal digits, the most such an escape can take, so a digit that follows
            // stays separate: a line feed and "1" become \0121, read as \012 and "1".
            std::snprintf(escape, sizeof escape, "\\%03o", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sorakin_ts_table INPUT.ts OUTPUT.cpp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "sorakin_ts_table: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::stringstream xml;
    xml << in.rdbuf();
    std::vector<Message> messages;
    try {
        messages = Parse(xml.str());
    } catch (const std::exception& error) {
        std::cerr << "sorakin_ts_table: " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    std::ostringstream out;
    // The number of messages is part of the array's type, so the whole list must be known before
    // the first line is written.
    out << "// Made by sorakin_ts_table from " << argv[1] << "; edit the .ts file, not this one.\n"
        << "#include \"cli/CliLanguage.h\"\n\n#include <array>\n\nnamespace sorakin::cli {\n\nnamespace {\n\n"
        << "const std::array<TranslatedText, " << messages.size() << "> kTexts{{\n";
    for (const Message& message : messages) {
        out << "    {" << Literal(message.context) << ", " << Literal(message.source) << ", "
            << Literal(message.translation) << "},\n";
    }
    out << "}};\n\n} // namespace\n\nstd::span<const TranslatedText> EnglishTexts() {\n    return kTexts;\n}\n\n"
        << "} // namespace sorakin::cli\n";
    std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
    file << out.str();
    // The flush brings out write errors that buffering would hide until the file is closed. A file
    // that could not be opened is caught here too, as the stream is already in a failed state.
    if (!file.flush()) {
        std::cerr << "sorakin_ts_table: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}

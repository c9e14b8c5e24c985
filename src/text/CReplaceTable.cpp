// SPDX-License-Identifier: GPL-2.0-or-later
#include "text/CReplaceTable.h"

#include "platform/Cp932.h"
#include "platform/FileSystem.h"

#include <cerrno>
#include <optional>

namespace sorakin::text {

namespace {

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Table files are UTF-8; one that is not (saved on Windows) is read as CP932.
// A UTF-8 byte-order mark, which Windows editors like to add, is not part of the first key.
std::optional<std::string> DecodeTableText(const std::string& bytes) {
    if (platform::IsValidUtf8(bytes)) {
        constexpr std::string_view kBom = "\xEF\xBB\xBF";
        if (bytes.compare(0, kBom.size(), kBom) == 0) {
            return bytes.substr(kBom.size());
        }
        return bytes;
    }
    return platform::Cp932ToUtf8(bytes);
}

} // namespace

const char* const CReplaceTable::kFilenameDefault = "\\=(yen)\n"
                                                    "/=(slash)\n"
                                                    ":=(colon)\n"
                                                    "*=(asterisk)\n"
                                                    "?=(question)\n"
                                                    "\"=(double quotation)\n"
                                                    "<=(left angle bracket)\n"
                                                    ">=(right angle bracket)\n"
                                                    "|=(pipeline)";

void ReplaceAll(std::string& text, std::string_view search, std::string_view replacement) {
    if (search.empty()) {
        return;
    }
    std::string::size_type position = 0;
    while ((position = text.find(search, position)) != std::string::npos) {
        text.replace(position, search.size(), replacement);
        // Go on after the inserted text, so a value that holds its key does not loop.
        position += replacement.size();
    }
}

void CReplaceTable::Load(const std::string& startFolder, const std::string& fileName, const std::string& defaultText) {
    m_loaded = false;
    m_createError = 0;
    m_keys.clear();
    m_values.clear();

    m_path = JoinPath(startFolder, fileName);
    const std::string& path = m_path;
    std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes) {
        // Only a missing file is created; one that exists but cannot be read is left alone.
        if (platform::PathExists(path)) {
            return;
        }
        const std::string initial = defaultText.empty() ? std::string() : defaultText + "\n";
        if (!platform::CreateNewFile(path, initial)) {
            // Another program that created it meanwhile is no failure.
            m_createError = errno == EEXIST ? 0 : (errno != 0 ? errno : EIO);
            if (m_createError != 0) {
                return;
            }
        } else if (defaultText.empty()) {
            return;
        }
        bytes = platform::ReadWholeFile(path);
        if (!bytes) {
            return;
        }
    }
    const std::optional<std::string> text = DecodeTableText(*bytes);
    if (!text) {
        return; // neither UTF-8 nor CP932: nothing trustworthy to replace with
    }
    m_loaded = true;

    std::string::size_type start = 0;
    while (start < text->size()) {
        std::string::size_type end = text->find('\n', start);
        const std::string::size_type next = end == std::string::npos ? text->size() : end + 1;
        if (end == std::string::npos) {
            end = text->size();
        } else if (end > start && (*text)[end - 1] == '\r') {
            --end; // CR LF ends a line as LF does
        }
        const std::string line = text->substr(start, end - start);
        start = next;

        const std::string::size_type equal = line.find('=');
        std::string key = equal == std::string::npos ? line : line.substr(0, equal);
        std::string value = equal == std::string::npos ? line : line.substr(equal + 1);
        if (key.empty() || value.empty()) {
            continue;
        }
        ReplaceAll(key, "%Equal%", "=");
        ReplaceAll(value, "%Equal%", "=");
        m_keys.push_back(std::move(key));
        m_values.push_back(std::move(value));
    }
}

void CReplaceTable::Apply(std::string& text) const {
    if (!m_loaded) {
        return;
    }
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        ReplaceAll(text, m_keys[i], m_values[i]);
    }
}

} // namespace sorakin::text

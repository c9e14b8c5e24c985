// SPDX-License-Identifier: GPL-2.0-or-later
// A new user's first batch: 200 files and a folder with Japanese names,
// converted by one sorakin-cli process and undone by another.

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "support/CliFixture.h"

namespace sorakin::test {
namespace {

// Names with a known result in romaji mode, in the order the paths are given.
// The three "kanji" names clash; the others show the file-name table, the
// space before the extension and full-width letters.
const std::vector<std::pair<std::string, std::string>> kKnown = {
    {"ABC.txt", "ABC.txt"}, // already final: not renamed
    {"かんじ.txt", "kanji.txt"},
    {"カンジ.txt", "kanji(2).txt"},
    {"テスト ファイル.txt", "tesuto fairu.txt"},
    {"写真 .jpg", "shashin.jpg"},
    {"時刻：午後.txt", "jikoku (colon) gogo.txt"},
    {"東京／大阪.txt", "toukyou (slash) oosaka.txt"},
    {"漢字.txt", "kanji(3).txt"},
    {"記号＜＞｜＊.txt", "kigou (left angle bracket)(right angle bracket)(pipeline)(asterisk).txt"},
    {"質問？.txt", "shitsumon (question).txt"},
    {"ＡＢＣ１２３.txt", "ABC123.txt"},
};
const std::string kFolder = "日本語フォルダ";
const std::string kFolderConverted = "nihongo foruda";
const std::string kFolderContent = "中身.txt";
// Not valid UTF-8: passed on and restored byte for byte.
const std::string kRawBytes = "\xff\xfe漢字.txt";

std::vector<std::string> GeneratedNames(std::size_t count) {
    const std::vector<std::string> first = {"春", "夏", "秋", "冬", "山", "川", "海", "空",
                                            "花", "鳥", "風", "月", "雪", "星", "森", "石"};
    const std::vector<std::string> second = {"カタカナ", "ひらがな", "メモ",   "データ", "さくら", "ノート",
                                             "うた",     "リスト",   "えほん", "ゲーム", "カメラ", "ぶんしょう"};
    const std::vector<std::string> extensions = {".txt", ".jpg", ".doc", ".csv"};
    std::vector<std::string> names;
    for (std::size_t i = 0; names.size() < count; ++i) {
        names.push_back(first[i % first.size()] + second[(i / first.size()) % second.size()] +
                        extensions[i % extensions.size()]);
    }
    return names;
}

bool IsPortableAsciiName(const std::string& name) {
    static const std::regex allowed("[ -~]+");
    return std::regex_match(name, allowed) && name.find_first_of("\\/:*?\"<>|") == std::string::npos &&
           name.find(" .") == std::string::npos;
}

std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

class NewUserBatch : public testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> names;
        for (const auto& [name, converted] : kKnown) {
            names.push_back(name);
        }
        for (const std::string& name : GeneratedNames(200 - kKnown.size() - 2)) {
            names.push_back(name);
        }
        names.push_back(kRawBytes);
        int n = 0;
        for (const std::string& name : names) {
            // Each file's content names it, so that it can be found under any name.
            m_contentOf[name] = "item " + std::to_string(n++) + "\n";
            fx.MakeFile(name, m_contentOf[name]);
        }
        fx.MakeFolder(kFolder);
        fx.MakeFile(kFolder + "/" + kFolderContent, "inside\n");
        names.push_back(kFolder);
        // As a shell glob gives them in the C locale; the clash suffixes follow this order.
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), 200u);
        m_paths = names;
        m_before = Snapshot(fx.Work());
    }

    // Current name of each original file, found by its content.
    std::map<std::string, std::string> NamesNow() const {
        std::map<std::string, std::string> nameOfContent;
        for (const auto& [name, content] : Snapshot(fx.Work())) {
            if (name.find('/') == std::string::npos && content != "<folder>") {
                nameOfContent[content] = name;
            }
        }
        std::map<std::string, std::string> result;
        for (const auto& [name, content] : m_contentOf) {
            result[name] = nameOfContent.count(content) != 0 ? nameOfContent[content] : std::string("<lost>");
        }
        return result;
    }

    CliFixture fx;
    std::vector<std::string> m_paths;
    std::map<std::string, std::string> m_contentOf;
    FolderSnapshot m_before;
};

TEST_F(NewUserBatch, ConvertThenRestoreGivesTheFolderBackByteForByte) {
    // Relative paths, as "sorakin-cli convert --yes *" in the folder gives them.
    std::vector<std::string> args{"convert", "--yes"};
    args.insert(args.end(), m_paths.begin(), m_paths.end());
    const CliRun converted = fx.Run(args);
    ASSERT_EQ(converted.exitCode, 0) << converted.out << converted.err;
    EXPECT_EQ(CountOf(converted.out, "[変換]"), 200u);
    EXPECT_EQ(CountOf(converted.out, "[◆エラー]"), 0u) << converted.out;

    const auto now = NamesNow();
    for (const auto& [name, expected] : kKnown) {
        EXPECT_EQ(now.at(name), expected) << name;
    }
    std::set<std::string> newNames;
    for (const auto& [name, current] : now) {
        EXPECT_NE(current, "<lost>") << name;
        newNames.insert(current);
        if (name != kRawBytes) {
            EXPECT_TRUE(IsPortableAsciiName(current)) << name << " -> " << current;
        }
    }
    EXPECT_EQ(newNames.size(), m_contentOf.size());
    EXPECT_EQ(now.at(kRawBytes).substr(0, 2), "\xff\xfe");
    // The folder is one item: renamed, its content untouched.
    EXPECT_EQ(Snapshot(fx.Work()).count(kFolderConverted + "/" + kFolderContent), 1u);
    EXPECT_EQ(Snapshot(fx.Work()).size(), m_before.size());

    const CliRun summary = fx.Run({"log"});
    EXPECT_EQ(summary.exitCode, 0);
    EXPECT_NE(summary.out.find("   ...以降199箇所の変更"), std::string::npos) << summary.out;

    // Another process undoes it through the shared log.
    const CliRun restored = fx.Run({"restore", "--yes"});
    ASSERT_EQ(restored.exitCode, 0) << restored.out << restored.err;
    EXPECT_EQ(CountOf(restored.out, "[復元]"), 199u); // ABC.txt was never renamed
    EXPECT_EQ(Snapshot(fx.Work()), m_before);
    EXPECT_EQ(fx.Run({"log"}).out, "The log holds no conversion.\n");
}

TEST_F(NewUserBatch, DryRunForetellsTheNamesAndChangesNothing) {
    std::vector<std::string> args{"convert", "--dry-run"};
    args.insert(args.end(), m_paths.begin(), m_paths.end());
    const CliRun preview = fx.Run(args);
    ASSERT_EQ(preview.exitCode, 0) << preview.out << preview.err;
    EXPECT_EQ(Snapshot(fx.Work()), m_before);
    EXPECT_FALSE(std::filesystem::exists(fx.LogPath()));
    // No question is asked: nothing would change.
    EXPECT_EQ(preview.err.find("[y/N]"), std::string::npos) << preview.err;

    // "[変換]<path>" then "\t名前：<old> -> <new>" or "\t名前：<old> (変更なし)".
    std::map<std::string, std::string> foretold;
    std::istringstream lines(preview.out);
    std::string line;
    std::string header;
    while (std::getline(lines, line)) {
        if (line.rfind("[変換]", 0) == 0) {
            header = line.substr(std::string("[変換]").size());
        } else if (line.rfind("\t名前：", 0) == 0) {
            const std::string rest = line.substr(std::string("\t名前：").size());
            const auto arrow = rest.find(" -> ");
            const std::string oldName = header.substr(header.rfind('/') + 1);
            foretold[oldName] = arrow == std::string::npos ? oldName : rest.substr(arrow + 4);
        }
    }
    ASSERT_EQ(foretold.size(), 200u) << preview.out;
    for (const auto& [name, expected] : kKnown) {
        EXPECT_EQ(foretold.at(name), expected) << name;
    }

    args = {"convert", "--yes"};
    args.insert(args.end(), m_paths.begin(), m_paths.end());
    ASSERT_EQ(fx.Run(args).exitCode, 0);
    const auto now = NamesNow();
    for (const auto& [name, current] : now) {
        EXPECT_EQ(foretold.at(name), current) << name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(fx.WorkPath(foretold.at(kFolder))));
}

} // namespace
} // namespace sorakin::test

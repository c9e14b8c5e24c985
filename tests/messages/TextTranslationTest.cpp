// SPDX-License-Identifier: GPL-2.0-or-later
// Translation of shown texts by templates, the language choice, and the
// catalogue's coverage of the core's Japanese texts.
#include "messages/CBaseDebug.h"
#include "messages/CTextTranslator.h"
#include "messages/SystemErrorText.h"
#include "messages/TextCatalogue.h"
#include "messages/UiLanguage.h"

#include "support/FakeUserInterface.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sorakin {
namespace {

// The translator tests match Japanese lines against these templates, fetch the English from LookUp
// and fill the varying parts in; the later tests cover the language choice and scan the sources
// for texts the catalogue lacks. The order of the entries matters because the first match wins:
// the fixed rename error stands before the general error template, and the tag template with an
// arrow before the one without, whose %2 would otherwise swallow the arrow.
constexpr messages::CatalogueEntry kTemplates[] = {
    {"T", "[変換]%1"},
    {"T", "名前：%1 -> %2"},
    {"T", "タグ：(%1)%2 -> %3"},
    {"T", "タグ：(%1)%2"},
    {"T", "[◆エラー]No%1 の件数 : %2=%3"},
    {"T", "[◆エラー]リネーム 失敗"},
    {"T", "[◆エラー]%1"},
    {"T", "書き込みに失敗しました。"},
    {"T", "パス：%1"},
    {"T", "訳なし%1"},
};

// The template "訳なし%1" has no entry here, which gives the tests a line that matches but cannot be
// translated.
const std::map<std::string, std::string> kEnglish = {
    {"[変換]%1", "[Convert]%1"},
    {"名前：%1 -> %2", "Name: %1 -> %2"},
    {"タグ：(%1)%2 -> %3", "Tag: (%1)%2 -> %3"},
    {"タグ：(%1)%2", "Tag: (%1)%2"},
    // the parts in another order than the Japanese
    {"[◆エラー]No%1 の件数 : %2=%3", "[◆Error]Count %2=%3 of No%1"},
    {"[◆エラー]リネーム 失敗", "[◆Error]Rename failed"},
    {"[◆エラー]%1", "[◆Error]%1"},
    {"書き込みに失敗しました。", "Writing failed."},
    {"パス：%1", "Path: %1"},
};

// An empty result stands for "no translation", and the translator then leaves the line as it is.
// The context check runs on every lookup and fails whichever test made it.
std::string LookUp(const char* context, const char* text) {
    EXPECT_STREQ(context, "T");
    const auto found = kEnglish.find(text);
    return found == kEnglish.end() ? std::string() : found->second;
}

// In the count line, %1 is "7", %2 is "Count7" and %3 is "x"; the English text places them by
// number, giving "Count Count7=x of No7". A template must match from the start of the line after
// any tab, so "x[変換]a" stays unchanged.
TEST(TextTranslatorTest, LinesTakeTheFirstTemplateTheyMatchAndKeepTheirVaryingParts) {
    const messages::CTextTranslator translator(kTemplates, LookUp);
    struct Case {
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {"[変換]/music/曲.mp3", "[Convert]/music/曲.mp3"},
        // the indent stays; a name holding the separator keeps it
        {"\t名前：a -> b.mp3 -> c.mp3", "\tName: a -> b.mp3 -> c.mp3"},
        {"\tタグ：(INAM)曲 -> kyoku", "\tTag: (INAM)曲 -> kyoku"},
        {"\tタグ：(INAM)曲", "\tTag: (INAM)曲"},
        {"[◆エラー]No7 の件数 : Count7=x", "[◆Error]Count Count7=x of No7"},
        {"[◆エラー]リネーム 失敗", "[◆Error]Rename failed"},
        {"[◆エラー]何か別のこと", "[◆Error]何か別のこと"},
        // a fixed text must be the whole line
        {"[◆エラー]リネーム 失敗した", "[◆Error]リネーム 失敗した"},
        {"x[変換]a", "x[変換]a"},
        // a template without a translation, and a line no template knows
        {"訳なしabc", "訳なしabc"},
        {"ほかの行", "ほかの行"},
        {"", ""},
        {"\t", "\t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translator.TranslateLine(c.japanese), c.english) << c.japanese;
    }
}

// Each line is matched on its own and the line feeds are put back, including the one before an
// empty line and the one at the very end. A line without a template stays Japanese among
// translated ones.
TEST(TextTranslatorTest, ATextOfSeveralLinesIsTranslatedALineAtATime) {
    const messages::CTextTranslator translator(kTemplates, LookUp);
    EXPECT_EQ(translator.Translate("書き込みに失敗しました。\nパス：/a/曲\n\n確認してください。"),
              "Writing failed.\nPath: /a/曲\n\n確認してください。");
    EXPECT_EQ(translator.Translate("パス：x\n"), "Path: x\n");
}

TEST(TextTranslatorTest, APartWithAFormatIsShownThroughItAndTheOtherPartsAsTheyAre) {
    // Not const, unlike in the tests above, because FormatPart stores the format in the
    // translator.
    messages::CTextTranslator translator(kTemplates, LookUp);
    const auto bracket = [](std::string_view part) { return "<" + std::string(part) + ">"; };
    // The number is that of the placeholder, not its position in the English text: part 3 is "x",
    // which the English shows second.
    EXPECT_TRUE(translator.FormatPart("[◆エラー]No%1 の件数 : %2=%3", 3, bracket));
    EXPECT_TRUE(translator.FormatPart("パス：%1", 1, bracket));
    // no such template, no such part, a template without a translation
    EXPECT_FALSE(translator.FormatPart("パス：", 1, bracket));
    // This template has only %1, so part 2 is refused.
    EXPECT_FALSE(translator.FormatPart("[変換]%1", 2, bracket));
    EXPECT_FALSE(translator.FormatPart("訳なし%1", 1, bracket));
    struct Case {
        const char* japanese;
        const char* english;
    };
    const Case cases[] = {
        {"パス：/a/曲", "Path: </a/曲>"},
        // the parts in another order: the format follows its part
        {"[◆エラー]No7 の件数 : Count7=x", "[◆Error]Count Count7=<x> of No7"},
        {"\tタグ：(INAM)曲", "\tTag: (INAM)曲"},
        {"訳なしabc", "訳なしabc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(translator.TranslateLine(c.japanese), c.english) << c.japanese;
    }
}

// The installed translator is shared by the whole program. Removing it in TearDown also covers a
// test that stops early, so that the next test starts without one.
class InstalledTranslatorTest : public ::testing::Test {
protected:
    void TearDown() override { messages::InstallTextTranslator(nullptr); }
};

TEST_F(InstalledTranslatorTest, TheSystemsErrorTextIsEnglishWithTheEnglishTexts) {
    // The program's own locale, whatever it is, for the Japanese interface.
    EXPECT_EQ(messages::SystemErrorText(ENAMETOOLONG), std::strerror(ENAMETOOLONG));
    // This lookup marks all it translates with "!". The error texts expected below carry no mark,
    // so they do not come from the templates: having a translator installed is enough to switch
    // them to English.
    messages::InstallTextTranslator(std::make_shared<messages::CTextTranslator>(
        kTemplates, [](const char*, const char* text) { return std::string(text) + "!"; }));
    for (const auto& [error, english] :
         {std::pair{ENAMETOOLONG, "File name too long"}, std::pair{ENOENT, "No such file or directory"},
          std::pair{EROFS, "Read-only file system"}}) {
        EXPECT_EQ(messages::SystemErrorText(error), english);
    }
}

// A line is translated when it ends, with the translator installed at that moment. Lines already
// on the page are not redone, so the first one stays Japanese after the switch and the last one is
// Japanese again.
TEST_F(InstalledTranslatorTest, TheMessageStreamShowsLinesInTheInstalledLanguage) {
    test::RecordingPage page;
    messages::CBaseDebug stream(&page);
    stream << "[変換]" << std::string("/m/曲") << "\n";
    EXPECT_FALSE(messages::HasTextTranslator());
    EXPECT_EQ(messages::TranslateText("パス：x"), "パス：x");

    // Found without its namespace through the type of its argument, which names a class of
    // messages.
    InstallTextTranslator(std::make_shared<messages::CTextTranslator>(kTemplates, LookUp));
    stream << "[変換]" << std::string("/m/曲") << "\n";
    // No single piece matches a template; only the joined line does, so translation has to wait
    // for the line end.
    stream << "\t名前：" << std::string("曲") << " -> " << std::string("kyoku") << "\n";
    EXPECT_EQ(messages::TranslateText("パス：x"), "Path: x");

    messages::InstallTextTranslator(nullptr);
    stream << "[変換]" << std::string("/m/曲") << "\n";
    EXPECT_EQ(page.lines,
              (std::vector<std::string>{"[変換]/m/曲", "[Convert]/m/曲", "\tName: 曲 -> kyoku", "[変換]/m/曲"}));
}

// C and POSIX name no language and are passed over, with or without an encoding. The first entry
// left decides: Japanese for ja, English for anything else. So "C.UTF-8", "ja_JP" gives Japanese,
// "en-US", "ja-JP" gives English, and a list with nothing left gives English.
TEST(UiLanguageTest, TheFirstLanguageTheDesktopNamesDecides) {
    struct Case {
        std::vector<std::string> locales;
        messages::UiLanguage language;
    };
    const Case cases[] = {
        {{"ja_JP.UTF-8"}, messages::UiLanguage::Japanese},
        {{"ja-JP", "en-US"}, messages::UiLanguage::Japanese},
        {{"en-US", "ja-JP"}, messages::UiLanguage::English},
        {{"de_DE.UTF-8"}, messages::UiLanguage::English},
        {{"zh_CN"}, messages::UiLanguage::English},
        {{"C.UTF-8", "ja_JP"}, messages::UiLanguage::Japanese},
        {{"POSIX", "fr"}, messages::UiLanguage::English},
        {{"C"}, messages::UiLanguage::English},
        {{"C.UTF-8"}, messages::UiLanguage::English},
        {{"POSIX", "C"}, messages::UiLanguage::English},
        {{}, messages::UiLanguage::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(messages::LanguageOfLocales(c.locales), c.language) << ::testing::PrintToString(c.locales);
    }
    EXPECT_EQ(messages::ParseLanguageName("EN"), messages::UiLanguage::English);
    EXPECT_EQ(messages::ParseLanguageName("ja"), messages::UiLanguage::Japanese);
    // A name that is not known gives no value instead of falling back to English, so a caller can
    // tell it from a real choice.
    EXPECT_EQ(messages::ParseLanguageName(""), std::nullopt);
    EXPECT_EQ(messages::ParseLanguageName("de"), std::nullopt);
}

// LANGUAGE is split at its colons and its parts come first. Then one more entry follows, from the
// first of LC_ALL, LC_MESSAGES and LANG that is not empty: with LC_ALL empty, LC_MESSAGES "en_US"
// is taken and LANG "ja" is not looked at.
TEST(UiLanguageTest, TheEnvironmentGivesLanguageFirstThenTheFirstOfTheLocaleVariables) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> locales;
    };
    const Case cases[] = {
        {{{"LANGUAGE", "en_GB:ja"}, {"LANG", "de_DE.UTF-8"}}, {"en_GB", "ja", "de_DE.UTF-8"}},
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US"}, {"LANG", "de"}}, {"ja_JP.UTF-8"}},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "en_US"}, {"LANG", "ja"}}, {"en_US"}},
        {{{"LANGUAGE", ""}, {"LANG", "ja_JP"}}, {"ja_JP"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const auto locales =
            messages::LocalesFromEnvironment([&](const std::string& name) -> std::optional<std::string> {
                const auto found = c.env.find(name);
                return found == c.env.end() ? std::nullopt : std::optional<std::string>(found->second);
            });
        EXPECT_EQ(locales, c.locales);
    }
}

// The string literals of a C++ file, adjacent ones joined; comments skipped.
std::vector<std::string> Literals(const std::string& code) {
    std::vector<std::string> literals;
    // True while only white space and comments have followed the last literal; the next literal
    // then continues it, as the compiler would join them.
    bool joinNext = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code.compare(i, 2, "//") == 0) {
            // Stops on the line feed, which the loop's ++i then steps over. Without the check for
            // npos, that ++i would wrap to 0 and scan the file again.
            i = code.find('\n', i);
            if (i == std::string::npos) {
                break;
            }
            continue;
        }
        if (code.compare(i, 2, "/*") == 0) {
            // The + 1 lands on the closing slash, and the loop's ++i moves past it.
            i = code.find("*/", i) + 1;
            continue;
        }
        if (code[i] == '\'') {
            // Character literals are skipped whole so that '"' does not open a string. The search
            // starts behind the character, one place further after a backslash, so that the quote
            // in '\'' is not taken for the closing one.
            i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));
            joinNext = false;
            continue;
        }
        if (code[i] == '"') {
            std::string literal;
            for (++i; i < code.size() && code[i] != '"'; ++i) {
                if (code[i] == '\\') {
                    // The first test moves i onto the character after the backslash and the second
                    // looks at that same one. Escapes other than \n and \t give the character
                    // itself, which is right for \" and \\.
                    literal += code[++i] == 'n' ? '\n' : code[i] == 't' ? '\t' : code[i];
                } else {
                    literal += code[i];
                }
            }
            if (joinNext) {
                literals.back() += literal;
            } else {
                literals.push_back(literal);
            }
            joinNext = true;
            continue;
        }
        // The cast is needed because the bytes of Japanese text can be negative as char, which
        // isspace must not be given.
        if (!std::isspace(static_cast<unsigned char>(code[i]))) {
            joinNext = false;
        }
    }
    return literals;
}

// The runs of characters outside ASCII: the Japanese words of a text.
std::vector<std::string> JapaneseRuns(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    for (char c : text) {
        // In UTF-8 every byte of a character outside ASCII is 0x80 or above, so going byte by byte
        // never cuts a character. Without the cast a signed char would never pass the test.
        if (static_cast<unsigned char>(c) >= 0x80) {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    // A run that reaches the end of the text has no ASCII character after it to close it.
    if (!run.empty()) {
        runs.push_back(run);
    }
    return runs;
}

TEST(TextCatalogueTest, LiteralsAreFoundInCommentsJoinedAndDecoded) {
    EXPECT_EQ(Literals("a << \"x\\ty\" // \"not\"\n /* \"no\" */ f('\"', \"b\"\n  \"c\");"),
              (std::vector<std::string>{"x\ty", "bc"}));
    // The brackets are ASCII and end a run just as letters and spaces do.
    EXPECT_EQ(JapaneseRuns("[◆エラー]No の件数 : "), (std::vector<std::string>{"◆エラー", "の件数"}));
}

// A file that cannot be opened gives an empty string and no error.
std::string ReadSource(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream code;
    code << in.rdbuf();
    return code.str();
}

// The core's shown texts are written once, in its text table: no other core
// source holds a Japanese literal, and every text of the table is a template
// of the catalogue, so that each can be translated.
TEST(TextCatalogueTest, TheCoresShownTextsAreWrittenOnlyInItsTextTable) {
    // SORAKIN_TEST_DATA comes from the build and must be a string literal; the sources are looked
    // for two folders above it, in src.
    const std::filesystem::path source = std::filesystem::path(SORAKIN_TEST_DATA) / ".." / ".." / "src";
    // What is never shown: the log's date format (a file format), the mark
    // that starts every error line, and the converter's warm-up samples; and
    // the tables themselves (the command line has a line of its own).
    const std::set<std::string> notShown = {"%d年%d月%d日%d時%d分%d秒", "[◆"};
    const std::set<std::string> tableFiles = {"KakasiEngine.cpp", "CoreTexts.h", "CliLanguage.h"};
    int files = 0;
    for (const char* layer : {"messages", "text", "tagbinding", "restore", "conversion", "jobs", "app", "cli"}) {
        for (const auto& file : std::filesystem::directory_iterator(source / layer)) {
            const std::string name = file.path().filename().string();
            const auto extension = file.path().extension();
            if ((extension != ".cpp" && extension != ".h") || tableFiles.count(name) != 0) {
                continue;
            }
            ++files;
            for (const std::string& literal : Literals(ReadSource(file.path()))) {
                if (notShown.count(literal) == 0) {
                    EXPECT_TRUE(JapaneseRuns(literal).empty()) << name << ": \"" << literal << "\"";
                }
            }
        }
    }
    // Guards against a scan that finds few files and passes because it checked next to nothing.
    EXPECT_GT(files, 80);

    std::set<std::string> catalogue;
    for (const messages::CatalogueEntry& entry : messages::CoreCatalogue()) {
        catalogue.insert(entry.text);
    }
    const std::vector<std::string> table = Literals(ReadSource(source / "messages" / "CoreTexts.h"));
    int texts = 0;
    for (const std::string& literal : table) {
        // Leaves out the literals of the table's file that are not texts: the names of included
        // headers and "Messages".
        if (literal != "Messages" && !literal.ends_with(".h")) {
            ++texts;
            EXPECT_EQ(catalogue.count(literal), 1U) << "not in the catalogue: " << literal;
        }
    }
    // The check above runs from table to catalogue; the counts cover the other direction. An entry
    // missing from the table makes texts smaller than the set, and a text written twice in the
    // table makes it larger.
    EXPECT_EQ(static_cast<std::size_t>(texts), catalogue.size());
}

} // namespace
} // namespace sorakin

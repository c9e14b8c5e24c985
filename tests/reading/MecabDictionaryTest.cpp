// SPDX-License-Identifier: GPL-2.0-or-later
#include "reading/MecabDictionary.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace sorakin::reading {
namespace {

// Checks how a dictionary is recognised from its files. LayoutFromDicrc takes the text of a dicrc
// and gives the dictionary's kind and the number of the feature field that holds the reading,
// while two folder functions look for the files themselves. The folder test writes empty files, so
// finding a dictionary there says nothing about whether it can be loaded.
TEST(MecabDictionaryTest, TheDicrcTellsTheKindAndTheReadingField) {
    const struct {
        const char* name;
        const char* dicrc;
        // Where this is false, the kind and field in the row are fillers that the loop does not
        // compare.
        bool known;
        DictionaryKind kind;
        size_t readingField;
    } cases[] = {
        {"IPAdic",
         "; Configuration file of IPADIC\ncost-factor = 800\n; yomi\nnode-format-yomi = %pS%f[7]\n"
         "unk-format-yomi = %M\n",
         true, DictionaryKind::Ipadic, 7},
        {"UniDic 3",
         "; List of features\n; f[0]:  pos1\n; f[9]:  pron\n; f[20]: kana\n; f[21]: kanaBase\n"
         "cost-factor = 700\n",
         true, DictionaryKind::UniDic, 20},
        {"UniDic, kana elsewhere", "; f[17]: kana\r\n; f[18]: kanaBase\r\n", true, DictionaryKind::UniDic, 17},
        {"both: the feature list wins", "; f[20]: kana\nnode-format-yomi = %f[7]\n", true, DictionaryKind::UniDic, 20},
        {"yomi format at the end without a newline", "node-format-yomi=%f[8]", true, DictionaryKind::Ipadic, 8},
        {"only kanaBase", "; f[21]: kanaBase\n", false, DictionaryKind::Ipadic, 0},
        {"yomi format commented out", "; node-format-yomi = %pS%f[7]\n", false, DictionaryKind::Ipadic, 0},
        {"yomi format without a field", "node-format-yomi = %m\n", false, DictionaryKind::Ipadic, 0},
        {"field number unfinished", "node-format-yomi = %f[7\n", false, DictionaryKind::Ipadic, 0},
        {"another format's field", "node-format-chasen = %m\\t%f[7]\n", false, DictionaryKind::Ipadic, 0},
        {"empty", "", false, DictionaryKind::Ipadic, 0},
    };
    for (const auto& c : cases) {
        // UniDic is told by the commented feature list, IPAdic by an active node-format-yomi line:
        // "; f[20]: kana" gives field 20 and "%pS%f[7]" gives 7. The name kana has to match whole,
        // so kanaBase alone finds nothing.
        const auto layout = LayoutFromDicrc(c.dicrc);
        ASSERT_EQ(layout.has_value(), c.known) << c.name;
        if (layout) {
            EXPECT_EQ(layout->kind, c.kind) << c.name;
            EXPECT_EQ(layout->readingField, c.readingField) << c.name;
        }
    }
}

TEST(MecabDictionaryTest, AFolderHoldsADictionaryWithItsDicrcAndSysDic) {
    test::TempDir empty;
    test::TempDir onlyDicrc;
    onlyDicrc.WriteFile("dicrc", "");
    test::TempDir onlySysDic;
    onlySysDic.WriteFile("sys.dic", "");
    test::TempDir both;
    both.WriteFile("dicrc", "");
    both.WriteFile("sys.dic", "");

    EXPECT_FALSE(HoldsDictionary(empty.Path()));
    EXPECT_FALSE(HoldsDictionary(onlyDicrc.Path()));
    EXPECT_FALSE(HoldsDictionary(onlySysDic.Path()));
    EXPECT_FALSE(HoldsDictionary(empty / "no such folder"));
    EXPECT_TRUE(HoldsDictionary(both.Path()));

    // The first folder in list order with both files is taken. When none fits, or the list is
    // empty, the result is empty.
    EXPECT_EQ(FirstDictionaryFolder({empty.Path(), both.Path(), onlyDicrc.Path()}), both.Path());
    EXPECT_EQ(FirstDictionaryFolder({empty.Path(), onlySysDic.Path()}), "");
    EXPECT_EQ(FirstDictionaryFolder({}), "");
}

} // namespace
} // namespace sorakin::reading

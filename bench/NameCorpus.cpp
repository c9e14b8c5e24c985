// SPDX-License-Identifier: GPL-2.0-or-later
#include "NameCorpus.h"

#include <array>
#include <random>
#include <string_view>
#include <unordered_set>

namespace sorakin::bench {

namespace {

using Pool = std::vector<std::string_view>;

// Builds random file and folder names out of fixed word pools. MakeCorpus seeds one Random and
// keeps asking Candidate for items; Candidate picks a kind of name and fills it in with Title,
// TrackNumber and direct picks from the pools. They all draw from the same engine, so an added or
// dropped draw, or a pool of another size, changes the names that come after it for a given seed.
// Entries listed more than once in a pool are picked that much more often.
const Pool kKanji = {
    "東京",       "大阪",   "夜",     "桜",     "雪",       "月",     "星空",   "海",     "山",     "川",     "風",
    "雨",         "春",     "夏",     "秋",     "冬",       "朝",     "光",     "影",     "心",     "声",     "涙",
    "笑顔",       "時間",   "世界",   "未来",   "僕",       "君",     "私",     "彼女",   "少年",   "少女",   "学校",
    "先生",       "友達",   "家族",   "猫",     "犬",       "花火",   "祭",     "恋",     "愛",     "夢",     "約束",
    "記憶",       "永遠",   "奇跡",   "旅立",   "帰道",     "青春",   "天使",   "悪魔",   "運命",   "交響曲", "協奏曲",
    "第一楽章",   "序曲",   "組曲",   "幻想",   "夜想曲",   "行進曲", "民謡",   "演歌",   "主題歌", "挿入歌", "劇場版",
    "日本",       "東北",   "北海道", "沖縄",   "京都",     "横浜",   "新宿",   "渋谷",   "駅",     "電車",   "写真",
    "動画",       "資料",   "報告書", "会議",   "議事録",   "請求書", "見積書", "契約書", "旅行",   "卒業式", "入学式",
    "誕生日",     "結婚式", "運動会", "文化祭", "修学旅行", "家計簿", "日記",   "年賀状", "最終回", "総集編", "完全版",
    "初回限定盤", "通常盤", "特典",   "前編",   "後編",     "上巻",   "下巻",   "名曲集", "子守唄",
};
const Pool kMixed = {
    "夜に駆ける", "走り出す",     "新しい朝",   "美しい人",   "優しい歌", "遠い日",     "忘れない",
    "会いたい",   "届かない手紙", "始まりの日", "終わりの歌", "思い出",   "見上げた空", "歩いて行こう",
    "咲き誇る花", "消えない灯",   "泣かないで", "眠れない夜", "君の名前", "僕らの街",   "風の通り道",
};
const Pool kHiragana = {
    "さくら", "ありがとう", "さよなら", "おはよう", "ひまわり",   "ふるさと", "ゆめ",     "こころ",
    "あした", "きみのこえ", "ぼくらの", "はじまり", "なつやすみ", "おもいで", "まつり",   "ふたり",
    "ひかり", "うた",       "よる",     "そら",     "ないしょ",   "おやすみ", "ただいま", "いってきます",
};
const Pool kKatakana = {
    "カタカナ",
    "メロディー",
    "ラブソング",
    "ハーモニー",
    "ドライブ",
    "サマー",
    "クリスマス",
    "ライブ",
    "ベスト",
    "アルバム",
    "シングル",
    "リミックス",
    "バージョン",
    "オーケストラ",
    "ピアノ",
    "ギター",
    "ヴァイオリン",
    "ソロ",
    "フォルダー",
    "ドキュメント",
    "スクリーンショット",
    "プレゼンテーション",
    "デザイン",
    "プロジェクト",
    "テンプレート",
    "マニュアル",
    "コンサート",
    "ファイナル",
    "エピソード",
    "シーズン",
    "ミュージック",
    "ストーリー",
    "モンスター",
    "コーヒー",
    "カフェ",
    "ラーメン",
    "スイーツ",
    "ヴォーカル",
    "ディスク",
    "トラック",
};
const Pool kHalfWidth = {
    "ｶﾀｶﾅ", "ﾃｽﾄ",     "ﾒﾛﾃﾞｨｰ", "ｷﾞﾀｰ", "ｿﾛ",   "ﾗｲﾌﾞ", "ﾍﾞｽﾄ", "ｱﾙﾊﾞﾑ",
    "ﾋﾟｱﾉ", "ﾊﾞｰｼﾞｮﾝ", "ｻﾝﾌﾟﾙ",  "ﾃﾞｰﾀ", "ﾌｧｲﾙ", "ﾄﾞﾗﾏ", "ｶﾗｵｹ",
};
const Pool kFullWidth = {
    "ＡＢＣ",     "ＤＶＤ",     "ＣＤ", "ＴＶ", "ＮＨＫ",   "ＪＲ",   "Ｖｏｌ．１",
    "ＰＡＲＴ２", "ｖｅｒ．２", "ＯＰ", "ＥＤ", "２０２０", "ＢＧＭ", "ＳＰ",
};
const Pool kAscii = {
    "Live",    "Remix", "feat. MIKU",  "ver.2", "Instrumental", "Original Mix", "Acoustic", "Short Ver.",
    "TV Size", "Demo",  "Bonus Track", "final", "copy",         "v2",           "HD",       "Tokyo",
};
const Pool kArtists = {
    "宇多田ヒカル",
    "中島みゆき",
    "山下達郎",
    "松任谷由実",
    "美空ひばり",
    "久石譲",
    "坂本龍一",
    "椎名林檎",
    "米津玄師",
    "スピッツ",
    "ゆず",
    "いきものがかり",
    "サザンオールスターズ",
    "ＹＯＡＳＯＢＩ",
    "ＡＫＢ４８",
    "ｱｲﾄﾞﾙ",
    "きゃりーぱみゅぱみゅ",
    "東京事変",
};
// Brackets as users type them, full- and half-width.
const std::vector<std::pair<std::string_view, std::string_view>> kBrackets = {
    {"「", "」"}, {"『", "』"}, {"【", "】"}, {"（", "）"}, {"(", ")"},   {"[", "]"},
    {"～", "～"}, {"〈", "〉"}, {"《", "》"}, {"＜", "＞"}, {"〔", "〕"},
};
// The plain space is listed three times and so takes 3 of the 17 picks.
const Pool kJoiners = {" ", " ", " ", "　", "・", "_", "-", " - ", "／", " & ", "＆", "♪", "☆", "★", "！", "、", "…"};
// Characters CP932 lacks or KAKASI must not see (wave dash from other systems, accents, emoji).
const Pool kForeign = {"〜", "é", "♡", "😀", "①", "Ⅱ"};
// Three of the seven entries are .mp3, which makes it the most frequent music extension.
const Pool kMusicExtensions = {".mp3", ".mp3", ".mp3", ".flac", ".m4a", ".wav", ".ogg"};
const Pool kOtherExtensions = {".jpg", ".png", ".mp4", ".txt", ".pdf", ".docx", ".xlsx", ".zip", ".JPG"};

// Holds the engine state behind one corpus. It is handed on by reference so that each draw moves
// the same state forward; a copy would repeat draws already made.
class Random {
public:
    explicit Random(std::uint32_t seed) : m_engine(seed) {}
    // Uniform enough for a corpus; std::mt19937's output is the same everywhere.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(m_engine() % n); }
    // Below gives 0 to 99, so 25 holds for the values 0 to 24, 0 never holds and 100 always does.
    bool Chance(unsigned percent) { return Below(100) < percent; }
    // The pool must not be empty, as its size is the divisor in Below. The view points into a
    // string literal and stays valid.
    std::string_view From(const Pool& pool) { return pool[Below(pool.size())]; }

private:
    std::mt19937 m_engine;
};

// Pads to at least two digits: 7 becomes "07", while 123 stays as it is.
std::string TwoDigits(std::size_t n) {
    std::string text = n < 10 ? "0" : "";
    return text.append(std::to_string(n));
}

// Takes ASCII digits only: each character minus '0' is used as an index into the ten-entry table
// without a check. "12" becomes "１２".
std::string FullWidthDigits(const std::string& digits) {
    static const std::array<std::string_view, 10> kDigits = {"０", "１", "２", "３", "４",
                                                             "５", "６", "７", "８", "９"};
    std::string out;
    for (char c : digits) {
        out += kDigits[static_cast<std::size_t>(c - '0')];
    }
    return out;
}

// The case labels are weights out of 16: kanji 4, katakana 3, mixed and hiragana 2 each, and
// half-width, full-width, ASCII, artists and the compound below 1 each.
std::string Word(Random& random) {
    switch (random.Below(16)) {
    case 0:
    case 1:
    case 2:
    case 3:
        return std::string(random.From(kKanji));
    case 4:
    case 5:
        return std::string(random.From(kMixed));
    case 6:
    case 7:
        return std::string(random.From(kHiragana));
    case 8:
    case 9:
    case 10:
        return std::string(random.From(kKatakana));
    case 11:
        return std::string(random.From(kHalfWidth));
    case 12:
        return std::string(random.From(kFullWidth));
    case 13:
        return std::string(random.From(kAscii));
    case 14:
        return std::string(random.From(kArtists));
    // Reached by 15 alone: a kanji word run straight into a hiragana one.
    default:
        return std::string(random.From(kKanji)) + std::string(random.From(kHiragana));
    }
}

// Joins one to three words, then adds a bracketed word to a quarter of the titles and a character
// from kForeign to about 4 in 100.
std::string Title(Random& random) {
    std::string title = Word(random);
    const std::size_t more = random.Below(3);
    for (std::size_t i = 0; i < more; ++i) {
        // In the other 30 percent the words touch, with nothing to mark where one ends.
        title += random.Chance(70) ? std::string(random.From(kJoiners)) : std::string();
        title += Word(random);
    }
    if (random.Chance(25)) {
        // Both brackets come from one pair, so the closing one fits the opening one.
        const auto& [open, close] = kBrackets[random.Below(kBrackets.size())];
        title += std::string(random.Chance(50) ? " " : "") + std::string(open) + Word(random) + std::string(close);
    }
    if (random.Chance(4)) {
        // Inserting only at the very start or end keeps the multi-byte UTF-8 characters of the
        // title whole.
        title.insert(random.Chance(50) ? 0 : title.size(), random.From(kForeign));
    }
    return title;
}

std::string TrackNumber(Random& random) {
    const std::size_t track = random.Below(30) + 1;
    switch (random.Below(6)) {
    case 0:
        return TwoDigits(track) + " ";
    case 1:
        return TwoDigits(track) + ". ";
    case 2:
        return std::to_string(random.Below(3) + 1) + "-" + TwoDigits(track) + " ";
    case 3:
        return FullWidthDigits(TwoDigits(track)) + "　";
    case 4:
        return "Track" + TwoDigits(track) + " - ";
    default:
        return TwoDigits(track) + "_";
    }
}

// As in Word, the labels are weights, here out of 20: a track takes 6 of them, the ASCII name and
// the plain folder 1 each, and the other kinds 2 each. Only the two folder kinds set item.folder.
CorpusItem Candidate(Random& random) {
    CorpusItem item;
    switch (random.Below(20)) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: // a track: number, title, extension
        item.name = TrackNumber(random) + Title(random) + std::string(random.From(kMusicExtensions));
        break;
    case 6:
    case 7: // artist - title
        item.name =
            std::string(random.From(kArtists)) + " - " + Title(random) + std::string(random.From(kMusicExtensions));
        break;
    case 8:
    case 9: // an album folder
        item.folder = true;
        // Years run from 1980 to 2024.
        item.name = std::string("[").append(std::to_string(1980 + random.Below(45))) + "] " + Title(random);
        if (random.Chance(40)) {
            item.name += " (Disc " + std::to_string(random.Below(3) + 1) + ")";
        }
        break;
    case 10: // a plain folder
        item.folder = true;
        // The number runs from 2 to 41. The other form separates its parts with the full-width ／,
        // which a file name may hold; an ASCII slash would split the path.
        item.name = random.Chance(30) ? "新しいフォルダー (" + std::to_string(random.Below(40) + 2) + ")"
                                      : std::string(random.From(kArtists)) + "／" + Title(random);
        break;
    case 11:
    case 12: // a document with a date
        item.name = std::to_string(2015 + random.Below(10)) + "年" + std::to_string(random.Below(12) + 1) + "月" +
                    std::string(random.Chance(50) ? "_" : " ") + Title(random) +
                    (random.Chance(30) ? "（最終版）" : "") + std::string(random.From(kOtherExtensions));
        break;
    case 13:
    case 14: // a photo
        // IMG_ numbers have four digits, 1000 to 9999; the other form uses 0 to 499 in full-width
        // digits without padding.
        item.name = (random.Chance(50) ? "IMG_" + std::to_string(1000 + random.Below(9000)) + " "
                                       : "写真" + FullWidthDigits(std::to_string(random.Below(500)))) +
                    Title(random) + (random.Chance(50) ? ".jpg" : ".JPG");
        break;
    case 15:
    case 16: // an episode
        item.name = "第" + FullWidthDigits(std::to_string(random.Below(52) + 1)) + "話「" + Title(random) + "」" +
                    std::string(random.Chance(50) ? ".mp4" : " .mkv");
        break;
    case 17: // ASCII only: nothing to convert
        item.name = "track" + TwoDigits(random.Below(99) + 1) + " " + std::string(random.From(kAscii)) + " " +
                    std::to_string(random.Below(1000)) + ".mp3";
        break;
    default: // half-width katakana with a number
        item.name = std::string(random.From(kHalfWidth)) + std::string(random.From(kJoiners)) +
                    std::string(random.From(kHalfWidth)) + " " + TwoDigits(random.Below(100)) +
                    std::string(random.From(kOtherExtensions));
        break;
    }
    return item;
}

} // namespace

// Draws candidates and drops the unsuitable ones until count are kept. That is the only way out of
// the loop, so accept has to let enough different names through.
std::vector<CorpusItem> MakeCorpus(std::size_t count, std::uint32_t seed,
                                   const std::function<bool(const std::string&)>& accept) {
    Random random(seed);
    std::vector<CorpusItem> items;
    items.reserve(count);
    std::unordered_set<std::string> seen;
    while (items.size() < count) {
        CorpusItem item = Candidate(random);
        // The size is in bytes, not characters: at three bytes each, 66 kanji still fit. The limit
        // leaves room under the 255 bytes Linux file systems usually allow for a name.
        if (item.name.size() > 200 || seen.count(item.name) != 0) {
            continue;
        }
        // Asked only about names not kept so far. A refused name is not remembered in seen, so it
        // can be offered to accept again.
        if (accept && !accept(item.name)) {
            continue;
        }
        // The name is copied into seen before the move below takes it out of item.
        seen.insert(item.name);
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace sorakin::bench

// dump and render, run as a user runs them: the real binary on a small marked-up text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace moshu {
namespace {

using test::Moshu;
using test::RunCommand;
using test::ScratchDir;

const char kText[] =
    "【SM論語】\n"
    "【BT1-學而】學而第一\n"
    "子曰：「學而時習之，不亦說乎？」【ZW】說，悅同。【-ZW】\n"
    "【BT1-為政】為政第二\n"
    "子曰：「為政以德，譬如北辰，居其所而眾星共之。」\n";

class RenderCommand : public testing::Test {
  protected:
    void SetUp() override { test::WriteBytes(text_, kText); }
    ScratchDir dir_;
    std::string text_ = dir_.File("lunyu.txt");
};

TEST_F(RenderCommand, DumpHoldsPagesAndComposition) {
    std::string out;
    ASSERT_EQ(RunCommand(Moshu("dump " + text_ + " --double"), &out), 0);
    for (const char* expected :
         {"\"pages\": [", "\"text\": \"學而第一<-P>\"", "<ZW><R>說︐悅<-R><L>同︒<-L><-ZW>",
          "\"headings\": [\"1-學而\", \"1-為政\"]", "\"title\": \"論語\"", "\"ViewCount\": 1",
          "\"DoublePage\": 1", "\"LeafLabels\": [\n      \"|一\"\n    ]"}) {
        EXPECT_NE(out.find(expected), std::string::npos) << expected;
    }
}

TEST_F(RenderCommand, PdfIsSearchableWithFontsOutlineAndLabels) {
    const std::string pdf = dir_.File("lunyu.pdf");
    ASSERT_EQ(RunCommand(Moshu("render " + text_ + " -o " + pdf), nullptr), 0);
    std::string info, fonts, text, outline;
    ASSERT_EQ(RunCommand("pdfinfo " + pdf, &info), 0);
    EXPECT_NE(info.find("Title:           論語"), std::string::npos) << info;
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    ASSERT_EQ(RunCommand("pdffonts " + pdf, &fonts), 0);
    EXPECT_NE(fonts.find("yes yes yes"), std::string::npos) << fonts;  // embedded, subset, unicode
    // The page's characters in reading order: down each column, columns right to left.
    // The leaf number of the centre strip comes first; the 句讀 marks are drawn, not text; the
    // two lines of a note read right, then left.
    ASSERT_EQ(RunCommand("pdftotext -raw -f 1 -l 1 " + pdf + " - | tr -d '\\n\\f'", &text), 0);
    EXPECT_EQ(text,
              "一學而第一子曰學而時習之不亦說乎說悅同為政第二子曰為政以德譬如北辰居其所而眾星共之");
    ASSERT_EQ(RunCommand("qpdf --json " + pdf, &outline), 0);
    EXPECT_NE(outline.find("\"title\": \"學而\""), std::string::npos);
    EXPECT_NE(outline.find("\"title\": \"為政\""), std::string::npos);
}

// The text layer of a PDF is the text as written, in reading order, whatever the punctuation
// mode: each column a line (the centre strip's leaf number first), the marks as the text has
// them where the mode shows punctuation (not their vertical forms; the title marks that
// become side lines included), none where it does not; the side lines and circle-dot marks
// stand for nothing; a note reads right line, then left line; and a comma hanging below a
// full column keeps its place in the text.
TEST_F(RenderCommand, PdfTextIsTheTextAsWritten) {
    const std::string text = dir_.File("marks.txt");
    test::WriteBytes(text,
                     "一二三四五六七八九十一二三四五六七八九十一，二三四五。\n"
                     "子曰：「《太甲》曰，知止。」【ZW】說，悅同。【-ZW】【QD1】知止【-QD】\n");
    const std::string base = dir_.File("base.pra");
    ASSERT_EQ(RunCommand(Moshu("params --defaults 0 --write " + base) + " >/dev/null", nullptr), 0);
    const std::string shown =
        "一\n一二三四五六七八九十一二三四五六七八九十一，\n二三四五。\n"
        "子曰：「《太甲》曰，知止。」說，悅同。知止";
    const std::string plain =
        "一\n一二三四五六七八九十一二三四五六七八九十一\n二三四五\n子曰太甲曰知止說悅同知止";
    const struct {
        const char* mode;
        std::string expected;
    } cases[] = {
        {"NO", plain}, {"JUDOU", plain}, {"JUDIAN", plain}, {"PUTONG", shown}, {"ZHINENG", shown}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string pra = dir_.File(std::string(c.mode) + ".pra");
        const std::string pdf = dir_.File(std::string(c.mode) + ".pdf");
        ASSERT_EQ(RunCommand("iconv -f UTF-16 -t UTF-8 " + base +
                                 " | sed 's/BIAODIAN_TYPE=[A-Z]*/BIAODIAN_TYPE=" + c.mode +
                                 "/' | iconv -f UTF-8 -t UTF-16 > " + pra,
                             nullptr),
                  0);
        ASSERT_EQ(RunCommand(Moshu("render " + text + " --pra " + pra + " -o " + pdf), nullptr), 0);
        // Read in content order, poppler ends a line after each glyph of a vertical column;
        // the line break a column ends with shows as an empty line.
        std::string raw;
        ASSERT_EQ(RunCommand("pdftotext -enc UTF-8 -raw -f 1 -l 1 " + pdf + " -", &raw), 0);
        std::string lines;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\f') continue;
            if (raw[i] != '\n') {
                lines += raw[i];
            } else if (i + 1 < raw.size() && raw[i + 1] == '\n') {
                lines += '\n';
                ++i;
            }
        }
        while (!lines.empty() && lines.back() == '\n')
            lines.pop_back();
        EXPECT_EQ(lines, c.expected);
    }
}

// A scroll has no double-page display: asked for one, the pages are shown one at a time and
// the user is told.
TEST_F(RenderCommand, ScrollRefusesDoublePages) {
    std::string out, err;
    ASSERT_EQ(RunCommand(Moshu("dump " + text_ + " --book-type 2 --double 2>/dev/null"), &out), 0);
    EXPECT_NE(out.find("\"DoublePage\": 0"), std::string::npos);
    ASSERT_EQ(
        RunCommand(Moshu("dump " + text_ + " --book-type 2 --double") + " 2>&1 >/dev/null", &err),
        0);
    EXPECT_NE(err.find("a scroll has no double-page display"), std::string::npos) << err;
    ASSERT_EQ(RunCommand(Moshu("dump " + text_ + " --book-type 1 --double 2>/dev/null"), &out), 0);
    EXPECT_NE(out.find("\"DoublePage\": 1"), std::string::npos);
}

TEST_F(RenderCommand, PngOfTheDefaultDoubleView) {
    const std::string png = dir_.File("view.png");
    ASSERT_EQ(RunCommand(Moshu("render " + text_ + " --double -o " + png), nullptr), 0);
    std::string bytes = test::ReadBytes(png);
    ASSERT_GT(bytes.size(), 24u);
    auto be32 = [&](size_t at) {
        return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
               (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
    };
    EXPECT_EQ(be32(16), 1064u);
    EXPECT_EQ(be32(20), 672u);
}

TEST_F(RenderCommand, FailuresAndUsage) {
    struct Case {
        std::string args;
        int status;
        std::string stderrText;
    } cases[] = {
        {"render " + dir_.File("missing.txt") + " -o " + dir_.File("x.pdf"), 1,
         "打开预处理文本文件出错！"},
        {"render " + text_ + " -o " + dir_.File("x.bmp"), 2, ".pdf, .svg or .png"},
        {"render " + text_ + " -o " + dir_.File("x-%d.png") + " --zoom 9", 2, "--zoom"},
        {"render " + text_ + " -o " + dir_.File("x.png"), 1, "%d"},  // two views, one name
        {"render " + text_ + " --views 5 -o " + dir_.File("x.png"), 1, "no view"},
        {"render " + text_ + " --pra " + dir_.File("none.pra") + " -o " + dir_.File("x.pdf"), 1,
         "打开版式參數文件出错！"},
        {"render " + text_, 2, "-o OUT"},
        {"dump", 2, "give one text file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(RunCommand(Moshu(c.args) + " 2>&1 >/dev/null", &err), c.status);
        EXPECT_NE(err.find(c.stderrText), std::string::npos) << err;
    }
}

}  // namespace
}  // namespace moshu

namespace moshu {
namespace {

std::string Utf16Le(const std::u16string& text) {
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// What a user's files can hold by mistake: pictures that are missing, not pictures, cut short or
// claiming 100000 × 100000 pixels, a face name that no installed font answers, a character that
// no face has, a cover picture in a data folder that does not exist. The book is drawn without
// them, each reported on stderr (the missing character once per run), and the command succeeds.
TEST_F(RenderCommand, BadPicturesAndFontsAreWarnedAndLeftOut) {
    test::WriteBytes(dir_.File("not-a-picture.png"), "GIF? no: text");
    test::WriteBytes(
        dir_.File("cut-short.png"),
        test::ReadBytes(std::string(MOSHU_SOURCE_DIR) + "/data/pics/山水.png").substr(0, 100));
    test::WriteBytes(dir_.File("huge.png"),
                     std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0"
                                 "\x00\x01\x86\xa0\x08\x02\x00\x00\x00\x27\x30\x9c\x9f",
                                 33));
    const std::string text = dir_.File("bad.txt");
    test::WriteBytes(text,
                     "【FM】\n【TP##藍布封面】\n【-FM】\n"
                     "【TP2*3+missing】甲\n【TP2*3+not-a-picture】乙\n【TP2*3+cut-short】丙\n"
                     "【TP2*3+huge】丁\n學\xF0\xB1\x8D\x90而\xF0\xB1\x8D\x90\n");
    const std::string defaults = dir_.File("defaults.pra");
    ASSERT_EQ(RunCommand(Moshu("params --defaults 0 --write " + defaults), nullptr), 0);
    test::WriteBytes(
        dir_.File("bad.pra"),
        ReplaceAll(test::ReadBytes(defaults), Utf16Le(u"NAME=宋体"), Utf16Le(u"NAME=無此字體")));

    struct Case {
        std::string environment;
        std::string output;
        int status;
        std::vector<std::string> warnings;
    } cases[] = {
        {"",
         dir_.File("bad-%d.png"),
         0,
         {"picture 'missing' not found", "not-a-picture.png' skipped", "cut-short.png' skipped",
          "huge.png' skipped", "font '無此字體' resolves to no installed family",
          "no installed font has U+31350"}},
        // Without the data folder no face is found at all: pages without a character are
        // no rendering of the text.
        {"MOSHU_DATA_DIR=" + dir_.File("no-such-folder") + " ",
         dir_.File("bad.pdf"),
         1,
         {"picture '藍布封面' not found", "picture 'missing' not found",
          "moshu render: no font face was found"}},
        {"MOSHU_DATA_DIR=" + dir_.File("no-such-folder") + " ",
         dir_.File("bad-%d.svg"),
         1,
         {"moshu render: no font face was found"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment + c.output);
        std::string err;
        ASSERT_EQ(RunCommand(c.environment +
                                 Moshu("render " + text + " --pra " + dir_.File("bad.pra") +
                                       " -o " + c.output) +
                                 " 2>&1 >/dev/null",
                             &err),
                  c.status)
            << err;
        for (const std::string& warning : c.warnings)
            EXPECT_NE(err.find(warning), std::string::npos) << warning << "\n" << err;
        const size_t missing = err.find("U+31350");
        if (missing != std::string::npos) {
            EXPECT_EQ(err.find("U+31350", missing + 1), std::string::npos) << "reported twice";
        }
    }
    EXPECT_GT(test::ReadBytes(dir_.File("bad-1.png")).size(), 1000u);
    EXPECT_FALSE(std::filesystem::exists(dir_.File("bad.pdf")));
    EXPECT_FALSE(std::filesystem::exists(dir_.File("bad-1.svg")));  // the cover has no text
}

TEST_F(RenderCommand, ExportsOfTheHeadings) {
    const std::string mrk = dir_.File("lunyu.mrk");
    const std::string cnts = dir_.File("lunyu.cnts");
    std::string said;
    ASSERT_EQ(RunCommand(Moshu("export-bookmarks " + text_ + " -o " + mrk), &said), 0);
    EXPECT_NE(said.find("生成書籤文件成功！"), std::string::npos);
    ASSERT_EQ(RunCommand(Moshu("export-contents " + text_ +
                               " --width 4 --unit 1 --leader 2 --custom-leader . -o " + cnts),
                         &said),
              0);
    EXPECT_NE(said.find("生成目錄文件成功！"), std::string::npos);

    std::string bookmarks, contents;
    ASSERT_EQ(RunCommand("iconv -f UTF-16 -t UTF-8 " + mrk, &bookmarks), 0);
    ASSERT_EQ(RunCommand("iconv -f UTF-16 -t UTF-8 " + cnts, &contents), 0);
    // The headings hang under an untitled node of the first page (no volume name).
    EXPECT_EQ(bookmarks, "論語\r\n\t\t1\r\n\t\t學而\t1\r\n\t\t為政\t1");
    EXPECT_EQ(contents, "....一\r\n　學而.一\r\n　為政.一");
    EXPECT_EQ(test::ReadBytes(mrk).substr(0, 2), "\xFF\xFE");

    std::string err;
    EXPECT_EQ(
        RunCommand(Moshu("export-contents " + text_ + " --width 0 -o " + cnts) + " 2>&1 >/dev/null",
                   &err),
        2);
    EXPECT_EQ(RunCommand(Moshu("export-bookmarks " + text_ + " -o " + dir_.File("no/x.mrk")) +
                             " 2>&1 >/dev/null",
                         &err),
              1);
    EXPECT_NE(err.find("打開文件寫出錯！"), std::string::npos);
    EXPECT_NE(err.find("生成書籤文件失敗！"), std::string::npos);
}

// --plain typesets the 白文 edition for every command: without the long note, the second
// heading moves from the fourth page to the first and the book from two leaves to one. A note
// that is never closed is named on stderr.
TEST_F(RenderCommand, PlainEditionOfTheExportsAndTheRender) {
    const std::string text = dir_.File("notes.txt");
    std::string note;
    for (int i = 0; i < 1500; ++i)
        note += "注";
    test::WriteBytes(text, "【BT1-學而】學而第一\n子曰學而時習之【ZW】" + note +
                               "【-ZW】不亦說乎\n【BT1-為政】為政第二\n"
                               "子曰為政以德【MP】眉批【-MP】譬如北辰【CP】側批【-CP】");
    struct Case {
        std::string option;
        std::string bookmarks;
        std::string contents;
        std::string pages;
    } cases[] = {
        {"", "notes\r\n\t\t1\r\n\t\t學而\t1\r\n\t\t為政\t4", "....一\r\n　學而.一\r\n　為政.四",
         "Pages:           4"},
        {" --plain", "notes\r\n\t\t1\r\n\t\t學而\t1\r\n\t\t為政\t1",
         "....一\r\n　學而.一\r\n　為政.一", "Pages:           2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string mrk = dir_.File("notes.mrk");
        const std::string cnts = dir_.File("notes.cnts");
        const std::string pdf = dir_.File("notes.pdf");
        ASSERT_EQ(RunCommand(Moshu("export-bookmarks " + text + c.option + " -o " + mrk), nullptr),
                  0);
        ASSERT_EQ(RunCommand(Moshu("export-contents " + text + c.option +
                                   " --width 4 --unit 1 --leader 2 --custom-leader . -o " + cnts),
                             nullptr),
                  0);
        ASSERT_EQ(RunCommand(Moshu("render " + text + c.option + " -o " + pdf), nullptr), 0);
        std::string bookmarks, contents, info;
        ASSERT_EQ(RunCommand("iconv -f UTF-16 -t UTF-8 " + mrk, &bookmarks), 0);
        ASSERT_EQ(RunCommand("iconv -f UTF-16 -t UTF-8 " + cnts, &contents), 0);
        ASSERT_EQ(RunCommand("pdfinfo " + pdf, &info), 0);
        EXPECT_EQ(bookmarks, c.bookmarks);
        EXPECT_EQ(contents, c.contents);
        EXPECT_NE(info.find(c.pages), std::string::npos) << info;
    }

    test::WriteBytes(text, "甲\n乙【ZW】注\n丙");
    std::string out, err;
    ASSERT_EQ(RunCommand(Moshu("dump " + text + " --plain") + " 2>/dev/null", &out), 0);
    EXPECT_NE(out.find("\"text\": \"乙<-P>\""), std::string::npos);
    EXPECT_EQ(out.find("丙"), std::string::npos);
    ASSERT_EQ(RunCommand(Moshu("dump " + text + " --plain") + " 2>&1 >/dev/null", &err), 0);
    EXPECT_NE(err.find("the note opened on line 2 is never closed"), std::string::npos) << err;
}

}  // namespace
}  // namespace moshu

/*
 * Checks the PDF, PNG and SVG writers by the files they leave on disk. A fixture builds a two-page
 * PDF in SetUp before every test, and each test reads it back with command-line tools (pdfinfo,
 * pdftotext, pdffonts, pdfimages, and qpdf piped into python3). A test is skipped when a tool is
 * absent. The remaining tests write PNG and SVG files directly, then drive failing paths,
 * abandoned documents and out-of-range sizes. They check that each failure is reported, that the
 * scratch folder keeps only its pre-made subfolder, and that writers in a failed state still
 * accept drawing calls.
 */
#include "render/output_documents.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render_test_support.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::ReadBytes;
using test::RunCommand;
using test::ScratchDir;

// The shell's exit status is 0 only when `name` resolves to a command, and all of its output is
// thrown away.
bool HaveTool(const std::string& name) {
    std::string out;
    return RunCommand("command -v " + name + " >/dev/null 2>&1", &out) == 0;
}

// Entries come in readdir order, which is unspecified, and an unopenable folder yields an empty
// list. Callers only compare against lists of one entry or none, so the order never matters.
std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        closedir(d);
    }
    return names;
}

// Separators are dropped and a trailing newline adds no empty last line, so "a\nb\n" gives
// {"a","b"} and empty text gives {}. A blank line in the middle stays as an empty string.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// pdftotext ends a page's text with such characters, so stripping them leaves just the drawn text
// to compare.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\f' || s.back() == ' '))
        s.pop_back();
    return s;
}

// A two-page document with a CJK character, a character outside the BMP, a rule and a
// picture, read back with poppler and qpdf.
class PdfOutput : public ::testing::Test {
  protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and marks the test skipped, so no test body runs without
        // the tools.
        for (const char* tool : {"pdfinfo", "pdftotext", "pdffonts", "pdfimages"}) {
            if (!HaveTool(tool)) GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        }
        FaceCache cache(test::TestFontsConf());
        SystemFont noto = test::FontOf(cache, u"Noto Serif CJK SC", 30);
        SystemFont hanaB = test::FontOf(cache, u"HanaMinB", 30);
        ASSERT_NE(noto.face, nullptr) << "fonts-noto-cjk is needed";
        ASSERT_NE(hanaB.face, nullptr) << "fonts-hanazono is needed";
        // Glyph index 0 is the missing-glyph slot, so a non-zero index proves the face covers
        // U+20000 before it is drawn.
        const uint32_t rare = hanaB.face->GlyphIndex(U'\U00020000');
        ASSERT_NE(rare, 0u);
        PictureImage pic = test::MakePicture({{test::kBlack, test::kWhite}});

        PdfDocument pdf(path_);
        ASSERT_TRUE(pdf.ok()) << pdf.error();
        pdf.SetTitle(u"史記 卷一");
        // 300 x 0.75 by 200 x 0.75 gives a 225 by 150 page, which PagesTitleAndText expects
        // pdfinfo to report in points.
        Canvas& first = pdf.BeginPage(300 * 0.75, 200 * 0.75, 0.75);
        pdf.SetPageLabel(u"封面");
        // Corners (10,10) and (290,11) make a rule 280 wide and 1 high.
        first.FillRect(10, 10, 290, 11, 0);
        first.SelectFont(noto);
        first.DrawChar(noto.face->GlyphIndex(U'国'), u"国", 50, 50);
        Canvas& second = pdf.BeginPage(300 * 0.75, 200 * 0.75, 0.75);
        pdf.SetPageLabel(u"一");
        second.SelectFont(hanaB);
        second.DrawChar(rare, u"\U00020000", 50, 50);
        // The same 2x1 source is drawn three times, once with a negative width.
        // PicturesAreTheOnlyImages expects three uses on page 2 backed by just two image objects.
        second.StretchPicture(pic, Rect{0, 0, 2, 1}, 100, 100, 40, 20, RasterOp::And);
        second.StretchPicture(pic, Rect{0, 0, 2, 1}, 150, 100, -40, 20, RasterOp::PatPaint);
        second.StretchPicture(pic, Rect{0, 0, 2, 1}, 200, 100, 40, 20, RasterOp::And);
        // The returned id becomes the parent on the next line. qpdf later shows 卷一 on page 1 with
        // 第一章 nested under it on page 2.
        const int32_t volume = pdf.AddOutline(0, u"卷一", 1);
        pdf.AddOutline(volume, u"第一章", 2);
        // OutlineAndPageLabels expects this entry at top level, pointing at page 2, the last page.
        pdf.AddOutline(77, u"附錄", 9);  // no such parent, no such page
        EXPECT_EQ(pdf.pageCount(), 2);
        std::string error;
        // The failure test shows that a document dropped before Finish leaves no file, so the
        // tools can only read the PDF after this succeeds.
        ASSERT_TRUE(pdf.Finish(&error)) << error;
    }

    // EXPECT rather than ASSERT, so a failing command is recorded while the output still reaches
    // the test's own checks.
    std::string Run(const std::string& command) {
        std::string out;
        EXPECT_EQ(RunCommand(command, &out), 0) << command;
        return out;
    }

    ScratchDir dir_;
    // Members are built in declaration order, so dir_ must come first. Swapping the two would call
    // File on an unbuilt ScratchDir.
    const std::string path_ = dir_.File("book.pdf");
};

TEST_F(PdfOutput, PagesTitleAndText) {
    const std::string info = Run("pdfinfo -enc UTF-8 '" + path_ + "'");
    // pdfinfo pads each label to a fixed column, so the run of spaces must match exactly.
    EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Title:           史記 卷一\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       225 x 150 pts"), std::string::npos) << info;
    // The pages are extracted one at a time so that each character is tied to its page.
    EXPECT_EQ(Trimmed(Run("pdftotext -enc UTF-8 -f 1 -l 1 '" + path_ + "' -")), "国");
    EXPECT_EQ(Trimmed(Run("pdftotext -enc UTF-8 -f 2 -l 2 '" + path_ + "' -")),
              "\xF0\xA0\x80\x80");  // U+20000
}

TEST_F(PdfOutput, FontsAreEmbeddedSubsets) {
    const std::vector<std::string> lines = Lines(Run("pdffonts '" + path_ + "'"));
    ASSERT_EQ(lines.size(), 4u) << Run("pdffonts '" + path_ + "'");  // header, rule, 2 fonts
    for (size_t i = 2; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // name type encoding emb sub uni object
        EXPECT_NE(lines[i].find(" yes yes yes "), std::string::npos);
        EXPECT_EQ(lines[i][6], '+');  // a subset's tag, as ABCDEF+Name
    }
}

// Vector output: the only images are the picture and its negative (each embedded once however
// often it is drawn), never a raster of a page.
TEST_F(PdfOutput, PicturesAreTheOnlyImages) {
    const std::string list = Run("pdfimages -list '" + path_ + "'");
    const std::vector<std::string> lines = Lines(list);
    ASSERT_EQ(lines.size(), 5u) << list;  // header, rule, three uses
    std::set<std::string> objects;
    for (size_t i = 2; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        std::istringstream row(lines[i]);
        std::string page, num, type, width, height, color, comp, bpc, enc, interp, object;
        // Only the first eleven whitespace-separated columns are read. The eleventh is the object
        // number that identifies the embedded image.
        row >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >>
            object;
        EXPECT_EQ(page, "2");
        EXPECT_EQ(width + "x" + height, "2x1");
        objects.insert(object);
    }
    // Three uses but two objects, so a repeated draw reuses an embedded image rather than adding
    // another.
    EXPECT_EQ(objects.size(), 2u) << list;
}

TEST_F(PdfOutput, OutlineAndPageLabels) {
    if (!HaveTool("qpdf") || !HaveTool("python3")) GTEST_SKIP() << "qpdf or python3 is missing";
    // The outline as indented "title page" lines, then the page labels.
    const std::string script =
        "import json,sys\n"
        "d=json.load(sys.stdin)\n"
        "def walk(items,depth):\n"
        "  for o in items:\n"
        "    print('  '*depth+o['title'],o['destpageposfrom1'])\n"
        "    walk(o['kids'],depth+1)\n"
        "walk(d['outlines'],0)\n"
        "for p in d['pagelabels']: print(p['index'],p['label'].get('/P'))\n";
    // The script goes to a file so that qpdf's JSON can arrive on standard input through the pipe.
    test::WriteBytes(dir_.File("outline.py"), script);
    const std::string out = Run("qpdf --json --json-key=outlines --json-key=pagelabels '" + path_ +
                                "' | python3 '" + dir_.File("outline.py") + "'");
    // Outline lines carry the 1-based target page. Label lines carry the zero-based first page of
    // each range and the /P prefix string as qpdf's JSON renders it.
    EXPECT_EQ(out,
              "卷一 1\n"
              "  第一章 2\n"
              "附錄 2\n"
              "0 u:封面\n"
              "1 u:一\n");
}

TEST(OutputWriters, PngAndSvgFiles) {
    ScratchDir dir;
    PngWriter png(30, 20);
    ASSERT_TRUE(png.ok()) << png.error();
    png.canvas().FillRect(0, 0, 5, 5, 0);
    std::string error;
    ASSERT_TRUE(png.Write(dir.File("view.png"), &error)) << error;
    // The first eight bytes are the fixed PNG file signature.
    EXPECT_EQ(ReadBytes(dir.File("view.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");

    // SvgWriter takes its path at construction and writes at Finish, unlike PngWriter, which is
    // given the path at Write.
    SvgWriter svg(dir.File("view.svg"), 30, 20);
    ASSERT_TRUE(svg.ok()) << svg.error();
    svg.canvas().FillRect(0, 0, 5, 5, 0);
    ASSERT_TRUE(svg.Finish(&error)) << error;
    const std::string text = ReadBytes(dir.File("view.svg"));
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("width=\"30px\" height=\"20px\""), std::string::npos) << text;
}

// A failed write says why, leaves no temporary file, and never touches what the target was.
TEST(OutputWriters, FailuresAreReportedAndLeaveNothingBehind) {
    ScratchDir dir;
    const std::string missing = dir.File("no-such-folder/view.png");
    const std::string isFolder = dir.File("folder");
    ASSERT_EQ(mkdir(isFolder.c_str(), 0755), 0);
    std::string error;

    PngWriter png(10, 10);
    EXPECT_FALSE(png.Write(missing, &error));
    // The message must name the failing path.
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    EXPECT_FALSE(png.Write(isFolder, &error));  // a folder is never replaced
    EXPECT_NE(error.find(isFolder), std::string::npos) << error;

    {
        // Opening fails at construction, yet BeginPage still returns a canvas to draw on, and
        // Finish reports the failure with the file's name.
        PdfDocument pdf(dir.File("no-such-folder/book.pdf"));
        EXPECT_FALSE(pdf.ok());
        pdf.BeginPage(100, 100, 0.75).FillRect(0, 0, 10, 10, 0);  // draws nothing, safely
        EXPECT_FALSE(pdf.Finish(&error));
        EXPECT_NE(error.find("book.pdf"), std::string::npos) << error;
    }
    {
        PdfDocument pdf(isFolder);
        pdf.BeginPage(100, 100, 0.75);
        EXPECT_FALSE(pdf.Finish(&error));
    }
    {
        // This document is destroyed without Finish. The final listing proves that neither
        // unfinished.pdf nor any temporary file remains.
        PdfDocument unfinished(dir.File("unfinished.pdf"));
        unfinished.BeginPage(100, 100, 0.75);
    }
    {
        SvgWriter svg(isFolder, 10, 10);
        EXPECT_FALSE(svg.Finish(&error));
    }
    struct stat st {};
    ASSERT_EQ(stat(isFolder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Only the pre-made folder may remain; no failed or abandoned writer may leave a file behind.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{"folder"});
    // Nothing was written inside the folder that served as a target either.
    EXPECT_TRUE(FilesIn(isFolder).empty());
}

TEST(OutputWriters, RefusesAbsurdImageSizes) {
    struct Case {
        int32_t width, height;
    };
    // Each case has a side of zero or less, a side of 40000, or both sides at 30000, an area of
    // 900,000,000 pixels.
    for (const Case& c : std::vector<Case>{{0, 10}, {10, -1}, {40000, 10}, {30000, 30000}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        PngWriter png(c.width, c.height);
        EXPECT_FALSE(png.ok());
        png.canvas().FillRect(0, 0, 100, 100, 0);  // harmless
        std::string error;
        // Write must fail on the refused size and still fill in a non-empty message.
        EXPECT_FALSE(png.Write("/tmp/never-written.png", &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace moshu

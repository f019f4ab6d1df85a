// An open text: its typesetting with the document's options, and what its pages draw.
#include "shell/document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/utf.h"
#include "fonts/pinned_fonts.h"
#include "render/recording_canvas.h"
#include "shell/book_render.h"
#include "test_support.h"

namespace moshu {
namespace {

using test::ScratchDir;

// Opens `text` (UTF-8 lines) written to a scratch folder, without a parameter file.
bool OpenText(const ScratchDir& dir, const std::string& text, Document& document,
              const DocumentOptions& options = {}) {
    const std::string path = dir.File("text.txt");
    test::WriteBytes(path, text);
    std::u16string error;
    return document.Open(U16(path), options, error);
}

std::vector<std::string> TextColumns(const Document& document) {
    std::vector<std::string> out;
    for (const TypesetPage& page : document.book.pages)
        for (const ColumnRun& run : page.textBox.runs)
            for (const ColumnEntry& e : run.columns)
                out.push_back(Utf16ToUtf8(e.text));
    return out;
}

// A special format whose mark the set lacks is drawn with the entry the typesetting added:
// the default entry reverses its run, a filled black octagon behind the characters.
TEST(DocumentTest, SpecialFormatOfANewMarkIsDrawn) {
    ScratchDir dir;
    Document document;
    ASSERT_TRUE(OpenText(dir, "【TS7】甲乙【-TS】\n", document));
    ASSERT_EQ(document.params.attached->TECH_ARRAY.size(), 1u);

    BookRenderer renderer(document, test::PinnedFontConfig());
    RecordingCanvas canvas;
    renderer.DrawViewOn(canvas, 0, 1.0);
    int filled = 0;
    for (const std::string& line : canvas.lines())
        filled += line.starts_with("roundrect ") && line.ends_with("#000000 fill");
    EXPECT_EQ(filled, 1) << canvas.Log();
}

// The 白文 edition typesets the text without its notes; the text itself keeps them.
TEST(DocumentTest, PlainEditionLeavesTheNotesOut) {
    ScratchDir dir;
    const std::string text =
        "甲【ZW】注【-ZW】乙【MP】眉批【-MP】\n【ZW】一行注文【-ZW】\n丙【CP】側批【-CP】";
    DocumentOptions options;
    options.plain = true;
    Document plain;
    ASSERT_TRUE(OpenText(dir, text, plain, options));
    EXPECT_EQ(TextColumns(plain), (std::vector<std::string>{"甲乙<-P>", "丙<-P>"}));
    EXPECT_EQ(plain.text.s_txtArray.size(), 3u);
    EXPECT_EQ(Utf16ToUtf8(plain.text.s_txtArray[1]), "【ZW】一行注文【-ZW】");
    EXPECT_EQ(plain.unclosedNoteLine(), -1);
    for (const TypesetPage& page : plain.book.pages) {
        EXPECT_TRUE(page.headBox.runs.empty());
        EXPECT_TRUE(page.textBox.sideRuns.empty());
    }

    Document annotated;
    ASSERT_TRUE(OpenText(dir, text, annotated));
    EXPECT_EQ(TextColumns(annotated).size(), 3u);
    EXPECT_FALSE(annotated.book.pages[0].textBox.sideRuns.empty());
}

}  // namespace
}  // namespace moshu

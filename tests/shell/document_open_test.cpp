// Opening a text as the command line and the window both do: where the parameters come from,
// what is passed over with a warning, and which files are the document's sources.
#include "shell/document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "files/utf.h"
#include "params/pra_file.h"
#include "test_support.h"

namespace moshu {
namespace {

std::u16string U16(const std::string& s) {
    return Utf8ToUtf16(s);
}

TEST(Document, ParametersAreFoundAsTheApplicationFindsThem) {
    test::ScratchDir dir;
    const std::string text = dir.File("book.txt");
    const std::string beside = dir.File("book.pra");
    test::WriteBytes(text, "學而時習之\n");
    test::WriteBytes(beside, "garbage");

    // The companion cannot be read: a warning, and the text is set without it.
    Document document;
    std::u16string error;
    ASSERT_TRUE(document.Open(U16(text), {}, error));
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(document.hasOwnParams());
    EXPECT_TRUE(document.praPath().empty());
    ASSERT_EQ(document.warnings().size(), 1u);
    EXPECT_EQ(document.warnings()[0].rfind(kPraReadError + u" " + U16(beside) + u": ", 0), 0u)
        << Utf16ToUtf8(document.warnings()[0]);
    EXPECT_EQ(document.params.styles.size(), 1u);

    // Named by the caller, the same file is an error.
    DocumentOptions named;
    named.praPath = U16(beside);
    Document strict;
    EXPECT_FALSE(strict.Open(U16(text), named, error));
    EXPECT_EQ(error.rfind(kPraReadError + u" " + U16(beside) + u": not a parameter file", 0), 0u)
        << Utf16ToUtf8(error);

    // A readable companion is used, and no warning is left from before.
    LayoutParams set;
    ResetParams(set, BOOK_JING_ZHE);
    ASSERT_TRUE(WritePra(set, U16(beside)));
    ASSERT_TRUE(document.Open(U16(text), {}, error));
    EXPECT_TRUE(document.hasOwnParams());
    EXPECT_EQ(document.praPath(), U16(beside));
    EXPECT_TRUE(document.warnings().empty());
    EXPECT_EQ(document.params.BOOK_TYPE, BOOK_JING_ZHE);
}

// The files a document was read from, by identity, whatever the spelling.
TEST(Document, SourceFilesAreKnownByIdentity) {
    test::ScratchDir dir;
    const std::string text = dir.File("book.txt");
    const std::string pra = dir.File("style.pra");
    test::WriteBytes(text, "學而時習之\n");
    LayoutParams set;
    ResetParams(set, BOOK_XIAN_ZHUANG);
    ASSERT_TRUE(WritePra(set, U16(pra)));
    test::WriteBytes(dir.File("other.txt"), "學而時習之\n");
    ASSERT_EQ(mkdir(dir.File("sub").c_str(), 0755), 0);
    ASSERT_EQ(link(text.c_str(), dir.File("hard.txt").c_str()), 0);
    ASSERT_EQ(symlink("book.txt", dir.File("soft.pdf").c_str()), 0);

    DocumentOptions options;
    options.praPath = U16(pra);
    Document document;
    std::u16string error;
    ASSERT_TRUE(document.Open(U16(text), options, error));
    for (const std::string& same :
         {text, dir.File("sub/../book.txt"), dir.File("hard.txt"), dir.File("soft.pdf"), pra}) {
        EXPECT_TRUE(document.IsSourceFile(same)) << same;
    }
    for (const std::string& other :
         {dir.File("other.txt"), dir.File("missing.pdf"), dir.path(), std::string()}) {
        EXPECT_FALSE(document.IsSourceFile(other)) << other;
    }
}

// A head note the head box cannot show is named once per run, also when typeset again.
TEST(Document, UnsetHeadNotesGiveOneWarningPerRun) {
    test::ScratchDir dir;
    const std::string text = dir.File("notes.txt");
    test::WriteBytes(text, "學而【MP】學者覺也【-MP】時習之\n不亦說乎【MP】說者悅也【-MP】\n");
    Document document;
    std::u16string error;
    ASSERT_TRUE(document.Open(U16(text), {}, error));
    const std::u16string expected =
        u"head note 「學者覺也」 on text page 1 is not shown: the head box cannot hold a character "
        u"(give it a height: BOX_HEIGHT) (2 head notes in all)";
    EXPECT_EQ(document.warnings(), std::vector<std::u16string>{expected});
    ASSERT_TRUE(document.Typeset());
    EXPECT_EQ(document.warnings(), std::vector<std::u16string>{expected});

    document.text.s_txtArray = {u"學而時習之"};
    ASSERT_TRUE(document.Typeset());
    EXPECT_TRUE(document.warnings().empty());
}

}  // namespace
}  // namespace moshu

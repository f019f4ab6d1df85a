// Legacy project files: the version and magic checks with their messages, bodies that cannot
// be read, hostile bytes; and the parameters beside a text, with the one-time conversion of a
// legacy file to a parameter file.
#include "shell/legacy_project_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/utf.h"
#include "params/pra_file.h"
#include "shell/companion_params.h"
#include "test_support.h"

using namespace std::string_literals;

namespace moshu {
namespace {

// Little-endian bytes of the two's-complement value; the cast to uint32_t keeps the shift defined
// for negatives, so -1 gives four 0xFF bytes and 40 gives "\x28\0\0\0".
std::string Int32(int32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
    return out;
}

// The magic as UTF-16LE units, with a two-byte zero terminator unless `terminated` is false; the
// unterminated form builds headers that end inside the magic.
std::string Utf16z(std::u16string_view text, bool terminated = true) {
    std::string out;
    for (char16_t unit : text) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
    if (terminated) out.append(2, '\0');
    return out;
}

// Versions from 29 carry the magic after the version number, and earlier ones do not. This is why
// 21 and 28 pass without it, while 29 without it is NotProjectFile.
std::string Header(int32_t version) {
    return Int32(version) + (version >= 29 ? Utf16z(u"OBJECT_KB") : "");
}

// A decoder for tests: takes any body that starts with "BODY" and renames the first style
// after the version; anything else is refused after spoiling the set it was handed.
bool FakeDecoder(int32_t version, std::string_view body, LayoutParams& params) {
    // The rename happens before the body check, so a refused body has already spoiled the set.
    // That is what lets the cases show that the reader keeps the caller's set unchanged on
    // failure.
    if (params.styles.empty()) return false;
    params.styles[0].NAME = u"v" + Utf8ToUtf16(std::to_string(version));
    return body.substr(0, 4) == "BODY";
}

// A fresh set on each call, so SameParams can compare against untouched defaults.
LayoutParams Defaults() {
    LayoutParams set;
    ResetParams(set, BOOK_XIAN_ZHUANG);
    return set;
}

// The built-in decoder cannot read "BODY", so every header that passes ends in OpenError under it.
// Below version 21, whether 20 or -1, the result is Unsupported before any body is read. For 21–28
// a magic is not looked for, so it becomes the start of the body and FakeDecoder refuses it.
TEST(LegacyProjectFile, VersionAndMagicChecks) {
    struct Case {
        const char* what;
        std::string bytes;
        LegacyStatus status;           // with the built-in decoder
        LegacyStatus withBodyDecoder;  // with one that reads "BODY"
    };
    using S = LegacyStatus;
    const Case cases[] = {
        {"empty", "", S::OpenError, S::OpenError},
        {"cut in the version", "\x28\0\0"s, S::OpenError, S::OpenError},
        {"version 20", Int32(20) + "BODY", S::Unsupported, S::Unsupported},
        {"negative version", Int32(-1) + "BODY", S::Unsupported, S::Unsupported},
        {"version 21 without magic", Int32(21) + "BODY", S::OpenError, S::Ok},
        {"version 28 without magic", Int32(28) + "BODY", S::OpenError, S::Ok},
        {"version 28 ignores a magic", Int32(28) + Utf16z(u"OBJECT_KB") + "BODY", S::OpenError,
         S::OpenError},
        {"version 29 with magic", Header(29) + "BODY", S::OpenError, S::Ok},
        {"version 40 with magic", Header(40) + "BODY", S::OpenError, S::Ok},
        {"a later version", Header(0x7FFFFFFF) + "BODY", S::OpenError, S::Ok},
        {"version 29 without magic", Int32(29) + "BODY", S::NotProjectFile, S::NotProjectFile},
        {"another magic", Int32(40) + Utf16z(u"OBJECT_KA") + "BODY", S::NotProjectFile,
         S::NotProjectFile},
        {"a longer magic", Int32(40) + Utf16z(u"OBJECT_KBX") + "BODY", S::NotProjectFile,
         S::NotProjectFile},
        {"a shorter magic", Int32(40) + Utf16z(u"OBJECT_K") + "BODY", S::NotProjectFile,
         S::NotProjectFile},
        {"magic cut short", Int32(40) + Utf16z(u"OBJECT", false), S::OpenError, S::OpenError},
        {"magic without its terminator", Int32(40) + Utf16z(u"OBJECT_KB", false), S::OpenError,
         S::OpenError},
        {"odd byte in the magic", Int32(40) + "O", S::OpenError, S::OpenError},
        {"empty body", Header(40), S::OpenError, S::OpenError},
        {"unreadable body", Header(40) + "JUNK", S::OpenError, S::OpenError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LayoutParams set = Defaults();
        // The second argument says these bytes are the whole file.
        LegacyReadResult result = ReadLegacyProjectBytes(c.bytes, true, set);
        EXPECT_EQ(result.status, c.status);
        EXPECT_TRUE(SameParams(set, Defaults()));  // nothing changes without success

        result = ReadLegacyProjectBytes(c.bytes, true, set, FakeDecoder);
        EXPECT_EQ(result.status, c.withBodyDecoder);
        // With FakeDecoder the set changes exactly when the read succeeds.
        EXPECT_EQ(SameParams(set, Defaults()), !result.ok());
        // A file known to go on past the bytes read still answers its header checks.
        EXPECT_EQ(ReadLegacyProjectBytes(c.bytes, false, set, FakeDecoder).status,
                  c.withBodyDecoder == S::Ok ? S::OpenError : c.withBodyDecoder);
    }
}

TEST(LegacyProjectFile, MessagesAndTheBodyHandedOn) {
    EXPECT_EQ(LegacyMessage(LegacyStatus::Unsupported), u"不支持此項目文件！");
    EXPECT_EQ(LegacyMessage(LegacyStatus::NotProjectFile), u"不是項目文件！");
    EXPECT_EQ(LegacyMessage(LegacyStatus::OpenError), u"打开项目文件出错！");
    EXPECT_TRUE(LegacyMessage(LegacyStatus::Ok).empty());

    int32_t seenVersion = 0;
    std::string seenBody;
    LayoutParams set = Defaults();
    // Header(37) is four version bytes plus the terminated magic; the decoder gets the rest,
    // embedded NUL included, so the body is handed on by length, not as a C string.
    const LegacyReadResult result = ReadLegacyProjectBytes(
        Header(37) + "the\0body"s, true, set, [&](int32_t version, std::string_view body, auto&) {
            seenVersion = version;
            seenBody = body;
            return true;
        });
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.version, 37);
    EXPECT_EQ(seenVersion, 37);
    EXPECT_EQ(seenBody, "the\0body"s);
}

// A missing file, a folder, an empty path and a FIFO each end in OpenError. The FIFO has no
// writer, so opening it must not block.
TEST(LegacyProjectFile, HostileFilesEndWithAMessage) {
    test::ScratchDir dir;
    LayoutParams set = Defaults();
    EXPECT_EQ(ReadLegacyProjectFile(U16(dir.File("missing.xmk")), set).status,
              LegacyStatus::OpenError);
    EXPECT_EQ(ReadLegacyProjectFile(U16(dir.path()), set).status, LegacyStatus::OpenError);
    EXPECT_EQ(ReadLegacyProjectFile(u"", set).status, LegacyStatus::OpenError);
    ASSERT_EQ(mkfifo(dir.File("pipe.xmk").c_str(), 0600), 0);  // must not wait for a writer
    EXPECT_EQ(ReadLegacyProjectFile(U16(dir.File("pipe.xmk")), set).status,
              LegacyStatus::OpenError);

    // A magic-length string of a million units is refused at its first wrong unit.
    test::WriteBytes(dir.File("long.xmk"), Int32(40) + std::string(2000000, 'O'));
    EXPECT_EQ(ReadLegacyProjectFile(U16(dir.File("long.xmk")), set, FakeDecoder).status,
              LegacyStatus::NotProjectFile);

    // A body past the limit is not read, whatever it holds; the header still answers.
    const std::string huge = dir.File("huge.xmk");
    // truncate extends the file with zero bytes past the limit; the body still starts with "BODY",
    // so only the size check can refuse it. Version 20 is still Unsupported because the header is
    // checked first.
    for (int32_t version : {20, 40}) {
        test::WriteBytes(huge, Header(version) + "BODY");
        ASSERT_EQ(truncate(huge.c_str(), kMaxLegacyBodyBytes + 4096), 0);
        EXPECT_EQ(ReadLegacyProjectFile(U16(huge), set, FakeDecoder).status,
                  version == 20 ? LegacyStatus::Unsupported : LegacyStatus::OpenError);
    }
    // A body within the limit reaches the decoder, which renames the first style after version 40.
    test::WriteBytes(dir.File("ok.xmk"), Header(40) + "BODY");
    EXPECT_TRUE(ReadLegacyProjectFile(U16(dir.File("ok.xmk")), set, FakeDecoder).ok());
    EXPECT_EQ(set.styles.at(0).NAME, u"v40");
}

// The prompt is skipped when no text is open or when the legacy file is the text's own path plus
// ".xmk"; the extension is compared case-sensitively, so ".XMK" asks.
TEST(LegacyProjectFile, PromptsOnlyForAnotherTextsFile) {
    EXPECT_FALSE(LegacyOpenAsksFirst(u"", u"/b/x.xmk"));  // no text open
    EXPECT_FALSE(LegacyOpenAsksFirst(u"/b/x", u"/b/x.xmk"));
    EXPECT_TRUE(LegacyOpenAsksFirst(u"/b/x", u"/b/y.xmk"));
    EXPECT_TRUE(LegacyOpenAsksFirst(u"/b/x", u"/b/x.XMK"));
    EXPECT_EQ(LegacyFileOf(u"/b/x"), u"/b/x.xmk");
}

// Each test gets its own scratch folder; the companion files are named by appending ".pra" or
// ".xmk" to the extensionless base.
class CompanionParams : public ::testing::Test {
  protected:
    std::u16string Base() const { return U16(dir.File("book")); }
    std::string Pra() const { return dir.File("book.pra"); }
    std::string Xmk() const { return dir.File("book.xmk"); }
    test::ScratchDir dir;
};

// With both files present, the parameter file is read, the legacy file is ignored, and nothing is
// written.
TEST_F(CompanionParams, TheTextsParameterFileComesFirst) {
    LayoutParams written = Defaults();
    written.styles[0].NAME = u"own";
    ASSERT_TRUE(WritePra(written, U16(Pra())));
    test::WriteBytes(Xmk(), Header(40) + "BODY");
    LayoutParams set = Defaults();
    const CompanionLoad load = LoadCompanionParams(Base(), set, false, FakeDecoder);
    EXPECT_EQ(load.source, ParamSource::Pra);
    EXPECT_FALSE(load.praWritten);
    EXPECT_EQ(set.styles[0].NAME, u"own");
}

// The first load decodes the legacy file and writes it out as book.pra, which reads back with the
// decoded name.
TEST_F(CompanionParams, ALegacyFileIsConvertedOnce) {
    test::WriteBytes(Xmk(), Header(40) + "BODY");
    LayoutParams set = Defaults();
    CompanionLoad load = LoadCompanionParams(Base(), set, false, FakeDecoder);
    EXPECT_EQ(load.source, ParamSource::Legacy);
    EXPECT_TRUE(load.praWritten);
    EXPECT_EQ(load.praPath, U16(Pra()));
    LayoutParams back = Defaults();
    ASSERT_TRUE(ReadPra(back, U16(Pra())));
    EXPECT_EQ(back.styles[0].NAME, u"v40");

    // From then on the parameter file is read; the legacy file no longer matters.
    test::WriteBytes(Xmk(), "junk");
    set = Defaults();
    load = LoadCompanionParams(Base(), set, false, FakeDecoder);
    EXPECT_EQ(load.source, ParamSource::Pra);
    EXPECT_EQ(set.styles[0].NAME, u"v40");
}

// "BODY" under the built-in decoder, a bare version 20, and junk all fail, so the set stays at
// defaults and no parameter file appears.
TEST_F(CompanionParams, AnUnreadableLegacyFileLeavesTheDefaultsAndWritesNothing) {
    for (const std::string& bytes : {Header(40) + "BODY", Int32(20), std::string("junk")}) {
        test::WriteBytes(Xmk(), bytes);
        LayoutParams set = Defaults();
        const CompanionLoad load = LoadCompanionParams(Base(), set);  // built-in decoder
        EXPECT_EQ(load.source, ParamSource::Defaults);
        EXPECT_TRUE(SameParams(set, Defaults()));
        EXPECT_FALSE(std::filesystem::exists(Pra()));
    }
}

// The legacy file still supplies the parameters, but a parameter file that exists and cannot be
// read is flagged and left byte-for-byte as it was.
TEST_F(CompanionParams, AnUnreadableParameterFileIsNeverOverwritten) {
    test::WriteBytes(Pra(), "not a parameter file");
    test::WriteBytes(Xmk(), Header(40) + "BODY");
    LayoutParams set = Defaults();
    const CompanionLoad load = LoadCompanionParams(Base(), set, false, FakeDecoder);
    EXPECT_EQ(load.source, ParamSource::Legacy);
    EXPECT_TRUE(load.praUnreadable);
    EXPECT_FALSE(load.praWritten);
    EXPECT_EQ(set.styles[0].NAME, u"v40");
    EXPECT_EQ(test::ReadBytes(Pra()), "not a parameter file");
}

// A folder at the parameter path is treated as unreadable and is neither removed nor replaced.
TEST_F(CompanionParams, AFolderInThePlaceOfTheParameterFileStays) {
    std::filesystem::create_directory(Pra());
    test::WriteBytes(Xmk(), Header(40) + "BODY");
    LayoutParams set = Defaults();
    const CompanionLoad load = LoadCompanionParams(Base(), set, false, FakeDecoder);
    EXPECT_EQ(load.source, ParamSource::Legacy);
    EXPECT_TRUE(load.praUnreadable);
    EXPECT_FALSE(load.praWritten);
    EXPECT_TRUE(std::filesystem::is_directory(Pra()));
}

// The expected paths follow a fixed precedence. An own parameter file, or a text alone, gives the
// text path plus ".pra". A project gives its folder plus its name and ".pra". A preset gives
// MOSHU_DATA_DIR/paras plus the name, adding ".pra" only when it is missing. The own-file flag
// outranks a preset, and no open text gives an empty path.
TEST(ParameterPath, FollowsWhatWasLoaded) {
    TextProject project;
    project.path = u"/books/史記";
    const char* data = std::getenv("MOSHU_DATA_DIR");
    const std::string saved = data ? data : "";
    // The data folder is fixed so the preset paths are predictable; the caller's value is saved
    // first and put back below, so later tests see the environment unchanged.
    setenv("MOSHU_DATA_DIR", "/data", 1);
    struct Case {
        const char* what;
        ParamPathState state;
        std::u16string path;
    };
    const Case cases[] = {
        {"a text", {false, u"", nullptr, u"/b/x"}, u"/b/x.pra"},
        {"a text with its own file", {true, u"", nullptr, u"/b/x"}, u"/b/x.pra"},
        {"a project", {true, u"", &project, u"/books/史記/卷一"}, u"/books/史記/史記.pra"},
        {"a project without its file", {false, u"", &project, u"/b/x"}, u"/books/史記/史記.pra"},
        {"a preset", {false, u"古籍", &project, u"/b/x"}, u"/data/paras/古籍.pra"},
        {"a preset with its extension",
         {false, u"古籍.pra", nullptr, u"/b/x"},
         u"/data/paras/古籍.pra"},
        {"a preset under a file of its own", {true, u"古籍", nullptr, u"/b/x"}, u"/b/x.pra"},
        {"nothing open", {false, u"", nullptr, u""}, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParameterPath(c.state), c.path);
    }
    if (data) {
        setenv("MOSHU_DATA_DIR", saved.c_str(), 1);
    } else {
        unsetenv("MOSHU_DATA_DIR");
    }
    // The folder's last component, with the text after its last dot dropped, names the file inside
    // it: "a.b" gives "a.pra".
    EXPECT_EQ(FolderPraPath(u"/books/a.b"), u"/books/a.b/a.pra");
}

}  // namespace
}  // namespace moshu

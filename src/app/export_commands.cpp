// moshu export-bookmarks and export-contents: the headings of a text as a bookmark file
// (.mrk) or as a printed table of contents (.cnts).
#include <cstdio>
#include <string>

#include "app/document_options.h"
#include "app/subcommands.h"
#include "files/utf.h"
#include "shell/contents_files.h"

namespace moshu {

// Built once at static initialisation from the command's own lines and the shared option help;
// both usage strings are defined before the Subcommand objects made from them, so they are
// initialised first.
static const std::string kBookmarksUsage =
    std::string(
        "Usage: moshu export-bookmarks TEXT.txt [--double] [--plain] -o OUT.mrk\n"
        "\n"
        "Typesets the text and writes its headings as a bookmark file: the title, then one\n"
        "line per heading, indented with tabs by its depth, with the number of the view it\n"
        "starts on (UTF-16 with a byte-order mark).\n"
        "\n") +
    kDocumentOptionsHelp;

static const std::string kContentsUsage =
    std::string(
        "Usage: moshu export-contents TEXT.txt [--width W] [--unit 0|1] [--leader 0|1|2]\n"
        "                            [--custom-leader S] [--plain] -o OUT.cnts\n"
        "\n"
        "Typesets the text and writes its headings as a table of contents: each title\n"
        "indented by its depth, filled with leaders to W characters, then its page number\n"
        "in Chinese digits (UTF-16 with a byte-order mark).\n"
        "\n"
        "  --width W           characters before the number, 1 to 100 (default 16)\n"
        "  --unit 0|1          0: two pages count as one (default); 1: each page counts\n"
        "  --leader 0|1|2      0: ideographic spaces; 1: … (default); 2: --custom-leader\n"
        "  --custom-leader S   the leader text for --leader 2 (empty: ideographic spaces)\n") +
    kDocumentOptionsHelp;

const Subcommand kExportBookmarksCommand = {"export-bookmarks",
                                            "write a text's headings as a bookmark file (.mrk)",
                                            kBookmarksUsage, RunExportBookmarks};
const Subcommand kExportContentsCommand = {"export-contents",
                                           "write a text's headings as a table of contents (.cnts)",
                                           kContentsUsage, RunExportContents};

namespace {

// On failure, stderr gets the general write-error message with the detail from the writer or from
// RefuseSource, then the command's own failure message. On success only the done message is
// printed, on stdout.
int Report(bool ok, const std::string& error, std::u16string_view done,
           std::u16string_view failed) {
    if (!ok) {
        std::fprintf(stderr, "%s %s\n%s\n", Utf16ToUtf8(kFileWriteError).c_str(), error.c_str(),
                     Utf16ToUtf8(failed).c_str());
        return 1;
    }
    std::printf("%s\n", Utf16ToUtf8(done).c_str());
    return 0;
}

// Writing over the text (or its parameter file) would destroy what the export is made from.
bool RefuseSource(const Document& document, const std::string& out, std::string& error) {
    // True means refuse: the caller negates the result, and only on this path is `error` set.
    if (!document.IsSourceFile(out)) return false;
    error = out + ": it is the file the text is read from; choose another output";
    return true;
}

}  // namespace

int RunExportBookmarks(int argc, char** argv, int first) {
    // -o takes the next argument, and being single-dash it has no "=" form; it is required, and
    // that is checked before the text is opened.
    std::set<std::string> flags, valued = {"-o"};
    AddDocumentOptions(flags, valued);
    CommandOptions options(flags, valued);
    std::string error;
    if (!options.Parse(argc, argv, first, error)) return UsageError(kExportBookmarksCommand, error);
    auto out = options.Value("-o");
    if (!out) return UsageError(kExportBookmarksCommand, "give the output with -o OUT.mrk");
    Document document;
    if (int status = OpenDocumentFromOptions(kExportBookmarksCommand, options, document))
        return status;
    const PageComposition& c = document.composition;
    // The && chain skips writing when the output names a source file; on either failure `error`
    // holds the detail for Report.
    const bool ok = !RefuseSource(document, *out, error) &&
                    WriteBookmarkFile(Utf8ToUtf16(*out), document.title(), c.ContentsTree,
                                      c.HasCover, c.DoublePage != 0, &error);
    return Report(ok, error, kMsgBookmarksDone, kMsgBookmarksFailed);
}

int RunExportContents(int argc, char** argv, int first) {
    std::set<std::string> flags,
        valued = {"-o", "--width", "--unit", "--leader", "--custom-leader"};
    AddDocumentOptions(flags, valued);
    CommandOptions options(flags, valued);
    std::string error;
    if (!options.Parse(argc, argv, first, error)) return UsageError(kExportContentsCommand, error);
    auto out = options.Value("-o");
    if (!out) return UsageError(kExportContentsCommand, "give the output with -o OUT.cnts");

    // Members start from ContentsOptions' defaults; each option given replaces one of them.
    ContentsOptions contents;
    // Each entry ties an option name to its range and to the member it sets, so that all three are
    // checked in one loop.
    struct NumberOption {
        const char* name;
        int64_t low, high;
        int32_t* target;
    } numbers[] = {
        {"--width", kMinContentsWidth, kMaxContentsWidth, &contents.width},
        {"--unit", 0, 1, &contents.pageUnit},
        {"--leader", 0, 2, &contents.leaderChoice},
    };
    for (const NumberOption& n : numbers) {
        if (auto text = options.Value(n.name)) {
            auto value = ParseWholeNumber(*text, n.low, n.high);
            // The message is built from the range itself, e.g. "--unit takes 0 to 1".
            if (!value)
                return UsageError(kExportContentsCommand, std::string(n.name) + " takes " +
                                                              std::to_string(n.low) + " to " +
                                                              std::to_string(n.high));
            *n.target = static_cast<int32_t>(*value);
        }
    }
    // The custom leader is stored as given, empty included, whatever --leader chooses.
    if (auto leader = options.Value("--custom-leader"))
        contents.customLeader = Utf8ToUtf16(*leader);

    Document document;
    // The text is opened and typeset only after every number has passed its range, so a bad value
    // fails without reading the text.
    if (int status = OpenDocumentFromOptions(kExportContentsCommand, options, document))
        return status;
    const PageComposition& c = document.composition;
    const bool ok =
        !RefuseSource(document, *out, error) &&
        WriteContentsFile(Utf8ToUtf16(*out), c.ContentsTree, contents, c.HasCover, &error);
    return Report(ok, error, kMsgContentsDone, kMsgContentsFailed);
}

}  // namespace moshu

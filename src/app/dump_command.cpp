// moshu dump: typesets a text and prints the book and its composition as JSON.
#include <cstdio>
#include <string>

#include "app/book_json.h"
#include "app/document_options.h"
#include "app/json_writer.h"
#include "app/standard_output.h"
#include "app/subcommands.h"

namespace moshu {

static std::string DumpUsage() {
    return std::string(
               "Usage: moshu dump TEXT.txt [--pra FILE.pra] [--book-type N] [--double] [--plain]\n"
               "                 [--sources]\n"
               "\n"
               "Typesets the text and prints the book as JSON: every page with every member of\n"
               "its text and head boxes (runs, side notes, pictures, obstacles, seals, items,\n"
               "tables), and the composition (covers, views, leaf labels, contents tree).\n"
               "\n") +
           kDocumentOptionsHelp +
           "  --sources         show for every column where its characters came from in the\n"
           "                    text: [first plain unit, count, offset] stretches, counted in\n"
           "                    UTF-16 units outside the column's tags (a picture character\n"
           "                    is one) and of the text's lines joined by line feeds\n";
}

// This is defined before kDumpCommand, so within this file it is initialised first, before the
// command is built from it.
static const std::string kDumpUsage = DumpUsage();

const Subcommand kDumpCommand = {
    "dump",
    "typeset a text and print the book as JSON",
    kDumpUsage,
    RunDump,
};

namespace {

// Recurses through the tree; a heading without children still gets a "children" key, written as
// [].
void WriteContentsNodes(JsonWriter& json, const ContentsNodes& nodes) {
    json.BeginArray();
    for (const ContentsNode& node : nodes) {
        json.BeginObject();
        json.Field("title", std::u16string_view(node.title));
        json.Field("page", node.page);
        json.Key("children");
        WriteContentsNodes(json, node.children);
        json.EndObject();
    }
    json.EndArray();
}

// The keys are the composition's member names as they stand; "title" comes from the document, and
// ViewCount is called, not read from a member.
void WriteComposition(JsonWriter& json, const Document& document) {
    const PageComposition& c = document.composition;
    json.BeginObject();
    json.Field("title", std::u16string_view(document.title()));
    json.Field("HasCover", c.HasCover);
    json.Field("HasBack", c.HasBack);
    json.Field("DoublePage", c.DoublePage);
    json.Field("TextPageCount", c.TextPageCount);
    json.Field("ViewCount", c.ViewCount());
    json.Key("views");
    json.BeginArray();
    for (int32_t v = 0; v < c.ViewCount(); ++v) {
        ViewPages pages = c.PagesOfView(v);
        // Each view is one pair on one line, [right, left], inside an array whose pairs each take
        // their own line.
        json.BeginArray(true);
        json.Value(pages.RightPage);
        json.Value(pages.LeftPage);
        json.EndArray();
    }
    json.EndArray();
    json.Key("LeafLabels");
    json.BeginArray();
    for (const auto& label : c.LeafLabels)
        json.Value(std::u16string_view(label));
    json.EndArray();
    json.Key("ContentsTree");
    WriteContentsNodes(json, c.ContentsTree);
    json.EndObject();
}

}  // namespace

// Parsing comes first, so an unknown option is a usage error before any file is read.
int RunDump(int argc, char** argv, int first) {
    std::set<std::string> flags, valued;
    AddDocumentOptions(flags, valued);
    // --sources is dump's own flag, added beside the shared document options.
    flags.insert("--sources");
    CommandOptions options(flags, valued);
    std::string error;
    if (!options.Parse(argc, argv, first, error)) return UsageError(kDumpCommand, error);
    Document document;
    // A non-zero status means the usage or open failure has already been printed.
    if (int status = OpenDocumentFromOptions(kDumpCommand, options, document)) return status;

    // The whole JSON is built in memory and written at once, so a failure before this point leaves
    // standard output empty.
    std::string text;
    JsonWriter json(text);
    json.BeginObject();
    WriteBookMembers(json, document.book, options.Has("--sources"));
    json.Key("composition");
    WriteComposition(json, document);
    json.EndObject();
    // A failed write of standard output gives status 1.
    return WriteStandardOutput(text) ? 0 : 1;
}

}  // namespace moshu

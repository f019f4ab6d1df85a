/*
 * Registers the options that subcommands opening a text share, and turns their values into
 * DocumentOptions for Document::Open. A subcommand adds them to its sets with AddDocumentOptions,
 * parses, then calls OpenDocumentFromOptions. A zero status from that call means the document is
 * open and typeset; any other ends the subcommand. The document's warnings and notices go to
 * stderr.
 */
#include "app/document_options.h"

#include <cstdio>

#include "files/utf.h"

namespace moshu {

void AddDocumentOptions(std::set<std::string>& flags, std::set<std::string>& valued) {
    flags.insert("--double");
    flags.insert("--plain");
    valued.insert("--pra");
    valued.insert("--book-type");
}

int OpenDocumentFromOptions(const Subcommand& command, const CommandOptions& options,
                            Document& document) {
    // This and the --book-type range are checked before any file is read, so a usage error never
    // touches the text.
    if (options.Positional().size() != 1) return UsageError(command, "give one text file");
    DocumentOptions documentOptions;
    if (auto pra = options.Value("--pra")) documentOptions.praPath = Utf8ToUtf16(*pra);
    if (auto text = options.Value("--book-type")) {
        auto value = ParseWholeNumber(*text, 0, 2);
        if (!value) return UsageError(command, "--book-type takes 0, 1 or 2");
        documentOptions.bookType = static_cast<int32_t>(*value);
    }
    documentOptions.doublePage = options.Has("--double");
    documentOptions.plain = options.Has("--plain");

    std::u16string error;
    const bool opened = document.Open(Utf8ToUtf16(options.Positional()[0]), documentOptions, error);
    // Warnings are printed whether or not the open succeeded, and before its error.
    for (const std::u16string& warning : document.warnings())
        std::fprintf(stderr, "moshu: %s\n", Utf16ToUtf8(warning).c_str());
    if (!opened) {
        if (!error.empty()) std::fprintf(stderr, "%s\n", Utf16ToUtf8(error).c_str());
        return 1;
    }
    if (document.doublePageRefused())
        std::fprintf(stderr,
                     "moshu: a scroll has no double-page display; its pages are shown "
                     "one at a time\n");
    if (document.unclosedNoteLine() >= 0)
        std::fprintf(stderr,
                     "moshu: the note opened on line %d is never closed: it runs to the end of "
                     "the text, which the plain edition leaves out with it\n",
                     document.unclosedNoteLine() + 1);
    return 0;
}

}  // namespace moshu

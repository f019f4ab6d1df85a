// moshu render: typesets a text and renders its views to PDF, SVG or PNG.
#include <cmath>
#include <cstdio>
#include <string>

#include "app/document_options.h"
#include "app/progress_line.h"
#include "app/subcommands.h"
#include "files/utf.h"
#include "shell/book_render.h"

namespace moshu {

// The help text is the command's own options followed by the shared document options, so --help
// lists both.
static const std::string kRenderUsage =
    std::string(
        "Usage: moshu render TEXT.txt [--pra FILE.pra] [--book-type N] [--double]\n"
        "                    [--plain] [--zoom Z] [--views A-B] -o OUT\n"
        "\n"
        "Typesets the text and renders its views (a page, or two in double display):\n"
        "  OUT.pdf   one vector page per view, fonts embedded, text searchable, the contents\n"
        "            as the outline;\n"
        "  OUT.svg   one file per view;\n"
        "  OUT.png   one image per view.\n"
        "With several views an SVG or PNG name needs %d, replaced by the view number.\n"
        "\n"
        "  -o OUT          the output file\n"
        "  --zoom Z        pixels per layout pixel for PNG and SVG, 0.25 to 4 (default 1)\n"
        "  --views A-B     the views to render, counted from 0 (default: all; A alone: one)\n") +
    kDocumentOptionsHelp;

const Subcommand kRenderCommand = {
    "render",
    "render a text's views to PDF, SVG or PNG",
    kRenderUsage,
    RunRender,
};

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Parses A or A-B into range. Without a dash, substr up to npos takes the whole text and last
// equals first, so "7" gives 7 to 7 and "3-9" gives 3 to 9. "9-3" fails because last is below
// first. On failure, range may already hold a changed first.
bool ParseViews(const std::string& text, ViewRange& range) {
    const size_t dash = text.find('-');
    auto first = ParseWholeNumber(text.substr(0, dash), 0, INT32_MAX);
    if (!first) return false;
    range.first = static_cast<int32_t>(*first);
    range.last = range.first;
    if (dash == std::string::npos) return true;
    auto last = ParseWholeNumber(text.substr(dash + 1), 0, INT32_MAX);
    if (!last || *last < *first) return false;
    range.last = static_cast<int32_t>(*last);
    return true;
}

}  // namespace

// Every option is checked before the document is opened, so a bad -o, --zoom or --views ends with
// status 2 without reading the text. The output kind comes from the name's ending alone, and the
// comparison is case-sensitive, so out.PDF matches none of the three.
int RunRender(int argc, char** argv, int first) {
    std::set<std::string> flags, valued = {"-o", "--zoom", "--views"};
    AddDocumentOptions(flags, valued);
    CommandOptions options(flags, valued);
    std::string error;
    if (!options.Parse(argc, argv, first, error)) return UsageError(kRenderCommand, error);
    auto out = options.Value("-o");
    if (!out) return UsageError(kRenderCommand, "give the output with -o OUT");
    const bool pdf = EndsWith(*out, ".pdf");
    const bool svg = EndsWith(*out, ".svg");
    if (!pdf && !svg && !EndsWith(*out, ".png"))
        return UsageError(kRenderCommand, "the output must end in .pdf, .svg or .png");

    double zoom = 1.0;
    if (auto text = options.Value("--zoom")) {
        char* end = nullptr;
        zoom = std::strtod(text->c_str(), &end);
        // strtod must consume the whole text and give a finite number in range: "1.5x" stops at
        // the x, "nan" is not finite, and "0.1" is below 0.25.
        if (end == text->c_str() || *end != '\0' || !std::isfinite(zoom) || zoom < 0.25 ||
            zoom > 4.0)
            return UsageError(kRenderCommand, "--zoom takes a number from 0.25 to 4");
    }
    ViewRange range;
    if (auto text = options.Value("--views"); text && !ParseViews(*text, range))
        return UsageError(kRenderCommand, "--views takes A or A-B (view numbers from 0)");

    Document document;
    // A nonzero status from opening the document is returned as it stands.
    if (int status = OpenDocumentFromOptions(kRenderCommand, options, document)) return status;

    BookRenderer renderer(document);
    // On a terminal the views drawn are counted on one line; a log or a pipe gets nothing.
    bool lineOpen = false;  // a progress line waits for its end
    if (ShowsProgress()) {
        renderer.SetProgress([&lineOpen](int32_t done, int32_t total) {
            std::fputs(ProgressLine("render", done, total).c_str(), stderr);
            // Records whether the last line written still lacks its line feed, which ProgressLine
            // adds only once done reaches total.
            lineOpen = done < total;
        });
    }
    bool ok = pdf   ? renderer.WritePdf(*out, range, error)
              : svg ? renderer.WriteSvgs(*out, zoom, range, error)
                    : renderer.WritePngs(*out, zoom, range, error);
    if (!ok) {
        // An unfinished progress line is ended first, so the error message starts on a line of its
        // own.
        if (lineOpen) std::fputc('\n', stderr);
        std::fprintf(stderr, "moshu render: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace moshu

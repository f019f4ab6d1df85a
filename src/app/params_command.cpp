// moshu params: prints a parameter set as JSON and optionally writes it as a parameter file.
#include <cstdio>
#include <string>

#include "app/command_options.h"
#include "app/json_writer.h"
#include "app/params_json.h"
#include "app/standard_output.h"
#include "app/subcommands.h"
#include "files/messages.h"
#include "files/utf.h"
#include "params/pra_file.h"

namespace moshu {

const Subcommand kParamsCommand = {
    "params",
    "print a parameter set as JSON; write it as a .pra file",
    "Usage: moshu params [FILE.pra | --defaults N] [--double] [--write OUT.pra]\n"
    "\n"
    "Prints the whole parameter set as JSON (the model's member names as keys, derived\n"
    "sizes included): the set read from FILE.pra, or the defaults of book type N\n"
    "(0 thread-bound, 1 accordion, 2 scroll; 0 when neither is given).\n"
    "\n"
    "  --defaults N      the default set of book type N\n"
    "  --double          page widths of the double-page display\n"
    "  --write OUT.pra   also write the set to OUT.pra (current file version)\n",
    RunParams,
};

int RunParams(int argc, char** argv, int first) {
    // --double is the only flag; --defaults and --write take values.
    CommandOptions options({"--double"}, {"--defaults", "--write"});
    std::string error;
    if (!options.Parse(argc, argv, first, error)) return UsageError(kParamsCommand, error);
    if (options.Positional().size() > 1) return UsageError(kParamsCommand, "too many files");
    bool fromFile = options.Positional().size() == 1;
    // A file and --defaults exclude each other, so when a file is read the reset below always uses
    // BOOK_XIAN_ZHUANG.
    if (fromFile && options.Has("--defaults"))
        return UsageError(kParamsCommand, "give a file or --defaults, not both");

    int32_t bookType = BOOK_XIAN_ZHUANG;
    if (auto text = options.Value("--defaults")) {
        // The range is the book-type constants' own, which the usage text gives as 0 to 2.
        auto value = ParseWholeNumber(*text, BOOK_XIAN_ZHUANG, BOOK_JUAN_ZHOU);
        if (!value) return UsageError(kParamsCommand, "--defaults takes 0, 1 or 2");
        bookType = static_cast<int32_t>(*value);
    }
    const bool doublePage = options.Has("--double");

    LayoutParams set;
    // The set is reset in every case; ReadPra then reads the file into this reset set for the
    // chosen page display.
    ResetParams(set, bookType, doublePage);
    std::string reason;
    if (fromFile && !ReadPra(set, Utf8ToUtf16(options.Positional()[0]), doublePage, &reason)) {
        std::fprintf(stderr, "%s %s\n", Utf16ToUtf8(kPraReadError).c_str(), reason.c_str());
        return 1;
    }
    // Derived sizes are recomputed after reading and before both writing and printing, so the file
    // and the JSON show the same set.
    RecomputeMaxima(set, doublePage);

    // The file is written before anything is printed; a write failure returns 1 with nothing on
    // stdout.
    if (auto out = options.Value("--write")) {
        if (!WritePra(set, Utf8ToUtf16(*out), &reason)) {
            std::fprintf(stderr, "%s %s\n", Utf16ToUtf8(kFileWriteError).c_str(), reason.c_str());
            return 1;
        }
    }

    std::string text;
    JsonWriter json(text);
    WriteJson(json, set);
    // A failed write of standard output gives status 1.
    return WriteStandardOutput(text) ? 0 : 1;
}

}  // namespace moshu

// The options every subcommand that opens a text shares: --pra, --book-type, --double,
// --plain.
#pragma once

#include <string>

#include "app/command_options.h"
#include "app/subcommands.h"
#include "shell/document.h"

namespace moshu {

inline const char kDocumentOptionsHelp[] =
    "  --pra FILE.pra    the parameter set (default: the .pra beside the text, else the\n"
    "                    defaults; 【CS name】 in a text without one loads a preset; a\n"
    "                    .pra beside the text that cannot be read is passed over with a\n"
    "                    warning)\n"
    "  --book-type N     switch the set to book type N (0 thread-bound, 1 accordion,\n"
    "                    2 scroll) before typesetting\n"
    "  --double          double-page display (page widths, views, composition)\n"
    "  --plain           the 白文 edition: the book without its double-line notes, head\n"
    "                    notes and side notes, its pages and contents following the\n"
    "                    shorter text\n";

// Adds the shared options to the sets CommandOptions takes.
void AddDocumentOptions(std::set<std::string>& flags, std::set<std::string>& valued);

// Opens and typesets the one text the arguments name. On failure prints the message and
// returns the exit status (1 failure, 2 usage); 0 on success.
int OpenDocumentFromOptions(const Subcommand& command, const CommandOptions& options,
                            Document& document);

}  // namespace moshu

/*
 * Dispatches the command line to one of the subcommands in a fixed table, and decides whether the
 * arguments should open the desktop window instead. It handles general help, each subcommand's
 * --help and unknown names. RunProgram wraps RunCommandLine in RunCatchingFailures, so an escaping
 * exception becomes a message and status 1, then hands the status to FinishStandardOutput. Each
 * subcommand's run gets argc, argv and the index where its own arguments begin. UsageError gives
 * every subcommand one shared form for bad usage and status 2.
 */
#include "app/command_line.h"

#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "app/standard_output.h"
#include "app/subcommands.h"

namespace moshu {
namespace {

// The order here is the order of the help listing and of the name lookup; a subcommand left out of
// this table can neither be run nor be told apart from a path by WantsDesktop.
const Subcommand* const kSubcommands[] = {&kParamsCommand, &kDumpCommand, &kRenderCommand,
                                          &kExportBookmarksCommand, &kExportContentsCommand};

void PrintHelp(std::FILE* out) {
    std::fputs(
        "moshu: typesets classical Chinese texts as woodblock-printed books.\n"
        "\n"
        "Usage: moshu SUBCOMMAND [ARGUMENTS]\n"
        "       moshu SUBCOMMAND --help\n"
        "\n"
        "Subcommands:\n",
        out);
    // Name and summary are printed by size and data with %.*s, so neither needs a terminating
    // null; %-16 pads the name so that the summaries line up in one column.
    for (const Subcommand* command : kSubcommands)
        std::fprintf(out, "  %-16.*s %.*s\n", static_cast<int>(command->name.size()),
                     command->name.data(), static_cast<int>(command->summary.size()),
                     command->summary.data());
    std::fputs(
        "\n"
        "Errors go to stderr; the exit status is 0 on success, 1 on failure, 2 on bad usage.\n",
        out);
}

bool IsHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

}  // namespace

// The subcommand is named twice, as the message's prefix and in the hint: for dump and "give one
// text file" this prints "moshu dump: give one text file", then "Try 'moshu dump --help'.".
int UsageError(const Subcommand& command, std::string_view message) {
    std::fprintf(stderr, "moshu %.*s: %.*s\nTry 'moshu %.*s --help'.\n",
                 static_cast<int>(command.name.size()), command.name.data(),
                 static_cast<int>(message.size()), message.data(),
                 static_cast<int>(command.name.size()), command.name.data());
    return 2;
}

bool WantsDesktop(int argc, char** argv) {
    // No arguments at all opens the window; two or more arguments always mean the command line.
    if (argc < 2) return true;
    if (argc > 2) return false;
    const std::string arg = argv[1];
    // An option such as --help, or an empty argument, stays with the command line.
    if (arg.empty() || arg[0] == '-') return false;
    for (const Subcommand* command : kSubcommands)
        if (command->name == arg) return false;
    struct stat st;
    // A name that exists, or one holding a dot or slash, goes to the window even when it is
    // missing: "moshu book.txt" for an absent file opens the window, while "moshu foo" with no
    // such file falls through to the unknown-subcommand message.
    return stat(arg.c_str(), &st) == 0 || arg.find_first_of("./") != std::string::npos;
}

int RunCommandLine(int argc, char** argv) {
    // Without a subcommand, help goes to stderr with status 2, unlike an explicit --help, which
    // goes to stdout with 0.
    if (argc < 2) {
        PrintHelp(stderr);
        return 2;
    }
    std::string name = argv[1];
    if (IsHelp(name)) {
        PrintHelp(stdout);
        return 0;
    }
    for (const Subcommand* command : kSubcommands) {
        if (command->name != name) continue;
        // A --help or -h anywhere after the name wins over every other argument, even one standing
        // where an option's value would go, and nothing is parsed or run.
        for (int i = 2; i < argc; ++i) {
            if (IsHelp(argv[i])) {
                std::fwrite(command->usage.data(), 1, command->usage.size(), stdout);
                return 0;
            }
        }
        return command->run(argc, argv, 2);
    }
    std::fprintf(stderr, "moshu: unknown subcommand '%s'\nTry 'moshu --help'.\n", name.c_str());
    return 2;
}

int RunCatchingFailures(const std::function<int()>& body) {
    // The messages are fixed strings: a program out of memory cannot count on making new
    // ones.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        std::fputs("moshu: out of memory; nothing more was done\n", stderr);
    } catch (const std::exception& e) {
        std::fputs("moshu: stopped by an internal error: ", stderr);
        std::fputs(e.what(), stderr);
        std::fputs("\n", stderr);
    } catch (...) {
        std::fputs("moshu: stopped by an internal error\n", stderr);
    }
    return 1;
}

int RunProgram(int argc, char** argv) {
    const int status = RunCatchingFailures([&] { return RunCommandLine(argc, argv); });
    // The status of a caught failure is passed on too, so standard output is finished on every
    // path.
    return FinishStandardOutput(status);
}

}  // namespace moshu

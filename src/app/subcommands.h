// The subcommands of the command line. Each takes the arguments after its name and returns
// the exit status: 0 success, 1 failure, 2 bad usage.
#pragma once

#include <string_view>

namespace moshu {

struct Subcommand {
    std::string_view name;
    std::string_view summary;
    std::string_view usage;  // the whole --help text
    int (*run)(int argc, char** argv, int first);
};

int RunParams(int argc, char** argv, int first);
extern const Subcommand kParamsCommand;
int RunDump(int argc, char** argv, int first);
extern const Subcommand kDumpCommand;
int RunRender(int argc, char** argv, int first);
extern const Subcommand kRenderCommand;
int RunExportBookmarks(int argc, char** argv, int first);
extern const Subcommand kExportBookmarksCommand;
int RunExportContents(int argc, char** argv, int first);
extern const Subcommand kExportContentsCommand;

// Prints "moshu NAME: MESSAGE" and the usage hint to stderr; returns 2.
int UsageError(const Subcommand& command, std::string_view message);

}  // namespace moshu

/*
 * Sorts a subcommand's arguments into flags seen, option values and positional arguments, using
 * the two name sets given at construction. Parse must run first; Has, Value and Positional only
 * read what it stored. ParseWholeNumber checks an option's text against a range.
 */
#include "app/command_options.h"

#include <charconv>

namespace moshu {

bool CommandOptions::Parse(int argc, char** argv, int first, std::string& error) {
    for (int i = first; i < argc; ++i) {
        std::string arg = argv[i];
        // A lone "-", like any argument not starting with '-', is positional.
        if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            std::string name = arg;
            std::optional<std::string> inlineValue;
            // Only the double-dash form splits at '='; "-o=x" stays whole and, not being a known
            // name, is reported as unknown.
            if (size_t eq = arg.find('='); eq != std::string::npos && arg.rfind("--", 0) == 0) {
                name = arg.substr(0, eq);
                inlineValue = arg.substr(eq + 1);
            }
            // A flag given a value, such as --double=1, is not taken as the flag; unless the name
            // is also valued it ends as an unknown option.
            if (flags_.count(name) && !inlineValue) {
                seenFlags_.insert(name);
            } else if (valued_.count(name)) {
                if (inlineValue) {
                    values_.emplace_back(name, *inlineValue);
                } else if (i + 1 < argc) {
                    // The next argument becomes the value whatever it looks like, so "-o --plain"
                    // makes --plain the output.
                    values_.emplace_back(name, argv[++i]);
                } else {
                    error = "option " + name + " needs a value";
                    return false;
                }
            } else {
                error = "unknown option " + arg;
                return false;
            }
        } else {
            positional_.push_back(arg);
        }
    }
    return true;
}

bool CommandOptions::Has(const std::string& name) const {
    if (seenFlags_.count(name)) return true;
    for (const auto& [key, value] : values_)
        if (key == name) return true;
    return false;
}

// Repeated options are all kept and the last one given wins.
std::optional<std::string> CommandOptions::Value(const std::string& name) const {
    std::optional<std::string> last;
    for (const auto& [key, value] : values_)
        if (key == name) last = value;
    return last;
}

std::optional<int64_t> ParseWholeNumber(const std::string& text, int64_t low, int64_t high) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars must use up the whole text: "12x" fails on ptr, and "+5", " 5" or a number past
    // int64 fail on ec.
    if (ec != std::errc() || ptr != end || text.empty() || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace moshu

// Parsing of a subcommand's arguments: positional arguments and --options with a value.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace moshu {

class CommandOptions {
  public:
    // `flags` take no value; `valued` take the next argument as their value.
    CommandOptions(std::set<std::string> flags, std::set<std::string> valued)
        : flags_(std::move(flags)), valued_(std::move(valued)) {}

    // False, with `error` set, on an unknown option or a missing value.
    bool Parse(int argc, char** argv, int first, std::string& error);

    bool Has(const std::string& name) const;
    std::optional<std::string> Value(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }

  private:
    std::set<std::string> flags_;
    std::set<std::string> valued_;
    std::set<std::string> seenFlags_;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> positional_;
};

// A whole decimal number within [low, high]; nothing otherwise.
std::optional<int64_t> ParseWholeNumber(const std::string& text, int64_t low, int64_t high);

}  // namespace moshu

// Reading and writing whole parameter files (version 40 written; 25 to 40 read).
#pragma once

#include <string>
#include <vector>

#include "files/messages.h"
#include "params/layout_params.h"

namespace moshu {

inline constexpr int kPraVersion = 40;
inline constexpr int kOldestPraVersion = 25;

// The lines of the version-40 document for the set.
std::vector<std::u16string> PraDocumentLines(const LayoutParams& set);
// Writes the document as UTF-16 LE with mark; false when the file cannot be written, with
// the path and the reason in `error`.
bool WritePra(const LayoutParams& set, const std::u16string& path, std::string* error = nullptr);

// Reads a document given as its logical text into the set; false (set unchanged) when the
// header is missing or the version is below 25, or when the text is beyond the reader's
// limits (size, number of entries; see pra_read_context.h). Line breaks in the text are
// dropped, as between the lines of a file.
bool ReadPraText(LayoutParams& set, std::u16string_view text, bool doublePage = false);
// Reads a file; false (set unchanged) when it cannot be read or ReadPraText refuses it, with
// the path and the reason in `reason`.
bool ReadPra(LayoutParams& set, const std::u16string& path, bool doublePage = false,
             std::string* reason = nullptr);

}  // namespace moshu

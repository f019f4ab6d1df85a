// The index from typeset pages back to the text: for every page the position of its last
// character in the full text, taken from the sources of its columns (a book typeset without
// them: found by matching the page's last characters against the text), and the line breaks
// inside each page's stretch of text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "typeset/typeset_book.h"

namespace moshu {

struct PageIndex {
    // Per page from the cover (when the book has one and its text is closed by 【-FM】) to
    // the back cover: the full-text position of the last character belonging to the page.
    // Non-decreasing.
    std::vector<int32_t> m_indexArray;
    // Per entry of m_indexArray: the U+000A that fall into the page's stretch of text.
    std::vector<int32_t> m_retArray;
};

// The index of `book` over the text of `lines` (VData::s_txtArray); empty when there are no
// lines.
PageIndex BuildPageIndex(const TypesetBook& book, const std::vector<std::u16string>& lines);
// The same over a full text (lines joined by U+000A). Empty for a text of more than
// INT32_MAX units, whose positions an index entry cannot hold.
PageIndex BuildPageIndex(const TypesetBook& book, std::u16string_view fullText);

// The last characters of a page (plain form, at most what the search needs): the plain
// forms of the text box's columns from the last column backwards, each taken after its last
// "<M=" (or, without one, its last "<P="), until more than 4 characters are collected.
std::u16string PageTailText(const BoxContent& textBox);

}  // namespace moshu

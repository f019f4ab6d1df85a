/*
 * The constructor sends each initial value through the same clamps and setters the controls use.
 * The width stays as edit text, and only width() parses it; StepWidth and Accept both rely on it.
 */
#include "dialogs/contents_para_dialog.h"

#include <algorithm>

#include "markup/tags.h"

namespace moshu {
namespace {

std::u16string DecimalText(int64_t value) {
    std::u16string text;
    AppendDecimal(text, value);
    return text;
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u3000';
}

}  // namespace

CDlgContentsPara::CDlgContentsPara(const ContentsOptions& initial) {
    // Clamped before it is shown: an initial width of 250 shows as 100, and 0 as 1.
    widthText_ = DecimalText(std::clamp(initial.width, kMinContentsWidth, kMaxContentsWidth));
    SetPageUnit(initial.pageUnit);
    SetLeaderChoice(initial.leaderChoice);
    SetCustomLeader(initial.customLeader);
}

void CDlgContentsPara::StepWidth(int32_t steps) {
    // Text that does not parse steps from the default, so "abc" plus one step gives the default
    // width plus one.
    const int64_t from = width().value_or(ContentsOptions{}.width);
    widthText_ =
        DecimalText(std::clamp<int64_t>(from + steps, kMinContentsWidth, kMaxContentsWidth));
}

void CDlgContentsPara::SetPageUnit(int32_t unit) {
    if (unit == 0 || unit == 1) pageUnit_ = unit;
}

void CDlgContentsPara::SetLeaderChoice(int32_t choice) {
    if (choice >= kLeaderIdeographicSpace && choice <= kLeaderCustom) leaderChoice_ = choice;
}

void CDlgContentsPara::SetCustomLeader(std::u16string_view text) {
    std::u16string kept;
    for (char16_t c : text)
        if (c != u'\r' && c != u'\n') kept.push_back(c);
    // Line breaks are dropped before the cut, so they never use up the length limit.
    kept.resize(PrefixUnits(kept, kMaxCustomLeaderChars));
    customLeader_ = std::move(kept);
}

std::optional<int32_t> CDlgContentsPara::width() const {
    size_t begin = 0, end = widthText_.size();
    while (begin < end && IsSpace(widthText_[begin]))
        ++begin;
    while (end > begin && IsSpace(widthText_[end - 1]))
        --end;
    if (begin == end) return std::nullopt;
    int64_t value = 0;
    for (size_t i = begin; i < end; ++i) {
        const char16_t c = widthText_[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
        // Checking after each digit stops the loop before value can overflow; "0000100" still
        // parses, and "101" fails at its third digit.
        if (value > kMaxContentsWidth) return std::nullopt;  // also ends a long row of digits
    }
    // "0" or a row of zeros gets through the digit loop and is refused here.
    if (value < kMinContentsWidth) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<ContentsOptions> CDlgContentsPara::Accept(std::u16string& error) const {
    const std::optional<int32_t> w = width();
    if (!w) {
        error = kWidthError;
        return std::nullopt;
    }
    ContentsOptions options;
    options.width = *w;
    options.pageUnit = pageUnit_;
    options.leaderChoice = leaderChoice_;
    options.customLeader = customLeader_;
    return options;
}

}  // namespace moshu

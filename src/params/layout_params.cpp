// Copying and comparing parameter sets; the set-level operations on styles.
#include "params/layout_params.h"

#include <utility>

namespace moshu {

// The attached sets are deep-copied, or a new empty one is made when the source has none.
// RelinkAttached then points every copied style and cover style at the new set, so edits through
// the copy never reach the source's lists.
LayoutParams::LayoutParams(const LayoutParams& other)
    : styles(other.styles),
      BOOK_TYPE(other.BOOK_TYPE),
      coverStyles(other.coverStyles),
      attached(other.attached ? std::make_shared<TAttachedPara>(*other.attached)
                              : std::make_shared<TAttachedPara>()),
      maxPageWidth(other.maxPageWidth),
      maxPageHeight(other.maxPageHeight) {
    // The copied styles still point at the other set's attached sets until relinked.
    RelinkAttached();
}

// Assignment builds a whole copy first and then move-assigns it, so a throwing copy leaves *this
// unchanged. The moved styles already point at the moved attached object, so no relink is needed.
LayoutParams& LayoutParams::operator=(const LayoutParams& other) {
    if (this != &other) {
        LayoutParams copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void LayoutParams::RelinkAttached() {
    // A moved-from set has no attached sets; every set that holds styles must have one.
    if (!attached) attached = std::make_shared<TAttachedPara>();
    // Every style shares one object, so an entry that TextFont or Tech adds through one style is
    // seen by all.
    for (TStyle& style : styles)
        style.attached = attached;
    for (TStyleBase& cover : coverStyles)
        cover.attached = attached;
}

namespace {

// Attached sets compare by content; a missing set holds nothing, like an empty one.
bool SameAttached(const std::shared_ptr<TAttachedPara>& a,
                  const std::shared_ptr<TAttachedPara>& b) {
    // The same pointer, or two nulls, is equal without comparing content.
    if (a == b) return true;
    // A null set and a set whose lists are all empty compare equal.
    static const TAttachedPara kEmpty;
    return (a ? *a : kEmpty) == (b ? *b : kEmpty);
}

}  // namespace

bool SameStyleBase(const TStyleBase& a, const TStyleBase& b) {
    // TStyleBase declares no operator==, so each field is listed here. A field added to the struct
    // must be added here too.
    return a.textBox == b.textBox && a.punctuation == b.punctuation &&
           SameAttached(a.attached, b.attached) && a.styleKind == b.styleKind && a.NAME == b.NAME &&
           a.pageWidth == b.pageWidth && a.pageHeight == b.pageHeight && a.padWidth == b.padWidth &&
           a.padHeight == b.padHeight;
}

bool SameStyle(const TStyle& a, const TStyle& b) {
    // raisedHead is compared even though it is never stored.
    return SameStyleBase(a, b) && a.OUT_LINE_WIDTH_H == b.OUT_LINE_WIDTH_H &&
           a.OUT_LINE_WIDTH_V == b.OUT_LINE_WIDTH_V && a.IN_LINE_WIDTH_H == b.IN_LINE_WIDTH_H &&
           a.IN_LINE_WIDTH_V == b.IN_LINE_WIDTH_V && a.SPACE_UP_DOWN == b.SPACE_UP_DOWN &&
           a.SPACE_LEFT_RIGHT == b.SPACE_LEFT_RIGHT && a.BOOK_TYPE == b.BOOK_TYPE &&
           a.banXin == b.banXin && a.headBox == b.headBox && a.raisedHead == b.raisedHead &&
           a.SHOW_STAMP == b.SHOW_STAMP && a.BORDER_COLOR == b.BORDER_COLOR &&
           a.BACK_COLOR == b.BACK_COLOR && a.GROUND_IMAGE == b.GROUND_IMAGE &&
           a.ground == b.ground && a.GROUND_TYPE == b.GROUND_TYPE &&
           a.BORDER_PICTURE == b.BORDER_PICTURE && a.border == b.border;
}

bool SameParams(const LayoutParams& a, const LayoutParams& b) {
    // Sizes are checked first so the index loops stay in range. Styles match by position, so the
    // same styles in another order differ.
    if (a.styles.size() != b.styles.size() || a.coverStyles.size() != b.coverStyles.size())
        return false;
    for (size_t i = 0; i < a.styles.size(); ++i)
        if (!SameStyle(a.styles[i], b.styles[i])) return false;
    for (size_t i = 0; i < a.coverStyles.size(); ++i)
        if (!SameStyleBase(a.coverStyles[i], b.coverStyles[i])) return false;
    return a.BOOK_TYPE == b.BOOK_TYPE && SameAttached(a.attached, b.attached) &&
           a.maxPageWidth == b.maxPageWidth && a.maxPageHeight == b.maxPageHeight;
}

void SetBookType(LayoutParams& set, int32_t bookType, bool doublePage) {
    // Each style gets the type as well, because PageWidthPixels reads the style's BOOK_TYPE, not
    // the set's.
    set.BOOK_TYPE = bookType;
    for (TStyle& style : set.styles)
        style.BOOK_TYPE = bookType;
    // Page sizes are recomputed from the current box values; the boxes are not normalised.
    RecomputeMaxima(set, doublePage);
}

int32_t FindStyle(const LayoutParams& set, const std::u16string& name) {
    // With duplicate names the lowest index wins; an empty list gives -1.
    for (size_t i = 0; i < set.styles.size(); ++i)
        if (set.styles[i].NAME == name) return static_cast<int32_t>(i);
    return -1;
}

TStyleBase& CoverStyle(LayoutParams& set, const std::u16string& name) {
    TStyleBase* found = nullptr;
    for (TStyleBase& cover : set.coverStyles) {
        if (cover.NAME == name) {
            found = &cover;
            break;
        }
    }
    // emplace_back may reallocate coverStyles, so references returned by earlier calls become
    // invalid.
    if (!found) found = &set.coverStyles.emplace_back(NewCoverStyle(name));
    // Name, kind and attached pointer are rewritten even for a found entry, so the result always
    // shares the set's attached sets.
    found->NAME = name;
    found->styleKind = STYLE_KIND_COVER;
    if (!set.attached) set.attached = std::make_shared<TAttachedPara>();
    found->attached = set.attached;
    return *found;
}

}  // namespace moshu

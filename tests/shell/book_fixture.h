// A typeset book of named pages and a parameter set of one frame style with both cover styles,
// composed, for the tests of the boxes and the page view.
#pragma once

#include <string>
#include <vector>

#include "pages/composition.h"
#include "params/layout_params.h"
#include "typeset/typeset_book.h"

namespace moshu::test {

struct ComposedBook {
    TypesetBook book;
    LayoutParams params;
    PageComposition composition;

    // `textPages` pages of style "正文", with a cover and a back cover when asked.
    ComposedBook(int32_t textPages, bool cover, bool back, int32_t bookType = BOOK_XIAN_ZHUANG) {
        ResetParams(params, bookType);
        params.styles[0].NAME = u"正文";
        CoverStyle(params, u"FengMian");
        CoverStyle(params, u"FengDi");
        const auto add = [this](const std::u16string& style) {
            TypesetPage page;
            page.index = static_cast<int32_t>(book.pages.size());
            page.styleName = style;
            book.pages.push_back(page);
        };
        if (cover) add(u"FengMian");
        for (int32_t i = 0; i < textPages; ++i)
            add(u"正文");
        if (back) add(u"FengDi");
        composition.ComposePages(book, params);
        composition.GoToView(0);
    }
    ComposedBook(const ComposedBook&) = delete;
    ComposedBook& operator=(const ComposedBook&) = delete;

    void SetDouble(bool on) {
        if ((composition.DoublePage != 0) != on) composition.ToggleDoublePage();
    }
};

}  // namespace moshu::test

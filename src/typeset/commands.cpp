// The commands a token may begin with (【DH】, 【FM】, 【BS name】, 【2SJ】 …).
#include <algorithm>

#include "files/data_folders.h"
#include "files/paths.h"
#include "markup/banxin_text.h"
#include "markup/tags.h"
#include "params/pra_file.h"
#include "typeset/text_proc.h"
#include "typeset/typeset_run.h"

namespace moshu {

namespace {

bool StartsWith(std::u16string_view s, std::u16string_view p) {
    return s.starts_with(p);
}

// Makes the last page of the book the current page.
void GoToLastPage(RunState& run) {
    // With no pages, PageCount() - 1 leaves currentPage at -1.
    run.currentPage = run.PageCount() - 1;
}

// Names the current page and both its boxes.
void NamePage(RunState& run, const StyleName& name) {
    // Without a current page there is nothing to name, so nothing changes.
    if (!run.HasPage()) return;
    TypesetPage& page = run.Page();
    page.styleName = name;
    page.textBox.styleName = name;
    page.headBox.styleName = name;
}

// The dot must come after at least one character: "song.pra" has an extension, while ".pra" and
// "song" do not.
bool HasExtension(std::u16string_view name) {
    const std::size_t dot = name.rfind(u'.');
    return dot != std::u16string_view::npos && dot > 0;
}

}  // namespace

// Tries name against each command in turn and returns true when one matches, false when none does.
// A command may consume what follows it in the token by clearing rest. Prefix commands come before
// the suffix test at the end, so a name such as "BSxSJ" is a style switch, not an indent.
bool TTextProc::ExecuteCommand(std::u16string_view name, std::u16string_view& rest,
                               std::size_t tokenLength) {
    RunState& run = *run_;
    TTextProc& p = *this;

    // lineMode turns on the line-per-column spreading in LayoutToken.
    if (name == u"DH") {
        p.lineMode = true;
        return true;
    }
    if (name == u"-DH") {
        p.lineMode = false;
        return true;
    }
    // Tables and band layouts.
    if (StartsWith(name, u"BG") || name == u"-BG" || name == u"H" || name == u"G") {
        TableCommand(name, tokenLength);
        return true;
    }
    if (StartsWith(name, u"FL") || name == u"-FL" || name == u"L") {
        BandCommand(name);
        return true;
    }
    if (StartsWith(name, u"TP")) {
        PictureCommand(name);
        return true;
    }
    if (StartsWith(name, u"WZ")) {
        PositionedTextCommand(name, rest);
        return true;
    }
    if (name == u"FM") {
        // A cover is opened only at the very start: at most one page and column 0. Anywhere else
        // the token's remaining text is dropped.
        if (run.PageCount() <= 1 && p.column == 0) {
            CoverStyle(*run.params, kCoverStyleName);
            static const StyleName cover(kCoverStyleName);
            NamePage(run, cover);
            run.coverPage = true;
            // fmFlag stays set until -FM clears it.
            run.fmFlag = true;
        } else {
            rest = {};
        }
        return true;
    }
    if (name == u"-FM") {
        run.fmFlag = false;
        p.OpenPage();
        return true;
    }
    if (StartsWith(name, u"FD")) {
        // The back cover goes on a new leaf after the last page. Text after "FD" names a page
        // picture, e.g. "FDback.jpg" gives "back.jpg". With a picture the rest of the token is
        // dropped; without one, fmFlag stays set until -FD.
        GoToLastPage(run);
        p.OpenLeaf();
        CoverStyle(*run.params, kBackStyleName);
        static const StyleName back(kBackStyleName);
        NamePage(run, back);
        run.backCoverPage = true;
        const std::u16string_view picture = name.substr(2);
        if (!picture.empty()) {
            if (run.HasPage()) run.Page().pagePicture = PagePicture{std::u16string(picture), 0, 2};
            rest = {};
        } else {
            run.fmFlag = true;
        }
        return true;
    }
    if (name == u"-FD") {
        run.fmFlag = false;
        rest = {};
        return true;
    }
    if (StartsWith(name, u"BS")) {
        GoToLastPage(run);
        // The style name runs from after "BS" up to the first comma, e.g. "BS卷一,2" gives "卷一". An
        // empty name or a reserved cover or back name changes nothing, but the jump to the last
        // page has already happened.
        std::u16string_view styleName = name.substr(2);
        styleName = styleName.substr(0, styleName.find(u','));
        if (styleName.empty() || styleName == kCoverStyleName || styleName == kBackStyleName)
            return true;
        LayoutParams& params = *run.params;
        const std::u16string wanted(styleName);
        // A set holding one unnamed style gives that style the name instead of gaining a second
        // style.
        if (params.styles.size() == 1 && params.styles[0].NAME.empty()) {
            params.styles[0].NAME = wanted;
            run.ForgetStyleNames();
            run.styleIndex = 0;
        } else {
            int32_t index = FindStyle(params, wanted);
            // An unknown name adds a style built from the book type and defaults, sharing the
            // set's attached parameters, and selects it as the last entry.
            if (index < 0) {
                TStyle style;
                style.BOOK_TYPE = params.BOOK_TYPE;
                StyleDefaults(style, run.doublePage);
                style.NAME = wanted;
                style.attached = params.attached;
                params.styles.push_back(std::move(style));
                index = static_cast<int32_t>(params.styles.size()) - 1;
            }
            run.styleIndex = index;
        }
        // Processors are rebound after the index changes. If OpenLeaf returns false, the current
        // page takes the new style's name. The room left is then reset to the current column's
        // full span.
        BindProcessors(run);
        if (!p.OpenLeaf()) NamePage(run, run.CurrentStyleName());
        if (p.needNewColumn) p.RefreshSplitState();
        p.remaining = p.ColumnSpan(p.column).length;
        return true;
    }
    if (StartsWith(name, u"CS")) {
        const std::u16string_view preset = name.substr(2);
        // Only a text with no parameter file of its own may switch, and only once, because
        // paramSwitched stays set. For example, "CSsong" reads "<paras folder>/song.pra", while
        // "CSsong.txt" is used as given.
        if (run.textHasNoParamFile && !run.paramSwitched && IsPlainFileName(preset)) {
            std::u16string path = DataSubfolder(u"paras");
            path += u'/';
            path += preset;
            if (!HasExtension(preset)) path += u".pra";
            // The file is read into a copy: a file that cannot be read, or a set without a
            // style, leaves the set in force.
            LayoutParams loaded = *run.params;
            if (ReadPra(loaded, path, run.doublePage) && !loaded.styles.empty()) {
                *run.params = std::move(loaded);
                run.ForgetStyleNames();
                RecomputeMaxima(*run.params, run.doublePage);
                run.paramSwitched = true;
                run.switchedParamName = std::u16string(preset);
                // The loaded set's first style becomes current, and processors and the column's
                // remaining length are rebuilt from it.
                run.styleIndex = 0;
                BindProcessors(run);
                if (p.needNewColumn) p.RefreshSplitState();
                p.remaining = p.ColumnSpan(p.column).length;
            }
        }
        return true;
    }
    if (name == u"BX") {
        // The whole rest of the token becomes the page's banxin text and is consumed. A new column
        // is then requested.
        if (run.HasPage()) run.Page().banXinText = BanXinText(rest);
        p.needNewColumn = true;
        rest = {};
        return true;
    }
    if (StartsWith(name, u"HS")) {
        // For example, "HS12" gives 12, clamped to 0..kMaxColumnsSetting. The page's column count
        // changes at once only in column 0; otherwise only columnsSetting is stored.
        const int32_t n = std::clamp(ReadLeadingInt(name.substr(2)), 0, kMaxColumnsSetting);
        p.columnsSetting = n;
        if (p.column == 0) p.columnsOnPage = n;
        if (run.HasPage() && p.kind == PROC_TEXT_BOX)
            run.Page().textBox.columnCount = p.columnsOnPage;
        return true;
    }
    // PG is accepted and has no effect.
    if (StartsWith(name, u"PG")) return true;
    if (name == u"YM") {
        // Picks the page that gets ymFlag from the page count and the cover. With 5 pages and no
        // cover, the sum is odd, so the last page (index 4) is chosen. With 4 pages and no cover,
        // the sum is even, so the second-to-last page (index 2) is chosen. With 4 pages and a
        // cover, the sum is 5, so index 3 is chosen.
        const int32_t pages = run.PageCount();
        const int32_t cover = run.coverPage ? 1 : 0;
        if (pages > 0) {
            const bool onLast = cover >= pages || (pages + cover) % 2 != 0;
            const int32_t target = onLast ? pages - 1 : pages - 2;
            if (target >= 0) run.book->pages[static_cast<std::size_t>(target)].ymFlag = true;
        }
        return true;
    }
    if (name == u"HY") {
        p.OpenLeaf();
        return true;
    }
    if (name == u"BY") {
        p.OpenPage();
        return true;
    }
    if (StartsWith(name, u"YZ")) {
        SealCommand(name);
        return true;
    }
    if (StartsWith(name, u"SM")) {
        run.bookTitle = std::u16string(name.substr(2));
        return true;
    }
    if (StartsWith(name, u"JM")) {
        // The volume name comes from after "JM", else from the rest of the token (consumed), else
        // an ideographic space, so it is never empty.
        std::u16string volume(name.substr(2));
        if (volume.empty()) {
            volume = std::u16string(rest);
            rest = {};
        }
        if (volume.empty()) volume = u"\u3000";
        GoToLastPage(run);
        p.OpenLeaf();
        if (run.HasPage()) run.Page().volumeName = volume;
        if (p.needNewColumn) p.RefreshSplitState();
        p.remaining = p.ColumnSpan(p.column).length;
        return true;
    }
    if (name == u"TT") {
        if (run.BookType() != BOOK_JING_ZHE) {
            p.firstIndent = -1;
            p.restIndent = 0;
            p.indentMode = 2;
            p.indentPending = true;
            run.Style().raisedHead = true;
        }
        return true;
    }
    // The indent numbers come before the suffix. For "2-1SJ" the number text is "2-1": a is read
    // from its start, and when the character after that integer is '-', b is read from what
    // follows. A bare "SJ" changes nothing.
    if (name.size() >= 2 && (name.ends_with(u"SJ") || name.ends_with(u"BK"))) {
        const std::u16string_view number = name.substr(0, name.size() - 2);
        if (number.empty()) return true;
        std::size_t used = 0;
        int32_t a = ReadLeadingInt(number, &used);
        int32_t b = 0;
        if (used < number.size() && number[used] == u'-')
            b = ReadLeadingInt(number.substr(used + 1));
        // A negative first indent is raised to 0 in BOOK_JING_ZHE books; elsewhere it is kept and
        // also marks the style's head as raised.
        if (a < 0) {
            if (run.BookType() == BOOK_JING_ZHE) {
                a = 0;
            } else {
                run.Style().raisedHead = true;
            }
        }
        p.firstIndent = a;
        p.restIndent = b;
        p.indentMode = 2;
        p.indentPending = true;
        return true;
    }
    return false;
}

}  // namespace moshu

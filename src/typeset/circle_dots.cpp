/*
 * Splits each circle-dot run into one wrapper per character before layout, and merges neighbouring
 * wrappers of the same mark again afterwards. WrapCircleDotRuns copies text outside runs unchanged
 * and appends each run's mark to the caller's list, one entry per run, repeats included.
 * JoinCircleDotRuns rewrites a text in place and removes a close tag only when an opening tag
 * follows it directly and carries the same mark as the last one copied. For example
 * "a<QD1>xy<-QD>" wraps to "a<QD1>x<-QD><QD1>y<-QD>" and joins back to the first form.
 */
#include "typeset/circle_dots.h"

#include "markup/tags.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;
constexpr std::u16string_view kOpen = u"<QD";
constexpr std::u16string_view kClose = u"<-QD>";

}  // namespace

std::u16string WrapCircleDotRuns(std::u16string_view text, std::vector<std::u16string>& marks) {
    // Without any opening tag the text comes back unchanged and `marks` gets nothing.
    if (text.find(kOpen) == npos) return std::u16string(text);
    std::u16string out;
    out.reserve(text.size() * 2);
    std::size_t i = 0;
    // Position of the next "<-QD>" at or after a point; found once and reused, so many opening
    // tags without closing never rescan the text.
    std::size_t nextClose = text.find(kClose);
    while (i < text.size()) {
        const std::size_t open = text.find(kOpen, i);
        if (open == npos) break;
        const std::size_t gt = text.find(u'>', open);
        if (gt == npos) break;
        // The close must lie after the opening tag's ">", so a stray "<-QD>" before this tag or
        // inside its argument is passed over.
        while (nextClose != npos && nextClose < gt)
            nextClose = text.find(kClose, nextClose + 1);
        if (nextClose == npos) break;  // no closing tag: the rest stays as it is
        out.append(text.substr(i, open - i));
        std::u16string mark(text.substr(open + kOpen.size(), gt - open - kOpen.size()));
        if (mark.empty()) mark.push_back(u'0');
        marks.push_back(mark);
        // The body ends at the first close, so a nested "<QD" tag inside it is copied as an
        // unwrapped tag.
        const std::u16string_view body = text.substr(gt + 1, nextClose - gt - 1);
        std::size_t k = 0;
        while (k < body.size()) {
            if (body[k] == u'<') {
                const std::size_t e = body.find(u'>', k);
                // A "<" with no ">" left in the body is wrapped as a character like any other.
                if (e != npos) {
                    const std::u16string_view tag = body.substr(k, e + 1 - k);
                    // A picture-character tag is wrapped whole as one character, e.g. "<TZ5>"
                    // becomes "<QD1><TZ5><-QD>" under mark 1.
                    if (tag.starts_with(u"<TZ")) {
                        out += u"<QD";
                        out += mark;
                        out += u'>';
                        out += tag;
                        out += kClose;
                    } else {
                        out += tag;
                    }
                    k = e + 1;
                    continue;
                }
            }
            const std::size_t n = CharSizeAt(body, k);
            out += u"<QD";
            out += mark;
            out += u'>';
            out += body.substr(k, n);
            out += kClose;
            k += n;
        }
        // The close just used is consumed, so the next search starts behind it.
        i = nextClose + kClose.size();
        nextClose = text.find(kClose, i);
    }
    out.append(text.substr(i));
    return out;
}

void JoinCircleDotRuns(std::u16string& text) {
    if (text.find(u"<-QD><QD") == npos) return;
    std::u16string out;
    out.reserve(text.size());
    std::u16string_view openMark;  // the mark of the last "<QD" tag copied
    bool haveMark = false;
    // `openMark` points into this view, and `text` stays unchanged until the final move, so the
    // mark stays readable.
    const std::u16string_view t = text;
    std::size_t i = 0;
    while (i < t.size()) {
        if (t[i] != u'<') {
            const std::size_t lt = t.find(u'<', i);
            const std::size_t end = lt == npos ? t.size() : lt;
            out.append(t.substr(i, end - i));
            i = end;
            continue;
        }
        const std::size_t gt = t.find(u'>', i);
        if (gt == npos) {
            out.append(t.substr(i));
            break;
        }
        const std::u16string_view tag = t.substr(i, gt + 1 - i);
        if (tag == kClose && haveMark) {
            // "<-QD>" directly followed by an opening tag of the same mark: drop both.
            const std::size_t next = gt + 1;
            if (t.substr(next).starts_with(kOpen)) {
                const std::size_t gt2 = t.find(u'>', next);
                if (gt2 != npos &&
                    t.substr(next + kOpen.size(), gt2 - next - kOpen.size()) == openMark) {
                    i = gt2 + 1;
                    continue;
                }
            }
        } else if (tag.starts_with(kOpen)) {
            // The mark lies between "<QD" and the final ">", e.g. "1" in "<QD1>", and "<QD>" gives
            // an empty mark.
            openMark = tag.substr(kOpen.size(), tag.size() - kOpen.size() - 1);
            haveMark = true;
        }
        out.append(tag);
        i = gt + 1;
    }
    text = std::move(out);
}

}  // namespace moshu

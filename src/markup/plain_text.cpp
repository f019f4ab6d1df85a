#include "markup/plain_text.h"

#include <array>
#include <string_view>

#include "markup/tokens.h"

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// The next place of one of a few spellings in a text read from left to right. Each spelling
// is looked for again only when the reading has passed the place found for it, so that a
// long token with many notes is read in linear time.
template <std::size_t N>
class NextOf {
  public:
    NextOf(std::u16string_view text, std::array<std::u16string_view, N> spellings)
        : text_(text), spellings_(spellings) {
        for (std::size_t k = 0; k < N; ++k)
            found_[k] = text_.find(spellings_[k]);
    }

    // The first spelling at or after `from` (never less than the `from` of an earlier call):
    // its position (npos when none) and its length.
    std::size_t Find(std::size_t from, std::size_t& length) {
        std::size_t best = npos;
        length = 0;
        for (std::size_t k = 0; k < N; ++k) {
            if (found_[k] != npos && found_[k] < from) found_[k] = text_.find(spellings_[k], from);
            if (found_[k] < best) {
                best = found_[k];
                length = spellings_[k].size();
            }
        }
        return best;
    }

  private:
    std::u16string_view text_;
    std::array<std::u16string_view, N> spellings_;
    std::array<std::size_t, N> found_;
};

// Removes every complete side note or head note of a token, matched as the run takes them
// out: the opening tag up to its "】", then the first closing tag after it.
std::u16string RemoveTakenNotes(std::u16string_view token, std::u16string_view open,
                                std::u16string_view close) {
    std::u16string out;
    out.reserve(token.size());
    std::size_t i = 0;
    while (true) {
        const std::size_t p = token.find(open, i);
        if (p == npos) break;
        const std::size_t q = token.find(u'】', p + open.size());
        if (q == npos) break;
        const std::size_t r = token.find(close, q + 1);
        if (r == npos) break;
        out.append(token.substr(i, p - i));
        i = r + close.size();
    }
    out.append(token.substr(i));
    return out;
}

// The leading commands of a token, which the run executes before it sets the rest, even
// inside a note that goes on from an earlier token: where they end, and whether a 【BX】
// among them makes the rest the page's ban-xin text. The scan stops at the first tag that
// is not a command: the inline tags and the notes.
struct LeadingCommands {
    std::size_t end = 0;
    bool banXin = false;
};

LeadingCommands ScanLeadingCommands(std::u16string_view token) {
    static constexpr std::u16string_view kInline[] = {
        u"ZW",  u"|",   u"TS",  u"+TS", u"YQ",  u"ZT",  u"ZJ",  u"HZ",
        u"TZ",  u"QD",  u"BT",  u"XM",  u"EZ",  u"MP",  u"CP",  u"-ZW",
        u"-TS", u"-YQ", u"-ZT", u"-ZJ", u"-HZ", u"-QD", u"-MP", u"-CP"};
    LeadingCommands lead;
    while (lead.end < token.size() && token[lead.end] == u'【') {
        const std::size_t close = token.find(u'】', lead.end);
        if (close == npos) break;
        const std::u16string_view name = token.substr(lead.end + 1, close - lead.end - 1);
        for (std::u16string_view k : kInline) {
            if (name.starts_with(k)) return lead;
        }
        lead.end = close + 1;
        if (name == u"BX") {
            lead.banXin = true;
            break;
        }
    }
    return lead;
}

}  // namespace

PlainTextResult PlainText(const std::vector<std::u16string>& lines) {
    PlainTextResult result;
    result.lines.reserve(lines.size());
    bool inNote = false;
    int32_t noteLine = -1;
    std::u16string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const std::u16string& line = lines[l];
        if (line.empty()) {
            result.lines.emplace_back();
            continue;
        }
        out.clear();
        for (const std::u16string_view token : SplitLineIntoTokens(line)) {
            const LeadingCommands lead = ScanLeadingCommands(token);
            out.append(token.substr(0, lead.end));
            if (lead.banXin) {
                out.append(token.substr(lead.end));
                continue;
            }
            std::u16string flow(token.substr(lead.end));
            if (flow.find(u"【CP") != npos) flow = RemoveTakenNotes(flow, u"【CP", u"【-CP】");
            if (flow.find(u"【MP") != npos) flow = RemoveTakenNotes(flow, u"【MP", u"【-MP】");

            NextOf<2> opens(flow, {u"【ZW】", u"<E>"});
            NextOf<2> closes(flow, {u"【-ZW】", u"</E>"});
            std::size_t i = 0;
            while (i < flow.size()) {
                std::size_t length = 0;
                if (inNote) {
                    const std::size_t c = closes.Find(i, length);
                    if (c == npos) break;
                    i = c + length;
                    inNote = false;
                    continue;
                }
                const std::size_t o = opens.Find(i, length);
                if (o == npos) {
                    out.append(flow, i, npos);
                    break;
                }
                out.append(flow, i, o - i);
                i = o + length;
                inNote = true;
                noteLine = static_cast<int32_t>(l);
            }
        }
        if (!out.empty()) result.lines.push_back(out);
    }
    if (inNote) result.unclosedNoteLine = noteLine;
    return result;
}

}  // namespace moshu

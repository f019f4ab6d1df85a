#include "markup/tokens.h"

#include <cstddef>

namespace moshu {

namespace {

constexpr std::size_t npos = std::u16string_view::npos;

// The markers of one cutting stage: tags matched exactly, and one tag name whose tag runs
// to the first following 】.
struct MarkerSet {
    std::u16string_view exact[3];
    std::u16string_view open;
};

constexpr MarkerSet kTableMarkers = {{u"【H】", u"【G】", u"【-BG】"}, u"【BG"};
constexpr MarkerSet kBandMarkers = {{u"【L】", u"【-FL】", u""}, u"【FL"};

// Appends the pieces of `text` cut at the markers of `set` to `out`, dropping empty ones.
void CutAtMarkers(std::u16string_view text, const MarkerSet& set,
                  std::vector<std::u16string_view>& out) {
    const auto emit = [&](std::size_t from, std::size_t to) {
        if (to > from) out.push_back(text.substr(from, to - from));
    };
    std::size_t pieceStart = 0;
    std::size_t i = 0;
    while (true) {
        const std::size_t p = text.find(u'【', i);
        if (p == npos) break;
        const std::u16string_view rest = text.substr(p);
        std::size_t length = 0;
        for (std::u16string_view m : set.exact) {
            if (!m.empty() && rest.starts_with(m)) {
                length = m.size();
                break;
            }
        }
        if (length == 0 && rest.starts_with(set.open)) {
            const std::size_t q = text.find(u'】', p + set.open.size());
            // Every marker ends with 】: without one further on, nothing more can be cut.
            if (q == npos) break;
            length = q - p + 1;
        }
        if (length == 0) {
            i = p + 1;
            continue;
        }
        emit(pieceStart, p);
        emit(p, p + length);
        pieceStart = i = p + length;
    }
    emit(pieceStart, text.size());
}

}  // namespace

std::vector<std::u16string_view> SplitLineIntoTokens(std::u16string_view line) {
    std::vector<std::u16string_view> tokens;
    if (line.empty()) {
        tokens.push_back(line);
        return tokens;
    }
    std::vector<std::u16string_view> tablePieces;
    CutAtMarkers(line, kTableMarkers, tablePieces);
    std::vector<std::u16string_view> bandPieces;
    for (std::u16string_view piece : tablePieces) {
        bandPieces.clear();
        CutAtMarkers(piece, kBandMarkers, bandPieces);
        for (std::u16string_view p : bandPieces) {
            const std::size_t close = p.starts_with(u"【BT") ? p.find(u'】') : npos;
            if (close != npos && close + 1 < p.size()) {
                tokens.push_back(p.substr(0, close + 1));
                tokens.push_back(p.substr(close + 1));
            } else {
                tokens.push_back(p);
            }
        }
    }
    return tokens;
}

}  // namespace moshu

/*
 * Writes numbers as Chinese numerals by splitting off the ten-thousands and then peeling
 * thousands, hundreds and tens through nested helpers, each writing nothing for a zero part.
 * ChineseDigits instead swaps each ASCII digit for its sign on its own, with no units.
 */
#include "pages/chinese_numbers.h"

namespace moshu {

namespace {

// Index 0 is the sign of zero, used only by ChineseDigits.
constexpr char16_t kDigitSigns[10] = {u'○',  u'一', u'二', u'三', u'四',
                                      u'五', u'六', u'七', u'八', u'九'};

// 1 … 99: the tens digit only above one ten (十一, not 一十一).
void AppendBelowHundred(std::u16string& out, int64_t n) {
    const int64_t tens = n / 10;
    // Only a tens digit above one is written: 11 gives tens 1, so 十一; 21 gives 二十一; 5 gives tens 0
    // and just 五.
    if (tens > 1) out += kDigitSigns[tens];
    if (tens > 0) out += u'十';
    if (n % 10 > 0) out += kDigitSigns[n % 10];
}

void AppendBelowThousand(std::u16string& out, int64_t n) {
    if (n / 100 > 0) {
        out += kDigitSigns[n / 100];
        out += u'百';
    }
    // A zero remainder writes nothing, so 100 is 一百 and 110 is 一百 then 十 with no zero sign.
    if (n % 100 != 0) AppendBelowHundred(out, n % 100);
}

void AppendBelowTenThousand(std::u16string& out, int64_t n) {
    if (n / 1000 > 0) {
        out += kDigitSigns[n / 1000];
        out += u'千';
    }
    if (n % 1000 != 0) AppendBelowThousand(out, n % 1000);
}

}  // namespace

std::u16string ChineseNumber(int64_t n) {
    std::u16string out;
    if (n < 1 || n > kMaxChineseNumber) return out;
    // Example: 20010 splits into 2, written 二万, and 10, written 十, giving 二万十.
    if (n >= 10000) {
        AppendBelowTenThousand(out, n / 10000);
        out += u'万';
        if (n % 10000 != 0) AppendBelowTenThousand(out, n % 10000);
    } else {
        AppendBelowTenThousand(out, n);
    }
    return out;
}

std::u16string ChineseDigits(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out)
        if (c >= u'0' && c <= u'9') c = kDigitSigns[c - u'0'];
    return out;
}

}  // namespace moshu

// Band layouts: bands of their own column height, filled one after the other from the
// column where the layout began, written into the page when the layout ends or leaves it.
#include <gtest/gtest.h>

#include "pictures_fixture.h"

namespace moshu::test {
namespace {

struct RunShape {
    int32_t firstColumn;
    int32_t top;
    int32_t length;
    std::vector<std::string> columns;

    bool operator==(const RunShape&) const = default;
};

std::ostream& operator<<(std::ostream& os, const RunShape& r) {
    os << "{" << r.firstColumn << ", " << r.top << ", " << r.length << ", [";
    for (const std::string& c : r.columns)
        os << c << " ";
    return os << "]}";
}

// The runs of a box that hold columns.
std::vector<RunShape> Shapes(const BoxContent& box) {
    std::vector<RunShape> out;
    for (const ColumnRun& r : box.runs) {
        if (r.columns.empty()) continue;
        RunShape s{r.firstColumn, r.top, r.length, {}};
        for (const ColumnEntry& e : r.columns)
            s.columns.push_back(Utf16ToUtf8(e.text));
        out.push_back(std::move(s));
    }
    return out;
}

TEST(BandLayoutTest, BandsOfTheirOwnHeight) {
    const std::string a10 = Repeat("甲", 10);
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::vector<RunShape>> pages;  // the runs of the first pages
    };
    const Case cases[] = {
        // Bands of 10 and 8 cells: the upper band's columns are 10 cells long, the lower
        // band's 8, starting below the upper band; the text after the layout goes on after the
        // widest band, in whole columns.
        {"bands 10 and 8",
         {"【FL-10-8】", "【L】", Repeat("甲", 25), "【L】", Repeat("乙", 12), "【-FL】", "丙"},
         {{{0, 0, 10 * kCell, {a10, a10, Repeat("甲", 5) + "<-P>"}},
           {0, 10 * kCell, 8 * kCell, {Repeat("乙", 8), "乙乙乙乙<-P>"}},
           {3, 0, 20 * kCell, {"丙<-P>"}}}}},
        // A first band of no cells is a gap above the bands; a band that would pass the foot
        // of the column is cut to the cells left.
        {"leading gap and cut band",
         {"【FL-0+2-15-10】", "甲", "【L】", Repeat("乙", 5), "【-FL】"},
         {{{0, 2 * kCell, 15 * kCell, {"甲<-P>"}},
           {0, 17 * kCell, 3 * kCell, {"乙乙乙", "乙乙<-P>"}}}}},
        // A gap after a band moves the bands below it down.
        {"gap after a band",
         {"【FL-5+1.5-5】", "甲", "【L】", "乙", "【-FL】"},
         {{{0, 0, 5 * kCell, {"甲<-P>"}}, {0, 6500, 5 * kCell, {"乙<-P>"}}}}},
        // The layout leaves the page when a band reaches the page's last column: the bands
        // are written into it and band 0 goes on at the head of the next page.
        {"band filling the page",
         {"【FL-10-8】", Repeat("甲", 105), "【-FL】", "乙"},
         {{{0, 0, 10 * kCell, std::vector<std::string>(10, a10)}},
          {{0, 0, 10 * kCell, {Repeat("甲", 5) + "<-P>"}}, {1, 0, 20 * kCell, {"乙<-P>"}}}}},
        // An 【L】 past the last band goes on at band 0 of a new page.
        {"past the last band",
         {"【FL-10-8】", "甲", "【L】", "乙", "【L】", "丙", "【-FL】"},
         {{{0, 0, 10 * kCell, {"甲<-P>"}}, {0, 10 * kCell, 8 * kCell, {"乙<-P>"}}},
          {{0, 0, 10 * kCell, {"丙<-P>"}}}}},
        // The layout begins at the text's column; every band starts there.
        {"layout after text",
         {"甲", "【FL-10-8】", "乙", "【L】", "丙", "【-FL】"},
         {{{0, 0, 20 * kCell, {"甲<-P>"}},
           {1, 0, 10 * kCell, {"乙<-P>"}},
           {1, 10 * kCell, 8 * kCell, {"丙<-P>"}}}}},
        // A continuous layout is not limited by the page's columns.
        {"continuous",
         {"【FL1-10-8】", Repeat("甲", 120), "【-FL】", "乙"},
         {{{0,
            0,
            10 * kCell,
            {a10, a10, a10, a10, a10, a10, a10, a10, a10, a10, a10, a10 + "<-P>"}}},
          {{0, 0, 20 * kCell, {"乙<-P>"}}}}},
        // Without bands nothing changes.
        {"no band",
         {"【FL-0+3】", "【FL1】", "【L】", "甲", "【-FL】"},
         {{{0, 0, 20 * kCell, {"甲<-P>"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutParams params = RoundParams();
        const TypesetBook book = RunText(params, c.lines);
        ASSERT_GE(book.pages.size(), c.pages.size());
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            SCOPED_TRACE(p);
            EXPECT_EQ(Shapes(book.pages[p].textBox), c.pages[p]);
        }
        // The box is whole again after the layout.
        EXPECT_EQ(params.styles[0].textBox.BOX_HEIGHT, 20000);
    }
}

TEST(BandLayoutTest, PicturesInABand) {
    // A picture in the lower band is placed from the band's top; the band's columns make
    // room for it.
    LayoutParams params = RoundParams();
    const TypesetBook book = RunText(
        params, {"【FL-10-8】", "甲", "【L】", "【TP1*2-0*1#d#a】" + Repeat("乙", 10), "【-FL】"});
    ASSERT_EQ(book.pictures.size(), 1u);
    EXPECT_EQ(book.pictures[0].y, 11 * kCell);
    EXPECT_EQ(book.pictures[0].height, 2 * kCell);
    const BoxContent& box = book.pages[0].textBox;
    ASSERT_EQ(box.obstacles.size(), 1u);
    EXPECT_EQ(box.obstacles[0].top, 11 * kCell);
    const std::vector<RunShape> expected = {
        {0, 0, 10 * kCell, {"甲<-P>"}},
        {0, 10 * kCell, 8 * kCell, {"乙<M=3000>乙乙乙乙乙", "乙乙乙乙<-P>"}},
    };
    EXPECT_EQ(Shapes(box), expected);
}

TEST(BandLayoutTest, HostileSpecsEnd) {
    std::string many = "【FL1";
    for (int i = 0; i < 100000; ++i)
        many += "-1";
    many += "】";
    for (const std::string& spec :
         {many, std::string("【FL-99999999999】"), std::string("【FL-0.5-0.5】"),
          std::string("【FL-1-99999999999+99999999999-1】"), std::string("【FL-1+-5-1】"),
          std::string("【FL99999999999999999999-1】")}) {
        SCOPED_TRACE(spec.substr(0, 40));
        LayoutParams params = RoundParams();
        std::vector<std::string> lines = {spec, Repeat("甲", 50)};
        for (int i = 0; i < 30; ++i) {
            lines.push_back("【L】");
            lines.push_back("乙");
        }
        lines.push_back("【-FL】");
        lines.push_back("丙");
        const TypesetBook book = RunText(params, lines);
        EXPECT_EQ(CountChars(book, u'甲'), 50u);
        EXPECT_EQ(CountChars(book, u'乙'), 30u);
        EXPECT_EQ(CountChars(book, u'丙'), 1u);
        EXPECT_LE(book.pages.size(), 40u);
    }
}

}  // namespace
}  // namespace moshu::test

// The descriptions of the parameter records: every entry names a member of its own with a
// kind that fits its type, stored keys and writing positions are unique, and a member is
// found, read and set through its description the way a dialog binds a control.
#include "params/record_descriptions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <utility>

namespace moshu {
namespace {

template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};

template <typename V>
void Change(V& value) {
    if constexpr (std::is_same_v<V, bool>)
        value = !value;
    else if constexpr (std::is_arithmetic_v<V>)
        value = value + 7;
    else if constexpr (std::is_same_v<V, std::u16string>)
        value += u"x";
    else if constexpr (std::is_same_v<V, TFontPara> || std::is_same_v<V, TRichEditFont>)
        value.SIZE += 7;
    else if constexpr (std::is_same_v<V, TPictureRef>)
        value.fileName += u"x";
    else if constexpr (std::is_same_v<V, TBoxPara>)
        value.LINES += 7;
    else if constexpr (std::is_same_v<V, TBanXinPara>)
        value.MID_WIDTH += 7;
    else if constexpr (std::is_same_v<V, TBiaoDianPara>)
        value.X_MOVE += 7;
    else if constexpr (IsList<V>::value)
        value.emplace_back();
    else
        value[0] += 7;  // the integer arrays
}

template <typename V>
bool KindFits(MemberKind kind) {
    using K = MemberKind;
    if constexpr (std::is_same_v<V, bool>) return kind == K::Boolean;
    if constexpr (std::is_same_v<V, int32_t>)
        return kind == K::Integer || kind == K::Length || kind == K::Choice;
    if constexpr (std::is_same_v<V, uint32_t>) return kind == K::Colour || kind == K::DecimalColour;
    if constexpr (std::is_same_v<V, double>) return kind == K::Ratio;
    if constexpr (std::is_same_v<V, std::u16string>) return kind == K::Text;
    if constexpr (std::is_same_v<V, TFontPara>) return kind == K::Font;
    if constexpr (std::is_same_v<V, TRichEditFont>) return kind == K::RichFont;
    if constexpr (std::is_same_v<V, TPictureRef>) return kind == K::Picture;
    if constexpr (std::is_same_v<V, TBoxPara> || std::is_same_v<V, TBanXinPara> ||
                  std::is_same_v<V, TBiaoDianPara>)
        return kind == K::Record;
    if constexpr (IsList<V>::value) return kind == K::List;
    return kind == K::IntegerArray;
}

template <typename R>
class RecordDescriptionTest : public ::testing::Test {};

using DescribedRecords = ::testing::Types<TBoxPara, TBanXinPara, TBiaoDianPara, TFontPara,
                                          TPictureRef, TStyleBase, TStyle, TTechPara, TCirclePara,
                                          TQdChar, TQuanDianPara, TRichEditFont, TAttachedPara>;
TYPED_TEST_SUITE(RecordDescriptionTest, DescribedRecords);

TYPED_TEST(RecordDescriptionTest, NamesKeysAndPositionsAreUniqueAndKindsFit) {
    using R = TypeParam;
    std::set<std::string_view> names;
    std::set<std::pair<std::u16string_view, std::u16string_view>> keys;
    std::set<int> positions;
    for (const auto& member : Members<R>()) {
        SCOPED_TRACE(std::string(member.json));
        EXPECT_TRUE(names.insert(member.json).second);
        EXPECT_TRUE(std::visit(
            [&](auto pointer) {
                return KindFits<std::remove_cvref_t<decltype(R{}.*pointer)>>(member.kind);
            },
            member.member));
        if (member.kind == MemberKind::Choice && !member.format) {
            EXPECT_NE(member.choice, nullptr);
        }
        if (member.key.empty()) continue;
        EXPECT_TRUE(keys.insert({member.element, member.key}).second);
        EXPECT_TRUE(positions.insert(member.filePosition).second);
        if (member.kind == MemberKind::Picture) {
            ASSERT_NE(member.picture, nullptr);
            if (!member.picture->drawTypeKey.empty()) {
                EXPECT_TRUE(keys.insert({member.element, member.picture->drawTypeKey}).second);
            }
        }
    }
}

// Two entries naming the same member, or an entry naming the wrong one, show up as a change
// through one entry that another entry sees.
TYPED_TEST(RecordDescriptionTest, EachEntryIsAMemberOfItsOwn) {
    using R = TypeParam;
    const R original{};
    const auto members = Members<R>();
    for (size_t i = 0; i < members.size(); ++i) {
        R changed = original;
        std::visit([&](auto pointer) { Change(changed.*pointer); }, members[i].member);
        for (size_t j = 0; j < members.size(); ++j) {
            const bool same =
                std::visit([&](auto pointer) { return changed.*pointer == original.*pointer; },
                           members[j].member);
            EXPECT_EQ(same, i != j) << members[i].json << " changed, " << members[j].json;
        }
    }
}

TEST(RecordDescription, ADialogFindsReadsAndSetsAMember) {
    TBoxPara box;
    const auto* lines = FindMember<TBoxPara>("LINES");
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->kind, MemberKind::Integer);
    ASSERT_NE(MemberValue<int32_t>(box, *lines), nullptr);
    *MemberValue<int32_t>(box, *lines) = 9;
    EXPECT_EQ(box.LINES, 9);
    EXPECT_EQ(MemberValue<bool>(box, *lines), nullptr);  // the wrong type is refused
    EXPECT_EQ(FindMember<TBoxPara>("NO_SUCH_MEMBER"), nullptr);

    // A member of the base record, through the derived record's description.
    TStyle style;
    const auto* name = FindMember<TStyle>("NAME");
    ASSERT_NE(name, nullptr);
    *MemberValue<std::u16string>(style, *name) = u"para7";
    EXPECT_EQ(style.NAME, u"para7");
    const TStyle& readOnly = style;
    EXPECT_EQ(*MemberValue<std::u16string>(readOnly, *name), u"para7");

    // Enumerating the members with their kinds, as a window lists its controls.
    int colours = 0;
    ForEachMember(readOnly, [&](const MemberDescription<TStyle>& member, const auto&) {
        if (member.kind == MemberKind::Colour) ++colours;
    });
    EXPECT_EQ(colours, 2);  // BORDER_COLOR and BACK_COLOR
}

}  // namespace
}  // namespace moshu

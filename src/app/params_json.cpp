#include "app/params_json.h"

#include "params/record_descriptions.h"

namespace moshu {

static void WriteJson(JsonWriter& json, const TTechPara& tech);
static void WriteJson(JsonWriter& json, const TCirclePara& circle);
static void WriteJson(JsonWriter& json, const TQdChar& qdChar);
static void WriteJson(JsonWriter& json, const TQuanDianPara& quanDian);

namespace {

template <typename T, size_t N>
void WriteInts(JsonWriter& json, std::string_view key, const std::array<T, N>& values) {
    json.Key(key);
    json.BeginArray(true);
    for (T v : values)
        json.Value(v);
    json.EndArray();
}

// The members of a described record, in the order of its description, without the braces.
template <typename R>
void WriteDescribedMembers(JsonWriter& json, const R& record) {
    ForEachMember(record, [&](const MemberDescription<R>& member, const auto& value) {
        using V = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::u16string>) {
            json.Field(member.json, std::u16string_view(value));
        } else if constexpr (std::is_arithmetic_v<V>) {
            json.Field(member.json, value);
        } else if constexpr (std::is_same_v<V, std::vector<TFontPara>> ||
                             std::is_same_v<V, std::vector<TQdChar>>) {
            WriteJsonList(json, member.json, value);
        } else if constexpr (std::is_same_v<V, std::array<int32_t, 4>> ||
                             std::is_same_v<V, std::array<int32_t, 5>>) {
            WriteInts(json, member.json, value);
        } else {
            json.Key(member.json);
            WriteJson(json, value);
        }
    });
}

}  // namespace

void WriteJson(JsonWriter& json, const TRichEditFont& font) {
    json.BeginObject();
    json.Field("FACE_NAME", std::u16string_view(font.FACE_NAME));
    json.Field("TYPE", font.TYPE);
    json.Field("SIZE", font.SIZE);
    json.Field("charset", font.charset);
    json.Field("underline", font.underline);
    json.Field("TEXT_COLOR", font.TEXT_COLOR);
    json.Field("BACK_COLOR", font.BACK_COLOR);
    json.Field("SYS_BKCOLOR", font.SYS_BKCOLOR);
    json.Field("BACK_COLOR_CURR_PAGE", font.BACK_COLOR_CURR_PAGE);
    json.Field("SYS_BKCOLOR_CURR_PAGE", font.SYS_BKCOLOR_CURR_PAGE);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TFontPara& font) {
    json.BeginObject();
    WriteDescribedMembers(json, font);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TPictureRef& picture) {
    json.BeginObject();
    WriteDescribedMembers(json, picture);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TBoxPara& box) {
    json.BeginObject();
    WriteDescribedMembers(json, box);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TBanXinPara& banXin) {
    json.BeginObject();
    WriteDescribedMembers(json, banXin);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TBiaoDianPara& punctuation) {
    json.BeginObject();
    WriteDescribedMembers(json, punctuation);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const TTechPara& tech) {
    json.BeginObject();
    WriteDescribedMembers(json, tech);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const TCirclePara& circle) {
    json.BeginObject();
    WriteDescribedMembers(json, circle);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const TQdChar& qdChar) {
    json.BeginObject();
    WriteDescribedMembers(json, qdChar);
    json.EndObject();
}

static void WriteJson(JsonWriter& json, const TQuanDianPara& quanDian) {
    json.BeginObject();
    WriteDescribedMembers(json, quanDian);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TAttachedPara& attached) {
    json.BeginObject();
    WriteJsonList(json, "ATTATCH_TEXT_FONT_ARRAY", attached.ATTATCH_TEXT_FONT_ARRAY);
    WriteJsonList(json, "ATTATCH_ZHU_FONT_ARRAY", attached.ATTATCH_ZHU_FONT_ARRAY);
    WriteJsonList(json, "RICH_TEXT_FONT_ARRAY", attached.RICH_TEXT_FONT_ARRAY);
    WriteJsonList(json, "RICH_ZHU_FONT_ARRAY", attached.RICH_ZHU_FONT_ARRAY);
    WriteJsonList(json, "TECH_ARRAY", attached.TECH_ARRAY);
    WriteJsonList(json, "CIRCLE_ARRAY", attached.CIRCLE_ARRAY);
    WriteJsonList(json, "QUAN_DIAN_ARRAY", attached.QUAN_DIAN_ARRAY);
    WriteJsonList(json, "CE_PI_ARRAY", attached.CE_PI_ARRAY);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TStyleBase& style) {
    json.BeginObject();
    WriteDescribedMembers(json, style);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const TStyle& style) {
    json.BeginObject();
    WriteDescribedMembers(json, style);
    json.EndObject();
}

void WriteJson(JsonWriter& json, const LayoutParams& set) {
    json.BeginObject();
    WriteJsonList(json, "styles", set.styles);
    json.Field("BOOK_TYPE", set.BOOK_TYPE);
    WriteJsonList(json, "coverStyles", set.coverStyles);
    json.Key("attached");
    if (set.attached)
        WriteJson(json, *set.attached);
    else
        json.Null();
    json.Field("maxPageWidth", set.maxPageWidth);
    json.Field("maxPageHeight", set.maxPageHeight);
    json.EndObject();
}

}  // namespace moshu

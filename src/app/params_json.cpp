/*
 * Turns the layout parameter set into JSON through a JsonWriter. Each record type gets an overload
 * that opens an object, writes the record's described members in description order and closes it.
 * The member walker chooses how to write each value by its type: strings, numbers, lists, fixed
 * int arrays, or a nested record passed back to the overload set, so nested records are written by
 * recursion. The whole set is written by hand: its style lists, book type, attached lists or null,
 * and the largest page size.
 */
#include "app/params_json.h"

#include "params/record_descriptions.h"

namespace moshu {

// Declared before the member walker, whose nested-record case calls WriteJson, so these file-local
// overloads are in view for it.
static void WriteJson(JsonWriter& json, const TTechPara& tech);
static void WriteJson(JsonWriter& json, const TCirclePara& circle);
static void WriteJson(JsonWriter& json, const TQdChar& qdChar);
static void WriteJson(JsonWriter& json, const TQuanDianPara& quanDian);

namespace {

// Writes a fixed-size array under its key as one JSON array, elements in index order; for example
// {1,2,3,4} becomes [1,2,3,4].
template <typename T, size_t N>
void WriteInts(JsonWriter& json, std::string_view key, const std::array<T, N>& values) {
    json.Key(key);
    json.BeginArray(true);
    for (T v : values)
        json.Value(v);
    json.EndArray();
}

// Detects std::vector members so the walker can hand them to WriteJsonList; any other type,
// std::array included, is not a list here.
template <typename T>
struct IsList : std::false_type {};
template <typename T>
struct IsList<std::vector<T>> : std::true_type {};

// The members of a described record, in the order of its description, without the braces.
template <typename R>
void WriteDescribedMembers(JsonWriter& json, const R& record) {
    // The if constexpr chain is tried in order, so a member type that matches no earlier branch
    // falls to the last one. That branch needs a WriteJson overload for the type, so a type
    // without one fails to compile rather than being skipped.
    ForEachMember(record, [&](const MemberDescription<R>& member, const auto& value) {
        using V = std::remove_cvref_t<decltype(value)>;
        if constexpr (std::is_same_v<V, std::u16string>) {
            json.Field(member.json, std::u16string_view(value));
        } else if constexpr (std::is_arithmetic_v<V>) {
            json.Field(member.json, value);
        } else if constexpr (IsList<V>::value) {
            WriteJsonList(json, member.json, value);
        } else if constexpr (std::is_same_v<V, std::array<int32_t, 4>> ||
                             std::is_same_v<V, std::array<int32_t, 5>>) {
            // Only int32_t arrays of length 4 or 5 are written as arrays; an array of any other
            // length or element type falls to the nested-record branch.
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
    WriteDescribedMembers(json, font);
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
    WriteDescribedMembers(json, attached);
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

// The keys here are fixed strings, not taken from a description. When attached is absent the key
// is still written, with null, so a reader always finds it.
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

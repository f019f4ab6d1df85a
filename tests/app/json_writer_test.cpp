#include "app/json_writer.h"

#include <gtest/gtest.h>

namespace moshu {
namespace {

TEST(JsonWriter, LayoutAndEscaping) {
    std::string out;
    JsonWriter json(out);
    json.BeginObject();
    json.Field("text", std::u16string_view(u"甲\"\\\n\x01"));
    json.Field("n", int32_t{-5});
    json.Field("ratio", 0.5);
    json.Field("flag", true);
    json.Key("inline");
    json.BeginArray(true);
    json.Value(int32_t{1});
    json.Value(int32_t{2});
    json.EndArray();
    json.Key("empty");
    // An empty array, like the empty object inside "objects", closes on the line it opened on.
    json.BeginArray();
    json.EndArray();
    json.Key("objects");
    json.BeginArray();
    json.BeginObject();
    json.EndObject();
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(out,
              "{\n"
              "  \"text\": \"甲\\\"\\\\\\n\\u0001\",\n"
              "  \"n\": -5,\n"
              "  \"ratio\": 0.5,\n"
              "  \"flag\": true,\n"
              "  \"inline\": [1, 2],\n"
              "  \"empty\": [],\n"
              "  \"objects\": [\n"
              "    {}\n"
              "  ]\n"
              "}\n");
}

}  // namespace
}  // namespace moshu

// A small streaming JSON writer for the command line's machine-readable output. Objects put
// one member per line; arrays of plain values stay on one line, so that golden files diff
// line by line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moshu {

class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    // `inlineValues`: the array holds plain values and is written on one line.
    void BeginArray(bool inlineValues = false);
    void EndArray();

    void Key(std::string_view key);

    void Value(int64_t v);
    void Value(int32_t v) { Value(static_cast<int64_t>(v)); }
    void Value(uint32_t v) { Value(static_cast<int64_t>(v)); }
    void Value(bool v);
    void Value(double v);
    void Value(std::u16string_view v);
    void Value(std::string_view utf8);
    void Value(const char* utf8) { Value(std::string_view(utf8)); }
    void Null();

    template <typename T>
    void Field(std::string_view key, const T& v) {
        Key(key);
        Value(v);
    }

  private:
    struct Level {
        bool isArray;
        bool inlineValues;
        bool empty = true;
    };
    void BeforeValue();
    void NewLine();
    void WriteString(std::string_view utf8);

    std::string& out_;
    std::vector<Level> stack_;
    bool afterKey_ = false;
};

// Writes `key` and an array holding WriteJson(json, entry) of each entry (found by
// argument-dependent lookup among the overloads of the caller's file).
template <typename T>
void WriteJsonList(JsonWriter& json, std::string_view key, const std::vector<T>& list) {
    json.Key(key);
    json.BeginArray();
    for (const T& entry : list)
        WriteJson(json, entry);
    json.EndArray();
}

}  // namespace moshu

// A typeset book as JSON: every page with every member of its boxes.
#pragma once

#include "app/json_writer.h"
#include "typeset/typeset_book.h"

namespace moshu {

void WriteJson(JsonWriter& json, const BoxContent& box);
void WriteJson(JsonWriter& json, const TypesetPage& page);
// The "pages" member and the book's own members (pictures, title, cover flags).
// With `withSources`, every column entry shows its "sources": where its characters came from
// in the text.
void WriteBookMembers(JsonWriter& json, const TypesetBook& book, bool withSources = false);

}  // namespace moshu

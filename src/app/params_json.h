// The parameter set as JSON, with the model's member names as keys.
#pragma once

#include "app/json_writer.h"
#include "params/layout_params.h"

namespace moshu {

void WriteJson(JsonWriter& json, const TRichEditFont& font);
void WriteJson(JsonWriter& json, const TFontPara& font);
void WriteJson(JsonWriter& json, const TPictureRef& picture);
void WriteJson(JsonWriter& json, const TBoxPara& box);
void WriteJson(JsonWriter& json, const TBanXinPara& banXin);
void WriteJson(JsonWriter& json, const TBiaoDianPara& punctuation);
void WriteJson(JsonWriter& json, const TAttachedPara& attached);
void WriteJson(JsonWriter& json, const TStyleBase& style);
void WriteJson(JsonWriter& json, const TStyle& style);
void WriteJson(JsonWriter& json, const LayoutParams& set);

}  // namespace moshu

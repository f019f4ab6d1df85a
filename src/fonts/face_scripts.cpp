/*
 * Finds which character-set codes a font family covers by asking fontconfig for the language set
 * of each installed file of that family, then testing each table entry's language against those
 * sets. The result follows the table's order, not the order of the fonts, and holds each code at
 * most once. An empty name, a failed FcInit or an uninstalled family gives an empty list.
 */
#include "fonts/face_scripts.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

#include "files/utf.h"

namespace moshu {

namespace {

// Each character set with the language whose coverage stands for it. Chinese needs the
// territory too: the simplified and the traditional repertoires differ.
struct CharsetLanguage {
    int32_t charset;
    const char* language;
    bool territory;
};

// The order of this table is the order of the returned codes.
constexpr CharsetLanguage kCharsetLanguages[] = {
    {134, "zh-cn", true}, {136, "zh-tw", true}, {128, "ja", false}, {129, "ko", false},
    {0, "en", false},     {238, "pl", false},   {204, "ru", false}, {161, "el", false},
    {162, "tr", false},   {177, "he", false},   {178, "ar", false}, {186, "lt", false},
    {163, "vi", false},   {222, "th", false},
};

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};

}  // namespace

std::vector<int32_t> InstalledFaceCharsets(std::u16string_view face) {
    std::vector<int32_t> charsets;
    if (face.empty() || !FcInit()) return charsets;
    const std::string family = Utf16ToUtf8(face);
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Only FC_LANG is asked of each listed font, since that is all the loop reads.
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(FcObjectSetBuild(FC_LANG, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts) return charsets;
    for (const auto& entry : kCharsetLanguages) {
        const auto* language = reinterpret_cast<const FcChar8*>(entry.language);
        bool covered = false;
        // A code counts as soon as any one of the family's files covers its language; a font with
        // no language set is skipped.
        for (int i = 0; i < fonts->nfont && !covered; ++i) {
            FcLangSet* languages = nullptr;
            if (FcPatternGetLangSet(fonts->fonts[i], FC_LANG, 0, &languages) != FcResultMatch)
                continue;
            const FcLangResult result = FcLangSetHasLang(languages, language);
            // Entries with territory set count only on an exact language-and-territory match,
            // while the others also accept a match that differs only in territory.
            covered = entry.territory ? result == FcLangEqual : result != FcLangDifferentLang;
        }
        if (covered) charsets.push_back(entry.charset);
    }
    return charsets;
}

}  // namespace moshu

// Font faces: a face name of the parameters resolved through fontconfig to a font file, that
// file opened once with FreeType, and the same face used both to test coverage and to draw.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;

namespace moshu {

// One FreeType face opened from the bytes of its file (kept alive with the face).
class FontFace {
  public:
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // The family of the face (the first name its file gives, whichever name found it), and
    // where the face lives.
    const std::string& family() const { return family_; }
    const std::string& filePath() const { return filePath_; }
    int faceIndex() const { return faceIndex_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    FT_Face ftFace() const { return face_; }

    // A non-zero glyph index below the face's glyph count; 0 when the face lacks it.
    uint32_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }

  private:
    friend class FaceCache;
    FontFace() = default;
    std::string family_;
    std::string filePath_;
    int faceIndex_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    // Shared by the faces of one collection file, so a .ttc is read into memory once.
    std::shared_ptr<const std::vector<unsigned char>> bytes_;
    FT_Face face_ = nullptr;
};

// All faces of one drawing session (a page view, a render), each opened at most once.
class FaceCache {
  public:
    // Uses the system's fontconfig configuration plus the shipped moshu-fonts.conf of the data
    // folder; `extraConfig`, when given, replaces the system configuration (tests pin their
    // fonts this way).
    explicit FaceCache(const std::string& extraConfig = {});
    ~FaceCache();
    FaceCache(const FaceCache&) = delete;
    FaceCache& operator=(const FaceCache&) = delete;

    // The face for a parameter face name and TYPE (0 normal, 1 italic, 2 bold, 3 bold
    // italic): the family's real bold or italic face when it has one, else its regular face.
    // Null when the name resolves to no family (reported once on stderr).
    const FontFace* FindFace(const std::u16string& name, int32_t type);

    // The rare-character faces named in moshu-fonts.conf, tried after a font's own fallbacks.
    const std::vector<const FontFace*>& RareFaces();

    // Reports a character that no face has, once per code point (stderr), and counts it.
    void ReportMissingGlyph(char32_t codePoint);
    const std::set<char32_t>& missingGlyphs() const { return missing_; }
    // True once any face was opened: false means every character so far went without one.
    bool foundAnyFace() const;

  private:
    // The installed face a UTF-8 family name resolves to (TYPE already 0..3); null when none.
    const FontFace* Resolve(const std::string& name, int32_t type);
    const FontFace* OpenFace(const std::string& file, int index, const std::string& family);

    struct FcConfigHolder;
    std::unique_ptr<FcConfigHolder> config_;
    FT_Library library_ = nullptr;
    std::map<std::string, std::unique_ptr<FontFace>> byFile_;               // file + index
    std::map<std::pair<std::u16string, int32_t>, const FontFace*> byName_;  // name + type
    std::set<std::u16string> unresolvedReported_;
    std::vector<const FontFace*> rareFaces_;
    bool rareFacesLoaded_ = false;
    std::set<char32_t> missing_;
};

}  // namespace moshu

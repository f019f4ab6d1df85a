#include "fonts/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "files/data_folders.h"
#include "files/paths.h"
#include "files/utf.h"

namespace moshu {

struct FaceCache::FcConfigHolder {
    FcConfig* config = nullptr;
    ~FcConfigHolder() {
        if (config) FcConfigDestroy(config);
    }
};

namespace {

// Font files above this size are not read: the largest CJK collections are about 120 MB,
// and the whole file is held in memory while the cache lives.
constexpr long long kMaxFontFileBytes = 512LL << 20;
// A face name longer than this (UTF-16 units) resolves to nothing: no family is named so,
// and a hostile name then costs no fontconfig work.
constexpr size_t kMaxFaceNameUnits = 256;
// How much of an unresolved name the report shows.
constexpr size_t kReportedNameUnits = 64;

// The family of moshu-fonts.conf whose preferred families are the rare-character faces.
constexpr char kRareFamily[] = "moshu-rare";
// A family no configuration names: what the configuration adds to it is what it adds to
// every name (generic families, language defaults), not a mapping of the name.
constexpr char kProbeFamily[] = "moshu probe: no such family";

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FamilyValue {
    std::string name;
    bool strong = false;
};

// fontconfig compares family names ignoring ASCII case and blanks; so do we.
bool SameFamily(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    while (true) {
        while (i < a.size() && a[i] == ' ')
            ++i;
        while (j < b.size() && b[j] == ' ')
            ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (fold(a[i]) != fold(b[j])) return false;
        ++i;
        ++j;
    }
}

bool SameValue(const FamilyValue& a, const FamilyValue& b) {
    return a.strong == b.strong && SameFamily(a.name, b.name);
}

// TYPE: 1 and 3 are italic, 2 and 3 bold; any other value is normal.
int32_t NormalType(int32_t type) {
    return type >= 0 && type <= 3 ? type : 0;
}
bool TypeIsBold(int32_t type) {
    return type == 2 || type == 3;
}
bool TypeIsItalic(int32_t type) {
    return type == 1 || type == 3;
}

// The request for `family` with TYPE's weight (400 or 900) and slant, after the
// configuration's substitutions.
PatternPtr SubstitutedPattern(FcConfig* config, const std::string& family, int32_t type) {
    PatternPtr p(FcPatternCreate());
    if (!p) return p;
    FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(p.get(), FC_WEIGHT,
                        TypeIsBold(type) ? FcWeightFromOpenType(900) : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p.get(), FC_SLANT, TypeIsItalic(type) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, p.get(), FcMatchPattern);
    FcDefaultSubstitute(p.get());
    return p;
}

std::vector<FamilyValue> Families(const FcPattern* p) {
    std::vector<FamilyValue> out;
    FcValue v;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(p, FC_FAMILY, i, &v, &binding) == FcResultMatch; ++i) {
        if (v.type != FcTypeString) continue;
        out.push_back({reinterpret_cast<const char*>(v.u.s), binding == FcValueBindingStrong});
    }
    return out;
}

// The families that may stand for `name`, in the configuration's order: the name itself and
// the families the configuration binds to it as strongly as the name (binding "same" or
// "strong"). What the configuration adds to every name alike must not count, or any name
// would resolve to some face: a probe name no configuration knows is substituted the same way
// and shows it. Cut off are
// - the entries both lists start with (global preferences, "prepend_first"), and
// - after the name, everything from the first weakly bound entry on (generic families and
//   their expansions) and any strong entry the probe has too (a generic family's strong
//   language default, as the system's CJK rules add in a Chinese locale).
// Entries before the name come from rules that matched the name ("prefer") and all count.
std::vector<std::string> AcceptedFamilies(const std::vector<FamilyValue>& named,
                                          const std::vector<FamilyValue>& probe,
                                          const std::string& name) {
    size_t head = 0;
    while (head < named.size() && head < probe.size() && SameValue(named[head], probe[head]))
        ++head;
    auto inProbe = [&](const std::string& family) {
        for (size_t i = head; i < probe.size(); ++i) {
            if (probe[i].strong && SameFamily(probe[i].name, family)) return true;
        }
        return false;
    };
    std::vector<std::string> out;
    bool afterName = false;
    for (size_t i = head; i < named.size(); ++i) {
        const FamilyValue& f = named[i];
        if (!afterName && f.strong && SameFamily(f.name, name)) {
            afterName = true;
            out.push_back(f.name);
            continue;
        }
        if (!f.strong) {
            if (afterName) break;
            continue;
        }
        if (afterName && inProbe(f.name)) continue;
        out.push_back(f.name);
    }
    if (!afterName) out.insert(out.begin(), name);
    return out;
}

// The request's family list replaced by `families` alone, so the match is one of them when
// any is installed.
void SetFamilies(FcPattern* p, const std::vector<std::string>& families) {
    FcPatternDel(p, FC_FAMILY);
    for (const std::string& f : families)
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
}

bool ReadFontFile(const std::string& path, std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    struct stat st;
    bool ok = fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
              static_cast<long long>(st.st_size) <= kMaxFontFileBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    std::fclose(f);
    return ok;
}

// "宋体" → "'宋体'", cut after kReportedNameUnits units so a hostile name stays one line.
std::string QuotedName(const std::u16string& name) {
    std::u16string shown = name.substr(0, kReportedNameUnits);
    if (shown.size() < name.size()) {
        if (!shown.empty() && shown.back() >= 0xD800 && shown.back() <= 0xDBFF) shown.pop_back();
        shown += u"…";
    }
    std::string utf8 = Utf16ToUtf8(shown);
    for (char& c : utf8) {
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    return "'" + utf8 + "'";
}

}  // namespace

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
}

uint32_t FontFace::GlyphIndex(char32_t codePoint) const {
    if (!face_ || codePoint > 0x10FFFF) return 0;
    const FT_UInt index = FT_Get_Char_Index(face_, codePoint);
    return index != 0 && index < static_cast<FT_UInt>(face_->num_glyphs) ? index : 0;
}

FaceCache::FaceCache(const std::string& extraConfig) : config_(std::make_unique<FcConfigHolder>()) {
    const std::string moshuConf =
        NativePath(JoinPath(DataSubfolder(u"fonts"), u"moshu-fonts.conf"));
    const auto* moshuConfName = reinterpret_cast<const FcChar8*>(moshuConf.c_str());
    FcConfig* config = nullptr;
    if (extraConfig.empty()) {
        // A configuration of our own: the application's (or a toolkit's) default one is
        // never changed.
        config = FcInitLoadConfigAndFonts();
        if (config) FcConfigParseAndLoad(config, moshuConfName, FcTrue);
    } else {
        config = FcConfigCreate();
        if (config) {
            FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(extraConfig.c_str()),
                                 FcTrue);
            FcConfigParseAndLoad(config, moshuConfName, FcTrue);
            FcConfigBuildFonts(config);
        }
    }
    config_->config = config;
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
}

FaceCache::~FaceCache() {
    rareFaces_.clear();
    byName_.clear();
    byFile_.clear();  // every FT_Face before its library
    if (library_) FT_Done_FreeType(library_);
}

const FontFace* FaceCache::FindFace(const std::u16string& name, int32_t type) {
    type = NormalType(type);
    // The face name is a C string to the system: it ends at the first NUL.
    const std::u16string face = name.substr(0, name.find(u'\0'));
    const auto key = std::make_pair(face, type);
    if (auto it = byName_.find(key); it != byName_.end()) return it->second;

    const FontFace* found = nullptr;
    if (!face.empty() && face.size() <= kMaxFaceNameUnits) found = Resolve(Utf16ToUtf8(face), type);
    if (!found && !face.empty() && unresolvedReported_.insert(face).second) {
        std::fprintf(stderr, "moshu: font %s resolves to no installed family\n",
                     QuotedName(face).c_str());
    }
    byName_.emplace(key, found);
    return found;
}

const FontFace* FaceCache::Resolve(const std::string& name, int32_t type) {
    FcConfig* config = config_->config;
    if (!config || !library_) return nullptr;
    PatternPtr named = SubstitutedPattern(config, name, type);
    PatternPtr probe = SubstitutedPattern(config, kProbeFamily, type);
    if (!named || !probe) return nullptr;
    const std::vector<std::string> accepted =
        AcceptedFamilies(Families(named.get()), Families(probe.get()), name);
    SetFamilies(named.get(), accepted);

    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, named.get(), &result));
    if (!match) return nullptr;
    // A face answers to all its family names (HanaMinA is also 花園明朝A); it is known by the
    // one its file gives first, whichever name opened it (fontconfig orders them by locale).
    const std::vector<FamilyValue> names = Families(match.get());
    bool isAccepted = false;
    for (const FamilyValue& f : names) {
        for (const std::string& a : accepted)
            isAccepted = isAccepted || SameFamily(f.name, a);
    }
    if (!isAccepted) return nullptr;  // none is installed: fontconfig's last resort
    const std::string family = names.front().name;

    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file)
        return nullptr;
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    return OpenFace(reinterpret_cast<const char*>(file), index, family);
}

// OpenType weight class from which a face counts as bold (600, semibold).
constexpr int kDemiboldWeight = 600;

const FontFace* FaceCache::OpenFace(const std::string& file, int index, const std::string& family) {
    const std::string key = file + '\n' + std::to_string(index);
    if (auto it = byFile_.find(key); it != byFile_.end()) return it->second.get();

    // The faces of one collection share the bytes of its file.
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    for (const auto& [k, f] : byFile_) {
        if (f && f->filePath_ == file) {
            bytes = f->bytes_;
            break;
        }
    }
    if (!bytes) {
        auto read = std::make_shared<std::vector<unsigned char>>();
        if (ReadFontFile(file, *read)) bytes = std::move(read);
    }

    std::unique_ptr<FontFace> face(new FontFace());
    FT_Face ft = nullptr;
    if (bytes && FT_New_Memory_Face(library_, bytes->data(), static_cast<FT_Long>(bytes->size()),
                                    index, &ft) == 0) {
        face->face_ = ft;
        // Scalable faces only: the drawing scales every face to an em of its own.
        if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) face.reset();
    } else {
        face.reset();
    }
    if (!face) {
        std::fprintf(stderr, "moshu: font file '%s' (face %d) cannot be opened\n", file.c_str(),
                     index);
        byFile_.emplace(key, nullptr);
        return nullptr;
    }
    FT_Select_Charmap(ft, FT_ENCODING_UNICODE);
    face->family_ = ft->family_name && *ft->family_name ? ft->family_name : family;
    face->filePath_ = file;
    face->faceIndex_ = index;
    // Whether the face itself is bold or italic comes from the face, not from the match:
    // fontconfig reports the requested weight and slant for a family that only has a
    // regular face (it expects the renderer to synthesise them), and the cache keeps one
    // face per file whatever TYPE asked for it first.
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
    face->bold_ = os2 && os2->version != 0xFFFF ? os2->usWeightClass >= kDemiboldWeight
                                                : (ft->style_flags & FT_STYLE_FLAG_BOLD) != 0;
    face->italic_ = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
    face->bytes_ = std::move(bytes);
    const FontFace* result = face.get();
    byFile_.emplace(key, std::move(face));
    return result;
}

const std::vector<const FontFace*>& FaceCache::RareFaces() {
    if (rareFacesLoaded_) return rareFaces_;
    rareFacesLoaded_ = true;
    FcConfig* config = config_->config;
    if (!config) return rareFaces_;
    PatternPtr named = SubstitutedPattern(config, kRareFamily, 0);
    PatternPtr probe = SubstitutedPattern(config, kProbeFamily, 0);
    if (!named || !probe) return rareFaces_;
    const std::vector<std::string> families =
        AcceptedFamilies(Families(named.get()), Families(probe.get()), kRareFamily);
    for (const std::string& family : families) {
        if (SameFamily(family, kRareFamily)) continue;
        const FontFace* face = Resolve(family, 0);
        if (!face) continue;  // not installed
        bool seen = false;
        for (const FontFace* f : rareFaces_)
            seen = seen || f == face;
        if (!seen) rareFaces_.push_back(face);
    }
    return rareFaces_;
}

bool FaceCache::foundAnyFace() const {
    for (const auto& [key, face] : byFile_) {
        if (face) return true;
    }
    return false;
}

void FaceCache::ReportMissingGlyph(char32_t codePoint) {
    if (!missing_.insert(codePoint).second) return;
    const bool printable = codePoint >= 0x20 && codePoint <= 0x10FFFF &&
                           !(codePoint >= 0xD800 && codePoint <= 0xDFFF) &&
                           !(codePoint >= 0x7F && codePoint < 0xA0);
    std::string shown;
    if (printable) {
        std::u16string unit;
        if (codePoint >= 0x10000) {
            unit += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
            unit += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        } else {
            unit += static_cast<char16_t>(codePoint);
        }
        shown = " " + Utf16ToUtf8(unit);
    }
    std::fprintf(stderr, "moshu: no installed font has U+%04X%s\n",
                 static_cast<unsigned>(codePoint), shown.c_str());
}

}  // namespace moshu

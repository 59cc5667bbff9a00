/*
 * Finds a font file for interface text through fontconfig, trying three searches in turn: the best
 * match for simplified Chinese, then an installed font that has the sample characters, then the
 * best sans-serif match whatever it covers. Candidates pass through FileOf, which reads path, face
 * index and family from a fontconfig pattern and turns down unsuitable formats. Strings read from
 * a pattern belong to it, so they are copied into the FontFile before the pattern is freed.
 */
#include "engine/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <optional>

#include "engine/core/Errors.h"

namespace engine {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct CharSetDeleter {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// Characters every simplified-Chinese interface text needs: 中文字体，。
constexpr FcChar32 kCjkSample[] = {0x4E2D, 0x6587, 0x5B57, 0x4F53, 0xFF0C, 0x3002};

// Only the file name is required. A missing index or family leaves the default in FontFile, and
// the font can still be used.
std::optional<FontFile> FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FontFile found;
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch && family) {
        found.family = reinterpret_cast<const char*>(family);
    }
    // TrueType and OpenType only: SDL_ttf cannot use bitmap or Type 1 fonts well.
    const std::string extension = found.path.extension().string();
    if (extension != ".ttf" && extension != ".ttc" && extension != ".otf" && extension != ".otc" &&
        extension != ".TTF" && extension != ".TTC" && extension != ".OTF") {
        return std::nullopt;
    }
    return found;
}

// The best match for the pattern, when it really satisfies `accept` (fontconfig always
// returns something, even a font without a single Chinese glyph).
template <class Accept>
std::optional<FontFile> BestMatch(FcConfig* config, const char* pattern, Accept accept) {
    PatternPtr request(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
    if (!request) return std::nullopt;
    // Both substitutions must come before FcFontMatch: the first applies the configuration's rules
    // to the request, the second fills in properties still unset.
    FcConfigSubstitute(config, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, request.get(), &result));
    // Only the single best match is tried. If accept or FileOf refuses it, this search yields
    // nothing and the caller goes on to its next one.
    if (!match || result != FcResultMatch || !accept(match.get())) return std::nullopt;
    return FileOf(match.get());
}

// The character set still belongs to the pattern, so it is not freed here. One missing sample
// character is enough to refuse the font.
bool CoversCjk(FcPattern* font) {
    FcCharSet* characters = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch) return false;
    for (FcChar32 codepoint : kCjkSample) {
        if (!FcCharSetHasChar(characters, codepoint)) return false;
    }
    return true;
}

bool SpeaksSimplifiedChinese(FcPattern* font) {
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) != FcResultMatch) return false;
    // Only an exact language match passes, so a font that lists Chinese just for another territory
    // is refused. The sample is checked as well because it includes full-width punctuation.
    return FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual &&
           CoversCjk(font);
}

// Any installed font covering the sample, sans-serif families first.
std::optional<FontFile> AnyCjkFont(FcConfig* config) {
    std::unique_ptr<FcCharSet, CharSetDeleter> wanted(FcCharSetCreate());
    for (FcChar32 codepoint : kCjkSample) FcCharSetAddChar(wanted.get(), codepoint);
    PatternPtr request(FcPatternCreate());
    // The pattern holds its own reference to the set, so wanted can still release the one created
    // here.
    FcPatternAddCharSet(request.get(), FC_CHARSET, wanted.get());
    // FcFontList returns only the properties named here, so whatever FileOf reads has to be in
    // this list.
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> fields(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, FC_SPACING, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(config, request.get(), fields.get()));
    if (!fonts) return std::nullopt;
    std::optional<FontFile> first;
    for (int i = 0; i < fonts->nfont; ++i) {
        std::optional<FontFile> file = FileOf(fonts->fonts[i]);
        if (!file) continue;
        // A family name containing Sans or Hei ends the search; otherwise the first usable font is
        // remembered. If a serif font is listed before one named Micro Hei, the latter is
        // returned.
        if (file->family.find("Sans") != std::string::npos || file->family.find("Hei") != std::string::npos) {
            return file;
        }
        if (!first) first = file;
    }
    return first;
}

}  // namespace

FontFile LocateInterfaceFont() {
    // This configuration is owned here and passed to each search, and it must outlive them all.
    // The returned FontFile holds copies and does not depend on it.
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) throw EngineError("fontconfig could not load its configuration");
    if (auto font = BestMatch(config.get(), ":lang=zh-cn", SpeaksSimplifiedChinese)) return *font;
    if (auto font = AnyCjkFont(config.get())) return *font;
    // The last resort accepts whatever fontconfig matches, so Chinese characters may have no
    // glyphs in it. FileOf can still refuse its format, which leads to the error below.
    if (auto font = BestMatch(config.get(), "sans-serif", [](FcPattern*) { return true; })) return *font;
    throw NotFoundError(
        "No usable font: fontconfig finds neither a Chinese nor a sans-serif TrueType font "
        "(install fonts-wqy-microhei)");
}

}  // namespace engine

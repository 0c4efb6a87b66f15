#include "platform/gl/font_finder.h"

#include <memory>

#include <fontconfig/fontconfig.h>

namespace gl {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;

const FcChar8* as_fc_string(const std::string& text) {
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

// A font lists every name of its family (often in several languages), so any of them may be the one asked
// for.
bool has_family(const FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, as_fc_string(family)) == 0) {
            return true;
        }
    }
    return false;
}

PatternPtr best_match(FcConfig* config, const std::string& family) {
    PatternPtr request(FcPatternCreate());
    FcPatternAddString(request.get(), FC_FAMILY, as_fc_string(family));
    FcConfigSubstitute(config, request.get(), FcMatchPattern);
    FcDefaultSubstitute(request.get());
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(config, request.get(), &result));
}

}  // namespace

std::optional<FontFace> find_font_face(const std::string& family) {
    // A configuration of our own, dropped after the question: fonts are looked up a few times at start-up,
    // and fontconfig's process-wide one is never freed (leak checkers flag it).
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (config == nullptr) {
        return std::nullopt;
    }
    const PatternPtr match = best_match(config.get(), family);
    FcChar8* file = nullptr;
    if (match == nullptr || !has_family(match.get(), family) ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return std::nullopt;
    }
    int index = 0;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // The high bits number the named instances of variable fonts; the face in the collection is the rest.
    return FontFace{reinterpret_cast<const char*>(file), index & 0xFFFF};
}

std::optional<std::string> find_font_file(const std::string& family) {
    std::optional<FontFace> face = find_font_face(family);
    if (!face) {
        return std::nullopt;
    }
    return std::move(face->path);
}

}  // namespace gl

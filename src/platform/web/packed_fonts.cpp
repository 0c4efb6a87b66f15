// The browser build's answer to the font lookup: no fontconfig in a page, so the game's two families are
// files packed with it under /fonts (the Chinese one cut down to the characters the game writes).

#include <sys/stat.h>

#include <array>
#include <string_view>
#include <utility>

#include "platform/gl/font_finder.h"

namespace gl {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 2> packed_fonts{{
    {"DejaVu Sans", "/fonts/DejaVuSans.ttf"},
    {"WenQuanYi Micro Hei", "/fonts/wqy-microhei.ttf"},
}};

bool is_case_insensitive_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool is_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::optional<FontFace> find_font_face(const std::string& family) {
    for (const auto& [name, file] : packed_fonts) {
        if (!is_case_insensitive_equal(name, family)) continue;
        std::string path(file);
        if (!is_file(path)) return std::nullopt;
        return FontFace{std::move(path), 0};
    }
    return std::nullopt;
}

std::optional<std::string> find_font_file(const std::string& family) {
    std::optional<FontFace> face = find_font_face(family);
    if (!face) return std::nullopt;
    return std::move(face->path);
}

}  // namespace gl

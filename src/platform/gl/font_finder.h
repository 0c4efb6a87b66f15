#pragma once

#include <optional>
#include <string>

namespace gl {

/// A font face on disk: the file and, for collections (.ttc), which face in it (0 for plain .ttf files).
struct FontFace {
    std::string path;
    int collection_index = 0;
};

/// Asks fontconfig for the regular face of a family (case-insensitive). Nullopt when fontconfig knows no
/// font of that family: the substitute fontconfig would offer instead is refused.
std::optional<FontFace> find_font_face(const std::string& family);

/// The file of find_font_face(family), or nullopt when the family is not installed.
std::optional<std::string> find_font_file(const std::string& family);

}  // namespace gl

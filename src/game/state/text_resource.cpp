#include "game/state/text_resource.h"

#include <utility>

namespace skyraid {

const std::string* Key_values::find(std::string_view key) const {
    const auto found = pairs.find(key);
    return found == pairs.end() ? nullptr : &found->second;
}

std::vector<std::string_view> text_lines(std::string_view text) {
    // Editors end a file with a line feed; that ends the last line, it does not open an empty one.
    if (text.ends_with('\n')) text.remove_suffix(1);
    std::vector<std::string_view> lines;
    if (text.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos; feed = text.find('\n', start)) {
        lines.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    lines.push_back(text.substr(start));
    return lines;
}

Key_values parse_key_values(std::string_view text) {
    Key_values result;
    const std::vector<std::string_view> lines = text_lines(text);
    // A line's name is only needed for the error that stops the reading, so it is made there.
    const auto line_name = [](std::size_t index) { return "line " + std::to_string(index + 1); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const std::size_t first = line.find('=');
        if (first == std::string_view::npos) {
            result.error = line_name(i) + " has no '='";
            break;
        }
        const std::size_t second = line.find('=', first + 1);
        const std::string_view value = line.substr(
            first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
        if (!result.pairs.emplace(std::string(line.substr(0, first)), std::string(value)).second) {
            result.error =
                line_name(i) + " gives the key \"" + std::string(line.substr(0, first)) + "\" again";
            break;
        }
    }
    return result;
}

std::shared_ptr<const Key_values> cached_key_values(std::string_view name, std::string_view text) {
    struct Entry {
        std::string text;
        std::shared_ptr<const Key_values> parsed;
    };
    // Two language files at most, so a handful of entries for the whole process.
    static std::map<std::string, Entry, std::less<>> cache;
    auto found = cache.find(name);
    if (found != cache.end() && found->second.text == text) return found->second.parsed;
    auto parsed = std::make_shared<const Key_values>(parse_key_values(text));
    cache.insert_or_assign(std::string(name), Entry{std::string(text), parsed});
    return parsed;
}

}  // namespace skyraid

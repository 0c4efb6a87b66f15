#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skyraid {

/// The key-value pairs of one language file ("Chinese", "English"), as far as they could be read.
struct Key_values {
    /// Every pair read before the first format error, keyed by the text before a line's first "=".
    std::map<std::string, std::string, std::less<>> pairs;
    /// Empty when the whole file was read; otherwise what stopped the reading ("line 4 has no '='").
    std::string error;

    /// True when every line was read.
    bool complete() const { return error.empty(); }
    /// The value of `key`, or nullptr when the file did not give it.
    const std::string* find(std::string_view key) const;
};

/// The lines of a text resource: split at each line feed alone, nothing trimmed (a carriage return before a
/// line feed stays on its line). A final line feed ends the file rather than starting an empty last line,
/// and an empty text has no lines.
std::vector<std::string_view> text_lines(std::string_view text);

/// Reads a language file: one key=value pair per line. The value runs from the first "=" to the next one
/// or the end of the line; anything after a second "=" is dropped. A line without "=" (an empty one too) or
/// a key given twice stops the reading there; the pairs before it are kept.
Key_values parse_key_values(std::string_view text);

/// The parsed form of the resource `name` whose text is `text`, parsed only when this name last came with
/// another text: every label of a scene load shares one parse. Shared with the caller, who may keep it.
std::shared_ptr<const Key_values> cached_key_values(std::string_view name, std::string_view text);

}  // namespace skyraid

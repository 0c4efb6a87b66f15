// Feeds arbitrary text to the language-file reader and the line splitter: they must read what they can and
// stop at a format error, never crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/state/text_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const skyraid::Key_values parsed = skyraid::parse_key_values(text);
    // Whatever stopped the reading, every pair read before it can be looked up again.
    for (const auto& [key, value] : parsed.pairs)
        if (parsed.find(key) == nullptr) __builtin_trap();
    (void)skyraid::text_lines(text);
    return 0;
}

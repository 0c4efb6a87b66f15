// Feeds arbitrary text to the save-file reader: it must refuse or accept it, never crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include "game/state/use_player.h"

namespace {

// The save file's size limit: the save path refuses longer files before they reach the reader.
constexpr std::size_t max_save_file_bytes = 64 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > max_save_file_bytes) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    (void)skyraid::UsePlayer::from_json(text, error);
    return 0;
}

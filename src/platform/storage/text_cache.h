#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The text resources read so far, by name. The assets do not change while the game runs, so each one is
/// read from disk once: the labels of every level build then share that read.
class TextCache {
public:
    /// The text of `name` (nullopt when it could not be read), calling `read(name)` only the first time.
    template <class Read>
    std::optional<std::string> text(std::string_view name, const Read& read) {
        auto found = texts_.find(name);
        if (found == texts_.end()) found = texts_.emplace(std::string(name), read(name)).first;
        return found->second;
    }
    /// Forgets every text read (the assets folder moved).
    void clear() { texts_.clear(); }

private:
    std::map<std::string, std::optional<std::string>, std::less<>> texts_;
};

}  // namespace platform

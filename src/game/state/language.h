#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace engine {
class PlatformServices;
}

namespace skyraid {

/// Decides, when its object is created, whether the game speaks Chinese or English, from the device's
/// language. It must be created with the scene, before any label's first frame reads the choice.
class Language : public engine::Copyable<Language> {
public:
    /// The last Language created; empty once its object is gone.
    static inline engine::Handle<Language> language;
    /// True when the device language is Chinese; false before any Language has run. Not saved.
    static inline bool isChineseVersion = false;

    /// Takes the slot and decides the language.
    void on_created() override;

    /// Sets isChineseVersion from the platform's system language and returns it.
    static bool ReadLanguage(const engine::PlatformServices& platform);
    /// True for "ChineseSimplified", "ChineseTraditional" and "Chinese"; false for every other name.
    static bool is_chinese(std::string_view system_language);
    /// The text resource of the chosen language: "Chinese" or "English".
    static std::string_view resource_name();
    /// The chosen language's text for `key` (for texts the game composes, such as "LEVEL " + a number);
    /// nullopt when the resource is missing or gives no such key before a format error.
    static std::optional<std::string> translated(const engine::PlatformServices& platform,
                                                 std::string_view key);
};

}  // namespace skyraid

/*
 * Chooses between two text resources by the platform's language name and looks up single texts in
 * the chosen one. The choice is a static flag, so resource_name and translated need no instance
 * and follow the latest ReadLanguage.
 */
#include "game/state/language.h"

#include <array>
#include <memory>

#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"
#include "game/state/text_resource.h"

namespace skyraid {

void Language::on_created() {
    // The newest instance takes the slot even while an older one lives.
    language = this;
    ReadLanguage(scene().platform());
}

bool Language::ReadLanguage(const engine::PlatformServices& platform) {
    isChineseVersion = is_chinese(platform.system_language());
    return isChineseVersion;
}

bool Language::is_chinese(std::string_view system_language) {
    constexpr std::array<std::string_view, 3> chinese{"ChineseSimplified", "ChineseTraditional", "Chinese"};
    for (std::string_view name : chinese)
        if (system_language == name) return true;
    return false;
}

std::string_view Language::resource_name() { return isChineseVersion ? "Chinese" : "English"; }

std::optional<std::string> Language::translated(const engine::PlatformServices& platform,
                                                std::string_view key) {
    const std::string_view name = resource_name();
    const std::optional<std::string> text = platform.load_text(name);
    if (!text) return std::nullopt;
    const std::shared_ptr<const Key_values> values = cached_key_values(name, *text);
    const std::string* value = values->find(key);
    // Returns a copy, since the pairs that value points into may go away with the local
    // shared_ptr.
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace skyraid

#include "game/state/localization_manager.h"

#include "engine/core/log.h"
#include "engine/core/platform_services.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/state/language.h"

namespace skyraid {

void LocalizationManager::on_created() {
    if (Language::language) fill_label();
}

void LocalizationManager::on_first_frame() {
    if (!filled_) fill_label();
}

void LocalizationManager::fill_label() {
    filled_ = true;
    language = std::string(Language::resource_name());
    if (!Localization()) return;
    if (auto* label = object().get_component<engine::UiText>()) label->text = GetValue(key).value_or("");
}

bool LocalizationManager::Localization() {
    const std::optional<std::string> text = scene().platform().load_text(language);
    if (!text) {
        engine::log_error("text: the resource \"" + language + "\" is missing");
        return false;
    }
    dic = cached_key_values(language, *text);
    if (dic->complete()) return true;
    engine::log_error("text: \"" + language + "\" " + dic->error);
    return false;
}

std::optional<std::string> LocalizationManager::GetValue(std::string_view wanted) const {
    const std::string* value = dic ? dic->find(wanted) : nullptr;
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace skyraid

#include "game/state/localization_manager.h"

#include "engine/core/log.h"
#include "engine/core/platform_services.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_text.h"
#include "game/state/language.h"

namespace skyraid {
namespace {

// The resource the labels of one scene last read, for the live Language that chose it on that platform. A
// level's load writes some 70 labels, and a read copies the whole file out of the platform and compares it
// with the last parse; the labels after the first take the first one's result instead.
struct Read_text {
    engine::Handle<Language> chooser;
    const engine::PlatformServices* platform = nullptr;
    std::string language;
    // Null when the platform had no such resource.
    std::shared_ptr<const Key_values> dic;
};

Read_text& last_read() {
    static Read_text read;
    return read;
}

}  // namespace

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
    Read_text& read = last_read();
    const engine::PlatformServices& platform = scene().platform();
    const bool read_already = Language::language && read.chooser.get() == Language::language.get() &&
                              read.platform == &platform && read.language == language;
    if (!read_already) {
        const std::optional<std::string> text = platform.load_text(language);
        read = {Language::language, &platform, language, text ? cached_key_values(language, *text) : nullptr};
    }
    if (!read.dic) {
        engine::log_error("text: the resource \"" + language + "\" is missing");
        return false;
    }
    dic = read.dic;
    if (dic->complete()) return true;
    engine::log_error("text: \"" + language + "\" " + dic->error);
    return false;
}

std::optional<std::string> LocalizationManager::GetValue(std::string_view wanted) const {
    const std::string* value = dic ? dic->find(wanted) : nullptr;
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace skyraid

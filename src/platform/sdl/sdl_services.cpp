#include "platform/sdl/sdl_services.h"

#include "engine/core/log.h"
#include "platform/locale/language_names.h"
#include "platform/sdl/system_leak_scope.h"

namespace sdl {
namespace {

// One short buzz, as long as a phone's standard one and about as strong.
constexpr float rumble_strength = 0.75f;
constexpr Uint32 rumble_milliseconds = engine::short_vibration_ms;
constexpr Uint16 controller_rumble = 0xC000;
constexpr Uint32 rumble_subsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

}  // namespace

SdlServices::SdlServices() : DeviceServices([this](std::string_view link) { open_url(link); }) {}

SdlServices::~SdlServices() {
    if (haptic_) SDL_HapticClose(haptic_);
    if (controller_) SDL_GameControllerClose(controller_);
    if (rumble_subsystems_started_) SDL_QuitSubSystem(rumble_subsystems);
}

void SdlServices::vibrate() {
    if (!rumble_searched_) find_rumble_device();
    if (haptic_ && SDL_HapticRumblePlay(haptic_, rumble_strength, rumble_milliseconds) == 0) return;
    if (controller_ && SDL_GameControllerRumble(controller_, controller_rumble, controller_rumble,
                                                rumble_milliseconds) == 0) {
        return;
    }
    engine::log_debug(engine::vibration_log_line);
}

// Phones list their vibrator as the first haptic device; desktops may have a rumbling game controller.
void SdlServices::find_rumble_device() {
    rumble_searched_ = true;
    const SystemLeakScope system_libraries;
    rumble_subsystems_started_ = SDL_InitSubSystem(rumble_subsystems) == 0;
    if (!rumble_subsystems_started_) return;
    if (SDL_NumHaptics() > 0) {
        haptic_ = SDL_HapticOpen(0);
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
    }
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) {
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    }
}

std::string SdlServices::device_language() const {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name = "Unknown";
    for (const SDL_Locale* locale = locales; locale && locale->language; ++locale) {
        name = platform::language_name(locale->language, locale->country ? locale->country : "");
        if (name != "Unknown") break;
    }
    SDL_free(locales);
    return name;
}

std::string SdlServices::persistent_data_path() const {
    if (!data_dir_override_.empty()) return data_dir_override_;
    if (!user_folder_) user_folder_ = find_user_folder();
    return *user_folder_;
}

std::string SdlServices::find_user_folder() {
    char* folder = SDL_GetPrefPath("Skyraid", "Skyraid");
    if (!folder) {
        engine::log_warning(std::string("no per-user folder (") + SDL_GetError() +
                            "); saving next to the game");
        return ".";
    }
    std::string path = folder;
    SDL_free(folder);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

void SdlServices::open_url(std::string_view url) {
    const std::string link(url);
    engine::log_info("open url: " + link);
    if (SDL_OpenURL(link.c_str()) != 0) {
        engine::log_warning("open url failed: " + std::string(SDL_GetError()));
    }
}

std::optional<std::string> SdlServices::load_text(std::string_view name) const {
    return texts_read_.text(name, [this](std::string_view unread) -> std::optional<std::string> {
        const std::string path = assets_dir_ + "/text/" + std::string(unread);
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file) return std::nullopt;
        const Sint64 size = SDL_RWsize(file);
        std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
        const std::size_t read = text.empty() ? 0 : SDL_RWread(file, text.data(), 1, text.size());
        SDL_RWclose(file);
        if (read != text.size()) return std::nullopt;
        return text;
    });
}

}  // namespace sdl

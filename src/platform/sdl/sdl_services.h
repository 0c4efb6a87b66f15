#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <SDL.h>

#include "engine/core/platform_services.h"
#include "platform/locale/device_services.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/text_cache.h"
#include "platform/storage/writer_thread_storage.h"

namespace sdl {

/// The device's services through SDL: rumble, the preferred language, the save folder, links and the
/// game's text files.
class SdlServices final : public platform::DeviceServices {
public:
    /// Starts with no overrides, no image effects, and the "assets" folder; touches no device yet.
    SdlServices();
    /// Lets go of the rumble device, if one was opened.
    ~SdlServices() override;
    SdlServices(const SdlServices&) = delete;
    SdlServices& operator=(const SdlServices&) = delete;

    /// Rumbles the first haptic device or game controller (looked for at the first call); without one,
    /// a debug log line.
    void vibrate() override;
    /// The override if set, else SDL's per-user folder for the game (made at the first call if missing),
    /// without the trailing separator; "." when the system has none.
    std::string persistent_data_path() const override;
    /// Hands the link to the system's browser or store.
    void open_url(std::string_view url) override;
    /// Real files, through the POSIX file calls, with saves written on a thread of their own.
    engine::Storage& storage() override { return saves_; }
    /// The file `name` in the assets' text folder, read once, through SDL so phones find it in the package.
    std::optional<std::string> load_text(std::string_view name) const override;
    /// A folder that replaces the per-user one; empty restores it.
    void set_data_dir_override(std::string folder) { data_dir_override_ = std::move(folder); }
    /// The game's assets folder, where load_text() looks (the window run sets it from its options).
    void set_assets_dir(std::string folder) {
        assets_dir_ = std::move(folder);
        texts_read_.clear();
    }

private:
    // The first of the user's preferred locales the game has a name for, else "Unknown".
    std::string device_language() const override;
    void find_rumble_device();
    // SDL's per-user folder for the game, made if missing, without the trailing separator; "." without one.
    static std::string find_user_folder();

    platform::FileStorage storage_;
    // Goes first, so the last save is on the disk before the files it writes through go.
    platform::WriterThreadStorage saves_{storage_};
    std::string data_dir_override_;
    // Looked up at the first need: SDL makes the folder, and a system without one warns once.
    mutable std::optional<std::string> user_folder_;
    std::string assets_dir_ = "assets";
    mutable platform::TextCache texts_read_;
    bool rumble_searched_ = false;
    bool rumble_subsystems_started_ = false;
    SDL_Haptic* haptic_ = nullptr;
    SDL_GameController* controller_ = nullptr;
};

}  // namespace sdl

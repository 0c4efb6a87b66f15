#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/platform_services.h"
#include "platform/sandbox/sandboxed_services.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/text_cache.h"

namespace headless {

/// The device's services for runs without a window: no image effects, vibrations, links and store intents
/// only logged and remembered (tests read them back), a settable language, date and data folder, and real
/// files.
class HeadlessServices final : public sandbox::SandboxedServices {
public:
    /// Starts with the language "English" and the default data folder (see default_data_path()).
    HeadlessServices();

    /// Always false: nothing is drawn.
    bool supports_image_effects() const override { return false; }
    /// Logs the vibration line ("haptics: vibrate 40 ms") at debug level and counts it.
    void vibrate() override;
    /// The language set last, "English" at first.
    std::string system_language() const override { return language_; }
    /// The folder set last, the default data folder at first; no trailing separator.
    std::string persistent_data_path() const override { return data_path_; }
    /// Logs the link and remembers it as last_url().
    void open_url(std::string_view url) override;
    /// Real files, through the POSIX file calls, unless use_storage() put another storage in their place.
    engine::Storage& storage() override { return replacement_storage_ ? *replacement_storage_ : storage_; }
    /// The file `name` in the assets' text folder, read from disk once; nullopt when it cannot be read.
    std::optional<std::string> load_text(std::string_view name) const override;
    /// The date set last, else the machine's local date.
    engine::LocalDate local_date() const override;

    /// Replaces the language the game sees ("English", "ChineseSimplified", ...).
    void set_language(std::string language) { language_ = std::move(language); }
    /// Fixes the device's date (for runs that must see the same day whenever they run).
    void set_local_date(engine::LocalDate date) { date_ = date; }
    /// Replaces the data folder (given without a trailing separator).
    void set_persistent_data_path(std::string folder) { data_path_ = std::move(folder); }
    /// Sends the game's file calls to `storage` (borrowed; the caller keeps it alive); nullptr restores the
    /// real files. Text resources are always read from the real files.
    void use_storage(engine::Storage* storage) { replacement_storage_ = storage; }
    /// The game's assets folder, where load_text() looks; "assets" at first.
    void set_assets_dir(std::string folder) {
        assets_dir_ = std::move(folder);
        texts_read_.clear();
    }

    /// Number of vibrate() calls so far.
    int vibrations() const { return vibrations_; }
    /// The link opened last; empty before the first.
    const std::string& last_url() const { return last_url_; }

    /// "$XDG_DATA_HOME/Skyraid/Skyraid", else "$HOME/.local/share/Skyraid/Skyraid" (where the window
    /// platform keeps it on Linux), else "./skyraid-data" when neither
    /// variable is set (empty counts as unset).
    static std::string default_data_path();

private:
    platform::FileStorage storage_;
    engine::Storage* replacement_storage_ = nullptr;
    std::optional<engine::LocalDate> date_;
    std::string language_ = "English";
    std::string data_path_;
    std::string assets_dir_ = "assets";
    mutable platform::TextCache texts_read_;
    std::string last_url_;
    int vibrations_ = 0;
};

}  // namespace headless

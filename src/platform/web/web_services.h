#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/platform_services.h"
#include "platform/locale/device_services.h"
#include "platform/web/idbfs_storage.h"

namespace web {

/// The device's services in a browser: the Vibration API, the browser's languages, the save folder in the
/// browser's persistent storage, links in a new tab, and the text files packed with the page.
class WebServices final : public platform::DeviceServices {
public:
    /// Mounts the save folder and starts reading it in (see IdbfsStorage); texts come from "/assets".
    WebServices();

    /// One short buzz through the Vibration API where the browser has it; a debug log line otherwise.
    /// Counts every call.
    void vibrate() override;
    /// The folder in the browser's persistent storage: "/skyraid".
    std::string persistent_data_path() const override { return storage_.folder(); }
    /// Opens the link in a new tab, and remembers it as last_url(); a store intent
    /// ("market://details?id=...") opens the store's web page of the same listing.
    void open_url(std::string_view url) override;
    /// The save folder's files, written back to the browser's storage after every change.
    engine::Storage& storage() override { return storage_; }
    /// The file `name` in the packed assets' text folder, or nullopt when it is missing.
    std::optional<std::string> load_text(std::string_view name) const override;

    /// The save folder's storage, to know when it has been read in and written back.
    const IdbfsStorage& saved_files() const { return storage_; }
    /// Number of vibrate() calls so far.
    int vibrations() const { return vibrations_; }
    /// The link opened last; empty before the first.
    const std::string& last_url() const { return last_url_; }

private:
    // The first of the browser's preferred languages the game has a name for, else "Unknown".
    std::string device_language() const override;

    IdbfsStorage storage_{"/skyraid"};
    std::string last_url_;
    int vibrations_ = 0;
};

}  // namespace web

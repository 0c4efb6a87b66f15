#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/platform_services.h"
#include "platform/sandbox/sandboxed_services.h"
#include "platform/storage/local_clock.h"

namespace platform {

/// What the window's and the browser's services share: the renderer's answer on image effects, and a
/// language and date a run may set in place of the device's. Each platform gives its device's language.
class DeviceServices : public sandbox::SandboxedServices {
public:
    /// `open_link` as for SandboxedServices.
    explicit DeviceServices(std::function<void(std::string_view)> open_link)
        : SandboxedServices(std::move(open_link)) {}

    /// What the platform learned from the renderer.
    bool supports_image_effects() const override { return supports_image_effects_; }
    /// The override if set, else device_language().
    std::string system_language() const final {
        return language_override_.empty() ? device_language() : language_override_;
    }
    /// The override if set, else the machine's local date.
    engine::LocalDate local_date() const final { return date_override_.value_or(machine_local_date()); }

    /// Set once the renderer knows.
    void set_supports_image_effects(bool supported) { supports_image_effects_ = supported; }
    /// A date that replaces the device's.
    void set_date_override(engine::LocalDate date) { date_override_ = date; }
    /// A language name ("Japanese", ...) that replaces the device's; empty restores the device's.
    void set_language_override(std::string language) { language_override_ = std::move(language); }

protected:
    /// The first of the device's preferred languages the game has a name for, else "Unknown".
    virtual std::string device_language() const = 0;

private:
    bool supports_image_effects_ = false;
    std::optional<engine::LocalDate> date_override_;
    std::string language_override_;
};

}  // namespace platform

/*
 * Checks what SdlServices reports for language, data folder and vibration. Where a test depends on
 * a variable, its ScopedEnvironment is declared before the services object, so the value is set
 * before construction and restored only after destruction. Overrides are then set on that same
 * object to show that they win.
 */
#include "platform/sdl/sdl_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "../support/log_capture.h"

namespace {

// Sets an environment variable for one test and puts the old value back after
// it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned. A
        // variable that was unset leaves old_ empty, so it is unset again rather than set to "".
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Not a copy, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SdlServicesTest, TheLanguageIsTheFirstPreferredOneTheGameKnowsUnlessOverridden) {
    const ScopedEnvironment languages("LANGUAGE", "eo:zh_TW.UTF-8:en_US");
    sdl::SdlServices services;
    EXPECT_EQ(services.system_language(), "ChineseTraditional");

    services.set_language_override("Japanese");
    EXPECT_EQ(services.system_language(), "Japanese");
    // An empty override brings the environment's answer back.
    services.set_language_override("");
    EXPECT_EQ(services.system_language(), "ChineseTraditional");
}

TEST(SdlServicesTest, TheDataFolderIsThePerUserOneWithoutTheSeparatorUnlessOverridden) {
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("skyraid_services_test_" + std::to_string(getpid()));
    const ScopedEnvironment data_home("XDG_DATA_HOME", home.string());
    sdl::SdlServices services;
    const std::string path = services.persistent_data_path();
    EXPECT_EQ(path, (home / "Skyraid" / "Skyraid").string());
    // The test never creates this folder, so asking for the path must.
    EXPECT_TRUE(std::filesystem::is_directory(path));

    services.set_data_dir_override("/tmp/elsewhere");
    EXPECT_EQ(services.persistent_data_path(), "/tmp/elsewhere");
    std::filesystem::remove_all(home);
}

// The test machine has no vibrator or rumbling controller, so the short vibration shows as its log line.
TEST(SdlServicesTest, WithoutARumbleDeviceTheShortVibrationIsLoggedWithItsLength) {
    test_support::LogCapture log;
    sdl::SdlServices services;
    services.vibrate();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].second, "haptics: vibrate 40 ms");
}

}  // namespace

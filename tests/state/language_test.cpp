/*
 * Checks how text on screen follows the device's language, from the key=value parser up to labels
 * in a running scene. Language turns the device's language name into a static flag and a resource
 * name; each LocalizationManager then looks its key up in that resource and writes the value into
 * the label beside it. Most tests feed this from a fake device holding texts in memory, so they
 * can change or remove a file between two loads. The last test reads the shipped files and
 * compares their keys with what the real scene asks for.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../support/log_capture.h"
#include "engine/core/platform_services.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "game/scene/game_scene.h"
#include "game/scene/level_caption.h"
#include "game/state/game.h"
#include "game/state/language.h"
#include "game/state/localization_manager.h"
#include "game/state/player_name.h"
#include "game/state/text_resource.h"
#include "platform/headless/headless_services.h"

#ifndef SKYRAID_ASSETS_DIR
#define SKYRAID_ASSETS_DIR "assets"
#endif

namespace {

using skyraid::Key_values;
using skyraid::Language;
using skyraid::LocalizationManager;
using testing::ElementsAre;
using testing::Pair;

// A device with a settable language and settable text resources.
class Text_services final : public engine::PlatformServices {
public:
    std::string language = "English";
    // The transparent comparison lets load_text search with a string_view without building a
    // string first.
    std::map<std::string, std::string, std::less<>> texts;

    bool supports_image_effects() const override { return false; }
    void vibrate() override {}
    std::string system_language() const override { return language; }
    std::string persistent_data_path() const override { return "."; }
    void open_url(std::string_view) override {}
    // The interface wants a reference to a storage, so the call is passed on to a null platform
    // kept for that purpose.
    engine::Storage& storage() override { return none_.storage(); }
    // An unknown name gives no value, which is different from a resource that exists and is empty.
    std::optional<std::string> load_text(std::string_view name) const override {
        const auto found = texts.find(name);
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

private:
    engine::NullPlatformServices none_;
};

TEST(Language, ChineseOnlyForTheThreeChineseNames) {
    // Names are compared exactly, so "chinese" in lower case counts as another language.
    const std::map<std::string, bool> cases{
        {"ChineseSimplified", true}, {"ChineseTraditional", true}, {"Chinese", true},  {"Japanese", false},
        {"English", false},          {"chinese", false},           {"Unknown", false}, {"", false}};
    Text_services device;
    for (const auto& [name, chinese] : cases) {
        device.language = name;
        EXPECT_EQ(Language::ReadLanguage(device), chinese) << name;
        // The call returns its answer and also stores it in a static, and resource_name() takes no
        // device, so a later call follows whichever device was read last.
        EXPECT_EQ(Language::isChineseVersion, chinese) << name;
        EXPECT_EQ(Language::resource_name(), chinese ? "Chinese" : "English") << name;
    }
}

struct ParseCase {
    const char* name;
    std::string_view text;
    std::map<std::string, std::string> pairs;
    bool complete;
};

TEST(KeyValues, ParseRules) {
    // The parser stops at the first bad line, keeps the pairs read so far and reports the text as
    // incomplete. One line feed at the end closes the last line, but a second one adds an empty
    // line, which has no "=" and is therefore an error.
    const ParseCase cases[] = {
        {"a second = drops the rest", "title=Play=Now\n", {{"title", "Play"}}, true},
        {"carriage returns stay", "a=1\r\nb=2\r\n", {{"a", "1\r"}, {"b", "2\r"}}, true},
        {"a final line feed ends the file", "a=1\nb=2\n", {{"a", "1"}, {"b", "2"}}, true},
        {"no final line feed", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}, true},
        {"empty key and value", "=\nk=", {{"", ""}, {"k", ""}}, true},
        {"a line without = stops", "a=1\nbroken\nc=3\n", {{"a", "1"}}, false},
        {"an empty line stops", "a=1\n\nc=3\n", {{"a", "1"}}, false},
        {"two final line feeds leave an empty last line", "a=1\n\n", {{"a", "1"}}, false},
        {"a key twice stops, first value kept", "a=1\na=2\nc=3\n", {{"a", "1"}}, false},
        {"empty text has no lines", "", {}, true},
    };
    for (const ParseCase& c : cases) {
        const Key_values parsed = skyraid::parse_key_values(c.text);
        // Copied into an ordered map so that the comparison does not depend on the order in which
        // the parser keeps its pairs.
        const std::map<std::string, std::string> pairs(parsed.pairs.begin(), parsed.pairs.end());
        EXPECT_EQ(pairs, c.pairs) << c.name;
        EXPECT_EQ(parsed.complete(), c.complete) << c.name << ": " << parsed.error;
    }
}

TEST(KeyValues, TheCacheParsesATextOnceAndAChangedTextAgain) {
    const auto first = skyraid::cached_key_values("cache_test", "a=1\n");
    // Equal pointers show that the second call returned the first parse and not an equal copy.
    EXPECT_EQ(skyraid::cached_key_values("cache_test", "a=1\n"), first);
    const auto changed = skyraid::cached_key_values("cache_test", "a=2\n");
    // The first parse is still held here, so the new one cannot sit at the same address and pass
    // for it by chance.
    EXPECT_NE(changed, first);
    EXPECT_EQ(*changed->find("a"), "2");
    EXPECT_EQ(*first->find("a"), "1") << "a label holding the old parse keeps it intact";
}

// Labels with LocalizationManager in a scene that also holds a Language.
class Labels : public testing::Test {
protected:
    engine::UiText& label(engine::Scene& scene, const std::string& key, const std::string& text) {
        engine::GameObject& object = scene.create_object("label_" + key);
        object.add_component<engine::UiRect>();
        // Tests pass a text that no resource contains, such as "old", so a label left alone can be
        // told from one that was written.
        object.add_component<engine::UiText>().text = text;
        object.add_component<LocalizationManager>().key = key;
        return *object.get_component<engine::UiText>();
    }

    // Each call makes a new scene in place of the last one, so label pointers from an earlier load
    // must not be used afterwards. The step lets start-up code run before a test reads the labels.
    void load(const std::function<void(engine::Scene&)>& build) {
        scene_ = std::make_unique<engine::Scene>([build](engine::Scene& scene) {
            scene.create_object("Language").add_component<Language>();
            build(scene);
        });
        scene_->set_platform(&device_);
        scene_->load();
        scene_->step(1.0f / 60);
    }

    Text_services device_;
    std::unique_ptr<engine::Scene> scene_;
};

TEST_F(Labels, ShowTheChosenLanguagesTextAndShareOneParse) {
    device_.language = "ChineseTraditional";
    device_.texts = {{"Chinese", "go=出发\nback=返回\n"}, {"English", "go=GO\nback=BACK\n"}};
    engine::UiText* first = nullptr;
    engine::UiText* second = nullptr;
    engine::UiText* missing = nullptr;
    load([&](engine::Scene& scene) {
        first = &label(scene, "go", "old");
        second = &label(scene, "go", "old");
        missing = &label(scene, "nowhere", "old");
    });
    EXPECT_EQ(first->text, "出发");
    EXPECT_EQ(second->text, "出发");
    EXPECT_EQ(missing->text, "") << "a key the file lacks empties the label";
    EXPECT_EQ(first->object().get_component<LocalizationManager>()->language, "Chinese");
    // Both managers hold the same pointer, so the file was parsed once for the two labels.
    EXPECT_EQ(first->object().get_component<LocalizationManager>()->dic,
              second->object().get_component<LocalizationManager>()->dic);
}

TEST_F(Labels, AFormatErrorOrAMissingFileKeepsTheLabelsTextAndLogs) {
    // The first case has a good line before the broken one; the second has no file at all.
    for (const std::optional<std::string>& text :
         {std::optional<std::string>("go=GO\nbroken\n"), std::optional<std::string>()}) {
        device_.texts.clear();
        if (text) device_.texts["English"] = *text;
        test_support::LogCapture log;
        engine::UiText* shown = nullptr;
        load([&](engine::Scene& scene) { shown = &label(scene, "go", "old"); });
        // In the first case "go=GO" was parsed before the error, yet the label must not use a
        // value from an incomplete file.
        EXPECT_EQ(shown->text, "old");
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

// The labels of one load share a read of the file; the next load reads it again.
TEST_F(Labels, EachLoadReadsTheTextAgain) {
    device_.texts = {{"English", "go=GO\n"}};
    engine::UiText* shown = nullptr;
    load([&](engine::Scene& scene) { shown = &label(scene, "go", "old"); });
    EXPECT_EQ(shown->text, "GO");

    // The name stays the same and only the content changes, so a cache that looked at the name
    // alone would still show "GO".
    device_.texts = {{"English", "go=ALLEZ\n"}};
    load([&](engine::Scene& scene) { shown = &label(scene, "go", "old"); });
    EXPECT_EQ(shown->text, "ALLEZ");

    device_.texts.clear();
    test_support::LogCapture log;
    load([&](engine::Scene& scene) { shown = &label(scene, "go", "old"); });
    EXPECT_EQ(shown->text, "old") << "a file gone since the last load";
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(Labels, ALabelInAPanelShownLaterIsWrittenAsItAppears) {
    device_.texts = {{"English", "go=GO\n"}};
    engine::UiText* hidden = nullptr;
    load([&](engine::Scene& scene) {
        hidden = &label(scene, "go", "old");
        // Hidden while the scene is being built, so the load and its first step pass without the
        // label ever being active.
        hidden->object().set_active(false);
    });
    // No step follows, so the text has to be written during this call.
    hidden->object().set_active(true);
    EXPECT_EQ(hidden->text, "GO") << "before the next frame is drawn";
}

TEST_F(Labels, LevelCaptionComposesTheTranslatedWords) {
    device_.language = "ChineseSimplified";
    // The spaces beside "第" and "关" belong to the values. The parser keeps them, and they separate
    // the number from the words in "第 7 关".
    device_.texts = {{"Chinese", "start_level_prefix=第 \nstart_level_suffix= 关\n"}};
    skyraid::Game::level = 7;
    engine::UiText* caption = nullptr;
    load([&](engine::Scene& scene) {
        caption = &label(scene, "unused", "");
        // Switched off because the resource has no key "unused", and an enabled manager would
        // empty the label that the caption writes.
        caption->object().get_component<LocalizationManager>()->set_enabled(false);
        caption->object().add_component<skyraid::Level_caption>();
    });
    EXPECT_EQ(caption->text, "第 7 关");

    device_.texts = {{"Chinese", "other=x\n"}};
    load([&](engine::Scene& scene) { caption = &label(scene, "unused", ""); });
    // This caption is added after the load, so it needs a further step before it has written its
    // text.
    caption->object().add_component<skyraid::Level_caption>();
    scene_->step(1.0f / 60);
    EXPECT_EQ(caption->text, "LEVEL 7") << "without the keys the English words stay";
}

TEST(PlayerName, GivesTheLineOfItsIndex) {
    Text_services device;
    device.texts = {{"Name", "Ava\nBo\r\nCyd\n"}};
    skyraid::Player_name* names = nullptr;
    engine::Scene scene([&](engine::Scene& s) {
        names = &s.create_object("Player_name").add_component<skyraid::Player_name>();
    });
    scene.set_platform(&device);
    scene.load();
    // The object registers itself in the static slot during the load, without a frame being
    // stepped.
    EXPECT_EQ(skyraid::Player_name::player_name.get(), names);
    EXPECT_EQ(names->Localization(0), "Ava");
    // Only the line feed separates names, so the carriage return stays part of the second one.
    EXPECT_EQ(names->Localization(1), "Bo\r");
    EXPECT_EQ(names->Localization(2), "Cyd");
    test_support::LogCapture log;
    EXPECT_EQ(names->Localization(3), std::nullopt) << "the final line feed opens no fourth line";
    EXPECT_EQ(names->Localization(-1), std::nullopt);
    // One line for each refused index, 3 and -1.
    EXPECT_EQ(log.lines.size(), 2u);
}

std::string read_file(const std::filesystem::path& path) {
    // Opened in binary mode because Windows would otherwise turn "\r\n" into "\n" and hide the
    // carriage returns that are checked for below. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped files: complete, with the same keys, every Chinese value filled, and every key a label of the
// game's scene asks for among them.
TEST(TextFiles, CoverEveryLabelOfTheSceneInBothLanguages) {
    const std::filesystem::path folder = std::filesystem::path(SKYRAID_ASSETS_DIR) / "text";
    const Key_values english = skyraid::parse_key_values(read_file(folder / "English"));
    const Key_values chinese = skyraid::parse_key_values(read_file(folder / "Chinese"));
    ASSERT_TRUE(english.complete()) << english.error;
    ASSERT_TRUE(chinese.complete()) << chinese.error;
    // Empty text parses as complete, so a missing file would get past the two checks above; this
    // one catches it. A missing Chinese file shows up when the key sets are compared.
    ASSERT_FALSE(english.pairs.empty());
    std::set<std::string> english_keys;
    std::set<std::string> chinese_keys;
    for (const auto& [key, value] : english.pairs) english_keys.insert(key);
    for (const auto& [key, value] : chinese.pairs) {
        chinese_keys.insert(key);
        EXPECT_FALSE(value.empty()) << key;
        // The parser leaves a carriage return at the end of a value, so a file saved with Windows
        // line ends would carry it into the labels.
        EXPECT_EQ(value.find('\r'), std::string::npos) << key;
    }
    EXPECT_EQ(english_keys, chinese_keys);

    headless::HeadlessServices services;
    services.set_assets_dir(SKYRAID_ASSETS_DIR);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "skyraid-text-files-test";
    // Cleared before the scene loads, so nothing saved by an earlier run can affect it.
    std::filesystem::remove_all(data);
    services.set_persistent_data_path(data.string());
    engine::Scene scene(skyraid::game_scene());
    scene.set_platform(&services);
    scene.load();
    std::set<std::string> used;
    // A text object may have a manager, a caption, both or neither. The caption asks for two keys
    // of its own, which no manager would report.
    for (const engine::UiText* text : scene.listed<engine::UiText>()) {
        if (const auto* manager = text->object().get_component<LocalizationManager>())
            used.insert(manager->key);
        if (const auto* caption = text->object().get_component<skyraid::Level_caption>()) {
            used.insert(caption->prefix_key);
            used.insert(caption->suffix_key);
        }
    }
    // Guards the loop below, which would pass without checking anything if no label were found.
    EXPECT_GE(used.size(), 10u) << "the start screen, HUD, praise and revival labels";
    for (const std::string& key : used) {
        EXPECT_TRUE(english_keys.contains(key)) << key;
        EXPECT_TRUE(chinese_keys.contains(key)) << key;
    }
    // The scene is destroyed only after the folder is removed, so it is detached first and can no
    // longer reach the services that use that folder.
    scene.set_platform(nullptr);
    std::filesystem::remove_all(data);
}

}  // namespace

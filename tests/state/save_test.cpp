/*
 * Drives the save component through a headless scene on real files and checks the results in three
 * places: the bytes on disk, Game's static fields and the captured log. A test prepares the folder
 * and Game, calls load() to build the scene, then sets Game::save_bool and steps frames, because
 * the request is served during a step. Failure paths swap the storage for one with failing system
 * calls, for a writer thread behind a gate, or run the save in a child process that exits midway.
 * Game, the clock in Save::unix_time and Save::file_known are process-wide, so tests must set or
 * restore what they depend on.
 */
#include "game/state/save.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../support/faulty_system_calls.h"
#include "../support/gated_storage.h"
#include "engine/core/log.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "game/state/game.h"
#include "game/state/use_player.h"
#include "platform/headless/headless_services.h"
#include "platform/storage/file_storage.h"
#include "platform/storage/writer_thread_storage.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using skyraid::Game;
using skyraid::Save;
using skyraid::UsePlayer;

// A fixed frame length makes countdowns computable: six steps at half speed take 6 * 0.5 / 60 =
// 0.05 seconds.
constexpr float frame_seconds = 1.0f / 60;
// The clock is frozen at this value so that the name of a set-aside file, which contains the time,
// can be predicted.
constexpr std::int64_t test_unix_time = 1700000000;
// Compared byte for byte, so key order and the lack of spaces are part of the file format these
// tests hold fixed.
constexpr const char* default_file =
    R"({"music":true,"gold":500,"level":1,"skin":[1,3,0,0,0,0,0,0,0],"is_use_skin":0,"pingJia":false,)"
    R"("help":false,"noAds":false,"day":1,"day_time":0,"mon_time":0,"vibration":true,"game_ads_click":false})";

// Every log line of one test, with its level.
class LogCapture final : public engine::LogSink {
public:
    LogCapture() { engine::set_log_sink(this); }
    // Clears the sink instead of restoring an earlier one, so two captures must not be alive at
    // the same time.
    ~LogCapture() override { engine::set_log_sink(nullptr); }
    void write(LogLevel level, std::string_view line) override {
        // The view may point into a buffer that ends with the call, so the text is copied.
        lines.emplace_back(level, std::string(line));
    }

    int count(LogLevel level) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [level](const auto& entry) { return entry.first == level; }));
    }
    // Matches the whole line, not a part of it. A test can thus tell a line that is just a path
    // from one that merely mentions it.
    bool has(LogLevel level, std::string_view line) const {
        return std::find(lines.begin(), lines.end(), std::pair(level, std::string(line))) != lines.end();
    }
    // For warnings whose full wording is not fixed: tests look for a path or the strerror text
    // inside them.
    bool has_warning_containing(std::string_view text) const {
        return std::any_of(lines.begin(), lines.end(), [text](const auto& entry) {
            return entry.first == LogLevel::warning && entry.second.find(text) != std::string::npos;
        });
    }

    std::vector<std::pair<LogLevel, std::string>> lines;
};

// Stands in for the analytics object: like the real one, each copy keeps itself through reloads.
class Analytics_stub : public engine::Copyable<Analytics_stub> {
public:
    // Static so that the count outlasts the component instances and the scene's reloads; SetUp
    // sets it back to zero.
    static inline int copies = 0;
    void on_created() override {
        ++copies;
        object().survive_reload();
    }
};

// A file that cannot be opened gives an empty string instead of an exception, so a missing file
// shows up as a failed comparison. Binary mode keeps the bytes as they are.
std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces earlier content and needs the parent folder to exist. The length is passed explicitly,
// so zero bytes inside the text are written too.
void write_bytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting makes the list comparable with a literal
    // one.
    std::sort(names.begin(), names.end());
    return names;
}

// A real scene with the save component and the analytics template, on real files in a fresh folder.
class SaveTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test and process id together keep tests that run in parallel processes out of
        // each other's folders.
        std::string name = std::string("skyraid-save-") + test->test_suite_name() + "-" + test->name() + "-" +
                           std::to_string(::getpid());
        // Parameterized tests have slashes in their names, which would turn one folder name into
        // nested folders.
        std::replace(name.begin(), name.end(), '/', '_');
        root_ = fs::temp_directory_path() / name;
        // A run that ended early may have left a folder of the same name behind, and its files
        // would count as saves.
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Just a path so far. The folder is left uncreated so that a first load has to make it.
        data_ = root_ / "data";
        services_.set_persistent_data_path(data_.string());
        Analytics_stub::copies = 0;
        // Kept for TearDown, because the replacement below would otherwise leak into later tests,
        // among them the one that checks the real clock.
        system_clock_ = Save::unix_time;
        Save::unix_time = [] { return test_unix_time; };
    }
    void TearDown() override {
        // Lets go of the test's storage while the object behind the pointer still exists; the
        // fixture's members are destroyed after this.
        services_.use_storage(nullptr);
        Save::unix_time = system_clock_;
        fs::remove_all(root_);
    }

    void load() {
        // The platform has to be set first, since the save component already reads and writes
        // files during load().
        scene_.set_platform(&services_);
        scene_.load();
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene_.step(frame_seconds);
    }
    // request_reload() merely asks; the step carries it out, so each call here also spends a
    // frame.
    void reload() {
        scene_.request_reload();
        step();
    }
    fs::path file() const { return data_ / "player01.json"; }
    // The name the file is moved aside under when `older` set-aside files are already there.
    fs::path bad_file(int older = 0) const {
        // With the frozen clock, bad_file() ends in ".bad-1700000000" and bad_file(2) in
        // ".bad-1700000000-2".
        const std::string stem = "player01.json.bad-" + std::to_string(test_unix_time);
        return data_ / (older == 0 ? stem : stem + "-" + std::to_string(older));
    }
    void write_save_file(std::string_view text) {
        fs::create_directories(data_);
        write_bytes(file(), text);
    }
    // Sends the game's file calls through faults_, which the test sets to fail.
    void use_faulty_storage() {
        // The storage works on the table of faults_, which is declared before it and so outlives
        // it. Tests may change faults_ after this call as well, for example to heal the disk by
        // setting failures_left to 0.
        faulty_storage_.emplace(faults_.table());
        services_.use_storage(&*faulty_storage_);
    }

    // Declared first and therefore destroyed last, so the sink is still valid while the scene and
    // services are torn down.
    LogCapture log_;
    test_support::FaultySystemCalls faults_;
    std::optional<platform::FileStorage> faulty_storage_;
    fs::path root_;
    fs::path data_;
    headless::HeadlessServices services_;
    // Extra objects a test adds to the scene, built after the save object.
    std::function<void(engine::Scene&)> build_more_;
    // Runs at load and again at every reload, so build_more_ is called each time too. The template
    // comes first because the save component needs its address, and the extra objects come last so
    // that they are created and stepped after the save object.
    engine::Scene scene_{[this](engine::Scene& scene) {
        engine::GameObject& analytics = scene.create_template("fb_set");
        analytics.add_component<Analytics_stub>();
        scene.create_object("save").add_component<Save>().fb_set = &analytics;
        if (build_more_) build_more_(scene);
    }};

private:
    std::function<std::int64_t()> system_clock_;
};

TEST_F(SaveTest, FreshFolderGetsTheDefaultFileBeforeTheFirstFrame) {
    // -1 is no result a load may leave, so the 0 expected below must have been set by the load.
    Game::map_id = -1;
    // No step follows, so everything checked here has to happen inside the load itself.
    load();
    EXPECT_EQ(read_bytes(file()), default_file);
    EXPECT_EQ(names_in(data_), std::vector<std::string>{"player01.json"}) << "no temporary file left";
    EXPECT_TRUE(log_.has(LogLevel::info, default_file));
    EXPECT_EQ(log_.count(LogLevel::warning), 0);
    EXPECT_EQ(Game::map_id, 0);
    EXPECT_TRUE(Game::first_open);
    EXPECT_EQ(Analytics_stub::copies, 1);
}

TEST_F(SaveTest, SaveRequestWritesTheChangedValuesAtTheNextFrameOnly) {
    load();
    Game::gold = 1234;
    Game::skin[2] = 2;
    Game::day = 3;
    Game::vibration = false;
    Game::save_bool = true;
    step();
    EXPECT_FALSE(Game::save_bool);
    const std::string written = read_bytes(file());
    EXPECT_EQ(written, UsePlayer::from_game().to_json());
    // Pins the literal values too: comparing with to_json() alone would not notice a wrong value
    // that appears on both sides.
    EXPECT_NE(written.find(R"("gold":1234,"level":1,"skin":[1,3,2,0,0,0,0,0,0])"), std::string::npos);
    EXPECT_TRUE(log_.has(LogLevel::info, written));

    // With the file gone, any write by the next frames would bring it back and be seen.
    fs::remove(file());
    step(3);
    EXPECT_FALSE(fs::exists(file())) << "frames without a request write nothing";
}

TEST_F(SaveTest, ReloadRestoresSavedFieldsAndKeepsTheUnsavedOnes) {
    load();
    Game::level = 7;
    Game::gold = 900;
    Game::save_bool = true;
    step();
    // Changed without a save: the saved fields go back to the file, the others stay.
    Game::gold = 1;
    Game::music = false;
    // One entry against the nine in the file: the list must be replaced as a whole, not merged.
    Game::skin = {1};
    Game::missile_quantity = 3;
    Game::map_id = 4;
    Game::missile_id = 2;
    Game::hudun_ads = true;
    reload();
    // has() compares whole lines, so a line that also carried the file's text would not count.
    EXPECT_TRUE(log_.has(LogLevel::info, file().string())) << "the path alone";
    EXPECT_EQ(Game::level, 7);
    EXPECT_EQ(Game::gold, 900);
    EXPECT_TRUE(Game::music);
    EXPECT_EQ(Game::skin, (std::vector<int>{1, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Game::missile_quantity, 3);
    EXPECT_EQ(Game::map_id, 4);
    EXPECT_EQ(Game::missile_id, 2);
    EXPECT_TRUE(Game::hudun_ads);
}

// A component stepped after the save object that asks for a save and reloads in the same frame.
class Saves_then_reloads : public engine::Copyable<Saves_then_reloads> {
public:
    void on_frame() override {
        Game::gold = 4321;
        // The save object has already had its turn in this frame, so the request can be served
        // only on the way through the reload. Without that write, the reload would read the old
        // file and gold would fall back to 500.
        Game::save_bool = true;
        scene().request_reload();
        // One request is enough; disabled, the component cannot ask for a second save or reload.
        set_enabled(false);
    }
};

TEST_F(SaveTest, SaveRequestedInTheReloadingFrameIsWrittenNotLost) {
    build_more_ = [](engine::Scene& scene) {
        // build_count() is 0 only during the first build, so the reloaded scene has no saver and
        // does not reload again.
        if (scene.build_count() == 0) scene.create_object("saver").add_component<Saves_then_reloads>();
    };
    load();
    step();
    // One build from load() and one from the reload, both done after a single step.
    ASSERT_EQ(scene_.build_count(), 2);
    EXPECT_EQ(Game::gold, 4321);
    EXPECT_FALSE(Game::save_bool);
    EXPECT_EQ(read_bytes(file()), UsePlayer::from_game().to_json());
}

TEST_F(SaveTest, MapChoiceAndAnalyticsCopyHappenOncePerProcess) {
    Game::level = 5;
    write_save_file(UsePlayer::from_game().to_json());
    // The file says level 5 while Game says 1, so a drawn map shows that the load used the file's
    // level.
    Game::level = 1;
    engine::shared_random().seed(8);
    load();
    // A second generator with the same seed repeats the draw, which gives the exact map to expect.
    EXPECT_EQ(Game::map_id, engine::Random(8).range(0, 5));
    EXPECT_EQ(Analytics_stub::copies, 1);

    // 2 is neither the fixed first map 0 nor the theme 4 that seed 8 draws.
    Game::map_id = 2;
    for (int i = 0; i < 3; ++i) reload();
    // One load plus three reloads.
    EXPECT_EQ(scene_.build_count(), 4);
    EXPECT_EQ(Game::map_id, 2);
    EXPECT_EQ(Analytics_stub::copies, 1);
    EXPECT_NE(scene_.find("fb_set"), nullptr) << "the one copy outlives the reloads";
}

// The pair holds the level in the file and whether the map is expected to be drawn.
class SaveMapTest : public SaveTest, public testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(SaveMapTest, LevelsUpToTwoPlayTheFirstMapLaterOnesDrawOne) {
    const auto [level, drawn] = GetParam();
    Game::level = level;
    write_save_file(UsePlayer::from_game().to_json());
    Game::map_id = -1;
    // Seed 8 draws theme 4, so a draw is told apart from the fixed first map.
    ASSERT_NE(engine::Random(8).range(0, 5), 0);
    engine::shared_random().seed(8);
    load();
    EXPECT_EQ(Game::map_id, drawn ? engine::Random(8).range(0, 5) : 0);
}

// 2 and 3 sit on the two sides of the limit; 1 and 40 lie further inside each range.
INSTANTIATE_TEST_SUITE_P(Levels, SaveMapTest,
                         testing::Values(std::pair(1, false), std::pair(2, false), std::pair(3, true),
                                         std::pair(40, true)));

struct BadFileCase {
    const char* name;
    // A std::string rather than a char pointer, because the binary case starts with a zero byte,
    // where a C string would end.
    std::string bytes;
    // Files an earlier bad load already set aside under the same second.
    int older_bad_files;
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in its messages
// instead of the raw object.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class SaveBadFileTest : public SaveTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(SaveBadFileTest, IsKeptAsideAndAFreshFileWrittenFromGame) {
    const BadFileCase& test = GetParam();
    write_save_file(test.bytes);
    // With two older files this fills ".bad-1700000000" and ".bad-1700000000-1", so the file under
    // test must go to the name ending in "-2" and leave both untouched.
    for (int i = 0; i < test.older_bad_files; ++i) write_bytes(bad_file(i), "older " + std::to_string(i));
    // Gold and the third skin entry differ from the defaults, so a load that reset Game would be
    // noticed.
    Game::gold = 777;
    Game::skin = {1, 3, 2, 0, 0, 0, 0, 0, 0};
    load();

    EXPECT_EQ(Game::gold, 777) << "the game goes on with its own values";
    EXPECT_EQ(Game::skin, (std::vector<int>{1, 3, 2, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(read_bytes(bad_file(test.older_bad_files)), test.bytes);
    for (int i = 0; i < test.older_bad_files; ++i)
        EXPECT_EQ(read_bytes(bad_file(i)), "older " + std::to_string(i));
    EXPECT_TRUE(log_.has_warning_containing(bad_file(test.older_bad_files).string()));
    EXPECT_EQ(read_bytes(file()), UsePlayer::from_game().to_json());
    EXPECT_FALSE(Game::save_bool);
}

// Refusal concerns the file as a whole here: the nested case holds a valid level and gold, yet
// neither is taken over because of the brackets beside them. The binary case passes its length of
// 7 because the literal contains a zero byte, and the last case is exactly one byte over the size
// cap. The final number of each row is how many older set-aside files exist, which tries the name
// with no suffix, with "-1" and with "-2".
INSTANTIATE_TEST_SUITE_P(
    Files, SaveBadFileTest,
    testing::Values(BadFileCase{"empty", "", 0}, BadFileCase{"truncated", R"({"music":tr)", 1},
                    BadFileCase{"array", "[1,2]", 2}, BadFileCase{"string", R"("text")", 0},
                    BadFileCase{"null", "null", 0},
                    BadFileCase{"binary", std::string("\x00\xff\xfe\x7f{\"\x01", 7), 1},
                    BadFileCase{"nested_deep_under_an_unknown_key",
                                R"({"x":)" + std::string(5000, '[') + std::string(5000, ']') +
                                    R"(,"level":3,"gold":9})",
                                0},
                    BadFileCase{"over_the_size_cap", std::string(skyraid::max_save_file_bytes + 1, '['), 0}));

TEST_F(SaveTest, FolderInTheFilesPlaceIsMovedAside) {
    // Makes a folder that itself bears the save file's name, so it can be neither read as a save
    // nor replaced by a rename of a file.
    fs::create_directories(file());
    write_bytes(file() / "inside", "kept");
    load();
    EXPECT_EQ(read_bytes(bad_file() / "inside"), "kept");
    EXPECT_EQ(read_bytes(file()), default_file);
    EXPECT_FALSE(Game::save_bool);
}

struct KeysCase {
    const char* name;
    const char* text;
    std::vector<int> skin;
    // Expected after the load. A missing or mistyped key gives the fresh record's 0, not the 500
    // of Game's defaults.
    int gold;
};

void PrintTo(const KeysCase& c, std::ostream* out) { *out << c.name; }

class SaveKeysTest : public SaveTest, public testing::WithParamInterface<KeysCase> {};

// Bad keys are no bad file: it stays, the keys take the fresh record's values, and the skin list is padded
// to nine in memory and on disk at the next save.
TEST_P(SaveKeysTest, TakeFreshValuesAndPadTheSkinList) {
    const KeysCase& test = GetParam();
    write_save_file(test.text);
    load();
    EXPECT_EQ(Game::skin, test.skin);
    EXPECT_EQ(Game::gold, test.gold);
    EXPECT_EQ(names_in(data_), std::vector<std::string>{"player01.json"});
    EXPECT_EQ(read_bytes(file()), test.text) << "rewritten only when a save is asked for";

    Game::save_bool = true;
    step();
    EXPECT_EQ(read_bytes(file()), UsePlayer::from_game().to_json());
}

// What a missing or refused skin list becomes after padding; it does not start with the 1 and 3 of
// the default file.
const std::vector<int> nine_zeros(9, 0);

// Keys are judged one by one: in skin_with_strings the list is dropped while gold 10 is kept.
// Padding only lengthens: the five entries of short_skin gain four zeros, and the twelve of
// long_skin stay twelve.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveKeysTest,
    testing::Values(
        KeysCase{"missing", "{}", nine_zeros, 0},
        KeysCase{"wrong_types", R"({"music":"yes","gold":"500","level":[],"skin":"1,3"})", nine_zeros, 0},
        KeysCase{"skin_with_strings", R"({"gold":10,"skin":["1","3"]})", nine_zeros, 10},
        KeysCase{"short_skin", R"({"gold":20,"skin":[2,1,0,3,2]})", {2, 1, 0, 3, 2, 0, 0, 0, 0}, 20},
        KeysCase{"long_skin",
                 R"({"gold":30,"skin":[2,1,0,3,2,0,0,0,0,3,3,1]})",
                 {2, 1, 0, 3, 2, 0, 0, 0, 0, 3, 3, 1},
                 30}));

TEST_F(SaveTest, FailingWriteIsRetriedEveryFrameAndLoggedOnce) {
    // A regular file where the data folder's parent should be: no write gets through, even as root.
    const fs::path blocker = root_ / "blocker";
    write_bytes(blocker, "");
    // data_ has to follow the services' path, because file() is built from it.
    data_ = blocker / "data";
    services_.set_persistent_data_path(data_.string());
    load();
    // The load's own failed write leaves the request standing, so these 30 frames try again
    // without a new one and without a second warning.
    step(30);
    EXPECT_TRUE(Game::save_bool);
    EXPECT_EQ(log_.count(LogLevel::warning), 1);

    // With the regular file gone the folders can be created, so the request still pending from the
    // load succeeds in one frame.
    fs::remove(blocker);
    step();
    EXPECT_FALSE(Game::save_bool);
    EXPECT_EQ(read_bytes(file()), default_file);

    // After a success, the next failure is news again.
    fs::remove_all(blocker);
    write_bytes(blocker, "");
    Game::save_bool = true;
    step(10);
    EXPECT_TRUE(Game::save_bool);
    EXPECT_EQ(log_.count(LogLevel::warning), 2);
}

// Stands in for the services that write their own files into the data folder when they are created (the
// analytics log), right after the save object: the folder must be there by then.
class Writes_beside_the_save : public engine::Copyable<Writes_beside_the_save> {
public:
    static inline bool found_the_folder = false;
    void on_created() override {
        // Asks for the folder alone: with a writer thread the file itself may not have landed yet.
        found_the_folder = fs::is_directory(scene().platform().persistent_data_path());
    }
};

// The game's own set-up: saves written on a writer thread, here through a gate the test opens.
TEST_F(SaveTest, WriterThreadSaveIsSeenByAReloadBeforeItLandsAndRetriedWhenItFails) {
    test_support::GatedStorage files;
    // Passes its work on to the gated storage, which is declared first so that it is destroyed
    // later.
    platform::WriterThreadStorage saves(files);
    services_.use_storage(&saves);
    build_more_ = [](engine::Scene& scene) {
        scene.create_object("log").add_component<Writes_beside_the_save>();
    };
    load();
    EXPECT_TRUE(Writes_beside_the_save::found_the_folder) << "the fresh save's folder is made in the load";
    // Waits for the write to land. The step after it lets the save component learn of the success
    // and log the text.
    saves.finish_writes();
    step();
    ASSERT_EQ(read_bytes(file()), default_file);
    ASSERT_TRUE(log_.has(LogLevel::info, default_file)) << "logged once written";

    // From here a write is held back, so a save can be handed over while the disk still shows the
    // older file.
    files.close_gate();
    Game::gold = 900;
    Game::save_bool = true;
    step();
    EXPECT_FALSE(Game::save_bool) << "handed over";
    // The count includes the fresh save from the load, so the second write is the one with gold
    // 900.
    files.wait_for_writes(2);
    // Changed without a save, then reloaded while the save is still on its way: the file's truth is the
    // save, not the older file on the disk.
    Game::gold = 1;
    reload();
    EXPECT_EQ(Game::gold, 900);

    // Must come before the gate opens, or the held write could go through before the failure is
    // set.
    files.fail_next_writes(1);
    files.open_gate();
    saves.finish_writes();
    EXPECT_EQ(read_bytes(file()), default_file);
    // The next frame learns of the failure and writes again.
    step();
    saves.finish_writes();
    EXPECT_EQ(read_bytes(file()), UsePlayer::from_game().to_json());
    EXPECT_NE(read_bytes(file()).find(R"("gold":900)"), std::string::npos);
    EXPECT_TRUE(log_.has_warning_containing("disk full"));
    // The retry's success is noticed in this frame, and no further write may follow: the three
    // counted below are the fresh save, the failed one and its retry.
    step();
    EXPECT_FALSE(Game::save_bool);
    EXPECT_EQ(files.writes().size(), 3u);
    // The storage is a local of this test and is gone before TearDown runs.
    services_.use_storage(nullptr);
}

// Level 42 and gold 12345 differ from the defaults, so Game shows whether the file was read.
constexpr const char* good_file =
    R"({"music":true,"gold":12345,"level":42,"skin":[1,3,0,0,0,0,0,0,0],"is_use_skin":0,"pingJia":false,)"
    R"("help":false,"noAds":false,"day":1,"day_time":0,"mon_time":0,"vibration":true,"game_ads_click":false})";

struct RefusalCase {
    const char* name;
    test_support::Call call;
    int error_number;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class SaveReadRefusedTest : public SaveTest, public testing::WithParamInterface<RefusalCase> {
protected:
    // A negative count fails until the test sets it to 0. The file is written with a plain stream,
    // so the fault touches the game's own calls alone.
    void refuse(int failures) {
        write_save_file(good_file);
        faults_.failing = GetParam().call;
        faults_.error_number = GetParam().error_number;
        faults_.failures_left = failures;
        use_faulty_storage();
    }
};

TEST_P(SaveReadRefusedTest, OnceOrTwiceIsRiddenOut) {
    // No step follows the load, so both failures must be absorbed by tries within it, and without
    // a warning.
    refuse(2);
    load();
    EXPECT_EQ(Game::level, 42);
    EXPECT_EQ(Game::gold, 12345);
    EXPECT_EQ(log_.count(LogLevel::warning), 0);
    EXPECT_EQ(names_in(data_), std::vector<std::string>{"player01.json"});
}

// A good file the system will not read now is no bad file: it stays where it is, untouched, the game plays
// on, and save requests wait until a read gets through and brings the file's progress back into Game.
TEST_P(SaveReadRefusedTest, ForLongerLeavesTheFileAloneUntilAReadGetsThrough) {
    refuse(-1);
    load();
    EXPECT_EQ(Game::level, 1);
    ASSERT_EQ(log_.count(LogLevel::warning), 1);
    EXPECT_TRUE(log_.has_warning_containing(std::strerror(GetParam().error_number)));
    // The log must name the system's error. A refused fstat in particular must not be taken for a
    // path of the wrong type.
    EXPECT_FALSE(log_.has_warning_containing("not a regular file"));

    Game::save_bool = true;
    step(30);
    EXPECT_TRUE(Game::save_bool) << "the request waits";
    EXPECT_EQ(read_bytes(file()), good_file);
    EXPECT_EQ(names_in(data_), std::vector<std::string>{"player01.json"});
    EXPECT_EQ(log_.count(LogLevel::warning), 1);

    // Heals the system. The next frame reads the file into Game before it serves the waiting
    // request, so the bytes stay the same even if they are written again.
    faults_.failures_left = 0;
    step();
    EXPECT_FALSE(Game::save_bool);
    EXPECT_EQ(Game::level, 42);
    EXPECT_EQ(Game::gold, 12345);
    EXPECT_EQ(read_bytes(file()), good_file);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SaveReadRefusedTest,
                         testing::Values(RefusalCase{"eio_on_read", test_support::Call::read, EIO},
                                         RefusalCase{"eintr_on_open", test_support::Call::open_file, EINTR},
                                         RefusalCase{"emfile_on_open", test_support::Call::open_file, EMFILE},
                                         RefusalCase{"eacces_on_open", test_support::Call::open_file, EACCES},
                                         RefusalCase{"eio_on_fstat", test_support::Call::fstat, EIO}));

TEST_F(SaveTest, UnreadableFileOnALaterLoadKeepsTheProgressInGame) {
    write_save_file(good_file);
    use_faulty_storage();
    load();
    Game::gold = 20000;
    Game::save_bool = true;
    step();
    // Set after a load and a save have worked. Unlike in the test above, Game already holds the
    // file's progress, so a save may replace the file although it cannot be read.
    faults_.failing = test_support::Call::read;
    faults_.error_number = EIO;
    faults_.failures_left = -1;
    // Changed without a save: the failed reload has to leave it alone, and the next save must
    // carry it.
    Game::level = 43;
    reload();
    EXPECT_EQ(Game::gold, 20000) << "Game still holds what this process read and saved";
    Game::save_bool = true;
    step();
    EXPECT_FALSE(Game::save_bool);
    EXPECT_NE(read_bytes(file()).find(R"("gold":20000,"level":43)"), std::string::npos);
}

// Once renamed into place the new file is written; an unflushed folder must not make every frame write it
// again.
TEST_F(SaveTest, UnflushedFolderIsWrittenOnceAndWarnedAboutNotRetried) {
    // The first save uses the ordinary storage, so the counter below starts with the changed one.
    load();
    int renames = 0;
    faults_.after_call = [&renames](test_support::Call call) {
        // The comparison adds 1 for a rename and 0 for other calls.
        renames += call == test_support::Call::rename;
    };
    faults_.failing = test_support::Call::fsync_folder;
    faults_.error_number = EIO;
    faults_.failures_left = -1;
    use_faulty_storage();
    Game::gold = 900;
    Game::save_bool = true;
    // Ten seconds of frames; a retry in each would show as hundreds of renames.
    step(600);
    EXPECT_EQ(renames, 1);
    EXPECT_FALSE(Game::save_bool);
    EXPECT_NE(read_bytes(file()).find(R"("gold":900)"), std::string::npos);
    EXPECT_EQ(log_.count(LogLevel::warning), 1);
    EXPECT_FALSE(log_.has_warning_containing("cannot write"));
}

struct WriteFaultCase {
    const char* name;
    test_support::Call call;
    int error_number;
    // A cap on how much a single write call accepts. With 7, the 198 bytes of this save need at
    // least 29 calls, so the storage has to carry on after short writes.
    std::size_t most_bytes_per_write;
    // Calls that fail: -1 for every one until the test heals the disk, where the game has to wait; a few
    // where the storage itself gets the write through.
    int failures;
    bool fails() const { return failures < 0; }
};

void PrintTo(const WriteFaultCase& c, std::ostream* out) { *out << c.name; }

class SaveWriteFaultTest : public SaveTest, public testing::WithParamInterface<WriteFaultCase> {};

TEST_P(SaveWriteFaultTest, GameKeepsRunningWarnsOnceRetriesAndRecovers) {
    const WriteFaultCase& test = GetParam();
    write_save_file(good_file);
    // Loads before the fault is set, so the file's values are in Game and the save is the step
    // that fails.
    load();
    faults_.failing = test.call;
    faults_.error_number = test.error_number;
    faults_.failures_left = test.failures;
    faults_.most_bytes_per_write = test.most_bytes_per_write;
    use_faulty_storage();
    Game::gold = 13000;
    Game::save_bool = true;
    step(20);
    // Game does not change after this, so the same text is expected whether the save went through
    // at once or after the disk healed.
    const std::string saved = UsePlayer::from_game().to_json();
    if (test.fails()) {
        EXPECT_TRUE(Game::save_bool);
        EXPECT_EQ(read_bytes(file()), good_file) << "the old file stands whole";
        EXPECT_EQ(names_in(data_), std::vector<std::string>{"player01.json"}) << "no temporary file left";
        ASSERT_EQ(log_.count(LogLevel::warning), 1);
        EXPECT_TRUE(log_.has_warning_containing(std::strerror(test.error_number)));
        // Only the rows that fail for good need healing and one more frame; the others must be
        // finished by now with no warning.
        faults_.failures_left = 0;
        step();
    }
    EXPECT_FALSE(Game::save_bool);
    EXPECT_EQ(read_bytes(file()), saved);
    EXPECT_EQ(log_.count(LogLevel::warning), test.fails() ? 1 : 0);
}

// The first five rows break one stage of a save each and need the game to retry. The last two,
// three interrupted writes and writes of seven bytes, must be overcome by the storage itself.
INSTANTIATE_TEST_SUITE_P(
    Faults, SaveWriteFaultTest,
    testing::Values(WriteFaultCase{"disk_full", test_support::Call::write, ENOSPC, 0, -1},
                    WriteFaultCase{"eio_on_fsync", test_support::Call::fsync_file, EIO, 0, -1},
                    WriteFaultCase{"exdev_on_rename", test_support::Call::rename, EXDEV, 0, -1},
                    WriteFaultCase{"eacces_on_create", test_support::Call::create_file, EACCES, 0, -1},
                    WriteFaultCase{"eio_on_close", test_support::Call::close, EIO, 0, -1},
                    WriteFaultCase{"interrupted_writes", test_support::Call::write, EINTR, 0, 3},
                    WriteFaultCase{"short_writes", test_support::Call::write, 0, 7, 0}));

// Kills a child process after each system call of one save in turn, then starts afresh in this process:
// the file must hold the old text or the new one, whole, and the progress must be the one or the other.
TEST_F(SaveTest, CrashAtAnyStepOfAWriteLeavesTheOldFileOrTheNewOne) {
    constexpr int finished = 0;
    // The exit code tells the parent which call came last: 10 plus the call's number. 0 is left
    // for a save that ran to its end. Exit codes keep just eight bits, so the sum must stay below
    // 256.
    constexpr int killed_base = 10;
    std::set<test_support::Call> killed_after;
    std::string new_file;
    // Has no end condition of its own: it stops when a child completes its save before reaching
    // call kill_at, which means every earlier call has had its turn.
    for (int kill_at = 1;; ++kill_at) {
        // Puts the old file back, since the round before may have left the new one.
        write_save_file(good_file);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child saves one level's progress and dies after call number kill_at of that save.
            faults_.most_bytes_per_write = 64;
            use_faulty_storage();
            load();
            int calls = 0;
            // Installed after the load, so only the calls of the save are counted.
            faults_.after_call = [&calls, kill_at](test_support::Call call) {
                // Leaves at once, as a crash would: no destructors run, and the child never
                // reaches the TearDown that deletes the folder it shares with the parent.
                if (++calls == kill_at) ::_exit(killed_base + static_cast<int>(call));
            };
            Game::level = 43;
            Game::gold = 20000;
            Game::save_bool = true;
            step();
            ::_exit(finished);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);

        // Statics survive from round to round in this process, so they are reset to make the next
        // load behave like one in a new process.
        Game::reset_to_defaults();
        Save::file_known = false;
        // A scene of its own, so that scene_ is still unloaded when the next child is forked and
        // loads it.
        engine::Scene fresh{[](engine::Scene& scene) { scene.create_object("save").add_component<Save>(); }};
        fresh.set_platform(&services_);
        fresh.load();
        const std::string text = read_bytes(file());
        // Checked after the fresh load, so a temporary file left by the killed child must be gone
        // by then.
        EXPECT_EQ(names_in(data_), std::vector<std::string>{"player01.json"}) << "after call " << kill_at;
        if (code == finished) {
            new_file = text;
            break;
        }
        killed_after.insert(static_cast<test_support::Call>(code - killed_base));
        EXPECT_TRUE(text == good_file || text.find(R"("gold":20000,"level":43)") != std::string::npos)
            << "after call " << kill_at << ": " << text;
        // Level and gold must belong together; level 42 with gold 20000 would be a mix of two
        // saves.
        EXPECT_TRUE((Game::level == 42 && Game::gold == 12345) || (Game::level == 43 && Game::gold == 20000))
            << "after call " << kill_at;
        ASSERT_LT(kill_at, 100);
    }
    EXPECT_NE(new_file.find(R"("gold":20000,"level":43)"), std::string::npos) << new_file;
    // Shows that the kills really covered each stage of a save, from creating the file to flushing
    // the folder.
    for (const test_support::Call call :
         {test_support::Call::create_file, test_support::Call::write, test_support::Call::fsync_file,
          test_support::Call::rename, test_support::Call::fsync_folder})
        EXPECT_TRUE(killed_after.count(call)) << "no kill after call kind " << static_cast<int>(call);
}

TEST_F(SaveTest, AdsTimeCountsDownByScaledFrameTimeUntilZero) {
    load();
    Game::ads_time = 1.0f;
    scene_.time().set_time_scale(0.5f);
    step(6);
    EXPECT_NEAR(Game::ads_time, 1.0f - 6 * 0.5f * frame_seconds, 1e-5f);

    // Less than one scaled frame of about 0.0083, so a single step takes it to about -0.0073. It
    // is not clamped to zero, and once below it the value stays exactly as it is.
    Game::ads_time = 0.001f;
    step();
    const float below_zero = Game::ads_time;
    EXPECT_LT(below_zero, 0.0f);
    step(3);
    EXPECT_EQ(Game::ads_time, below_zero);
}

// Uses no fixture, so it sees the real clock. The five seconds allow for a delay between the two
// readings.
TEST(SaveClock, CountsSecondsSince1970) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    EXPECT_NEAR(static_cast<double>(Save::unix_time()), static_cast<double>(seconds.count()), 5.0);
}

}  // namespace

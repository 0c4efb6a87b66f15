#include "platform/storage/file_storage.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/headless_services.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Real files in a fresh folder of its own per test.
class FileStorageTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  (std::string("skyraid-storage-") + test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path folder_;
    platform::FileStorage storage_;
    std::string error_;
};

TEST_F(FileStorageTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(storage_.write_atomically(path("save.json"), "first", error_)) << error_;
    ASSERT_TRUE(storage_.write_atomically(path("save.json"), std::string("sec\0ond", 7), error_)) << error_;
    EXPECT_EQ(storage_.read(path("save.json"), error_), std::string("sec\0ond", 7));
    EXPECT_EQ(names(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(storage_.exists(path("save.json")));
}

TEST_F(FileStorageTest, FailedRenameRemovesTheTemporaryFile) {
    // A folder with something in it cannot be renamed over, by anyone.
    fs::create_directories(folder_ / "save.json" / "inside");
    EXPECT_FALSE(storage_.write_atomically(path("save.json"), "new", error_));
    EXPECT_NE(error_.find("rename"), std::string::npos) << error_;
    EXPECT_EQ(names(), std::vector<std::string>{"save.json"});
}

TEST_F(FileStorageTest, FailedWriteLeavesTheOldFileAlone) {
    write_bytes(folder_ / "save.json", "old");
    // The temporary file's own name taken by a folder: the write fails before the old file is touched.
    fs::create_directory(folder_ / ("save.json.tmp-" + std::to_string(::getpid())));
    EXPECT_FALSE(storage_.write_atomically(path("save.json"), "new", error_));
    EXPECT_FALSE(error_.empty());
    EXPECT_EQ(read_bytes(folder_ / "save.json"), "old");
}

TEST_F(FileStorageTest, WriteIntoAMissingOrBlockedFolderFails) {
    EXPECT_FALSE(storage_.write_atomically(path("missing/save.json"), "new", error_));
    EXPECT_NE(error_.find("missing"), std::string::npos) << error_;
    write_bytes(folder_ / "plain", "");
    EXPECT_FALSE(storage_.write_atomically(path("plain/save.json"), "new", error_));
    EXPECT_EQ(names(), std::vector<std::string>{"plain"});
}

TEST_F(FileStorageTest, ReadFailsWithAReasonForMissingFilesAndFolders) {
    EXPECT_FALSE(storage_.read(path("missing"), error_));
    EXPECT_NE(error_.find("No such file"), std::string::npos) << error_;
    fs::create_directory(folder_ / "sub");
    error_.clear();
    EXPECT_FALSE(storage_.read(path("sub"), error_));
    EXPECT_FALSE(error_.empty());
    EXPECT_FALSE(storage_.exists(path("sub")));
    EXPECT_FALSE(storage_.exists(path("missing")));
    write_bytes(folder_ / "empty", "");
    EXPECT_EQ(storage_.read(path("empty"), error_), "");
}

TEST_F(FileStorageTest, MoveAsideNeverReplacesAnExistingTarget) {
    write_bytes(folder_ / "bad", "bad");
    write_bytes(folder_ / "older", "older");
    EXPECT_FALSE(storage_.move_aside(path("bad"), path("older"), error_));
    EXPECT_FALSE(error_.empty());
    EXPECT_EQ(read_bytes(folder_ / "older"), "older");
    EXPECT_EQ(read_bytes(folder_ / "bad"), "bad");

    fs::create_directory(folder_ / "empty_folder");
    EXPECT_FALSE(storage_.move_aside(path("bad"), path("empty_folder"), error_));

    ASSERT_TRUE(storage_.move_aside(path("bad"), path("aside"), error_)) << error_;
    EXPECT_EQ(read_bytes(folder_ / "aside"), "bad");
    EXPECT_FALSE(fs::exists(folder_ / "bad"));
    EXPECT_FALSE(storage_.move_aside(path("bad"), path("again"), error_)) << "nothing left to move";
}

TEST_F(FileStorageTest, MakeFolderCreatesParentsAndRefusesAFileInTheWay) {
    ASSERT_TRUE(storage_.make_folder(path("a/b/c"), error_)) << error_;
    EXPECT_TRUE(fs::is_directory(folder_ / "a/b/c"));
    EXPECT_TRUE(storage_.make_folder(path("a/b/c"), error_)) << "an existing folder is fine";
    write_bytes(folder_ / "plain", "");
    EXPECT_FALSE(storage_.make_folder(path("plain"), error_));
    EXPECT_FALSE(storage_.make_folder(path("plain/sub"), error_));
    EXPECT_FALSE(error_.empty());
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(HeadlessServices, DataFolderFollowsXdgThenHomeThenTheWorkingFolder) {
    ScopedVariable home("HOME", "/home/pilot");
    {
        ScopedVariable data_home("XDG_DATA_HOME", "/data");
        EXPECT_EQ(headless::HeadlessServices().persistent_data_path(), "/data/Skyraid/Skyraid");
    }
    {
        ScopedVariable data_home("XDG_DATA_HOME", "");
        EXPECT_EQ(headless::HeadlessServices().persistent_data_path(),
                  "/home/pilot/.local/share/Skyraid/Skyraid");
    }
    ScopedVariable no_data_home("XDG_DATA_HOME", nullptr);
    ScopedVariable no_home("HOME", nullptr);
    headless::HeadlessServices services;
    EXPECT_EQ(services.persistent_data_path(), "./skyraid-data");
    services.set_persistent_data_path("/tmp/elsewhere");
    EXPECT_EQ(services.persistent_data_path(), "/tmp/elsewhere");
}

TEST(HeadlessServices, RemembersVibrationsLinksAndLanguage) {
    headless::HeadlessServices services;
    EXPECT_FALSE(services.supports_image_effects());
    services.vibrate();
    services.vibrate();
    EXPECT_EQ(services.vibrations(), 2);
    services.open_url("market://details?id=example");
    EXPECT_EQ(services.last_url(), "market://details?id=example");
    EXPECT_EQ(services.system_language(), "English");
    services.set_language("ChineseSimplified");
    EXPECT_EQ(services.system_language(), "ChineseSimplified");
}

}  // namespace

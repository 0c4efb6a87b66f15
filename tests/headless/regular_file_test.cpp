/*
 * Reads files through a size-limited reader and checks the text it returns, or the exact message
 * it leaves when it refuses. The fixture gives each test a folder of its own, fills one file there
 * on request and removes the folder afterwards. An empty result means refusal, and the reason is
 * then in the shared error string.
 */
#include "platform/storage/regular_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t limit_bytes = 64;

// A fresh folder per test, holding whatever the test puts there.
class RegularFileTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep test runs that go on at the same time out of each
        // other's folders.
        folder_ = fs::temp_directory_path() /
                  (std::string("skyraid-regular-file-") + test->name() + "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Overwrites the same file on each call. The stream is a temporary that closes at the end of
    // its statement, so the bytes are in the file before the path is returned.
    std::string file_of(std::size_t bytes) const {
        const std::string path = (folder_ / "script.txt").string();
        std::ofstream(path, std::ios::binary) << std::string(bytes, 'x');
        return path;
    }

    fs::path folder_;
    std::string error_;
};

TEST_F(RegularFileTest, ReadsAFileUpToTheLimit) {
    // An empty file is a valid text, not a failure, and the limit itself is still allowed.
    for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, limit_bytes}) {
        const std::optional<std::string> text =
            platform::read_regular_file(file_of(bytes), limit_bytes, error_);
        ASSERT_TRUE(text) << error_;
        EXPECT_EQ(*text, std::string(bytes, 'x'));
    }
}

TEST_F(RegularFileTest, RefusesAFileOverTheLimit) {
    EXPECT_FALSE(platform::read_regular_file(file_of(limit_bytes + 1), limit_bytes, error_));
    EXPECT_EQ(error_, "larger than 64 bytes");
}

// Devices never end and a FIFO without a writer would block the open: neither may be read at all.
TEST_F(RegularFileTest, RefusesWhatIsNotARegularFile) {
    const std::string fifo = (folder_ / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/zero"), fifo, folder_.string()}) {
        // Cleared so that the message from the path before cannot pass for this one's.
        error_.clear();
        EXPECT_FALSE(platform::read_regular_file(path, limit_bytes, error_)) << path;
        EXPECT_EQ(error_, "not a regular file") << path;
    }
}

TEST_F(RegularFileTest, ReportsAMissingFile) {
    EXPECT_FALSE(platform::read_regular_file((folder_ / "missing.txt").string(), limit_bytes, error_));
    EXPECT_EQ(error_, "cannot open: No such file or directory");
}

}  // namespace

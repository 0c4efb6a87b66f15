#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace test_support {

/// A test with a real folder of its own on the disk, made empty before the test and removed after it; its
/// name is `prefix`, the test's name and the process id, so parallel runs never share one.
class FreshFolderTest : public testing::Test {
protected:
    explicit FreshFolderTest(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  (prefix_ + test->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    /// The path of `name` in the folder.
    std::string path(const char* name) const { return (folder_ / name).string(); }

    std::filesystem::path folder_;

private:
    std::string prefix_;
};

}  // namespace test_support

/*
 * Checks a storage that takes writes at once and carries them out on its own thread through a
 * second storage. The tests hand over texts with write_soon, wait with finish_writes or by
 * destroying the storage, and then compare the files, the reads and the outcomes collected by
 * finished_writes. A gated storage underneath can hold a write back or make it fail, which makes
 * the timing repeatable. The underlying storage is declared first in each test, so it outlives the
 * writer that still uses it while ending.
 */
#include "platform/storage/writer_thread_storage.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../support/fresh_folder_test.h"
#include "../support/gated_storage.h"
#include "../support/log_capture.h"
#include "platform/storage/file_storage.h"

namespace {

namespace fs = std::filesystem;
using test_support::GatedStorage;

// Goes past the storage under test to see what is really on the disk; a file that cannot be opened
// reads as an empty string.
std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// What a read through the storage answers for `path`, or "(status N)" when it is no whole file.
std::string read_text(const engine::Storage& storage, const std::string& path) {
    const engine::ReadResult result = storage.read(path, 1024);
    if (result.status != engine::ReadStatus::ok)
        return "(status " + std::to_string(static_cast<int>(result.status)) + ")";
    return result.contents;
}

// Real files in a fresh folder of its own per test.
class WriterThreadStorageTest : public test_support::FreshFolderTest {
protected:
    WriterThreadStorageTest() : FreshFolderTest("skyraid-writer-") {}
};

TEST_F(WriterThreadStorageTest, WritesLandInOrderAndAWaitingTextGivesWayToTheNewest) {
    GatedStorage files;
    platform::WriterThreadStorage saves(files);
    const std::string a = path("a.json");
    const std::string b = path("b.json");

    // With the gate closed the first write cannot complete, so the later ones have to queue behind
    // it.
    files.close_gate();
    EXPECT_FALSE(saves.write_soon(a, "a1").has_value()) << "the write is handed over, not done";
    // Waits until the writer has taken a1. If a2 were handed over sooner, it could replace a1
    // while that was still queued, and a1 would never be written.
    files.wait_for_writes(1);
    // While a1 is being written, a2 waits; a3 takes its place in the queue, ahead of b.
    saves.write_soon(a, "a2");
    saves.write_soon(b, "b1");
    saves.write_soon(a, "a3");
    EXPECT_EQ(read_text(saves, a), "a3") << "reads answer the newest text before it is on the disk";
    EXPECT_TRUE(saves.exists(b));
    EXPECT_FALSE(fs::exists(b));
    // The size limit holds for a text still waiting in memory too: a3 is two bytes and the limit
    // is one.
    EXPECT_EQ(saves.read(a, 1).status, engine::ReadStatus::too_large);

    files.open_gate();
    saves.finish_writes();
    // Four texts were handed over but three are written: a2 was replaced before its turn, and a3
    // kept its place ahead of b1.
    const std::vector<GatedStorage::Write> expected{{a, "a1"}, {a, "a3"}, {b, "b1"}};
    EXPECT_EQ(files.writes(), expected);
    EXPECT_EQ(read_bytes(a), "a3");
    EXPECT_EQ(read_bytes(b), "b1");
    const std::vector<engine::WriteOutcome> outcomes = saves.finished_writes();
    ASSERT_EQ(outcomes.size(), 3u);
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].path, expected[i].first);
        EXPECT_EQ(outcomes[i].contents, expected[i].second);
        EXPECT_TRUE(outcomes[i].written);
    }
    EXPECT_TRUE(saves.finished_writes().empty()) << "each outcome is given once";
}

TEST_F(WriterThreadStorageTest, FailedWriteIsReportedKeepsItsTextAndTheNextOneGoesThrough) {
    GatedStorage files;
    platform::WriterThreadStorage saves(files);
    const std::string a = path("a.json");
    std::string error;
    // Written straight to the underlying storage, and before the failure is armed, since this
    // write would otherwise use it up.
    ASSERT_TRUE(files.write_atomically(a, "old", error));

    files.fail_next_writes(1);
    saves.write_soon(a, "new");
    saves.finish_writes();
    std::vector<engine::WriteOutcome> outcomes = saves.finished_writes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].written);
    EXPECT_EQ(outcomes[0].error, "disk full");
    EXPECT_EQ(read_bytes(a), "old");
    // The disk still holds the old text here, so this answer can only come from what the storage
    // keeps in memory.
    EXPECT_EQ(read_text(saves, a), "new") << "what the game saved is not lost to the failure";

    saves.write_soon(a, "newer");
    saves.finish_writes();
    outcomes = saves.finished_writes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].written);
    EXPECT_EQ(read_bytes(a), "newer");
    // Once on the disk, reads go to the file again.
    std::ofstream(a, std::ios::trunc) << "changed on the disk";
    EXPECT_EQ(read_text(saves, a), "changed on the disk");
}

TEST_F(WriterThreadStorageTest, RenamesWaitForTheWritesHandedOverBeforeThem) {
    GatedStorage files;
    platform::WriterThreadStorage saves(files);
    const std::string a = path("a.json");
    saves.write_soon(a, "a1");
    std::string error;
    // No finish_writes comes first: the rename itself has to wait for a1, or there might be no
    // file to move yet.
    ASSERT_TRUE(saves.move_aside(a, path("a.json.bad"), error)) << error;
    EXPECT_EQ(read_bytes(path("a.json.bad")), "a1");
    EXPECT_EQ(read_text(saves, a), "(status 1)") << "moved away: missing";
}

TEST_F(WriterThreadStorageTest, EndingWithWritesPendingPutsTheLastOnTheDisk) {
    const std::string a = path("a.json");
    {
        // The inner scope destroys the writer before the file storage, and all checks follow after
        // both are gone.
        platform::FileStorage files;
        platform::WriterThreadStorage saves(files);
        // Each write flushes to the disk, so these are still on their way when the storage goes.
        for (const char* text : {"first", "second", "last"}) saves.write_soon(a, text);
    }
    EXPECT_EQ(read_bytes(a), "last");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no temporary file left";
}

// The look for the temporary files a crashed run left waits for the writer thread's next write, or for the
// storage's end when nothing is written; either way they go, and the write itself leaves none.
TEST_F(WriterThreadStorageTest, TemporariesACrashLeftGoBeforeTheNextWriteOrAtTheEnd) {
    const std::string a = path("a.json");
    const std::string left = a + ".tmp-1";
    // The first pass leaves a.json behind, so the second one, which writes nothing, also ends with
    // exactly one file in the folder.
    for (const bool writes : {true, false}) {
        std::ofstream(left) << "cut short";
        {
            platform::FileStorage files;
            platform::WriterThreadStorage saves(files);
            saves.remove_temporaries(a);
            EXPECT_TRUE(fs::exists(left)) << "the start does not list the folder";
            if (writes) {
                saves.write_soon(a, "saved");
                // Waiting here makes sure the writer thread has done its clean-up and its write
                // before the folder is looked at.
                saves.finish_writes();
                EXPECT_FALSE(fs::exists(left)) << "looked for before the write";
                EXPECT_EQ(read_bytes(a), "saved");
            }
        }
        EXPECT_FALSE(fs::exists(left)) << (writes ? "after a write" : "at the end");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
            << "only the save is left";
    }
}

// The outcomes are deliberately never collected, so the storage's end is the last chance to tell
// of the failure.
TEST_F(WriterThreadStorageTest, FailureNobodyTookIsLoggedAtTheEnd) {
    test_support::LogCapture log;
    {
        GatedStorage files;
        // Armed before the writer exists, so the only write of this test is the one that fails.
        files.fail_next_writes(1);
        platform::WriterThreadStorage saves(files);
        saves.write_soon(path("a.json"), "lost");
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::warning);
    EXPECT_NE(log.lines[0].second.find("a.json was not saved (disk full)"), std::string::npos);
}

}  // namespace

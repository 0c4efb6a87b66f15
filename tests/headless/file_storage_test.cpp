/*
 * Runs the file storage against real files in a fresh folder, and checks the headless services
 * that read text resources and choose the data folder. Writes go to a temporary file beside the
 * target that is then renamed over it, so the tests look both at the target's contents and at the
 * names left in the folder. Failures that a real disk won't give on demand come from a table of
 * system calls handed to the storage, in which one call is made to fail, fall short or be counted.
 */
#include "platform/storage/file_storage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../support/faulty_system_calls.h"
#include "../support/fresh_folder_test.h"
#include "../support/log_capture.h"
#include "platform/headless/headless_services.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing file shows up as a failed
// comparison with the expected text.
std::string read_bytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces what the file held. The temporary stream is closed at the end of the statement, so the
// bytes can be read as soon as this returns.
void write_bytes(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Real files in a fresh folder of its own per test.
class FileStorageTest : public test_support::FreshFolderTest {
protected:
    FileStorageTest() : FreshFolderTest("skyraid-storage-") {}

    // Sorted because a directory iterator has no fixed order. Folders and links are listed too,
    // but not what lies inside a folder, so comparing with an exact list also shows that nothing
    // else was left behind.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    static constexpr std::size_t limit = 1024;
    platform::FileStorage storage_;
    std::string error_;
};

TEST_F(FileStorageTest, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(storage_.write_atomically(path("save.json"), "first", error_)) << error_;
    // The length is given because the text has a zero byte in the middle: without it the string
    // would end after "sec", and the test would not show that all 7 bytes are kept.
    ASSERT_TRUE(storage_.write_atomically(path("save.json"), std::string("sec\0ond", 7), error_)) << error_;
    EXPECT_EQ(storage_.read(path("save.json"), limit).contents, std::string("sec\0ond", 7));
    EXPECT_EQ(names(), std::vector<std::string>{"save.json"});
    EXPECT_TRUE(storage_.exists(path("save.json")));
}

TEST_F(FileStorageTest, FailedRenameRemovesTheTemporaryFile) {
    // A folder with something in it cannot be renamed over, by anyone.
    fs::create_directories(folder_ / "save.json" / "inside");
    EXPECT_FALSE(storage_.write_atomically(path("save.json"), "new", error_));
    // The message has to name the step, which shows that the write got as far as the rename and
    // did not fail earlier.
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
    // Writing does not create the parent folder; that is left to make_folder.
    EXPECT_FALSE(storage_.write_atomically(path("missing/save.json"), "new", error_));
    EXPECT_NE(error_.find("missing"), std::string::npos) << error_;
    write_bytes(folder_ / "plain", "");
    EXPECT_FALSE(storage_.write_atomically(path("plain/save.json"), "new", error_));
    EXPECT_EQ(names(), std::vector<std::string>{"plain"});
}

// One thing that a read can find, and what the read must report about it with a limit of 8 bytes.
struct ReadCase {
    const char* name;
    // Makes what the read finds at folder/"it".
    std::function<void(const fs::path& folder)> make;
    engine::ReadStatus status;
    std::string contents;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Takes the parameter through WithParamInterface because FileStorageTest is already a test
// fixture; TestWithParam would bring in a second testing::Test base.
class FileStorageReadTest : public FileStorageTest, public testing::WithParamInterface<ReadCase> {};

TEST_P(FileStorageReadTest, TellsWhatItFound) {
    const ReadCase& test = GetParam();
    test.make(folder_);
    // The limit is inclusive: the 8 bytes of at_the_limit come back whole, while the 9 of
    // over_the_limit give too_large and no contents, not a cut-off text.
    const engine::ReadResult result = storage_.read(path("it"), 8);
    EXPECT_EQ(result.status, test.status) << result.error;
    EXPECT_EQ(result.contents, test.contents);
    EXPECT_EQ(result.error.empty(), test.status == engine::ReadStatus::ok) << result.error;
    // A file too large to read still exists, whereas a folder or a pipe under that name does not
    // count as an existing file.
    EXPECT_EQ(storage_.exists(path("it")),
              test.status == engine::ReadStatus::ok || test.status == engine::ReadStatus::too_large);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileStorageReadTest,
    testing::Values(
        ReadCase{"missing", [](const fs::path&) {}, engine::ReadStatus::missing, ""},
        ReadCase{"empty", [](const fs::path& f) { write_bytes(f / "it", ""); }, engine::ReadStatus::ok, ""},
        ReadCase{"at_the_limit", [](const fs::path& f) { write_bytes(f / "it", "12345678"); },
                 engine::ReadStatus::ok, "12345678"},
        ReadCase{"over_the_limit", [](const fs::path& f) { write_bytes(f / "it", "123456789"); },
                 engine::ReadStatus::too_large, ""},
        ReadCase{"folder", [](const fs::path& f) { fs::create_directory(f / "it"); },
                 engine::ReadStatus::not_regular_file, ""},
        // Opening a pipe for reading would wait for a writer for ever.
        ReadCase{"pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo((f / "it").c_str(), 0600), 0); },
                 engine::ReadStatus::not_regular_file, ""},
        ReadCase{"link_to_a_file",
                 [](const fs::path& f) {
                     write_bytes(f / "target", "linked");
                     // Reading follows a link to its target, unlike the creation of a temporary
                     // file, which must not write through one.
                     fs::create_symlink(f / "target", f / "it");
                 },
                 engine::ReadStatus::ok, "linked"}));

TEST_F(FileStorageTest, ReadOfAPathThroughAFileIsMissing) {
    // The system reports a file used as a folder with a different error from a name that isn't
    // there, yet callers must see plain missing in both cases.
    write_bytes(folder_ / "plain", "");
    EXPECT_EQ(storage_.read(path("plain/it"), limit).status, engine::ReadStatus::missing);
}

// The system's refusals are told apart from a missing file, with their error number.
TEST_F(FileStorageTest, RefusedReadIsAFailureWithTheSystemsReason) {
    write_bytes(folder_ / "it", "kept");
    // Each pair is a call to fail and the error it fails with. EINTR on opening is reported like
    // the others and not retried, in contrast to an interrupted write.
    const std::vector<std::pair<test_support::Call, int>> refusals = {{test_support::Call::open_file, EACCES},
                                                                      {test_support::Call::open_file, EMFILE},
                                                                      {test_support::Call::open_file, EINTR},
                                                                      {test_support::Call::fstat, EIO},
                                                                      {test_support::Call::read, EIO}};
    for (const auto& [call, error_number] : refusals) {
        test_support::FaultySystemCalls faults;
        faults.failing = call;
        faults.error_number = error_number;
        // One failure per round, so the second read on the same storage shows that a refusal
        // leaves nothing behind that would spoil later reads.
        faults.failures_left = 1;
        const platform::FileStorage storage(faults.table());
        const engine::ReadResult result = storage.read(path("it"), limit);
        EXPECT_EQ(result.status, engine::ReadStatus::failed) << result.error;
        EXPECT_EQ(result.error_number, error_number);
        EXPECT_NE(result.error.find(std::strerror(error_number)), std::string::npos) << result.error;
        EXPECT_EQ(storage.read(path("it"), limit).contents, "kept") << "the next read gets through";
    }
}

TEST_F(FileStorageTest, FileThatGrowsWhileReadIsStoppedAtTheLimit) {
    write_bytes(folder_ / "it", "");
    platform::SystemCalls endless = platform::SystemCalls::posix();
    int reads = 0;
    // Fills whatever buffer it is given and never reports the end, so the size limit is the one
    // thing that can stop the loop. The real file is empty, so fstat's size gives no hint of what
    // is coming.
    endless.read = [&reads](int, void* buffer, std::size_t size) -> ssize_t {
        ++reads;
        std::memset(buffer, '[', size);
        return static_cast<ssize_t>(size);
    };
    const engine::ReadResult result = platform::FileStorage(endless).read(path("it"), 10000);
    EXPECT_EQ(result.status, engine::ReadStatus::too_large);
    EXPECT_TRUE(result.contents.empty());
    // Three reads fit a buffer of 4096 bytes: two bring 8192, still under 10000, and the third
    // goes past it.
    EXPECT_EQ(reads, 3) << "reads stop once past the limit";
}

// A read stops without asking again once a short read has brought every byte fstat saw, and only then:
// reads handing back a few bytes at a time, or files longer than one read, still come in whole.
TEST_F(FileStorageTest, ReadsEndAtTheSizeSeenOrAtTheEnd) {
    const std::string longer(10000, 'x');
    for (const std::string& text : {std::string("a short file"), longer}) {
        write_bytes(folder_ / "it", text);
        // Zero means no cap. With a cap of 5, the 12 bytes of the short text arrive as 5, 5 and 2,
        // so a read shorter than the buffer must not be taken for the end while bytes are still
        // due.
        for (const std::size_t most_per_read : {std::size_t{0}, std::size_t{5}}) {
            platform::SystemCalls calls = platform::SystemCalls::posix();
            int reads = 0;
            calls.read = [&reads, most_per_read](int descriptor, void* buffer, std::size_t size) -> ssize_t {
                ++reads;
                return ::read(descriptor, buffer, most_per_read > 0 ? std::min(size, most_per_read) : size);
            };
            // The limit lies above both sizes, so it plays no part in when the reads stop.
            const engine::ReadResult result = platform::FileStorage(calls).read(path("it"), 20000);
            EXPECT_EQ(result.contents, text) << most_per_read;
            if (most_per_read == 0) {
                // The 10000 bytes come as 4096, 4096 and 1808; the last read is short and
                // completes the size seen, so no fourth read is made just to be told of the end.
                EXPECT_EQ(reads, text.size() < 4096 ? 1 : 3) << text.size();
            }
        }
    }
}

TEST_F(FileStorageTest, TemporaryFileIsCreatedAfreshNeverWrittenThroughALink) {
    write_bytes(folder_ / "victim", "untouched");
    // The temporary name is the target's name, ".tmp-" and the process id, so the test can put a
    // link exactly where the write will want its file.
    fs::create_symlink(folder_ / "victim", folder_ / ("save.json.tmp-" + std::to_string(::getpid())));
    ASSERT_TRUE(storage_.write_atomically(path("save.json"), "new", error_)) << error_;
    EXPECT_EQ(read_bytes(folder_ / "victim"), "untouched");
    EXPECT_EQ(read_bytes(folder_ / "save.json"), "new");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(names(), (std::vector<std::string>{"save.json", "victim"}));
}

// A name goes only if it is the target's own, then ".tmp-", then digits to the end: 123 and 77
// match, while an empty ending, 12a, another file's temporary and a .bad- copy stay.
TEST_F(FileStorageTest, RemovesOnlyItsOwnTemporaryFiles) {
    for (const char* name : {"save.json", "save.json.tmp-123", "save.json.tmp-", "save.json.tmp-12a",
                             "other.json.tmp-5", "save.json.bad-1700000000"})
        write_bytes(folder_ / name, name);
    fs::create_symlink(folder_ / "save.json", folder_ / "save.json.tmp-77");
    storage_.remove_temporaries(path("save.json"));
    EXPECT_EQ(names(), (std::vector<std::string>{"other.json.tmp-5", "save.json", "save.json.bad-1700000000",
                                                 "save.json.tmp-", "save.json.tmp-12a"}));
    EXPECT_EQ(read_bytes(folder_ / "save.json"), "save.json") << "a link goes, not what it points to";
    // A folder that does not exist is simply nothing to clean; the call has no way to report an
    // error and must just return.
    storage_.remove_temporaries(path("missing/save.json"));
}

// Once the rename is done the new file is what every read sees: a folder that cannot be flushed is no
// failed write (a caller would write again and again for nothing), only a warning.
TEST_F(FileStorageTest, UnflushedFolderAfterTheRenameIsAWarningNotAFailure) {
    test_support::LogCapture log;
    test_support::FaultySystemCalls faults;
    faults.failing = test_support::Call::fsync_folder;
    faults.error_number = EIO;
    faults.failures_left = -1;
    platform::FileStorage storage(faults.table());
    EXPECT_TRUE(storage.write_atomically(path("save.json"), "new", error_)) << error_;
    EXPECT_EQ(read_bytes(folder_ / "save.json"), "new");
    // Exactly one line, so the failed flush is logged once and the rest of the write logs nothing.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, engine::LogLevel::warning);
    EXPECT_NE(log.lines[0].second.find(std::strerror(EIO)), std::string::npos) << log.lines[0].second;
}

TEST_F(FileStorageTest, ShortAndInterruptedWritesStillWriteEverything) {
    test_support::FaultySystemCalls faults;
    // The 13 bytes need five writes that get through, 3+3+3+3+1, besides the two interrupted ones.
    // The loop must go on from the count each write returns and try again after EINTR.
    faults.most_bytes_per_write = 3;
    faults.failing = test_support::Call::write;
    faults.error_number = EINTR;
    faults.failures_left = 2;
    platform::FileStorage storage(faults.table());
    ASSERT_TRUE(storage.write_atomically(path("save.json"), "a longer text", error_)) << error_;
    EXPECT_EQ(read_bytes(folder_ / "save.json"), "a longer text");
}

TEST_F(FileStorageTest, MoveAsideNeverReplacesAnExistingTarget) {
    write_bytes(folder_ / "bad", "bad");
    write_bytes(folder_ / "older", "older");
    EXPECT_FALSE(storage_.move_aside(path("bad"), path("older"), error_));
    EXPECT_FALSE(error_.empty());
    EXPECT_EQ(read_bytes(folder_ / "older"), "older");
    EXPECT_EQ(read_bytes(folder_ / "bad"), "bad");

    // Even an empty folder counts as a target that is taken.
    fs::create_directory(folder_ / "empty_folder");
    EXPECT_FALSE(storage_.move_aside(path("bad"), path("empty_folder"), error_));

    ASSERT_TRUE(storage_.move_aside(path("bad"), path("aside"), error_)) << error_;
    EXPECT_EQ(read_bytes(folder_ / "aside"), "bad");
    EXPECT_FALSE(fs::exists(folder_ / "bad"));
    // The source went away with the successful move, so a second move must fail rather than pass
    // as done.
    EXPECT_FALSE(storage_.move_aside(path("bad"), path("again"), error_)) << "nothing left to move";
}

TEST_F(FileStorageTest, MakeFolderCreatesParentsAndRefusesAFileInTheWay) {
    ASSERT_TRUE(storage_.make_folder(path("a/b/c"), error_)) << error_;
    EXPECT_TRUE(fs::is_directory(folder_ / "a/b/c"));
    EXPECT_TRUE(storage_.make_folder(path("a/b/c"), error_)) << "an existing folder is fine";
    write_bytes(folder_ / "plain", "");
    EXPECT_FALSE(storage_.make_folder(path("plain"), error_));
    // A file in the place of a parent blocks the path just as one in the place of the folder
    // itself does.
    EXPECT_FALSE(storage_.make_folder(path("plain/sub"), error_));
    EXPECT_FALSE(error_.empty());
}

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    // A null value unsets the variable for the object's lifetime. The old value is copied into a
    // string because setenv may invalidate the pointer that getenv returned.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is unset again, not left as an empty string, since code
    // may tell the two apart.
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Kept as a bare pointer, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

// Every label of a build asks for the language file: the disk is read once per assets folder, and a
// folder set later is read afresh.
TEST_F(FileStorageTest, TextResourcesAreReadOncePerAssetsFolder) {
    // Each folder's text carries the folder's name, so the loaded title tells which folder it was
    // read from.
    for (const char* assets : {"first", "second"}) {
        fs::create_directories(folder_ / assets / "text");
        write_bytes(folder_ / assets / "text" / "English", std::string("title=") + assets + "\n");
    }
    headless::HeadlessServices services;
    services.set_assets_dir(path("first"));
    EXPECT_EQ(services.load_text("English"), "title=first\n");
    EXPECT_EQ(services.load_text("Chinese"), std::nullopt);
    // Both files change on disk after the first request. The old title and the missing Chinese
    // text must still come back, so a failed lookup is remembered as well as a found one.
    write_bytes(folder_ / "first" / "text" / "English", "title=changed\n");
    write_bytes(folder_ / "first" / "text" / "Chinese", "title=late\n");
    EXPECT_EQ(services.load_text("English"), "title=first\n");
    EXPECT_EQ(services.load_text("Chinese"), std::nullopt);
    services.set_assets_dir(path("second"));
    EXPECT_EQ(services.load_text("English"), "title=second\n");
}

TEST(HeadlessServices, DataFolderFollowsXdgThenHomeThenTheWorkingFolder) {
    ScopedVariable home("HOME", "/home/pilot");
    {
        // HOME is set at the same time, so this shows that XDG_DATA_HOME comes first.
        ScopedVariable data_home("XDG_DATA_HOME", "/data");
        EXPECT_EQ(headless::HeadlessServices().persistent_data_path(), "/data/Skyraid/Skyraid");
    }
    {
        // An empty XDG_DATA_HOME counts as unset and falls through to HOME.
        ScopedVariable data_home("XDG_DATA_HOME", "");
        EXPECT_EQ(headless::HeadlessServices().persistent_data_path(),
                  "/home/pilot/.local/share/Skyraid/Skyraid");
    }
    ScopedVariable no_data_home("XDG_DATA_HOME", nullptr);
    // Hides HOME a second time within this test. Destructors run in reverse order, so this one
    // puts back /home/pilot and the first then restores the value from before the test.
    ScopedVariable no_home("HOME", nullptr);
    headless::HeadlessServices services;
    EXPECT_EQ(services.persistent_data_path(), "./skyraid-data");
    // A path set by hand wins over whatever the environment would give.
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
    // English is the language reported until one is set.
    EXPECT_EQ(services.system_language(), "English");
    services.set_language("ChineseSimplified");
    EXPECT_EQ(services.system_language(), "ChineseSimplified");
}

}  // namespace

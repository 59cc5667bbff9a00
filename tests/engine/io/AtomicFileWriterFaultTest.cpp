// Every system call of an atomic replacement failed in turn, and the order of the calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "engine/io/FileOperations.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// One value for each call that RecordingFileOperations overrides, so that a test can choose the
// call to fail and find its place in the log.
enum class Step { CreateNew, Write, SyncFile, Close, Rename, Unlink, OpenFolder, SyncFolder };

// The "?" after the switch is reached only by a value that is none of the enumerators.
const char* NameOf(Step step) {
    switch (step) {
        case Step::CreateNew:
            return "CreateNew";
        case Step::Write:
            return "Write";
        case Step::SyncFile:
            return "SyncFile";
        case Step::Close:
            return "Close";
        case Step::Rename:
            return "Rename";
        case Step::Unlink:
            return "Unlink";
        case Step::OpenFolder:
            return "OpenFolder";
        case Step::SyncFolder:
            return "SyncFolder";
    }
    return "?";
}

// An entry of the log. The descriptor stays -1 for Rename and Unlink, which act on paths, and for
// a CreateNew or OpenFolder that failed.
struct Call {
    Step step;
    int descriptor = -1;  ///< the one acted on, or the one returned by CreateNew and OpenFolder
};

// The real calls, recorded; the one step named in `failing` fails with `error` instead of being made.
class RecordingFileOperations : public FileOperations {
public:
    // Empty means that no step fails on purpose. Unlink does not look at it, so the removal of a
    // temporary file still works while another step is failing.
    std::optional<Step> failing;
    // Put into errno by Fails when the step matches; the writer reads it as it would after a real
    // system call.
    int error = EIO;
    // In the order made, failed attempts included, so positions can be compared to prove which
    // step came first.
    std::vector<Call> calls;
    /// Most bytes one Write passes on; the rest is left for the writer to send again.
    std::size_t writeLimit = static_cast<std::size_t>(-1);
    /// Writes that fail with EINTR before the first one is made.
    int interruptedWrites = 0;

    // Logged after the call and not before it, because the descriptor to log is the result of the
    // call.
    int CreateNew(const fs::path& path) override {
        if (Fails(Step::CreateNew)) return Record(Step::CreateNew, -1);
        return Record(Step::CreateNew, System().CreateNew(path));
    }
    ssize_t Write(int descriptor, const char* data, std::size_t size) override {
        // Failed and interrupted attempts are logged too. A Write chosen to fail returns before
        // the interrupt count is looked at, so that count is then left as it was.
        Record(Step::Write, descriptor);
        if (Fails(Step::Write)) return -1;
        if (interruptedWrites > 0) {
            --interruptedWrites;
            errno = EINTR;
            return -1;
        }
        // A short write, as the system may make one: with a limit of 4093 and 10000 bytes to send
        // it returns 4093 at most, and the caller has to send the remaining bytes itself.
        return System().Write(descriptor, data, std::min(size, writeLimit));
    }
    int SyncFile(int descriptor) override {
        Record(Step::SyncFile, descriptor);
        return Fails(Step::SyncFile) ? -1 : System().SyncFile(descriptor);
    }
    int Close(int descriptor) override {
        Record(Step::Close, descriptor);
        // A failed close still frees the descriptor, as on Linux.
        const int result = System().Close(descriptor);
        return Fails(Step::Close) ? -1 : result;
    }
    int Rename(const fs::path& from, const fs::path& to) override {
        Record(Step::Rename, -1);
        return Fails(Step::Rename) ? -1 : System().Rename(from, to);
    }
    int Unlink(const fs::path& path) override {
        Record(Step::Unlink, -1);
        return System().Unlink(path);
    }
    int OpenFolder(const fs::path& path) override {
        if (Fails(Step::OpenFolder)) return Record(Step::OpenFolder, -1);
        return Record(Step::OpenFolder, System().OpenFolder(path));
    }
    int SyncFolder(int descriptor) override {
        Record(Step::SyncFolder, descriptor);
        return Fails(Step::SyncFolder) ? -1 : System().SyncFolder(descriptor);
    }

    /// Position of the first (or last) call of a step; calls.size() when there is none.
    std::size_t First(Step step) const {
        const auto found =
            std::find_if(calls.begin(), calls.end(), [step](const Call& c) { return c.step == step; });
        return static_cast<std::size_t>(found - calls.begin());
    }
    std::size_t Last(Step step) const {
        const auto found =
            std::find_if(calls.rbegin(), calls.rend(), [step](const Call& c) { return c.step == step; });
        // The distance from the match to rend() is its index plus one. With 5 calls and the match
        // at index 3, found is rbegin() + 1, the distance is 4 and the result 3.
        return found == calls.rend() ? calls.size() : static_cast<std::size_t>(calls.rend() - found - 1);
    }
    // Printed with a failed expectation, where a bare comparison of two positions would not tell
    // which calls were made.
    std::string Trace() const {
        std::string trace;
        for (const Call& call : calls) trace += std::string(NameOf(call.step)) + " ";
        return trace;
    }

private:
    // An empty optional is unequal to any step, so nothing fails by default. errno changes only on
    // a match, and the caller must then return -1 without another call that could overwrite it.
    bool Fails(Step step) {
        if (failing != step) return false;
        errno = error;
        return true;
    }
    // Hands the descriptor back so that CreateNew and OpenFolder can log and return in one
    // expression. The push_back may allocate memory and change errno on the way.
    int Record(Step step, int descriptor) {
        const int saved = errno;  // the call's errno is the writer's to read
        calls.push_back({step, descriptor});
        errno = saved;
        return descriptor;
    }
};

// Takes the names of direct entries only, hidden ones included, so a temporary file left beside
// the target shows up as an extra name.
std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(AtomicFileWriterSteps, DataIsSyncedBeforeTheRenameAndTheFolderAfterIt) {
    TempDir dir;
    const fs::path target = dir / "gameData.json";
    // Written without the recorder, so that the log holds the calls of the replacement alone.
    WriteFileAtomically(target, "old");
    RecordingFileOperations operations;
    WriteFileAtomically(target, "new", operations);
    ASSERT_EQ(ReadWholeFile(target), "new");

    const std::string trace = operations.Trace();
    const std::size_t rename = operations.First(Step::Rename);
    // A missing step gives calls.size() as its position. The rename is the pivot of the order
    // below, so the test stops here if there was none.
    ASSERT_LT(rename, operations.calls.size()) << trace;
    // Comparing the last Write with the first sync shows that no data was sent after it. A log
    // without a Write fails as well, since Last then gives calls.size(), which no position
    // exceeds.
    EXPECT_LT(operations.Last(Step::Write), operations.First(Step::SyncFile)) << trace;
    EXPECT_LT(operations.First(Step::SyncFile), rename) << trace;
    EXPECT_LT(rename, operations.First(Step::SyncFolder)) << trace;

    // The file synced is the one written, the folder synced the one opened.
    const int file = operations.calls[operations.First(Step::CreateNew)].descriptor;
    const int folder = operations.calls[operations.First(Step::OpenFolder)].descriptor;
    EXPECT_EQ(operations.calls[operations.First(Step::SyncFile)].descriptor, file);
    EXPECT_EQ(operations.calls[operations.First(Step::SyncFolder)].descriptor, folder);
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"gameData.json"});
}

// Each of these steps has to come before the rename, or the old bytes could not survive its
// failure. That includes OpenFolder: the folder is opened early, so running out of descriptors
// (EMFILE) is noticed while the old file is still in place.
TEST(AtomicFileWriterSteps, AFailureBeforeTheRenameKeepsTheOldFileAndRaisesNamingIt) {
    struct Case {
        Step step;
        int error;
    };
    // Each step once, failing as it does on a read-only folder, a full disk, a failing disk, ...
    for (const Case& fault :
         {Case{Step::CreateNew, EACCES}, Case{Step::CreateNew, EROFS}, Case{Step::Write, ENOSPC},
          Case{Step::SyncFile, EIO}, Case{Step::OpenFolder, EMFILE}, Case{Step::Rename, EXDEV}}) {
        // Built from the same error number that is injected, so the check does not depend on how
        // the system words its messages.
        const std::string errorText = std::error_code(fault.error, std::generic_category()).message();
        SCOPED_TRACE(std::string(NameOf(fault.step)) + ": " + errorText);
        TempDir dir;
        const fs::path target = dir / "settings.ini";
        WriteFileAtomically(target, "[a]\r\nold=1\r\n");
        RecordingFileOperations operations;
        operations.failing = fault.step;
        operations.error = fault.error;
        try {
            WriteFileAtomically(target, "[a]\r\nnew=2\r\n", operations);
            // ADD_FAILURE does not leave the test, so the checks of the file and the folder below
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const EngineError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(target.string()), std::string::npos) << message;
            EXPECT_NE(message.find(errorText), std::string::npos) << message;
        }
        EXPECT_EQ(ReadWholeFile(target), "[a]\r\nold=1\r\n");
        EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"settings.ini"}) << operations.Trace();
    }
}

// Once the rename is done the old content is gone, so an error here must not read like one that
// kept it. A caller can tell the two apart by the words "was replaced, but". The injected error is
// the default EIO.
TEST(AtomicFileWriterSteps, AFailureAfterTheRenameRaisesThatTheFileWasReplacedButMayNotBeOnDisk) {
    for (const Step step : {Step::Close, Step::SyncFolder}) {
        SCOPED_TRACE(NameOf(step));
        TempDir dir;
        const fs::path target = dir / "gameData.json";
        WriteFileAtomically(target, "old");
        RecordingFileOperations operations;
        operations.failing = step;
        try {
            WriteFileAtomically(target, "new", operations);
            ADD_FAILURE() << "no error";
        } catch (const EngineError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("'" + target.string() + "' was replaced, but"), std::string::npos)
                << message;
        }
        // Whole either way: the rename has taken place.
        EXPECT_EQ(ReadWholeFile(target), "new");
        EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"gameData.json"});
    }
}

TEST(AtomicFileWriterSteps, ShortAndInterruptedWritesStillGiveTheWholeFile) {
    TempDir dir;
    const fs::path target = dir / "big.txt";
    std::string text;
    // Gives 168890 bytes, so at 4093 bytes a call at least 42 writes have to succeed. As the
    // numbers keep changing, a piece that was lost, repeated or put in the wrong place would make
    // the comparison fail.
    for (int i = 0; i < 30000; ++i) text += std::to_string(i) + ",";
    RecordingFileOperations operations;
    operations.writeLimit = 4093;
    // The first three writes send nothing and report EINTR, which the writer must take as a reason
    // to try again and not as a failure.
    operations.interruptedWrites = 3;
    WriteFileAtomically(target, text, operations);
    EXPECT_EQ(ReadWholeFile(target), text);
}

// Stands for a clean-up that removes the new temporary file before the writer could lock it.
class TemporaryTakenAtCreation : public RecordingFileOperations {
public:
    // Only the name is removed, and only on the first call. The descriptor stays valid, so writes
    // through it would still succeed but reach a file that no path leads to; the writer has to
    // notice this and create another file.
    int CreateNew(const fs::path& path) override {
        const int descriptor = RecordingFileOperations::CreateNew(path);
        if (taken++ == 0) fs::remove(path);
        return descriptor;
    }
    // Counts the calls of CreateNew, not the removals: it ends at 2 although a single file was
    // removed.
    int taken = 0;
};

TEST(AtomicFileWriterSteps, ATemporaryFileRemovedBeforeItWasLockedIsReplacedByAFreshOne) {
    TempDir dir;
    const fs::path target = dir / "gameData.json";
    TemporaryTakenAtCreation operations;
    WriteFileAtomically(target, "saved", operations);
    // One creation for the file that was lost and one for its replacement; a third would mean that
    // the writer gave up a good file.
    EXPECT_EQ(operations.taken, 2);
    EXPECT_EQ(ReadWholeFile(target), "saved");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"gameData.json"});
}

}  // namespace
}  // namespace engine

/*
 * Drives AtomicFileWriter, WriteFileAtomically and ReadWholeFile on the real file system, with a
 * temporary folder for each test. The text goes to a temporary file beside the target, Close
 * renames it over the target, and a writer that fails or is destroyed early leaves the old file as
 * it was. NamesIn lists the folder afterwards to show that no temporary file stayed behind.
 * Failures are brought about by a size limit, an occupied target or a read-only folder.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

std::set<std::string> NamesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Makes every write beyond `bytes` fail with EFBIG, as a full disk would; works for root too.
class FileSizeLimit {
public:
    // The default action of SIGXFSZ ends the process; with the signal ignored, write returns an
    // error instead. It is therefore ignored before the limit drops. Only the soft limit is
    // lowered, which lets the destructor raise it again without special rights. Both settings hold
    // for the whole process.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undone with the limit first, so that the low limit is not in force while the signal has its
    // former action again.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

TEST(AtomicFileWriter, CreatesMissingFoldersAndWritesExactBytes) {
    TempDir dir;
    const fs::path target = dir / "a/b/c.txt";
    // The length is given because the text contains a zero byte: built from the literal alone, the
    // string would end after 10 of its 16 bytes.
    const std::string text("line\r\nzero\0byte\n", 16);
    WriteFileAtomically(target, text);
    EXPECT_EQ(ReadWholeFile(target), text);
    EXPECT_EQ(NamesIn(target.parent_path()), std::set<std::string>{"c.txt"});
}

TEST(AtomicFileWriter, ReplacesTheWholeFileOnlyAtClose) {
    TempDir dir;
    const fs::path target = dir / "save.json";
    // Longer than its replacement, so writing over it in place would leave a tail of old text
    // behind "new".
    WriteFileAtomically(target, "old content that is longer than the new one");

    AtomicFileWriter writer(target);
    writer.Write("new");
    EXPECT_EQ(ReadWholeFile(target), "old content that is longer than the new one");
    writer.Close();
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(ReadWholeFile(target), "new");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"save.json"});
}

TEST(AtomicFileWriter, LargeTextSpanningSeveralFlushes) {
    TempDir dir;
    std::string text;
    // Comes to 288890 bytes, handed over in 289 pieces, the last of them 890 bytes long.
    for (int i = 0; i < 50000; ++i) text += std::to_string(i) + "\n";
    AtomicFileWriter writer(dir / "big.txt");
    for (std::size_t at = 0; at < text.size(); at += 1000)
        writer.Write(std::string_view(text).substr(at, 1000));
    writer.Close();
    EXPECT_EQ(ReadWholeFile(dir / "big.txt"), text);
}

TEST(AtomicFileWriter, WriterDestroyedBeforeCloseLeavesOldFileAndNoTemporary) {
    TempDir dir;
    const fs::path target = dir / "settings.ini";
    WriteFileAtomically(target, "[a]\r\nk=v\r\n");
    {
        // The block ends without a Close, which leaves the removal of the temporary file to the
        // destructor.
        AtomicFileWriter writer(target);
        writer.Write("half of a new fi");
        EXPECT_EQ(NamesIn(dir.Path()).size(), 2u);  // target and the temporary file
    }
    EXPECT_EQ(ReadWholeFile(target), "[a]\r\nk=v\r\n");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"settings.ini"});
}

TEST(AtomicFileWriter, FailedWriteRaisesNamingTargetAndKeepsOldFile) {
    TempDir dir;
    const fs::path target = dir / "gameData.json";
    WriteFileAtomically(target, "good data");
    try {
        // Declared before the writer and thus destroyed after it, so the limit still holds while
        // the writer cleans up, and is lifted before the checks after the try block.
        FileSizeLimit limit(1024);
        AtomicFileWriter writer(target);
        // 200 KiB against a limit of 1 KiB: the failure may surface here or in Close, depending on
        // how much is buffered, and the try block covers both.
        writer.Write(std::string(200 * 1024, 'x'));
        writer.Close();
        FAIL() << "writing past the size limit succeeded";
    } catch (const EngineError& error) {
        EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
    }
    EXPECT_EQ(ReadWholeFile(target), "good data");
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"gameData.json"});
}

TEST(AtomicFileWriter, FailedRenameRaisesAndRemovesTemporary) {
    TempDir dir;
    const fs::path target = dir / "occupied";
    // A file cannot be renamed over a folder, so the write itself works and only the last step
    // fails.
    fs::create_directories(target / "inside");
    AtomicFileWriter writer(target);
    writer.Write("text");
    EXPECT_THROW(writer.Close(), EngineError);
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(NamesIn(dir.Path()), std::set<std::string>{"occupied"});
    EXPECT_TRUE(fs::is_directory(target / "inside"));
}

TEST(AtomicFileWriter, ReadOnlyFolderRaisesAndKeepsOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempDir dir;
    const fs::path target = dir / "locked/file.txt";
    WriteFileAtomically(target, "kept");
    // Without the write permission no temporary file can be created in the folder, while the old
    // file can still be read for the check below.
    fs::permissions(target.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_THROW(WriteFileAtomically(target, "lost"), EngineError);
    EXPECT_EQ(ReadWholeFile(target), "kept");
}

TEST(AtomicFileWriter, UseAfterCloseRaises) {
    TempDir dir;
    AtomicFileWriter writer(dir / "x");
    // Closing without a Write is a complete replacement too: it leaves an empty file.
    writer.Close();
    EXPECT_THROW(writer.Write("more"), EngineError);
    EXPECT_THROW(writer.Close(), EngineError);
    EXPECT_EQ(ReadWholeFile(dir / "x"), "");
}

TEST(AtomicFileWriter, ReplacedFileKeepsItsPermissions) {
    TempDir dir;
    const fs::path target = dir / "private.txt";
    WriteFileAtomically(target, "one");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    WriteFileAtomically(target, "two");
    // A newly created temporary file would bring its own permissions with it, so the writer has to
    // carry over those of the file it replaces.
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(AtomicFileWriter, MovedWriterCommitsAndTheEmptyOneDoesNothing) {
    TempDir dir;
    const fs::path target = dir / "moved.txt";
    AtomicFileWriter first(target);
    first.Write("abc");
    // The text already given to the first writer must move along, since the second one commits
    // "abcdef" and not just "def".
    AtomicFileWriter second(std::move(first));
    EXPECT_FALSE(first.IsOpen());  // NOLINT(bugprone-use-after-move): the moved-from state is the point
    second.Write("def");
    second.Close();
    EXPECT_EQ(ReadWholeFile(target), "abcdef");
}

TEST(ReadWholeFile, MissingFileRaisesNotFoundNamingIt) {
    TempDir dir;
    const fs::path path = dir / "nothing.here";
    try {
        ReadWholeFile(path);
        FAIL() << "no error for a missing file";
    } catch (const NotFoundError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

TEST(ReadWholeFile, FolderRaisesEngineError) {
    TempDir dir;
    EXPECT_THROW(ReadWholeFile(dir.Path()), EngineError);
}

}  // namespace
}  // namespace engine

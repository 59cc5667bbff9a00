/*
 * Checks that FileManager::CreatTextFile makes missing folders, writes exactly the given bytes and
 * leaves an existing file untouched until the writer is closed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "game/frame/FileManager.h"
#include "tests/support/TempDir.h"

namespace Common {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

TEST(FileManager, CreatTextFileMakesTheFolderAndWritesUtf8WithoutByteOrderMark) {
    TempDir dir;
    const fs::path path = dir / "new/folder/text.ini";
    TextFileWriter writer = FileManager::CreatTextFile(path);
    writer.Write("[角色]\r\n");
    writer.Write("名字=小明\r\n");
    writer.Close();
    EXPECT_EQ(engine::ReadWholeFile(path), "[角色]\r\n名字=小明\r\n");
}

TEST(FileManager, CreatTextFileReplacesTheWholeFileOnlyWhenClosed) {
    TempDir dir;
    const fs::path path = dir / "text.ini";
    engine::WriteFileAtomically(path, "a much longer old content");
    {
        // Leaves its block without Close, so the partial text must be dropped and the old file
        // kept.
        TextFileWriter abandoned = FileManager::CreatTextFile(path);
        abandoned.Write("partial");
    }
    EXPECT_EQ(engine::ReadWholeFile(path), "a much longer old content");

    TextFileWriter writer = FileManager::CreatTextFile(path);
    writer.Write("short");
    // Read while the writer is still open: written text must not reach the target before Close.
    EXPECT_EQ(engine::ReadWholeFile(path), "a much longer old content");
    writer.Close();
    EXPECT_EQ(engine::ReadWholeFile(path), "short");
    // Close is final; a later Write throws instead of being lost silently.
    EXPECT_THROW(writer.Write("more"), engine::EngineError);
}

}  // namespace
}  // namespace Common

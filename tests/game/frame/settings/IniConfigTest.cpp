/*
 * Pins down how IniConfig reads, changes and saves an ini file, working on real files in a
 * temporary folder per test. Reading is covered by a table of file texts with the entries expected
 * from them; the rest covers duplicates, the exact saved format, refused texts, failed saves and
 * several stores on one file. A store keeps its entries in memory and saves as part of each
 * change, so many tests open a second store on the same path to see what really reached the disk.
 * A value has three states that must stay distinct: text, empty text and null, the last for a key
 * without an equals sign.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/AtomicFileWriter.h"
#include "game/frame/settings/IniConfig.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempDir.h"

namespace Common {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// In an expected entry std::nullopt is a bare key without an equals sign, while "" is a key with
// nothing after the sign.
IniConfig::Map MapOf(std::vector<std::tuple<std::string, std::string, IniConfig::Value>> entries) {
    IniConfig::Map map;
    for (auto& [section, key, value] : entries) map.emplace(SectionPair{section, key}, value);
    return map;
}

// The angle brackets make blanks at the ends of keys and values visible and tell an empty value,
// <>, from a null one.
std::string Describe(const IniConfig::Map& map) {
    std::string text;
    for (const auto& [pair, value] : map) {
        text += "[" + pair.Section + "] <" + pair.Key + "> = " + (value ? "<" + *value + ">" : "null") + "\n";
    }
    return text;
}

struct ReadCase {
    const char* name;
    std::string fileText;
    IniConfig::Map expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// bytes of the struct.
void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.name; }

class IniConfigReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniConfigReading, ReadsTheEntries) {
    TempDir dir;
    const fs::path path = dir / "case.ini";
    engine::WriteFileAtomically(path, GetParam().fileText);
    IniConfig store(path);
    EXPECT_EQ(store.KeyPairs(), GetParam().expected) << "got:\n" << Describe(store.KeyPairs());
    // Reading must not normalise the file: line ends and the byte order mark stay as they were
    // until something is saved.
    EXPECT_EQ(engine::ReadWholeFile(path), GetParam().fileText) << "opening an existing file rewrote it";
}

// Lines are trimmed as a whole before they are split at the first equals sign. So "  key = value
// " gives the key "key " and the value " value", "a=b=c" gives a and "b=c", and "==" gives an
// empty key with the value "=". The comment test comes before trimming, which is why "   #kept
// here" is a key. Entries above the first header belong to the section ROOT. The names at the end
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniConfigReading,
    ::testing::Values(
        ReadCase{"CrLfWithByteOrderMark", "\xEF\xBB\xBF[UserInfo]\r\nIsLogin=True\r\nUID=42\r\n",
                 MapOf({{"UserInfo", "IsLogin", "True"}, {"UserInfo", "UID", "42"}})},
        ReadCase{"LfOnlyAndLastLineUnterminated", "[a]\nx=1\n[b]\nx=2",
                 MapOf({{"a", "x", "1"}, {"b", "x", "2"}})},
        ReadCase{"CrOnly", "[a]\rx=1\ry=2\r", MapOf({{"a", "x", "1"}, {"a", "y", "2"}})},
        ReadCase{"MixedLineEnds", "[a]\r\nx=1\ny=2\rz=3",
                 MapOf({{"a", "x", "1"}, {"a", "y", "2"}, {"a", "z", "3"}})},
        ReadCase{"LinesBeforeAnyHeaderAreRoot", "top=1\nbare\n[s]\nk=v\n",
                 MapOf({{"ROOT", "top", "1"}, {"ROOT", "bare", std::nullopt}, {"s", "k", "v"}})},
        ReadCase{"EmptyValueAndNullValue", "[s]\nempty=\nnovalue\n",
                 MapOf({{"s", "empty", ""}, {"s", "novalue", std::nullopt}})},
        ReadCase{"SecondEqualsBelongsToTheValue", "[s]\na=b=c\n==\n",
                 MapOf({{"s", "a", "b=c"}, {"s", "", "="}})},
        ReadCase{"BlanksAroundEqualsStay", "[s]\n  key = value  \n", MapOf({{"s", "key ", " value"}})},
        ReadCase{"CommentOnlyInTheFirstColumn", "#comment\n[s]\n# skipped=1\n   #kept here\n",
                 MapOf({{"s", "#kept here", std::nullopt}})},
        ReadCase{"BlankLinesSkipped", "\n   \n\t\n[s]\n \t \nk=v\n\n", MapOf({{"s", "k", "v"}})},
        ReadCase{"HeaderInsideNotTrimmed", "  [ spaced ]  \nk=v\n[]\nk=w\n",
                 MapOf({{" spaced ", "k", "v"}, {"", "k", "w"}})},
        ReadCase{"UnclosedHeaderIsAKey", "[open\n", MapOf({{"ROOT", "[open", std::nullopt}})},
        ReadCase{"CaseSensitive", "[S]\nk=1\n[s]\nK=2\nk=3\n",
                 MapOf({{"S", "k", "1"}, {"s", "K", "2"}, {"s", "k", "3"}})},
        ReadCase{"ChineseAndIdeographicSpaceTrimmed", "[角色]\n\xE3\x80\x80名字=小明\xE3\x80\x80\n",
                 MapOf({{"角色", "名字", "小明"}})},
        ReadCase{"EmptyFile", "", IniConfig::Map{}},
        ReadCase{"OnlyByteOrderMark", "\xEF\xBB\xBF", IniConfig::Map{}}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(IniConfig, DuplicatePairFailsNamingFileSectionAndKey) {
    TempDir dir;
    const fs::path path = dir / "dup.ini";
    engine::WriteFileAtomically(path, "[Hero]\nName=A\nPortrait-Normall=a.png\nName=B\n");
    engine::LogCapture log;
    // A try block instead of EXPECT_THROW, because the message is examined too. FAIL() leaves the
    // test if nothing is thrown.
    try {
        IniConfig store(path);
        FAIL() << "a duplicate key was accepted";
    } catch (const IniConfigError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path.string()), std::string::npos) << message;
        EXPECT_NE(message.find("'Hero'"), std::string::npos) << message;
        EXPECT_NE(message.find("'Name'"), std::string::npos) << message;
        EXPECT_NE(message.find("line 4"), std::string::npos) << message;
        EXPECT_TRUE(log.Contains(message, engine::LogLevel::Error));
    }
}

TEST(IniConfig, DuplicatesAcrossRootAndExplicitRootHeaderAndNullValues) {
    TempDir dir;
    // Three ways to repeat a pair: a key above all headers meets an explicit [ROOT], a bare key
    // meets the same key with a value, and a section is opened a second time after another one.
    for (const char* text : {"k=1\n[ROOT]\nk=2\n", "[s]\nk\nk=1\n", "[s]\nk=1\n[t]\n[s]\nk=2\n"}) {
        engine::WriteFileAtomically(dir / "dup.ini", text);
        EXPECT_THROW(IniConfig(dir / "dup.ini"), IniConfigError) << text;
    }
}

TEST(IniConfig, MissingFileIsCreatedEmptyWithItsFolder) {
    TempDir dir;
    const fs::path path = dir / "Config/deeper/GameCommonConfig.ini";
    IniConfig store(path);
    ASSERT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::file_size(path), 0u);
    EXPECT_TRUE(store.KeyPairs().empty());
    EXPECT_EQ(store.IniFilePath(), path);
}

TEST(IniConfig, UnreadableFileRaisesWithItsPath) {
    TempDir dir;
    const fs::path path = dir / "folder.ini";
    // A folder at the path exists but cannot be read as a file, and this does not depend on the
    // permissions of the user running the test.
    fs::create_directory(path);
    try {
        IniConfig store(path);
        FAIL() << "a folder was read as a file";
    } catch (const engine::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
    }
}

// An absent pair gives "" just like a key with an empty value, so GetValue alone cannot tell these
// two apart; only a bare key gives null.
TEST(IniConfig, GetValueAbsentIsEmptyAndBareKeyIsNull) {
    TempDir dir;
    engine::WriteFileAtomically(dir / "a.ini", "[s]\nbare\nempty=\n");
    IniConfig store(dir / "a.ini");
    EXPECT_EQ(store.GetValue("s", "missing"), IniConfig::Value(""));
    EXPECT_EQ(store.GetValue("other", "bare"), IniConfig::Value(""));
    EXPECT_EQ(store.GetValue("s", "bare"), std::nullopt);
    EXPECT_EQ(store.GetValue("s", "empty"), IniConfig::Value(""));
}

TEST(IniConfig, SavedFileHasTheExactFormat) {
    TempDir dir;
    engine::WriteFileAtomically(dir / "in.ini", "\xEF\xBB\xBFtop=1\n[s]\nbare\nk=v\n");
    IniConfig store(dir / "in.ini");
    store.SaveSettings(dir / "out/copy.ini");
    // The saved text has no byte order mark, uses CR LF throughout, writes the [ROOT] header even
    // where the source had none, and puts a blank line after every section, the last included.
    EXPECT_EQ(engine::ReadWholeFile(dir / "out/copy.ini"),
              "[ROOT]\r\ntop=1\r\n\r\n[s]\r\nbare\r\nk=v\r\n\r\n");
    // Saving to another path is a copy: the store stays tied to the file it was opened from.
    EXPECT_EQ(store.IniFilePath(), dir / "in.ini");
}

TEST(IniConfig, EveryChangeIsOnDiskAndReadsBackTheSame) {
    TempDir dir;
    const fs::path path = dir / "Config/GameCommonConfig.ini";
    IniConfig store(path);
    store.SetValue("UserInfo", "IsLogin", "True");
    store.SetValue("UserInfo", "Token", "");
    store.SetValue("Setting", "CityID", "3");
    store.SetValue("Test", "Now", "2024/1/2 3:04:05");
    store.SetValue("Test", "formula", "a=b=c");
    store.SetValue("Test", "bare", std::nullopt);
    store.SetValue("ROOT", "名字", "小明");
    store.Delete("Setting", "CityID");
    // Deleting a pair that does not exist is no error.
    store.Delete("Setting", "never there");

    // The second store knows only what is on disk, so equal maps mean that the changes were saved
    // and that no value lost its kind on the way, null and "a=b=c" included.
    IniConfig reopened(path);
    EXPECT_EQ(reopened.KeyPairs(), store.KeyPairs()) << Describe(reopened.KeyPairs());
    EXPECT_EQ(reopened.GetValue("Setting", "CityID"), IniConfig::Value(""));
    EXPECT_EQ(reopened.GetValue("Test", "bare"), std::nullopt);
    EXPECT_EQ(reopened.GetValue("Test", "formula"), IniConfig::Value("a=b=c"));
}

TEST(IniConfig, AKeyStartingWithHashIsWrittenAfterABlankSoItIsNotLost) {
    TempDir dir;
    // "#" after blanks does not make a comment, so this is the key "#Volume".
    engine::WriteFileAtomically(dir / "in.ini", "[Settings]\n  #Volume=0.5\nMusic=On\n");
    IniConfig store(dir / "in.ini");
    ASSERT_EQ(store.KeyPairs(), MapOf({{"Settings", "#Volume", "0.5"}, {"Settings", "Music", "On"}}));
    store.SetValue("Settings", "#", std::nullopt);
    store.SetValue("Settings", "#hidden", "v");
    store.SaveSettings(dir / "out.ini");
    // Keys starting with # get one blank in front, which reading trims off again. The order is by
    // byte value, so "#Volume" precedes "#hidden": upper-case letters sort before lower-case ones.
    EXPECT_EQ(engine::ReadWholeFile(dir / "out.ini"),
              "[Settings]\r\n #\r\n #Volume=0.5\r\n #hidden=v\r\nMusic=On\r\n\r\n");
    EXPECT_EQ(IniConfig(dir / "out.ini").KeyPairs(), store.KeyPairs());
    // in.ini holds the same entries because both SetValue calls had already saved to it.
    EXPECT_EQ(IniConfig(dir / "in.ini").KeyPairs(), store.KeyPairs());
}

TEST(IniConfig, ReplacingAValueKeepsOneLine) {
    TempDir dir;
    IniConfig store(dir / "a.ini");
    store.SetValue("UserInfo", "IsLogin", "True");
    store.SetValue("UserInfo", "IsLogin", "False");
    EXPECT_EQ(engine::ReadWholeFile(dir / "a.ini"), "[UserInfo]\r\nIsLogin=False\r\n\r\n");
}

TEST(IniConfig, DeleteSavesEvenWhenNothingWasRemoved) {
    TempDir dir;
    IniConfig store(dir / "a.ini");
    store.SetValue("s", "k", "v");
    // With the file gone, a Delete that removes nothing still has something to save, and it writes
    // the whole store back from memory. If the file already held the same text, nothing would be
    // written.
    fs::remove(dir / "a.ini");
    store.Delete("s", "absent");
    EXPECT_EQ(engine::ReadWholeFile(dir / "a.ini"), "[s]\r\nk=v\r\n\r\n");
}

TEST(IniConfig, EnumSectionListsOnlyThatSection) {
    TempDir dir;
    engine::WriteFileAtomically(dir / "a.ini", "[Hero]\nName=A\nDepartment=D\nbare\n[Other]\nName=B\n");
    IniConfig store(dir / "a.ini");
    std::vector<std::string> keys = store.EnumSection("Hero");
    // Sorted here so that the test does not depend on the order in which EnumSection lists the
    // keys.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<std::string>{"Department", "Name", "bare"}));
    // Section names are case-sensitive, and an unknown section gives an empty list, not an error.
    EXPECT_TRUE(store.EnumSection("hero").empty());
}

TEST(IniConfig, TextThatWouldNotReadBackIsRefusedAndNothingChanges) {
    TempDir dir;
    IniConfig store(dir / "a.ini");
    store.SetValue("s", "k", "v");
    const std::string before = engine::ReadWholeFile(dir / "a.ini");
    struct Bad {
        std::string section, key;
        IniConfig::Value value;
    };
    // Each entry would come back as something else. A line end splits the entry or smuggles in a
    // header, the key "a=b" with value "c" would read as a with "b=c", blanks at the ends of a
    // line are trimmed, a bare key in brackets is a header, and an empty bare key is a blank line,
    // which is skipped.
    for (const Bad& bad : std::vector<Bad>{{"s", "k", "two\nlines"},
                                           {"s", "k", "carriage\rreturn"},
                                           {"s\r\n[x", "k", "v"},
                                           {"s", "a=b", "c"},
                                           {"s", " padded", "v"},
                                           {"s", "k", "trailing blank "},
                                           {"s", "[looks like a header]", std::nullopt},
                                           {"s", "", std::nullopt}}) {
        EXPECT_THROW(store.SetValue(bad.section, bad.key, bad.value), IniConfigError) << bad.key;
    }
    // The check comes before any change, so neither the entries in memory nor the file may show a
    // trace of the refused texts.
    EXPECT_EQ(store.GetValue("s", "k"), IniConfig::Value("v"));
    EXPECT_EQ(store.KeyPairs().size(), 1u);
    EXPECT_EQ(engine::ReadWholeFile(dir / "a.ini"), before);
}

TEST(IniConfig, FailedSaveKeepsStoreAndFileAsTheyWere) {
    TempDir dir;
    const fs::path path = dir / "a.ini";
    IniConfig store(path);
    store.SetValue("s", "k", "v");
    // A folder in the file's place makes the final rename fail, even for root.
    fs::remove(path);
    fs::create_directories(path / "blocker");
    EXPECT_THROW(store.SetValue("s", "k", "changed"), engine::EngineError);
    EXPECT_THROW(store.SetValue("s", "new", "x"), engine::EngineError);
    EXPECT_THROW(store.Delete("s", "k"), engine::EngineError);
    // Memory must not run ahead of the disk: after a failed save the replaced value, the new key
    // and the deletion are all absent from the store.
    EXPECT_EQ(store.KeyPairs(), MapOf({{"s", "k", "v"}}));
    EXPECT_TRUE(fs::is_directory(path / "blocker"));
}

TEST(IniConfig, ASaveThatChangesNothingWritesNothingEvenOnAFullDisk) {
    TempDir dir;
    const fs::path path = dir / "a.ini";
    IniConfig store(path);
    store.SetValue("UserInfo", "IsLogin", "True");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        // The first two calls leave the text of the file as it is and so need no disk space. The
        // third must throw; without it the test could not tell a full disk from a working one.
        testing_support::FullDisk full;
        store.SetValue("UserInfo", "IsLogin", "True");
        store.Delete("UserInfo", "absent");
        EXPECT_THROW(store.SetValue("UserInfo", "IsLogin", "False"), engine::EngineError);
    }
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // An unchanged inode number shows that the file was not replaced, which comparing its contents
    // alone would miss.
    EXPECT_EQ(after.st_ino, before.st_ino) << "a rewrite renames a new file over the old one";
    EXPECT_EQ(engine::ReadWholeFile(path), "[UserInfo]\r\nIsLogin=True\r\n\r\n");
}

TEST(IniConfig, AStoreFromTextLeavesTheDiskAloneUntilItsFirstChange) {
    TempDir dir;
    const fs::path path = dir / "Config" / "a.ini";
    // The path need not exist: the text is parsed in memory and the folder is not even created.
    // The first change then creates it and writes the complete store, so k=v from the text lands
    // on disk along with n=1.
    IniConfig store = IniConfig::FromText(path, "[s]\nk=v\n");
    EXPECT_EQ(store.GetValue("s", "k"), IniConfig::Value("v"));
    EXPECT_FALSE(fs::exists(path.parent_path()));
    store.SetValue("s", "n", "1");
    EXPECT_EQ(IniConfig(path).KeyPairs(), MapOf({{"s", "k", "v"}, {"s", "n", "1"}}));
    EXPECT_THROW(IniConfig::FromText(path, "[s]\nk=1\nk=2\n"), IniConfigError);
}

TEST(IniConfig, StaticFormsOpenAFreshStore) {
    TempDir dir;
    const fs::path path = dir / "static.ini";
    IniConfig returned = IniConfig::SetValue(path, "s", "k", "v");
    EXPECT_EQ(returned.GetValue("s", "k"), IniConfig::Value("v"));
    EXPECT_EQ(IniConfig::GetValue(path, "s", "k"), IniConfig::Value("v"));
    // Even a static read opens a store, so asking for a value in a missing file creates that file.
    EXPECT_EQ(IniConfig::GetValue(dir / "new.ini", "s", "k"), IniConfig::Value(""));
    EXPECT_TRUE(fs::exists(dir / "new.ini"));
}

TEST(IniConfig, StoresOnOneFileDoNotSeeEachOtherAndTheLastWriterWins) {
    TempDir dir;
    const fs::path path = dir / "a.ini";
    IniConfig first(path);
    IniConfig second(path);
    // The second store read the file before a=1 was written and saves its own complete map. Its
    // save therefore drops a instead of merging it, and only b=2 remains.
    first.SetValue("s", "a", "1");
    second.SetValue("s", "b", "2");
    EXPECT_EQ(first.GetValue("s", "b"), IniConfig::Value(""));
    EXPECT_EQ(IniConfig(path).KeyPairs(), MapOf({{"s", "b", "2"}}));
}

}  // namespace
}  // namespace Common

/*
 * Checks a save record's text in both directions: the exact JSON that ToJson writes, and what
 * UserInfoFromJson accepts, fills in or refuses. Reading is the stricter side, since it enforces
 * the limits from RecordLimits.h, while ToJson writes a LoveLevel beyond them. Problems on either
 * side surface as SaveDataError. Small helpers build texts of an exact nesting, entry count,
 * character count or byte size, so that the bounds tests can stand right on a limit and then one
 * step past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/save/Model_UserInfo.h"
#include "game/save/RecordLimits.h"
#include "game/save/SaveDataError.h"

namespace {

using GameManager::DateTime;
using GameManager::DateTimeKind;
using GameManager::Model_UserInfo;

Model_UserInfo SampleRecord() {
    Model_UserInfo record;
    record.DataTime = DateTime::FromParts(2024, 5, 6, 12, 34, 56, DateTimeKind::Utc);
    // A tick is 100 ns, so 1'200'000 ticks add 0.12 s, which the expected text shows as ".12"
    // without trailing zeros.
    record.DataTime.Ticks += 1'200'000;
    // The quotes have to be escaped in the JSON, while the Chinese characters are written as they
    // are.
    record.Name = "小明 \"Q\"";
    record.LoveLevel = 0.35f;
    record.Money = 900'000'000;
    record.PlotData = {{"p1", true}, {"p2", false}};
    record.UserPetInfo = {"Mimi", "Cat"};
    return record;
}

TEST(SaveRecordJsonTest, WritesTheExactCompactForm) {
    EXPECT_EQ(GameManager::ToJson(SampleRecord()),
              "{\"DataTime\":\"2024-05-06T12:34:56.12Z\",\"Name\":\"小明 \\\"Q\\\"\",\"LoveLevel\":0.35,"
              "\"Money\":900000000,\"PlotData\":[{\"id\":\"p1\",\"isDone\":true},{\"id\":\"p2\",\"isDone\":"
              "false}],"
              "\"UserPetInfo\":{\"PetName\":\"Mimi\",\"PetSelect\":\"Cat\"}}");
    // The default time has no "Z" at its end, unlike the UTC time of the sample. Empty lists and
    // texts are written out and not left off.
    EXPECT_EQ(
        GameManager::ToJson(Model_UserInfo{}),
        "{\"DataTime\":\"0001-01-01T00:00:00\",\"Name\":\"\",\"LoveLevel\":0.0,\"Money\":0,\"PlotData\":[],"
        "\"UserPetInfo\":{\"PetName\":\"\",\"PetSelect\":\"\"}}");
}

// The value must be printed as a float. Widened to double, 0.35f would come out as
// 0.3499999940395355. A whole number keeps ".0", and large values switch to an exponent.
TEST(SaveRecordJsonTest, WritesLoveLevelInItsShortestFloatForm) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{0.35f, "0.35"},
                 {1.0f, "1.0"},
                 {100.0f, "100.0"},
                 {0.1f, "0.1"},
                 {-2.5f, "-2.5"},
                 {1e20f, "1e+20"},
                 {0.0f, "0.0"},
                 {16777216.0f, "16777216.0"},
                 {3.4028235e38f, "3.4028235e+38"}};
    for (const Case& c : cases) {
        Model_UserInfo record;
        record.LoveLevel = c.value;
        const std::string json = GameManager::ToJson(record);
        EXPECT_NE(json.find(std::string("\"LoveLevel\":") + c.text + ","), std::string::npos) << json;
        // What the app writes reads back; what it never writes is refused as damaged.
        if (c.value <= GameManager::kMostLoveLevel) {
            EXPECT_EQ(GameManager::UserInfoFromJson(json).LoveLevel, c.value) << c.text;
        } else {
            EXPECT_THROW(GameManager::UserInfoFromJson(json), GameManager::SaveDataError) << c.text;
        }
    }
}

TEST(SaveRecordJsonTest, RefusesWhatJsonCannotCarry) {
    Model_UserInfo record;
    record.LoveLevel = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(GameManager::ToJson(record), GameManager::SaveDataError);
    // LoveLevel is made valid again, so that the second error can come only from the name, whose
    // bytes cannot occur in UTF-8.
    record.LoveLevel = 0;
    record.Name = "\xff\xfe";
    EXPECT_THROW(GameManager::ToJson(record), GameManager::SaveDataError);
}

TEST(SaveRecordJsonTest, RoundTrips) {
    // Equality holds for 0.35f as well, because the shortest form of a float reads back to the
    // same float.
    const Model_UserInfo record = SampleRecord();
    EXPECT_EQ(GameManager::UserInfoFromJson(GameManager::ToJson(record)), record);
    EXPECT_EQ(GameManager::UserInfoFromJson(GameManager::ToJson(Model_UserInfo{})), Model_UserInfo{});
}

TEST(SaveRecordJsonTest, ReadsNamesInAnyCaseIgnoresUnknownOnesAndDefaultsMissingOnes) {
    // Besides the mixed case, the text has a whole LoveLevel without a point and a Money of 7.0,
    // which passes as an integer since it has no fraction. Unknown properties are skipped at the
    // top and inside a plot entry.
    const Model_UserInfo record = GameManager::UserInfoFromJson(
        R"({"name":"A","LOVELEVEL":2,"money":7.0,"Extra":{"x":[1]},"plotdata":[{"ID":"p","ISDONE":true,"n":1}],)"
        R"("datatime":"2023-01-02T03:04:05Z"})");
    EXPECT_EQ(record.Name, "A");
    EXPECT_EQ(record.LoveLevel, 2.0f);
    EXPECT_EQ(record.Money, 7);
    ASSERT_EQ(record.PlotData.size(), 1u);
    EXPECT_EQ(record.PlotData[0], (GameManager::Model_PlotSatus{"p", true}));
    EXPECT_EQ(record.UserPetInfo, GameManager::UserPetInfo{});
    EXPECT_EQ(GameManager::FormatIsoDateTime(record.DataTime), "2023-01-02T03:04:05Z");

    // A null text, list or object reads as its default, and 1e9 is accepted for Money because its
    // value is whole.
    const Model_UserInfo nulls =
        GameManager::UserInfoFromJson(R"({"Name":null,"PlotData":null,"UserPetInfo":null,"Money":1e9})");
    EXPECT_EQ(nulls.Name, "");
    EXPECT_TRUE(nulls.PlotData.empty());
    EXPECT_EQ(nulls.Money, 1'000'000'000);
    EXPECT_EQ(GameManager::UserInfoFromJson("{}"), Model_UserInfo{});
}

// The cases mix broken JSON, wrong types and numbers that do not fit: 9223372036854775808 is one
// more than a signed 64-bit integer holds, and 1e300 is beyond a float. Null is refused for Money
// and for a plot entry, although it is accepted for texts and lists.
TEST(SaveRecordJsonTest, RejectsMalformedRecords) {
    for (const char* json :
         {"", "[]", "{\"Name\":", "{\"Name\":1}", "{\"LoveLevel\":\"1\"}", "{\"LoveLevel\":1e300}",
          "{\"Money\":1.5}", "{\"Money\":9223372036854775808}", "{\"PlotData\":{}}", "{\"PlotData\":[null]}",
          "{\"PlotData\":[{\"isDone\":1}]}", "{\"UserPetInfo\":[]}", "{\"DataTime\":5}",
          "{\"DataTime\":\"yesterday\"}", "{\"Money\":null}"}) {
        EXPECT_THROW(GameManager::UserInfoFromJson(json), GameManager::SaveDataError) << json;
    }
}

// Nested(2) gives "[[]]": two levels in four bytes.
std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string PlotList(std::size_t entries) {
    std::string list = "[";
    // PlotList(2) gives [{"id":"0"},{"id":"1"}]. The ids differ from one another, and isDone is
    // left out so that it takes its default.
    for (std::size_t i = 0; i < entries; ++i)
        list += (i ? ",{\"id\":\"" : "{\"id\":\"") + std::to_string(i) + "\"}";
    return list + "]";
}

// "薇" is one character of three bytes.
std::string Characters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "薇";
    return text;
}

// A record of `bytes` bytes, padded with an unknown property.
std::string RecordOfSize(std::size_t bytes) {
    // The frame is the record with an empty pad, 21 bytes long, so RecordOfSize(30) adds nine
    // letters. `bytes` must not be smaller than the frame, because the subtraction is unsigned.
    const std::string frame = R"({"Name":"x","Pad":""})";
    return R"({"Name":"x","Pad":")" + std::string(bytes - frame.size(), 'p') + "\"}";
}

TEST(SaveRecordBoundsTest, ARecordAtItsBoundsIsRead) {
    // The name has 12 characters but 36 bytes, so a limit counted in bytes would refuse this
    // record.
    std::string json = R"({"Name":")" + Characters(GameManager::kMostNameLength) + "\",";
    json += R"("LoveLevel":10,"Money":1000000000,"PlotData":)" + PlotList(GameManager::kMostPlotEntries);
    json += R"(,"UserPetInfo":{"PetName":")" + Characters(GameManager::kMostPetTextLength) +
            R"(","PetSelect":"5"})";
    json += R"(,"Extra":)" + Nested(255) + "}";  // 256 levels with the record's own
    const Model_UserInfo record = GameManager::UserInfoFromJson(json);
    // The input is built from the constants while the expected values are written as numbers, so a
    // changed limit makes this test fail and has to be confirmed here.
    EXPECT_EQ(record.Name, Characters(12));
    EXPECT_EQ(record.LoveLevel, 10.0f);
    EXPECT_EQ(record.Money, 1'000'000'000);
    EXPECT_EQ(record.PlotData.size(), 10'000u);
    EXPECT_EQ(record.UserPetInfo.PetName, Characters(32));
    EXPECT_EQ(record.UserPetInfo.PetSelect, "5");
    // These are the lower ends of the two ranges, which belong to them just as the upper ends do.
    EXPECT_EQ(GameManager::UserInfoFromJson(R"({"LoveLevel":-10,"Money":0})").LoveLevel, -10.0f);
    EXPECT_EQ(GameManager::UserInfoFromJson(RecordOfSize(GameManager::kMostRecordBytes)).Name, "x");
}

TEST(SaveRecordBoundsTest, ARecordBeyondItsBoundsIsRefusedAsDamaged) {
    struct Case {
        std::string json;
        const char* message;  ///< a part of the error
    };
    // Most cases go one step past a limit. The last two also show the order of the checks:
    // 3'000'000 levels take 6'000'000 bytes and are refused for size, while 1'000'000 levels take
    // 2'000'000 bytes, pass the size check and are refused for depth.
    const std::vector<Case> cases = {
        {R"({"Name":")" + Characters(13) + R"("})", "\"Name\" is longer than 12 characters"},
        {R"({"Name":")" + std::string(13, 'a') + R"("})", "\"Name\" is longer than 12 characters"},
        {R"({"UserPetInfo":{"PetName":")" + Characters(33) + R"("}})",
         "\"PetName\" is longer than 32 characters"},
        {R"({"LoveLevel":3.4e38})", "\"LoveLevel\" is outside -10 to 10"},
        {R"({"LoveLevel":10.5})", "\"LoveLevel\" is outside -10 to 10"},
        {R"({"LoveLevel":-10.5})", "\"LoveLevel\" is outside -10 to 10"},
        {R"({"Money":-9223372036854775808})", "\"Money\" is outside 0 to 1000000000"},
        {R"({"Money":-1})", "\"Money\" is outside 0 to 1000000000"},
        {R"({"Money":1000000001})", "\"Money\" is outside 0 to 1000000000"},
        {R"({"Money":9223372036854775807})", "\"Money\" is outside 0 to 1000000000"},
        {R"({"PlotData":)" + PlotList(10'001) + "}", "more than 10000 entries"},
        {RecordOfSize(GameManager::kMostRecordBytes + 1), "larger than 4194304 bytes"},
        {R"({"Extra":)" + Nested(256) + "}", "nested deeper than 256 levels"},
        // Beyond a double, anywhere: the same damaged record, not the JSON library's own error.
        {R"({"LoveLevel":1e999999,"Money":-0.0})", "cannot be read: [json.exception.out_of_range.406]"},
        {R"({"Extra":[-1e400]})", "number overflow parsing '-1e400'"},
        // Nested millions deep: refused before anything recursive sees it.
        {R"({"Extra":)" + Nested(3'000'000) + "}", "larger than"},
        {R"({"Extra":)" + Nested(1'000'000) + "}", "nested deeper than 256 levels"},
    };
    for (const Case& c : cases) {
        try {
            GameManager::UserInfoFromJson(c.json);
            // Some of these texts are megabytes long, so the failure message quotes just the first
            // 80 bytes.
            ADD_FAILURE() << "read: " << c.json.substr(0, 80);
        } catch (const GameManager::SaveDataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(SaveRecordBoundsTest, CodePointsAreCountedNotBytes) {
    EXPECT_EQ(GameManager::CodePointCount(""), 0u);
    EXPECT_EQ(GameManager::CodePointCount("abc"), 3u);
    EXPECT_EQ(GameManager::CodePointCount("薇尔琪"), 3u);
    EXPECT_EQ(GameManager::CodePointCount("a\U0001F600b"), 3u);  // an emoji of four bytes
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/save/Model_UserInfo.h"
#include "game/save/SaveDataError.h"

namespace {

using GameManager::DateTime;
using GameManager::DateTimeKind;
using GameManager::Model_UserInfo;

Model_UserInfo SampleRecord() {
    Model_UserInfo record;
    record.DataTime = DateTime::FromParts(2024, 5, 6, 12, 34, 56, DateTimeKind::Utc);
    record.DataTime.Ticks += 1'200'000;
    record.Name = "小明 \"Q\"";
    record.LoveLevel = 0.35f;
    record.Money = -9'000'000'000LL;
    record.PlotData = {{"p1", true}, {"p2", false}};
    record.UserPetInfo = {"Mimi", "Cat"};
    return record;
}

TEST(SaveRecordJsonTest, WritesTheExactCompactForm) {
    EXPECT_EQ(GameManager::ToJson(SampleRecord()),
              "{\"DataTime\":\"2024-05-06T12:34:56.12Z\",\"Name\":\"小明 \\\"Q\\\"\",\"LoveLevel\":0.35,"
              "\"Money\":-9000000000,\"PlotData\":[{\"id\":\"p1\",\"isDone\":true},{\"id\":\"p2\",\"isDone\":"
              "false}],"
              "\"UserPetInfo\":{\"PetName\":\"Mimi\",\"PetSelect\":\"Cat\"}}");
    EXPECT_EQ(
        GameManager::ToJson(Model_UserInfo{}),
        "{\"DataTime\":\"0001-01-01T00:00:00\",\"Name\":\"\",\"LoveLevel\":0.0,\"Money\":0,\"PlotData\":[],"
        "\"UserPetInfo\":{\"PetName\":\"\",\"PetSelect\":\"\"}}");
}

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
        EXPECT_EQ(GameManager::UserInfoFromJson(json).LoveLevel, c.value) << c.text;
    }
}

TEST(SaveRecordJsonTest, RefusesWhatJsonCannotCarry) {
    Model_UserInfo record;
    record.LoveLevel = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(GameManager::ToJson(record), GameManager::SaveDataError);
    record.LoveLevel = 0;
    record.Name = "\xff\xfe";
    EXPECT_THROW(GameManager::ToJson(record), GameManager::SaveDataError);
}

TEST(SaveRecordJsonTest, RoundTrips) {
    const Model_UserInfo record = SampleRecord();
    EXPECT_EQ(GameManager::UserInfoFromJson(GameManager::ToJson(record)), record);
    EXPECT_EQ(GameManager::UserInfoFromJson(GameManager::ToJson(Model_UserInfo{})), Model_UserInfo{});
}

TEST(SaveRecordJsonTest, ReadsNamesInAnyCaseIgnoresUnknownOnesAndDefaultsMissingOnes) {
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

    const Model_UserInfo nulls = GameManager::UserInfoFromJson(
        R"({"Name":null,"PlotData":null,"UserPetInfo":null,"Money":9223372036854775807})");
    EXPECT_EQ(nulls.Name, "");
    EXPECT_TRUE(nulls.PlotData.empty());
    EXPECT_EQ(nulls.Money, std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(GameManager::UserInfoFromJson("{}"), Model_UserInfo{});
}

TEST(SaveRecordJsonTest, RejectsMalformedRecords) {
    for (const char* json :
         {"", "[]", "{\"Name\":", "{\"Name\":1}", "{\"LoveLevel\":\"1\"}", "{\"LoveLevel\":1e300}",
          "{\"Money\":1.5}", "{\"Money\":9223372036854775808}", "{\"PlotData\":{}}", "{\"PlotData\":[null]}",
          "{\"PlotData\":[{\"isDone\":1}]}", "{\"UserPetInfo\":[]}", "{\"DataTime\":5}",
          "{\"DataTime\":\"yesterday\"}", "{\"Money\":null}"}) {
        EXPECT_THROW(GameManager::UserInfoFromJson(json), GameManager::SaveDataError) << json;
    }
}

}  // namespace

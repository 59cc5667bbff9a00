// The packaged province and city table, and the reader's refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Errors.h"
#include "engine/io/AtomicFileWriter.h"
#include "game/weather/CNProvinces.h"

namespace Common::Model::Weather {
namespace {

TEST(CNProvincesTest, ThePackagedTableHoldsTheMainlandProvincesWithTheirAreaCodes) {
    const _CNProvinces table = CNProvincesFromJson(
        engine::ReadWholeFile(std::filesystem::path(VELKIE_SOURCE_DIR) / "resources/Config/city.json"));
    // An assertion that stops the test, since front() on an empty list below would be undefined.
    ASSERT_EQ(table.provinces.size(), 31u);
    EXPECT_EQ(table.provinces.front().provinceName, "北京市");
    ASSERT_EQ(table.provinces.front().citys.size(), 1u);
    EXPECT_EQ(table.provinces.front().citys[0].id, "110000");
    std::size_t cities = 0;
    for (const ProvincesItem& province : table.provinces) {
        EXPECT_FALSE(province.citys.empty()) << province.provinceName;
        for (const CitysItem& city : province.citys) {
            ++cities;
            // The id is text, so its length and its characters are checked separately: six of
            // them, all digits.
            EXPECT_EQ(city.id.size(), 6u) << city.cityName;
            EXPECT_TRUE(
                std::all_of(city.id.begin(), city.id.end(), [](char c) { return c >= '0' && c <= '9'; }));
        }
    }
    EXPECT_GT(cities, 330u);
    const auto guangdong = std::find_if(table.provinces.begin(), table.provinces.end(),
                                        [](const ProvincesItem& p) { return p.provinceName == "广东省"; });
    // Stops the test before the iterator is dereferenced; end() would mean the province was not
    // found.
    ASSERT_NE(guangdong, table.provinces.end());
    EXPECT_EQ(guangdong->citys.front().cityName, "广州市");
    EXPECT_EQ(guangdong->citys.front().id, "440100");
}

// The rows break the table one level deeper each time: the root, the province list, a province's
// name, its city list, a city's id. The message is searched for as a part of the error text, so
// wording around it may change. Positions in messages count from 1, so the first province is
// "province 1".
TEST(CNProvincesTest, ATableWithoutItsPartsIsRefusedNamingWhatIsMissing) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"provinces":{}})", "no \"provinces\" list"},
        {R"({"provinces":[{"citys":[]}]})", "province 1 has no text \"provinceName\""},
        {R"({"provinces":[{"provinceName":"甲"}]})", "no \"citys\" list"},
        {R"({"provinces":[{"provinceName":"甲","citys":[{"cityName":"乙","id":101}]}]})",
         "甲 city 1 has no text \"id\""},
    };
    for (const auto& c : cases) {
        try {
            CNProvincesFromJson(c.json);
            // Reached only when the reader accepted the bad table without throwing.
            ADD_FAILURE() << c.json;
        } catch (const engine::EngineError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    // The counterpart of the last refused row: the same city with a text id is accepted, and the
    // leading zero survives, which a JSON number could not carry.
    EXPECT_EQ(CNProvincesFromJson(
                  R"({"provinces":[{"provinceName":"甲","citys":[{"cityName":"乙","id":"010100"}]}]})")
                  .provinces[0]
                  .citys[0]
                  .id,
              "010100");
}

}  // namespace
}  // namespace Common::Model::Weather

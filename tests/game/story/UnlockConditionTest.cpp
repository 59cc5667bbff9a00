/*
 * Checks how an unlock condition is turned into a sentence for the player and how a plot element
 * is read into a _PlotInfo. Both tests parse XML text with ParseXmlDocument and hand the element
 * straight to the function under test. Titles come from a lookup callback, so the notice needs no
 * plot catalogue.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/story/UnlockCondition.h"
#include "game/story/XmlElement.h"
#include "game/story/_PlotInfo.h"

namespace ScenesScripts::GalPlot {
namespace {

TEST(UnlockNoticeTest, NamesEveryRequirementInOrderWithAffectionOutOfHundred) {
    const std::map<std::string, std::string, std::less<>> titles{{"1", "初见"}, {"2", "雨天"}};
    const PlotTitleLookup titleOf = [&](std::string_view id) -> std::optional<std::string> {
        // The transparent comparator std::less<> lets find take the string_view as it is, without
        // building a std::string.
        const auto found = titles.find(id);
        if (found == titles.end()) return std::nullopt;
        return found->second;
    };
    struct Case {
        const char* condition;
        const char* notice;
    };
    // Affection is shown times 100, so 0.255 reads 25.5, and an unreadable number counts as 0. Id
    // 9 has no title and is quoted itself, while the unknown element adds nothing.
    for (const Case& c : {
             Case{"<condition><plot>1</plot><love>0.3</love></condition>",
                  "完成《初见》并且好感度超过 30 后解锁。"},
             Case{"<condition><love>0.255</love><plot>2</plot></condition>",
                  "好感度超过 25.5 并且完成《雨天》后解锁。"},
             Case{"<condition><plot>1</plot><plot>2</plot></condition>",
                  "完成《初见》并且完成《雨天》后解锁。"},
             Case{"<condition><plot>9</plot><other/></condition>", "完成《9》后解锁。"},
             Case{"<condition><love>bad</love></condition>", "好感度超过 0 后解锁。"},
             Case{"<condition/>", "尚未解锁。"},
         }) {
        EXPECT_EQ(UnlockNotice(ParseXmlDocument(c.condition), titleOf), c.notice) << c.condition;
    }
}

TEST(PlotInfoTest, ReadsEveryKnownPartAndALaterRepeatOverwrites) {
    const _PlotInfo info = ReadPlotInfo(
        ParseXmlDocument("<plot><title>a</title><id>7</id><img>seven.png</img><title>b</title><ID>x</ID>"
                         "<reward><love>0.1</love></reward><condition><love>0.2</love></condition></plot>"));
    EXPECT_EQ(info.title, "b");
    // Element names are case-sensitive: the later ID element does not overwrite id.
    EXPECT_EQ(info.id, "7");
    EXPECT_EQ(info.img, "Texture2D/Velkie/Plot/mask/seven.png");
    EXPECT_EQ(info.description, std::nullopt);
    ASSERT_TRUE(info.XE_Reward.has_value());
    EXPECT_EQ(info.XE_Reward->children().at(0).text(), "0.1");
    ASSERT_TRUE(info.EnableCondition.has_value());
    EXPECT_EQ(info.EnableCondition->name(), "condition");
}

}  // namespace
}  // namespace ScenesScripts::GalPlot

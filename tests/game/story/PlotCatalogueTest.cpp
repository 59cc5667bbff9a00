/*
 * Checks how catalogue XML becomes plot entries, how reward and requirement values are read from
 * it, and when a condition unlocks a plot. The tests call the parsing functions directly on inline
 * XML, with no scene or files. The parameterised part wraps one condition per case in a minimal
 * catalogue, so it runs through the same parser before the condition is evaluated.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/story/PlotCatalogue.h"

namespace ScenesScripts::GalPlot {
namespace {

TEST(PlotCatalogueTest, ReadsEntriesInDisplayOrderWithOptionalParts) {
    const auto entries = ReadPlotCatalogue(R"(<?xml version="1.0"?>
<plots>
  <plot>
    <id>1</id><title>初见</title><description>Meet.</description><img>m1.png</img>
    <reward><love>0.05</love><love>0.1</love></reward>
    <condition/>
  </plot>
  <item><id>2</id><ID>ignored</ID><condition><plot>1</plot><love>0.2</love></condition></item>
</plots>)");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id, "1");
    EXPECT_EQ(entries[0].title, "初见");
    EXPECT_EQ(entries[0].description, "Meet.");
    EXPECT_EQ(MaskPicturePath(*entries[0].img), "Texture2D/Velkie/Plot/mask/m1.png");
    ASSERT_TRUE(entries[0].reward.has_value());
    // The love values of a reward are summed: 0.05 + 0.1. The sum is not exactly 0.15 in binary,
    // hence the tolerant comparison.
    EXPECT_DOUBLE_EQ(RewardLove(*entries[0].reward), 0.15);
    // An empty condition element is still present, which differs from the nullopt of an entry
    // without one.
    ASSERT_TRUE(entries[0].condition.has_value());
    EXPECT_TRUE(entries[0].condition->children().empty());

    // Entries are taken whatever their element is called, here "item", while field names are
    // case-sensitive, so "ID" does not override "id".
    EXPECT_EQ(entries[1].id, "2");
    EXPECT_EQ(entries[1].title, std::nullopt);
    EXPECT_EQ(entries[1].img, std::nullopt);
    EXPECT_EQ(entries[1].reward, std::nullopt);
    ASSERT_TRUE(entries[1].condition.has_value());
    EXPECT_EQ(entries[1].condition->children().size(), 2u);
}

TEST(PlotCatalogueTest, EntryWithoutConditionReadsAsMissingCondition) {
    const auto entries = ReadPlotCatalogue("<plots><p><id>3</id></p></plots>");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].condition, std::nullopt);
}

TEST(PlotCatalogueTest, MalformedCatalogueIsAnError) {
    EXPECT_THROW(ReadPlotCatalogue("<plots><p><id>3</p></plots>"), XmlParseError);
    EXPECT_THROW(ReadPlotCatalogue(""), XmlParseError);
}

TEST(PlotCatalogueTest, DecimalsUseAPointAndUnreadableOnesCountAsZero) {
    struct Case {
        const char* text;
        double value;
    };
    for (const Case& c :
         {Case{"0.25", 0.25}, Case{" 1.5\n", 1.5}, Case{"-0.5", -0.5}, Case{"3", 3}, Case{"+0.1", 0.1},
          Case{"0,25", 0}, Case{"abc", 0}, Case{"", 0}, Case{"0.5x", 0}, Case{"1e3", 0}, Case{"nan", 0}}) {
        EXPECT_DOUBLE_EQ(ReadDecimal(c.text), c.value) << '"' << c.text << '"';
    }
}

struct ConditionCase {
    const char* condition;
    float loveLevel;
    bool holds;
};

class ConditionTest : public testing::TestWithParam<ConditionCase> {};

TEST_P(ConditionTest, AllRequirementsMustHold) {
    // The transparent std::less<> lets contains take the string_view of the callback without
    // building a std::string.
    const std::set<std::string, std::less<>> done{"1", "2"};
    const auto entries = ReadPlotCatalogue(std::string("<plots><p>") + GetParam().condition + "</p></plots>");
    ASSERT_TRUE(entries.at(0).condition.has_value());
    const bool holds = ConditionHolds(*entries[0].condition, GetParam().loveLevel,
                                      [&](std::string_view id) { return done.contains(id); });
    EXPECT_EQ(holds, GetParam().holds);
}

// The love requirement is strict: 0.5 against 0.5 fails. Widened to double, 0.3f is about
// 0.300000012, yet it must not pass 0.3 either, so a plain double comparison would break that
// case. Unreadable love counts as 0, which 0.01 exceeds and 0 does not. Elements with unknown
// names, "Plot" included, require nothing.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    testing::Values(ConditionCase{"<condition/>", 0, true},
                    ConditionCase{"<condition><plot>1</plot></condition>", 0, true},
                    ConditionCase{"<condition><plot>3</plot></condition>", 1, false},
                    ConditionCase{"<condition><love>0.3</love></condition>", 0.31, true},
                    ConditionCase{"<condition><love>0.5</love></condition>", 0.5, false},
                    ConditionCase{"<condition><love>0.3</love></condition>", 0.3f, false},
                    ConditionCase{"<condition><plot>1</plot><love>0.2</love></condition>", 0.3, true},
                    ConditionCase{"<condition><plot>3</plot><love>0.2</love></condition>", 0.3, false},
                    ConditionCase{"<condition><plot>1</plot><love>0.4</love></condition>", 0.3, false},
                    ConditionCase{"<condition><love>bad</love></condition>", 0.01, true},
                    ConditionCase{"<condition><love>bad</love></condition>", 0, false},
                    ConditionCase{"<condition><Plot>9</Plot><other/></condition>", 0, true}));

}  // namespace
}  // namespace ScenesScripts::GalPlot

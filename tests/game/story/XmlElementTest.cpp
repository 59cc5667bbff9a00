/*
 * Checks the XmlElement values that ParseXmlDocument returns: how long they stay readable, how
 * they gather text, when two are equal and which documents are refused. Elements are copied out of
 * the tree and read after their source is gone, so a handle has to keep alive whatever it reads
 * from. The refusal tests compare the exception's message, because the text names the element and
 * attribute at fault.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {
namespace {

TEST(XmlElementTest, ElementsStayReadableAfterTheRootAndOtherCopiesAreGone) {
    std::vector<XmlElement> kept;
    std::optional<XmlElement> choice;
    {
        const XmlElement root = ParseXmlDocument(
            "<plot><Speak Content=\"Hi\" CharacterID=\"v\"><Choice JumpID=\"a\">Go</Choice></Speak>"
            "<ExitGame/></plot>");
        kept = root.children();
        choice = kept.front().FirstChild("Choice");
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].name(), "Speak");
    EXPECT_EQ(kept[0].Attribute("CharacterID"), "v");
    EXPECT_EQ(kept[0].Attribute("Missing"), std::nullopt);
    EXPECT_EQ(kept[1].name(), "ExitGame");
    // This drops the Speak element that choice was taken from, leaving choice as the only handle
    // on the document.
    kept.clear();
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->text(), "Go");
    EXPECT_EQ(choice->Attribute("JumpID"), "a");
}

TEST(XmlElementTest, TextGathersEveryDescendantInDocumentOrder) {
    const XmlElement root = ParseXmlDocument("<r>a<x>b<y>c</y></x><![CDATA[<d>]]><z/>e</r>");
    // CDATA counts as text and its markup is not parsed, so <d> appears literally.
    EXPECT_EQ(root.text(), "abc<d>e");
    EXPECT_EQ(root.children().at(0).text(), "bc");
    // Only elements are children, which makes z number 1 although text and CDATA stand between x
    // and z.
    EXPECT_EQ(root.children().at(1).text(), "");
    EXPECT_FALSE(root.children().at(1).HasChildren());
    EXPECT_TRUE(root.HasChildren());
    // A default-constructed element reads as empty.
    EXPECT_EQ(XmlElement().name(), "");
    EXPECT_EQ(XmlElement().text(), "");
    EXPECT_TRUE(XmlElement().children().empty());
}

TEST(XmlElementTest, ElementsFromDifferentTextsCompareByWhatTheyRead) {
    const XmlElement a = ParseXmlDocument("<r><s k=\"1\">t</s></r>");
    const XmlElement b = ParseXmlDocument("<r><s k=\"1\">t</s></r>");
    // The two come from separate parses, so equality has to rest on names, attributes, text and
    // children.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, ParseXmlDocument("<r><s k=\"2\">t</s></r>"));
    EXPECT_NE(a, ParseXmlDocument("<r><s k=\"1\">u</s></r>"));
    EXPECT_NE(a, ParseXmlDocument("<r><s k=\"1\">t</s><s/></r>"));
}

TEST(XmlElementTest, RepeatedAttributesAreRefusedWithTheFirstOneNamed) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The first repeat in document order is named, so t is reported and u is not. The long row has
    // 18 different names before a7 returns. In the last row one name is a prefix of another, which
    // is no repeat.
    const Case cases[] = {
        {"<r a=\"1\" a=\"2\"/>", "XML parse error: attribute a appears twice in element r"},
        {"<r><s/><t b=\"1\" c=\"2\" b=\"3\"/><u d=\"\" d=\"\"/></r>",
         "XML parse error: attribute b appears twice in element t"},
        // Past the names kept in place.
        {"<r a0=\"\" a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" a9=\"\" b0=\"\" b1=\"\" "
         "b2=\"\" b3=\"\" b4=\"\" b5=\"\" b6=\"\" b7=\"\" a7=\"\"/>",
         "XML parse error: attribute a7 appears twice in element r"},
        {"<r ab=\"\" a=\"\" abc=\"\"/>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.message == nullptr) {
            EXPECT_NO_THROW(ParseXmlDocument(c.text));
            continue;
        }
        try {
            ParseXmlDocument(c.text);
            ADD_FAILURE() << "read";
        } catch (const XmlParseError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(XmlElementTest, NestingTooDeepIsReportedBeforeAnEarlierRepeatedAttribute) {
    std::string text = "<r a=\"\" a=\"\">";
    // With r this makes 71 levels. The repeated attribute stands earlier in the text, yet depth is
    // reported, so the depth check has to come first.
    for (int i = 0; i < 70; ++i) text += "<e>";
    for (int i = 0; i < 70; ++i) text += "</e>";
    text += "</r>";
    try {
        ParseXmlDocument(text);
        ADD_FAILURE() << "read";
    } catch (const XmlParseError& error) {
        EXPECT_NE(std::string(error.what()).find("nested deeper than 64 levels"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace ScenesScripts::GalPlot

/*
 * Checks the limit of 64 nested elements that guards the XML readers. Nested builds text of a
 * chosen depth, which goes through ParseXmlDocument, then through the script and catalogue
 * readers, and the last test calls the tree walk FirstElementDeeperThan directly on a pugixml
 * document.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/story/PlotCatalogue.h"
#include "game/story/PlotScript.h"
#include "game/story/XmlDepth.h"
#include "game/story/XmlElement.h"

namespace ScenesScripts::GalPlot {
namespace {

/// `depth` elements, each inside the one before, with text between them.
std::string Nested(int depth, const std::string& name = "e") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<" + name + "> ";
    for (int i = 0; i < depth; ++i) text += "</" + name + ">";
    return text;
}

TEST(XmlDepthTest, ElementsUpToTheBoundAreReadAndOneLevelMoreIsRefused) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // The root counts as level 1. In the fourth row r and c take two levels, so 62 more reach 64
    // and 63 more would be one too many. Siblings do not add up: two runs of 63 under r still end
    // at level 64.
    const Case cases[] = {
        {Nested(64), true},
        {Nested(65), false},
        {"<r/>", true},
        // The deepest element in the last of several branches, after the walk has come back up.
        {"<r><a><b/></a><c>" + Nested(62) + "</c></r>", true},
        {"<r><a><b/></a>text<c>" + Nested(63) + "</c><d/></r>", false},
        {"<r>" + Nested(63) + Nested(63) + "</r>", true},
    };
    for (const Case& c : cases) {
        if (c.accepted) {
            EXPECT_NO_THROW(ParseXmlDocument(c.text)) << c.text;
        } else {
            try {
                ParseXmlDocument(c.text);
                ADD_FAILURE() << "read: " << c.text;
            } catch (const XmlParseError& error) {
                EXPECT_NE(std::string(error.what()).find("elements nested deeper than 64 levels"),
                          std::string::npos)
                    << error.what();
            }
        }
    }
}

TEST(XmlDepthTest, AScriptOrCatalogueNestedAHundredThousandDeepIsRefusedWithoutExhaustingTheStack) {
    const std::string deep = Nested(100'000, "Speak");
    PlotScript script;
    // The script reader reports the refusal as its own PlotScriptError, whereas the catalogue
    // reader lets XmlParseError through.
    EXPECT_THROW(ReadPlotScript("<plot><MainPlot>" + deep + "</MainPlot></plot>", script, {}),
                 PlotScriptError);
    EXPECT_TRUE(script.MainPlot.empty());
    EXPECT_THROW(ReadPlotCatalogue("<plots><plot><reward>" + deep + "</reward></plot></plots>"),
                 XmlParseError);
}

TEST(XmlDepthTest, TheWalkFindsTheFirstElementPastTheBoundInDocumentOrder) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<r><a><x/></a><b><y><z/></y></b></r>"));
    const pugi::xml_node root = document.document_element();
    // With r at level 1, x and y are both at level 3, and x comes first in the text.
    EXPECT_STREQ(FirstElementDeeperThan(root, 2).name(), "x");
    EXPECT_STREQ(FirstElementDeeperThan(root, 3).name(), "z");
    EXPECT_FALSE(FirstElementDeeperThan(root, 4));
    // Here a is level 1 and x level 2. Straying into the sibling b would find z at level 3.
    EXPECT_FALSE(FirstElementDeeperThan(root.child("a"), 2))
        << "the walk stays below the element it is given";
}

}  // namespace
}  // namespace ScenesScripts::GalPlot

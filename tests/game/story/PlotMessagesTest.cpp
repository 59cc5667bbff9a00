/*
 * Pins the exact words a plot script uses to move characters, along with the texts and paths built
 * for the player. Two parsers turn words into enum values and throw DamagedScriptError for
 * anything else, while the other helpers are checked on the strings they return.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/story/PlotMessages.h"

namespace ScenesScripts::GalPlot {
namespace {

TEST(PlotMessagesTest, KnownMessagesAreRecognisedExactly) {
    EXPECT_EQ(ParseCharacterMessage("Shake"), CharacterMessage::Shake);
    EXPECT_EQ(ParseCharacterMessage("Shake-Y-Once"), CharacterMessage::ShakeYOnce);
    EXPECT_EQ(ParseCharacterMessage("ToLeft"), CharacterMessage::ToLeft);
    EXPECT_EQ(ParseCharacterMessage("ToCenter"), CharacterMessage::ToCenter);
    EXPECT_EQ(ParseCharacterMessage("ToRight"), CharacterMessage::ToRight);
    EXPECT_EQ(ParseCharacterMessage("Quit"), CharacterMessage::Quit);
    EXPECT_EQ(ParseCharacterEntrance("ToShow"), CharacterEntrance::ToShow);
    EXPECT_EQ(ParseCharacterEntrance("Outside-ToLeft"), CharacterEntrance::OutsideToLeft);
    EXPECT_EQ(ParseCharacterEntrance("Outside-ToRight"), CharacterEntrance::OutsideToRight);
}

TEST(PlotMessagesTest, OtherValuesAreDamagedText) {
    // Matching is exact, so a change of case, a trailing space or a line break is refused.
    // "ToShow" is valid only as an entrance, just as "ToLeft" and "Quit" in the next list are
    // valid only as messages.
    for (const char* value : {"shake", "ToShow", "", "ToLeft ", "Quit\n"}) {
        EXPECT_THROW(ParseCharacterMessage(value), DamagedScriptError) << value;
    }
    for (const char* value : {"toshow", "ToLeft", "Quit", "", "Outside-ToCenter"}) {
        EXPECT_THROW(ParseCharacterEntrance(value), DamagedScriptError) << value;
    }
    EXPECT_EQ(DamagedScriptMessage("help@example.org"),
              "当前剧情文本受损，请重新安装游戏尝试。若故障仍旧请联系客服处理。邮箱：help@example.org");
    EXPECT_EQ(kFatalErrorTitle, "致命错误");
    EXPECT_EQ(kInvalidNodeMessage, "无效的剧情结点");
}

TEST(PlotMessagesTest, EveryNamePlaceholderIsReplaced) {
    struct Case {
        const char* content;
        const char* filled;
    };
    // Adjacent placeholders are each replaced. Other case, an unfinished "{Nam" and existing
    // markup pass through untouched.
    for (const Case& c :
         {Case{"Hi {Name}!", "Hi <color=#B5470B>Ann</color>!"},
          Case{"{Name}{Name} and {Name}",
               "<color=#B5470B>Ann</color><color=#B5470B>Ann</color> and <color=#B5470B>Ann</color>"},
          Case{"<b>no</b> {name} {Nam", "<b>no</b> {name} {Nam"}, Case{"", ""}}) {
        EXPECT_EQ(FillPlayerName(c.content, "Ann"), c.filled) << c.content;
    }
    // A name that itself contains the placeholder is not expanded again.
    EXPECT_EQ(FillPlayerName("{Name}", "{Name}"), "<color=#B5470B>{Name}</color>");
}

TEST(PlotMessagesTest, CharacterPicturesLiveInTheCharactersFolder) {
    EXPECT_EQ(CharacterPicturePath("Velkie", "smile.png"),
              "Texture2D/Velkie/Plot/character/Velkie/smile.png");
}

}  // namespace
}  // namespace ScenesScripts::GalPlot

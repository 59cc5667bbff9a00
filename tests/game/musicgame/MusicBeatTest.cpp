/*
 * Checks the two parsers that feed the rhythm game: beat maps from JSON and song lists from XML.
 * Good input is compared entry by entry, in document order. Bad input must end in an
 * `EngineError`, and for beat maps its text must also name the fault.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "game/musicgame/MusicBeat.h"
#include "game/musicgame/SongList.h"

namespace ScenesScripts::MusicGame {
namespace {

TEST(MusicBeatTest, ReadsBeatsInOrderKeepingEqualTimesAndAnyDirection) {
    // The two beats at 2.5 s must both survive, in the order written. The unknown key `note` is
    // skipped, and a direction too large for a 32-bit integer is read as 0 without refusing the
    // map.
    const std::deque<MusicBeat> beats = ParseBeatMap(R"([
        {"seconds": 0, "direction": 1},
        {"seconds": 2.5, "direction": 2, "note": "ignored"},
        {"seconds": 2.5, "direction": 3},
        {"seconds": 10, "direction": -7},
        {"seconds": 11, "direction": 99999999999}
    ])");
    const std::deque<MusicBeat> expected = {{0, 1}, {2.5, 2}, {2.5, 3}, {10, -7}, {11, 0}};
    EXPECT_EQ(beats, expected);
    EXPECT_TRUE(ParseBeatMap("[]").empty());
}

TEST(MusicBeatTest, RefusesBadMapsSayingWhatIsWrong) {
    struct Case {
        std::string json;
        // A fragment the error text must contain; the rest of the message may change freely.
        // Positions in it count from 1, so the second element is "第 2 个".
        const char* says;
    };
    const Case cases[] = {
        {"not json", "不是有效的 JSON"},
        {R"({"seconds": 1, "direction": 1})", "节拍数组"},
        {R"([{"seconds": 1, "direction": 1}, 5])", "第 2 个节拍不是对象"},
        {R"([{"direction": 1}])", "缺少数值 seconds"},
        {R"([{"seconds": "1", "direction": 1}])", "缺少数值 seconds"},
        {R"([{"seconds": 1}])", "缺少整数 direction"},
        {R"([{"seconds": 1, "direction": 1.5}])", "缺少整数 direction"},
        {R"([{"seconds": -0.5, "direction": 1}])", "不小于 0"},
        {R"([{"seconds": 3, "direction": 1}, {"seconds": 2, "direction": 2}])", "第 2 个节拍早于前一个"},
        {std::string(300, '[') + std::string(300, ']'), "嵌套过深"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ParseBeatMap(c.json);
            // Reached when the parser accepts a bad map. The failure is recorded without throwing,
            // so the loop goes on to the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const engine::EngineError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
        }
    }
}

TEST(SongListTest, ReadsSongsInOrderWhateverTheElementsAreCalled) {
    const std::vector<SongEntry> songs = ParseSongList(R"(<list>
        <a><name>草莓圆舞曲</name><id>1</id><seconds>80</seconds></a>
        <!-- a comment between songs -->
        <b><id>7</id><extra/><name>蜂蜜松饼</name></b>
        <c/>
    </list>)");
    ASSERT_EQ(songs.size(), 3u);
    EXPECT_EQ(songs[0].name, "草莓圆舞曲");
    EXPECT_EQ(songs[0].id, "1");
    // Every child is kept as a name and text pair in document order, including `seconds`, which
    // has no field checked here. The empty `<extra/>` counts too, hence three children for the
    // second song, and `<c/>` still yields an entry, with an empty id.
    const std::vector<std::pair<std::string, std::string>> logged = {
        {"name", "草莓圆舞曲"}, {"id", "1"}, {"seconds", "80"}};
    EXPECT_EQ(songs[0].children, logged);
    EXPECT_EQ(songs[1].name, "蜂蜜松饼");
    EXPECT_EQ(songs[1].id, "7");
    EXPECT_EQ(songs[1].children.size(), 3u);
    EXPECT_TRUE(songs[2].id.empty());
}

TEST(SongListTest, RefusesTextThatIsNoSongList) {
    // The last text is well-formed XML and is refused all the same, so passing the XML reader is
    // not enough.
    for (const std::string& xml : {std::string("<list><song>"), std::string(""),
                                   "<a>" + std::string(20, 'x') +
                                       "<b><c><d><e><f><g><h><i>deep</i></h></g></f></e></d></c></b></a>"}) {
        SCOPED_TRACE(xml);
        EXPECT_THROW(ParseSongList(xml), engine::EngineError);
    }
}

}  // namespace
}  // namespace ScenesScripts::MusicGame

/*
 * Checks how JSON answers of the music service are read into typed models and written back. One
 * sample answer exercises nearly every kind of field, and smaller ones isolate a single rule each.
 * The rules differ by field type: text fields accept numbers and booleans, number fields accept
 * nothing but fitting numbers, and one bad value rejects the whole answer with a MusicAnswerError.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/focus/MusicModels.h"

namespace ScenesScripts::FocusClock {
namespace {

// The sample deliberately mixes a null inside a list, a null text, an unknown key and a time too
// large for 32 bits, and it leaves out mvid.
constexpr const char* kSearch = R"({
  "result": {
    "songs": [
      {"id": 7, "name": "星光", "artists": [{"id": 3, "name": "薇尔琪", "alias": ["V", null]}],
       "album": {"id": 2, "name": "Desk", "artist": {"name": "薇尔琪"}, "publishTime": 1700000000000},
       "duration": 31000, "alias": [], "fee": 0, "rUrl": null, "extra": {"ignored": [1, 2]}}
    ],
    "hasMore": true,
    "songCount": 1
  },
  "code": 200
})";

TEST(MusicModelsTest, ASearchAnswerReadsEveryFieldItNames) {
    const MusicSearchModel model = ReadMusicSearchModel(kSearch);
    EXPECT_EQ(model.code, 200);
    // Both levels are optional, so this must stop the test before they are dereferenced.
    ASSERT_TRUE(model.result && model.result->songs);
    // This field is text in the model, so the JSON true arrives as the word True.
    EXPECT_EQ(model.result->hasMore, "True");
    EXPECT_EQ(model.result->songCount, 1);
    const SongsItem& song = model.result->songs->at(0);
    EXPECT_EQ(song.id, 7);
    EXPECT_EQ(song.name, "星光");
    EXPECT_EQ(song.artists->at(0).name, "薇尔琪");
    // A null in the list keeps its place as an empty entry instead of being skipped.
    EXPECT_EQ(song.artists->at(0).alias, (TextList{{"V", std::nullopt}}));
    EXPECT_EQ(song.album->artist->name, "薇尔琪");
    EXPECT_EQ(song.album->publishTime, 1700000000000);
    EXPECT_EQ(song.duration, 31000);
    EXPECT_EQ(song.rUrl, std::nullopt);
    EXPECT_EQ(song.mvid, 0);
    // Written back and read again, nothing changes.
    EXPECT_EQ(ReadMusicSearchModel(ToJsonText(model)), model);
}

TEST(MusicModelsTest, AbsentAndDifferentlyCasedKeysLeaveDefaults) {
    // Keys match by exact case, so Code and RESULT count as unknown and the fields keep their
    // defaults.
    const MusicSearchModel model = ReadMusicSearchModel(R"({"Code": 200, "RESULT": {}})");
    EXPECT_EQ(model.code, 0);
    EXPECT_FALSE(model.result);
    const MusicInfoModel info = ReadMusicInfoModel(R"({"code": 200, "data": [{"URL": "x"}]})");
    EXPECT_EQ(info.data->at(0).url, std::nullopt);
    EXPECT_EQ(info.data->at(0).gain, 0);
}

TEST(MusicModelsTest, TextFieldsTakeNumbersAndTrueFalseAsTheirText) {
    // The largest unsigned 64-bit number must keep all its digits, which a detour through double
    // would lose, while 1e21 takes the exponent form 1E+21.
    const struct {
        const char* value;
        const char* text;
    } cases[] = {
        {"true", "True"},
        {"false", "False"},
        {"12", "12"},
        {"-3", "-3"},
        {"1.5", "1.5"},
        {"1e21", "1E+21"},
        {"18446744073709551615", "18446744073709551615"},
        {"\"as written\"", "as written"},
    };
    for (const auto& c : cases) {
        const std::string text = std::string(R"({"code": 1, "result": {"hasMore": )") + c.value + "}}";
        EXPECT_EQ(ReadMusicSearchModel(text).result->hasMore, c.text) << c.value;
    }
    // A null text stays absent and does not become an empty string.
    EXPECT_EQ(ReadMusicSearchModel(R"({"result": {"hasMore": null}})").result->hasMore, std::nullopt);
}

TEST(MusicModelsTest, AValueOfTheWrongKindMakesTheWholeAnswerUnreadable) {
    // 2147483648 and 9223372036854775808 are each one past the largest signed value of 32 and 64
    // bits, so they are refused rather than wrapped. Null is an error for a number, although a
    // text field accepts it. The last rows are a wrong root, cut-off text and no text at all.
    const char* search[] = {
        R"({"code": null})",
        R"({"code": "200"})",
        R"({"code": 2147483648})",
        R"({"code": 200.5})",
        R"({"result": []})",
        R"({"result": {"songs": {}}})",
        R"({"result": {"songCount": 9223372036854775808}})",
        R"({"result": {"hasMore": {}}})",
        R"({"result": {"songs": [{"id": null}]}})",
        R"({"result": {"songs": [{"artists": [{"alias": [[]]}]}]}})",
        R"({"result": {"songs": [{"album": {"artist": 5}}]}})",
        R"([])",
        R"("text")",
        R"({"code": 200,)",
        "",
    };
    for (const char* text : search) EXPECT_THROW(ReadMusicSearchModel(text), MusicAnswerError) << text;
    const char* info[] = {
        R"({"data": [{"gain": "1"}]})",
        R"({"data": [{"gain": null}]})",
        R"({"data": [{"freeTrialPrivilege": []}]})",
        R"({"data": [{"freeTimeTrialPrivilege": {"type": true}}]})",
        R"({"data": "none"})",
    };
    for (const char* text : info) EXPECT_THROW(ReadMusicInfoModel(text), MusicAnswerError) << text;
}

TEST(MusicModelsTest, ASongAddressAnswerReadsItsFirstAddress) {
    const MusicInfoModel model = ReadMusicInfoModel(
        R"({"code": 200, "data": [{"id": 7, "url": "http://127.0.0.1:1/song/file?id=7", "br": 128000,
            "gain": -1.25, "freeTrialPrivilege": {"playReason": 3}, "freeTimeTrialPrivilege": {"remainTime": 5}}]})");
    EXPECT_EQ(model.code, 200);
    EXPECT_EQ(model.data->at(0).url, "http://127.0.0.1:1/song/file?id=7");
    // -1.25 has an exact binary form, so plain equality works here.
    EXPECT_EQ(model.data->at(0).gain, -1.25);
    EXPECT_EQ(model.data->at(0).freeTrialPrivilege->playReason, "3");
    EXPECT_EQ(model.data->at(0).freeTimeTrialPrivilege->remainTime, 5);
    EXPECT_EQ(ReadMusicInfoModel(ToJsonText(model)), model);
}

TEST(MusicModelsTest, DeepNestingIsRefusedBeforeParsing) {
    // The brackets are balanced, so the text is not simply cut off. It must end in the ordinary
    // error without 100000 nested levels using up the stack.
    const std::string deep =
        R"({"result": {"hasMore": )" + std::string(100000, '[') + std::string(100000, ']') + "}}";
    EXPECT_THROW(ReadMusicSearchModel(deep), MusicAnswerError);
}

}  // namespace
}  // namespace ScenesScripts::FocusClock

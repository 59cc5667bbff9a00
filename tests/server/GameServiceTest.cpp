// The game service's paths: version information, uploads that must unscramble into a save
// record, and speech.

#include <gtest/gtest.h>

#include "engine/crypto/Crypto.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/net/GameService.h"
#include "game/save/GameDataManager.h"
#include "server/game/SaveRecordCheck.h"
#include "server/game/SpeechSynthesizer.h"
#include "server/game/UploadUnscrambler.h"
#include "tests/server/ServerTestSupport.h"

namespace {

using namespace server_testing;

// The app's scrambling with any K and P, for uploads the server must refuse.
std::string Scramble(const std::string& text, const std::string& token, std::uint8_t k, std::size_t p) {
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    for (auto& byte : bytes) byte ^= k;
    // The check is nine characters of the token's 32-digit MD5 hex, starting at p, so p can be at
    // most 23 for all nine to exist. Hex of n bytes plus the check is 2n + 9 characters, an odd
    // total.
    return engine::crypto::ToHex(bytes, true) +
           engine::crypto::ToHex(engine::crypto::Md5(token), true).substr(p, 9);
}

// The date is fixed so that a test can compare the ticks read back from the record with the same
// date built again.
std::string RecordText(const std::string& name = "小明") {
    GameManager::Model_UserInfo record;
    record.Name = name;
    record.DataTime = GameManager::DateTime::FromParts(2026, 2, 3, 4, 5, 6, GameManager::DateTimeKind::Utc);
    return GameManager::ToJson(record);
}

class GameServiceTest : public ::testing::Test {
protected:
    // The uploads need a live token, so each test starts with a fresh account. A failed ASSERT
    // here keeps the test body from running without one.
    void SetUp() override {
        const Answer answer = server.Post(
            "/Account/Register", {{"account", "game@example.org"}, {"password", PasswordDigest("abc123")}});
        ASSERT_EQ(answer.Status(), "success");
        token = answer.body["token"];
    }
    Answer Upload(const std::string& value) {
        return server.Post("/player/SynchronizeData",
                           {{"token", token}, {"key", "GameUserJsonData"}, {"value", value}});
    }
    // Asks over the public route, so it sees what a player would get back after an upload.
    bool Stored() {
        return server.Post("/player/GetUserData", {{"token", token}, {"key", "GameUserJsonData"}})
            .body["stored"];
    }

    TestServer server;
    std::string token;
};

TEST_F(GameServiceTest, GetInfoAnswersFromTheSettings) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"gameVersion", "1.2.3"},
        {"updateContent", "新的故事"},
        {"downloadURL_Windows", "https://example.org/windows"},
        {"downloadURL_Android", ""}};
    for (const auto& [content, info] : cases) {
        const Answer answer = server.Get("/info/GetInfo?content=" + content);
        // The app's own parser reads the answer, so the test fails when the two sides disagree
        // about the format, not just about the text.
        const auto parsed = Common::Network::GameService::ParseInfo(answer.text);
        EXPECT_TRUE(parsed.IsSuccess()) << content;
        EXPECT_EQ(parsed.info, info) << content;
    }
    EXPECT_EQ(server.Get("/info/GetInfo?content=other").Status(), "failure");
}

TEST_F(GameServiceTest, UploadsThatDoNotUnscrambleAreRefused) {
    const std::string text = RecordText();
    std::string wrongCheck = Scramble(text, token, kTestK, kTestP);
    // This changes the last character whatever it was: '0' becomes '1' and anything else becomes
    // '0'.
    wrongCheck.back() = wrongCheck.back() == '0' ? '1' : '0';
    struct Case {
        std::string value;
        const char* why;
    };
    // Each value spoils one thing. With another K each byte comes out off by 0x11, so the opening
    // '{' (0x7B) turns into 'j' (0x6A) and the text is no longer JSON, though the check still
    // matches. Dropping the first character leaves the check whole but an odd number of hex digits
    // before it. The later rows unscramble properly and must be refused for their content.
    for (const Case& bad : std::vector<Case>{
             {wrongCheck, "a wrong check character"},
             {Scramble(text, token, kTestK, kTestP + 1), "check characters from another offset"},
             {Scramble(text, "0123456789abcdef0123456789abcdef", kTestK, kTestP), "another token's check"},
             {Scramble(text, token, kTestK ^ 0x11, kTestP), "another K"},
             {Scramble(text, token, kTestK, kTestP).substr(1), "odd length"},
             {"ZZ" + Scramble(text, token, kTestK, kTestP), "not hex"},
             {"", "empty"},
             {Scramble(R"({"Name":5})", token, kTestK, kTestP), "JSON, but no save record"},
             {Scramble("[1,2]", token, kTestK, kTestP), "not an object"},
             {Scramble(RecordText(std::string(300, 'n')), token, kTestK, kTestP), "a name out of bounds"},
             {Scramble(std::string(20, '[') + std::string(20, ']'), token, kTestK, kTestP),
              "nested too deep"},
             {Scramble("{\"Name\":\"\xC3\"}", token, kTestK, kTestP), "not UTF-8"},
         }) {
        const Answer answer = Upload(bad.value);
        EXPECT_EQ(answer.Status(), "failure") << bad.why;
    }
    // Looked at before the good upload, since that one stores a record for the same token.
    EXPECT_FALSE(Stored());
    // The same text and token pass once nothing is altered, which shows that the refusals above
    // came from the alterations.
    EXPECT_EQ(Upload(Scramble(text, token, kTestK, kTestP)).Status(), "success");
    EXPECT_TRUE(Stored());
}

TEST_F(GameServiceTest, TheServerReversesExactlyWhatTheAppScrambles) {
    testing_support::TempDir appData;
    // Encrypt is given neither K nor P, so they come from these settings and have to agree with
    // kTestK and kTestP for the round trip to work.
    engine::Platform::Configure(
        {.dataDir = appData.Path()},
        engine::Settings::FromText("[upload]\nscrambler_k = 0x5A\nscrambler_p = 3\n", {}));
    const server::UploadUnscrambler unscrambler(kTestK, kTestP);
    // The empty text leaves nothing but the nine check characters, and the byte 0xFF is not valid
    // UTF-8: unscrambling works on plain bytes and leaves the judging of the content to the record
    // check.
    for (const std::string& text : {std::string(), RecordText(), std::string("薇尔琪 \x01\xFF")}) {
        EXPECT_EQ(unscrambler.Unscramble(GameManager::GameDataManager::Encrypt(text, token), token), text);
    }
}

TEST_F(GameServiceTest, ARecordOverItsSizeIsRefused) {
    GameManager::Model_UserInfo record;
    record.PlotData.assign(5000, {"1", true});
    EXPECT_THROW(server::CheckSaveRecord(GameManager::ToJson(record)), server::RecordError);
    // Spaces before the braces are legal JSON whitespace, so the padding adds size without
    // breaking the syntax.
    EXPECT_THROW(server::CheckSaveRecord(std::string(300 * 1024, ' ') + "{}"), server::RecordError);
    // For a good record the check returns its DataTime in ticks.
    EXPECT_EQ(server::CheckSaveRecord(RecordText()),
              GameManager::DateTime::FromParts(2026, 2, 3, 4, 5, 6, GameManager::DateTimeKind::Utc).Ticks);
}

TEST_F(GameServiceTest, AnUnknownKeyIsRefused) {
    EXPECT_EQ(server.Post("/player/GetUserData", {{"token", token}, {"key", "Other"}}).Status(), "failure");
    // The value is a proper upload for this token, so the refusal can only be due to the key.
    EXPECT_EQ(server
                  .Post("/player/SynchronizeData", {{"token", token},
                                                    {"key", "Other"},
                                                    {"value", Scramble(RecordText(), token, kTestK, kTestP)}})
                  .Status(),
              "failure");
}

TEST(GameServiceWithoutScramblerTest, UploadsAreRefusedWithAReason) {
    TestServer server([](server::ServerConfig& config) {
        config.scramblerK.reset();
        config.scramblerP.reset();
    });
    const std::string token =
        server
            .Post("/Account/Register", {{"account", "k@example.org"}, {"password", PasswordDigest("abc123")}})
            .body["token"];
    const Answer answer = server.Post("/player/SynchronizeData",
                                      {{"token", token}, {"key", "GameUserJsonData"}, {"value", "00"}});
    EXPECT_EQ(answer.Status(), "failure");
    // The message has to name the scrambler, so that whoever runs the server can tell a missing
    // setting from a bad upload.
    EXPECT_NE(answer.body["message"].get<std::string>().find("scrambler"), std::string::npos);
}

TEST_F(GameServiceTest, SpeechIsAWavTheAppCanRead) {
    const Answer answer = server.Post("/ai/GetTTS", {{"content", "你好，今天天气很好。"}});
    ASSERT_EQ(answer.Status(), "success") << answer.text;
    const std::string audio = answer.body["Audio"];
    EXPECT_TRUE(audio.starts_with("data:audio/wav;base64,"));
    const std::vector<std::uint8_t> wav = Common::Network::GameService::ParseTTS(answer.text);
    ASSERT_GT(wav.size(), 44u + 22050u / 4);  // a quarter of a second at least
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    // The data size is stored little-endian in bytes 40 to 43. The top byte is widened to unsigned
    // first, because shifting a value of 128 or more by 24 would overflow an int.
    const std::uint32_t dataBytes =
        wav[40] | wav[41] << 8 | wav[42] << 16 | static_cast<std::uint32_t>(wav[43]) << 24;
    // The header takes 44 bytes and the samples fill the rest, with nothing after them.
    EXPECT_EQ(dataBytes + 44, wav.size());
    // Not silence.
    int loud = 0;
    // Samples are 16-bit little-endian, and the cast restores the sign: bytes 00 FC give 0xFC00,
    // which is -1024 and counts as loud. The bound i + 1 keeps the second byte inside the buffer.
    for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
        loud += std::abs(static_cast<std::int16_t>(wav[i] | wav[i + 1] << 8)) > 1000;
    EXPECT_GT(loud, 100);
}

TEST(SpeechVoiceTest, TheDefaultVoiceSpeaksChineseAsMandarin) {
    server::SpeechSynthesizer& speech = server::SpeechSynthesizer::Shared();
    // Taken from a default config, so a change of the default voice is tested here too.
    const std::string voice = server::ServerConfig().speechVoice;
    const std::string phonemes = speech.Phonemes("你好，今晚的星星特别亮。", voice);
    EXPECT_FALSE(phonemes.empty());
    // A switch to English means tone numbers read out as English words.
    EXPECT_EQ(phonemes.find("(en)"), std::string::npos) << phonemes;
    // 214 is the pitch contour of the third tone: it starts low, dips and rises.
    EXPECT_NE(phonemes.find("214"), std::string::npos) << "the third tone of 你: " << phonemes;
}

TEST_F(GameServiceTest, SpeechRefusesEmptyAndOverlongText) {
    EXPECT_EQ(server.Post("/ai/GetTTS", {{"content", ""}}).Status(), "failure");
    EXPECT_EQ(server.Post("/ai/GetTTS", {{"content", std::string(1501, 'a')}}).Status(), "failure");
}

}  // namespace

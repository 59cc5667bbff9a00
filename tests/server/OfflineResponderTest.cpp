// Her offline answers: every topic reached by its keywords, inside the persona wrapping the app
// sends, within 30 characters, and varied.

#include <gtest/gtest.h>

#include <set>

#include "server/chat/OfflineResponder.h"
#include "tests/server/ServerTestSupport.h"

namespace {

using server::chat::OfflineAnswers;
using server::chat::OfflineAnswersError;
using server::chat::OfflineResponder;
using server::chat::QuestionOfPrompt;
using server_testing::ManualClock;

// Counts every byte that doesn't have the form 10xxxxxx, which in UTF-8 marks a continuation byte.
// "今天" is six bytes but counts as 2, while size() would make a Chinese line look three times as
// long as it is.
std::size_t CodePoints(const std::string& text) {
    std::size_t count = 0;
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

// Takes the character as a string because one Chinese character is several bytes long and doesn't
// fit in a char.
std::string Repeat(const std::string& character, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += character;
    return text;
}

TEST(OfflineResponderTest, TheWrappingOfThePersonaIsTakenOff) {
    // 166 stars and the six characters of the lead-in make 172. The closing is 42 plus the seven
    // of "不超过30字？", so 49. The asserts pin both lengths, so a slip in these literals shows up
    // before the unwrapping is tested.
    const std::string preamble = Repeat("星", 166) + "如果我问你：";
    ASSERT_EQ(CodePoints(preamble), 172u);
    const std::string closing = Repeat("请", 42) + "不超过30字？";
    ASSERT_EQ(CodePoints(closing), 49u);
    EXPECT_EQ(QuestionOfPrompt(preamble + "今天几号？" + closing), "今天几号？");
    // With nothing between lead-in and closing the question is empty; the whole wrapped text must
    // not come back in its place.
    EXPECT_EQ(QuestionOfPrompt(preamble + closing), "");
    // A question with a colon of its own keeps it.
    EXPECT_EQ(QuestionOfPrompt(preamble + "比分：三比二" + closing), "比分：三比二");
    // Persona text of other lengths: after its colon, before a closing that names the limit.
    EXPECT_EQ(QuestionOfPrompt("你是薇尔琪。如果我问你：你好" + closing), "你好");
    // Without wrapping, the whole text is the question.
    EXPECT_EQ(QuestionOfPrompt("你好呀"), "你好呀");
}

TEST(OfflineResponderTest, EveryKeywordReachesItsTopicAndEveryLineFitsInThirtyCharacters) {
    ManualClock clock;
    OfflineResponder responder(OfflineAnswers::BuiltIn(), clock, 7);
    // Six characters 27 times plus the six of the lead-in make 168, and the four put in front
    // bring it to 172. The filler consists of real words, and none of them may sway which topic is
    // chosen.
    const std::string preamble = Repeat("星空面包晚安", 27) + "如果我问你：";
    ASSERT_EQ(CodePoints(preamble), 168u);
    const std::string fullPreamble = "一二三四" + preamble;
    ASSERT_EQ(CodePoints(fullPreamble), 172u);
    const std::string closing = Repeat("请", 42) + "不超过30字？";

    std::size_t topics = 0;
    for (const auto& topic : responder.Answers().Topics()) {
        ++topics;
        // Each keyword is sent alone and has to lead back to its own topic. A new keyword that
        // another topic catches first fails here, with the keyword printed.
        for (const std::string& keyword : topic.keywords)
            EXPECT_EQ(responder.TopicFor(QuestionOfPrompt(fullPreamble + keyword + closing)).name, topic.name)
                << keyword;
        // A topic without keywords can only be reached by a question that matches nothing, so it
        // gets one far from every topic.
        const std::string question =
            topic.keywords.empty() ? "量子色动力学的渐近自由" : topic.keywords.front();
        // Drawn many times, every line of the topic comes up; each fits, placeholders filled.
        std::set<std::string> seen;
        // Twenty draws per line: a topic of 10 answers is asked 200 times. The clock stands still
        // meanwhile, so filled placeholders don't add variety.
        for (std::size_t i = 0; i < topic.answers.size() * 20; ++i) {
            const std::string answer = responder.Reply(fullPreamble + question + closing);
            EXPECT_LE(CodePoints(answer), 30u) << topic.name << ": " << answer;
            // A brace left in the answer means a placeholder was sent unfilled.
            EXPECT_EQ(answer.find('{'), std::string::npos) << answer;
            seen.insert(answer);
        }
        // Draws are random, so three quarters of the lines is enough. The division rounds down: 10
        // answers need 7 different ones, a single answer needs 0.
        EXPECT_GE(seen.size(), topic.answers.size() * 3 / 4) << topic.name;
    }
    EXPECT_GE(topics, 12u);
    EXPECT_GE(responder.Answers().AnswerCount(), 280u);
    // The counts above are lower bounds and would miss a renamed topic; this list fixes the names
    // that have to exist.
    for (const char* topic : {"greeting", "address", "feeling", "time", "date", "study", "focus", "mio",
                              "hana", "stars", "food", "music", "weather", "goodnight", "fallback"}) {
        EXPECT_TRUE(std::any_of(responder.Answers().Topics().begin(), responder.Answers().Topics().end(),
                                [&](const auto& t) { return t.name == topic; }))
            << topic;
    }
}

TEST(OfflineResponderTest, TheSameQuestionTwiceGetsAnotherLine) {
    ManualClock clock;
    // Twenty seeds with ten repeats each give 200 comparisons, so a repeat that only some seeds
    // would produce is likely to show.
    for (std::uint32_t seed = 0; seed < 20; ++seed) {
        OfflineResponder responder(OfflineAnswers::BuiltIn(), clock, seed);
        std::string previous = responder.Reply("你好");
        for (int i = 0; i < 10; ++i) {
            const std::string next = responder.Reply("你好");
            EXPECT_NE(next, previous) << "seed " << seed;
            // Only neighbours are compared; a line may return after another one has come between.
            previous = next;
        }
    }
}

TEST(OfflineResponderTest, TimeAndDateComeFromTheClock) {
    ManualClock clock;  // 2026-01-01 00:00 UTC, a Thursday
    // The value is copied into a string before setenv runs, because the pointer from getenv may no
    // longer be valid afterwards.
    const char* zone = std::getenv("TZ");
    const std::string saved = zone ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    OfflineResponder responder(
        OfflineAnswers::Parse("[time]\n? 几点\n现在{time}，{date}{weekday}{period}\n[fallback]\n嗯\n",
                              "test"),
        clock, 1);
    // Midnight plus 14 h 5 min is 14:05 on the same Thursday, which gives 1月1日, 星期四 and 下午.
    clock.Advance(std::chrono::hours(14) + std::chrono::minutes(5));
    EXPECT_EQ(responder.Reply("几点了"), "现在14:05，1月1日星期四下午");
    // The question lacks 几点, the only keyword in this text, so the fallback answers.
    EXPECT_EQ(responder.Reply("别的"), "嗯");
    // TZ belongs to the whole process, so later tests would inherit UTC. An unset variable is
    // removed again rather than set to an empty string, and tzset makes the C library take up the
    // change.
    if (zone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST(OfflineResponderTest, ALinesFileItCannotUseIsRefusedWithItsLine) {
    struct Case {
        const char* what;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"too long",
         "[a]\n? x\n一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一\n[fallback]\n嗯\n",
         "test:3: the answer is longer than 30"},
        {"too long once filled",
         "[a]\n? x\n一二三四五六七八九十一二三四五六七八九十一二三四五{date}\n[fallback]\n嗯\n", "test:3:"},
        {"unknown placeholder", "[a]\n? x\n{name}你好\n[fallback]\n嗯\n", "unknown placeholder {name}"},
        {"no fallback", "[a]\n? x\n你好\n", "no [fallback]"},
        {"a topic without keywords", "[a]\n你好\n[fallback]\n嗯\n", "[a] has no keywords"},
        {"a topic twice", "[a]\n? x\n你好\n[a]\n? y\n嗨\n[fallback]\n嗯\n",
         "test:4: the topic [a] is there twice"},
        {"a line before any topic", "你好\n[fallback]\n嗯\n", "test:1:"},
    };
    for (const Case& c : cases) {
        try {
            OfflineAnswers::Parse(c.text, "test");
            // Reached only when Parse returns normally, which means an unusable text was accepted.
            ADD_FAILURE() << c.what << " was taken";
        } catch (const OfflineAnswersError& error) {
            EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

// A mark stays at the end of the piece it closes, so the pieces put together give the answer back.
TEST(OfflineResponderTest, AnswersAreCutIntoPiecesAtTheirPunctuation) {
    using server::chat::SplitIntoPieces;
    EXPECT_EQ(SplitIntoPieces("你好呀！今天也见到你啦～"),
              (std::vector<std::string>{"你好呀！", "今天也见到你啦～"}));
    // The two characters of …… count as one break; cutting between them would leave a piece of
    // bare punctuation.
    EXPECT_EQ(SplitIntoPieces("唔……这个我不懂。"), (std::vector<std::string>{"唔……", "这个我不懂。"}));
    // Without punctuation the text is still cut in two, but a single character can't be divided
    // and stays one piece.
    EXPECT_EQ(SplitIntoPieces("晚安"), (std::vector<std::string>{"晚", "安"}));
    EXPECT_EQ(SplitIntoPieces("嗯"), (std::vector<std::string>{"嗯"}));
}

}  // namespace

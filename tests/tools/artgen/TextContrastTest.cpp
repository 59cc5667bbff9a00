// Every text colour the app shows against the paper it is printed on: the pictures' colours come
// from the art tool's palette, the text colours from the app's templates. Text reaches 4.5 : 1 on
// it; a large title (at least 24 px bold or 32 px on the reference canvas) 3 : 1.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ColorContrast.h"
#include "engine/text/RichText.h"
#include "engine/ui/DefaultControls.h"
#include "game/ai/ChatArt.h"
#include "game/focus/FocusArt.h"
#include "game/frame/MenuComponentController.h"
#include "game/frame/loading/LoadingArt.h"
#include "game/frame/popup/PopupArt.h"
#include "game/lobby/LobbyArt.h"
#include "game/minigames/drawline/DrawLineArt.h"
#include "game/minigames/match3/XiaoXiaoLeArt.h"
#include "game/minigames/runner/JumpArt.h"
#include "game/musicgame/MusicGameArt.h"
#include "game/story/GalArt.h"
#include "tools/artgen/Palette.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;
namespace p = palette;
namespace Popup = Common::PopupArt;
namespace Lobby = ScenesScripts::Lobby::LobbyArt;
namespace Gal = ScenesScripts::GalPlot::GalArt;
namespace Loading = GameManager::LoadingArt;
namespace Focus = ScenesScripts::FocusClock::FocusArt;
namespace Chat = AI::ChatArt;
namespace Match3 = ScenesScripts::MiniGame::XiaoXiaoLe::XiaoXiaoLeArt;
namespace MusicGame = ScenesScripts::MusicGame::MusicGameArt;
using engine::Color;

// Throws instead of returning a default, so a misspelt colour can't pass as some other one. The
// constants below call this before main runs, where an exception ends the whole program; inside a
// test it fails just that test.
Color Hex(std::string_view hex) {
    const std::optional<Color> color = engine::ParseRichTextColor(hex);
    if (!color) throw std::invalid_argument("not a colour: " + std::string(hex));
    return *color;
}

// Scales the alpha the colour already has. A factor of 1 / alpha therefore makes a see-through
// colour opaque, which needs an alpha above 0.
Color Faded(Color color, float alpha) { return {color.r, color.g, color.b, color.a * alpha}; }

/// A see-through piece over whatever the scene has behind it: over black and over white.
std::vector<Color> OverAnything(Color piece) {
    // Blending is linear in each channel, so over any other opaque backdrop the result lies
    // between these two. White at half alpha gives 0.5 over black and 1 over white.
    return {engine::Composite(piece, Color::Black()), engine::Composite(piece, Color::White())};
}

// Rounds to the nearest step: 0.5 * 255 + 0.5 = 128, written as 80. Alpha is dropped, so colours
// that differ in nothing else give the same text. Letters come out in upper case, which the
// comparisons below depend on. Channels must lie in 0 to 1; the buffer has room for exactly
// "#RRGGBB" and its end.
std::string HexOf(Color color) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", static_cast<int>(color.r * 255 + 0.5f),
                  static_cast<int>(color.g * 255 + 0.5f), static_cast<int>(color.b * 255 + 0.5f));
    return text;
}

// One text of the app with what is needed to judge it. Rows are filled by position, and the two
// flags at the end default to plain running text. The text colour may be see-through, as the test
// lays it over each paper, but the papers have to be opaque already.
struct TextPair {
    const char* what;
    Color text;
    std::vector<Color> papers;  ///< every colour the text can stand on (gradient ends, see-through cases)
    float size;                 ///< reference pixels
    bool bold = false;
    bool title = false;  ///< a heading or a button's label, not running text
};

// GoogleTest finds this through the namespace of TextPair, so it has to stay beside the type.
// Without it a failing row would be printed as raw bytes instead of its description.
void PrintTo(const TextPair& pair, std::ostream* out) { *out << pair.what; }

// The weight only matters between 24 and 32: 28 px counts as large when bold and as small when
// plain, while 32 px is large either way.
bool Large(const TextPair& pair) { return pair.size >= 32 || (pair.bold && pair.size >= 24); }

// The lower limit needs both a title and a large size. The typed nickname at 38 px is large but
// not a title, so it needs 4.5, while the start panel's title at 28 px bold gets by with 3.
float Needed(const TextPair& pair) { return pair.title && Large(pair) ? 3.0f : 4.5f; }

// The paper of each piece where its text stands, from the pictures the art tool draws.
const std::vector<Color> kPanel{Hex(p::kCream)};
// Both ends of a gradient are listed and each is checked by itself, so a text can't pass on the
// average of the two.
const std::vector<Color> kLilacBand{Hex(p::kHairLilacShine), Hex(p::kLilac)};  // title bars, primary buttons
const std::vector<Color> kLightButton{Hex(p::kWhite), Hex(p::kCream)};         // secondary, bar, choice
const std::vector<Color> kNamePlate{Hex(p::kVioletDeep), Hex(p::kViolet)};
// White at 0.55 laid over cream gives the one opaque colour the reader sees. The first argument of
// Composite is the piece on top.
const Color kScrollPaper = engine::Composite(Faded(Color::White(), 0.55f), Hex(p::kCream));
const std::vector<Color> kStartGrass{Hex(p::kGrass), Hex(p::kGrassShade)};
const std::vector<Color> kStartSky{Hex(p::kSkyDay), Hex(p::kSkyDayLow)};
// Stays a pair of extremes instead of one blend, because the card has no fixed backdrop.
const std::vector<Color> kTitleCard = OverAnything(Gal::TitleFramePaper);
// The rhythm game's score board: nearly opaque cream over the cloth's cream and its rose checks.
const Color kBoard{Popup::Cream.r, Popup::Cream.g, Popup::Cream.b, 0.92f};
// Blended from the bottom up: for the second paper the rose check goes over the cream first and
// the board over that result. The checks show through the board a little, so they make a paper of
// their own.
const std::vector<Color> kScoreBoard{
    engine::Composite(kBoard, Hex(p::kCream)),
    engine::Composite(kBoard, engine::Composite(Faded(Hex(p::kButtonRose), 0.32f), Hex(p::kCream)))};

// The one list of texts and papers, built on the first call. It feeds the contrast test with a
// case for each row, and the search through the app's sources uses its text colours as the set of
// known ones. A new text colour belongs here together with every paper it can stand on.
const std::vector<TextPair>& Pairs() {
    // Colours come from the app's own constants wherever it has them, so a change there is
    // measured without touching this table. Placeholders take their opacity from a default
    // ControlStyle for the same reason. Colours written out as hex are the ones to keep in step by
    // hand.
    static const std::vector<TextPair> pairs{
        // Popups.
        {"popup title on the title bar", Popup::OnLilac, kLilacBand, 44, true, true},
        {"popup message on the panel", Popup::Ink, kPanel, 34},
        {"primary button label", Popup::OnLilac, kLilacBand, 38, true, true},
        {"secondary button label", Popup::Ink, kLightButton, 38, true, true},
        {"close cross drawn without its picture", Color::White(), {Popup::LilacDeep}, 60, false, true},
        {"notice title on the dynamic island", Color::White(), OverAnything(Popup::IslandFill), 34, true,
         true},
        {"notice text on the dynamic island", Faded(Color::White(), 0.85f), OverAnything(Popup::IslandFill),
         28},
        {"wait card title", Popup::Ink, kPanel, 36},
        // The name panel.
        {"name panel question", Popup::Ink, kPanel, 34},
        {"typed nickname", Popup::Ink, {Lobby::LilacPale}, 38},
        {"nickname placeholder",
         Faded(Popup::Ink, engine::ControlStyle{}.placeholderOpacity),
         {Lobby::LilacPale},
         38},
        // The start screen, its update panel and the instructions.
        {"start screen subtitle on the sky", Popup::Ink, kStartSky, 40},
        {"start screen title drawn without the logo", Popup::Ink, kStartSky, 140, true, true},
        {"version line on the grass", Popup::InkDeep, kStartGrass, 30},
        {"update status line on the grass", Popup::InkDeep, kStartGrass, 34},
        {"start button label", Popup::OnLilac, kLilacBand, 60, true, true},
        {"update card heading", Popup::OnLilac, kLilacBand, 48, true, true},
        {"new version line", Popup::Ink, kPanel, 38},
        {"new version number", Hex(Popup::TextOrange), kPanel, 38},
        {"change notes", Popup::Ink, {engine::Composite(Faded(Color::White(), 0.6f), Hex(p::kCream))}, 32},
        {"instructions heading on the card", Popup::OnLilac, kLilacBand, 48, true, true},
        {"instructions text", Popup::Ink, {kScrollPaper}, 32},
        {"instructions headings inside the text", Hex("#7452B8"), {kScrollPaper}, 32, true},
        // The lobby.
        {"top bar name, coins and affection", Lobby::Ink, {Hex(p::kCream)}, 26, true},
        {"panel titles on the lilac band", Lobby::Ink, {Hex(p::kLilac)}, 46, true, true},
        {"button captions on their pill", Lobby::Ink, OverAnything(Lobby::CaptionPillFill), 32, true},
        {"menu tab label, plain", Common::MenuComponentController{}.HighColor, {Color::White()}, 28},
        {"menu tab label, selected", Color::White(), {Common::MenuComponentController{}.HighColor}, 28},
        // The chat screen.
        {"chat title on the lilac band", Chat::Ink, {Hex(p::kLilac)}, 46, true, true},
        {"her bubbles", Chat::Ink, {Chat::HerBubble}, 34},
        {"the player's bubbles", Chat::Ink, {Chat::MyBubble}, 34},
        {"hint on the empty list", Chat::Ink, {Chat::LilacPale}, 34},
        {"typed question", Chat::Ink, {Hex(p::kWhite)}, 34},
        {"question placeholder",
         Faded(Chat::Ink, engine::ControlStyle{}.placeholderOpacity),
         {Hex(p::kWhite)},
         34},
        {"send button label", Popup::OnLilac, kLilacBand, 38, true, true},
        {"chat check scene", Chat::Ink, {Chat::Cream}, 38},
        // The plot list.
        {"plot card title", Popup::Ink, kPanel, 38},
        {"start panel title", Popup::Ink, kPanel, 28, true, true},
        {"start panel description", Popup::Ink, kPanel, 20},
        {"start panel start label", Popup::OnLilac, kLilacBand, 40, true, true},
        // The plot screen.
        {"speaker's name on the name plate", Color::White(), kNamePlate, 50, true, true},
        {"club tag on the name plate", Hex(Gal::IdentityColor), kNamePlate, 45},
        {"name plate drawn without its picture", Color::White(), {Gal::PlateViolet}, 50, true, true},
        {"a line on the dialogue box", Gal::Ink, {Gal::Paper}, 42},
        {"the player's name in a line", Hex(Gal::PlayerNameColor), {Gal::Paper}, 42},
        {"control bar labels", Gal::Ink, kLightButton, 38, true, true},
        {"choices", Gal::Ink, kLightButton, 40},
        {"episode title on the title card", Gal::Ink, kTitleCard, 84, true, true},
        {"history heading", Gal::Ink, kPanel, 52, true, true},
        {"history lines", Gal::Ink, kPanel, 38},
        {"speakers' names in the history", Hex(Gal::PlayerNameColor), kPanel, 38},
        // The focus clock: the status line's veil over the wall and its pattern, the ring's face, the
        // picker's numbers on the panel and in the chosen band.
        {"focus clock status line",
         Focus::Ink,
         {engine::Composite(Focus::CreamVeil, Hex(p::kWallWarm)),
          engine::Composite(Focus::CreamVeil, Hex(p::kPeach))},
         36},
        {"focus clock countdown", Focus::Ink, kPanel, 132, true, true},
        {"time picker title", Popup::OnLilac, kLilacBand, 44, true, true},
        {"time picker number, chosen", Color{0, 0, 1, 1}, {Hex(p::kCream), Focus::LilacPale}, 60, true},
        {"time picker number, other", Color::Black(), {Hex(p::kCream), Focus::LilacPale}, 60, true},
        {"time picker units", Focus::Ink, kPanel, 44, true},
        {"music search text", Popup::Ink, {Focus::LilacPale}, 36},
        {"music search placeholder",
         Faded(Popup::Ink, engine::ControlStyle{}.placeholderOpacity),
         {Focus::LilacPale},
         36},
        {"music results", Popup::Ink, kLightButton, 34},
        {"the lyric line on the floor and the rug",
         Focus::Ink,
         {Hex(p::kWoodPale), engine::Composite(Faded(Hex(p::kLilacPale), 0.9f), Hex(p::kWoodPale))},
         36,
         true},
        // The jump runner (its menu is a popup panel).
        {"runner distance on its pill",
         ScenesScripts::MiniGame::Jump::JumpArt::Ink,
         {ScenesScripts::MiniGame::Jump::JumpArt::Pill},
         44,
         true},
        // The draw-line puzzle (its menu is a popup panel).
        {"puzzle countdown on its pill",
         ScenesScripts::MiniGame::DrawLine::DrawLineArt::Ink,
         {ScenesScripts::MiniGame::DrawLine::DrawLineArt::Cream},
         56,
         true},
        {"puzzle hint on its band",
         ScenesScripts::MiniGame::DrawLine::DrawLineArt::Ink,
         {ScenesScripts::MiniGame::DrawLine::DrawLineArt::Cream},
         34},
        // The rhythm game: the song list card and rows, the score board over the picnic cloth, its panels.
        {"rhythm game title and hint on the card", Popup::Ink, kPanel, 32},
        {"song titles on their rows", Popup::Ink, {MusicGame::Row}, 44, true, true},
        {"score board over the cloth", Popup::Ink, kScoreBoard, 44, true},
        {"pause and result texts on the panel", Popup::Ink, kPanel, 38},
        // The loading screen, over any illustration.
        {"trivia line", Loading::TriviaText, OverAnything(Loading::TriviaBand), 36},
        {"trivia lead-in", Hex("#EFD62E"), OverAnything(Loading::TriviaBand), 36},
        // The match-3 game.
        {"mode panel title on its band", Match3::Ink, {Hex(p::kLilacPale), Hex(p::kLilac)}, 56, true, true},
        {"mode panel rule", Match3::Ink, kPanel, 34},
        {"mode line under a card", Match3::Ink, kPanel, 30},
        {"score and time on the score panel", Match3::Ink, kPanel, 44},
        {"floating score over the tiles",
         Match3::ScoreInk,
         {Hex(p::kCream), Hex(p::kLilacPale), Hex(p::kWhite), Hex(p::kSunGlow)},
         42,
         true},
    };
    return pairs;
}

// Holds nothing of its own; it only carries the row under test.
class TextContrastTest : public ::testing::TestWithParam<TextPair> {};

TEST_P(TextContrastTest, TextReachesItsContrastOnEveryPaperItStandsOn) {
    const TextPair& pair = GetParam();
    for (const Color& paper : pair.papers) {
        // The contrast formula works on opaque colours, so a see-through paper would be measured
        // as if nothing lay behind it. The exact comparison with 1 relies on Composite giving full
        // alpha over an opaque backdrop, which the formula test below confirms.
        ASSERT_EQ(paper.a, 1) << pair.what << ": the paper must be opaque (compose it first)";
        // A see-through text takes on some of its paper, which lowers the contrast. White at 0.85
        // alpha on the island is therefore measured as the greyer colour that is really seen.
        const Color shown = engine::Composite(pair.text, paper);
        // The message gives the blended colour, not the one in the table, so for a see-through
        // text it can differ from the row.
        EXPECT_GE(engine::ContrastRatio(shown, paper), Needed(pair))
            << pair.what << ": " << HexOf(shown) << " on " << HexOf(paper);
    }
}

// Makes one test out of each row. They are numbered by position, so a row added in the middle
// shifts the numbers after it; go by the printed description instead.
INSTANTIATE_TEST_SUITE_P(Templates, TextContrastTest, ::testing::ValuesIn(Pairs()));

// Pins down the functions the pairs rely on. The formula is (lighter + 0.05) / (darker + 0.05) on
// relative luminance, so white on black gives 1.05 / 0.05 = 21.
TEST(TextContrastFormulaTest, MatchesTheWcagReferenceValues) {
    EXPECT_NEAR(engine::ContrastRatio(Color::Black(), Color::White()), 21, 1e-4);
    // This grey falls just short of 4.5, so a small error in the formula could let it pass as
    // readable.
    EXPECT_NEAR(engine::ContrastRatio(Hex("#777777"), Color::White()), 4.48, 0.01);
    EXPECT_NEAR(engine::ContrastRatio(Hex("#F55100"), Hex("#FFF8EC")), 3.28, 0.01);  // the old orange
    EXPECT_NEAR(engine::ContrastRatio(Hex("#EFAA3C"), Hex("#FFF8EC")), 1.90, 0.01);  // star gold
    // Swapping text and paper must not change the ratio: the formula puts the lighter colour on
    // top by itself.
    EXPECT_FLOAT_EQ(engine::ContrastRatio(Hex("#5E4B6E"), Hex("#FFF8EC")),
                    engine::ContrastRatio(Hex("#FFF8EC"), Hex("#5E4B6E")));
    // Half of white over black is 0.5 on the stored channel values, with no conversion to linear
    // light, and the result is opaque.
    const Color half = engine::Composite(Faded(Color::White(), 0.5f), Color::Black());
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_EQ(half.a, 1);
}

// The app keeps its own copies of the palette for fills and rich text; they must stay the
// colours the pictures are drawn in, or the pairs above check the wrong paper.
TEST(TextContrastFormulaTest, TheAppsColoursAreThePalettes) {
    // Each row pairs a colour in the app with the palette entry it must equal. Several rows may
    // point to the same entry, because the screens keep separate copies. A colour added to one of
    // the app's art headers gets its row here.
    const struct {
        const char* what;
        Color app;
        std::string_view palette;
    } copies[] = {
        {"popup ink", Popup::Ink, p::kInk},
        {"popup cream", Popup::Cream, p::kCream},
        {"popup lilac", Popup::Lilac, p::kLilac},
        {"popup lilac deep", Popup::LilacDeep, p::kLilacDeep},
        {"text on lilac", Popup::OnLilac, p::kInk},
        {"deep ink", Popup::InkDeep, p::kNight},
        {"new version orange", Hex(Popup::TextOrange), p::kTextOrange},
        {"heading violet", Hex(Popup::TextViolet), p::kTextViolet},
        {"lobby ink", Lobby::Ink, p::kInk},
        {"focus clock ink", Focus::Ink, p::kInk},
        {"focus clock veil", Faded(Focus::CreamVeil, 1 / Focus::CreamVeil.a), p::kCream},
        {"focus clock lilac pale", Focus::LilacPale, p::kLilacPale},
        {"focus clock wall", Focus::Wall, p::kWallWarm},
        {"lobby lilac pale", Lobby::LilacPale, p::kLilacPale},
        {"caption pill", Faded(Lobby::CaptionPillFill, 1 / Lobby::CaptionPillFill.a), p::kCream},
        {"runner ink", ScenesScripts::MiniGame::Jump::JumpArt::Ink, p::kInk},
        {"runner pill", ScenesScripts::MiniGame::Jump::JumpArt::Pill, p::kCream},
        {"runner sky", ScenesScripts::MiniGame::Jump::JumpArt::Sky, p::kSkyDay},
        {"puzzle ink", ScenesScripts::MiniGame::DrawLine::DrawLineArt::Ink, p::kInk},
        {"puzzle cream", ScenesScripts::MiniGame::DrawLine::DrawLineArt::Cream, p::kCream},
        {"puzzle sky", ScenesScripts::MiniGame::DrawLine::DrawLineArt::Sky, p::kSkyDay},
        {"puzzle soil", ScenesScripts::MiniGame::DrawLine::DrawLineArt::Soil, p::kAutumnGround},
        {"plot ink", Gal::Ink, p::kInk},
        {"dialogue paper", Gal::Paper, p::kCream},
        {"title frame paper", Faded(Gal::TitleFramePaper, 1 / Gal::TitleFramePaper.a), p::kCream},
        {"name plate", Gal::PlateViolet, p::kViolet},
        {"name plate, dark end", Gal::PlateVioletDeep, p::kVioletDeep},
        {"player's name", Hex(Gal::PlayerNameColor), p::kTextOrange},
        {"plot night", Gal::Night, p::kNight},
        {"chat ink", Chat::Ink, p::kInk},
        {"chat cream", Chat::Cream, p::kCream},
        {"chat lilac", Chat::Lilac, p::kLilac},
        {"chat lilac deep", Chat::LilacDeep, p::kLilacDeep},
        {"chat list paper", Chat::LilacPale, p::kLilacPale},
        {"her bubble", Chat::HerBubble, p::kWhite},
        {"the player's bubble", Chat::MyBubble, p::kLilacMist},
        {"trivia band", Faded(Loading::TriviaBand, 1 / Loading::TriviaBand.a), p::kNight},
        {"match-3 ink", Match3::Ink, p::kInk},
        {"match-3 cream", Match3::Cream, p::kCream},
        {"match-3 lilac", Match3::Lilac, p::kLilac},
        {"match-3 lilac pale", Match3::LilacPale, p::kLilacPale},
        {"match-3 floating score", Match3::ScoreInk, p::kNight},
        {"song row", MusicGame::Row, p::kLilacPale},
        {"song mark drawn without its picture", MusicGame::Mark, p::kLilacDeep},
    };
    for (const auto& copy : copies) {
        // The comparison is on text, so a palette entry has to be written as "#" and six
        // upper-case digits. It covers red, green and blue but not alpha, as HexOf leaves that
        // out.
        EXPECT_EQ(HexOf(copy.app), std::string(copy.palette)) << copy.what;
    }
}

// Binary mode keeps the bytes as they are on every platform. A file that can't be opened comes
// back as empty text.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Extensions are given with their dot and must match in case too. The order of the result is up to
// the file system, so callers shouldn't depend on it. A folder that doesn't exist makes the
// iterator throw, which fails the calling test.
std::vector<fs::path> FilesBelow(const fs::path& folder, std::set<std::string> extensions) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && extensions.count(entry.path().extension().string()) != 0)
            files.push_back(entry.path());
    }
    return files;
}

/// The colours of the rich-text colour tags in a text, written as code writes them or escaped in XML.
std::vector<std::string> TagColours(std::string_view text) {
    // Without the cast, the bytes of non-ASCII text could be negative, which isxdigit doesn't
    // allow.
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // For "<color=#7452B8>" the search stops at 1, finds "<" before it, counts six digits from 8
    // and finds ">" after them, then keeps "#7452B8". The returned colours include the "#" and are
    // spelled as in the text; repeats are kept.
    std::vector<std::string> colours;
    for (std::size_t at = text.find("color=#"); at != std::string_view::npos;
         at = text.find("color=#", at + 1)) {
        // The positions are unsigned, so the length checks must come first: at - 4 would wrap
        // around near the start of the text.
        const bool opened = (at >= 1 && text[at - 1] == '<') || (at >= 4 && text.substr(at - 4, 4) == "&lt;");
        // The searched text is seven characters long, so this is the first digit. The "#" itself
        // sits at + 6, where the copy below starts.
        std::size_t end = at + 7;
        while (end < text.size() && hex(text[end])) ++end;
        const std::size_t digits = end - (at + 7);
        const std::string_view rest = text.substr(end);
        const bool closed = rest.starts_with(">") || rest.starts_with("&gt;");
        // Six digits, or eight with alpha, are accepted. A tag whose colour is put together at run
        // time has no digits after the "#" in the source and is passed over.
        if (opened && closed && (digits == 6 || digits == 8))
            colours.emplace_back(text.substr(at + 6, digits + 1));
    }
    return colours;
}

TEST(TextContrastSourcesTest, EveryColourTagInTheAppsCodeIsAPairAbove) {
    std::set<std::string> checked;
    // A set, as many rows share one ink. The keys go through HexOf, so a see-through text is
    // entered by its plain colour.
    for (const TextPair& pair : Pairs()) checked.insert(HexOf(pair.text));
    // Reads the source tree through the path set at build time, so the sources must still be there
    // when the test runs.
    const std::vector<fs::path> files = FilesBelow(fs::path(VELKIE_SOURCE_DIR) / "game", {".h", ".cpp"});
    // With no files the loop below would check nothing and pass.
    ASSERT_FALSE(files.empty());
    int found = 0;
    for (const fs::path& file : files) {
        for (const std::string& colour : TagColours(ReadFile(file))) {
            ++found;
            // Going through Hex and back brings the tag into the same form as the set: upper case,
            // no alpha. A tag with lower-case digits therefore still finds its row. A match means
            // the colour is listed, and the pairs test then judges its contrast.
            EXPECT_EQ(checked.count(HexOf(Hex(colour))), 1u) << file.string() << " shows text in " << colour
                                                             << ": add it and its paper to the pairs above";
        }
    }
    EXPECT_GT(found, 0) << "the search finds no tag at all: has the tag's form changed?";
}

// Scripts and tables can use any colour, so instead of being looked up in the list each one is
// measured directly, with the dialogue box as its paper.
TEST(TextContrastSourcesTest, EveryColourInTheShippedScriptsAndTablesReadsOnTheDialogueBox) {
    const fs::path resources = fs::path(VELKIE_SOURCE_DIR) / "resources";
    std::vector<fs::path> files = FilesBelow(resources / "TextAsset", {".xml", ".txt"});
    // Config tables may also be .ini files. They join the scripts in one list, so both kinds go
    // through the same loop.
    for (const fs::path& table : FilesBelow(resources / "Config", {".xml", ".ini", ".txt"}))
        files.push_back(table);
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        for (const std::string& colour : TagColours(ReadFile(file))) {
            // A tag with eight digits may be see-through, so it is laid over the paper before it
            // is measured.
            const Color shown = engine::Composite(Hex(colour), Gal::Paper);
            // Always the stricter limit: a tag says nothing about size or weight, so the lower one
            // for large titles can't be claimed.
            EXPECT_GE(engine::ContrastRatio(shown, Gal::Paper), 4.5f)
                << file.string() << ": " << colour << " on the dialogue box's " << HexOf(Gal::Paper);
        }
    }
}

}  // namespace
}  // namespace artgen

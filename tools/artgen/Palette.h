/*
 * Gives the drawing code its colours as named compile-time constants, each a view of a "#RRGGBB"
 * literal. The literals live as long as the program, so a picture recipe can store a view and use
 * it later, as the pet table does with its furs. Opacity is not part of a colour: it goes to the
 * paint call as a number of its own. The names are grouped by subject, but drawing code borrows
 * across the groups, so a changed value can show up far from its heading. Names with equal values
 * are independent, and changing one leaves the other alone.
 */
#pragma once

// The one palette of every picture the app ships. Soft pastels with a warm plum ink
// instead of black; resources/Texture2D/README.md shows the same table for artists
// who draw by hand.

#include <string_view>

namespace artgen::palette {

// Lines and text.
inline constexpr std::string_view kInk = "#5E4B6E";      // outlines, letters
// About 3.7 : 1 against kCream, which is enough for a large title but below the 4.5 : 1 that
// running text needs.
inline constexpr std::string_view kInkSoft = "#8C7A9C";  // secondary lines, shadows
inline constexpr std::string_view kWhite = "#FFFFFF";
// More than paper: it is also the belly of five of the six pets, the inside of the fox's ears and
// the tip of two tails. A darker cream lowers the contrast of every dark text colour printed on
// it.
inline constexpr std::string_view kCream = "#FFF8EC";  // panels, paper
inline constexpr std::string_view kNight = "#3A304A";  // behind the title card, under the loading trivia

// Text colours. Each reaches 4.5 : 1 against the paper it is printed on (3 : 1 for large titles);
// tests/tools/artgen/TextContrastTest.cpp holds every pair the app shows. The light accents of
// the pictures (star gold, strawberry, bread) are too pale for letters: these are their shades.
inline constexpr std::string_view kTextOrange = "#B5470B";  // the player's name in lines, new versions
// The tightest of the five text colours on kCream, at about 5.0 : 1, so there is little room to
// lighten it. For comparison, kStarGold on the same cream reaches only about 1.3 : 1.
inline constexpr std::string_view kTextAmber = "#96600A";   // golden words
inline constexpr std::string_view kTextRose = "#C0345A";    // strawberry words
// About 5.1 : 1 on kCream, where kBread itself would give only about 1.8 : 1.
inline constexpr std::string_view kTextCocoa = "#9C5A26";   // bread words
// Has the same value as kViolet but the opposite job: here it is the letters on pale paper, there
// it is the plate under white letters. Lightening either one costs contrast, so check each against
// its own background.
inline constexpr std::string_view kTextViolet = "#7452B8";  // headings inside running text

// Velkie.
inline constexpr std::string_view kSkin = "#FFE6D5";
inline constexpr std::string_view kSkinShade = "#F6CDB9";
inline constexpr std::string_view kBlush = "#FFAFC0";
inline constexpr std::string_view kHairLilac = "#C6A8EA";
inline constexpr std::string_view kHairLilacShade = "#A78AD8";
// Also the start of the ribbon gradient on the plot list's panel and the inner line of the title
// card's frame, so it has to stay visible on kCream as well as on hair.
inline constexpr std::string_view kHairLilacShine = "#E8DAFA";
inline constexpr std::string_view kEyeViolet = "#6A58A8";
inline constexpr std::string_view kEyeVioletDeep = "#3F3468";
inline constexpr std::string_view kStarGold = "#FFD66E";
// Handed to DrawStar right after kStarGold as a pair, so retune the two together to keep the rim
// darker than the star.
inline constexpr std::string_view kStarGoldEdge = "#EFAA3C";
inline constexpr std::string_view kCardigan = "#FFF2D6";
inline constexpr std::string_view kCardiganShade = "#EEDCB8";
inline constexpr std::string_view kDressPeriwinkle = "#A5B6F2";
inline constexpr std::string_view kDressPeriwinkleShade = "#8A9DE0";
inline constexpr std::string_view kRibbonMint = "#8ED8C4";
inline constexpr std::string_view kButtonRose = "#F29BB4";
inline constexpr std::string_view kShoeRose = "#D98AA6";
inline constexpr std::string_view kMouth = "#D9667F";

// Mio (star club): indigo bob, round glasses, teal jacket.
inline constexpr std::string_view kHairIndigo = "#6470B4";
inline constexpr std::string_view kHairIndigoShade = "#4D5896";
inline constexpr std::string_view kHairIndigoShine = "#9AA3DA";
inline constexpr std::string_view kEyeTeal = "#3F8C8C";
inline constexpr std::string_view kEyeTealLight = "#BDE7E2";
inline constexpr std::string_view kJacketTeal = "#8FD2CB";
inline constexpr std::string_view kJacketTealShade = "#6DB8B0";
inline constexpr std::string_view kSkirtNavy = "#7583C4";

// Hana (bakery): peach twin buns, rose dress, white apron, flower pin.
inline constexpr std::string_view kHairPeach = "#F6AE8E";
inline constexpr std::string_view kHairPeachShade = "#E08E6E";
inline constexpr std::string_view kHairPeachShine = "#FFD2BE";
inline constexpr std::string_view kEyeAmber = "#9A6A48";
inline constexpr std::string_view kEyeAmberLight = "#F3D6BC";
inline constexpr std::string_view kDressRose = "#F7B6CA";
inline constexpr std::string_view kDressRoseShade = "#E897B0";
inline constexpr std::string_view kApron = "#FFFDF6";

// Interface.
inline constexpr std::string_view kLilac = "#B89CE8";  // primary buttons, title bars
// Lies under kLilac as the darker rim of the next arrow and the picture frame. It must stay darker
// than kLilac or those pieces lose their raised look.
inline constexpr std::string_view kLilacDeep = "#9A7CD6";
// Drawn under cream cards as the band along their bottom edge, so it must stay darker than kCream.
// It is also the lower end of the pet backdrop's wall gradient, which starts at kWallLilac.
inline constexpr std::string_view kLilacPale = "#EDE3FB";  // panel borders, tracks
inline constexpr std::string_view kLilacMist = "#DCCDF6";  // the player's chat bubbles
// The name plate: deep enough for white names and a pale sunshine club tag.
inline constexpr std::string_view kViolet = "#7452B8";
// The left end of the name plate's gradient, with kViolet at the right end. White letters get
// about 6.3 : 1 here and about 5.8 : 1 at the other end, so the right end sets the limit.
inline constexpr std::string_view kVioletDeep = "#6A50AA";
inline constexpr std::string_view kPeach = "#FFD3B0";  // secondary accent
// The rim of the pet screen's rug, around a kPeach fill, so the two need to stay apart in depth.
inline constexpr std::string_view kPeachDeep = "#F5B489";
inline constexpr std::string_view kInfoBlue = "#8CC8F6";
// Equal to kStarGold, yet a separate constant, so warnings can be retuned without repainting the
// stars.
inline constexpr std::string_view kWarningYellow = "#FFD66E";
inline constexpr std::string_view kErrorPink = "#FF9AA8";
inline constexpr std::string_view kNoticeMint = "#9BE0C6";

// World.
inline constexpr std::string_view kSkyDay = "#BFE4FF";
// In this group too, a name ending in Low is the horizon colour of the sky named just before it.
inline constexpr std::string_view kSkyDayLow = "#FFF3E6";
inline constexpr std::string_view kSkyNight = "#3C3A72";
inline constexpr std::string_view kSkyNightLow = "#7C6DB6";
inline constexpr std::string_view kSkySunset = "#FFB8A8";
inline constexpr std::string_view kSkySunsetLow = "#FFE2A8";
inline constexpr std::string_view kSkyRain = "#AFC0D8";
inline constexpr std::string_view kSkyRainLow = "#DCE4EE";
inline constexpr std::string_view kCloud = "#FFFFFF";
inline constexpr std::string_view kGrass = "#A8DDA0";
inline constexpr std::string_view kGrassShade = "#86C886";
inline constexpr std::string_view kGrassFar = "#C6EAB8";
inline constexpr std::string_view kLeaf = "#7CC68A";
inline constexpr std::string_view kBark = "#B98F76";
inline constexpr std::string_view kBarkShade = "#9C7460";
inline constexpr std::string_view kBlossom = "#FFC4D6";
inline constexpr std::string_view kBlossomDeep = "#F7A2BD";
// Not kept for autumn scenes: it is also the fox's fur, the chick's beak and the shade that draws
// the cat's stripes.
inline constexpr std::string_view kAutumnOrange = "#F7B071";
inline constexpr std::string_view kAutumnRed = "#EE8E7E";
inline constexpr std::string_view kAutumnYellow = "#F8D77A";
inline constexpr std::string_view kSand = "#FBE3B4";
inline constexpr std::string_view kSea = "#8ED3E8";
inline constexpr std::string_view kSeaDeep = "#6BBAD6";
// The bunny's fur, laid around a kWhite belly. The two are very close, so it is mostly the ink
// outlines that give that pet its shape.
inline constexpr std::string_view kSnow = "#F7FAFF";
inline constexpr std::string_view kSnowShade = "#DDE6F5";
inline constexpr std::string_view kWallWarm = "#FFEBD9";
inline constexpr std::string_view kWallLilac = "#EFE4F8";
inline constexpr std::string_view kWood = "#DDB08E";
// Also the line where the pet backdrop's wall meets its floor, drawn over the edge of kWoodPale;
// it needs to stay the darker of the two.
inline constexpr std::string_view kWoodShade = "#C6957A";
inline constexpr std::string_view kWoodPale = "#EFD0B0";
inline constexpr std::string_view kLampGlow = "#FFE9A8";
inline constexpr std::string_view kBookRed = "#F19A9A";
inline constexpr std::string_view kBookBlue = "#9EC3F0";
inline constexpr std::string_view kBookGreen = "#A6DDB4";
inline constexpr std::string_view kCocoa = "#B57F6A";
inline constexpr std::string_view kFur = "#F6D7A8";  // the dog
inline constexpr std::string_view kFurShade = "#E0B882";
inline constexpr std::string_view kCatGrey = "#CFC8DA";
inline constexpr std::string_view kBee = "#FFD45E";
inline constexpr std::string_view kApple = "#F58A8A";
inline constexpr std::string_view kOrange = "#FFB86B";
inline constexpr std::string_view kGrape = "#B69BE0";
inline constexpr std::string_view kPear = "#CDE58A";
inline constexpr std::string_view kStrawberry = "#F2788E";

inline constexpr std::string_view kHillNightFar = "#5A5F9E";
inline constexpr std::string_view kHillNight = "#4A4E86";
inline constexpr std::string_view kWallNight = "#6A64A4";
inline constexpr std::string_view kWallNightPattern = "#8A84C2";
inline constexpr std::string_view kFloorNight = "#8D7FA8";
inline constexpr std::string_view kTownMist = "#C9D2E6";
inline constexpr std::string_view kTownDusk = "#E4999F";
// The same value as kLampGlow, but not tied to it: a new lamp colour has to be entered here as
// well if the windows should match.
inline constexpr std::string_view kTownDuskWindow = "#FFE9A8";
inline constexpr std::string_view kWetGround = "#C3CCDC";
inline constexpr std::string_view kAutumnGround = "#F3D9A4";
inline constexpr std::string_view kTrack = "#F6C6A4";
inline constexpr std::string_view kStageTop = "#C8B2F0";
inline constexpr std::string_view kStageBottom = "#FFD1C2";
inline constexpr std::string_view kStageFloor = "#8E79C4";
inline constexpr std::string_view kChalkboard = "#6C8A7E";

// Skies by time and season (top, then the colour at the horizon).
inline constexpr std::string_view kSkySpringLow = "#FFEAF2";
inline constexpr std::string_view kSkySummer = "#A9DCFF";
inline constexpr std::string_view kSkySummerLow = "#E8F7FF";
inline constexpr std::string_view kSkyAutumn = "#FFE1C4";
inline constexpr std::string_view kSkyAutumnLow = "#FFF6EA";
inline constexpr std::string_view kSkyWinter = "#C9D8F5";
inline constexpr std::string_view kSkyWinterLow = "#F2F0FB";
inline constexpr std::string_view kSkyBright = "#B5E0FF";
inline constexpr std::string_view kSkyBrightLow = "#F0FAFF";
inline constexpr std::string_view kSkyDusk = "#F0B6D2";
inline constexpr std::string_view kSkyFestival = "#2F2D62";
inline constexpr std::string_view kSkyFestivalLow = "#6B5AA6";
inline constexpr std::string_view kHillAutumn = "#F7D3A0";
inline constexpr std::string_view kStall = "#5B4F93";
inline constexpr std::string_view kStreetNight = "#4A4180";
inline constexpr std::string_view kPuddle = "#C9D8EE";
// Six bands in order, from the reddish one to the violet one. The length comes from the
// initialiser, so a loop should take its count from the array: the valid indexes are 0 to 5, and
// adding a band changes that range.
inline constexpr std::string_view kRainbow[] = {"#FFB3BA", "#FFDFBA", "#FFF6BA",
                                                "#BAFFC9", "#BAE1FF", "#D7C4F5"};

// Lights in the sky.
inline constexpr std::string_view kSun = "#FFE38F";
inline constexpr std::string_view kSunShine = "#FFF0BA";
inline constexpr std::string_view kSunRay = "#FFE08A";
inline constexpr std::string_view kSunGlow = "#FFF6C8";
inline constexpr std::string_view kSunHalo = "#FFF1B0";
inline constexpr std::string_view kMoon = "#FFF2C2";
inline constexpr std::string_view kMoonCrater = "#F3DFA0";
inline constexpr std::string_view kMoonGlow = "#FFF7D6";
inline constexpr std::string_view kStarlight = "#FFF4C4";

// Food and things.
inline constexpr std::string_view kBread = "#E9B27A";
inline constexpr std::string_view kBreadLight = "#F0C68E";
inline constexpr std::string_view kBreadSlice = "#FFF0CC";
inline constexpr std::string_view kCrust = "#C98F5C";
inline constexpr std::string_view kPancake = "#F6C98A";
inline constexpr std::string_view kPancakeTop = "#FADDA6";
// Also the chick's whole coat, with kStarGold as its shade for the tail feather.
inline constexpr std::string_view kButter = "#FFF3B8";
inline constexpr std::string_view kSponge = "#FFF1D6";
inline constexpr std::string_view kSandcastle = "#F3CF94";
inline constexpr std::string_view kPan = "#9C93AE";
inline constexpr std::string_view kPanRim = "#B8B0C8";
inline constexpr std::string_view kSteel = "#E8ECF4";

}  // namespace artgen::palette

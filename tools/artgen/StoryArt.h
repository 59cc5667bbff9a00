#pragma once

// The story's pictures: character portraits for the plot stage, the backgrounds behind
// them, and the small pictures of the plot list.

#include <string>
#include <string_view>
#include <vector>

#include "Character.h"
#include "Svg.h"

namespace artgen::story {

inline constexpr int kPortraitWidth = 600;
inline constexpr int kPortraitHeight = 1000;
inline constexpr int kBackWidth = 1920;
inline constexpr int kBackHeight = 1080;
inline constexpr int kListWidth = 560;
inline constexpr int kListHeight = 320;

/// One picture of a character's stage set: the file name the character table names and the
/// face she makes in it.
struct PortraitFace {
    std::string_view file;
    Expression expression;
};

/// A character's picture folder and her faces.
struct PortraitSet {
    std::string_view folder;
    Look (*look)();
    std::vector<PortraitFace> faces;
};

/// Every character of the story with every face the character table names.
std::vector<PortraitSet> PortraitSets();

/// A character from above the knees, facing the viewer, on a transparent 600 x 1000 canvas.
std::string Portrait(const Look& look, Expression expression);

/// A background drawn on a 1920 x 1080 canvas, opaque.
using BackDrawer = void (*)(Canvas& canvas);

struct Background {
    std::string_view file;
    BackDrawer draw;
};

std::vector<Background> Backgrounds();

void Room(Canvas& canvas);
void ClubRoom(Canvas& canvas);
void Rooftop(Canvas& canvas);
void Bakery(Canvas& canvas);
void Park(Canvas& canvas);
void Street(Canvas& canvas);
void StarHill(Canvas& canvas);

/// The plot list's pictures: a background with the episode's characters, drawn on the
/// background's canvas and shown as 560 x 320.
struct ListPicture {
    std::string_view file;
    void (*draw)(Canvas& canvas);
};

std::vector<ListPicture> ListPictures();

/// A 1920 x 1080 drawing shown at another size of nearly the same shape: the sides are cut so
/// that nothing is stretched.
std::string ShownAt(const Canvas& canvas, int width, int height);

}  // namespace artgen::story

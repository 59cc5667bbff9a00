#pragma once

// The loading-screen scenes, one function each, drawn on a 1280 x 640 canvas.

#include "Character.h"
#include "Svg.h"

namespace artgen::scenes {

/// Velkie with her usual smile, standing at (x, y).
Figure Her(double x, double y, double scale = 1.45);
/// A friend placed the same way.
Figure Friend(const Look& look, double x, double y, double scale = 1.45);

// Days at home and in town.
void Reading(Canvas& canvas);
void Baking(Canvas& canvas);
void Cafe(Canvas& canvas);
void Studying(Canvas& canvas);
void CatNap(Canvas& canvas);
void Painting(Canvas& canvas);
void GoodNight(Canvas& canvas);
void WelcomeHome(Canvas& canvas);

// Weather and seasons.
void Blossoms(Canvas& canvas);
void Beach(Canvas& canvas);
void AutumnLeaves(Canvas& canvas);
void Snowman(Canvas& canvas);
void Rain(Canvas& canvas);
void Gardening(Canvas& canvas);
void Kite(Canvas& canvas);

// With friends and at play.
void Stargazing(Canvas& canvas);
void Picnic(Canvas& canvas);
void Festival(Canvas& canvas);
void Music(Canvas& canvas);
void FruitHarvest(Canvas& canvas);
void Hurdles(Canvas& canvas);
void PuppyAndBees(Canvas& canvas);
void RooftopSunset(Canvas& canvas);

}  // namespace artgen::scenes

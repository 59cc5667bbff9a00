#pragma once

#include <pugixml.hpp>

namespace ScenesScripts::GalPlot {

/// The deepest nesting of elements accepted in a plot script or the plot catalogue, the root counting
/// as 1: real content nests four deep, and the recursive copy, comparison and writing of elements must
/// stay well within the stack.
inline constexpr int kMostXmlDepth = 64;

/// The first element, in document order, that `root` (itself at depth 1) holds deeper than
/// `mostDepth`, or an empty node. Walks the parsed tree without recursion.
pugi::xml_node FirstElementDeeperThan(const pugi::xml_node& root, int mostDepth = kMostXmlDepth);

}  // namespace ScenesScripts::GalPlot

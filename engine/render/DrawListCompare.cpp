/*
 * Decides whether two frames' draw lists would draw the same, walking both in order and stopping
 * at the first command that differs.
 */
#include "engine/render/DrawListCompare.h"

#include <algorithm>

namespace engine {
namespace {

bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.color == b.color && a.uv == b.uv;
}

}  // namespace

// Fields of the other kind are ignored: a leftover `color` on a mesh makes no difference, since
// its colours sit in the vertices.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    if (a.kind != b.kind || a.clip != b.clip) return false;
    if (a.kind == DrawCommand::Kind::Text) {
        return a.origin == b.origin && a.fontSize == b.fontSize && a.bold == b.bold && a.color == b.color &&
               a.text == b.text;
    }
    return a.picture == b.picture && a.indices == b.indices &&
           std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(), b.vertices.end(), SameVertex);
}

bool SameDrawing(const DrawList& a, const DrawList& b) {
    const auto& left = a.commands();
    const auto& right = b.commands();
    // Passing both ends makes lists of different lengths unequal instead of reading past the
    // shorter.
    return std::equal(left.begin(), left.end(), right.begin(), right.end(), SameCommand);
}

}  // namespace engine

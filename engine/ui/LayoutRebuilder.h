#pragma once

namespace engine {

class RectTransform;

/// Runs the layout of a subtree now: the sizes children ask for are gathered bottom up
/// and rectangles set top down, all widths first, then all heights (so a wrapped text's
/// height follows the width it was just given). The interface runs this for every canvas
/// each frame; call it after a change whose result is needed in the same frame.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Common {

/// One layer of what covers the screen: a popup, or a panel over the scene, whose backdrop
/// keeps the pointer from what lies below. The open layers of a scene stack as they are drawn
/// (the root canvas's sorting order, then the hierarchy), and two rules hold over the stack:
///  - Only the bottom layer's backdrop is dim; those above it still take the pointer but are
///    clear, so a second popup does not darken the screen once more.
///  - Escape closes the top layer with `onEscape`, unless a text field took the key. A top
///    layer without `onEscape` (a wait overlay, the first naming) closes nothing: what lies
///    below it is out of reach, for the keys as for the pointer. One layer per press.
class PopupLayer : public engine::Component {
public:
    /// How Escape closes this layer; none: it cannot be closed so.
    std::function<void()> onEscape;

    /// The backdrop, whose colour now is the dim it shows at the bottom of the stack.
    void SetBackdrop(engine::Image& backdrop);
    engine::Image* backdrop() const { return m_backdrop.TryGet(); }

    /// The layer has begun to close: Escape passes on to the layer below at once. Its backdrop
    /// stays as it is until the layer goes.
    void Leave() { m_leaving = true; }
    bool leaving() const { return m_leaving; }

    /// The active layers of the scene, bottom first.
    static std::vector<PopupLayer*> Stack(const engine::GameObject& inScene);
    /// Every layer of `root` and below begins to close (see Leave).
    static void LeaveAll(engine::GameObject& root);

protected:
    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ShowDim();

    engine::Ref<engine::Image> m_backdrop;
    engine::Color m_dim;
    bool m_leaving = false;
    /// The frame whose Escape a layer of this stack has answered: no other answers it.
    std::int64_t m_escapeAnswered = -1;
};

}  // namespace Common

/*
 * Works out which open layer answers Escape and which backdrop is dimmed. No list of open layers
 * is kept: Stack walks the scene and sorts by draw place each time it is asked, so a layer joins
 * or drops out simply by being active or not. Update settles the Escape press, and OnEnable and
 * LateUpdate both run ShowDim, so the dimming follows the stack as it changes.
 */
#include "game/frame/popup/PopupLayer.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Common {

namespace {

/// Where a layer is drawn: its root canvas's sorting order, then its place in a depth-first
/// walk of the hierarchy (sibling indices from the scene root down). Later is on top.
struct DrawPlace {
    int sortingOrder = 0;
    std::vector<int> path;

    // A parent's path is a prefix of its child's, so the child counts as on top: {0, 2} sorts
    // before {0, 2, 1}. A higher sorting order beats any path.
    bool operator<(const DrawPlace& other) const {
        return std::tie(sortingOrder, path) < std::tie(other.sortingOrder, other.path);
    }
};

DrawPlace PlaceOf(const engine::GameObject& object) {
    DrawPlace place;
    if (const auto* canvas = object.GetComponentInParent<engine::Canvas>()) {
        place.sortingOrder = canvas->rootCanvas()->sortingOrder();
    }
    // The walk goes from leaf to root, so the path is reversed below; otherwise the deepest index
    // would be compared first.
    for (const engine::GameObject* o = &object; o; o = o->parent())
        place.path.push_back(o->GetSiblingIndex());
    std::reverse(place.path.begin(), place.path.end());
    return place;
}

bool ShowsBackdrop(const PopupLayer& layer) {
    const engine::Image* backdrop = layer.backdrop();
    return backdrop && backdrop->isActiveAndEnabled();
}

}  // namespace

void PopupLayer::SetBackdrop(engine::Image& backdrop) {
    // The image must still have its full dim colour here: ShowDim later overwrites the image's
    // colour, and m_dim is then the only record of it.
    m_backdrop = &backdrop;
    m_dim = backdrop.color();
}

std::vector<PopupLayer*> PopupLayer::Stack(const engine::GameObject& inScene) {
    std::vector<std::pair<DrawPlace, PopupLayer*>> placed;
    if (const engine::Scene* scene = inScene.scene()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            for (PopupLayer* layer : root->GetComponentsInChildren<PopupLayer>()) {
                if (layer->isActiveAndEnabled()) placed.emplace_back(PlaceOf(layer->gameObject()), layer);
            }
        }
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PopupLayer*> stack;
    stack.reserve(placed.size());
    for (const auto& entry : placed) stack.push_back(entry.second);
    return stack;
}

void PopupLayer::LeaveAll(engine::GameObject& root) {
    for (PopupLayer* layer : root.GetComponentsInChildren<PopupLayer>(true)) layer->Leave();
}

void PopupLayer::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    const std::int64_t frame = engine::Engine::Current().time().frameCount;
    if (m_escapeAnswered == frame) return;
    if (const engine::EventSystem* events = engine::EventSystem::current();
        events && events->selectedUsedKeys())
        return;
    const std::vector<PopupLayer*> stack = Stack(gameObject());
    const auto top =
        std::find_if(stack.rbegin(), stack.rend(), [](const PopupLayer* layer) { return !layer->leaving(); });
    if (top == stack.rend() || *top != this) return;
    // The layers below must not take the same press once this one has gone from the stack.
    for (PopupLayer* layer : stack) layer->m_escapeAnswered = frame;
    // The press is marked as answered even when the top layer has no handler, so no layer below
    // reacts to it.
    if (onEscape) onEscape();
}

void PopupLayer::OnEnable() {
    // A layer opened during a frame draws before its first LateUpdate.
    ShowDim();
}

void PopupLayer::LateUpdate() { ShowDim(); }

void PopupLayer::ShowDim() {
    engine::Image* backdrop = m_backdrop.TryGet();
    if (!backdrop) return;
    // With A below B and both backdrops showing, A reaches itself first and stays dim, while B
    // meets A and turns clear. A leaving layer still counts here, unlike for Escape.
    bool bottom = true;
    for (const PopupLayer* layer : Stack(gameObject())) {
        if (layer == this) break;
        if (ShowsBackdrop(*layer)) {
            bottom = false;
            break;
        }
    }
    engine::Color shown = m_dim;
    if (!bottom) shown.a = 0;
    if (backdrop->color() != shown) backdrop->SetColor(shown);
}

}  // namespace Common

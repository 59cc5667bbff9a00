/*
 * Keeps the option list and the chosen index, and builds a pop-up list from ordinary interface
 * objects each time Show runs. Changes of value made through Set are clamped, shown in the caption
 * and then, if asked, announced. The pop-up is a blocker and a list, both children of the root
 * canvas rather than of the control, so Hide has to destroy them explicitly. A click on a row goes
 * through its toggle's listener to OnItemChosen, which sets the value and closes the list.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParts.h"

namespace engine {
namespace {

// Closes the list it belongs to when clicked: it covers the canvas under the list.
class DropdownBlocker : public Component, public IPointerClickHandler {
public:
    explicit DropdownBlocker(Ref<Dropdown> owner) : m_owner(std::move(owner)) {}
    void OnPointerClick(PointerEventData&) override {
        // The blocker holds a Ref because it lives under the root canvas and may outlast the
        // dropdown.
        if (Dropdown* owner = m_owner.TryGet()) owner->Hide();
    }

private:
    Ref<Dropdown> m_owner;
};

// The corner of `rect` in the canvas's local space.
Vector2 InCanvas(const RectTransform& canvas, Vector2 world) {
    Vector2 local;
    canvas.LocalToWorld().Invert(world, local);
    return local;
}

}  // namespace

void Dropdown::SetOptions(std::vector<OptionData> options) {
    m_options = std::move(options);
    // The inner max keeps the upper bound at 0 for an empty list; an upper bound of -1 would make
    // std::clamp undefined. With value 5 and three new options the value becomes 2, and
    // onValueChanged does not run.
    m_value = std::clamp(m_value, 0, std::max(0, static_cast<int>(m_options.size()) - 1));
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) m_options.push_back({text, nullptr});
    // Needed even though the index stays the same: if the list was empty, index 0 now names a real
    // option and the caption must show it.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_options.insert(m_options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    if (m_options.empty()) return;
    const int clamped = std::clamp(value, 0, static_cast<int>(m_options.size()) - 1);
    // Compared after clamping, so asking for 9 when the last option, 2, is already chosen neither
    // refreshes nor notifies.
    if (clamped == m_value) return;
    m_value = clamped;
    RefreshShownValue();
    // Runs last, so listeners already see the new value and caption.
    if (notify) onValueChanged.Invoke(m_value);
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::SetCaptionText(Text* text) {
    m_captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    m_captionImage = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // With no options the index 0 is out of range, so the caption text is emptied and the picture
    // is turned off.
    const OptionData* shown = m_value >= 0 && m_value < static_cast<int>(m_options.size())
                                  ? &m_options[static_cast<std::size_t>(m_value)]
                                  : nullptr;
    if (Text* caption = m_captionText.TryGet()) caption->SetText(shown ? shown->text : "");
    if (Image* image = m_captionImage.TryGet()) {
        image->SetSprite(shown ? shown->image : nullptr);
        image->SetEnabled(shown && shown->image);
    }
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }
void Dropdown::OnCancel(BaseEventData&) { Hide(); }
void Dropdown::OnDisable() {
    // Disabling the control does not reach the list and blocker, since they are not its children.
    Hide();
    Selectable::OnDisable();
}

// The value is set before closing. Choosing the current option changes nothing in Set, so the list
// just closes without a notification.
void Dropdown::OnItemChosen(int index) {
    SetValue(index);
    Hide();
}

// Does nothing when the list is closed. Resetting the refs makes IsExpanded false at once,
// whenever Destroy takes effect, so Show can build a new list.
void Dropdown::Hide() {
    if (GameObject* list = m_list.TryGet()) Destroy(*list);
    if (GameObject* blocker = m_blocker.TryGet()) Destroy(*blocker);
    m_list.Reset();
    m_blocker.Reset();
}

void Dropdown::Show() {
    // The IsExpanded test keeps a second list and blocker from being built over the first.
    if (IsExpanded() || !isActiveAndEnabled() || !IsInteractable() || m_options.empty()) return;
    Canvas* canvas = nullptr;
    // The walk goes on to the top of the hierarchy, so the outermost enabled canvas wins over
    // nested ones.
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (Canvas* c = PartsOf(*o).canvas; c && c->enabled()) canvas = c;
    }
    if (!canvas) return;
    GameObject& root = canvas->rootCanvas()->gameObject();
    RectTransform& rootRect = RectOf(root);
    const RectTransform& self = RectOf(gameObject());
    const Text* caption = m_captionText.TryGet();

    // A transparent cover over the whole canvas closes the list when clicked beside it.
    GameObject& blocker = CreateUiObject(root, "Blocker");
    RectOf(blocker).SetAnchors({0, 0}, {1, 1});
    RectOf(blocker).SetSizeDelta({0, 0});
    // The image gives the blocker a graphic for the ray-cast to hit; without one, clicks beside
    // the list would never reach it.
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<DropdownBlocker>(Ref<Dropdown>(this));
    m_blocker = blocker;

    const int count = static_cast<int>(m_options.size());
    const float rowHeight = itemHeight > 0 ? itemHeight : self.rect().height;
    const float width = self.rect().width;
    // At least one row shows, even if maxVisibleItems is 0 or less. With 20 options, 8 visible and
    // rows of 30, the list is 240 high.
    const int visible = std::max(1, std::min(count, maxVisibleItems));
    const float listHeight = rowHeight * static_cast<float>(visible);

    GameObject& list = CreateUiObject(root, "Dropdown List");
    RectTransform& listRect = RectOf(list);
    const auto corners = self.GetWorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const Vector2 below = InCanvas(rootRect, corners[0]);
    const Vector2 above = InCanvas(rootRect, corners[1]);
    // For example, with the control's lower edge at -100, a list 240 high would end at -340; if
    // the canvas ends at -300, the list opens above.
    const bool roomBelow = below.y - listHeight >= rootRect.rect().yMin();
    // The corners are measured from the root's pivot and the anchored position from its centre, so
    // the two agree when that pivot is the centre.
    listRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // A top-left pivot hangs the list from the control's lower edge; a bottom-left pivot stands it
    // on the upper edge.
    listRect.SetPivot(roomBelow ? Vector2{0, 1} : Vector2{0, 0});
    listRect.SetSizeDelta({width, listHeight});
    listRect.SetAnchoredPosition(roomBelow ? below : above);
    list.AddComponent<Image>().SetColor(listColor);
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = ScrollRect::MovementType::Clamped;
    m_list = list;

    GameObject& viewport = CreateUiObject(list, "Viewport");
    RectOf(viewport).SetAnchors({0, 0}, {1, 1});
    RectOf(viewport).SetSizeDelta({0, 0});
    viewport.AddComponent<RectMask2D>();
    GameObject& content = CreateUiObject(viewport, "Content");
    RectTransform& contentRect = RectOf(content);
    // The content is pinned to the viewport's top and holds every row: 20 rows of 30 make 600,
    // scrolled inside the 240 shown.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, rowHeight * static_cast<float>(count)});
    contentRect.SetAnchoredPosition({0, 0});
    scroll.SetViewport(&RectOf(viewport));
    scroll.SetContent(&contentRect);

    for (int i = 0; i < count; ++i) {
        GameObject& item = CreateUiObject(
            content, "Item " + std::to_string(i) + ": " + m_options[static_cast<std::size_t>(i)].text);
        RectOf(item).SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top,
                                                   rowHeight * static_cast<float>(i), rowHeight);
        // The inset call places the row vertically only; this stretches it across the content and
        // keeps the vertical anchors. Row 3 of height 30 begins 90 below the top.
        RectOf(item).SetAnchors({0, RectOf(item).anchorMin().y}, {1, RectOf(item).anchorMax().y});
        RectOf(item).SetSizeDelta({0, rowHeight});
        Image& background = item.AddComponent<Image>();
        Toggle& toggle = item.AddComponent<Toggle>();
        ColorBlock colors = toggle.colors();
        colors.highlightedColor = itemHighlightColor;
        colors.selectedColor = itemHighlightColor;
        toggle.SetColors(colors);
        toggle.SetTargetGraphic(&background);

        GameObject& check = CreateUiObject(item, "Item Checkmark");
        RectOf(check).SetAnchors({0, 0.5f}, {0, 0.5f});
        RectOf(check).SetSizeDelta({rowHeight * 0.3f, rowHeight * 0.3f});
        RectOf(check).SetAnchoredPosition({rowHeight * 0.4f, 0});
        Image& checkImage = check.AddComponent<Image>();
        checkImage.SetColor(checkColor);
        // The row's background remains the graphic the pointer hits, and the label is set up the
        // same way.
        checkImage.SetRaycastTarget(false);
        // Set without notice, so marking the current row does not count as choosing it.
        toggle.SetIsOnWithoutNotify(i == m_value);
        toggle.SetGraphic(&checkImage);

        GameObject& label = CreateUiObject(item, "Item Label");
        RectOf(label).SetAnchors({0, 0}, {1, 1});
        RectOf(label).SetOffsetMin({rowHeight * 0.8f, 0});
        RectOf(label).SetOffsetMax({-rowHeight * 0.2f, 0});
        Text& text = label.AddComponent<Text>();
        text.SetRaycastTarget(false);
        if (caption) {
            text.SetFont(caption->font());
            text.SetFontSize(caption->fontSize());
        }
        text.SetColor(itemTextColor);
        text.SetAlignment(TextAnchor::MiddleLeft);
        text.SetText(m_options[static_cast<std::size_t>(i)].text);

        // The bool is ignored because clicking the row that is already on turns it off, yet must
        // still close the list.
        toggle.onValueChanged.AddListener([owner = Ref<Dropdown>(this), i](bool) {
            if (Dropdown* dropdown = owner.TryGet()) dropdown->OnItemChosen(i);
        });
    }
    // Show the chosen option: scroll so that it is in view.
    if (count > visible)
        scroll.SetVerticalNormalizedPosition(1 - static_cast<float>(m_value) / static_cast<float>(count - 1));
}

}  // namespace engine

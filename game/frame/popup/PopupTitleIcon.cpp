/*
 * Walks the list of kinds for the current title, first match winning, then colours and places the
 * icon or hides it. The remembered title lets the per-frame call return early until the text
 * changes.
 */
#include "game/frame/popup/PopupTitleIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Common {

void PopupTitleIcon::Refresh() {
    if (!Title || !Icon) return;
    if (m_shown && Title->text() == m_shownFor) return;
    m_shownFor = Title->text();
    m_shown = true;
    for (const Kind& kind : kinds) {
        if (kind.title != m_shownFor) continue;
        Icon->SetSprite(kind.picture);
        Icon->SetColor(kind.picture ? engine::Color::White() : kind.fallback);
        engine::RectTransform& place = Icon->rectTransform();
        const float textWidth = Title->preferredWidth();
        // A title 100 wide, a gap of 14 and an icon 40 wide give x = -(50 + 14 + 20) = -84.
        place.SetAnchoredPosition({-(textWidth / 2 + gap + place.sizeDelta().x / 2), 0});
        Icon->gameObject().SetActive(true);
        return;
    }
    Icon->gameObject().SetActive(false);
}

}  // namespace Common

/*
 * Closes the dialog by handing its panel and its own object to ShrinkThenDestroy.
 */
#include "game/frame/popup/PopupDialogControler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/popup/PopupClosing.h"

namespace Common {

void PopupDialogControler::Close() {
    if (m_closing) return;
    // Stays set, since the object is destroyed afterwards.
    m_closing = true;
    ShrinkThenDestroy(MainPopup, engine::Ref<engine::GameObject>(gameObject()), 0.25f);
}

}  // namespace Common

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace OBJScripts {
class SupperButton;
}

namespace Common {

/// One tab of a menu. The tab whose object name is `id` is drawn highlighted (its image in
/// HighColor, its label white), every other tab plain (white image, label in HighColor).
/// `id` is shared by every menu of the process, so the tab last clicked anywhere stays
/// selected when a menu is shown again. Bind Button_Click to the tab's button.
class MenuComponentController : public engine::Component {
public:
    /// The click-sound button on this tab's object (taken when the tab is created).
    engine::Ref<OBJScripts::SupperButton> ThisButton;
    engine::Color HighColor{0.38039216f, 0.4392157f, 0.6666667f, 1};  // #6170AA

    /// The object name of the selected tab.
    static inline std::string id = "Button_Setting";
    static inline engine::ProcessStateReset idReset{id};

    /// Selects this tab.
    void Button_Click();

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace Common

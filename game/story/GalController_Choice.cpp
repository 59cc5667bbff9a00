/*
 * Builds and clears the row of choice buttons under this object. Each button is instantiated from
 * one shared template, loaded on first need, and receives its target and caption through Init.
 */
#include "game/story/GalController_Choice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/story/GalComponent_Choice.h"
#include "game/story/StoryPaths.h"

namespace ScenesScripts::GalPlot {

void GalController_Choice::Start() {
    if (!ChoiceTemplate)
        ChoiceTemplate = engine::Engine::Current().resources().LoadTemplate(StoryPaths::ChoiceButton);
}

void GalController_Choice::CreatNewChoice(std::string_view JumpID, std::string_view Title) {
    // Choices may be offered in the scene's first frames, before Start.
    if (!ChoiceTemplate)
        ChoiceTemplate = engine::Engine::Current().resources().LoadTemplate(StoryPaths::ChoiceButton);
    // Made a direct child of this object: Button_Click_Choice clears by walking the children, and
    // a clicked choice looks for this container on its parent.
    engine::GameObject& button =
        engine::Engine::Current().resources().Instantiate(*ChoiceTemplate, &transform());
    if (auto* choice = button.GetComponentInChildren<GalComponent_Choice>(true)) choice->Init(JumpID, Title);
}

void GalController_Choice::Button_Click_Choice() {
    // Removes every child, whether or not it is a choice button.
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) engine::Destroy(gameObject().GetChild(i));
}

}  // namespace ScenesScripts::GalPlot

/*
 * Builds a diagnostic scene in which one exchange with the chat service can be seen without the
 * lobby or the chat screen. The builder lays out a card, and its answer label shows a waiting text
 * until the TestScript component on the card replaces it. Registration only hands over the scene's
 * name and the builder.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ai/AIChatPaths.h"
#include "game/ai/ChatArt.h"
#include "game/ai/ChatContent.h"
#include "game/ai/TestScript.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/ui/TemplateKit.h"

namespace AI {

namespace {

using namespace TemplateKit;

void BuildChatTestScene(engine::Scene& scene) {
    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "Canvas");
    Fill(Stretched(canvas, "Background"), ChatArt::LilacPale);
    engine::GameObject& card = Placed(canvas, "Card", {.anchor = {0.5f, 0.5f}, .size = {1200, 480}});
    Fill(card, ChatArt::Cream);
    Label(Placed(card, "Title", {.anchor = {0.5f, 1}, .position = {0, -40}, .size = {1100, 80}}),
          "聊天服务自检：她说该怎么称呼她", 44, ChatArt::Ink, engine::TextAnchor::MiddleCenter)
        .SetFontStyle(engine::FontStyle::Bold);
    engine::Text& answer = Label(
        Placed(card, "Text_Answer", {.anchor = {0.5f, 0.5f}, .position = {0, -40}, .size = {1100, 280}}),
        "正在等待回答……", 38, ChatArt::Ink, engine::TextAnchor::MiddleCenter);
    // TestScript writes to this label, so it has to exist before the component gets its reference.
    card.AddComponent<TestScript>().text = answer;
    // The scene is built wholly in code, so it brings its own event system.
    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();
}

}  // namespace

void RegisterChatTestScene(engine::SceneManager& scenes) {
    scenes.Register({AIChatPaths::TestScene, BuildChatTestScene});
}

}  // namespace AI

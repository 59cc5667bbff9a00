// The draw-line puzzle's scene: the meadow in the world under a camera that shows exactly the
// canvas, the renderer line (for the levels that use it), "MainCanvas" with its physics space
// where a level is placed, the countdown above it, and the start menu.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsSpace2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextAnchor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/minigames/drawline/DrawLineArt.h"
#include "game/minigames/drawline/DrawLineCamera.h"
#include "game/minigames/drawline/DrawLineContent.h"
#include "game/minigames/drawline/DrawLinePaths.h"
#include "game/minigames/drawline/LineByRenderer.h"
#include "game/ui/TemplateKit.h"

namespace ScenesScripts::MiniGame::DrawLine {

namespace {

// Builds what lives in world space: the camera, the background and the renderer line. The canvas
// must already exist, because the camera takes its view height from the canvas's rectangle.
void BuildWorld(engine::Scene& scene, engine::Resources& resources, engine::GameObject& canvas) {
    engine::GameObject& cameraObject = scene.CreateRoot("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetBackgroundColor(DrawLineArt::Sky);
    auto& match = cameraObject.AddComponent<DrawLineCamera>();
    match.canvas = engine::Ref(&engine::RectOf(canvas));
    // The same ratio goes to the canvas's physics space and to the background below; if one
    // differed, the world line would no longer match the canvas objects it has to hit.
    match.unitsPerMeter = DrawLineArt::UnitsPerMeter;

    auto& background = scene.CreateRoot("Background").AddComponent<engine::SpriteRenderer>();
    background.SetSprite(TemplateKit::OptionalPicture(resources, DrawLineArt::Background));
    background.SetPixelsPerUnit(DrawLineArt::UnitsPerMeter);

    // The renderer line lives in the world, at the origin until it falls.
    engine::GameObject& line = scene.CreateRoot("Line");
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    // Points are kept relative to the line's own transform, so the drawn line moves with the body
    // when it falls. In world space the picture would stay behind while the collider dropped.
    renderer.SetUseWorldSpace(false);
    renderer.SetSortingOrder(5);
    auto& body = line.AddComponent<engine::Rigidbody2D>();
    // Stays out of the simulation while the player draws; LineByRenderer::StartGame turns it on.
    // The mass equals the mesh line's and is five times a bee's 10.
    body.SetSimulated(false);
    body.SetMass(50);
    // One path is enough: CreateColliderLine writes the whole outline to path 0.
    line.AddComponent<engine::PolygonCollider2D>().SetPathCount(1);
    // Added after the renderer, body and collider, because its Awake looks them up on this object.
    auto& drawn = line.AddComponent<LineByRenderer>();
    drawn.lineColor = DrawLineArt::Line;
    // Full width in metres, where the mesh line's 9 is canvas units on either side: 18 units at
    // 108 per metre are about 0.17.
    drawn.lineThickness = 0.17f;
}

// Makes the countdown and the hint. DrawLineMenu finds them by the names "HudCanvas", "Countdown",
// "Text" and "Hint", so renaming one here breaks that link without an error.
void BuildHud(engine::Scene& scene) {
    engine::GameObject& hud = GameManager::CreateReferenceCanvas(scene, "HudCanvas");
    // Below the start menu's sorting order of 100, so the menu covers the HUD while it is open.
    hud.GetComponent<engine::Canvas>()->SetSortingOrder(10);
    engine::GameObject& pill =
        TemplateKit::Placed(hud, "Countdown", {.anchor = {0, 1}, .position = {48, -32}, .size = {160, 96}});
    TemplateKit::Fill(pill, DrawLineArt::Cream).SetRaycastTarget(false);
    engine::Text& seconds = TemplateKit::Label(TemplateKit::Stretched(pill, "Text"), "10", 56,
                                               DrawLineArt::Ink, engine::TextAnchor::MiddleCenter);
    seconds.SetFontStyle(engine::FontStyle::Bold);
    engine::GameObject& hint =
        TemplateKit::Placed(hud, "Hint", {.anchor = {0.5f, 1}, .position = {0, -176}, .size = {1100, 64}});
    TemplateKit::Fill(hint, DrawLineArt::Cream).SetRaycastTarget(false);
    TemplateKit::Label(TemplateKit::Stretched(hint, "Text"),
                       "在浅色框里拖出一条线，挡住蜜蜂，护住小狗 10 秒！", 34, DrawLineArt::Ink,
                       engine::TextAnchor::MiddleCenter);
    // Button_Click_Level shows it once a level has been placed.
    hint.SetActive(false);
}

// Creates MainCanvas before the world, whose camera refers to it. Both canvases are there before
// the menu, which needs them when a level is clicked.
void BuildDrawLineScene(engine::Scene& scene) {
    engine::Resources& resources = engine::Engine::Current().resources();
    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();
    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "MainCanvas");
    canvas.AddComponent<engine::PhysicsSpace2D>().SetUnitsPerMeter(DrawLineArt::UnitsPerMeter);
    // The levels' ground strip ends 540 below the centre; a taller window shows more below it.
    engine::GameObject& soil = engine::CreateUiObject(canvas, "Soil");
    engine::RectTransform& soilRect = engine::RectOf(soil);
    // Spans the full width from the window's bottom up to 480 below the centre. The ground strip
    // covers -540 to -380, so the two overlap by 60 and leave no seam; in a canvas 1200 high the
    // soil fills the 60 units showing below the strip.
    soilRect.SetAnchors({0, 0}, {1, 0.5f});
    soilRect.SetOffsetMin({0, 0});
    soilRect.SetOffsetMax({0, -480});
    TemplateKit::Fill(soil, DrawLineArt::Soil).SetRaycastTarget(false);
    BuildWorld(scene, resources, canvas);
    BuildHud(scene);
    resources.Instantiate(DrawLinePaths::Menu);
}

}  // namespace

// Registers the scene with its builder and the pictures to preload for it. A picture newly used by
// a level belongs in this list too; DogStung is in it although no level template places it.
void RegisterDrawLineScene(engine::SceneManager& scenes) {
    std::vector<engine::ResourceRequest> pictures;
    for (std::string_view path :
         {DrawLineArt::Background, DrawLineArt::Hive, DrawLineArt::Dog, DrawLineArt::DogStung,
          DrawLineArt::Bee, DrawLineArt::Ground, DrawLineArt::Ledge, DrawLineArt::Pillar}) {
        pictures.push_back(engine::Resources::PreloadPicture(std::string(path)));
    }
    scenes.Register({DrawLinePaths::DrawLineScene, BuildDrawLineScene, {}, std::move(pictures)});
}

}  // namespace ScenesScripts::MiniGame::DrawLine

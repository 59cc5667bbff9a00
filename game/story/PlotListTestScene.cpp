/*
 * Sets up a scene for viewing the plot list by itself: a reference canvas with a plain wall, the
 * list template on top, and an event system so that it can be scrolled and pressed. The list is
 * instantiated by path, so its template must be registered before this scene is built.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/story/PlotListTemplates.h"
#include "game/story/StoryPaths.h"

namespace ScenesScripts::GalPlot {

namespace {

constexpr engine::Color kWall{0xEF / 255.0f, 0xE4 / 255.0f, 0xF8 / 255.0f, 1};  // the lobby's lilac wall

void BuildPlotListTestScene(engine::Scene& scene) {
    engine::GameObject& canvas = GameManager::CreateReferenceCanvas(scene, "Canvas");
    // Added before the list so that the wall is drawn behind it.
    engine::GameObject& wall = engine::CreateUiObject(canvas, "Background");
    GameManager::StretchOverParent(wall);
    wall.AddComponent<engine::Image>().SetColor(kWall);
    engine::Engine::Current().resources().Instantiate(StoryPaths::PlotList, &canvas.transform());
    scene.CreateRoot("EventSystem").AddComponent<engine::EventSystem>();
}

}  // namespace

void RegisterPlotListTestScene(engine::SceneManager& scenes) {
    scenes.Register({StoryPaths::PlotListTestScene, BuildPlotListTestScene});
}

}  // namespace ScenesScripts::GalPlot

/*
 * Registers the logo scene and supplies the function that builds it: a black background, a
 * transparent logo picture over it, and an object whose Logo component runs the handover to the
 * next scene. The builder gives that component the picture to fade in.
 */
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/InterfaceCanvas.h"
#include "game/frame/Logo.h"
#include "game/frame/StartupContent.h"
#include "game/frame/StartupPaths.h"

namespace GameManager {
namespace {

void BuildLogoScene(engine::Scene& scene) {
    engine::GameObject& canvas = CreateReferenceCanvas(scene, "Canvas");

    engine::GameObject& background = engine::CreateUiObject(canvas, "Background");
    // The canvas can reach past the reference rectangle, so a background of fixed size could leave
    // bare edges.
    StretchOverParent(background);
    background.AddComponent<engine::Image>().SetColor(engine::Color::Black());

    engine::GameObject& logoObject = engine::CreateUiObject(canvas, "LogoImage");
    engine::RectOf(logoObject).SetSizeDelta({960, 480});
    auto& logoImage = logoObject.AddComponent<engine::Image>();
    // Fits a picture of another shape inside the 960 x 480 box without distorting it.
    logoImage.SetPreserveAspect(true);
    // Alpha starts at 0 because Logo::Run fades the picture up to 1.
    logoImage.SetColor({1, 1, 1, 0});
    try {
        logoImage.SetSprite(
            engine::Engine::Current().resources().Load<engine::PictureData>(StartupPaths::LogoPicture));
    } catch (const std::exception& error) {
        // Without its picture the logo phase still hands over to the start scene on time.
        engine::Debug::LogError("Logo scene: " + std::string(error.what()));
    }

    // Logo::Run reads LogoImage only after its waits, so setting it once the component has been
    // added is early enough.
    scene.CreateRoot("Logo").AddComponent<Logo>().LogoImage = logoImage;
}

}  // namespace

void RegisterLogoScene(engine::SceneManager& scenes) {
    // Index 0 places this scene just before the one at index 1 that Logo::Run loads.
    scenes.Register({StartupPaths::LogoScene, BuildLogoScene}, 0);
}

}  // namespace GameManager

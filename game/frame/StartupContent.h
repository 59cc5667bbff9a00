#pragma once

namespace engine {
class Engine;
class SceneManager;
}  // namespace engine

namespace GameManager {

/// The logo scene "Logo" at build index 0: a canvas with the transparent logo
/// ("Texture2D/Logo/VelkieLogo") and the Logo component.
void RegisterLogoScene(engine::SceneManager& scenes);
/// The start scene "Game-Init" at build index 1: "Canvas" (1920 × 1080 reference) and
/// "EventSystem", which carries GameInit. The canvas gets the update panel or the delayed
/// start screen (FillStartScene), whose templates RegisterStartScreenContent registers.
void RegisterGameInitScene(engine::SceneManager& scenes);

/// The two scenes above and the bootstrap template. Call once per engine, before loading build
/// index 0; the logo switches scenes without the loading canvas, the start screen with it
/// (RegisterLoadingContent).
void RegisterStartupContent(engine::Engine& engine);

}  // namespace GameManager

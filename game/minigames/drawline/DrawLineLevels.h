#pragma once

namespace engine {
class Resources;
}

namespace ScenesScripts::MiniGame::DrawLine {

/// The three levels and the bee, as templates: a level holds its drawing surface with the mesh
/// line, the play area, the ground and obstacles, the hive and the dog.
void RegisterDrawLineLevels(engine::Resources& resources);
/// Whether the level draws its line with the world line renderer (else the mesh line).
bool LevelUsesRenderer(int level);

}  // namespace ScenesScripts::MiniGame::DrawLine

#pragma once

namespace GameManager::LoadingPaths {

/// The loading canvas of the scene switch.
inline constexpr const char* LoadingCanvas = "GameObject/UI/LoadingSceneManagerCanvas";

}  // namespace GameManager::LoadingPaths

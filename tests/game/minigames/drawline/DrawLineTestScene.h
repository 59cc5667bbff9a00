#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/popup/PopupContent.h"
#include "game/minigames/drawline/Cellular.h"
#include "game/minigames/drawline/DogHead.h"
#include "game/minigames/drawline/DrawLine.h"
#include "game/minigames/drawline/DrawLineContent.h"
#include "game/minigames/drawline/DrawLinePaths.h"
#include "game/minigames/drawline/LineByMesh.h"
#include "game/minigames/drawline/LineByRenderer.h"
#include "tests/support/TempDir.h"

namespace drawlinetest {

using namespace ScenesScripts::MiniGame::DrawLine;
using engine::Vector2;

/// The puzzle in a headless 1920 × 1080 window at 60 frames a second with the packaged pictures;
/// a stand-in logo scene at build index 0 shows where a round's end leads. At this size one
/// canvas unit is one window pixel and a world unit is 108 of them.
struct DrawLineFixture {
    static constexpr float kPixelsPerUnit = 108;

    DrawLineFixture() : harness(engine::Platform::ResourceRoots()) {
        engine::Platform::Configure({.dataDir = data.Path()}, engine::Settings::FromText("", {}));
        engine::ResetProcessState();
        harness.engine().display() = {1920, 1080};
        harness.engine().scenes().Register(
            {"Logo", [](engine::Scene& scene) { scene.CreateRoot("LogoMark"); }}, 0);
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        RegisterDrawLineContent(harness.engine());
    }
    ~DrawLineFixture() { engine::ResetProcessState(); }

    void OpenLevel(int level) {
        harness.engine().scenes().LoadScene(DrawLinePaths::DrawLineScene);
        harness.Step(3);
        pointer.Click("DrawLineMenu/MainPopup/Button_Level" + std::to_string(level));
        harness.Step(2);
        Hive().Seed(11);
    }
    /// A window pixel of a canvas point (canvas units from the centre, y up).
    static Vector2 Pixel(Vector2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
    /// Presses at the first point, moves through the others (one frame each), releases.
    void Stroke(const std::vector<Vector2>& canvasPoints) {
        pointer.MoveTo(Pixel(canvasPoints.front()));
        pointer.Press();
        for (std::size_t i = 1; i < canvasPoints.size(); ++i) pointer.MoveTo(Pixel(canvasPoints[i]));
        pointer.Release();
    }

    /// The first component of the type in the scene, inactive objects left out.
    template <class T>
    T& First() {
        for (engine::GameObject* root : harness.engine().scenes().GetActiveScene().GetRootGameObjects()) {
            if (T* found = root->GetComponentInChildren<T>()) return *found;
        }
        throw std::runtime_error("nothing of the kind in the scene");
    }
    DrawLine& Surface() { return First<DrawLine>(); }
    Cellular& Hive() { return First<Cellular>(); }
    DogHead& Dog() { return First<DogHead>(); }
    LineByMesh& MeshLine() { return First<LineByMesh>(); }
    LineByRenderer& RendererLine() { return First<LineByRenderer>(); }
    std::size_t BeeCount() { return engine::GameObject::FindGameObjectsWithTag("Bee").size(); }
    std::string ActiveScene() { return harness.engine().scenes().GetActiveScene().name(); }

    testing_support::TempDir data;
    engine::testing::Harness harness;
    engine::testing::Pointer pointer{harness};
};

}  // namespace drawlinetest

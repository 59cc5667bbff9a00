// The interface's per-frame cost: a scroll view with rows of buttons and labels, laid out
// by a vertical layout group, with the pointer moving over it.
#include <benchmark/benchmark.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DrawList.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace {

using namespace engine;

// A ready list for both benchmarks. The harness is a member, so it exists before the constructor
// body builds the canvas, the event system and the rows in its active scene.
struct ListScene {
    explicit ListScene(int rows) {
        harness.engine().display() = {1920, 1080};
        Scene& scene = harness.engine().scenes().GetActiveScene();
        GameObject& canvas = CreateUiRoot(scene, "Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<CanvasScaler>();
        GameObject::Create("EventSystem").AddComponent<EventSystem>();
        ScrollRect& scroll = DefaultControls::CreateScrollView(canvas, "List", {800, 900});
        GameObject& content = scroll.content()->gameObject();
        VerticalLayoutGroup& group = content.AddComponent<VerticalLayoutGroup>();
        group.SetSpacing(4);
        group.SetChildForceExpandHeight(false);
        // The content takes its height from the rows: 50 rows of 60 with 49 gaps of 4 need 3196
        // units before any padding, far more than the 900 of the view, so there is something to
        // scroll.
        content.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        for (int i = 0; i < rows; ++i) {
            Button& button = DefaultControls::CreateButton(
                content, "Row" + std::to_string(i), "<b>Entry</b> number " + std::to_string(i), {800, 60});
            button.gameObject().AddComponent<LayoutElement>().SetPreferredHeight(60);
        }
        // One frame before any timing, so the first layout of the new objects isn't measured.
        harness.Step();
    }
    testing::Harness harness;
};

void BM_InterfaceFrame(benchmark::State& state) {
    ListScene list(static_cast<int>(state.range(0)));
    InputQueue& queue = InputSystem::Of(list.harness.engine()).queue();
    float y = 200;
    for (auto _ : state) {
        // The pointer goes down the list in steps of 3, from 200 up to 902, and then jumps back to
        // 200, so it keeps crossing from row to row.
        y = y > 900 ? 200 : y + 3;
        // Queued before the step, so that the same frame handles the move.
        queue.PointerMoved({960, y});
        list.harness.Step();
    }
    // Counts rows as items, which makes the rates for different list lengths comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InterfaceFrame)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

// Times only the gathering of draw commands. The scene isn't stepped in the loop, so input and
// layout from the frame stay out.
void BM_CollectDrawCommands(benchmark::State& state) {
    ListScene list(static_cast<int>(state.range(0)));
    Scene& scene = list.harness.engine().scenes().GetActiveScene();
    for (auto _ : state) {
        // A new list each time, so its growth from empty is part of the cost.
        DrawList draw;
        CollectCanvasDrawCommands(scene, draw);
        benchmark::DoNotOptimize(draw.commands().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectDrawCommands)->Arg(50)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

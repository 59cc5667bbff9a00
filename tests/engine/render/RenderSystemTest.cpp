/*
 * Runs the render system inside the engine's test harness and checks what a frame does from start
 * to end. Synthetic window events are queued, harness.Step() advances the engine, and the tests
 * then look at the events delivered, the draw list, the changed flag or the pixels. Most tests
 * share a fixture with a 320 by 180 offscreen renderer, while the headless ones pass a null
 * renderer and still get a draw list. The graphics device name is global state in Platform, so
 * tests with a renderer put the old name back.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SyntheticWindowEvents.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/OffscreenRenderer.h"

namespace engine {
namespace {

// Encodes a one-colour picture in memory. Width and height are set by hand beside the bytes and
// have to agree with the encoded image.
std::shared_ptr<const PictureData> SolidPng(int width, int height, PixelImage::Pixel colour) {
    PixelImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.rgba.insert(image.rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    auto picture = std::make_shared<PictureData>();
    picture->bytes = EncodePng(image);
    picture->format = "png";
    picture->width = width;
    picture->height = height;
    return picture;
}

WindowEvent Event(WindowEvent::Kind kind) {
    WindowEvent event;
    event.kind = kind;
    return event;
}

// Sets the kind and key alone, so anything else found on the delivered event, such as its key
// name, was filled in on the way.
WindowEvent KeyEvent(WindowEvent::Kind kind, Key key) {
    WindowEvent event = Event(kind);
    event.key = key;
    return event;
}

// Member order matters here: the old device name is read before the system is built, and the
// harness comes before the system, which takes its engine and so has to be destroyed first.
class RenderSystemTest : public ::testing::Test {
protected:
    RenderSystemTest()
        : system(harness.engine(), std::make_unique<Renderer>(render_testing::Offscreen(320, 180))) {
        // Records delivered events in order, so a test can tell both what was passed on and what
        // was held back.
        system.onWindowEvent = [this](const WindowEvent& event) { events.push_back(event); };
    }
    ~RenderSystemTest() override { Platform::SetGraphicsDeviceName(deviceNameBefore); }

    void AddCamera() {
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPosition({0, 0, -10});
        Camera& camera = object.AddComponent<Camera>();
        // The size is half the visible height: 2 * 0.9 = 1.8 units over 180 rows.
        camera.SetOrthographicSize(0.9f);  // 100 pixels per unit on 180 rows
        camera.SetBackgroundColor({0, 0, 1, 1});
    }

    const std::string deviceNameBefore = Platform::GraphicsDeviceName();
    testing::Harness harness;
    RenderSystem system;
    std::vector<WindowEvent> events;
};

TEST_F(RenderSystemTest, DrawsTheWorldThenTheOverlaysEachFrame) {
    AddCamera();
    GameObject& object = GameObject::Create("Block");
    // One unit left of the camera is 100 pixels left of the middle column: 160 - 100 = 60, which
    // is where the sprite is probed below.
    object.transform().SetPosition({-1, 0, 0});
    object.AddComponent<SpriteRenderer>().SetSprite(SolidPng(40, 40, {255, 0, 0, 255}));
    int collected = 0;
    // The check inside runs during the step, while the list is still being built, so it proves the
    // order and not just the final content.
    system.AddOverlayCollector([&](DrawList& list) {
        ++collected;
        EXPECT_EQ(list.commands().size(), 2u);  // background and sprite come first
        // Screen pixels from the top left, not world units: columns 300 to 319, rows 0 to 19.
        list.AddQuad({300, 0, 20, 20}, {0, 1, 0, 1});
    });

    harness.Step();
    EXPECT_EQ(collected, 1);
    EXPECT_EQ(harness.engine().display().width, 320);
    EXPECT_EQ(Platform::GraphicsDeviceName(), "software (offscreen)");

    const PixelImage image = system.renderer()->ReadPixels();
    const auto pixel = [&](int x, int y) {
        const auto p = image.At(x, y);
        return std::tuple<int, int, int>{p.r, p.g, p.b};
    };
    EXPECT_EQ(pixel(60, 90), std::make_tuple(255, 0, 0));   // the sprite: 0.4 units wide, centred 1 unit left
    EXPECT_EQ(pixel(160, 90), std::make_tuple(0, 0, 255));  // the camera's background
    EXPECT_EQ(pixel(310, 10), std::make_tuple(0, 255, 0));  // the overlay, on top
}

TEST_F(RenderSystemTest, StillSceneIsNotDrawnAgain) {
    AddCamera();
    harness.Step();
    EXPECT_TRUE(system.lastFrameChanged());
    // Three more steps with nothing moved. The draw count has to stay at the one from the first
    // step, so the flag is not merely reset while drawing goes on.
    harness.Step(3);
    EXPECT_FALSE(system.lastFrameChanged());
    EXPECT_EQ(system.renderer()->statistics().framesDrawn, 1u);
    // A changed background is enough to make the list differ, and the next step has to draw again.
    Camera::main()->SetBackgroundColor({1, 1, 1, 1});
    harness.Step();
    EXPECT_TRUE(system.lastFrameChanged());
}

TEST_F(RenderSystemTest, WindowEventsReachTheCallbackInTheNextFrame) {
    // Pushing only queues. The callback stays silent until the step, which the empty check below
    // confirms before any event is compared.
    PushSyntheticWindowEvent(KeyEvent(WindowEvent::Kind::KeyDown, Key::A));
    WindowEvent text = Event(WindowEvent::Kind::TextInput);
    text.text = "你好";
    PushSyntheticWindowEvent(text);
    WindowEvent composing = Event(WindowEvent::Kind::TextEditing);
    composing.text = "ni";
    // The cursor stands after the two letters typed so far.
    composing.editStart = 2;
    PushSyntheticWindowEvent(composing);
    WindowEvent press = Event(WindowEvent::Kind::PointerDown);
    press.position = {12, 34};
    press.button = MouseButton::Right;
    PushSyntheticWindowEvent(press);
    WindowEvent wheel = Event(WindowEvent::Kind::Wheel);
    wheel.delta = {0, 1.5f};
    PushSyntheticWindowEvent(wheel);
    EXPECT_TRUE(events.empty());

    harness.Step();
    // Asserted, not expected, because the lines below index up to 4 and a shorter vector would be
    // read past its end.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, WindowEvent::Kind::KeyDown);
    EXPECT_EQ(events[0].key, Key::A);
    // The pushed event had no name, so this one was derived from the key on the way through.
    EXPECT_EQ(events[0].keyName, "A");
    EXPECT_EQ(events[1].text, "你好");
    EXPECT_EQ(events[2].kind, WindowEvent::Kind::TextEditing);
    EXPECT_EQ(events[2].text, "ni");
    EXPECT_EQ(events[2].editStart, 2);
    EXPECT_EQ(events[3].kind, WindowEvent::Kind::PointerDown);
    EXPECT_EQ(events[3].position, (Vector2{12, 34}));
    EXPECT_EQ(events[3].button, MouseButton::Right);
    EXPECT_EQ(events[4].delta, (Vector2{0, 1.5f}));
}

TEST_F(RenderSystemTest, F11TogglesFullScreenAndIsNotPassedOn) {
    const bool before = system.renderer()->fullScreen();
    PushSyntheticWindowEvent(KeyEvent(WindowEvent::Kind::KeyDown, Key::F11));
    PushSyntheticWindowEvent(KeyEvent(WindowEvent::Kind::KeyUp, Key::F11));
    // F10 is the counterexample: without it, a system that dropped all keys would pass as well.
    PushSyntheticWindowEvent(KeyEvent(WindowEvent::Kind::KeyDown, Key::F10));
    harness.Step();
    // Compared with the state before, so the test holds whichever mode the renderer starts in.
    // Both the press and the release of F11 are pushed, and toggling on both would cancel out.
    EXPECT_NE(system.renderer()->fullScreen(), before);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, Key::F10);
}

TEST_F(RenderSystemTest, ResizeUpdatesTheDisplayAndRedraws) {
    // There is no camera, so the list stays empty. The first frames are out of the way before the
    // resize, which leaves the new size as the reason for the redraw below.
    harness.Step(2);
    system.renderer()->SetWindowSize(200, 100);
    harness.Step();
    EXPECT_EQ(harness.engine().display().width, 200);
    EXPECT_EQ(harness.engine().display().height, 100);
    ASSERT_FALSE(events.empty());
    // The last event is examined instead of an exact count, since a resize may bring other window
    // events with it.
    EXPECT_EQ(events.back().kind, WindowEvent::Kind::Resized);
    EXPECT_EQ(events.back().width, 200);
    EXPECT_TRUE(system.lastFrameChanged());  // the same (empty) list, drawn again for the new size

    // An exposed window needs its content again although nothing in the scene changed. The redraw
    // happens for one frame, and the step after it is still again.
    PushSyntheticWindowEvent(Event(WindowEvent::Kind::Exposed));
    harness.Step();
    EXPECT_TRUE(system.lastFrameChanged());
    harness.Step();
    EXPECT_FALSE(system.lastFrameChanged());
}

TEST_F(RenderSystemTest, CloseIsReportedOnce) {
    EXPECT_FALSE(system.closeRequested());
    // Unlike F11, a close request does both: it sets the system's flag and is passed on to the
    // callback.
    PushSyntheticWindowEvent(Event(WindowEvent::Kind::Close));
    harness.Step();
    EXPECT_TRUE(system.closeRequested());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, WindowEvent::Kind::Close);
}

// Creating the input system before the render system could let input run first in a frame. The key
// still has to count as pressed in the very step that delivers it, not one frame late.
TEST(RenderSystemPhaseTest, WindowEventsReachTheInputOfTheirFrameWhenTheInputLayerWasMadeFirst) {
    // Read before the block and restored after it, once the render system is gone; this test has
    // no fixture to do so.
    const std::string deviceNameBefore = Platform::GraphicsDeviceName();
    {
        testing::Harness harness;
        InputSystem& input = InputSystem::Of(harness.engine());
        RenderSystem system(harness.engine(),
                            std::make_unique<Renderer>(render_testing::Offscreen(320, 180)));
        // Forwards the window key to the input queue, the link under test. It captures input by
        // reference, which is fine while the callback is called within this block.
        system.onWindowEvent = [&input](const WindowEvent& event) {
            if (event.kind == WindowEvent::Kind::KeyDown && event.key == Key::A)
                input.queue().KeyDown(KeyCode::A);
        };
        PushSyntheticWindowEvent(KeyEvent(WindowEvent::Kind::KeyDown, Key::A));
        harness.Step();
        EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
    }
    Platform::SetGraphicsDeviceName(deviceNameBefore);
}

TEST(HeadlessRenderSystemTest, BuildsFramesWithoutARendererAndStopsWithTheSystem) {
    testing::Harness harness;
    // Declared before the system because the collector writes to it by reference and must not
    // outlive it.
    int collected = 0;
    auto system = std::make_unique<RenderSystem>(harness.engine(), nullptr);
    system->AddOverlayCollector([&](DrawList& list) {
        ++collected;
        list.AddQuad({0, 0, 10, 10}, Color::White());
    });
    harness.Step();
    // With no camera there is no background, so the overlay's quad is the whole list.
    EXPECT_EQ(system->lastFrame().commands().size(), 1u);
    EXPECT_TRUE(system->lastFrameChanged());
    harness.Step();
    EXPECT_FALSE(system->lastFrameChanged());
    // Destroying the system has to detach it from the engine. The third step then leaves the count
    // at 2; a hook left behind would call into a deleted object.
    system.reset();
    harness.Step();
    EXPECT_EQ(collected, 2);
}

TEST(HeadlessRenderSystemTest, AFailingOverlayIsLoggedAndTheOthersStillDraw) {
    testing::Harness harness;
    RenderSystem system(harness.engine(), nullptr);
    // The failing collector is added first, so an exception that ended the collecting would leave
    // the list without the second one's quad.
    system.AddOverlayCollector([](DrawList&) { throw EngineError("broken overlay"); });
    system.AddOverlayCollector([](DrawList& list) { list.AddQuad({0, 0, 1, 1}, Color::White()); });
    // Has to exist before the step, since the error is logged during it.
    LogCapture log;
    harness.Step();
    EXPECT_TRUE(log.Contains("broken overlay", LogLevel::Error));
    EXPECT_EQ(system.lastFrame().commands().size(), 1u);
}

}  // namespace
}  // namespace engine

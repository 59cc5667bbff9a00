/*
 * Checks an orthographic camera's conversions between world units, screen pixels and window
 * pixels, and how the main camera is chosen. GoogleTest builds a new fixture for each test, so
 * changes to the display, the rotation or the objects start over from the same camera at (3, -2,
 * -10).
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

::testing::AssertionResult Near(Vector3 a, Vector3 b) {
    // The tolerance is absolute: near 1280 neighbouring floats lie about 0.0001 apart, which
    // leaves room for rounding. A NaN fails the comparison.
    if (std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.z - b.z) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.engine().display() = {1280, 720};
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPosition({3, -2, -10});
        camera = &object.AddComponent<Camera>();
        // The size is half the visible height, hence 720 / (2 × 3.6).
        camera->SetOrthographicSize(3.6f);  // 100 pixels per unit on a 720-pixel display
    }

    testing::Harness harness;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, MapsWorldToScreenWithOriginBottomLeft) {
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 100);
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({3, -2, 0}), {640, 360, 10}));
    // One unit right of the camera and half a unit above it: 640 + 100 and 360 + 50. The z is the
    // distance from the camera, 5 - (-10) = 15.
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({4, -1.5f, 5}), {740, 410, 15}));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({0, 0, 10}), {3 - 6.4f, -2 - 3.6f, 0}));
    // The same height is 410 from the bottom, so 720 - 410 = 310 from the top.
    const Vector2 window = camera->WorldToWindowPoint({4, -1.5f, 0});
    EXPECT_FLOAT_EQ(window.x, 740);
    EXPECT_FLOAT_EQ(window.y, 310);  // y down
    EXPECT_TRUE(Near(camera->WindowToWorldPoint(window), {4, -1.5f, 0}));
}

TEST_F(CameraTest, ScreenAndWorldRoundTripThroughRotationAndResize) {
    camera->transform().SetLocalRotation(30);
    for (Vector3 screen : {Vector3{0, 0, 10}, Vector3{1280, 720, 1}, Vector3{17, 603, 10}}) {
        EXPECT_TRUE(Near(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(screen)), screen));
    }
    // With the camera turned counter-clockwise, the world turns clockwise on screen.
    const Vector3 right = camera->WorldToScreenPoint({4, -2, 0});
    // One unit to the right, seen through a 30 degree turn, lands near (727, 310).
    EXPECT_GT(right.x, 640);
    EXPECT_LT(right.y, 360);

    // The conversions must follow the display's current size; its centre still shows the camera's
    // position.
    harness.engine().display() = {800, 600};
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({400, 300, 10}), {3, -2, 0}));
    EXPECT_FLOAT_EQ(camera->pixelsPerUnit(), 600 / 7.2f);
}

TEST_F(CameraTest, MainCameraIsTaggedOrNamedAndEnabled) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject& tagged = GameObject::Create("Other");
    // The tag wins over the name "Main Camera"; the named camera serves again once the tagged one
    // is disabled.
    tagged.SetTag("MainCamera");
    Camera& preferred = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &preferred);
    preferred.SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, OrthographicSizeMustBePositive) {
    EXPECT_THROW(camera->SetOrthographicSize(0), EngineError);
    EXPECT_THROW(camera->SetOrthographicSize(-1), EngineError);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 3.6f);
}

}  // namespace
}  // namespace engine

/*
 * Checks that world text turns into draw commands of the right size, colour and place, and that
 * text nobody could see yields none. The fixture sets a fixed-width test font and an orthographic
 * camera before a test adds its objects, so expected pixels can be worked out by hand. Collect
 * then runs the world's drawing and keeps only its text.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/render/WorldDrawing.h"
#include "engine/testing/Harness.h"
#include "engine/text/Font.h"

namespace engine {
namespace {

class TextMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        Font::SetDefault(std::make_shared<FixedFont>());
        harness.engine().display() = {1280, 720};
        GameObject& object = GameObject::Create("Main Camera");
        object.transform().SetPosition({0, 0, -10});
        object.AddComponent<Camera>().SetOrthographicSize(3.6f);  // 100 pixels per unit
    }
    // The default font is set through a static call and is not part of the fixture, so it has to
    // be cleared here or it would carry over into later tests.
    void TearDown() override { Font::SetDefault(nullptr); }

    /// The text commands of the world's drawing (the camera's background comes first).
    DrawList Collect() {
        DrawList list, texts;
        CollectWorld(list);
        // Commands that are not text are dropped, so the background never counts towards the sizes
        // the tests check.
        for (DrawCommand& command : list.commands())
            if (command.kind == DrawCommand::Kind::Text) texts.Add(std::move(command));
        return texts;
    }

    testing::Harness harness;
};

TEST_F(TextMeshTest, ALineIsCentredOnItsObjectAtItsWorldSize) {
    GameObject& object = GameObject::Create("Score");
    object.transform().SetPosition({1, 2, 0});
    object.transform().SetLocalScale({2, 2, 1});
    TextMesh& text = object.AddComponent<TextMesh>();
    text.SetText("10");
    text.SetCharacterSize(0.25f);
    text.SetColor({0.2f, 0.1f, 0.3f, 0.5f});
    text.SetBold(true);
    const DrawList list = Collect();
    ASSERT_EQ(list.commands().size(), 1u);
    const DrawCommand& command = list.commands()[0];
    EXPECT_EQ(command.kind, DrawCommand::Kind::Text);
    EXPECT_EQ(command.text, "10");
    EXPECT_FLOAT_EQ(command.fontSize, 50);  // 0.25 units × scale 2 × 100 pixels
    EXPECT_TRUE(command.bold);
    EXPECT_FLOAT_EQ(command.color.a, 0.5f);
    // The window point of (1, 2) is (740, 160); the line is 60 px high.
    const float width = FixedFont().Advance('1', 50, true) + FixedFont().Advance('0', 50, true);
    // The origin is the line's top left corner: half the measured width left of 740, and half the
    // height above 160, giving y = 130.
    EXPECT_NEAR(command.origin.x, 740 - width / 2, 1e-3f);
    EXPECT_NEAR(command.origin.y, 160 - 30, 1e-3f);
}

TEST_F(TextMeshTest, EmptyInvisibleAndFarAwayTextDrawsNothing) {
    TextMesh& empty = GameObject::Create("Empty").AddComponent<TextMesh>();
    TextMesh& clear = GameObject::Create("Clear").AddComponent<TextMesh>();
    clear.SetText("10");
    clear.SetColor({1, 1, 1, 0});
    GameObject& far = GameObject::Create("Far");
    // At 100 pixels per unit this is 10000 pixels right of the centre, while the window ends at
    // 640.
    far.transform().SetPosition({100, 0, 0});
    far.AddComponent<TextMesh>().SetText("10");
    (void)empty;
    EXPECT_TRUE(Collect().empty());
    EXPECT_THROW(empty.SetCharacterSize(0), EngineError);
}

}  // namespace
}  // namespace engine

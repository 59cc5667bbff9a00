#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;

// A graphic that builds its own mesh (a triangle) and counts how often it is asked to.
class Triangle : public Graphic {
public:
    int builds = 0;

protected:
    void OnPopulateMesh(VertexHelper& vh) override {
        ++builds;
        const Rect r = rectTransform().rect();
        vh.AddVert({r.xMin(), r.yMin(), 0}, color(), {0, 0});
        vh.AddVert({r.xMax(), r.yMin(), 0}, color(), {1, 0});
        vh.AddVert({r.center().x, r.yMax(), 0}, color(), {0.5f, 1});
        vh.AddTriangle(0, 1, 2);
    }
};

// A graphic that says it may draw anywhere, outside its rectangle too.
class Unbounded : public Image {
public:
    std::optional<Rect> LocalDrawBounds() const override { return std::nullopt; }
};

class UiRendererTest : public ::testing::Test {
protected:
    std::vector<DrawCommand> Draw() {
        DrawList list;
        CollectCanvasDrawCommands(ui.harness.engine().scenes().GetActiveScene(), list);
        return list.commands();
    }
    // The colour of the first vertex of each command, to tell the commands apart.
    std::vector<float> Reds() {
        std::vector<float> reds;
        for (const DrawCommand& command : Draw()) reds.push_back(command.vertices.at(0).color.r);
        return reds;
    }
    Image& Tinted(GameObject& parent, const char* name, float red) {
        Image& image = ui.Panel(parent, name, {0, 0}, {100, 100});
        image.SetColor({red, 0, 0, 1});
        return image;
    }

    UiScene ui;
};

TEST_F(UiRendererTest, CanvasesBySortingOrderGraphicsDepthFirst) {
    Image& parent = Tinted(*ui.canvasObject, "Parent", 0.1f);
    Tinted(parent.gameObject(), "Child", 0.2f);
    Tinted(*ui.canvasObject, "Sibling", 0.3f);
    GameObject& popup = CreateUiRoot(ui.harness.engine().scenes().GetActiveScene(), "Popup");
    Canvas& popupCanvas = popup.AddComponent<Canvas>();
    Tinted(popup, "Dialog", 0.4f);
    ui.harness.Step();
    EXPECT_EQ(Reds(), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    popupCanvas.SetSortingOrder(-1);
    EXPECT_EQ(Reds(), (std::vector<float>{0.4f, 0.1f, 0.2f, 0.3f}));
    parent.gameObject().SetActive(false);
    EXPECT_EQ(Reds(), (std::vector<float>{0.4f, 0.3f}));
}

TEST_F(UiRendererTest, MeshesAreInWindowPixelsWithTheirPicture) {
    Image& image = ui.Panel(*ui.canvasObject, "Picture", {100, 100}, {200, 100});
    image.SetSprite(std::make_shared<PictureData>(PictureData{"", "png", 4, 4}));
    const std::vector<DrawCommand> commands = Draw();
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& quad = commands[0];
    EXPECT_EQ(quad.picture, image.sprite());
    EXPECT_FALSE(quad.clip.has_value());
    ASSERT_EQ(quad.vertices.size(), 4u);
    // Lower-left corner of the image; the picture's bottom edge is v = 1 in the draw list.
    EXPECT_EQ(quad.vertices[0].position, Screen(0, 50));
    EXPECT_EQ(quad.vertices[0].uv, Vector2(0, 1));
    EXPECT_EQ(quad.vertices[2].position, Screen(200, 150));
    EXPECT_EQ(quad.vertices[2].uv, Vector2(1, 0));
}

TEST_F(UiRendererTest, MasksClipAndGroupsFade) {
    GameObject& viewport = ui.Element("Viewport", {0, 0}, {200, 100});
    viewport.AddComponent<RectMask2D>();
    GameObject& nested = ui.Element(viewport, "Nested", {50, 0}, {200, 200});
    nested.AddComponent<RectMask2D>();
    Tinted(nested, "Item", 1);
    CanvasGroup& group = viewport.AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    const std::vector<DrawCommand> commands = Draw();
    ASSERT_EQ(commands.size(), 1u);
    // The overlap of both masks: x 860 … 1060 and 910 … 1110, y 490 … 590 and 440 … 640.
    EXPECT_EQ(commands[0].clip, (PixelRect{910, 490, 150, 100}));
    EXPECT_FLOAT_EQ(commands[0].vertices[0].color.a, 0.5f);
    group.SetAlpha(0);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(UiRendererTest, RowsAndGraphicsOutsideAMaskAreLeftOutPartlyVisibleOnesDrawn) {
    // A 200 × 100 view (window y 490 … 590) over a list of 40-pixel rows laid out from its top.
    GameObject& viewport = ui.Element("Viewport", {0, 0}, {200, 100});
    viewport.AddComponent<RectMask2D>();
    GameObject& content = ui.Element(viewport, "Content", {0, 0}, {200, 100});
    auto& rows = content.AddComponent<VerticalLayoutGroup>();
    rows.SetChildForceExpandHeight(false);
    rows.SetChildControlHeight(false);
    // Each row's red and its mark's tell them apart.
    const auto row = [](int i) { return 0.1f * static_cast<float>(i + 1); };
    const auto mark = [](int i) { return 0.01f * static_cast<float>(i + 1); };
    const auto rowsDrawn = [&](int first, int last) {
        std::vector<float> reds;
        for (int i = first; i <= last; ++i) reds.insert(reds.end(), {row(i), mark(i)});
        return reds;
    };
    for (int i = 0; i < 5; ++i) {
        Image& image = Tinted(content, ("Row" + std::to_string(i)).c_str(), row(i));
        RectOf(image.gameObject()).SetSizeDelta({200, 40});
        Tinted(image.gameObject(), "Mark", mark(i));
    }
    // Rows 0 and 1 are inside, row 2 (y 570 … 610) is cut by the edge, rows 3 and 4 are below.
    EXPECT_EQ(Reds(), rowsDrawn(0, 2));

    // Scrolled by two rows: those above are left out now (row 1 only touches the edge), the
    // last one is cut.
    RectOf(content).SetAnchoredPosition({0, 80});
    EXPECT_EQ(Reds(), rowsDrawn(2, 4));

    // Not only rows: any graphic wholly outside the view is left out, unless it may draw
    // beyond its rectangle; one that only touches the edge is outside.
    Tinted(viewport, "Below", 0.6f).transform().SetLocalPosition({0, -200, 0});
    ui.Element(viewport, "Edge", {0, 100}, {200, 100}).AddComponent<Image>().SetColor({0.7f, 0, 0, 1});
    ui.Element(viewport, "Anywhere", {0, -200}, {100, 100})
        .AddComponent<Unbounded>()
        .SetColor({0.8f, 0, 0, 1});
    std::vector<float> withUnbounded = rowsDrawn(2, 4);
    withUnbounded.push_back(0.8f);
    EXPECT_EQ(Reds(), withUnbounded);

    // Without a mask nothing is left out.
    viewport.GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(Draw().size(), 13u);
}

TEST_F(UiRendererTest, MaskGraphicCanBeHidden) {
    Image& mask = Tinted(*ui.canvasObject, "Mask", 0.5f);
    Mask& component = mask.gameObject().AddComponent<Mask>();
    Tinted(mask.gameObject(), "Inside", 0.6f);
    EXPECT_EQ(Reds(), (std::vector<float>{0.5f, 0.6f}));
    component.SetShowMaskGraphic(false);
    EXPECT_EQ(Reds(), (std::vector<float>{0.6f}));
}

TEST_F(UiRendererTest, CustomMeshIsRebuiltOnlyWhenAskedOrResized) {
    Triangle& triangle = ui.Element("Disc", {0, 0}, {100, 100}).AddComponent<Triangle>();
    Draw();
    Draw();
    EXPECT_EQ(triangle.builds, 1);
    triangle.SetVerticesDirty();
    Draw();
    EXPECT_EQ(triangle.builds, 2);
    RectOf(triangle.gameObject()).SetSizeDelta({200, 100});
    const std::vector<DrawCommand> commands = Draw();
    EXPECT_EQ(triangle.builds, 3);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(commands[0].vertices[1].position, Screen(100, -50));
    EXPECT_EQ(commands[0].vertices[2].position, Screen(0, 50));
}

TEST_F(UiRendererTest, ScaledRotatedElementsAreTransformed) {
    Image& image = ui.Panel(*ui.canvasObject, "Turned", {0, 0}, {100, 50});
    image.transform().SetLocalRotation(90);
    image.transform().SetLocalScale({2, 2, 1});
    const std::vector<DrawCommand> commands = Draw();
    ASSERT_EQ(commands.size(), 1u);
    // The lower-left corner (−50, −25) turned a quarter counterclockwise and doubled: (50, −100).
    const Vector2 corner = commands[0].vertices[0].position;
    EXPECT_NEAR(corner.x, Screen(50, -100).x, 1e-3);
    EXPECT_NEAR(corner.y, Screen(50, -100).y, 1e-3);
}

}  // namespace
}  // namespace engine

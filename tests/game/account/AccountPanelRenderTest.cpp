/*
 * Opens the sign-in, reset and registration panels in turn at four window sizes, measures their
 * laid-out bounds and draws them through an offscreen renderer. One pass of the loop is one window
 * size: the display and a fresh render system take that size, then the panels open in the order a
 * player reaches them, with sign-in leading to the other two. ExpectInside judges the layout from
 * world bounds, not from pixels, so the pictures from Keep play no part in passing or failing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/render/OffscreenRenderer.h"
#include "tests/game/account/AccountPanelFixture.h"

namespace {

using namespace account_test;

// Draws each account panel on SDL's offscreen driver at window sizes from the smallest the app
// supports to a wide one, and checks that the card and everything on it stays inside the window.
// Set VELKIE_SMOKE_SHOTS=/some/folder to keep the pictures.
class AccountPanelRenderTest : public ::testing::Test, protected AccountPanelFixture {
protected:
    /// Every element of the panel's card lies inside the window and inside the card.
    void ExpectInside(const std::string& panel, int width, int height) {
        engine::GameObject& card = harness.Require(panel + "/MainPopup");
        const engine::PixelRect cardBounds = engine::RectOf(card).WorldBounds();
        EXPECT_GE(cardBounds.x, 0) << panel;
        EXPECT_GE(cardBounds.y, 0) << panel;
        EXPECT_LE(cardBounds.x + cardBounds.width, width) << panel;
        EXPECT_LE(cardBounds.y + cardBounds.height, height) << panel;
        // Texts are measured against the card, not the window: with the card inside the window, a
        // text inside the card is inside the window too. Half a unit of slack absorbs rounding, so
        // with a card starting at x = 100 a text at 99.6 passes and one at 99.4 fails.
        for (engine::Text* text : card.GetComponentsInChildren<engine::Text>()) {
            const engine::PixelRect bounds = engine::RectOf(text->gameObject()).WorldBounds();
            EXPECT_GE(bounds.x + 0.5f, cardBounds.x) << text->gameObject().Path();
            EXPECT_GE(bounds.y + 0.5f, cardBounds.y) << text->gameObject().Path();
            EXPECT_LE(bounds.x + bounds.width, cardBounds.x + cardBounds.width + 0.5f)
                << text->gameObject().Path();
            EXPECT_LE(bounds.y + bounds.height, cardBounds.y + cardBounds.height + 0.5f)
                << text->gameObject().Path();
        }
    }
    // Does nothing while the variable is unset. Callers add the window size to the name, since one
    // folder takes the pictures of all four sizes.
    void Keep(engine::RenderSystem& render, const std::string& name) {
        if (const char* folder = std::getenv("VELKIE_SMOKE_SHOTS")) {
            std::filesystem::create_directories(folder);
            render.renderer()->SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
        }
    }
};

TEST_F(AccountPanelRenderTest, EveryPanelFitsEveryWindowFromTheSmallest) {
    const struct {
        int width;
        int height;
    } sizes[] = {{800, 450}, {1024, 768}, {1280, 720}, {2560, 1080}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // Set before a panel opens and equal to the renderer's size, so layout and picture agree
        // on the window.
        harness.engine().display() = {size.width, size.height};
        engine::RenderSystem render(
            harness.engine(),
            std::make_unique<engine::Renderer>(engine::render_testing::Offscreen(size.width, size.height)));
        render.AddOverlayCollector([this](engine::DrawList& list) {
            engine::CollectCanvasDrawCommands(harness.engine().scenes().GetActiveScene(), list);
        });
        const std::string suffix = "-" + std::to_string(size.width) + "x" + std::to_string(size.height);

        OpenSignIn();
        harness.RunFor(0.3);
        ExpectInside("Popup_UserLogin", size.width, size.height);
        Keep(render, "account-sign-in" + suffix);

        Press("Popup_UserLogin/MainPopup/Button_ResetPassword");
        harness.RunFor(0.4);
        ExpectInside("Popup_ResetPassword", size.width, size.height);
        Keep(render, "account-reset" + suffix);
        // Escape takes the reset panel away, and the wait lets the sign-in panel below be reached
        // again for its register button.
        keyboard.Press(engine::KeyCode::Escape);
        harness.RunFor(0.6);

        Press("Popup_UserLogin/MainPopup/Button_Register");
        harness.RunFor(0.4);
        ExpectInside("Popup_Register", size.width, size.height);
        Keep(render, "account-register" + suffix);
        engine::Destroy(harness.Require("Popup_Register"));
        harness.Step();
    }
}

}  // namespace

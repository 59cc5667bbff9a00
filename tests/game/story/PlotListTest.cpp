// The plot list as the player meets it: the list scene built from a fixture catalogue, items
// pressed through the event system, the start panel's buttons, the scene switch to the plot.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Pointer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/StartupContent.h"
#include "game/frame/loading/LoadingContent.h"
#include "game/frame/loading/LoadingSceneUIController.h"
#include "game/frame/popup/PopupContent.h"
#include "game/save/GameDataManager.h"
#include "game/story/GalManager.h"
#include "game/story/PlotCatalogue.h"
#include "game/story/PlotIStartterManager.h"
#include "game/story/PlotItemController.h"
#include "game/story/PlotListManager.h"
#include "game/story/StoryContent.h"
#include "game/ui/SupperButton.h"
#include "tests/game/frame/StartupTestSupport.h"
#include "tests/support/TempDir.h"

namespace ScenesScripts::GalPlot {
namespace {

using GameManager::GameDataManager;

constexpr const char* kContent = "Canvas/PlotList/Viewport/Content";

// Each entry covers a different path: the first is open from the start, the second needs plot 1
// and love above 0.3, the third has no id, and the fourth lacks a condition and names a picture
// that no fixture writes.
constexpr const char* kCatalogue = R"(<?xml version="1.0" encoding="utf-8"?>
<plots>
  <plot>
    <id>1</id><title>初见</title><description>第一次见面。</description><img>one.svg</img>
    <reward><love>0.05</love></reward>
    <condition/>
  </plot>
  <plot>
    <id>2</id><title>雨天</title><description>一起躲雨。</description><img>two</img>
    <reward><love>0.1</love><love>0.02</love></reward>
    <condition><plot>1</plot><love>0.3</love></condition>
  </plot>
  <plot><title>无编号</title><condition/></plot>
  <plot><id>4</id><title>星空</title><img>missing</img></plot>
</plots>)";

// Creates the parent folders first, since ofstream does not. Binary mode keeps the bytes as given,
// and the temporary stream closes at the end of its statement, so the file is complete when the
// function returns.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Throws when the path is absent, so a changed layout shows up as a named path instead of a null
// dereference. The object found must carry a Text component.
std::string TextAt(engine::GameObject& root, std::string_view path) {
    engine::GameObject* object = root.FindDescendant(path);
    if (!object) throw std::runtime_error("no " + std::string(path) + " under " + root.Path());
    return object->GetComponent<engine::Text>()->text();
}

// Builds a running engine whose resources come from a temporary folder, with the app's content
// registered and the fixture catalogue written. Tests change the save record or the catalogue
// first and then call OpenList, because items read both while the list is being built.
class PlotListTest : public ::testing::Test {
protected:
    // The statics below outlive a single test when several run in one process, so they are reset
    // before anything else. With withPlotScene false, the fixture leaves the plot scene
    // unregistered, which makes the switch to it fail.
    explicit PlotListTest(bool withPlotScene = true) {
        // The static state a fresh run of the app starts with.
        PlotListManager::PlotInfo.clear();
        PlotItemController::PlotInfo.reset();
        PlotIStartterManager::ID.clear();
        PlotIStartterManager::LockedNotice.reset();
        GalManager::PlotData = {};
        GameDataManager::GameData = {};

        harness.engine().display() = {1920, 1080};
        GameManager::RegisterStartupContent(harness.engine());
        GameManager::RegisterLoadingContent(harness.engine());
        Common::RegisterPopupContent(harness.engine());
        RegisterPlotListContent(harness.engine());
        // Registers the target scene only if the content registered above has not already done so.
        // One root object is enough, as the tests look only at the active scene's name.
        if (withPlotScene && !scenes().Contains("Gal_Common"))
            scenes().Register({"Gal_Common", [](engine::Scene& scene) { scene.CreateRoot("Plot"); }});
        WriteCatalogue(kCatalogue);
        startup_test::WriteSvg(catalogueRoot.Path(), "Texture2D/Velkie/Plot/mask/one", 640, 360);
        startup_test::WriteSvg(catalogueRoot.Path(), "Texture2D/Velkie/Plot/mask/two", 640, 360);
    }

    /// Only the fixtures, so that the packaged catalogue never stands in for the test's own.
    std::vector<std::filesystem::path> Roots() const {
        // Runs while the harness is being constructed, so the loading screen's illustrations exist
        // before the engine starts. They are numbered from 1, hence the inclusive bound.
        for (int i = 1; i <= GameManager::LoadingSceneUIController::kIllustrationCount; ++i) {
            startup_test::WriteSvg(catalogueRoot.Path(), "Texture2D/illustration/" + std::to_string(i), 64,
                                   32);
        }
        return {catalogueRoot.Path()};
    }

    void WriteCatalogue(const std::string& text) {
        WriteFile(catalogueRoot / "Config/plots.xml", text);
        // Without this, a catalogue loaded earlier could be served from the cache and the new text
        // would go unnoticed.
        harness.engine().resources().ClearCache();
    }

    /// Enters the list scene; after two frames the list is built and its items have evaluated.
    void OpenList() {
        scenes().LoadScene("Plot-List-Test");
        harness.Step(2);
    }

    engine::GameObject& ItemObject(const std::string& id) {
        return harness.Require(std::string(kContent) + "/Plot_" + id);
    }
    PlotItemController& Item(const std::string& id) {
        return *ItemObject(id).GetComponent<PlotItemController>();
    }

    /// The open start panels, oldest first.
    std::vector<engine::GameObject*> Panels() {
        // Start panels are separate root objects sharing one name, so several can be open at once.
        // The raw pointers are good only while their panels live; a test that closes a panel holds
        // it through a Ref.
        std::vector<engine::GameObject*> panels;
        for (engine::GameObject* root : scenes().GetActiveScene().GetRootGameObjects()) {
            if (root->name() == "PlotInfoCanvas") panels.push_back(root);
        }
        return panels;
    }

    engine::SceneManager& scenes() { return harness.engine().scenes(); }
    std::string ActiveScene() { return scenes().GetActiveScene().name(); }

    startup_test::StartupEnvironment environment;
    // Declaration order matters: the harness initialiser calls Roots(), which writes into this
    // folder, and the pointer needs the harness. Destruction runs in reverse, so the engine goes
    // before its files.
    testing_support::TempDir catalogueRoot;
    engine::testing::Harness harness{Roots()};
    engine::testing::Pointer pointer{harness};
};

TEST_F(PlotListTest, OneItemPerEntryWithAnIdInCatalogueOrderAndEveryEntryCounted) {
    engine::LogCapture log;
    OpenList();

    engine::GameObject& content = harness.Require(kContent);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < content.childCount(); ++i) names.push_back(content.GetChild(i).name());
    // The entry without an id gets no item, but the count below still includes it: three items,
    // four entries.
    EXPECT_EQ(names, (std::vector<std::string>{"Plot_1", "Plot_2", "Plot_4"}));
    EXPECT_EQ(PlotListManager::PlotInfo.size(), 4u);
    EXPECT_TRUE(log.Contains("剧情数：4", engine::LogLevel::Info));
    EXPECT_TRUE(log.Contains("without \"id\"", engine::LogLevel::Error));

    PlotItemController& first = Item("1");
    EXPECT_EQ(first.ID, "1");
    EXPECT_EQ(first.PlotText->text(), "初见");
    EXPECT_EQ(first.Description, "第一次见面。");
    ASSERT_TRUE(first.XE_Reward.has_value());
    EXPECT_DOUBLE_EQ(RewardLove(*first.XE_Reward), 0.05);
    EXPECT_EQ(first.PlotImg->sprite(),
              harness.engine().resources().Load<engine::PictureData>("Texture2D/Velkie/Plot/mask/one.svg"));

    // A picture that is not there and a missing condition only cost a log line.
    PlotItemController& fourth = Item("4");
    EXPECT_EQ(fourth.PlotImg->sprite(), nullptr);
    EXPECT_TRUE(log.Contains("Texture2D/Velkie/Plot/mask/missing", engine::LogLevel::Warning));
    EXPECT_TRUE(fourth.IsEnable);
    EXPECT_TRUE(log.Contains("'4' has no condition", engine::LogLevel::Error));
    EXPECT_NE(PlotItemController::PlotInfo, nullptr) << "the start panel is ready all the same";
}

// PlotInfo is static and is appended to on each visit, so two visits give 4 + 4 = 8, while the
// items belong to the scene and start again from none.
TEST_F(PlotListTest, TheDebugCountGrowsByTheCatalogueAtEveryVisit) {
    engine::LogCapture log;
    OpenList();
    OpenList();
    EXPECT_TRUE(log.Contains("剧情数：8", engine::LogLevel::Info));
    EXPECT_EQ(harness.Require(kContent).childCount(), 3u) << "each visit builds its own list";
}

TEST_F(PlotListTest, TheConditionIsEvaluatedAgainstTheSaveRecordOnce) {
    struct Case {
        const char* condition;
        float loveLevel;
        std::vector<GameManager::Model_PlotSatus> plots;
        bool unlocked;
    };
    // The rows pin three rules: love must exceed the requirement, so 0.3f fails 0.3 but passes
    // 0.29; a plot recorded with false does not count as done; and when both requirements are
    // given, both must hold.
    const std::vector<Case> cases{
        {"<condition/>", 0, {}, true},
        {"<condition><love>0.3</love></condition>", 0.3f, {}, false},
        {"<condition><love>0.29</love></condition>", 0.3f, {}, true},
        {"<condition><plot>1</plot></condition>", 0, {{"1", false}}, false},
        {"<condition><plot>1</plot></condition>", 0, {{"9", true}}, false},
        {"<condition><plot>1</plot></condition>", 0, {{"1", true}}, true},
        {"<condition><plot>1</plot><love>0.3</love></condition>", 0.3f, {{"1", true}}, false},
        {"<condition><plot>1</plot><love>0.3</love></condition>", 0.31f, {{"1", false}}, false},
        {"<condition><plot>1</plot><love>0.3</love></condition>", 0.31f, {{"1", true}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + " at " + std::to_string(c.loveLevel));
        WriteCatalogue(std::string("<plots><plot><id>5</id><title>t</title><img>two</img>") + c.condition +
                       "</plot></plots>");
        GameDataManager::GameData.LoveLevel = c.loveLevel;
        GameDataManager::GameData.PlotData = c.plots;
        // The record and the catalogue must be in place before this call, because the items
        // evaluate their conditions within its two frames.
        OpenList();
        PlotItemController& item = Item("5");
        EXPECT_EQ(item.IsEnable, c.unlocked);
        EXPECT_EQ(item.LockMark->activeSelf(), !c.unlocked) << "a locked item shows its lock";
        EXPECT_EQ(item.PlotImg->color() == engine::Color::White(), c.unlocked) << "and is dimmed";

        // Later changes of the record do not touch an item already evaluated.
        GameDataManager::GameData.LoveLevel = 1;
        // Love 1 and plot 1 done satisfy every condition in the table, so a second evaluation
        // would unlock the locked rows and fail the check below.
        GameDataManager::GameData.PlotData = {{"1", true}};
        harness.Step();
        EXPECT_EQ(item.IsEnable, c.unlocked);
    }
}

TEST_F(PlotListTest, TheLastSelectionStartsWithItsRewardFromAnyOpenPanel) {
    // Love 0.5 is above the 0.3 that plot 2 asks for, and plot 1 is done, so both items are
    // unlocked and either may start.
    GameDataManager::GameData.LoveLevel = 0.5f;
    GameDataManager::GameData.PlotData = {{"1", true}};
    OpenList();

    pointer.Click(ItemObject("1"));
    ASSERT_EQ(Panels().size(), 1u);
    engine::GameObject& firstPanel = *Panels().front();
    EXPECT_EQ(TextAt(firstPanel, "Panel/Title"), "初见");
    EXPECT_EQ(TextAt(firstPanel, "Panel/Description"), "第一次见面。");
    EXPECT_EQ(
        firstPanel.FindDescendant("Panel/PictureFrame/PlotImg")->GetComponent<engine::Image>()->sprite(),
        Item("1").PlotImg->sprite());
    EXPECT_EQ(PlotIStartterManager::ID, "1");

    // The first panel covers the list; a second selection is made by the item itself.
    ItemObject("2").GetComponent<OBJScripts::SupperButton>()->Press();
    ASSERT_EQ(Panels().size(), 2u);
    EXPECT_EQ(TextAt(*Panels().back(), "Panel/Title"), "雨天");
    EXPECT_EQ(PlotIStartterManager::ID, "2");
    ASSERT_TRUE(GalManager::PlotData.XE_Reward.has_value());
    // The reward now belongs to the second selection: 0.1 + 0.02 = 0.12, not the 0.05 of plot 1.
    EXPECT_DOUBLE_EQ(RewardLove(*GalManager::PlotData.XE_Reward), 0.12);

    // A Ref turns false once its object is destroyed, so it can be tested after the scene switch,
    // when a plain pointer would dangle.
    engine::Ref<engine::GameObject> listObject(harness.Require(kContent));
    // The button is on the panel opened for plot 1, yet plot 2 must start: the panels share the
    // static selection, and the last one made wins.
    firstPanel.FindDescendant("Panel/StartButton")->GetComponent<OBJScripts::SupperButton>()->Press();
    engine::GameObject* overlay = engine::GameObject::Find("WaitLoading");
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(TextAt(*overlay, "Box/title"), "加载中");

    // This check and the next bracket the one-second wait: nothing at 0.98 seconds, the loading
    // screen by about 1.03.
    harness.RunFor(0.98);
    EXPECT_EQ(engine::GameObject::Find("LoadingSceneManagerCanvas"), nullptr) << "a second passes first";
    EXPECT_TRUE(listObject);
    ASSERT_TRUE(harness.RunUntil([] { return engine::GameObject::Find("LoadingSceneManagerCanvas"); }, 0.05))
        << "then the loading screen";
    // The loading screen stays up for a minimum time, so the limit is that time plus a small
    // margin.
    ASSERT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Gal_Common"; },
                                 GameManager::LoadingSceneUIController::kShortestShowSeconds + 0.05));
    EXPECT_FALSE(listObject) << "the lobby and its overlay are gone";
    // The id and reward must survive the switch, since the statics are what carries the choice
    // into the plot scene.
    EXPECT_EQ(PlotIStartterManager::ID, "2");
    ASSERT_TRUE(GalManager::PlotData.XE_Reward.has_value());
    EXPECT_DOUBLE_EQ(RewardLove(*GalManager::PlotData.XE_Reward), 0.12);
}

TEST_F(PlotListTest, EscapeWhileThePlotStartsDoesNotStrandTheLobbyUnderTheWaitOverlay) {
    OpenList();
    pointer.Click(ItemObject("1"));
    pointer.Click("PlotInfoCanvas/Panel/StartButton");
    engine::testing::Keyboard(harness).Press(engine::KeyCode::Escape);
    // The limit adds the one-second wait with a 0.1 second margin to the loading screen's shortest
    // showing time. If Escape cancelled the start, the scene would never change and this would run
    // out.
    EXPECT_TRUE(harness.RunUntil([&] { return ActiveScene() == "Gal_Common"; },
                                 1.1 + GameManager::LoadingSceneUIController::kShortestShowSeconds));
}

class PlotListWithoutPlotSceneTest : public PlotListTest {
protected:
    PlotListWithoutPlotSceneTest() : PlotListTest(false) {}
};

TEST_F(PlotListWithoutPlotSceneTest, AFailedSwitchTakesTheWaitOverlayAwayAndTheStartCanBeTriedAgain) {
    OpenList();
    pointer.Click(ItemObject("1"));
    pointer.Click("PlotInfoCanvas/Panel/StartButton");
    // Runs past the one-second wait, so the switch has been attempted and has failed by the time
    // of the checks.
    harness.RunFor(1.1);
    EXPECT_EQ(ActiveScene(), "Plot-List-Test");
    EXPECT_NE(engine::GameObject::Find("Popup_Message"), nullptr) << "the player is told";
    // The overlay is given one more frame to disappear before it is looked up.
    harness.Step();
    EXPECT_EQ(engine::GameObject::Find("WaitLoading"), nullptr);
    // The message has to be closed and gone before the pointer can reach the start button again;
    // the second that follows leaves time for that.
    pointer.Click("Popup_Message/MainPopup/Close");
    harness.RunFor(1);
    pointer.Click("PlotInfoCanvas/Panel/StartButton");
    // A new overlay proves that the failed attempt left nothing behind that blocks another start.
    EXPECT_NE(engine::GameObject::Find("WaitLoading"), nullptr);
}

TEST_F(PlotListTest, ALockedPlotOpensButItsStartIsRefusedWithWhatUnlocksIt) {
    OpenList();
    // The fixture's fresh record has no finished plots, so the entry that needs plot 1 is locked.
    ASSERT_FALSE(Item("2").IsEnable);
    pointer.Click(ItemObject("2"));
    EXPECT_EQ(PlotIStartterManager::ID, "2");
    pointer.Click("PlotInfoCanvas/Panel/StartButton");

    engine::GameObject* popup = engine::GameObject::Find("Popup_Message");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextAt(*popup, "MainPopup/TitleBar/Title"), "提示");
    // The notice names the required plot by its title, not its id, and shows love as a hundredfold
    // figure: 0.3 in the catalogue becomes 30.
    EXPECT_EQ(TextAt(*popup, "MainPopup/Content"), "完成《初见》并且好感度超过 30 后解锁。");
    EXPECT_EQ(engine::GameObject::Find("WaitLoading"), nullptr);
    // Two seconds is longer than the wait before a normal switch, so a start that was merely
    // delayed would show up in the checks below.
    harness.RunFor(2);
    EXPECT_EQ(ActiveScene(), "Plot-List-Test");
    EXPECT_EQ(engine::GameObject::Find("LoadingSceneManagerCanvas"), nullptr);
}

TEST_F(PlotListTest, ALockedSelectionIsRefusedEvenFromAPanelOpenedForAnUnlockedPlot) {
    OpenList();
    pointer.Click(ItemObject("1"));
    engine::GameObject& unlockedPanel = *Panels().front();
    // Calls the item directly because the open panel covers the list and would take a pointer
    // click.
    Item("2").Button_Click_Select();
    // The lock is judged by the current selection, plot 2, and not by the plot this panel was
    // opened for.
    unlockedPanel.FindDescendant("Panel/StartButton")->GetComponent<OBJScripts::SupperButton>()->Press();
    EXPECT_NE(engine::GameObject::Find("Popup_Message"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("WaitLoading"), nullptr);
}

TEST_F(PlotListTest, ClosingShrinksThePanelForThreeTenthsOfASecondThenRemovesIt) {
    OpenList();
    pointer.Click(ItemObject("1"));
    harness.RunFor(0.5);  // the opening is over
    // The panel destroys itself after closing, so it is held by a Ref that can be tested
    // afterwards.
    engine::Ref<engine::GameObject> panel(Panels().at(0));
    engine::RectTransform& visible = engine::RectOf(*panel->FindDescendant("Panel"));
    pointer.Click("PlotInfoCanvas/Panel/CloseButton");

    // The two runs bracket the 0.3 second closing: at 0.25 the panel is still there, partly
    // shrunk, and at 0.31 it is gone.
    harness.RunFor(0.25);
    ASSERT_TRUE(panel);
    EXPECT_GT(visible.localScale().x, 0);
    EXPECT_LT(visible.localScale().x, 1);
    harness.RunFor(0.06);
    EXPECT_FALSE(panel);
    EXPECT_EQ(PlotIStartterManager::ID, "1") << "closing keeps the selection";
    pointer.Click(ItemObject("1"));  // the list takes presses again
    EXPECT_EQ(Panels().size(), 1u);
}

TEST_F(PlotListTest, AMissingOrDamagedCatalogueLeavesTheListEmpty) {
    for (const char* text : {"", "<plots><plot><id>1</id></plots>"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        // The empty string marks the missing file: the catalogue is deleted instead of being
        // written empty. The other text leaves its plot element unclosed.
        if (*text) {
            WriteCatalogue(text);
        } else {
            std::filesystem::remove(catalogueRoot / "Config/plots.xml");
            harness.engine().resources().ClearCache();
        }
        OpenList();
        EXPECT_EQ(harness.Require(kContent).childCount(), 0u);
        EXPECT_TRUE(log.Contains("cannot build the list", engine::LogLevel::Error));
        // The count is logged only once a catalogue has been read, so a failed read must leave no
        // count line at all.
        EXPECT_FALSE(log.Contains("剧情数"));
    }
}

}  // namespace
}  // namespace ScenesScripts::GalPlot

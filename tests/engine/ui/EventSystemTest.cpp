/*
 * Exercises the route from simulated mouse and keyboard input to the handlers on scene objects:
 * which graphic a raycast finds, which object receives each event, and in what order. Probe
 * components write the events they receive into one journal shared by the fixture, and Take hands
 * that journal over and empties it, so each comparison covers just the input since the last one.
 * The pointer helper moves, presses and releases in coordinates measured from the middle of the
 * screen, the same as the panel positions used here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine {
namespace {

using uitest::Screen;
using uitest::UiScene;
using Journal = std::vector<std::string>;

// Writes every pointer event it receives as "name.Event"; drags also note what is under the pointer.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler,
              public IScrollHandler {
public:
    // Keeps a reference, not a copy, so several probes can write to one journal in the true order
    // of events. The journal must outlive the probe.
    explicit Probe(Journal& journal) : m_journal(journal) {}

    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    void OnBeginDrag(PointerEventData& e) override { Note("BeginDrag@" + Under(e)); }
    void OnDrag(PointerEventData& e) override { Note("Drag@" + Under(e)); }
    void OnEndDrag(PointerEventData& e) override { Note("EndDrag@" + Under(e)); }
    void OnScroll(PointerEventData& e) override {
        // The cast drops any fraction, so a wheel delta of 2 is written as "Scroll2".
        Note("Scroll" + std::to_string(static_cast<int>(e.scrollDelta.y)));
    }

private:
    // Names the object the raycast hit at this moment, which during a drag may differ from the
    // object receiving the event; "none" stands for empty space.
    static std::string Under(const PointerEventData& e) {
        const GameObject* under = e.pointerCurrentRaycast.object();
        return under ? under->name() : "none";
    }
    void Note(const std::string& what) { m_journal.push_back(gameObject().name() + "." + what); }
    Journal& m_journal;
};

// Takes hits only on the left half of its rectangle.
class LeftHalfOnly : public Component, public ICanvasRaycastFilter {
public:
    // Turns the screen point into the rectangle's own coordinates and accepts it left of the
    // centre. If the conversion fails, the && stops before local is read and the point is refused.
    bool IsRaycastLocationValid(Vector2 screenPoint) override {
        Vector2 local;
        const auto& rect = RectOf(gameObject());
        return RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screenPoint, local) &&
               local.x < rect.rect().center().x;
    }
};

class EventSystemTest : public ::testing::Test {
protected:
    // Steps first so that panels and settings changed since the last call take part in the
    // raycast. Hits come sorted with the topmost first; no hit gives null.
    GameObject* TopAt(Vector2 screen) {
        ui.harness.Step();
        const auto hits = ui.events().RaycastAll(screen);
        return hits.empty() ? nullptr : hits.front().object();
    }
    // Returns the events so far and leaves the journal empty for the next stage of the test.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;  // outlives the scene: teardown may still write to it
    UiScene ui;
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostGraphicInDrawingOrder) {
    Image& back = ui.Panel(*ui.canvasObject, "Back", {0, 0}, {400, 400});
    Image& front = ui.Panel(*ui.canvasObject, "Front", {100, 0}, {200, 200});
    Image& child = ui.Panel(back.gameObject(), "Child", {-100, 0}, {100, 100});
    EXPECT_EQ(TopAt(Screen(150, 0)), &front.gameObject());   // later sibling on top
    EXPECT_EQ(TopAt(Screen(-100, 0)), &child.gameObject());  // child over its parent
    EXPECT_EQ(TopAt(Screen(-150, 150)), &back.gameObject());
    EXPECT_EQ(TopAt(Screen(500, 0)), nullptr);

    // The front panel stays where it is but no longer takes hits, so the ray reaches the panel
    // behind it.
    front.SetRaycastTarget(false);
    EXPECT_EQ(TopAt(Screen(150, 0)), &back.gameObject());

    GameObject& overlay = CreateUiRoot(ui.harness.engine().scenes().GetActiveScene(), "Overlay");
    // Between separate root canvases the sorting order decides, ahead of the place in the
    // hierarchy.
    overlay.AddComponent<Canvas>().SetSortingOrder(5);
    ui.Panel(overlay, "Cover", {0, 0}, {2000, 2000});
    EXPECT_EQ(TopAt(Screen(-150, 150))->name(), "Cover");
    // A higher sorting order wins even when it comes first in the hierarchy.
    overlay.SetSiblingIndex(0);
    EXPECT_EQ(TopAt(Screen(-150, 150))->name(), "Cover");
    // The group's setting applies to everything beneath it, so Cover lets the pointer through
    // without being changed itself.
    overlay.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(TopAt(Screen(-150, 150)), &back.gameObject());
}

TEST_F(EventSystemTest, HitFiltersAndMasksNarrowWhereAGraphicIsHit) {
    Image& back = ui.Panel(*ui.canvasObject, "Back", {0, 0}, {1000, 1000});
    Image& half = ui.Panel(*ui.canvasObject, "Half", {0, 0}, {200, 200});
    half.gameObject().AddComponent<LeftHalfOnly>();
    EXPECT_EQ(TopAt(Screen(-50, 0)), &half.gameObject());
    // The refused half does not block the ray: the search goes on to the panel behind.
    EXPECT_EQ(TopAt(Screen(50, 0)), &back.gameObject());

    GameObject& viewport = ui.Element("Viewport", {0, 300}, {100, 100});
    viewport.AddComponent<RectMask2D>();
    // The item spans x from -150 to 150, but the mask leaves only -50 to 50 open to hits.
    Image& item = ui.Panel(viewport, "Item", {0, 0}, {300, 100});
    EXPECT_EQ(TopAt(Screen(0, 300)), &item.gameObject());
    EXPECT_EQ(TopAt(Screen(120, 300)), &back.gameObject());  // the item reaches here, the viewport does not
}

TEST_F(EventSystemTest, ClickOnlyWhenPressAndReleaseHitTheSameObject) {
    Image& a = ui.Panel(*ui.canvasObject, "A", {-200, 0}, {100, 100});
    Image& b = ui.Panel(*ui.canvasObject, "B", {200, 0}, {100, 100});
    a.gameObject().AddComponent<Probe>(journal);
    b.gameObject().AddComponent<Probe>(journal);

    ui.pointer.Click(Screen(-200, 0));
    EXPECT_EQ(Take(), (Journal{"A.Enter", "A.Down", "A.Up", "A.Click"}));

    // Still inside A, so the pointer never left and no second Enter is written.
    ui.pointer.MoveTo(Screen(-200, 10));
    ui.pointer.Press();
    ui.events().SetPixelDragThreshold(100000);  // a long move that is still no drag
    ui.pointer.MoveTo(Screen(200, 0));
    ui.pointer.Release();
    // The release goes to A, which took the press, although the pointer is now over B. B gets
    // neither Down nor Up, and nobody gets a Click.
    EXPECT_EQ(Take(), (Journal{"A.Down", "A.Exit", "B.Enter", "A.Up"}));
}

TEST_F(EventSystemTest, HandlerOnAParentReceivesEventsForItsChildGraphic) {
    GameObject& parent = ui.Element("Parent", {0, 0}, {300, 300});
    parent.AddComponent<Probe>(journal);
    // The icon has no handler of its own, so its events climb to the nearest ancestor that has
    // one.
    ui.Panel(parent, "Icon", {0, 0}, {100, 100});
    ui.pointer.Click(Screen(0, 0));
    EXPECT_EQ(Take(), (Journal{"Parent.Enter", "Parent.Down", "Parent.Up", "Parent.Click"}));
    // The raycast result still names the graphic that was hit, not the parent that handled the
    // event.
    EXPECT_EQ(ui.events().pointerData(InputButton::Left).pointerCurrentRaycast.object()->name(), "Icon");
}

TEST_F(EventSystemTest, DragSequenceCarriesTheObjectUnderThePointer) {
    // The surface covers x from -300 to 300, and Level covers 150 to 250 on top of it, so the
    // stops at -100, 200 and 500 lie over Surface, Level and nothing.
    Image& surface = ui.Panel(*ui.canvasObject, "Surface", {0, 0}, {600, 200});
    surface.gameObject().AddComponent<Probe>(journal);
    ui.Panel(*ui.canvasObject, "Level", {200, 0}, {100, 100});

    ui.pointer.MoveTo(Screen(-200, 0));
    ui.pointer.Press();
    ui.pointer.MoveTo(Screen(-195, 0));  // below the 10-pixel threshold: no drag yet
    // Now 100 pixels from the press: BeginDrag and the first Drag both arrive in this move. Later
    // Drags keep going to the surface even when the pointer is elsewhere, and at the end Up comes
    // before EndDrag.
    ui.pointer.MoveTo(Screen(-100, 0));
    ui.pointer.MoveTo(Screen(200, 0));
    ui.pointer.MoveTo(Screen(200, 0));  // no movement, no drag event
    ui.pointer.MoveTo(Screen(500, 0));
    ui.pointer.Release();
    // The Level panel lies over the surface (a later sibling): reaching it leaves the surface.
    EXPECT_EQ(Take(), (Journal{"Surface.Enter", "Surface.Down", "Surface.BeginDrag@Surface",
                               "Surface.Drag@Surface", "Surface.Exit", "Surface.Drag@Level",
                               "Surface.Drag@none", "Surface.Up", "Surface.EndDrag@none"}));
}

TEST_F(EventSystemTest, DragOfAnotherObjectCancelsTheClickOfThePressedOne) {
    GameObject& list = ui.Element("List", {0, 0}, {600, 600});
    list.AddComponent<Probe>(journal);  // takes drags
    Button& button = ui.Panel(list, "Button", {0, 0}, {200, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // Both ends lie within the button, which reaches 50 pixels above and below its centre. Without
    // the drag this release would count as a click, so the zero below is due to the drag alone.
    ui.pointer.Drag(Screen(0, 0), Screen(0, 40), 4);
    EXPECT_EQ(clicks, 0);
    const Journal events = Take();
    // The drag goes to the list, since the button does not take drags, while the object under the
    // pointer is still the button.
    EXPECT_NE(std::find(events.begin(), events.end(), "List.BeginDrag@Button"), events.end());
    EXPECT_EQ(std::find(events.begin(), events.end(), "List.Click"), events.end());
    // The cancelled press leaves nothing behind: the next plain click works.
    ui.pointer.Click(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EnterAndExitFollowTheHierarchy) {
    // The parent has no graphic, so the pointer enters it only by way of its children.
    GameObject& parent = ui.Element("Parent", {0, 0}, {600, 300});
    parent.AddComponent<Probe>(journal);
    Image& left = ui.Panel(parent, "Left", {-150, 0}, {200, 200});
    Image& right = ui.Panel(parent, "Right", {150, 0}, {200, 200});
    left.gameObject().AddComponent<Probe>(journal);
    right.gameObject().AddComponent<Probe>(journal);
    ui.pointer.MoveTo(Screen(-150, 0));
    // Enter runs from the innermost object outwards.
    EXPECT_EQ(Take(), (Journal{"Left.Enter", "Parent.Enter"}));
    ui.pointer.MoveTo(Screen(150, 0));
    // Moving between siblings leaves their common parent entered, so it hears nothing.
    EXPECT_EQ(Take(), (Journal{"Left.Exit", "Right.Enter"}));
    ui.pointer.MoveTo(Screen(900, 500));
    // Leaving for empty space exits the whole chain, child first.
    EXPECT_EQ(Take(), (Journal{"Right.Exit", "Parent.Exit"}));
}

TEST_F(EventSystemTest, WheelScrollsWhatIsUnderThePointer) {
    Image& list = ui.Panel(*ui.canvasObject, "List", {0, 0}, {300, 300});
    list.gameObject().AddComponent<Probe>(journal);
    ui.pointer.Scroll(Screen(0, 0), {0, 2});
    // Enter comes first because the pointer has to arrive over the list before the wheel turns.
    EXPECT_EQ(Take(), (Journal{"List.Enter", "List.Scroll2"}));
}

TEST_F(EventSystemTest, KeyboardSubmitClicksTheSelectedButtonAndAFailingHandlerIsLogged) {
    Button& button = ui.Panel(*ui.canvasObject, "Ok", {0, 0}, {200, 100}).gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    ui.pointer.Click(button.gameObject());
    EXPECT_EQ(clicks, 1);
    // The mouse click also selected the button, and the selection is what directs the key presses
    // below.
    EXPECT_EQ(ui.events().currentSelectedGameObject(), &button.gameObject());
    ui.keyboard.Press(KeyCode::Return);
    ui.keyboard.Press(KeyCode::Space);
    // One mouse click plus one submit each for Return and Space.
    EXPECT_EQ(clicks, 3);

    button.onClick.AddListener([] { throw std::runtime_error("broken listener"); });
    LogCapture log;
    // Echo is off just for the key press that is expected to log an error, and is turned on again
    // so that it doesn't stay off for later tests.
    Debug::SetEcho(false);
    ui.keyboard.Press(KeyCode::Return);
    Debug::SetEcho(true);
    // The counting listener was added first and still ran; the exception from the second one did
    // not reach the test.
    EXPECT_EQ(clicks, 4);
    EXPECT_TRUE(log.Contains("broken listener", LogLevel::Error));
    // The log entry carries the path of the object whose handler failed.
    EXPECT_TRUE(log.Contains("Canvas/Ok", LogLevel::Error));

    // Clicking empty space deselects: submit no longer reaches the button.
    ui.pointer.Click(Screen(800, 400));
    EXPECT_EQ(ui.events().currentSelectedGameObject(), nullptr);
    ui.keyboard.Press(KeyCode::Return);
    EXPECT_EQ(clicks, 4);
}

TEST_F(EventSystemTest, LosingTheWindowFocusCancelsAPressWithoutAClick) {
    Image& a = ui.Panel(*ui.canvasObject, "A", {0, 0}, {200, 200});
    a.gameObject().AddComponent<Probe>(journal);
    ui.pointer.MoveTo(Screen(0, 0));
    ui.pointer.Press();
    // The event is only queued here; the next Step delivers it.
    InputSystem::Of(ui.harness.engine()).queue().FocusLost();
    ui.harness.Step();
    // A second frame shows that no late Click follows once the press has been cancelled.
    ui.harness.Step();
    // The pointer is still over A, yet the press ends with an Up alone, so a handler that reacts
    // to Down can rely on being released.
    EXPECT_EQ(Take(), (Journal{"A.Enter", "A.Down", "A.Up"}));
}

TEST_F(EventSystemTest, PointerHelperRefusesACoveredObject) {
    ui.Panel(*ui.canvasObject, "Under", {0, 0}, {200, 200});
    ui.Panel(*ui.canvasObject, "Over", {0, 0}, {300, 300});
    try {
        ui.pointer.Click("Canvas/Under");
        // Reached only if Click returns normally instead of throwing.
        FAIL() << "expected the click to be refused";
    } catch (const EngineError& error) {
        EXPECT_NE(std::string(error.what()).find("covered"), std::string::npos);
        // The message has to name the covering object too, so a failing test shows what is in the
        // way.
        EXPECT_NE(std::string(error.what()).find("Canvas/Over"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine

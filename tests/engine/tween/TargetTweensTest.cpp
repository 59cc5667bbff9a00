#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/TweenService.h"
#include "tests/engine/tween/TweenTestSupport.h"

namespace engine {
namespace {

using tween_test::ManualFrames;

// Stand-ins for the interface and audio classes: only the accessors the tweens need.
class FakeRect : public Object {
public:
    FakeRect() : Object("rect") {}
    Vector2 anchoredPosition() const { return m_position; }
    void SetAnchoredPosition(Vector2 position) { m_position = position; }

private:
    Vector2 m_position{10, 20};
};

class FakeImage : public Object {
public:
    FakeImage() : Object("image") {}
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Marks the object dead without freeing it, so a test can still read the colour afterwards and
    // see whether anything wrote to it.
    void Destroy() { MarkDead(); }

private:
    // Alpha starts at 0, so a fade to 1 has the full way to go.
    Color m_color{0.2f, 0.4f, 0.6f, 0};
};

class FakeSound : public Object {
public:
    FakeSound() : Object("sound") {}
    float volume() const { return m_volume; }
    void SetVolume(float volume) { m_volume = volume; }

private:
    float m_volume = 1;
};

class FakeLabel : public Object {
public:
    FakeLabel() : Object("label") {}
    void SetMaxVisibleCharacters(int count) { shown.push_back(count); }
    // Keeps each count in the order received, so tests can check the whole sequence and not just
    // the last value.
    std::vector<int> shown;
};

// Has the same colour accessors as FakeImage but no Object base, which is what makes the concept
// reject it.
struct NotAnObject {
    Color color() const { return {}; }
    void SetColor(Color) {}
};

static_assert(AnchoredPositionTarget<FakeRect> && ColorTarget<FakeImage> && VolumeTarget<FakeSound> &&
              VisibleCharactersTarget<FakeLabel>);
static_assert(!ColorTarget<NotAnObject>, "a target must carry a lifetime");
static_assert(!ColorTarget<FakeSound> && !VolumeTarget<FakeImage>);

TEST(TargetTweensTest, TypingRevealsWholeCharactersAtAnEvenPace) {
    ManualFrames frames;
    FakeLabel label;
    int completions = 0;
    frames.tweens.DoText(label, 8, 1).OnComplete([&] { ++completions; });
    EXPECT_EQ(label.shown, std::vector<int>{0});  // hidden at once, before the first frame
    // An eighth of a second is exact in binary, so with 8 characters in 1 s each frame reveals
    // precisely one more.
    for (int frame = 0; frame < 8; ++frame) frames.Frame(0.125f);
    EXPECT_EQ(label.shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(completions, 1);
}

TEST(TargetTweensTest, TypingFortyCharactersAtTheNormalSpeedTakesExactlyItsDuration) {
    ManualFrames frames;
    FakeLabel label;
    // 0.045 s for each of 40 characters gives 1.8 s, or 108 frames.
    Tween typing = frames.tweens.DoText(label, 40, 0.045f * 40);
    for (int frame = 1; frame < 108; ++frame) frames.Frame(1.0f / 60);  // 1.8 s at 60 frames per second
    EXPECT_TRUE(typing.IsActive());
    // After 107 frames the share is 107 / 108, and 40 × 107 / 108 is about 39.6. The count is
    // rounded down, so the last character waits for the end.
    EXPECT_EQ(label.shown.back(), 39);
    frames.Frame(1.0f / 60);
    EXPECT_FALSE(typing.IsActive());
    EXPECT_EQ(label.shown.back(), 40);
    EXPECT_TRUE(std::is_sorted(label.shown.begin(), label.shown.end()));
}

TEST(TargetTweensTest, EasedTypingStaysWithinTheText) {
    ManualFrames frames;
    FakeLabel label;
    // This curve leaves 0..1 near both ends, so without a limit the count would drop below 0 and
    // rise above 10.
    frames.tweens.DoText(label, 10, 1).SetEase(Ease::InOutBack);  // undershoots and overshoots
    for (int frame = 0; frame < 20; ++frame) frames.Frame(0.05f);
    for (int shown : label.shown) {
        EXPECT_GE(shown, 0);
        EXPECT_LE(shown, 10);
    }
    EXPECT_EQ(label.shown.back(), 10);
}

TEST(TargetTweensTest, FadeMovesOnlyTheAlpha) {
    ManualFrames frames;
    FakeImage image;
    frames.tweens.DoFade(image, 1, 0.5f).SetEase(Ease::Linear);
    frames.Frame(0.25f);
    EXPECT_EQ(image.color(), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    // The fade has to take the current colour at each step and replace just its alpha. Had it kept
    // the colour from its start, the red set here would be overwritten in the next frame.
    image.SetColor({1, 0, 0, 0.5f});  // tinted by something else meanwhile
    frames.Frame(0.25f);
    EXPECT_EQ(image.color(), (Color{1, 0, 0, 1}));
}

TEST(TargetTweensTest, FadeOutStartedDuringAFadeInWinsAndEndsTransparent) {
    ManualFrames frames;
    FakeImage image;
    bool fadedIn = false, fadedOut = false;
    frames.tweens.DoFade(image, 1, 0.75f).OnComplete([&] { fadedIn = true; });
    frames.Frame(0.25f);
    // Starting a second fade does not stop the first. Both run on and write the same alpha, the
    // older one before the newer one within a frame.
    frames.tweens.DoFade(image, 0, 0.75f).OnComplete([&] { fadedOut = true; });
    frames.Frame(0.25f);
    frames.Frame(0.25f);  // the fade-in ends here; the fade-out is two thirds through
    EXPECT_TRUE(fadedIn);
    EXPECT_FALSE(fadedOut);
    EXPECT_LT(image.color().a, 0.5f);  // in the frame the fade-in ended, the fade-out had the last word
    frames.Frame(0.25f);
    EXPECT_TRUE(fadedOut);
    EXPECT_EQ(image.color().a, 0.0f);
}

TEST(TargetTweensTest, ColorEndsExactlyAndStopsWhenTheGraphicIsDestroyed) {
    ManualFrames frames;
    FakeImage image, destroyed;
    frames.tweens.DoColor(image, Color::Black(), 0.5f);
    frames.tweens.DoColor(destroyed, Color::Black(), 0.5f);
    frames.Frame(0.25f);
    // Taken before the object is destroyed; the equal value at the end shows that no later step
    // reached the setter.
    const Color halfway = destroyed.color();
    destroyed.Destroy();
    frames.Frame(0.25f);
    EXPECT_EQ(image.color(), Color::Black());
    EXPECT_EQ(destroyed.color(), halfway);
}

TEST(TargetTweensTest, AnchoredPositionMovesAndSingleAxisKeepsTheOther) {
    ManualFrames frames;
    FakeRect rect, column;
    frames.tweens.DoAnchorPos(rect, {0, 120}, 0.5f);
    frames.tweens.DoAnchorPosY(column, -30, 0.5f).SetEase(Ease::Linear);
    frames.Frame(0.25f);
    // Halfway from 20 to -30 is 20 - 25 = -5, while x keeps its 10.
    EXPECT_EQ(column.anchoredPosition(), (Vector2{10, -5}));
    // Moves x from outside while the y tween is running. The tween must read x afresh, or it would
    // put back the old 10.
    column.SetAnchoredPosition({77, column.anchoredPosition().y});
    frames.Frame(0.25f);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{0, 120}));
    EXPECT_EQ(column.anchoredPosition(), (Vector2{77, -30}));
}

TEST(TargetTweensTest, AnchoredShakeReturnsToItsStart) {
    ManualFrames frames;
    FakeRect rect;
    frames.tweens.DoShakeAnchorPos(rect, 0.5f, 30);
    frames.Frame(0.25f);
    // Halfway through, the shake must be away from the start; otherwise the final check would also
    // pass for a tween that does nothing.
    EXPECT_NE(rect.anchoredPosition(), (Vector2{10, 20}));
    frames.Frame(0.25f);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{10, 20}));
}

TEST(TargetTweensTest, VolumeFades) {
    ManualFrames frames;
    FakeSound sound;
    frames.tweens.DoVolume(sound, 0, 1).SetEase(Ease::Linear);
    frames.Frame(0.25f);
    // A quarter of the way from 1 to 0. These fractions are exact in binary, so the comparison
    // needs no tolerance.
    EXPECT_EQ(sound.volume(), 0.75f);
    frames.Frame(0.75f);
    EXPECT_EQ(sound.volume(), 0.0f);
}

}  // namespace
}  // namespace engine

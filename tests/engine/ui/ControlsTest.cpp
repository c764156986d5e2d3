/*
 * Drives a toggle group, a slider and a dropdown with simulated pointer input, and checks both the
 * state they end in and the changes they report. Each test builds its controls under a new canvas
 * and subscribes a lambda that records ValueChanged in a local vector, so the order and number of
 * reports can be compared as well as the values. The names given to Box are what the driver's taps
 * refer to, while TapAt and Drag take screen pixels.
 */
#include <gtest/gtest.h>

#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"

namespace Zentor::Engine {
namespace {

using ControlsTest = Testing::UiFixture;

// Places a 200 x 88 toggle by its offset from the parent's centre. Offsets of -300 and 300 leave a
// gap between two of them, so a tap on one cannot land on the other. The checkmark is a child with
// an image of its own, which lets a test read whether the mark is enabled.
Toggle& MakeToggle(GameObject& parent, const std::string& text, glm::vec2 position, ToggleGroup& group) {
    auto& rect = Testing::UiFixture::Box(parent, text, glm::vec2(0.5f), position, {200, 88});
    rect.GetGameObject().AddComponent<UiImage>();
    auto& toggle = rect.GetGameObject().AddComponent<Toggle>();
    auto& mark = Testing::UiFixture::Box(rect.GetGameObject(), text + " Mark", glm::vec2(0.5f), {0, 0}, {40, 40});
    toggle.Checkmark = &mark.GetGameObject().AddComponent<UiImage>();
    toggle.SetGroup(&group);
    return toggle;
}

TEST_F(ControlsTest, AToggleGroupKeepsOneTabOn) {
    auto& canvas = MakeCanvas();
    auto& group = canvas.GetGameObject().AddComponent<ToggleGroup>();
    auto& first = MakeToggle(canvas.GetGameObject(), "First", {-300, 0}, group);
    auto& second = MakeToggle(canvas.GetGameObject(), "Second", {300, 0}, group);
    std::vector<std::string> changes;
    first.ValueChanged.Subscribe([&](bool on) { changes.push_back(std::string("first ") + (on ? "on" : "off")); });
    second.ValueChanged.Subscribe([&](bool on) { changes.push_back(std::string("second ") + (on ? "on" : "off")); });
    // A change made from code is reported too: this call gives the "first on" entry that opens the
    // expected list.
    first.SetIsOn(true);

    Driver->Tap("Second");
    EXPECT_TRUE(second.IsOn());
    EXPECT_FALSE(first.IsOn());
    EXPECT_FALSE(first.Checkmark->IsEnabled()) << "the mark shows only while on";
    // This second tap must leave no trace in changes; the list below holds three entries, none of
    // them from here.
    Driver->Tap("Second");
    EXPECT_TRUE(second.IsOn()) << "the one that is on stays on";
    // The order matters: the toggle that loses its place reports off before the new one reports
    // on.
    std::vector<std::string> expected = {"first on", "first off", "second on"};
    EXPECT_EQ(changes, expected);

    // Lifting the rule after the toggles have joined is enough; the next tap on the lit one turns
    // it off and leaves the group with none on.
    group.AllowSwitchOff = true;
    Driver->Tap("Second");
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerAndShowsItsValue) {
    auto& canvas = MakeCanvas();
    // At 1280 x 720 one canvas unit is two thirds of a pixel, and the pixel positions used below
    // rest on that.
    canvas.UpdateLayout({1280, 720});
    auto& track = Box(canvas.GetGameObject(), "Track", glm::vec2(0.5f), {0, 0}, {600, 40});
    track.GetGameObject().AddComponent<UiImage>();
    auto& slider = track.GetGameObject().AddComponent<Slider>();
    auto& fill = Box(track.GetGameObject(), "Fill", {0, 0}, {0, 0}, {0, 0});
    // The zero-sized box is stretched over the track first; the slider then sets how much of it is
    // covered through FillRect.
    fill.Stretch();
    fill.GetGameObject().AddComponent<UiImage>();
    slider.FillRect = &fill;
    slider.MinValue = 0;
    slider.MaxValue = 10;
    slider.WholeNumbers = true;
    std::vector<float> values;
    slider.ValueChanged.Subscribe([&](float value) { values.push_back(value); });

    // The track spans 600 units, 400 pixels, centred: a press 105 pixels right of the centre sets 7.625, rounded.
    Driver->TapAt({640 + 105, 360});
    EXPECT_EQ(slider.Value(), 8.0f);
    // The track's left edge is at pixel 440, so a drag that ends at 340 is 100 pixels beyond it
    // and the value stops at MinValue.
    Driver->Drag({640 + 105, 360}, {640 - 300, 360}, 0.2);
    EXPECT_EQ(slider.Value(), 0.0f) << "dragged past the start";
    EXPECT_EQ(values.front(), 8.0f);
    EXPECT_EQ(values.back(), 0.0f);
    // The value changes without a ValueChanged report, and a frame is run before the fill is read:
    // 5 of 10 on a 600-unit track is 300.
    slider.SetValueWithoutNotify(5);
    Driver->Step();
    EXPECT_NEAR(fill.Size().x, 300.0f, 0.01f) << "the fill reaches the value";
    // Counted after the silent change, so the single extra entry can come only from SetValue(42).
    auto count = values.size();
    slider.SetValue(42);
    EXPECT_EQ(slider.Value(), 10.0f) << "clamped to the range";
    EXPECT_EQ(values.size(), count + 1);

    slider.Interactable = false;
    // Pixel 540 is a quarter of the way along the track, so a slider that took input would leave
    // 10 for a value near 2.5.
    Driver->TapAt({640 - 100, 360});
    EXPECT_EQ(slider.Value(), 10.0f) << "a slider that takes no input is a progress bar";
}

TEST_F(ControlsTest, ADropdownOpensItsListAndTakesAChoice) {
    auto& canvas = MakeCanvas();
    auto& rect = Box(canvas.GetGameObject(), "Environment", glm::vec2(0.5f), {0, 200}, {400, 80});
    rect.GetGameObject().AddComponent<UiImage>();
    auto& dropdown = rect.GetGameObject().AddComponent<Dropdown>();
    auto& caption = Box(rect.GetGameObject(), "Caption", glm::vec2(0.5f), {0, 0}, {400, 80});
    dropdown.CaptionText = &caption.GetGameObject().AddComponent<Label>();
    dropdown.AddOptions({"Desert ruins", "Green marsh", "Purple caverns"});
    std::vector<int> chosen;
    dropdown.ValueChanged.Subscribe([&](int value) { chosen.push_back(value); });
    // Nothing has been chosen yet: adding the options is enough to put the first one in the
    // caption.
    EXPECT_EQ(Driver->ReadLabel("Caption"), "Desert ruins");

    Driver->Tap("Environment");
    ASSERT_TRUE(dropdown.IsExpanded());
    Driver->Tap("Purple caverns");
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(Driver->ReadLabel("Caption"), "Purple caverns");
    // One choice gives one report, and it carries the option's index counted from zero.
    EXPECT_EQ(chosen, std::vector<int>{2});

    Driver->Tap("Environment");
    // Pixel (40, 40) is near the bottom-left corner, well clear of the dropdown above the centre
    // of the screen.
    Driver->TapAt({40, 40});
    EXPECT_FALSE(dropdown.IsExpanded()) << "a press outside closes it";
    EXPECT_EQ(dropdown.Value(), 2);
    EXPECT_EQ(Driver->TryFind("Green marsh"), nullptr) << "its list is gone";
}

}  // namespace
}  // namespace Zentor::Engine

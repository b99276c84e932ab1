/*
 * Drives InputState the way a frame loop would: presses, axis values, mouse moves and touches are
 * injected first, and BeginFrame then makes them visible to the queries. Down and up edges last
 * for a single frame, while held keys, buttons and axis values stay until something changes them.
 * Touches pass through their phases as frames go by. A last test pins the numbers and names of
 * KeyCode values.
 */
#include "engine/platform/InputState.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(InputStateTest, KeyEdgesLastOneFrameAndHoldingLastsUntilRelease)
{
    InputState input;
    input.PressKey(KeyCode::Escape);
    EXPECT_FALSE(input.GetKey(KeyCode::Escape)) << "injection waits for the frame";

    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));
    EXPECT_TRUE(input.AnyKeyDown());

    // A frame without new events ends the down edge but leaves the key held.
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input.GetKey(KeyCode::Escape));

    input.PressKey(KeyCode::Escape);   // already held: no second edge
    input.ReleaseKey(KeyCode::Return); // never held: no edge
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Return));

    // The up edge appears in the same frame in which the key stops being held, and the next
    // BeginFrame clears it.
    input.ReleaseKey(KeyCode::Escape);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input.GetKey(KeyCode::Escape));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
}

TEST(InputStateTest, APressAndReleaseInOneFrameShowBothEdges)
{
    InputState input;
    // A tap shorter than a frame must not be lost. Both edges show although GetKey is false, so
    // code that polls just the held state would miss it.
    input.PressKey(KeyCode::Return);
    input.ReleaseKey(KeyCode::Return);
    input.PressMouseButton(0);
    input.ReleaseMouseButton(0);
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Return));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Return));
    EXPECT_FALSE(input.GetKey(KeyCode::Return));
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_TRUE(input.PrimaryPointerPressedThisFrame());
}

TEST(InputStateTest, NamedButtonsAxesAndTheMouse)
{
    InputState input;
    input.PressButton("Submit");
    input.SetAxis("Mouse ScrollWheel", 0.5f);
    input.PressMouseButton(1);
    input.MoveMouse({10, 20});
    // Axis values wait for BeginFrame just as presses do, so the old value of 0 is still read
    // here.
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
    input.BeginFrame();
    EXPECT_TRUE(input.GetButtonDown("Submit"));
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.5f);
    // An axis that was never set reads as 0 rather than failing.
    EXPECT_EQ(input.GetAxis("Mouse Y"), 0.0f);
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.PrimaryPointerPressedThisFrame()) << "the right button is not the primary pointer";
    EXPECT_EQ(input.MousePosition(), (Point2{10, 20}));

    input.BeginFrame();
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.5f) << "an axis keeps its value until set again";
    EXPECT_TRUE(input.GetButton("Submit"));

    // Reset works at once, without a BeginFrame, and clears held buttons as well as axis values.
    input.Reset();
    EXPECT_FALSE(input.GetButton("Submit"));
    EXPECT_EQ(input.GetAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputStateTest, TouchesAgeThroughTheirPhases)
{
    InputState input;
    // The arguments are finger id, phase, position and time.
    input.InjectTouch(3, TouchPhase::Began, {100, 100}, 1.0);
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 3);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(input.PrimaryPointerPressedThisFrame());

    // No event came for the finger, so its phase goes from Began to Stationary and it no longer
    // counts as a new press.
    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.PrimaryPointerPressedThisFrame());

    input.InjectTouch(3, TouchPhase::Moved, {150, 90}, 1.2);
    input.InjectTouch(4, TouchPhase::Began, {0, 0}, 1.2);
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 2u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    // The delta is the new position minus the last one: 150 - 100 = 50 and 90 - 100 = -10.
    EXPECT_EQ(input.Touches()[0].deltaPosition, (Point2{50, -10}));
    EXPECT_EQ(input.Touches()[0].time, 1.2);
    EXPECT_EQ(input.Touches()[1].fingerId, 4);

    input.InjectTouch(3, TouchPhase::Ended, {201, 90}, 1.3);
    // An ended touch stays listed for this one frame, with its final position, so that readers can
    // see the release.
    input.BeginFrame();
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Touches()[0].position, (Point2{201, 90}));
    EXPECT_EQ(input.Touches()[1].deltaPosition, (Point2{0, 0}));

    // Now finger 3 is dropped and finger 4 moves from index 1 to index 0. An index is therefore no
    // stable handle across frames; fingerId is.
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 4);
}

TEST(InputStateTest, ATouchThatBeginsAndMovesInOneFrameStaysBegan)
{
    InputState input;
    input.InjectTouch(1, TouchPhase::Began, {0, 0}, 0.0);
    // Began outranks Moved within a frame, otherwise the start of the touch would never be seen.
    // The position still takes the latest value.
    input.InjectTouch(1, TouchPhase::Moved, {5, 0}, 0.0);
    input.BeginFrame();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Touches()[0].position, (Point2{5, 0}));
}

TEST(KeyCodeTest, NamesAndNumbersFollowThePlatformTable)
{
    struct Case
    {
        KeyCode code;
        int number;
        const char* name;
    };
    // The last rows are cast from plain numbers. Numbered joysticks start at 350 and take 20 codes
    // each, so button 19 of joystick 8 is 350 + 7 * 20 + 19 = 509.
    const Case cases[] = {
        {KeyCode::Escape, 27, "Escape"},
        {KeyCode::Return, 13, "Return"},
        {KeyCode::Alpha1, 49, "Alpha1"},
        {KeyCode::A, 97, "A"},
        {KeyCode::Z, 122, "Z"},
        {KeyCode::UpArrow, 273, "UpArrow"},
        {KeyCode::F15, 296, "F15"},
        {KeyCode::LeftShift, 304, "LeftShift"},
        {KeyCode::AltGr, 313, "AltGr"},
        {KeyCode::Menu, 319, "Menu"},
        {KeyCode::Mouse0, 323, "Mouse0"},
        {KeyCode::JoystickButton0, 330, "JoystickButton0"},
        {KeyCode::JoystickButton19, 349, "JoystickButton19"},
        {static_cast<KeyCode>(350), 350, "Joystick1Button0"},
        {static_cast<KeyCode>(509), 509, "Joystick8Button19"},
    };
    for (const Case& c : cases)
    {
        // Number, code to name and name to code are checked separately, so a shifted enumerator or
        // a wrong table entry shows up by name.
        EXPECT_EQ(static_cast<int>(c.code), c.number) << c.name;
        EXPECT_EQ(KeyCodeName(c.code), c.name);
        EXPECT_EQ(KeyCodeFromName(c.name), c.code) << c.name;
    }
    // An axis name is not a key name, and the lookup is case-sensitive.
    EXPECT_FALSE(KeyCodeFromName("Mouse Y").has_value());
    EXPECT_FALSE(KeyCodeFromName("escape").has_value());
    // A gap in the table, a negative code and one far too large all give an empty name, so callers
    // may pass any number.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(14)), "");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(-1)), "");
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(9999)), "");
}

} // namespace
} // namespace engine

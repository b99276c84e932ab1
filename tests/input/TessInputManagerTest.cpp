// The key-binding table: the binding text's parser, the load from the plain preference with the
// default file of the streaming assets behind it, and the default file the client ships.
#include "input/TessInputManager.h"

#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyCode.h"
#include "engine/runtime/Time.h"
#include "input/KeyFrames.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using A = TessActionCode;
using Names = std::vector<std::string>;

class TessInputManagerTest : public engine::EngineFixture
{
protected:
    TessInputManager& Manager() { return *TessInputManager::Instance(); }
    // Gives an empty list both for a missing binding and for one without keys. Tests that must
    // tell these apart call GetInput themselves.
    Names Keys(A action)
    {
        const auto* input = Manager().GetInput(action);
        return input != nullptr ? input->GetKeyCodes() : Names{};
    }
    // A failed assertion here leaves this helper but not the calling test, which then goes on
    // without the file.
    void WriteDefaultFile(std::string_view text)
    {
        ASSERT_TRUE(engine::Files::CreateDirectories(services.Folders().StreamingAssetsPath()));
        ASSERT_TRUE(
            engine::Files::Write(services.Folders().StreamingAssetsPath() + "/BaseKeySetting.dat", text));
    }
    // The fallback text separates a preference that was never written from one that holds an empty
    // text.
    std::string Stored() const { return services.Preferences().GetString("keySetting", "<absent>"); }

    engine::ScopedFakeServices services;
};

TEST_F(TessInputManagerTest, TheActionsAreTheEightyOfTheBindingText)
{
    EXPECT_EQ(engine::Enum<TessActionCode>::Count(), 80u);
    EXPECT_EQ(engine::Enum<TessActionCode>::Name(A::NONE), "NONE");
    EXPECT_EQ(engine::Enum<TessActionCode>::Name(A::CURSOR_SELECT), "CURSOR_SELECT");
    EXPECT_EQ(static_cast<int>(A::CASTRING_CANCLE), 59);
    EXPECT_EQ(engine::Enum<TessActionCode>::Name(static_cast<A>(79)), "EXPERT_DEBUG");
    // The codes run from 0 to 79 without a gap, which the other tests rely on when they loop over
    // all actions by number.
    for (int32_t code = 0; code < kTessActionCodeCount; ++code)
        EXPECT_TRUE(engine::Enum<TessActionCode>::IsDefined(static_cast<A>(code))) << code;

    const Names& codes = TessInputManager::p_cachedCode();
    EXPECT_EQ(codes.front(), "None");
    // A sample of the kinds of name the table must know: plain keys, digits, buttons of any
    // gamepad and buttons of a numbered one.
    for (const char* name : {"Escape", "Alpha1", "JoystickButton0", "Joystick8Button19", "Space"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), name), codes.end()) << name;
    EXPECT_TRUE(TessInputManager::IsKeyCodeName("UpArrow"));
    EXPECT_FALSE(TessInputManager::IsKeyCodeName("uparrow")) << "names are case-sensitive";
    EXPECT_FALSE(TessInputManager::IsKeyCodeName("Horizontal")) << "an axis is no key";
}

TEST_F(TessInputManagerTest, TheParserReadsLinesAsTheFormatSays)
{
    // The action is the one whose keys are read after the parse. For text that fails, it is an
    // action that must have stayed unbound.
    struct Case
    {
        const char* what;
        const char* text;
        bool parsed;
        A action;
        Names keys;
    };
    // A true result means that no line stopped the parse, not that something was bound: a line of
    // the wrong shape is skipped and still gives true, while an unknown action gives false. In the
    // Zed line, Zed is no key name, the lone marks and the gap between commas hold nothing, and
    // the small z fails on case, which leaves A and Joystick2Button3. The comment is cut off
    // before the line is split, so an equals sign inside it doesn't count.
    const Case cases[] = {
        {"a comment and a trailing comma",
         "CURSOR_UP=UpArrow,JoystickButton3, // move up",
         true,
         A::CURSOR_UP,
         {"UpArrow", "JoystickButton3"}},
        {"blanks around the name and the items",
         "  CURSOR_UP = UpArrow ,\t Space  ",
         true,
         A::CURSOR_UP,
         {"UpArrow", "Space"}},
        {"the action's number", "14=M", true, A::BASIC_OPEN_MINIMAP, {"M"}},
        {"direction marks are not names",
         "MINI_MAP_HORIZONTAL=-LeftArrow,+RightArrow",
         true,
         A::MINI_MAP_HORIZONTAL,
         {"LeftArrow", "RightArrow"}},
        {"axes bind by their names",
         "ALIVELIST_SCROLL_VERTICAL=Mouse ScrollWheel,-DPad Vertical",
         true,
         A::ALIVELIST_SCROLL_VERTICAL,
         {"Mouse ScrollWheel", "DPad Vertical"}},
        {"unknown items, stray marks and empty items are skipped",
         "BATTLE_ATTACK=Zed,+,-,,z,A,Joystick2Button3",
         true,
         A::BATTLE_ATTACK,
         {"A", "Joystick2Button3"}},
        {"an empty list binds nothing", "BATTLE_RUNAWAY=", true, A::BATTLE_RUNAWAY, {}},
        {"three parts: the line is skipped", "BATTLE_ATTACK=A=B", true, A::BATTLE_ATTACK, {}},
        {"no equals sign: skipped", "BATTLE_ATTACK A", true, A::BATTLE_ATTACK, {}},
        {"an equals sign only inside the comment: skipped",
         "BATTLE_ATTACK // =A",
         true,
         A::BATTLE_ATTACK,
         {}},
        {"the name is case-sensitive", "cursor_up=UpArrow", false, A::CURSOR_UP, {}},
        {"nothing before the equals sign", "=UpArrow", false, A::CURSOR_UP, {}},
        {"a number that is no action", "80=UpArrow", false, A::CURSOR_UP, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts each case from a fresh table. A parse keeps the bindings it doesn't name, so
        // without this the keys from the unknown-items case would still be on BATTLE_ATTACK when
        // the skipped lines are checked.
        world.Reset();
        EXPECT_EQ(Manager().ParseSettingFile(c.text), c.parsed);
        EXPECT_EQ(Keys(c.action), c.keys);
    }
}

TEST_F(TessInputManagerTest, LaterLinesWinAndABadLineStopsTheRestOfTheText)
{
    // Mixes both kinds of line end and a blank line, none of which may end up in a key name or
    // stop the parse.
    EXPECT_TRUE(Manager().ParseSettingFile("CURSOR_UP=UpArrow\r\n\r\nCURSOR_UP=W,\nCURSOR_DOWN=S\n"));
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"}) << "of two lines for one action the later wins";
    EXPECT_EQ(Keys(A::CURSOR_DOWN), Names{"S"});

    // The two lines before the unknown action are applied at once and not taken back when the
    // parse fails. The last line is never reached, so CURSOR_UP keeps W from the first text.
    EXPECT_FALSE(Manager().ParseSettingFile("CURSOR_LEFT=A\nCURSOR_RIGHT=D\nNOT_AN_ACTION=X\nCURSOR_UP=I\n"));
    EXPECT_EQ(Keys(A::CURSOR_LEFT), Names{"A"});
    EXPECT_EQ(Keys(A::CURSOR_RIGHT), Names{"D"});
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"}) << "lines after the bad one are not read";

    EXPECT_EQ(Keys(A::EXPERT_DEBUG), Names{}) << "a never-bound action has the shared empty binding";
    // The comparison is by pointer: actions that were never bound share one binding object.
    EXPECT_EQ(Manager().GetInput(A::EXPERT_DEBUG), Manager().GetInput(A::QUICK_GET_ITEM));
    // One unit shows that a later line replaces the earlier list instead of adding to it.
    const auto& units = Manager().GetInput(A::CURSOR_UP)->inputUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FALSE(units[0].isAxis);
}

TEST_F(TessInputManagerTest, TheDirectionOfAnItemIsKeptOnItsUnit)
{
    // The mark before a name is taken off and kept as the unit's direction. The last item has no
    // mark, so it is NORMAL, and being an axis name it is flagged as an axis.
    ASSERT_TRUE(Manager().ParseSettingFile("MINI_MAP_HORIZONTAL=-LeftArrow,+RightArrow,Horizontal"));
    const auto& units = Manager().GetInput(A::MINI_MAP_HORIZONTAL)->inputUnits();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].axiType, TessInputManager::AxiType::DEC);
    EXPECT_EQ(units[1].axiType, TessInputManager::AxiType::INC);
    EXPECT_EQ(units[2].axiType, TessInputManager::AxiType::NORMAL);
    EXPECT_TRUE(units[2].isAxis);
    // A character that isn't a direction mark gives NORMAL too.
    EXPECT_EQ(TessInputManager::GetAxiType('x'), TessInputManager::AxiType::NORMAL);
}

TEST_F(TessInputManagerTest, LoadingTakesTheStoredTextOrTheDefaultFile)
{
    WriteDefaultFile("CURSOR_UP=UpArrow,\nCURSOR_DOWN=DownArrow,\n");
    // No preference is stored yet, so the load falls back to the default file and still counts as
    // initialised.
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_TRUE(Manager().p_inited());
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"UpArrow"}) << "nothing stored: the default text";
    EXPECT_EQ(Stored(), "<absent>") << "the default is read, not stored";

    // The stored text names one action. The load doesn't clear the table first, so CURSOR_DOWN
    // still has its key from the previous load and not from a merge with the default file.
    services.Preferences().SetString("keySetting", "CURSOR_UP=W,\n");
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"});
    EXPECT_EQ(Keys(A::CURSOR_DOWN), Names{"DownArrow"}) << "an action not named keeps its earlier binding";
}

TEST_F(TessInputManagerTest, AStoredTextWithABadLineIsReplacedByTheDefaultForTheNextLoad)
{
    const std::string defaults = "CURSOR_UP=UpArrow,\nCURSOR_DOWN=DownArrow,\nCURSOR_LEFT=LeftArrow,\n";
    WriteDefaultFile(defaults);
    // The unknown action stands third, so two lines are bound before it and one is left unread
    // after it.
    services.Preferences().SetString("keySetting", "CURSOR_UP=W\nCURSOR_DOWN=S\nBOGUS=X\nCURSOR_LEFT=A\n");
    // The load reports success in spite of the bad line; the fault shows in the log and in the
    // replaced preference. The table now holds a mix: W and S from the stored text, and nothing
    // for CURSOR_LEFT.
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "failed"));
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"});
    EXPECT_EQ(Keys(A::CURSOR_DOWN), Names{"S"});
    EXPECT_EQ(Keys(A::CURSOR_LEFT), Names{}) << "the rest of the text is ignored, the default not yet bound";
    EXPECT_EQ(Stored(), defaults);
    EXPECT_TRUE(Manager().p_inited());

    // The second load reads the preference that the first one overwrote with the default text, and
    // so binds all three actions.
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_EQ(Keys(A::CURSOR_LEFT), Names{"LeftArrow"}) << "the next load binds the default";
}

TEST_F(TessInputManagerTest, AnEmptyTextOrAMissingDefaultFileBindsNothing)
{
    // This is the case where the load itself fails: nothing is stored and there is no file to fall
    // back on. The preference stays absent.
    EXPECT_FALSE(Manager().LoadSettingFile("keySetting")) << "no default file: the read error comes back";
    EXPECT_EQ(Stored(), "<absent>");

    WriteDefaultFile("CURSOR_UP=UpArrow,\n");
    // A successful load first, so that the table has a binding and the initialised flag is set.
    // The checks further down can then tell a flag that was cleared from one that was never set.
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    services.Preferences().SetString("keySetting", "");
    // Drops the earlier messages, so the one found below comes from the next load.
    logs->Clear();
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error,
                       "[TessInputManager.LoadSettingFileFromPlayerPrefs] setting file is not exist"));
    EXPECT_FALSE(Manager().p_inited());
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"UpArrow"}) << "the table is unchanged";
    EXPECT_EQ(Stored(), "") << "an empty stored text is not replaced";
}

// The file the client ships: every action but NONE on its own line in code order, parsed without a
// fault, and each of the key page's actions with a keyboard key.
TEST_F(TessInputManagerTest, TheShippedDefaultBindsEveryActionAndGivesTheEditedOnesAKeyboardKey)
{
    // The text is taken from the build directory and written into the fake assets folder, so it
    // goes through the same load path as in the other tests.
    auto shipped = engine::Files::Read(std::string(VH_BINARY_DIR) + "/StreamingAssets/BaseKeySetting.dat");
    ASSERT_TRUE(shipped) << shipped.ErrorMessage();
    WriteDefaultFile(shipped.Value());
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    // The true result above isn't enough, because a load with a bad line also returns true. The
    // missing log entry shows that the whole text was read.
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "failed"));
    // Starts at 1 to leave out NONE, which has no line in the file.
    for (int32_t code = 1; code < kTessActionCodeCount; ++code)
    {
        const auto action = static_cast<A>(code);
        const Names keys = Keys(action);
        EXPECT_FALSE(keys.empty()) << engine::Enum<TessActionCode>::Name(action);
        // The newline in front ties the name to the start of a line, and the equals sign keeps a
        // longer action name from matching. It also means that the first action can't stand on the
        // very first line of the file.
        EXPECT_NE(shipped->find("\n" + std::string(engine::Enum<TessActionCode>::Name(action)) + "="),
                  std::string::npos);
    }
    for (A action : {A::BASIC_SEARCH, A::BASIC_OPEN_CHARACTER, A::BATTLE_RUNAWAY, A::ITEM_MAKE_CONFIRM,
                     A::REST_SELECT_FIRST_AID})
    {
        const Names keys = Keys(action);
        // One keyboard key among the items is enough; gamepad buttons may stand beside it. An item
        // without a key code, such as an axis, fails the first half of the test and doesn't count.
        EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                [](const std::string& name)
                                {
                                    auto code = engine::KeyCodeFromName(name);
                                    return code && static_cast<int>(*code) < engine::kFirstGamepadKeyCode;
                                }))
            << engine::Enum<TessActionCode>::Name(action);
    }
}

// The refresh: the edges compare two consecutive refreshes, the axis sums the units' halves, and a
// key without a mark counts for the pressed state only.
TEST_F(TessInputManagerTest, ARefreshGivesThePressedStateTheEdgesAndTheAxis)
{
    using engine::KeyCode;
    // CURSOR_UP has a key and the positive half of an axis, CURSOR_DOWN the negative half of that
    // same axis. One axis value can thus be checked against both.
    ASSERT_TRUE(Manager().ParseSettingFile("MINI_MAP_HORIZONTAL=-LeftArrow,+RightArrow,\n"
                                           "BATTLE_ATTACK=Z,\n"
                                           "CURSOR_UP=UpArrow,+DPad Vertical,\n"
                                           "CURSOR_DOWN=-DPad Vertical,\n"));
    // The reference stays valid over the refreshes below, since they update the binding in place.
    // Press, Release and Refresh each run one refresh, which is the unit the edges are measured
    // in.
    const auto& attack = key_frames::Binding(A::BATTLE_ATTACK);
    key_frames::Press(KeyCode::Z);
    EXPECT_TRUE(attack.isPressed());
    EXPECT_TRUE(attack.isKeyDown());
    EXPECT_FALSE(attack.isKeyUp());
    EXPECT_EQ(attack.GetAxi(), 0.0f) << "a key without a direction adds nothing to the axis";
    key_frames::Refresh();
    EXPECT_TRUE(attack.isPressed());
    EXPECT_FALSE(attack.isKeyDown()) << "held over two refreshes: no second edge";
    // The first refresh after the release gives the key-up edge, and the one after that clears it.
    key_frames::Release(KeyCode::Z);
    EXPECT_FALSE(attack.isPressed());
    EXPECT_TRUE(attack.isKeyUp());
    key_frames::Refresh();
    EXPECT_FALSE(attack.isKeyUp());

    struct Case
    {
        const char* what;
        std::vector<KeyCode> held;
        float axis;
    };
    const auto& horizontal = key_frames::Binding(A::MINI_MAP_HORIZONTAL);
    // With both keys held the halves give -1 + 1 = 0, yet the binding still counts as pressed. A
    // zero axis therefore doesn't mean that nothing is held.
    for (const Case& c :
         {Case{"left", {KeyCode::LeftArrow}, -1.0f}, Case{"right", {KeyCode::RightArrow}, 1.0f},
          Case{"both", {KeyCode::LeftArrow, KeyCode::RightArrow}, 0.0f}})
    {
        SCOPED_TRACE(c.what);
        // The keys go down before a single refresh, so both are seen in the same frame. Pressing
        // them through the helper would refresh between them.
        for (KeyCode key : c.held)
            engine::Services::Input()->PressKey(key);
        key_frames::Refresh();
        EXPECT_EQ(horizontal.GetAxi(), c.axis);
        EXPECT_TRUE(horizontal.isPressed());
        // Lets the keys go again, so the next case starts with none held and its sum isn't shifted
        // by this one.
        for (KeyCode key : c.held)
            engine::Services::Input()->ReleaseKey(key);
        key_frames::Refresh();
        EXPECT_EQ(horizontal.GetAxi(), 0.0f);
    }
    EXPECT_EQ(horizontal.GetKeyCodes(), (Names{"LeftArrow", "RightArrow"}));

    // A pad's half axes: the negative half never presses the positive one.
    const auto& up = key_frames::Binding(A::CURSOR_UP);
    const auto& down = key_frames::Binding(A::CURSOR_DOWN);
    // At -0.8 the DEC half is pressed and passes the value on with its sign, while the INC half
    // gives 0 instead of a negative value.
    key_frames::Axis("DPad Vertical", -0.8f);
    EXPECT_FALSE(up.isPressed()) << "INC below 0 is not pressed";
    EXPECT_EQ(up.GetAxi(), 0.0f);
    EXPECT_TRUE(down.isKeyDown());
    EXPECT_FLOAT_EQ(down.GetAxi(), -0.8f);
    // 0.05 is too small to press the positive half, and it also ends the press of the negative
    // half. That change from pressed to not pressed is the key-up edge.
    key_frames::Axis("DPad Vertical", 0.05f);
    EXPECT_FALSE(up.isPressed()) << "within the 0.1 dead zone";
    EXPECT_TRUE(down.isKeyUp());
}

TEST_F(TessInputManagerTest, ABindingIsUsedRecentlyForThreeSecondsAfterItWasLastHeld)
{
    ASSERT_TRUE(Manager().ParseSettingFile("BATTLE_ATTACK=Z,\n"));
    const auto& attack = key_frames::Binding(A::BATTLE_ATTACK);
    // Moves the clock well past three seconds before the first check. Near the start of the clock,
    // a binding that was never held might look recent merely because little time has passed.
    RunFor(5.0);
    EXPECT_FALSE(attack.IsUsedRecently()) << "never held";
    key_frames::Press(engine::KeyCode::Z);
    key_frames::Release(engine::KeyCode::Z);
    // The time kept is that of the last refresh with the key held, here about 5.0.
    const double heldAt = attack.p_time();
    EXPECT_GT(heldAt, 4.9);
    // 2.9 seconds after the last hold is still inside the window. The second run brings the total
    // to 3.0 plus one frame, and that extra frame keeps the check clear of rounding right at the
    // limit.
    RunFor(2.9);
    EXPECT_TRUE(attack.IsUsedRecently()) << engine::Time::GameTime() - heldAt;
    RunFor(0.1 + kFrame);
    EXPECT_FALSE(attack.IsUsedRecently()) << engine::Time::GameTime() - heldAt;
}

TEST_F(TessInputManagerTest, GamepadButtonsAreRenumberedByTheirFirstDigit)
{
    // Only the first digit after JoystickButton is looked up, so button 15 is treated as button 1
    // and gives 17. A name without a digit there, and one with a pad number before Button, come
    // back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"JoystickButton0", "JoystickButton16"},  {"JoystickButton1", "JoystickButton17"},
        {"JoystickButton2", "JoystickButton18"},  {"JoystickButton3", "JoystickButton19"},
        {"JoystickButton4", "JoystickButton13"},  {"JoystickButton5", "JoystickButton14"},
        {"JoystickButton6", "JoystickButton10"},  {"JoystickButton7", "JoystickButton9"},
        {"JoystickButton8", "JoystickButton11"},  {"JoystickButton9", "JoystickButton12"},
        {"JoystickButton15", "JoystickButton17"}, {"Escape", "Escape"},
        {"Joystick2Button3", "Joystick2Button3"}, {"JoystickButton", "JoystickButton"},
    };
    for (const auto& [name, renumbered] : cases)
        EXPECT_EQ(TessInputManager::ConvertJoystickIndex(name), renumbered) << name;
}

TEST_F(TessInputManagerTest, AfterClearingNoActionHasABindingUntilALoadBindsIt)
{
    ASSERT_TRUE(Manager().ParseSettingFile("BATTLE_ATTACK=Z,\n"));
    Manager().ClearKeySetting();
    // Null for every code, so the shared empty binding is gone as well.
    for (int32_t code = 0; code < kTessActionCodeCount; ++code)
        EXPECT_EQ(Manager().GetInput(static_cast<A>(code)), nullptr) << code;
    // A refresh over a table without bindings has to get through without touching a null entry.
    Manager().UpdateAll();
    // The parse brings back just the action it names. The others stay null and don't return to the
    // empty binding, so callers must be ready for both.
    ASSERT_TRUE(Manager().ParseSettingFile("BATTLE_ATTACK=X,\n"));
    EXPECT_EQ(Keys(A::BATTLE_ATTACK), Names{"X"});
    EXPECT_EQ(Manager().GetInput(A::BATTLE_RUNAWAY), nullptr);
}

// Escape is the back key: bound to a closing action as well, one press would close a panel and
// its release then ask the give-up question.
TEST_F(TessInputManagerTest, TheShippedDefaultLeavesEscapeToTheBackKey)
{
    auto shipped = engine::Files::Read(std::string(VH_BINARY_DIR) + "/StreamingAssets/BaseKeySetting.dat");
    ASSERT_TRUE(shipped) << shipped.ErrorMessage();
    WriteDefaultFile(shipped.Value());
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    // Looks through the whole list of each action from 1 on, so Escape may not appear as a second
    // or later item either.
    for (int32_t code = 1; code < kTessActionCodeCount; ++code)
    {
        const Names keys = Keys(static_cast<A>(code));
        EXPECT_EQ(std::find(keys.begin(), keys.end(), "Escape"), keys.end())
            << engine::Enum<TessActionCode>::Name(static_cast<A>(code));
    }
    // With Escape left out, the closing actions still need a button on the gamepad, and
    // JoystickButton1 must be among their items.
    for (A close :
         {A::MINI_MAP_CLOSE, A::REST_CLOSE, A::CHARACTER_CLOSE, A::ALIVELIST_CLOSE, A::ITEM_POPUP_CLOSE})
    {
        const Names keys = Keys(close);
        EXPECT_NE(std::find(keys.begin(), keys.end(), "JoystickButton1"), keys.end())
            << engine::Enum<TessActionCode>::Name(close);
    }
    // The order of the items in the file is kept, so front() is the first key named on the line.
    EXPECT_EQ(Keys(A::MINI_MAP_CLOSE).front(), "M") << "a closing action keeps its panel's key";
}

} // namespace

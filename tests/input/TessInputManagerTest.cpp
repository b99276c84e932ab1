// The key-binding table: the binding text's parser, the load from the plain preference with the
// default file of the streaming assets behind it, and the default file the client ships.
#include "input/TessInputManager.h"

#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyCode.h"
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
    Names Keys(A action) { return Manager().GetInput(action).GetKeyCodes(); }
    void WriteDefaultFile(std::string_view text)
    {
        ASSERT_TRUE(engine::Files::CreateDirectories(services.Folders().StreamingAssetsPath()));
        ASSERT_TRUE(
            engine::Files::Write(services.Folders().StreamingAssetsPath() + "/BaseKeySetting.dat", text));
    }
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
    for (int32_t code = 0; code < kTessActionCodeCount; ++code)
        EXPECT_TRUE(engine::Enum<TessActionCode>::IsDefined(static_cast<A>(code))) << code;

    const Names& codes = TessInputManager::p_cachedCode();
    EXPECT_EQ(codes.front(), "None");
    for (const char* name : {"Escape", "Alpha1", "JoystickButton0", "Joystick8Button19", "Space"})
        EXPECT_NE(std::find(codes.begin(), codes.end(), name), codes.end()) << name;
    EXPECT_TRUE(TessInputManager::IsKeyCodeName("UpArrow"));
    EXPECT_FALSE(TessInputManager::IsKeyCodeName("uparrow")) << "names are case-sensitive";
    EXPECT_FALSE(TessInputManager::IsKeyCodeName("Horizontal")) << "an axis is no key";
}

TEST_F(TessInputManagerTest, TheParserReadsLinesAsTheFormatSays)
{
    struct Case
    {
        const char* what;
        const char* text;
        bool parsed;
        A action;
        Names keys;
    };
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
        world.Reset();
        EXPECT_EQ(Manager().ParseSettingFile(c.text), c.parsed);
        EXPECT_EQ(Keys(c.action), c.keys);
    }
}

TEST_F(TessInputManagerTest, LaterLinesWinAndABadLineStopsTheRestOfTheText)
{
    EXPECT_TRUE(Manager().ParseSettingFile("CURSOR_UP=UpArrow\r\n\r\nCURSOR_UP=W,\nCURSOR_DOWN=S\n"));
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"}) << "of two lines for one action the later wins";
    EXPECT_EQ(Keys(A::CURSOR_DOWN), Names{"S"});

    EXPECT_FALSE(Manager().ParseSettingFile("CURSOR_LEFT=A\nCURSOR_RIGHT=D\nNOT_AN_ACTION=X\nCURSOR_UP=I\n"));
    EXPECT_EQ(Keys(A::CURSOR_LEFT), Names{"A"});
    EXPECT_EQ(Keys(A::CURSOR_RIGHT), Names{"D"});
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"}) << "lines after the bad one are not read";

    EXPECT_EQ(Keys(A::EXPERT_DEBUG), Names{}) << "a never-bound action has the shared empty binding";
    EXPECT_EQ(&Manager().GetInput(A::EXPERT_DEBUG), &Manager().GetInput(A::QUICK_GET_ITEM));
    const auto& units = Manager().GetInput(A::CURSOR_UP).inputUnits();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_FALSE(units[0].isAxis);
}

TEST_F(TessInputManagerTest, TheDirectionOfAnItemIsKeptOnItsUnit)
{
    ASSERT_TRUE(Manager().ParseSettingFile("MINI_MAP_HORIZONTAL=-LeftArrow,+RightArrow,Horizontal"));
    const auto& units = Manager().GetInput(A::MINI_MAP_HORIZONTAL).inputUnits();
    ASSERT_EQ(units.size(), 3u);
    EXPECT_EQ(units[0].axiType, TessInputManager::AxiType::DEC);
    EXPECT_EQ(units[1].axiType, TessInputManager::AxiType::INC);
    EXPECT_EQ(units[2].axiType, TessInputManager::AxiType::NORMAL);
    EXPECT_TRUE(units[2].isAxis);
    EXPECT_EQ(TessInputManager::GetAxiType('x'), TessInputManager::AxiType::NORMAL);
}

TEST_F(TessInputManagerTest, LoadingTakesTheStoredTextOrTheDefaultFile)
{
    WriteDefaultFile("CURSOR_UP=UpArrow,\nCURSOR_DOWN=DownArrow,\n");
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_TRUE(Manager().p_inited());
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"UpArrow"}) << "nothing stored: the default text";
    EXPECT_EQ(Stored(), "<absent>") << "the default is read, not stored";

    services.Preferences().SetString("keySetting", "CURSOR_UP=W,\n");
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"});
    EXPECT_EQ(Keys(A::CURSOR_DOWN), Names{"DownArrow"}) << "an action not named keeps its earlier binding";
}

TEST_F(TessInputManagerTest, AStoredTextWithABadLineIsReplacedByTheDefaultForTheNextLoad)
{
    const std::string defaults = "CURSOR_UP=UpArrow,\nCURSOR_DOWN=DownArrow,\nCURSOR_LEFT=LeftArrow,\n";
    WriteDefaultFile(defaults);
    services.Preferences().SetString("keySetting", "CURSOR_UP=W\nCURSOR_DOWN=S\nBOGUS=X\nCURSOR_LEFT=A\n");
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "failed"));
    EXPECT_EQ(Keys(A::CURSOR_UP), Names{"W"});
    EXPECT_EQ(Keys(A::CURSOR_DOWN), Names{"S"});
    EXPECT_EQ(Keys(A::CURSOR_LEFT), Names{}) << "the rest of the text is ignored, the default not yet bound";
    EXPECT_EQ(Stored(), defaults);
    EXPECT_TRUE(Manager().p_inited());

    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_EQ(Keys(A::CURSOR_LEFT), Names{"LeftArrow"}) << "the next load binds the default";
}

TEST_F(TessInputManagerTest, AnEmptyTextOrAMissingDefaultFileBindsNothing)
{
    EXPECT_FALSE(Manager().LoadSettingFile("keySetting")) << "no default file: the read error comes back";
    EXPECT_EQ(Stored(), "<absent>");

    WriteDefaultFile("CURSOR_UP=UpArrow,\n");
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    services.Preferences().SetString("keySetting", "");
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
    auto shipped = engine::Files::Read(std::string(VH_BINARY_DIR) + "/StreamingAssets/BaseKeySetting.dat");
    ASSERT_TRUE(shipped) << shipped.ErrorMessage();
    WriteDefaultFile(shipped.Value());
    ASSERT_TRUE(Manager().LoadSettingFile("keySetting"));
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Error, "failed"));
    for (int32_t code = 1; code < kTessActionCodeCount; ++code)
    {
        const auto action = static_cast<A>(code);
        const Names keys = Keys(action);
        EXPECT_FALSE(keys.empty()) << engine::Enum<TessActionCode>::Name(action);
        EXPECT_NE(shipped->find("\n" + std::string(engine::Enum<TessActionCode>::Name(action)) + "="),
                  std::string::npos);
    }
    for (A action : {A::BASIC_SEARCH, A::BASIC_OPEN_CHARACTER, A::BATTLE_RUNAWAY, A::ITEM_MAKE_CONFIRM,
                     A::REST_SELECT_FIRST_AID})
    {
        const Names keys = Keys(action);
        EXPECT_TRUE(std::any_of(keys.begin(), keys.end(),
                                [](const std::string& name)
                                {
                                    auto code = engine::KeyCodeFromName(name);
                                    return code && static_cast<int>(*code) < engine::kFirstGamepadKeyCode;
                                }))
            << engine::Enum<TessActionCode>::Name(action);
    }
}

} // namespace

// The key hints: which bound name becomes the hint of each input type, the gamepad buttons' names
// and frame colours, the labels the overlay fills, and which state's hints show.
#include "input/CommandOverlay.h"

#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "input/InputSeams.h"
#include "input/TessInputManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

using A = TessActionCode;

// The match as far as the hints ask it: panels by kind, a fight of plain attacks or none.
class FakeMatch final : public IInputMatch
{
public:
    engine::SceneObject* PanelObject(InputMatchPanel panel) const override
    {
        // A panel the test did not list answers null, as if the match had none. find is used
        // because operator[] would insert an entry and cannot be called in a const method.
        const auto found = panels.find(panel);
        return found != panels.end() ? found->second : nullptr;
    }
    // The answers here and below, apart from the plain-attack one, are fixed and empty. They
    // complete the interface without affecting the hints under test.
    engine::SceneObject* ItemPopupButton(int) const override { return nullptr; }
    bool IsItemPopupOpen() const override { return false; }
    void TurnInventoryTo(int) override {}
    bool IsNormalAttackBattle() const override { return normalAttack; }
    std::vector<SkillActivateType> PlayerSkillTypes() const override { return {}; }

    // The map does not own the objects. They belong to the scene, so the fake must not stay
    // installed after they are gone.
    std::map<InputMatchPanel, engine::SceneObject*> panels;
    bool normalAttack = false;
};

class CommandOverlayTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The tree is built by hand under the names by which the overlay looks up its panels and
        // labels, so a changed spelling here breaks the lookup. Only some of the labels are made,
        // and the Apply test relies on the others being absent.
        root = engine::SceneObject::Create("CommandOverlay");
        engine::SceneObject* basic = Child(root, "OverlayBasicUIPanel");
        basic->AddComponent<engine::ui::UIPanel>();
        field = Child(basic, "fieldCommand");
        for (const char* name : {"map", "rest", "stance", "navigation"})
            Label(field, name);
        Label(basic, "memoryList");
        Label(basic, "aliveList");
        engine::SceneObject* result = Child(root, "OverlayResultPanel");
        result->AddComponent<engine::ui::UIPanel>();
        battle = Child(root, "Popup_BATTLE");
        Label(battle, "battle_attack");
        rest = Child(root, "Popup_REST");
        // The component is added last, when its children already exist. The check below expects it
        // to have registered itself as the instance by then, without waiting for a frame.
        overlay = root->AddComponent<CommandOverlay>();
        ASSERT_EQ(CommandOverlay::Instance(), overlay);
    }
    static engine::SceneObject* Child(engine::SceneObject* parent, const char* name)
    {
        engine::SceneObject* child = engine::SceneObject::Create(name);
        child->SetParent(parent, false);
        return child;
    }
    static void Label(engine::SceneObject* parent, const char* name)
    {
        // Every label gets a child named "Frame" with a sprite. Its starting grey of 0.5 differs
        // from the overlay's default of 0.41 and 0.42, so a test can tell whether the frame was
        // recoloured.
        engine::SceneObject* object = Child(parent, name);
        object->AddComponent<engine::ui::UILabel>();
        Child(object, "Frame")
            ->AddComponent<engine::ui::UISprite>()
            ->SetColor(engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    }
    void Bind(const std::string& text)
    {
        ASSERT_TRUE(TessInputManager::Instance()->ParseSettingFile(text));
        // The hints come from the overlay's caches and not from the settings text, so both are
        // rebuilt after each parse. If the text does not parse, the helper stops before touching
        // them.
        overlay->CachedColor();
        overlay->CachedKeyCode();
    }
    engine::Color FrameColor(const char* label) const
    {
        // Nothing in this chain is checked for null, so it may only be used for labels that SetUp
        // created together with their frames.
        return overlay->GetLabel(label)
            ->Owner()
            ->Find("Frame")
            ->GetComponent<engine::ui::UISprite>()
            ->GetColor();
    }

    engine::ScopedFakeServices services;
    engine::SceneObject* root = nullptr;
    engine::SceneObject* field = nullptr;
    engine::SceneObject* battle = nullptr;
    engine::SceneObject* rest = nullptr;
    CommandOverlay* overlay = nullptr;
};

TEST_F(CommandOverlayTest, EachInputTypeShowsTheLastBoundNameOfItsKind)
{
    // Each line is an action, an equals sign and a list of names, each closed by a comma. Keyboard
    // and gamepad names can share a list and are sorted by kind, and the last of a kind wins:
    // "Z,X," gives X for the keyboard and nothing for the gamepad.
    Bind("BASIC_OPEN_MINIMAP=Q,JoystickButton0,\n"
         "REMEMBER_BOX_SELECT_3=Alpha3,\n"
         "BASIC_OPEN_REST=+DPad Horizontal,\n"
         "BASIC_OPEN_STANCE=-DPad Vertical,\n"
         "BATTLE_ATTACK=Z,X,\n"
         "BASIC_OPEN_ALIVELIST=JoystickButton4,\n"
         "REMEMBER_BOX_CLOSE=Horizontal,\n"
         "BASIC_OPEN_NAVIGATION=JoystickButton7,JoystickButton2,\n");
    struct Case
    {
        A action;
        const char* keyboard;
        const char* gamepad;
    };
    // The table also covers the empty results. A plain axis name such as "Horizontal" gives no
    // hint for either type, and EXPERT_DEBUG is not bound in the text at all.
    const Case cases[] = {
        {A::BASIC_OPEN_MINIMAP, "Q", "A"}, {A::REMEMBER_BOX_SELECT_3, "3", ""},
        {A::BASIC_OPEN_REST, "", "←"},     {A::BASIC_OPEN_STANCE, "", "↓"},
        {A::BATTLE_ATTACK, "X", ""},       {A::BASIC_OPEN_ALIVELIST, "", "LB"},
        {A::REMEMBER_BOX_CLOSE, "", ""},   {A::BASIC_OPEN_NAVIGATION, "", "X"},
        {A::EXPERT_DEBUG, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<TessActionCode>::Name(c.action));
        EXPECT_EQ(overlay->GetKeycode(c.action, 0), c.keyboard);
        EXPECT_EQ(overlay->GetKeycode(c.action, 1), c.gamepad);
        // at throws for a missing key, so these two lines also require an entry for each listed
        // action, even the unbound one, whose hint is an empty string.
        EXPECT_EQ(overlay->p_keyCode(0).at(c.action), c.keyboard);
        EXPECT_EQ(overlay->p_keyCode(1).at(c.action), c.gamepad);
    }
    EXPECT_EQ(CommandOverlay::RenameKeyCode("JoystickButton6"), "Back");
    // A name without a shorter form comes back unchanged: button 6 becomes "Back" while button 8
    // keeps its full name.
    EXPECT_EQ(CommandOverlay::RenameKeyCode("JoystickButton8"), "JoystickButton8");
}

TEST_F(CommandOverlayTest, ApplyFillsTheLabelsAndColoursThePadsLetterButtons)
{
    Bind("BASIC_OPEN_MINIMAP=M,JoystickButton0,\nBASIC_OPEN_ALIVELIST=Tab,JoystickButton4,\n"
         "BASIC_OPEN_REST=R,JoystickButton1,\n");
    // Type 0 is the keyboard and type 1 the gamepad. The stance action is left unbound on purpose,
    // to show that an empty hint also hides its frame.
    overlay->Apply(0);
    EXPECT_EQ(overlay->GetLabel("map")->Text(), "M");
    EXPECT_EQ(overlay->GetLabel("aliveList")->Text(), "Tab");
    EXPECT_EQ(overlay->GetLabel("stance")->Text(), "");
    EXPECT_FALSE(overlay->GetLabel("stance")->Owner()->Find("Frame")->ActiveSelf()) << "no hint, no frame";
    EXPECT_TRUE(overlay->GetLabel("map")->Owner()->Find("Frame")->ActiveSelf());
    const engine::Color grey(0.41f, 0.42f, 0.42f, 1.0f);
    EXPECT_EQ(FrameColor("map"), grey) << "the keyboard's frames are the default colour";
    // The overlay asks for more labels than SetUp made. The missing ones are logged as errors, and
    // the labels that do exist are still filled.
    EXPECT_TRUE(
        logs->Contains(engine::LogLevel::Error, "[CommandOverlay.ApplyLabel] label is null! label : "))
        << "labels the overlay does not hold are logged and skipped";

    overlay->Apply(1);
    EXPECT_EQ(overlay->GetLabel("map")->Text(), "A");
    EXPECT_EQ(FrameColor("map"), engine::Color(0.0f, 1.0f, 0.33f, 1.0f)) << "green A";
    EXPECT_EQ(FrameColor("rest"), engine::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "red B";
    EXPECT_EQ(overlay->GetLabel("aliveList")->Text(), "LB");
    EXPECT_EQ(FrameColor("aliveList"), grey) << "LB keeps the colour its frame had";
}

TEST_F(CommandOverlayTest, AStatesHintsShowAndTheBasicStateShowsTheFieldCommands)
{
    // Selecting a state shows its own popup and hides the one shown before, so the calls below
    // build on each other and their order matters.
    overlay->SelectInputType(IngameState::REST);
    EXPECT_TRUE(rest->ActiveSelf());
    EXPECT_FALSE(battle->ActiveSelf());
    overlay->SelectInputType(IngameState::BASIC);
    EXPECT_FALSE(rest->ActiveSelf());
    EXPECT_TRUE(field->ActiveSelf());
    // Without a fight shown no battle hints show, and the field commands still hide.
    overlay->SelectInputType(IngameState::BATTLE);
    // Whether a fight is on is asked of the installed match, and this test installs none. The
    // state alone is therefore not enough to show the battle hints.
    EXPECT_FALSE(battle->ActiveSelf());
    EXPECT_FALSE(field->ActiveSelf());
    EXPECT_FALSE(overlay->GetLabel("memoryList")->Owner()->ActiveSelf());
    overlay->SelectInputType(IngameState::RESULT);
    EXPECT_EQ(overlay->GetPanel("OverlayResultPanel")->Alpha(), 0.0f);
    EXPECT_EQ(overlay->GetPanel("absent"), nullptr);

    overlay->SetOverlay(false);
    // The switch is checked on the panel below the root. The root carries the overlay component
    // itself, which has to take the second call that turns the hints back on.
    EXPECT_FALSE(root->Find("OverlayBasicUIPanel")->ActiveSelf());
    overlay->SetOverlay(true);
    EXPECT_TRUE(root->Find("OverlayBasicUIPanel")->ActiveSelf());
}

TEST_F(CommandOverlayTest, TheMatchsAnswersShowTheBattleHintsAndTakeTheHintsIntoItsPanels)
{
    // These hints are not part of SetUp because only this test moves them. The two panels stand
    // outside the overlay's tree, so a change of parent is easy to see.
    engine::SceneObject* top = Child(root, "OverlayTopPanel");
    engine::SceneObject* restHint = Child(top, "popupRest");
    engine::SceneObject* characterHint = Child(top, "popupCharInfo");
    engine::SceneObject* restPanel = engine::SceneObject::Create("Ingame_Rest");
    engine::SceneObject* characterPanel = engine::SceneObject::Create("Ingame_CharInfo");
    engine::SceneObject* info = Child(characterPanel, "Info");

    // No match: the hints stay in the overlay and no fight shows its hints.
    InputSeams::Reset();
    // With no match to name a target panel, the call must leave both hints where they are and not
    // detach them.
    overlay->SetParent();
    EXPECT_EQ(restHint->Parent(), top);
    EXPECT_EQ(characterHint->Parent(), top);

    auto match = std::make_shared<FakeMatch>();
    match->panels = {{InputMatchPanel::Rest, restPanel}, {InputMatchPanel::CharacterInfo, characterPanel}};
    // The answer is set before the state is selected, because the selection is the moment at which
    // the battle hints are decided.
    match->normalAttack = true;
    InputSeams::InstallMatch(match);
    overlay->SelectInputType(IngameState::BATTLE);
    EXPECT_TRUE(battle->ActiveSelf()) << "a fight of plain attacks shows its hints";
    overlay->SetParent();
    EXPECT_EQ(restHint->Parent(), restPanel);
    EXPECT_EQ(characterHint->Parent(), info) << "the character panel's hints go under its info";
    // The installed match is shared beyond this test and points at panels that go away with it.
    // The checks after the installation are non-fatal, so a failure among them cannot skip this
    // reset.
    InputSeams::Reset();
}

} // namespace

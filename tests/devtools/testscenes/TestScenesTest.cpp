// The test scenes' scripts on their shipped layouts, made under a UI root on the virtual clock as
// their scenes make them, and driven through what their buttons call.
#include "../../ui/kit/KitListFixture.h"
#include "devtools/DevtoolsComponents.h"
#include "devtools/testscenes/QeMotionTestModule.h"
#include "devtools/testscenes/SoundTest.h"
#include "devtools/testscenes/TestZone_PreviewSwitch.h"
#include "devtools/testscenes/TestZone_Switch.h"
#include "devtools/testscenes/testBattleManager.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterComponents.h"
#include "match/presentation/FightComponents.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/kit/ButtonProperty.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessComboBox.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

// Make builds a scene's layout and returns its script, which the tests then drive by combo box
// picks, click handlers, direct calls or key presses. What the scene shows is read back by object
// name through Shown and Label; animator requests, a button's number and the log cover the rest.
// Timed behaviour is moved on with RunFor, so half a second costs no real waiting. The input hook
// sits on the shared runtime, so it is set for each test and taken off again before the base
// fixture is torn down.
class TestScenesTest : public KitListFixture
{
protected:
    void SetUp() override
    {
        KitListFixture::SetUp();
        UseShippedTemplates();
        engine::RegisterAnimComponents();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterCharacterComponents();
        RegisterFightComponents();
        RegisterDevtoolsComponents();
        // Lets the runtime begin the services' input frame as it steps. The parts-key test relies
        // on this, as it presses and releases keys between single steps.
        engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
    }
    void TearDown() override
    {
        // The runtime is a process-wide instance, so a hook left on it would still be called in
        // later tests, whatever fixture they use.
        engine::Runtime::Instance().SetInputHook(nullptr);
        KitListFixture::TearDown();
    }

    // The scene's layout made under the root, after its first frame (the scripts start then).
    template <class T> T& Make(const std::string& name)
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/DevTools/" + name + ".prefab");
        auto layout = engine::ObjectTemplateFromJson(name + ".prefab", nlohmann::json::parse(in));
        engine::SceneObject* scene = layout->Instantiate(root->Root());
        Step();
        T* script = scene->GetComponent<T>();
        EXPECT_NE(script, nullptr) << name;
        return *script;
    }
    // An object that is not found counts as hidden, so false does not prove that the name exists.
    // Only the object's own active flag is read, not that of its parents.
    static bool Shown(engine::Component& script, const std::string& name)
    {
        engine::SceneObject* object = script.Owner()->FindDescendant(name);
        return object != nullptr && object->ActiveSelf();
    }
    // Unlike Shown, this does not allow for a missing object: the name must exist in the layout
    // and carry a UILabel.
    static std::string Label(engine::Component& script, const std::string& name)
    {
        return script.Owner()->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
};

TEST_F(TestScenesTest, TheRoomSwitchStartsOnTheRoomAndEachEntryShowsItsView)
{
    TestZone_Switch& zone = Make<TestZone_Switch>("Scene_TestZoneSwitch");
    TessComboBox* combo = zone.Owner()->FindDescendant("ComboBox")->GetComponent<TessComboBox>();
    // Its first step showed the model view; the room's entry, selected last, took over.
    EXPECT_EQ(combo->GetItemNames(),
              (std::vector<std::string>{TestZone_Switch::kModelEntry, "Lamp", "Room"}));
    EXPECT_EQ(combo->SelectedItem(), "Room");
    EXPECT_EQ(Label(zone, "TimeLabel"), "낮");
    struct Case
    {
        const char* entry;
        bool model, lamp, room, button;
    };
    // One view is shown at a time, and the preview button comes only with the model view. The room
    // stands at both ends, so it is checked as the starting state and again after the other views
    // have been open.
    const Case cases[] = {{"Room", false, false, true, false},
                          {TestZone_Switch::kModelEntry, true, false, false, true},
                          {"Lamp", false, true, false, false},
                          {"Room", false, false, true, false}};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.entry);
        // The first case selects nothing, so it checks what the scene shows by itself after its
        // first frame.
        if (i > 0)
            combo->SelectItem(c.entry);
        EXPECT_EQ(Shown(zone, "ModelView"), c.model);
        EXPECT_EQ(Shown(zone, "Lamp"), c.lamp);
        EXPECT_EQ(Shown(zone, "Background"), c.room);
        EXPECT_EQ(Shown(zone, "PreviewButton"), c.button);
    }
    zone.OnClickTime("밤");
    EXPECT_EQ(Label(zone, "TimeLabel"), "밤");
}

TEST_F(TestScenesTest, ThePreviewSwitchTwiceIsBackOnTheMatchRenderer)
{
    TestZone_PreviewSwitch& zone = Make<TestZone_PreviewSwitch>("Scene_TestZonePreview");
    // Reads the scene anew at each call, so the same lambda serves before and after every switch.
    // The view flags and the label are compared together because a switch has to change all three.
    const auto state = [&]
    { return std::tuple(Shown(zone, "Ingame"), Shown(zone, "Preview"), Label(zone, "ButtonLabel")); };
    EXPECT_EQ(state(), std::tuple(true, false, std::string("Ingame")));
    zone.OnClickSwitch();
    EXPECT_EQ(state(), std::tuple(false, true, std::string("Preview")));
    // The skin renderer has its own active flag, which has to go off with the match view and come
    // back with the second switch.
    EXPECT_FALSE(Shown(zone, "SkinRenderer"));
    zone.OnClickSwitch();
    EXPECT_EQ(state(), std::tuple(true, false, std::string("Ingame")));
    EXPECT_TRUE(Shown(zone, "SkinRenderer"));
}

TEST_F(TestScenesTest, ALaterTestWithinHalfASecondPlaysOnlyItsOwnState)
{
    QeMotionTestModule& module = Make<QeMotionTestModule>("Scene_MotionTest");
    engine::Animator* animator = module.Owner()->FindDescendant("Model")->GetComponent<engine::Animator>();
    // The animator's requests pile up and may be of other kinds, so only the names of Play
    // requests are kept, in order.
    const auto played = [&]
    {
        std::vector<std::string> names;
        for (const engine::AnimatorRequest& request : animator->Requests())
            if (request.kind == engine::AnimatorRequest::Kind::Play)
                names.push_back(request.name);
        return names;
    };
    // The attack is asked for at 0 s and the idle at 0.3 s. At 0.6 s the attack's half second is
    // over, yet nothing has played, so the later call replaced it. The idle falls due at 0.8 s and
    // is the only request found at 0.9 s.
    module.attackTest();
    RunFor(0.3);
    module.idleTest();
    RunFor(0.3);
    EXPECT_TRUE(played().empty()) << "the idle test waits its own half second";
    RunFor(0.3);
    EXPECT_EQ(played(), std::vector<std::string>{"idle"});
    // An empty name plays nothing.
    module.PlayLater("");
    // Longer than the half second, so a play queued for the empty name would have shown by now;
    // the single "idle" is the one from before.
    RunFor(0.6);
    EXPECT_EQ(played(), std::vector<std::string>{"idle"});
    EXPECT_TRUE(logs->Contains("animation is Null or Empty"));
}

TEST_F(TestScenesTest, TheSoundListHoldsEveryEffectFromNoneAndAPickSetsTheButtonsNumber)
{
    SoundTest& test = Make<SoundTest>("Scene_SoundTest");
    TessComboBox* combo = test.Owner()->FindDescendant("ComboBox")->GetComponent<TessComboBox>();
    const std::vector<std::string> names = combo->GetItemNames();
    // Stops the test if the sizes differ, before the list is read by position below.
    ASSERT_EQ(names.size(), engine::Enum<QeE_SOUND_FX_TYPE>::Entries().size());
    EXPECT_EQ(names.front(), "NONE");
    EXPECT_EQ(names[1], "UI_BTN");
    ButtonProperty* property = test.Owner()->FindDescendant("PlayButton")->GetComponent<ButtonProperty>();
    combo->SelectItem("UI_POPUP_OPEN");
    // The pick passes only the entry's name; what reaches the button has to be the enum's
    // underlying value for that name.
    EXPECT_EQ(property->optionNumber,
              engine::Enum<QeE_SOUND_FX_TYPE>::ToUnderlying(QeE_SOUND_FX_TYPE::UI_POPUP_OPEN));
}

TEST_F(TestScenesTest, ThePartsKeysOfAModelWithoutAPartListDoNothing)
{
    testBattleManager& battle = Make<testBattleManager>("Scene_TestBattle");
    EXPECT_EQ(battle.p_enemySkinCode(), 0) << "no test model is placed in the shipped scene";
    // Messages logged while the scene was made must not count against the keys.
    logs->Clear();
    for (engine::KeyCode key : {engine::KeyCode::Keypad3, engine::KeyCode::Keypad4})
    {
        // Press and release each get a frame of their own, so the second key starts with the first
        // one no longer held.
        engine::Services::Input()->PressKey(key);
        Step();
        engine::Services::Input()->ReleaseKey(key);
        Step();
    }
    EXPECT_FALSE(logs->Contains("파츠 설정이 되어있지 않습니다")) << "the keys say nothing";
    // With the scene unchanged, the direct call does log the message. That shows the text searched
    // for is the right one, and that the keys' silence comes from a check made before PartsOn is
    // reached.
    battle.PartsOn();
    EXPECT_TRUE(logs->Contains("파츠 설정이 되어있지 않습니다"));
}

} // namespace

// The intro and the door of the match screen, made from the shipped templates, against the test
// server's match socket.
#include "match/presentation/IntroEffect.h"

#include "../hud/PanelObjects.h"
#include "../session/MatchActionFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "match/Ingame.h"
#include "match/hud/HudComponents.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/PanelStartWeapon.h"
#include "match/hud/PanelTooltip.h"
#include "match/presentation/DoorAnim.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/state/PlayerContext.h"
#include "resources/QeResourceManager.h"
#include "support/SoundRig.h"
#include "tutorial/QeTutorialManager.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{

namespace M = Varnholt::Model;
using nlohmann::json;

// Expectations pass this through LocalizationDB::Dynamic before comparing, so they follow whatever
// text the lookup yields, not this literal.
const std::string kWaitingCaption = "다른 플레이어들을 기다리고 있습니다.";

// A test scripts the server, connects, picks lobby or rejoin, and calls BuildScreen last. The
// intro acts as soon as it wakes, so whatever it should find has to be in place by then.
class IntroEffectTest : public match_test::MatchActionFixture
{
protected:
    void SetUp() override
    {
        MatchActionFixture::SetUp();
        // The manager is a process-wide instance. The reset comes before Instance() is taken, so
        // the reference below belongs to the fresh manager and no bundle from an earlier test is
        // carried over.
        QeResourceManager::ResetInstanceForTests();
        QeResourceManager& resources = QeResourceManager::Instance();
        resources.Init();
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        resources.AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterHudComponents();
        // The component registry outlives one test, so a kind is registered only if it is not
        // there yet. The unary plus turns each captureless lambda into a plain function pointer;
        // without it the two pairs would have different types and could not share one braced list.
        for (auto [kind, make] :
             {std::pair{"IntroEffect",
                        +[] { (void)engine::ComponentFactory::Register<IntroEffect>("IntroEffect"); }},
              std::pair{"DoorAnimationManager", +[] {
                            (void)engine::ComponentFactory::Register<DoorAnimationManager>(
                                "DoorAnimationManager");
                        }}})
            if (!engine::ComponentFactory::Contains(kind))
                make();
        sound = std::make_unique<SoundRig>(world);
        M::MyInfoData data;
        // Starting area and class 3 are the defaults that let the starting-weapon tooltip appear;
        // tests that want it absent change one of the conditions.
        data.fieldType = IntroEffect::kStartArea;
        M::FieldCharacter me;
        me.userNickname = "Ansel";
        // The clear test looks for this word in the chat request, which shows that the shout is
        // built from the player's own watchword.
        me.userWatchword = "onward";
        me.characterClass = 3;
        data.fieldCharacter = me;
        Ingame::Init(data);
        // This is the area the tooltip test varies between its rows, and it can be set only after
        // Init, once Ingame::inst exists.
        Ingame::inst->player().currentFieldType = IntroEffect::kStartArea;
    }
    void TearDown() override
    {
        // The tutorial flag and code are global state, and a code left by the tooltip test would
        // suppress the tooltip in later tests.
        QeTutorialManager::isTutorial = false;
        QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::None);
        // The rig was built on the fixture's world, so it goes before the base class takes that
        // world down.
        sound.reset();
        MatchActionFixture::TearDown();
        QeResourceManager::ResetInstanceForTests();
    }
    // The screen's door, intro and the HUD parts the intro reaches, woken in the screen's order.
    void BuildScreen()
    {
        screen = engine::SceneObject::Create("Screen");
        hud = AddPanel<Ingame_Basic>(screen);
        tooltip = AddPanel<PanelTooltip>(screen);
        startWeapon = AddPanel<PanelStartWeapon>(screen);
        // The door is instantiated ahead of the intro because the intro looks for it when it
        // wakes; the HUD parts are placed before both for the same reason.
        engine::SceneObject* doorObject =
            QeResourceManager::Instance().LoadPrefab("UIB_Door", QeE_PRELOAD_TYPE::None)->Instantiate(screen);
        door = doorObject->GetComponent<DoorAnimationManager>();
        engine::SceneObject* introObject = QeResourceManager::Instance()
                                               .LoadPrefab("UIB_IntroEffect", QeE_PRELOAD_TYPE::None)
                                               ->Instantiate(screen);
        intro = introObject->GetComponent<IntroEffect>();
        // ASSERT_* may stand only in a function returning void, so this helper hands its results
        // back through the fixture's members.
        ASSERT_NE(door, nullptr);
        ASSERT_NE(intro, nullptr);
        // A frame with no time in it: the intro gets to start while its clock is still at zero, so
        // the delays that the tests measure afterwards count from here.
        Step(0.0);
    }
    // Counts what the server has received, not what the client has sent, so a test lets the
    // traffic settle before relying on the number.
    size_t Count(const std::string& method) const
    {
        const std::vector<std::string> methods = ReceivedMethods();
        return static_cast<size_t>(std::count(methods.begin(), methods.end(), method));
    }
    // Matches by substring, so a log line counts whatever else it holds around the text.
    size_t SoundLogLines(const std::string& text) const
    {
        const auto& log = sound->Engine().Log();
        return static_cast<size_t>(std::count_if(log.begin(), log.end(),
                                                 [&](const std::string& line)
                                                 { return line.find(text) != std::string::npos; }));
    }
    bool Started(QeE_SOUND_FX_TYPE fx) const
    {
        const std::vector<QeE_SOUND_FX_TYPE> started = sound->StartedEffects();
        return std::find(started.begin(), started.end(), fx) != started.end();
    }
    // The path is relative to the door's own object. Neither lookup is checked, so it must name a
    // label that the door template really has.
    engine::ui::UILabel* Label(const char* path) const
    {
        return door->Owner()->Find(path)->GetComponent<engine::ui::UILabel>();
    }

    std::unique_ptr<SoundRig> sound;
    // The scene owns these objects. The pointers are filled by BuildScreen and stay null in a test
    // that does not call it.
    engine::SceneObject* screen = nullptr;
    Ingame_Basic* hud = nullptr;
    PanelTooltip* tooltip = nullptr;
    PanelStartWeapon* startWeapon = nullptr;
    DoorAnimationManager* door = nullptr;
    IntroEffect* intro = nullptr;
};

// From the lobby: the idle door, sounds 308 and 41, 0.6 s, the shade gone about 100 frames later,
// then the waiting caption on both labels and one ready request.
TEST_F(IntroEffectTest, FromTheLobbyTheShadeFadesThenTheDoorWaitsAndOneReadyIsAsked)
{
    Scenario({{"ready2Move", {{"result", {{"wasStarted", false}}}}}});
    ConnectMatch();
    // Set before the screen is built, because the intro chooses between the lobby's sequence and
    // the rejoin's immediate request when it starts.
    facade->SetStartAtLobby(true);
    BuildScreen();
    EXPECT_EQ(DoorAnimationManager::inst(), door) << "the intro found the door beside it";
    EXPECT_TRUE(intro->IsPlaying());
    EXPECT_TRUE(Started(QeE_SOUND_FX_TYPE::INTRO_BGM));
    EXPECT_TRUE(Started(QeE_SOUND_FX_TYPE::INTRO_START));
    const auto& requests = door->p_animator()->Requests();
    // Searches the whole request history, so it does not matter whether the animator has already
    // used the trigger up.
    EXPECT_TRUE(std::any_of(requests.begin(), requests.end(),
                            [](const engine::AnimatorRequest& r) {
                                return r.kind == engine::AnimatorRequest::Kind::SetTrigger &&
                                       r.name == "Idle";
                            }));

    // Thirty steps of 0.02 s cover the 0.6 s delay, and the shade must still be fully opaque at
    // their end: the fade has not begun to eat into it.
    RunFor(0.6, 0.02);
    EXPECT_FLOAT_EQ(intro->p_shadeAlpha(), 1.0f);
    int frames = 0;
    // The limit of 200 ends the loop if the shade never fades; the frame count below would then
    // fail instead of the test hanging.
    while (intro->p_shadeAlpha() > 0.0f && frames < 200)
    {
        Step(1.0 / 60.0);
        ++frames;
    }
    // Going from 1 to 0 in about 100 frames is a drop of about 0.01 a frame, or some 1.7 s at 60
    // frames a second. The window leaves a few frames for rounding.
    EXPECT_GE(frames, 99);
    EXPECT_LE(frames, 103);
    // The sequence finishes in the frame after the shade reaches zero, so one more step is needed
    // before its results can be read.
    Step(1.0 / 60.0);
    // Not playing and not ended are separate states: the fade is over, yet the intro ends only
    // when Clear is called.
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_FALSE(intro->IsEnd());
    EXPECT_EQ(Label("Door/Label_Door")->Text(), LocalizationDB::Dynamic(kWaitingCaption));
    EXPECT_EQ(Label("Door/Label_DoorEffect")->Text(), LocalizationDB::Dynamic(kWaitingCaption));
    ASSERT_TRUE(Settle());
    // A further second and a second settling give a repeated request time to arrive, so a count of
    // 1 means that one was sent and no more followed.
    RunFor(1.0, 0.05);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count("ready2Move"), 1u);
}

// A rejoin asks at once: not started runs the sequence again from the intro-start sound; started
// hides the door, drops the shade and starts the HUD.
TEST_F(IntroEffectTest, ARejoinAsksAtOnceAndTheAnswerRestartsOrStartsPlay)
{
    // The array is answered in order, one entry for each request: the first says not started, the
    // second says started.
    Scenario({{"ready2Move",
               json::array({{{"result", {{"wasStarted", false}}}}, {{"result", {{"wasStarted", true}}}}})}});
    ConnectMatch();
    BuildScreen();
    EXPECT_TRUE(LogHas("IntroEffect Ready"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count("ready2Move"), 1u);
    EXPECT_TRUE(intro->p_waiting());
    EXPECT_TRUE(intro->IsPlaying()) << "the sequence runs again";
    EXPECT_TRUE(Started(QeE_SOUND_FX_TYPE::INTRO_START));
    EXPECT_FALSE(Started(QeE_SOUND_FX_TYPE::INTRO_BGM)) << "the intro music is the lobby's way in only";

    // The second answer, to the request the fade ends with.
    RunFor(0.6, 0.02);
    // At most 103 frames were allowed for the fade in the lobby test, so 110 are enough to reach
    // its end and the request sent there.
    RunFrames(110, 1.0 / 60.0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Count("ready2Move"), 2u);
    // The answer has arrived, but the HUD's start is read only after one more frame.
    Step(0.0);
    EXPECT_TRUE(hud->p_wasStartGame());
}

TEST_F(IntroEffectTest, AStartedRejoinHidesTheDoor)
{
    Scenario({{"ready2Move", {{"result", {{"wasStarted", true}}}}}});
    ConnectMatch();
    BuildScreen();
    ASSERT_TRUE(Settle());
    Step(0.0);
    EXPECT_FALSE(door->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(intro->p_shadeAlpha(), 0.0f);
    EXPECT_TRUE(hud->p_wasStartGame());
}

// Without a socket outside a tutorial nobody can be asked: the intro waits for the HUD's start.
TEST_F(IntroEffectTest, WithoutASocketTheIntroAsksNothingAndWaitsForItsClear)
{
    // Destroy is completed by the step that follows it, so the fixture's match object is gone
    // before the intro wakes and looks for a socket.
    engine::Destroy(object);
    Step(0.0);
    BuildScreen();
    EXPECT_TRUE(LogHas("IntroEffect Ready"));
    RunFor(3.0, 0.05);
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_FALSE(intro->IsEnd());
    // Area and class would allow the tooltip here, so the count of zero further down comes from
    // the missing socket alone.
    intro->Clear(false);
    EXPECT_TRUE(intro->IsEnd());
    EXPECT_EQ(startWeapon->p_showCount(), 0) << "no socket, no tooltip";
}

// Clear(false) opens the door and plays the announcement and the shout once; Clear(true) opens it
// without them. The door's clip calls its hooks: the opening sound and the wheel's particles.
TEST_F(IntroEffectTest, BothClearsOpenTheDoorAndOnlyTheLobbysAnnounces)
{
    Scenario({{"ready2Move", {{"result", {{"wasStarted", false}}}}}, {"chat", json::object()}});
    ConnectMatch();
    facade->SetStartAtLobby(true);
    BuildScreen();
    // The title's case runs first and must add neither announcement nor chat, so both counts are
    // still zero when the second pass starts and the one chat found later belongs to Clear(false).
    for (bool fromTitle : {true, false})
    {
        SCOPED_TRACE(fromTitle);
        const size_t announcedBefore = SoundLogLines("alarm_game_start");
        const size_t chatsBefore = Count("chat");
        // The door shut again, as a new match scene would show it.
        door->PlayIdle();
        // One frame lets the animator take the Idle trigger. Clear must start from a shut door, or
        // the "open" state below could be the previous pass's.
        Step(0.02);
        ASSERT_EQ(door->p_animator()->CurrentState(), "Idle");
        // Emptied after the door is shut again, so the opening sound looked for below has to come
        // from this pass.
        sound->ClearLog();
        intro->Clear(fromTitle);
        EXPECT_TRUE(intro->IsEnd());
        EXPECT_FALSE(intro->IsPlaying());
        // No step lies between Clear and these checks: the shade goes and the door changes state
        // within the call itself.
        EXPECT_FALSE(intro->Owner()->FindDescendant("Shade")->ActiveSelf());
        EXPECT_EQ(door->p_animator()->CurrentState(), "open");
        RunFor(0.2, 0.02);
        EXPECT_EQ(door->p_animator()->CurrentState(), "open")
            << "an idle trigger left over does not close it";
        EXPECT_TRUE(Started(QeE_SOUND_FX_TYPE::DOOR_OPEN));
        auto* anim = door->Owner()->FindDescendant("Door")->GetComponent<DoorAnim>();
        ASSERT_NE(anim->p_wheel(), nullptr);
        EXPECT_TRUE(anim->p_wheel()->Owner()->ActiveSelf());
        // Another 1.5 s carries the opening clip past its end, where its last hook switches the
        // wheel's object off.
        RunFor(1.5, 0.02);
        EXPECT_FALSE(anim->p_wheel()->Owner()->ActiveSelf()) << "the clip's end hides the wheel";
        ASSERT_TRUE(Settle());
        EXPECT_EQ(SoundLogLines("alarm_game_start") - announcedBefore, fromTitle ? 0u : 1u);
        EXPECT_EQ(Count("chat") - chatsBefore, fromTitle ? 0u : 1u);
    }
    const std::vector<json> received = Received();
    const auto chat = std::find_if(received.begin(), received.end(),
                                   [](const json& e) { return e.value("method", "") == "chat"; });
    ASSERT_NE(chat, received.end());
    EXPECT_EQ(chat->dump().find("onward") != std::string::npos, true) << chat->dump();
    // Each pass runs 1.7 s, 3.4 s together, while the delay and fade take about 2.3 s. A sequence
    // that had survived Clear would have sent its request by now.
    EXPECT_EQ(Count("ready2Move"), 0u) << "a clear before the fade's end asks nothing";
}

// The starting-weapon tooltip comes in the starting area, unless the character is of class 44,
// a first tutorial runs or the HUD's tooltip is open.
TEST_F(IntroEffectTest, TheStartingWeaponTooltipHasItsConditions)
{
    ConnectMatch();
    BuildScreen();
    struct Case
    {
        const char* name;
        int32_t area;
        int32_t characterClass;
        QeE_TUTORIAL_CODE tutorial;
        bool tooltipOpen;
        bool shown;
    };
    // Each later row differs from the first in one field, so a changed result can be put down to
    // that field. The combat row shows that a tutorial code alone does not suppress the tooltip.
    const Case cases[] = {
        {"the starting area", 23, 3, QeE_TUTORIAL_CODE::None, false, true},
        {"another area", 5, 3, QeE_TUTORIAL_CODE::None, false, false},
        {"class 44", 23, 44, QeE_TUTORIAL_CODE::None, false, false},
        {"the first tutorial", 23, 3, QeE_TUTORIAL_CODE::AT_First, false, false},
        {"the second tutorial", 23, 3, QeE_TUTORIAL_CODE::AT_Second, false, false},
        {"the combat tutorial", 23, 3, QeE_TUTORIAL_CODE::Combat, false, true},
        {"the HUD's tooltip open", 23, 3, QeE_TUTORIAL_CODE::None, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlayerContext& player = Ingame::inst->player();
        player.currentFieldType = c.area;
        player.fieldCharacter->characterClass = c.characterClass;
        QeTutorialManager::Instance().p_TutorialCode(c.tutorial);
        if (c.tooltipOpen)
            tooltip->ShowTooltip({0, 0}, "tip", 5.0f, PanelTooltip::ArrowDirection::NONE, nullptr);
        // Gives an opened tooltip time to appear; its five seconds are far from over when Clear
        // looks at it.
        RunFor(0.3, 0.05);
        // The counter keeps growing over the rows, so each row compares against its own starting
        // value.
        const int32_t before = startWeapon->p_showCount();
        intro->Clear(true);
        EXPECT_EQ(startWeapon->p_showCount() - before, c.shown ? 1 : 0);
        if (c.shown)
        {
            EXPECT_FALSE(startWeapon->p_equipWeapon().has_value()) << "no weapon equipped";
        }
        tooltip->Hide();
        RunFor(0.3, 0.05);
    }
}

// The door on its own: captions, a delayed animation, and no opening in the lobby.
TEST_F(IntroEffectTest, TheDoorPlaysNamedAnimationsAfterTheirDelay)
{
    Scenario({{"ready2Move", {{"result", {{"wasStarted", false}}}}}});
    ConnectMatch();
    BuildScreen();
    // The intro also drives this door. Its answer is let through first, so that it does not
    // interfere with the calls made by hand below.
    ASSERT_TRUE(Settle());
    ASSERT_EQ(door->p_animator()->CurrentState(), "Idle");
    engine::ui::UIPanel* panel = door->Owner()->GetComponent<engine::ui::UIPanel>();
    // Made invisible so that the test can see when PlayAnimation brings the panel back: with the
    // animation, not at the call.
    panel->SetAlpha(0.0f);
    door->ChangeLabel("3");
    EXPECT_EQ(Label("Door/Label_Door")->Text(), "3");
    EXPECT_EQ(Label("Door/Label_DoorEffect")->Text(), "3");
    door->PlayAnimation("open", 500);
    // The delay is in milliseconds. Eight frames of 0.05 s make 0.4 s, short of 500 ms; three more
    // make 0.55 s, just past it.
    RunFrames(8, 0.05);
    EXPECT_NE(door->p_animator()->CurrentState(), "open");
    EXPECT_FLOAT_EQ(panel->Alpha(), 0.0f);
    RunFrames(3, 0.05);
    EXPECT_EQ(door->p_animator()->CurrentState(), "open");
    EXPECT_FLOAT_EQ(panel->Alpha(), 1.0f);

    door->PlayStart();
    // Reads the trigger straight after the call, before a step could use it up, so a Close that
    // had been set would still be seen.
    EXPECT_FALSE(door->p_animator()->IsTriggerSet("Close")) << "the door closes in the lobby only";
}

} // namespace

namespace
{

// A door object without its particle systems logs them missing once and its hooks do nothing; a
// door without an animator hides itself where it would open.
TEST_F(IntroEffectTest, ADoorWithoutItsPartsSkipsThem)
{
    engine::SceneObject* bare = engine::SceneObject::Create("BareDoor");
    // The missing parts are logged while the component is being added, so no step is needed before
    // the log is read.
    auto* anim = bare->AddComponent<DoorAnim>();
    EXPECT_TRUE(LogHas("[DoorAnim] no particle system Fx_Wheel"));
    EXPECT_TRUE(LogHas("[DoorAnim] no particle system Fx_Close"));
    // Calls the hooks directly through member pointers, as no clip exists here to fire them.
    // Getting through the loop is itself the check, since there is no particle system to act on.
    for (void (DoorAnim::*hook)() :
         {&DoorAnim::fxstart, &DoorAnim::fxstart_02, &DoorAnim::fxend, &DoorAnim::fxend_02})
        (anim->*hook)();
    EXPECT_EQ(anim->p_wheel(), nullptr);

    // This local hides the fixture's member of the same name, which is null here because
    // BuildScreen is not called.
    auto* door = bare->AddComponent<DoorAnimationManager>();
    EXPECT_EQ(door->p_animator(), nullptr);
    door->ChangeLabel("no labels");
    // Without an animator, PlayIdle leaves the object as it is, while PlayEnd deactivates it, so a
    // door that cannot play its opening does not stay in view.
    door->PlayIdle();
    EXPECT_TRUE(bare->ActiveSelf());
    door->PlayEnd();
    EXPECT_FALSE(bare->ActiveSelf());
}

} // namespace

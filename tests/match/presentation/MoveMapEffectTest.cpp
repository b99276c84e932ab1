/*
 * Plays area moves on a screen built by hand and reads back what a player would see at chosen
 * moments: curtain sprites, blocker, HUD buttons, place name, background area and monologue. The
 * fixture starts a match in area 3, adds the HUD, background and effect-layer panels, then builds
 * the effect's own object tree from JSON. A test calls an entry point of the effect, lets
 * simulated time pass with RunFor and checks the state on both sides of a phase boundary. The
 * match, the field table and the tutorial code are process-wide, so TearDown clears them.
 */
#include "match/presentation/MoveMapEffect.h"

#include "../hud/HudWidgetFixture.h"
#include "../hud/PanelObjects.h"
#include "../../model/TextRows.h"
#include "data/GameDB.h"
#include "data/tables/FieldTypeDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_Monologue.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/IntroEffect.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"
#include "support/SoundRig.h"
#include "tutorial/QeTutorialManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Sprite() looks widgets up by the names given here, so both must change together. The three
// curtain sprites start disabled with alpha 0 and the blocker starts inactive; a test that finds
// them shown therefore knows that the effect did it.
nlohmann::json EffectDescription()
{
    auto sprite = [](const char* name) {
        return nlohmann::json{{"name", name}, {"components", {{{"type", "UISprite"}, {"enabled", false}, {"alpha", 0}}}}};
    };
    return {{"name", "MoveMapEffect"},
            {"components", {{{"type", "MoveMapEffect"}}, {{"type", "UIPanel"}}}},
            {"children",
             {sprite("SpriteLeft"), sprite("SpriteRight"), sprite("SpriteMain"),
              {{"name", "SpriteFade"},
               {"components", {{{"type", "UISprite"}}, {{"type", "TweenAlpha"}, {"enabled", false}}}}},
              {{"name", "BlankCollider"}, {"active", false}, {"components", {{{"type", "UIBoxCollider"}}}}}}}};
}

class MoveMapEffectTest : public match_test::HudWidgetFixture
{
protected:
    void SetUp() override
    {
        HudWidgetFixture::SetUp();
        FieldTypeDB::Model fields;
        // StartMatch puts the player in area 3, and the tests move to 7 and 8. Area 0 has no row
        // in this table.
        for (int32_t code : {3, 7, 8})
        {
            FieldTypeData field;
            field.code = code;
            fields.fields.push_back(field);
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(fields));
        // SetUp runs before each test, so the check keeps a type registered by an earlier test
        // from being registered a second time.
        if (!engine::ComponentFactory::Contains("MoveMapEffect"))
            (void)engine::ComponentFactory::Register<MoveMapEffect>("MoveMapEffect");
        sound = std::make_unique<SoundRig>(world);
        // The match has to exist before the closing Step(), because that first step puts the
        // player's current area on the background and its name in the HUD.
        StartMatch(PlayMode::NORMAL);
        engine::SceneObject* screen = engine::SceneObject::Create("Screen");
        hud = AddPanel<Ingame_Basic>(screen);
        background = AddPanel<BackGroundMapEffect>(screen);
        effects = AddPanel<EffectManager>(screen);
        mono = engine::SceneObject::Create("Mono", effects->Owner())->AddComponent<Ingame_Monologue>();
        root = Build(EffectDescription());
        effect = root->GetComponent<MoveMapEffect>();
        Step();
    }
    // Clears the shared state while the base fixture is still up. A tutorial code or a match left
    // behind would carry over into the next test.
    void TearDown() override
    {
        QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::None);
        GameDB::fieldType.reset();
        Ingame::inst.reset();
        sound.reset();
        HudWidgetFixture::TearDown();
    }
    // The player starts in area 3 whatever the mode. The tutorial test calls this a second time,
    // after resetting Ingame::inst.
    static void StartMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        Ingame::Init(data);
        Ingame::inst->player().currentFieldType = 3;
    }
    engine::ui::UISprite* Sprite(const char* name) const { return Widget<engine::ui::UISprite>(root, name); }

    std::unique_ptr<SoundRig> sound;
    Ingame_Basic* hud = nullptr;
    BackGroundMapEffect* background = nullptr;
    EffectManager* effects = nullptr;
    Ingame_Monologue* mono = nullptr;
    engine::SceneObject* root = nullptr;
    MoveMapEffect* effect = nullptr;
    // Area 3 reads as "Slum" and area 7 as "Church" in the HUD. Area 8 gets no name here, so moves
    // to it are checked through the background's field instead.
    const ScopedTextRows texts{{"Concept/Map_Name/SLUM", "Slum"}, {"Concept/Map_Name/CHURCH", "Church"}};
};

// The move darkens for 0.5 s, holds 0.3 s, gives the move button back and opens for 0.5 s: the
// search area is off for the whole 1.3 s.
TEST_F(MoveMapEffectTest, AMoveDarkensPutsTheAreaInPlaceAndOpensInOnePointThreeSeconds)
{
    // Counting the calls, instead of setting a flag, also catches a callback that runs again
    // during the hold or the opening.
    int darkCalls = 0;
    effect->OnStartMoveEffect(7, [&] { ++darkCalls; });
    // No time has passed yet, so the blocker, the disabled commands, the full curtain width and
    // the sound must all come from the call itself.
    EXPECT_TRUE(effect->p_isPlaying());
    EXPECT_TRUE(effect->p_blockerShown());
    EXPECT_FALSE(hud->p_searchColliderActive());
    EXPECT_FALSE(hud->p_moveButtonsActive());
    EXPECT_EQ(Sprite("SpriteLeft")->Width(), MoveMapEffect::kCurtainWidth);
    EXPECT_TRUE(effect->IsEffectFading());
    EXPECT_EQ(sound->StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::COMMAND_MOVE}));

    struct Moment
    {
        double at;
        bool dark, moveButton, searchArea, playing;
    };
    // The samples lie 0.05 s before and after the three boundaries: 0.45 and 0.55 around the dark
    // at 0.5, 0.75 and 0.85 around the move button at 0.8, 1.25 and 1.35 around the end at 1.3.
    const Moment moments[] = {
        {0.45, false, false, false, true}, {0.55, true, false, false, true},  {0.75, true, false, false, true},
        {0.85, true, true, false, true},   {1.25, true, true, false, true},   {1.35, true, true, true, false},
    };
    double now = 0.0;
    for (const Moment& m : moments)
    {
        SCOPED_TRACE(m.at);
        // The table holds times since the start of the move while RunFor takes a span, so the
        // second round runs 0.55 - 0.45 = 0.10 s.
        RunFor(m.at - now);
        now = m.at;
        EXPECT_EQ(darkCalls, m.dark ? 1 : 0);
        // The scene's start put the player's area behind the HUD, with its name.
        EXPECT_EQ(background->p_backgroundField(), m.dark ? 7 : 3);
        EXPECT_EQ(hud->p_placeText(), m.dark ? "Church" : "Slum");
        EXPECT_EQ(hud->p_moveButtonsActive(), m.moveButton);
        EXPECT_EQ(hud->p_searchColliderActive(), m.searchArea);
        EXPECT_EQ(effect->p_isPlaying(), m.playing);
    }
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 7);
    EXPECT_EQ(mono->p_showCount(), 1);
    EXPECT_FLOAT_EQ(mono->p_monologueLifeTime(), 1.0f);
    EXPECT_FALSE(effect->p_blockerShown());
    EXPECT_FALSE(effect->isMovingMap());
    EXPECT_EQ(Sprite("SpriteLeft")->Width(), 0);
    EXPECT_FLOAT_EQ(Sprite("SpriteRight")->Alpha(), 0.0f);
}

// Area 0 stands for no destination: the curtain runs its full course, but the area, the place name
// and the player's state stay as they were and no monologue appears. The null callback must be
// accepted too.
TEST_F(MoveMapEffectTest, AMoveToAreaZeroOnlyDarkensAndOpens)
{
    effect->OnStartMoveEffect(0, nullptr);
    RunFor(0.6);
    EXPECT_TRUE(effect->isMovingMap());
    RunFor(0.8);
    EXPECT_FALSE(effect->p_isPlaying());
    EXPECT_TRUE(hud->p_searchColliderActive());
    EXPECT_EQ(background->p_backgroundField(), 3);
    EXPECT_EQ(hud->p_placeText(), "Slum");
    EXPECT_EQ(Ingame::inst->player().currentFieldType, 3);
    EXPECT_EQ(mono->p_showCount(), 0);
}

TEST_F(MoveMapEffectTest, AMoveDuringTheOpeningStartsAgainFromTheDark)
{
    effect->OnStartMoveEffect(7, nullptr);
    // 0.9 s lies in the first move's opening, which lasts from 0.8 to 1.3 s, so the move button is
    // already back when the second move takes it away again.
    RunFor(0.9);
    ASSERT_TRUE(hud->p_moveButtonsActive());
    int darkCalls = 0;
    effect->OnStartMoveEffect(8, [&] { ++darkCalls; });
    EXPECT_FALSE(hud->p_moveButtonsActive());
    EXPECT_FALSE(hud->p_searchColliderActive());
    // The clock now stands at 0.9 + 1.25 = 2.15 s. The first opening would have ended at 1.3 s,
    // the second move ends at 0.9 + 1.3 = 2.2 s, and the last 0.1 s crosses that.
    RunFor(1.25);
    EXPECT_EQ(darkCalls, 1);
    EXPECT_TRUE(effect->p_isPlaying()) << "the first move's opening no longer ends the transition";
    EXPECT_FALSE(hud->p_searchColliderActive());
    RunFor(0.1);
    EXPECT_FALSE(effect->p_isPlaying());
    EXPECT_TRUE(hud->p_searchColliderActive());
    EXPECT_EQ(background->p_backgroundField(), 8);
}

TEST_F(MoveMapEffectTest, TheFirstTutorialStepsMoveWithoutTheMonologue)
{
    Ingame::inst.reset();
    StartMatch(PlayMode::TUTORIAL);
    QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::AT_Second);
    effect->OnStartMoveEffect(7, nullptr);
    RunFor(0.6);
    EXPECT_EQ(mono->p_showCount(), 0);
    EXPECT_EQ(background->p_backgroundField(), 7);

    // The second move begins 0.6 s into the first, while the screen is still held dark. The count
    // was 0 before it, so the one monologue belongs to the Combat step.
    QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::Combat);
    effect->OnStartMoveEffect(8, nullptr);
    RunFor(0.6);
    EXPECT_EQ(mono->p_showCount(), 1);
}

// The reveal starts dark without a darkening phase and is over between 0.2 and 0.3 s.
TEST_F(MoveMapEffectTest, TheOpeningRevealStartsClosedAndClears)
{
    effect->SetupDarkScreen();
    EXPECT_TRUE(effect->p_isPlaying());
    EXPECT_TRUE(effect->p_blockerShown());
    EXPECT_TRUE(effect->isMovingMap());
    RunFor(0.2);
    EXPECT_TRUE(effect->p_isPlaying());
    RunFor(0.1);
    EXPECT_FALSE(effect->p_isPlaying());
    EXPECT_FALSE(effect->p_blockerShown());
    EXPECT_FALSE(effect->isMovingMap());
    EXPECT_FALSE(Sprite("SpriteLeft")->Enabled());
    EXPECT_FALSE(Sprite("SpriteRight")->Enabled());
    EXPECT_TRUE(hud->p_searchColliderActive()) << "the reveal leaves the HUD's commands alone";
}

TEST_F(MoveMapEffectTest, AHiddenEffectStillGivesTheCommandsBack)
{
    root->SetActive(false);
    effect->OnStartMoveEffect(7, nullptr);
    // With its object inactive the effect skips the hold and the opening: 0.55 s is just past the
    // darkening, far short of the usual 1.3 s, yet the area is in place and the commands are back.
    RunFor(0.55);
    EXPECT_FALSE(effect->p_isPlaying());
    EXPECT_TRUE(hud->p_moveButtonsActive());
    EXPECT_TRUE(hud->p_searchColliderActive());
    EXPECT_EQ(background->p_backgroundField(), 7);
}

TEST_F(MoveMapEffectTest, TheIntroPlaysTheOpeningRevealWhenTheScreenStarts)
{
    AddPanel<IntroEffect>(engine::SceneObject::Create("Intro"));
    Step();
    EXPECT_TRUE(effect->p_isPlaying());
    RunFor(0.3);
    EXPECT_FALSE(effect->p_isPlaying());
}

TEST_F(MoveMapEffectTest, SkippingTheFadeJumpsToTheDarkScreen)
{
    int darkCalls = 0;
    effect->OnStartMoveEffect(7, [&] { ++darkCalls; });
    // No RunFor comes between the start and the checks, so SkipFade must run the dark callback and
    // set the main sprite opaque before it returns.
    effect->SkipFade();
    EXPECT_EQ(darkCalls, 1);
    EXPECT_FLOAT_EQ(Sprite("SpriteMain")->Alpha(), 1.0f);
    effect->OnFadeIn(0.2f, true);
    EXPECT_EQ(effect->p_depth(), 1900);
    RunFor(0.25);
    EXPECT_FALSE(effect->isMovingMap());
    // A fade alpha set by hand, even a partial one such as 0.4, makes isMovingMap() report true
    // without a move being started.
    effect->SetMapFadeAlpha(0.4f);
    EXPECT_TRUE(effect->isMovingMap());
}

} // namespace

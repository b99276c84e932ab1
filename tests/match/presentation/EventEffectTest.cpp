/*
 * Drives event banners through a fake clock and real frames, checking their phases, positions,
 * sprites, texts and sounds at given moments. A banner goes in through the panel's
 * AddNewEventEffect; Newest() then gives the slot that took it, and the test reads that slot while
 * Play() moves frames and wall clock on together. A slot passes from SlidingIn to Showing,
 * SlidingOut and Idle, and the step timings count from the moment PlayUntilShowing() returns. A
 * banner added while the panel is still polling only waits in the queue, so the tests that loop
 * over cases play each banner out before adding the next.
 */
#include "match/presentation/EventEffect.h"

#include "../hud/MatchTemplateFixture.h"
#include "data/GameDB.h"
#include "data/tables/SkillDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISpriteAnimation.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "model/records/PlayMode.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Phase = EventEffectUI::Phase;

// Holds one panel per test, built from its prefab or, when WithLayout() says no, on an empty
// object. SetUp() asks that question after construction, so the answer of a derived fixture is the
// one that counts.
class EventEffectTest : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        sound = std::make_unique<SoundRig>(world);
        if (!WithLayout())
        {
            panel = engine::SceneObject::Create("Bare")->AddComponent<EventEffect>();
            return;
        }
        auto source = Resources().LoadPrefab("UIB_EventEffect", QeE_PRELOAD_TYPE::None);
        ASSERT_NE(source, nullptr);
        panel = source->Instantiate(nullptr)->GetComponent<EventEffect>();
        // A failed ASSERT in SetUp() makes gtest skip the test body, so the tests use the panel
        // without a null check of their own.
        ASSERT_NE(panel, nullptr);
    }
    virtual bool WithLayout() const { return true; }
    void TearDown() override
    {
        // GameDB is global, so a table left in it would reach the next test. The sound rig was
        // built on the base fixture's world and therefore goes before the base is torn down.
        GameDB::Clear();
        sound.reset();
        MatchTemplateFixture::TearDown();
    }

    // Frames with the wall clock moving along, as on a device.
    void Play(double seconds)
    {
        const auto frame = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(kFrame));
        // Runs whole frames until at least the asked time has passed, so a call can overshoot by
        // up to one frame, and several short calls may add up to slightly more than one long call.
        // Play(kFrame) gives exactly one frame; zero or a negative time gives none.
        for (double passed = 0.0; passed < seconds; passed += kFrame)
        {
            // The clock moves before the frame, so code run by Step() already reads the new time.
            services.WallClock().Advance(frame);
            Step();
        }
    }
    // Plays until the slot's slide-in has ended; false when it never does.
    bool PlayUntilShowing(const EventEffectUI& slot)
    {
        // The cap of 64 frames turns a slide-in that never ends into a false result instead of a
        // hang. The phase is looked at after each single frame, so the caller's timeline starts
        // within a frame of the end of the slide-in.
        for (int frame = 0; frame < 64 && slot.GetPhase() != Phase::Showing; ++frame)
            Play(kFrame);
        return slot.GetPhase() == Phase::Showing;
    }

    // The slot showing the last banner taken from the queue.
    const EventEffectUI& Newest() const { return *panel->p_curEffectList().back(); }
    static engine::SceneObject* Part(const EventEffectUI& slot, const char* path)
    {
        return slot.GetGameObject()->Find(path);
    }
    static std::string SpriteOf(const EventEffectUI& slot, const char* path)
    {
        const engine::SceneObject* part = Part(slot, path);
        const auto* sprite = part != nullptr ? part->GetComponent<engine::ui::UISprite>() : nullptr;
        return sprite != nullptr ? sprite->SpriteName() : std::string("<none>");
    }

    // One expectation on a slot's parts:
    //   "Main:Prefix_"  Main is shown, playing the sequence of that prefix
    //   "Add=Sprite"    Add is shown as that still sprite
    //   "Circle"        shown;  "!Add"  hidden
    //   "grey"/"!grey"  the character picture is (not) grey;  "descFlash" the description box flashes
    static void ExpectPart(const EventEffectUI& slot, const std::string& wanted)
    {
        SCOPED_TRACE(wanted);
        // Tested before the general '!' case below; otherwise "!grey" would be taken for a hidden
        // part called "grey".
        if (wanted == "grey" || wanted == "!grey")
        {
            EXPECT_EQ(slot.p_pictureGrey(), wanted == "grey");
            return;
        }
        if (wanted == "descFlash")
        {
            const auto* tween = Part(slot, "Desc")->GetComponent<engine::TweenAlpha>();
            ASSERT_NE(tween, nullptr);
            EXPECT_TRUE(tween->Enabled());
            EXPECT_EQ(tween->Style(), engine::TweenStyle::PingPong);
            return;
        }
        if (wanted.front() == '!')
        {
            EXPECT_FALSE(Part(slot, wanted.substr(1).c_str())->ActiveSelf());
            return;
        }
        // Splits at the first ':' or '='. "Add=Fx_Event_Attack_Spark_02" gives the part "Add" and
        // the value "Fx_Event_Attack_Spark_02". With neither sign, cut is npos, substr keeps the
        // whole string, and the check ends after visibility.
        const size_t cut = wanted.find_first_of(":=");
        const std::string name = wanted.substr(0, cut);
        engine::SceneObject* part = Part(slot, name.c_str());
        ASSERT_NE(part, nullptr);
        EXPECT_TRUE(part->ActiveSelf());
        if (cut == std::string::npos)
            return;
        const std::string value = wanted.substr(cut + 1);
        const auto* animation = part->GetComponent<engine::ui::UISpriteAnimation>();
        // Holds for the still form too: there the animation has to be present but switched off.
        ASSERT_NE(animation, nullptr);
        if (wanted[cut] == ':')
        {
            EXPECT_TRUE(animation->Enabled());
            EXPECT_EQ(animation->NamePrefix(), value);
            // The prefix alone only tells which sequence is set, so the sprite drawn right now
            // must belong to that sequence as well.
            EXPECT_TRUE(part->GetComponent<engine::ui::UISprite>()->SpriteName().starts_with(value));
        }
        else
        {
            EXPECT_FALSE(animation->Enabled());
            EXPECT_EQ(SpriteOf(slot, name.c_str()), value);
        }
    }

    // Being a member, the fake clock is in place before SetUp() runs and stays until after
    // TearDown().
    engine::ScopedFakeServices services;
    std::unique_ptr<SoundRig> sound;
    EventEffect* panel = nullptr;
};

TEST_F(EventEffectTest, ABannerSlidesInStaysAndSlidesOut)
{
    panel->AddNewEventEffect(EventEffectType::GUN_SHOT_SOUND);
    // Nothing else was playing, so the banner is taken inside the call itself, and its sound has
    // started before the first frame.
    ASSERT_EQ(panel->p_curEffectList().size(), 1u);
    const EventEffectUI& slot = Newest();
    EXPECT_EQ(slot.GetPhase(), Phase::SlidingIn);
    EXPECT_TRUE(slot.IsShown());
    EXPECT_EQ(slot.p_position().x, EventEffect::kEnterX);
    // The anchor is already the resting point while the position is still at the entry edge; the
    // slide closes the gap between them.
    EXPECT_EQ(slot.p_anchor(), engine::Vector2(-200.0f, -40.0f));
    EXPECT_TRUE(panel->IsPlayingEvent());
    EXPECT_EQ(sound->StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::EFFECT_GUN}));

    Play(0.1);
    EXPECT_GT(slot.p_position().x, -200.0f);
    EXPECT_LT(slot.p_position().x, EventEffect::kEnterX);
    ASSERT_TRUE(PlayUntilShowing(slot));
    EXPECT_EQ(slot.p_position(), engine::Vector2(-200.0f, -40.0f));
    Play(0.05);
    EXPECT_EQ(slot.p_description(), "총소리가 들렸다");
    // It stays 2.5 s after its slide-in, then slides out for 0.2 s.
    Play(2.38);
    // 0.05 + 2.38 = 2.43 s since the slide-in ended, just short of the 2.5 s stay. The next 0.1 s
    // carries it past, to 2.53 s.
    EXPECT_EQ(slot.GetPhase(), Phase::Showing);
    EXPECT_FALSE(slot.IsStepFinished());
    Play(0.1);
    EXPECT_EQ(slot.GetPhase(), Phase::SlidingOut);
    EXPECT_TRUE(slot.IsStepFinished()) << "the exit is the last step";
    EXPECT_TRUE(slot.IsShown());
    // 2.75 s in all, past the 2.7 s at which the stay and the exit slide are both over.
    Play(0.22);
    EXPECT_EQ(slot.GetPhase(), Phase::Idle);
    EXPECT_FALSE(slot.IsShown());
    EXPECT_EQ(slot.p_position().x, EventEffect::kExitX);
    EXPECT_FALSE(panel->p_isPolling());
}

TEST_F(EventEffectTest, IsPlayingEventFollowsTheWallClockForThreeSecondsAfterTheLastTake)
{
    EXPECT_FALSE(panel->IsPlayingEvent());
    panel->AddNewEventEffect(EventEffectType::NOISY);
    // 2.9 s lies inside the three-second window, and the 0.15 s that follow reach 3.05 s, just
    // outside it.
    Play(2.9);
    EXPECT_TRUE(panel->IsPlayingEvent());
    Play(0.15);
    EXPECT_FALSE(panel->IsPlayingEvent());

    // The wall clock, not the frames: three seconds in the background end it too.
    panel->AddNewEventEffect(EventEffectType::NOISY);
    Play(kFrame);
    EXPECT_TRUE(panel->IsPlayingEvent());
    // No Step() follows, so the answer has to come from the clock at the time of the call and not
    // from a value updated per frame.
    services.WallClock().Advance(std::chrono::seconds(3));
    EXPECT_FALSE(panel->IsPlayingEvent());

    // A clock set back before the last take does not hold the defeat sequence.
    Play(3.5);
    panel->AddNewEventEffect(EventEffectType::NOISY);
    Play(kFrame);
    EXPECT_TRUE(panel->IsPlayingEvent());
    // The time since the take is now about minus one hour. A bare "less than three seconds" test
    // would stay true until the clock caught up, so a negative time has to count as over.
    services.WallClock().Advance(-std::chrono::hours(1));
    EXPECT_FALSE(panel->IsPlayingEvent());
}

TEST_F(EventEffectTest, BannersQueuedTogetherShowOneAfterAnother)
{
    panel->AddNewEventEffect(EventEffectType::NOISY);
    panel->AddNewEventEffect(EventEffectType::SCREAM);
    panel->AddNewEventEffect(EventEffectType::SCREAM);
    panel->AddNewEventEffect(EventEffectType::NONE);
    // Four calls but two waiting: NOISY was taken at once, the two SCREAMs queue up, and NONE is
    // dropped.
    EXPECT_EQ(panel->p_queuedCount(), 2u);
    EXPECT_EQ(panel->p_shownHistory(), (std::vector<EventEffectType>{EventEffectType::NOISY}));

    // Each poll, 0.3 s apart, slides the one on screen out and takes the next.
    Play(0.31);
    EXPECT_EQ(panel->p_shownHistory().size(), 2u);
    const EventEffectUI* noisy = nullptr;
    // Newest() now gives the slot of the first SCREAM, so the slot being pushed out is found by
    // its type.
    for (const EventEffectUI& slot : panel->p_slots())
        if (slot.p_eventEffectType() == EventEffectType::NOISY)
            noisy = &slot;
    ASSERT_NE(noisy, nullptr);
    EXPECT_EQ(noisy->GetPhase(), Phase::SlidingOut);
    EXPECT_FALSE(noisy->IsStepFinished()) << "pushed out before its steps ended";
    Play(0.32);
    // Equal banners back to back are both shown.
    EXPECT_EQ(panel->p_shownHistory(),
              (std::vector<EventEffectType>{EventEffectType::NOISY, EventEffectType::SCREAM, EventEffectType::SCREAM}));
    EXPECT_EQ(panel->p_queuedCount(), 0u);
    // Polling outlasts the queue by one interval: the poll at 0.6 s took the last banner, and the
    // one at 0.9 s finds nothing and stops.
    EXPECT_TRUE(panel->p_isPolling());
    // The first slot, idle again after its exit slide, took the third banner.
    EXPECT_EQ(&Newest(), noisy);
    Play(0.35);
    EXPECT_FALSE(panel->p_isPolling());

    // The last one plays its whole sequence: its exit starts 0.85 s after its slide-in ends.
    const EventEffectUI& last = Newest();
    // Nothing waits behind this banner, so no poll cuts its stay short.
    EXPECT_EQ(last.GetPhase(), Phase::Showing);
    EXPECT_EQ(last.p_description(), "비명소리가 난다");
    Play(0.85);
    EXPECT_EQ(last.GetPhase(), Phase::SlidingOut);
}

TEST_F(EventEffectTest, EachKindPlaysItsStepsOnItsBarAndLeavesOnTime)
{
    // The checks of a case must stand in rising order of time: only the difference from the
    // previous check is played, and a negative difference plays no frame.
    struct Check
    {
        // Seconds after the slide-in ended.
        double at;
        const char* description; // null: not looked at
        std::vector<std::string> parts;
    };
    const struct Case
    {
        EventEffectType type;
        // A sprite prefix: the background, description box and back bar are expected to add
        // "_Box", "_Background" and "_Line" to it.
        const char* bar;
        // From the end of the slide-in to the start of the exit.
        double shownFor;
        std::vector<Check> checks;
    } cases[] = {
        {EventEffectType::ATTACKED, "Fx_Event_Attack", 2.5,
         {{0.05, "누구의공격", {"Bg", "!BackBar", "Add=Fx_Event_Attack_Spark_02", "!TextureMain"}},
          {0.55, nullptr, {"!Add", "TextureMain", "!Main", "Circle:Fx_Event_Circle_", "Cover:Fx_Event_Attack_Light_", "!grey"}}}},
        {EventEffectType::ATTACKED_ITEMSKILL, "Fx_Event_Attack", 2.5,
         {{0.05, "누구의공격", {"Add=Fx_Event_Attack_Spark_02"}}, {0.55, nullptr, {"TextureMain"}}}},
        {EventEffectType::ATTACKED_CRITICAL, "Fx_Event_Attack", 2.5,
         {{0.05, "", {"Add:Fx_Event_Attack_Spark_", "!TextureMain"}},
          {0.55, "치명타입혔다", {"TextureMain", "Circle:Fx_Event_Circle_", "Cover:Fx_Event_Attack_Light_"}}}},
        {EventEffectType::INJURY, "Fx_Event_Attack", 2.8,
         {{0.05, "", {"Main:Fx_Event_Wound_Skull_", "Add:Fx_Event_Wound_Line_"}},
          {0.45, "", {"Add:Fx_Event_Wound_Line_", "Circle"}},
          {0.85, "부상 당했다", {"!Add", "Circle", "Main:Fx_Event_Wound_Skull_"}}}},
        {EventEffectType::BROKEN_WEAPON, "Fx_Event_Gunfire", 2.8,
         {{0.05, "무기가 파괴되었다.", {"Add:Fx_Event_Destroy_Flare_", "!Main"}},
          {0.35, nullptr, {"Main:Fx_Event_Destroy_Sword_", "Circle"}}}},
        {EventEffectType::ANYONE_DIE, "Fx_Event_Murder", 3.1,
         {{0.05, "누군가살해되었다", {"TextureMain", "!Main", "Add:Fx_Event_Murder_Blood_", "!grey"}},
          {0.65, nullptr, {"TextureMain", "grey", "Circle"}}}},
        {EventEffectType::NOISY, "Fx_Event_Gunfire", 2.5,
         {{0.05, "소란스럽다", {"Main:Fx_Event_Pic_Noisy_", "!Add", "!Cover"}}}},
        {EventEffectType::SCREAM, "Fx_Event_Gunfire", 0.85,
         {{0.05, "비명소리가 난다", {"Main=Fx_Event_Scream_Speaker_01", "!Add"}},
          {0.25, nullptr, {"Main=Fx_Event_Scream_Speaker_01", "Add:Fx_Event_Scream_Light_", "Circle"}}}},
        {EventEffectType::GUN_SHOT_SOUND, "Fx_Event_Gunfire", 2.5,
         {{0.05, "총소리가 들렸다",
           {"Main:Fx_Event_Gunfire_Gun_", "Cover:Fx_Event_Gunfire_Flash_", "Add:Fx_Event_Gunfire_Bullet_", "Circle"}}}},
        {EventEffectType::BAN_MAP_SIREN, "Fx_Event_Murder", 2.5,
         {{0.05, "금지구역 경보!", {"Main:Fx_Event_Siren_", "Circle", "descFlash"}},
          // The siren loops and stays while the banner does.
          {2.3, nullptr, {"Main:Fx_Event_Siren_"}}}},
        {EventEffectType::HALF_BROKEN_WEAPON, "Fx_Event_Murder", 2.8,
         {{0.05, "무기파괴 위험!", {"Add:Fx_Event_Destroy_Flare_"}},
          {0.35, nullptr, {"Main:Fx_Event_Destroy_Sword_", "Circle"}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<EventEffectType>::Name(c.type));
        // Picture, name, damage, skill and hit are the same for each case, so whatever differs
        // between banners comes from the type.
        panel->AddNewEventEffect(c.type, 0, "Wren", 7, 0, true);
        const EventEffectUI& slot = Newest();
        // The bar gets its colour and sprites on the take, so they are read here before a single
        // frame has run.
        EXPECT_EQ(slot.p_barColor(), EventEffectUI::BarColorOf(c.type));
        EXPECT_EQ(SpriteOf(slot, "Bg"), std::string(c.bar) + "_Box");
        EXPECT_EQ(SpriteOf(slot, "Desc"), std::string(c.bar) + "_Background");
        EXPECT_EQ(SpriteOf(slot, "BackBar"), std::string(c.bar) + "_Line");
        EXPECT_TRUE(Part(slot, "BackBar")->ActiveSelf()) << "the back bar shows while it slides in";
        ASSERT_TRUE(PlayUntilShowing(slot));
        double passed = 0.0;
        for (const Check& check : c.checks)
        {
            SCOPED_TRACE(check.at);
            Play(check.at - passed);
            passed = check.at;
            if (check.description != nullptr)
            {
                EXPECT_EQ(slot.p_description(), check.description);
            }
            for (const std::string& part : check.parts)
                ExpectPart(slot, part);
        }
        // Stops 0.06 s before the exit is due, then steps 0.12 s across it, which leaves room for
        // frame rounding on both sides. For SCREAM the last check is at 0.25 s, so 0.54 s leads to
        // 0.79 s, still Showing, and 0.12 s more to 0.91 s, past the 0.85 s stay.
        Play(c.shownFor - 0.06 - passed);
        EXPECT_EQ(slot.GetPhase(), Phase::Showing);
        Play(0.12);
        EXPECT_EQ(slot.GetPhase(), Phase::SlidingOut);
        Play(0.25);
        EXPECT_FALSE(slot.IsShown());
        // Gives the panel time to stop polling. Otherwise the next banner would only be queued,
        // and Newest() would still give the old slot.
        Play(3.0);
    }
}

TEST_F(EventEffectTest, AScreamMovesItsSpeakerAndBack)
{
    panel->AddNewEventEffect(EventEffectType::SCREAM);
    const EventEffectUI& slot = Newest();
    ASSERT_TRUE(PlayUntilShowing(slot));
    const auto expectAt = [&](const char* part, float x, float y)
    {
        SCOPED_TRACE(part);
        // A still sprite sized to its picture sits on whole units.
        const engine::Vector3& at = Part(slot, part)->LocalPosition();
        EXPECT_NEAR(at.x, x, 0.5f);
        EXPECT_NEAR(at.y, y, 0.5f);
    };
    // The speaker is sampled at 0.1, 0.28 and 0.43 s after the slide-in: at its first place, at
    // the far place, and back at the first. All three moments fall inside the 0.85 s that a SCREAM
    // stays.
    Play(0.1);
    expectAt("Main", 55.1f, -2.3f);
    Play(0.18);
    expectAt("Main", -42.2f, 15.4f);
    expectAt("Add", 109.7f, 24.1f);
    Play(0.15);
    expectAt("Main", 55.1f, -2.3f);
}

TEST_F(EventEffectTest, AnAttackedSkillBannerLeavesRightAfterItsSlideIn)
{
    // This banner is here to leave a RED bar behind; 3.5 s let it finish, so the second one is
    // taken at once.
    panel->AddNewEventEffect(EventEffectType::ATTACKED, 0, "Wren", 3, 0, true);
    Play(3.5);
    // Nothing queues this kind; shown anyway, it keeps the bar of the banner before it.
    panel->AddNewEventEffect(EventEffectType::ATTACKED_SKILL, 0, "Wren", 3, 0, true);
    const EventEffectUI& slot = Newest();
    EXPECT_EQ(slot.p_barColor(), BgBarColor::RED);
    EXPECT_EQ(sound->StartedEffects().back(), QeE_SOUND_FX_TYPE::EFFECT_MET);
    // 0.25 s already covers the slide-in and the start of the exit, where the kinds in the table
    // above stay for 0.85 s or longer.
    Play(0.25);
    EXPECT_EQ(slot.GetPhase(), Phase::SlidingOut);
    Play(0.25);
    EXPECT_FALSE(slot.IsShown());
    // It left by its own steps, unlike a banner pushed out by the next one, which counts as
    // unfinished.
    EXPECT_TRUE(slot.IsStepFinished());
}

TEST_F(EventEffectTest, BannersComeToRestWhereTheModeWantsThem)
{
    const struct Case
    {
        PlayMode mode;
        engine::Vector2 rest;
    } cases[] = {
        {PlayMode::NORMAL, {-200.0f, -40.0f}},
        {PlayMode::TEAM, {300.0f, -140.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Varnholt::Model::MyInfoData data;
        data.mode = static_cast<int32_t>(c.mode);
        // The resting point depends on the mode of the running match, so each row starts its match
        // before adding the banner.
        Ingame::Init(data);
        panel->AddNewEventEffect(EventEffectType::NOISY);
        const EventEffectUI& slot = Newest();
        // Only x changes during the slide: y is right from the start, -40 for NORMAL and -140 for
        // TEAM.
        EXPECT_EQ(slot.p_position(), engine::Vector2(EventEffect::kEnterX, c.rest.y));
        ASSERT_TRUE(PlayUntilShowing(slot));
        EXPECT_EQ(slot.p_position(), c.rest);
        Play(3.5);
        // Dropped only after the banner has played out, so the next row's Init() begins without
        // the old match.
        Ingame::inst.reset();
    }
}

TEST_F(EventEffectTest, AttackBannersShowDamageMissGuardAndStaySilentForCastEffects)
{
    // The table holds skill 77 alone, marked Cast_Effect, so the rows can set a silent skill
    // against skill 0 and an id that has no row.
    auto skills = std::make_shared<SkillDB>();
    SkillData ember;
    ember.id = 77;
    ember.skillLogNotiType = SkillLogNotiType::Cast_Effect;
    // push_back stores a copy, so the fields have to be filled in first.
    skills->skillData.push_back(ember);
    GameDB::skill = skills;

    const struct Case
    {
        const char* label;
        int32_t damage;
        int32_t skill;
        // False brings up the guard mark without hiding the number: 3 damage with no hit shows
        // both.
        bool hit;
        const char* damageLabel;
        // Follows from zero damage and not from the hit flag: the "no damage" row passes hit as
        // true and still expects a miss, with an empty number.
        bool miss;
        bool guard;
        bool sound;
    } cases[] = {
        {"a hit", 12, 0, true, "[b]12[/b]", false, false, true},
        {"no damage", 0, 0, true, "", true, false, true},
        {"guarded", 3, 0, false, "[b]3[/b]", false, true, true},
        {"a cast-effect skill", 5, 77, true, "[b]5[/b]", false, false, false},
        {"a skill the table lacks", 5, 4040, true, "[b]5[/b]", false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Emptied for each row, so the count below covers this banner alone: one sound, or none
        // for skill 77.
        sound->ClearLog();
        panel->AddNewEventEffect(EventEffectType::ATTACKED, 901, "Wren", c.damage, c.skill, c.hit);
        const EventEffectUI& slot = Newest();
        ASSERT_TRUE(PlayUntilShowing(slot));
        Play(0.05);
        EXPECT_EQ(slot.p_nameText(), "Wren");
        EXPECT_EQ(slot.p_eventCharImgNumb(), 901);
        EXPECT_EQ(slot.p_damageLabel(), c.damageLabel);
        EXPECT_EQ(slot.p_missShown(), c.miss);
        EXPECT_EQ(slot.p_guardShown(), c.guard);
        EXPECT_EQ(sound->StartedEffects().size(), c.sound ? 1u : 0u);
        Play(3.5);
    }
}

TEST_F(EventEffectTest, ADumpOfTheScreenShowsTheBannerOnScreen)
{
    panel->AddNewEventEffect(EventEffectType::ANYONE_DIE, 902, "Ash", 0, 0, true);
    const EventEffectUI& slot = Newest();
    ASSERT_TRUE(PlayUntilShowing(slot));
    Play(0.1);
    // Limits the dump to the tree below the panel's own object.
    const std::string dump = engine::ui::DumpUI({.under = panel->Owner()});
    EXPECT_NE(dump.find("EventStat_0/Bg"), std::string::npos) << dump;
    EXPECT_NE(dump.find("EventEffect/Fx_Event_Murder_Box"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"누군가살해되었다\""), std::string::npos) << dump;
    EXPECT_EQ(dump.find("EventStat_1"), std::string::npos) << "idle slots stay hidden\n" << dump;
}

// The panel sits on an object with no parts below it, so tests here keep to phases and visibility
// and leave the part helpers alone.
class EventEffectBareTest : public EventEffectTest
{
protected:
    bool WithLayout() const override { return false; }
};

TEST_F(EventEffectBareTest, APanelWithoutItsLayoutStillRunsItsBanners)
{
    // The warning dates from SetUp(), where the component was added, so it is looked for before
    // any banner is.
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "has no banner slots"));
    panel->AddNewEventEffect(EventEffectType::SCREAM);
    const EventEffectUI& slot = Newest();
    ASSERT_TRUE(PlayUntilShowing(slot));
    // The 0.85 s stay is the same as with a layout: still Showing at 0.8 s, leaving at 0.9 s and
    // gone at 1.15 s.
    Play(0.8);
    EXPECT_EQ(slot.GetPhase(), Phase::Showing);
    Play(0.1);
    EXPECT_EQ(slot.GetPhase(), Phase::SlidingOut);
    Play(0.25);
    EXPECT_FALSE(slot.IsShown());
}

} // namespace

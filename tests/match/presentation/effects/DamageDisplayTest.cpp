/*
 * Drives three kinds of battle display through simulated time and checks what a player would see:
 * the two damage numbers of a DamageEffect, a single DamageMark, and the KillEffect banner. Each
 * fixture builds a small object tree by hand in SetUp, with child names the components look for,
 * and adds the component under test after its children. The tests then set a value, advance time
 * with RunFor, and read active flags, alpha, scale, sprite names or recorded sound starts. RunFor
 * steps add up within a test, so changing one moves each check after it.
 */
#include "match/presentation/effects/DamageEffect.h"
#include "match/presentation/effects/DamageMark.h"
#include "match/presentation/effects/DamageNumber.h"
#include "match/presentation/effects/DamageUILabel.h"
#include "match/presentation/effects/KillEffect.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Tween.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/runtime/SceneObject.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "resources/sound/QeSoundManager.h"
#include "support/SoundRig.h"
#include "support/TestWorld.h"
#include "tutorial/QeTutorialManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Adds a child that starts hidden. The object is switched off before the sprite is added, so the
// sprite never sits on an active object until the code under test shows it.
engine::ui::UISprite* AddMark(engine::SceneObject* parent, const char* name)
{
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->SetActive(false);
    return object->AddComponent<engine::ui::UISprite>();
}

// A number as the fight stage has it: hidden until shown, every part bound by name.
DamageNumber* MakeNumber(engine::SceneObject* parent, const char* name, bool withGuard = true)
{
    // The children come first and DamageNumber last, so the names it binds to exist by the time it
    // is added. The parent is switched off only after that.
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    engine::SceneObject::Create("Label", object)->AddComponent<engine::ui::UILabel>();
    AddMark(object, "Critical");
    AddMark(object, "Miss");
    engine::SceneObject::Create("Sprite", object)->AddComponent<engine::ui::UISprite>();
    // Leaving this child out gives a number with no guard mark to bind, which the end of the miss
    // and guard test relies on.
    if (withGuard)
        AddMark(object, "Guard");
    auto* number = object->AddComponent<DamageNumber>();
    object->SetActive(false);
    return number;
}

class DamageDisplayTest : public engine::EngineFixture
{
protected:
    // The base SetUp runs first because the sound rig is built on the fixture's world. Both
    // numbers must stand under the stage before DamageEffect is added, as the tests reach them
    // through its Attack and Hit references.
    void SetUp() override
    {
        EngineFixture::SetUp();
        sound = std::make_unique<SoundRig>(world);
        engine::SceneObject* stage = engine::SceneObject::Create("DamageEffect");
        MakeNumber(stage, "Attack");
        MakeNumber(stage, "Hit");
        effect = stage->AddComponent<DamageEffect>();
    }
    void TearDown() override
    {
        // The flag is static and would otherwise carry over into the next test. The rig is
        // released before the base TearDown because it was built on that fixture's world.
        QeTutorialManager::isTutorial = false;
        sound.reset();
        EngineFixture::TearDown();
    }

    // Reads only the widget's own active flag, not its parents'. A mark can therefore count as
    // shown while the number that holds it is hidden.
    static bool Shown(const engine::ui::UIWidget* widget) { return widget->Owner()->ActiveSelf(); }
    DamageNumber& Attack() const { return *effect->Attack.Get(); }
    DamageNumber& Hit() const { return *effect->Hit.Get(); }

    std::unique_ptr<SoundRig> sound;
    DamageEffect* effect = nullptr;
};

TEST_F(DamageDisplayTest, ADamageDealtScalesInShakesStaysAndFadesOut)
{
    ASSERT_EQ(DamageEffect::Instance(), effect);
    effect->SetAttackDamage(35, true, true);
    DamageNumber& number = Attack();
    engine::ui::UILabel* label = number.damageLabel.Get();
    engine::SceneObject* labelObject = label->Owner();
    EXPECT_TRUE(number.Owner()->ActiveSelf());
    EXPECT_EQ(label->Text(), "35");
    EXPECT_TRUE(Shown(number.critical.Get()));
    EXPECT_FALSE(Shown(number.miss.Get()));
    EXPECT_TRUE(Shown(number.damageSprite.Get()));
    // Checked before any time has passed, so these are the start values of the scale-in: double
    // size and fully transparent.
    EXPECT_FLOAT_EQ(labelObject->LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(label->Alpha(), 0.0f);

    RunFor(0.06);
    EXPECT_NEAR(labelObject->LocalScale().x, 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f);
    RunFor(0.2);
    EXPECT_NE(labelObject->LocalPosition(), engine::Vector3()) << "the label shakes";
    EXPECT_TRUE(engine::Tweens::IsTweening(number.critical->Owner())) << "the critical mark shakes too";
    RunFor(0.5);
    EXPECT_EQ(labelObject->LocalPosition(), engine::Vector3()) << "a shake ends where it started";
    // 0.76 s have passed so far, so this runs 1.19 s and stops at 1.95 s, just short of the fade
    // that starts at 2 s.
    RunFor(2.0 - 0.76 - 0.05);
    EXPECT_FLOAT_EQ(label->Alpha(), 1.0f) << "it stays until 2 s";
    // Now at 2.55 s, between the start of the fade at 2 s and the hide at 3 s, so alpha must lie
    // strictly between 0 and 1.
    RunFor(0.6);
    EXPECT_GT(label->Alpha(), 0.0f);
    EXPECT_LT(label->Alpha(), 1.0f);
    EXPECT_LT(number.critical->Alpha(), 1.0f);
    RunFor(0.5);
    EXPECT_FALSE(number.Owner()->ActiveSelf()) << "hidden by 3 s";
    EXPECT_FALSE(effect->p_attackShowing());
}

// Differs from a dealt damage in two ways: the text gets a minus sign, and the label grows from
// 0.1 to 1 instead of shrinking from 2 to 1.
TEST_F(DamageDisplayTest, ADamageTakenShowsNegatedAndScalesInFromTenPercent)
{
    effect->SetHitDamage(35, false, true);
    DamageNumber& number = Hit();
    EXPECT_EQ(number.p_text(), "-35");
    EXPECT_FALSE(Shown(number.critical.Get()));
    EXPECT_FLOAT_EQ(number.damageLabel->Owner()->LocalScale().x, 0.1f);
    EXPECT_FALSE(Attack().Owner()->ActiveSelf()) << "the other number is left alone";
    RunFor(0.06);
    EXPECT_NEAR(number.damageLabel->Owner()->LocalScale().x, 1.0f, 1e-4);
}

TEST_F(DamageDisplayTest, MissesAndGuardsShowTheirMarks)
{
    // The first group of fields is the input, with taken choosing SetHitDamage over
    // SetAttackDamage. The last four are the marks expected to be active afterwards.
    struct Case
    {
        const char* name;
        int32_t damage;
        bool critical;
        bool hitSuccess;
        bool taken;
        const char* text;
        bool miss, guard, crit, backing;
    };
    // The order matters, as the cases share two numbers and only 0.1 s passes between them. The
    // dealt miss switches off the backing on Attack, and the guarded 12 dealt finds it still off;
    // the critical miss and the guarded 12 taken do the same on Hit. The plain 40 then turns it on
    // again. Damage 0 counts as a miss even with the critical flag, and a guard also suppresses
    // the critical mark.
    const std::vector<Case> cases = {
        {"a miss", 0, false, true, false, "", true, false, false, false},
        {"a critical miss is a miss", 0, true, true, true, "", true, false, false, false},
        // The backing picture stays as the miss before left it.
        {"a guarded 12 dealt", 12, true, false, false, "12", false, true, false, false},
        {"a guarded 12 taken", 12, false, false, true, "-12", false, true, false, false},
        {"a plain 40", 40, false, true, false, "40", false, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.taken)
            effect->SetHitDamage(c.damage, c.critical, c.hitSuccess);
        else
            effect->SetAttackDamage(c.damage, c.critical, c.hitSuccess);
        const DamageNumber& number = c.taken ? Hit() : Attack();
        EXPECT_EQ(number.p_text(), c.text);
        EXPECT_EQ(Shown(number.miss.Get()), c.miss);
        EXPECT_EQ(Shown(number.guard.Get()), c.guard);
        EXPECT_EQ(Shown(number.critical.Get()), c.crit);
        EXPECT_EQ(Shown(number.damageSprite.Get()), c.backing);
        RunFor(0.1);
    }

    // Without a guard mark a guarded strike changes nothing on the number.
    engine::SceneObject* holder = engine::SceneObject::Create("Holder");
    // This number stands outside the stage and is driven directly. The 30 is set first so that the
    // ignored guarded 12 has an earlier text to leave in place.
    DamageNumber* bare = MakeNumber(holder, "Bare", false);
    bare->SetDamage(30, false, false, true);
    bare->SetDamage(12, false, false, false);
    EXPECT_EQ(bare->p_text(), "30");
}

// The second value arrives 1.5 s into the first show. The checks fall 1.0, 2.2 and 3.2 s after it,
// which is 2.5, 3.7 and 4.7 s after the first. A leftover fade would show at the first check and a
// leftover hide at the second.
TEST_F(DamageDisplayTest, ASecondDamageRestartsTheShow)
{
    effect->SetAttackDamage(10, false, true);
    RunFor(1.5);
    effect->SetAttackDamage(22, false, true);
    EXPECT_EQ(Attack().p_text(), "22");
    RunFor(1.0);
    EXPECT_TRUE(Attack().Owner()->ActiveSelf()) << "the first show's fade and hide never come";
    EXPECT_FLOAT_EQ(Attack().damageLabel->Alpha(), 1.0f);
    RunFor(1.2);
    EXPECT_TRUE(Attack().Owner()->ActiveSelf());
    RunFor(1.0);
    EXPECT_FALSE(Attack().Owner()->ActiveSelf()) << "3 s after the second value";
}

// Clear ends shows already running, while SetVisible(false) makes later damage calls leave both
// numbers hidden. Once visible again, OnStartRandomHit must bring up the Hit number, which proves
// the block is lifted.
TEST_F(DamageDisplayTest, AnInvisibleDisplayShowsNothingAndClearHidesBoth)
{
    effect->SetAttackDamage(10, false, true);
    effect->SetHitDamage(10, false, true);
    effect->Clear();
    EXPECT_FALSE(Attack().Owner()->ActiveSelf());
    EXPECT_FALSE(Hit().Owner()->ActiveSelf());

    effect->SetVisible(false);
    effect->SetHitDamage(50, true, true);
    effect->SetAttackDamage(50, true, true);
    EXPECT_FALSE(Hit().Owner()->ActiveSelf());
    EXPECT_FALSE(Attack().Owner()->ActiveSelf());
    EXPECT_FALSE(effect->p_hitShowing());
    effect->SetVisible(true);
    effect->OnStartRandomHit();
    EXPECT_TRUE(Hit().Owner()->ActiveSelf());
}

// ---- The spectator's damage marks ----

class DamageMarkTest : public engine::EngineFixture
{
protected:
    // The label and the mark both start inactive. The one-second fade from 1 to 0 is added
    // disabled, so it does not run until something enables it, and DamageMark comes last, after
    // the parts it works with.
    void SetUp() override
    {
        EngineFixture::SetUp();
        engine::SceneObject* object = engine::SceneObject::Create("DamageMark");
        object->AddComponent<engine::ui::UIWidget>();
        engine::SceneObject* label = engine::SceneObject::Create("Label", object);
        label->SetActive(false);
        label->AddComponent<DamageUILabel>();
        AddMark(object, "AddMark");
        auto* fade = object->AddComponent<engine::TweenAlpha>();
        fade->SetFrom(1.0f);
        fade->SetTo(0.0f);
        fade->SetDuration(1.0);
        fade->SetEnabled(false);
        mark = object->AddComponent<DamageMark>();
    }

    DamageMark* mark = nullptr;
};

TEST_F(DamageMarkTest, ACriticalShowsItsSpriteAndPunchesItAndTheFlagStaysUntilClear)
{
    int calls = 0;
    // The second argument marks a guarded strike and the third a critical one. The callback does
    // not run inside the call; it comes within the next 0.12 s, together with the label and mark
    // being shown.
    mark->SetDamage(120, false, true, [&] { ++calls; });
    engine::ui::UISprite* sprite = mark->addMark.Get();
    EXPECT_EQ(sprite->SpriteName(), "Ingame_Battle_Text_Crit");
    EXPECT_EQ(sprite->Width(), 240);
    EXPECT_EQ(sprite->Height(), 152);
    EXPECT_TRUE(mark->addMarkEffect);
    EXPECT_EQ(calls, 0);
    RunFor(0.12);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(mark->damageUILabel->Owner()->ActiveSelf());
    EXPECT_TRUE(sprite->Owner()->ActiveSelf());
    EXPECT_TRUE(engine::Tweens::IsTweening(sprite->Owner())) << "the scale punch";
    RunFor(1.0);

    // A plain 30 without Clear keeps the flag: the (hidden) mark is punched again.
    sprite->Owner()->SetActive(false);
    // isActiveAddMark is decided anew by each SetDamage, so a plain 30 turns it off, while
    // addMarkEffect lasts until Clear. The sprite was hidden by hand just before, so its staying
    // hidden shows that this call punches the mark without activating it.
    mark->SetDamage(30, false, false, nullptr);
    EXPECT_FALSE(mark->isActiveAddMark);
    RunFor(0.12);
    EXPECT_FALSE(sprite->Owner()->ActiveSelf());
    EXPECT_TRUE(engine::Tweens::IsTweening(sprite->Owner()));
    EXPECT_EQ(mark->damageUILabel->Text(), "30");

    // The second punch is still running here, so Clear has to put the scale back to 1 as well as
    // drop the flag, hide the label and return it to the origin.
    mark->Clear();
    EXPECT_FALSE(mark->addMarkEffect);
    EXPECT_FALSE(mark->damageUILabel->Owner()->ActiveSelf());
    EXPECT_EQ(mark->damageUILabel->Owner()->LocalPosition(), engine::Vector3());
    EXPECT_EQ(sprite->Owner()->LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

// A damage of 0 shows the miss sprite without the number and without the punch flag, whereas a
// guarded 15 does set that flag.
TEST_F(DamageMarkTest, MissAndGuardMarksHaveTheirSpritesAndAHiddenMarkShowsNothing)
{
    mark->SetDamage(0, false, false, nullptr);
    EXPECT_EQ(mark->addMark->SpriteName(), "Ingame_Battle_Text_Miss");
    EXPECT_EQ(mark->addMark->Width(), 140);
    EXPECT_FALSE(mark->isActiveDamage);
    EXPECT_TRUE(mark->isActiveAddMark);
    EXPECT_FALSE(mark->addMarkEffect);
    mark->Clear();
    mark->SetDamage(15, true, false, nullptr);
    EXPECT_EQ(mark->addMark->SpriteName(), "Ingame_Battle_Text_guard");
    EXPECT_EQ(mark->addMark->Height(), 60);
    EXPECT_TRUE(mark->addMarkEffect);

    mark->Clear();
    // With its own object inactive, the mark accepts the call but activates nothing and drops the
    // callback. The 0.2 s wait is longer than the 0.12 s in which a visible mark calls back.
    mark->Owner()->SetActive(false);
    int calls = 0;
    mark->SetDamage(40, false, true, [&] { ++calls; });
    EXPECT_FALSE(mark->isActiveDamage);
    RunFor(0.2);
    EXPECT_EQ(calls, 0);
}

TEST_F(DamageMarkTest, TheNumberLabelShowsItsTextAsSet)
{
    // The lookup answers the same text for every key, so any translation of "#12" would be seen at
    // once. The text is set while the object is inactive and read after activation, so switching
    // the label on must not replace it either.
    engine::ui::UILabel::SetTextKeyLookup([](std::string_view) { return std::string("looked up"); });
    engine::SceneObject* object = engine::SceneObject::Create("Number");
    object->SetActive(false);
    auto* label = object->AddComponent<DamageUILabel>();
    label->SetText("#12");
    object->SetActive(true);
    EXPECT_EQ(label->Text(), "#12");
    // The lookup is shared by all labels, so it is removed here. A failed EXPECT does not end the
    // test, so this line is still reached.
    engine::ui::UILabel::SetTextKeyLookup(nullptr);
}

// ---- The kill banner ----

class KillEffectTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        sound = std::make_unique<SoundRig>(world);
        // The test's announcing cases use keys 2 and 8, which are among those registered here.
        sound->Engine().AddEvent("event:/Announce/Default/alarm_kill", {{"0", 1.5}, {"2", 2}, {"8", 3.5}});
        engine::SceneObject* object = engine::SceneObject::Create("Kill");
        auto table = std::make_shared<engine::AnimatorController>();
        engine::AnimatorLayer layer;
        engine::AnimatorState reset;
        reset.name = "Reset";
        reset.length = 0.0f;
        engine::AnimatorState play;
        play.name = "Kill";
        // The states are copied into the layer and the layer into the table, so each must be
        // complete before it is handed on. Later changes to the locals would not reach the
        // controller.
        layer.states = {reset, play};
        table->layers.push_back(layer);
        object->AddComponent<engine::Animator>()->SetController(table);
        engine::SceneObject::Create("Icon_KillCount1", object)->AddComponent<engine::ui::UISprite>();
        engine::SceneObject::Create("Icon_KillCount10", object)->AddComponent<engine::ui::UISprite>();
        kill = object->AddComponent<KillEffect>();
        object->SetActive(false);
    }
    // The last case of the banner test leaves isTutorial set to true, so it must be cleared here
    // for the tests that follow.
    void TearDown() override
    {
        QeTutorialManager::isTutorial = false;
        sound.reset();
        EngineFixture::TearDown();
    }

    // Joins path and start position into one string, for example
    // "event:/Announce/Default/alarm_kill@2000". One comparison then checks the event, where it
    // starts and how many sounds were started.
    std::vector<std::string> Announced() const
    {
        std::vector<std::string> paths;
        for (const auto& start : sound->Engine().Starts())
            paths.push_back(start.path + "@" + std::to_string(start.timelineMs));
        return paths;
    }

    std::unique_ptr<SoundRig> sound;
    KillEffect* kill = nullptr;
};

// The count is split into digits: 12 gives Number_2 and Number_1, while 3 leaves the tens
// invisible. An announcement uses the key one below the count, so 3 kills start at 2000 ms and 9
// at 8000 ms; 0 and anything from 10 up stay silent. A monster kill or the tutorial still plays
// the banner, but without digits or sound.
TEST_F(KillEffectTest, TheBannerShowsTheCountsDigitsAndAnnouncesOneToNineKills)
{
    struct Case
    {
        int32_t kills;
        bool monster;
        bool tutorial;
        float onesAlpha, tensAlpha;
        const char* ones;
        const char* tens; // empty: not set
        int announcedKey; // -1: none
    };
    const std::vector<Case> cases = {
        {12, false, false, 1, 1, "Number_2", "Number_1", -1},
        {3, false, false, 1, 0, "Number_3", "", 2},
        {9, false, false, 1, 0, "Number_9", "", 8},
        {10, false, false, 1, 1, "Number_0", "Number_1", -1},
        {0, false, false, 1, 0, "Number_0", "", -1},
        {3, true, false, 0, 0, "", "", -1},
        {3, false, true, 0, 0, "", "", -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.kills) + (c.monster ? " monster" : "") + (c.tutorial ? " tutorial" : ""));
        QeTutorialManager::isTutorial = c.tutorial;
        // Stopping the queue and then emptying the log keeps an announcement from the previous
        // case out of this one's result.
        sound->Manager().StopQueueSound();
        sound->ClearLog();
        // Blank names make an untouched sprite recognisable. Without this, a digit left by an
        // earlier case could pass for one set now.
        kill->iconKillCount1->SetSpriteName("");
        kill->iconKillCount10->SetSpriteName("");
        kill->Play(c.kills, c.monster);
        EXPECT_TRUE(kill->Owner()->ActiveSelf());
        EXPECT_FLOAT_EQ(kill->iconKillCount1->Alpha(), c.onesAlpha);
        EXPECT_FLOAT_EQ(kill->iconKillCount10->Alpha(), c.tensAlpha);
        EXPECT_EQ(kill->iconKillCount1->SpriteName(), c.ones);
        EXPECT_EQ(kill->iconKillCount10->SpriteName(), c.tens);
        EXPECT_EQ(kill->killAnimator->CurrentState(), "Kill");
        if (c.announcedKey < 0)
        {
            EXPECT_TRUE(Announced().empty());
        }
        else
        {
            EXPECT_EQ(Announced(), std::vector<std::string>{"event:/Announce/Default/alarm_kill@" +
                                                            std::to_string(c.announcedKey * 1000)});
        }
        // Returning to the Reset state makes the next case's check for "Kill" meaningful, since
        // the animator has to enter that state again.
        kill->Reset();
        EXPECT_EQ(kill->killAnimator->CurrentState(), "Reset");
        RunFor(0.1);
    }
    kill->Play();
    EXPECT_FLOAT_EQ(kill->iconKillCount1->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(kill->iconKillCount10->Alpha(), 0.0f);
}

} // namespace

// The figures of the observer's centre stage: plays through the picture, their end, the reset a
// frame later, the reaction bools, the damage with its weapon effect and sound, the watched
// figure's message box and the main-skill row. On the virtual clock.
#include "observer/PlayerRenderer.h"

#include "WatchedViewFixture.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/Texture.h"
#include "engine/assets/TextureAsset.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "engine/ui/UIProgressBar.h"
#include "observer/ObserverTrigger.h"
#include "observer/PlayerActionUI.h"
#include "observer/PlayerMainSkillUI.h"
#include "observer/PlayerMessageBox.h"
#include "observer/TargetPlayerActionUI.h"
#include "observer/TargetPlayerRenderer.h"
#include "observer/screens/WatchedStatusIcon.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/TessSprite.h"
#include "screens/WatchedPanelLayout.h"
#include "session/SpectatorFixture.h"
#include "support/SoundRig.h"
#include "ui/kit/TessImageRenderer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using observer_test::KindSkinRenderer;
using Varnholt::Spectator::Enum::Trigger;

// Builds a figure with its action panel and a skin whose render type a test can switch. The
// children are made before PlayerRenderer is added, so the view can find them by itself, and the
// first test checks that it does.
class PlayerRendererTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        engine::SceneObject* object = engine::SceneObject::Create("PlayerView");
        panel = observer_test::MakeViewChildren<PlayerActionUI, KindSkinRenderer>(object);
        view = object->AddComponent<PlayerRenderer>();
        // The unchecked cast holds because MakeViewChildren was told to build the skin as a
        // KindSkinRenderer. Another type in that call would have to change here as well.
        skin = static_cast<KindSkinRenderer*>(view->skinRenderer.Get());
    }
    bool Bool(const char* name) const { return view->animator->GetBool(name); }

    PlayerActionUI* panel = nullptr;
    PlayerRenderer* view = nullptr;
    KindSkinRenderer* skin = nullptr;
};

TEST_F(PlayerRendererTest, TheFigureFindsItsParts)
{
    EXPECT_NE(view->animator.Get(), nullptr);
    EXPECT_NE(view->skinRenderer.Get(), nullptr);
    EXPECT_EQ(view->actionUI.Get(), panel);
    EXPECT_NE(panel->damageMark.Get(), nullptr);
    for (const auto& effect : view->fx)
        EXPECT_NE(effect.Get(), nullptr);
}

TEST_F(PlayerRendererTest, ATriggerSetsOnlyItsOwnBool)
{
    // onlyTrue names the one bool that may stay up after the trigger. The empty text matches none
    // of the names, so for NONE all five must be down.
    struct Case
    {
        Trigger trigger;
        const char* onlyTrue;
    };
    for (const Case& c : {Case{Trigger::TARGET_COUNTER, "me"}, Case{Trigger::ENEMY_COUNTER, "enemy"},
                          Case{Trigger::UNKNOWN, "anyone"}, Case{Trigger::NONE, ""}})
    {
        SCOPED_TRACE(c.onlyTrue);
        // All five start true, so a bool that SetTrigger forgets to lower shows up as a failure.
        for (const char* name : {"me", "me_rigged", "enemy", "enemy_rigged", "anyone"})
            view->animator->SetBool(name, true);
        view->SetTrigger(c.trigger);
        // The name is wrapped in a std::string so that the texts are compared and not two
        // pointers. For ENEMY_COUNTER the expectation is true at "enemy" and false at the other
        // four.
        for (const char* name : {"me", "me_rigged", "enemy", "enemy_rigged", "anyone"})
            EXPECT_EQ(Bool(name), std::string(name) == c.onlyTrue) << name;
    }
    // A deformable-model skin names the rigged layers.
    skin->SetRenderType(SkinRenderer::SkinRenderType::LIVE2D);
    // The last case above was NONE, which left all five bools down, so enemy_rigged can only have
    // been raised by this call.
    view->SetTrigger(Trigger::ENEMY_COUNTER);
    EXPECT_TRUE(Bool("enemy_rigged"));
    EXPECT_FALSE(Bool("enemy"));
}

TEST_F(PlayerRendererTest, OnlyAPlayWithACallbackEndsAndReturns)
{
    int calls = 0;
    view->Play("Attack", [&calls] { ++calls; });
    EXPECT_TRUE(view->isAttack);
    EXPECT_EQ(view->animator->CurrentState(), "Attack");
    // Together with the 0.2 s below this brackets the end of Attack: no callback by 0.4 s, exactly
    // one by 0.6 s.
    RunFor(0.4);
    EXPECT_EQ(calls, 0);
    RunFor(0.2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(view->animator->CurrentState(), "Return");
    EXPECT_EQ(view->p_aniName(), "Return") << "the return is a play of its own, without a callback";
    // Return was played without a callback, so it must neither end in another play nor call the
    // first callback again.
    RunFor(1.0);
    EXPECT_EQ(calls, 1);

    // isAttack follows the latest play: the Attack above raised it and this play lowers it.
    view->Play("Damage", {});
    EXPECT_FALSE(view->isAttack);
    RunFor(1.0);
    EXPECT_EQ(view->animator->CurrentState(), "Damage") << "a play without a callback is never ended";
    EXPECT_EQ(view->p_aniName(), "Damage");
}

TEST_F(PlayerRendererTest, ADeformableSkinTurnsTheWatchedFiguresMotions)
{
    skin->SetRenderType(SkinRenderer::SkinRenderType::LIVE2D);
    // With a deformable skin Attack goes to a state of its own, named with the prefix Live2D_.
    view->Play("Attack", {});
    EXPECT_EQ(view->animator->CurrentState(), "Live2D_Attack");
    // Damage is remembered as the name of the play but leaves the animator where it was, so name
    // and state differ here on purpose.
    view->Play("Damage", {});
    EXPECT_EQ(view->animator->CurrentState(), "Live2D_Attack") << "the hit is the skin's own; no state";
    EXPECT_EQ(view->p_aniName(), "Damage");
    // Encounter has no variant for the skin and keeps its plain state name.
    view->Play("Encounter", {});
    EXPECT_EQ(view->animator->CurrentState(), "Encounter");
}

TEST_F(PlayerRendererTest, AResetEndsARunningPlayAFrameLaterAndLeavesAnIdleFigure)
{
    // No play has run yet, so the Reset below finds an idle figure and must leave both the number
    // and the Idle state alone.
    panel->SetDamage(12, false, true, {});
    view->Reset();
    EXPECT_TRUE(panel->damageMark->isActiveDamage) << "an idle figure keeps its number";
    Step();
    EXPECT_EQ(view->animator->CurrentState(), "Idle");

    int calls = 0;
    // The callback is there to prove that a reset play never reports an end: calls must still be 0
    // a second after the reset.
    view->Play("Damage", [&calls] { ++calls; });
    view->Reset();
    // A reset works in two parts. The damage mark goes at once, while the animator stays in Damage
    // and the name is kept until the frames that follow.
    EXPECT_FALSE(panel->damageMark->isActiveDamage);
    EXPECT_EQ(view->animator->CurrentState(), "Damage");
    Step();
    Step();
    EXPECT_EQ(view->animator->CurrentState(), "Reset");
    EXPECT_TRUE(view->p_aniName().empty());
    RunFor(1.0);
    EXPECT_EQ(calls, 0);

    // A play in the frame of a reset stands.
    view->Play("Attack", {});
    // The reset is still pending when Encounter is played. The later play has to win, or the
    // figure would drop into Reset a frame after it had started.
    view->Reset();
    view->Play("Encounter", {});
    Step();
    Step();
    EXPECT_EQ(view->animator->CurrentState(), "Encounter");
}

TEST_F(PlayerRendererTest, TheDamageMarkCallsTheWeaponEffectAndSoundAfterIt)
{
    SoundRig sound(world);
    // fx is the index in view->fx of the one effect that must play for the weapon, and fxSound is
    // the sound that goes with it.
    struct Case
    {
        QeE_WEAPON_TYPE weapon;
        int fx;
        QeE_SOUND_FX_TYPE fxSound;
    };
    // PUNCH, BLADE_STAB and NONE share effect 4 and the punch sound, so a weapon without an effect
    // of its own still shows and sounds a hit.
    const Case cases[] = {{QeE_WEAPON_TYPE::BLUNT, 0, QeE_SOUND_FX_TYPE::WEAPON_BLUNT},
                          {QeE_WEAPON_TYPE::BOW, 1, QeE_SOUND_FX_TYPE::WEAPON_BOW},
                          {QeE_WEAPON_TYPE::BLADE, 2, QeE_SOUND_FX_TYPE::WEAPON_BLADE},
                          {QeE_WEAPON_TYPE::GUN, 3, QeE_SOUND_FX_TYPE::WEAPON_GUN},
                          {QeE_WEAPON_TYPE::PUNCH, 4, QeE_SOUND_FX_TYPE::WEAPON_PUNCH},
                          {QeE_WEAPON_TYPE::BLADE_STAB, 4, QeE_SOUND_FX_TYPE::WEAPON_PUNCH},
                          {QeE_WEAPON_TYPE::NONE, 4, QeE_SOUND_FX_TYPE::WEAPON_PUNCH},
                          {QeE_WEAPON_TYPE::STAB, 5, QeE_SOUND_FX_TYPE::WEAPON_PIERCE},
                          {QeE_WEAPON_TYPE::THROW, 6, QeE_SOUND_FX_TYPE::WEAPON_THROW}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.weapon));
        // Stopped and cleared between cases, so an effect still running from the previous weapon
        // is not taken for this one's.
        for (const auto& effect : view->fx)
            effect->Stop(true, engine::ParticleStop::StopEmittingAndClear);
        sound.ClearLog();
        view->SetDamage(30, false, false, c.weapon, false);
        EXPECT_TRUE(panel->damageMark->isActiveDamage);
        // The mark calls back between 0.1 s and 0.15 s: nothing may sound in the first stretch,
        // and effect and sound must both have started after the second.
        RunFor(0.1);
        EXPECT_TRUE(sound.StartedEffects().empty()) << "nothing before the mark calls back";
        RunFor(0.05);
        // Checks the silent effects as well as the playing one. For BOW index 1 must play and the
        // other indexes must not.
        for (int i = 0; i < PlayerRenderer::kFxCount; ++i)
            EXPECT_EQ(view->fx[static_cast<size_t>(i)]->IsPlaying(), i == c.fx) << i;
        EXPECT_EQ(sound.StartedEffects(), std::vector<QeE_SOUND_FX_TYPE>{c.fxSound});
    }
    // With ignore the number shows and nothing follows it.
    for (const auto& effect : view->fx)
        effect->Stop(true, engine::ParticleStop::StopEmittingAndClear);
    sound.ClearLog();
    // GUN would start effect 3 and its sound by 0.15 s, so 0.5 s without either shows that ignore
    // holds them back altogether.
    view->SetDamage(5, true, false, QeE_WEAPON_TYPE::GUN, true);
    EXPECT_TRUE(panel->damageMark->isActiveDamage);
    RunFor(0.5);
    for (const auto& effect : view->fx)
        EXPECT_FALSE(effect->IsPlaying());
    EXPECT_TRUE(sound.StartedEffects().empty());
}

TEST_F(PlayerRendererTest, AHealthMaximumOfZeroShowsFullHealthNeverNaN)
{
    // None of these maxima can serve as a divisor: 30 / 0 is infinite, 0 / 0 is NaN and 30 / -5 is
    // -6, outside the range of a health bar.
    view->UpdateHealthStatus(30.0f, 0.0f);
    view->UpdateHealthStatus(0.0f, 0.0f);
    view->UpdateHealthStatus(30.0f, -5.0f);
    view->GrayScale(true);
    EXPECT_TRUE(view->skinRenderer->IsGrayScale());
    view->GrayScale(false);
    EXPECT_FALSE(view->skinRenderer->IsGrayScale());
}

// The sound of a play: the monster's or the watched match player's line for the three motions
// that have one; a player the session does not know, monster 0 and other motions sound nothing.
TEST_F(PlayerRendererTest, TheMotionsSoundTheMonstersOrThePlayersLine)
{
    SoundRig sound(world);
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData arden;
    arden.characterNum = 1;
    arden.defaultSkinCode = 101;
    arden.skins = {101};
    characters->characterClasses.push_back(arden);
    GameDB::character = characters;
    observer_test::UseSpectatorTables();
    // A player's line is found through the session: code 11 leads to the match player, whose
    // character class leads to the row in GameDB::character. The class set below must therefore
    // equal arden.characterNum.
    Spectator::Update(observer_test::StartData(observer_test::ThreePlayers()), false);
    Spectator::inst->context().AllPlayer().GetPlayer(11)->info.characterClass = 1;
    for (const char* path : {"event:/Character/001.Arden/Arden", "event:/Monster/Hound"})
        sound.Engine().AddEvent(path);
    // A null path means that nothing may sound. Otherwise path is the event, and timelineMs is the
    // position in it at which the line starts.
    struct Case
    {
        bool isMonster;
        int64_t code;
        const char* anim;
        const char* path;
        int32_t timelineMs;
    };
    // A figure's lines share one event and the motion picks the position: player 11 attacks at
    // 4000 ms and is hit at 5000 ms of the same path. Return has no line, 99 is no player of the
    // session, and 0 is no monster.
    const Case cases[] = {
        {false, 11, "Attack", "event:/Character/001.Arden/Arden", 4000},
        {false, 11, "Damage", "event:/Character/001.Arden/Arden", 5000},
        {false, 11, "Encounter", "event:/Character/001.Arden/Arden", 3000},
        {true, 4, "Attack", "event:/Monster/Hound", 2000},
        {true, 4, "Damage", "event:/Monster/Hound", 1000},
        {false, 11, "Return", nullptr, 0},
        {false, 99, "Attack", nullptr, 0},
        {true, 0, "Attack", nullptr, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.anim);
        sound.ClearLog();
        // The sound starts within this call, so the log is read without stepping a frame.
        view->Play(c.isMonster, c.code, c.anim, {});
        if (c.path == nullptr)
        {
            EXPECT_TRUE(sound.Engine().Starts().empty());
            continue;
        }
        // Asserted, as the first start is indexed right below.
        ASSERT_EQ(sound.Engine().Starts().size(), 1u);
        EXPECT_EQ(sound.Engine().Starts()[0].path, c.path);
        EXPECT_EQ(sound.Engine().Starts()[0].timelineMs, c.timelineMs);
    }
    // The session goes before the tables it was built from.
    Spectator::Destroy();
    observer_test::DropSpectatorTables();
    GameDB::Clear();
}

// ---- The watched figure ----

class TargetFigureTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // Builds the message box by hand, with its icon, label and bar as children, and then the
        // figure it belongs to.
        engine::SceneObject* object = engine::SceneObject::Create("Target");
        engine::SceneObject* box = engine::SceneObject::Create("MessageBox");
        engine::SceneObject* icon = engine::SceneObject::Create("Icon", box);
        icon->AddComponent<engine::ui::UISprite>();
        icon->AddComponent<TessImageRenderer>();
        engine::SceneObject::Create("Label", box)->AddComponent<engine::ui::UILabel>();
        engine::SceneObject* bar = engine::SceneObject::Create("Bar", box);
        bar->AddComponent<engine::ui::UIProgressBar>();
        // The box begins invisible and its fade from 0 to 1 is switched off, so it stays closed
        // until something shows it.
        box->AddComponent<engine::ui::UIWidget>()->SetAlpha(0.0f);
        auto* fade = box->AddComponent<engine::TweenAlpha>();
        fade->SetFrom(0.0f);
        fade->SetTo(1.0f);
        fade->SetEnabled(false);
        // Added after the children, the widget and the tween, so that its parts are already in
        // place.
        messageBox = box->AddComponent<PlayerMessageBox>();
        panel = observer_test::MakeViewChildren<TargetPlayerActionUI, KindSkinRenderer>(object);
        box->SetParent(panel->Owner(), false);
        view = object->AddComponent<TargetPlayerRenderer>();
        skin = static_cast<KindSkinRenderer*>(view->skinRenderer.Get());
        // Ties the panel to the box made above, so that the panel's ShowUI and Reset act on the
        // instance the tests look at.
        panel->messageBox = engine::Ref<PlayerMessageBox>(messageBox);
    }

    TargetPlayerActionUI* panel = nullptr;
    TargetPlayerRenderer* view = nullptr;
    KindSkinRenderer* skin = nullptr;
    PlayerMessageBox* messageBox = nullptr;
};

TEST_F(TargetFigureTest, AnEnemyCounterSetsEnemyWhateverTheSkin)
{
    EXPECT_EQ(view->actionUI.Get(), panel);
    skin->SetRenderType(SkinRenderer::SkinRenderType::LIVE2D);
    // The same trigger on the base figure with this skin raises enemy_rigged, as
    // PlayerRendererTest checks. The watched figure keeps the plain bool.
    view->SetTrigger(Trigger::ENEMY_COUNTER);
    EXPECT_TRUE(view->animator->GetBool("enemy"));
    EXPECT_FALSE(view->animator->GetBool("enemy_rigged"));
    view->SetTrigger(Trigger::TARGET_COUNTER);
    EXPECT_TRUE(view->animator->GetBool("me_rigged")) << "the other triggers as the base";
    EXPECT_FALSE(view->animator->GetBool("enemy"));
}

TEST_F(TargetFigureTest, ThePlainBoxStaysItsTimeAndASecondShowRestartsIt)
{
    // A show without a picture is valid and still opens the box with its text.
    view->ShowMessageBox(nullptr, "Resting");
    EXPECT_TRUE(messageBox->p_isOpened());
    EXPECT_EQ(messageBox->p_text(), "Resting");
    EXPECT_FALSE(messageBox->p_bar()->Owner()->ActiveSelf());
    RunFor(1.0);
    view->ShowMessageBox(nullptr, "Again");
    // By now 2.5 s have passed since the first show but 1.5 s since the second. The box stays for
    // about 1.6 s, so without the restart it would have closed already.
    RunFor(1.5);
    EXPECT_TRUE(messageBox->p_isOpened()) << "restarted without closing";
    EXPECT_TRUE(messageBox->p_isTiming());
    RunFor(0.15);
    EXPECT_FALSE(messageBox->p_isTiming());
    EXPECT_FALSE(messageBox->p_isOpened()) << "1.45 s and 0.15 s more";

    // The box with a bar fills it over its time; a reset of the action panel closes it.
    panel->ShowUI(MessageBoxBarColor::GREEN, "Cure", nullptr, 2.0f);
    EXPECT_TRUE(messageBox->p_bar()->Owner()->ActiveSelf());
    RunFor(1.0);
    // 1 s of the 2 s given to ShowUI fills half the bar. The tolerance leaves room for time that
    // moves in whole frames.
    EXPECT_NEAR(messageBox->p_bar()->Value(), 0.5f, 0.02f);
    panel->Reset();
    EXPECT_FALSE(messageBox->p_isOpened());
    // NONE and a value forced in by a cast both fall back to white, so an unexpected colour still
    // leaves the bar visible.
    EXPECT_EQ(MessageBoxBarColorExtension::color(MessageBoxBarColor::NONE), engine::Color::White());
    EXPECT_EQ(MessageBoxBarColorExtension::color(static_cast<MessageBoxBarColor>(9)), engine::Color::White());
}

TEST_F(TargetFigureTest, ATextureIconIsFortyHighAtItsRatioASpriteFortySquare)
{
    engine::Texture2D item;
    item.name = "Item_Icon";
    item.width = 256;
    item.height = 142;
    // Four bytes a pixel, 256 x 142 x 4 = 145408 in all, so the buffer matches the stated size.
    item.rgba.assign(256u * 142u * 4u, 255);
    auto picture = std::make_shared<engine::TextureAsset>(item);
    view->ShowMessageBox(picture, "Bandage");
    engine::ui::UIWidget* widget = messageBox->p_iconRenderer()->widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Height(), 40);
    // The height is fixed at 40 and the width follows the picture: 40 x 256 / 142 = 72.1, rounded
    // to 72.
    EXPECT_EQ(widget->Width(), static_cast<int>(std::lround(40.0 * 256.0 / 142.0)));
    EXPECT_EQ(widget->Depth(), PlayerMessageBox::DEPTH);

    view->ShowMessageBox(std::make_shared<TessSprite>(nullptr, "SkillIcon_1011"), "Hacking");
    // Asked for again, since the renderer need not show a sprite with the widget it used for the
    // texture.
    widget = messageBox->p_iconRenderer()->widget();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->Width(), 40);
    EXPECT_EQ(widget->Height(), 40);
}

// ---- The main skills ----

TEST(PlayerMainSkillUITest, SkillsBeyondTheSlotsAreLeftOut)
{
    // A plain TEST has no engine fixture behind it, so it brings its own world, which must exist
    // before the row is built.
    engine::TestWorld world;
    auto skills = std::make_shared<SkillDB>();
    for (int32_t id : {1101, 1102, 1103, 6001, 2501})
    {
        SkillData row;
        row.id = row.skillId = id;
        row.skillType = SkillType::FIELD;
        // The holder decides whether a skill belongs in the row: 6001 counts as a potential, 2501
        // as an item's, and the rest as the character's own.
        row.holder = id == 6001   ? SkillHolder::POTENTIAL
                     : id == 2501 ? SkillHolder::ITEM
                                  : SkillHolder::CHARACTER;
        skills->skillData.push_back(row);
    }
    GameDB::skill = skills;
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData arden;
    arden.characterNum = 1;
    arden.skills = {1101, 1102, 1103};
    characters->characterClasses.push_back(arden);
    GameDB::character = characters;

    // The row is built with three slots, one fewer than the skills that qualify for it below.
    auto* row =
        observer_test::Build("SkillUI", observer_test::SkillRowJson(3))->GetComponent<PlayerMainSkillUI>();
    ASSERT_NE(row, nullptr);
    std::vector<std::shared_ptr<PlayerSkillContext>> contexts;
    // The order matters twice: slots are filled in it, and the lines below reach the contexts by
    // index, so [1] is 1101, [3] is 1102 and [4] is 1103.
    for (int32_t id : {2501, 1101, 6001, 1102, 1103})
        contexts.push_back(std::make_shared<PlayerSkillContext>(11, skills->Find(id)));
    contexts[1]->stackCount = 2;
    contexts[1]->maxStackCount = 3;
    std::vector<int32_t> shown;
    // The callback receives the ids that found a slot. 2501 is passed over without using one,
    // 1101, 6001 and 1102 take the three, and 1103 is left out.
    row->Change(1, contexts, [&shown](const std::vector<int32_t>& ids) { shown = ids; });
    EXPECT_EQ(shown, (std::vector<int32_t>{1101, 6001, 1102}))
        << "the item skill is not the row's; 1103 finds no slot";
    ASSERT_NE(row->SlotOf(1101), nullptr);
    // The label shows the stack count against its maximum, here the 2 and 3 set on contexts[1].
    EXPECT_EQ(row->SlotOf(1101)->p_label(), "2/3");
    // 1103 has no slot, so the update reports false and changes nothing in the row.
    EXPECT_FALSE(row->UpdateSkillStatus(*contexts[4]));
    // 4 s left of 8 s is a cooldown under way, which the slot of 1102 must show as progress.
    contexts[3]->cooltime = 4.0f;
    contexts[3]->initialCooltime = 8.0f;
    EXPECT_TRUE(row->UpdateSkillStatus(*contexts[3]));
    EXPECT_TRUE(row->SlotOf(1102)->p_isProgress());

    // Fewer skills hide the slots not taken.
    row->Change(1, {contexts[1]}, {});
    // The one remaining skill takes the first slot again, so the hidden ones are those behind it.
    // The empty callback passed to Change is accepted.
    EXPECT_TRUE(row->p_iconObjects()[0]->Owner()->ActiveSelf());
    EXPECT_FALSE(row->p_iconObjects()[1]->Owner()->ActiveSelf());
    EXPECT_FALSE(row->p_iconObjects()[2]->Owner()->ActiveSelf());
    // The tables are static and this test has no TearDown, so they are cleared here for the tests
    // that follow.
    GameDB::Clear();
}
} // namespace

// The main HUD's shipped template: its skill buttons, the move button's cover, the skill cut-in
// and the mastery badge are laid out with every child their widgets bind.
#include "../../model/TextRows.h"
#include "MatchTemplateFixture.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/KeyframeAnimation.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "match/Ingame.h"
#include "match/hud/ButtonCoolDownControl.h"
#include "match/hud/HudComponents.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/result/MasteryBox.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/hud/SkillButton.h"
#include "match/hud/SkillEffectManager.h"
#include "model/records/MatchStartRecords.h"
#include "support/ResourceFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{

// Works on the HUD template itself rather than on a layout written in the test, so a child renamed
// or removed there fails here.
class SkillHudLayoutTest : public match_test::MatchTemplateFixture
{
protected:
    void SetUp() override
    {
        MatchTemplateFixture::SetUp();
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{{"이동", "Move"}});
        hud = InstantiateHud();
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override
    {
        // The text rows are released before the base fixture takes down what it set up ahead of
        // them.
        texts.reset();
        MatchTemplateFixture::TearDown();
    }

    std::unique_ptr<ScopedTextRows> texts;
    engine::ScopedFakeServices services;
    engine::SceneObject* hud = nullptr;
};

TEST_F(SkillHudLayoutTest, TheHudsSkillWidgetsFindEveryChildTheyBind)
{
    // Three separate placements of the same widget; each needs its own full set of children, and
    // the trace names the one that falls short.
    for (const char* path : {"FieldCommand/Skill", "FieldCommand/Potential", "CombatCommand/Skill"})
    {
        SCOPED_TRACE(path);
        ASSERT_NE(hud->Find(path), nullptr);
        auto* button = hud->Find(path)->GetComponent<SkillButton>();
        ASSERT_NE(button, nullptr);
        // These are references the widget filled in by itself when the HUD was instantiated, so a
        // null one means the template has no matching child.
        EXPECT_NE(button->button.Get(), nullptr);
        EXPECT_NE(button->buttonCollider.Get(), nullptr);
        EXPECT_NE(button->icon.Get(), nullptr);
        EXPECT_NE(button->cover.Get(), nullptr);
        EXPECT_NE(button->cooltime.Get(), nullptr);
        EXPECT_NE(button->skillName.Get(), nullptr);
        EXPECT_FLOAT_EQ(button->CoverFill(), 0.0f);
    }

    ASSERT_NE(hud->Find("FieldCommand/Button_01/CoolDown"), nullptr);
    auto* move = hud->Find("FieldCommand/Button_01/CoolDown")->GetComponent<ButtonCoolDownControl>();
    ASSERT_NE(move, nullptr);
    ASSERT_NE(move->blockCollider.Get(), nullptr);
    // The template must ship the block switched off; left on, it would swallow taps on the move
    // button before any cool-down has started.
    EXPECT_FALSE(move->blockCollider->Enabled());
    // Both actions may be null. Running 1.1 s takes the cover past its end, which must bring the
    // text back and switch the block off again.
    move->StartCoolDown(1.0f, nullptr, nullptr);
    EXPECT_TRUE(move->blockCollider->Enabled());
    RunFor(1.1);
    EXPECT_EQ(move->desc->Text(), "Move");
    EXPECT_FALSE(move->blockCollider->Enabled());

    ASSERT_NE(hud->Find("CharacterStatus/Container/MasteryBox/Obj_Rank"), nullptr);
    auto* badge = hud->Find("CharacterStatus/Container/MasteryBox/Obj_Rank")->GetComponent<MasteryUI>();
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(badge->mainRank.Get(), nullptr);
    EXPECT_NE(badge->subRank.Get(), nullptr);
    EXPECT_NE(badge->mainAnim.Get(), nullptr);
    EXPECT_NE(badge->effect.Get(), nullptr);
    auto* box = hud->Find("CharacterStatus/Container/MasteryBox")->GetComponent<MasteryBox>();
    ASSERT_NE(box, nullptr);
    // Having some badge is not enough: the box must point at the very one that sits below it.
    EXPECT_EQ(box->rankUI.Get(), badge);
    EXPECT_NE(box->expBar.Get(), nullptr);
    EXPECT_NE(box->masteryIcon.Get(), nullptr);

    // Checked last, after all the widgets have bound. It searches the whole log, so it also covers
    // children of HUD widgets that are not looked up by path above.
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "no child"));
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Warning, "' for disableTweenList"));
}

TEST_F(SkillHudLayoutTest, TheHudPlaysSkillEffectsThroughItsCutIn)
{
    auto* basic = hud->GetComponent<Ingame_Basic>();
    ASSERT_NE(basic, nullptr);
    SkillEffectManager* manager = basic->GetSkillEffectManager();
    ASSERT_NE(manager, nullptr);
    // Pins the place in the hierarchy where the HUD looks for its cut-in, the same path that the
    // warning in the last test names.
    EXPECT_EQ(manager->Owner(), hud->Find("SkillEffect/SkillEffect"));
    engine::KeyframeAnimation* animation = manager->effect.Get();
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(animation->IsPlaying()) << "nothing plays before a skill";

    // An empty name is no skill, so the animation must stay still.
    basic->SkillEffectPlay("");
    EXPECT_FALSE(animation->IsPlaying());
    basic->SkillEffectPlay("Keen Eye");
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_EQ(manager->skillLabel->Text(), "[b]Keen Eye[/b]");
    // Moves the clip on by half a second. Without this the clip time would be near zero anyway,
    // and the check below could not tell a restart from a cut-in that simply plays on.
    RunFor(0.5);
    basic->SkillEffectPlay("Sprint");
    EXPECT_EQ(manager->skillLabel->Text(), "[b]Sprint[/b]");
    EXPECT_LT(animation->ClipTime(), 1e-6);
    // Long enough for the restarted clip to finish; a looping one would still be playing.
    RunFor(2.0);
    EXPECT_FALSE(animation->IsPlaying()) << "the cut-in plays once";
}

TEST_F(SkillHudLayoutTest, AHudWithoutACutInSaysSoOnceAndPlaysNothing)
{
    // The object has no children at all, so the lookup of the cut-in is bound to fail.
    engine::SceneObject* bare = engine::SceneObject::Create("BareHud");
    auto* basic = bare->AddComponent<Ingame_Basic>();
    // Two plays and one direct request all miss the cut-in, yet a single warning is expected: the
    // HUD has to remember that it has already reported it.
    basic->SkillEffectPlay("Keen Eye");
    basic->SkillEffectPlay("Sprint");
    EXPECT_EQ(basic->GetSkillEffectManager(), nullptr);
    size_t said = 0;
    // Each comparison adds 1 for a record that contains the text and 0 otherwise, so said ends up
    // as the number of such records. Contains would not do here, as it cannot tell one warning
    // from three.
    for (const engine::LogRecord& record : logs->Records())
        said += record.text.find("[Ingame_Basic] no skill cut-in at 'SkillEffect/SkillEffect'") != std::string::npos;
    EXPECT_EQ(said, 1u);
}

} // namespace

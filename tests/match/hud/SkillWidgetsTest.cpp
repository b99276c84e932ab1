// The widgets beside the skill buttons: the skill cut-in, the sleep marks and the stance choice.
#include "HudWidgetFixture.h"
#include "SkillCutInRig.h"

#include "../../model/TextRows.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Each test builds a small widget tree, from a rig or from a JSON layout, runs the fixture's clock
// where time matters, and reads the results back from the labels, sprites and animation. The
// cut-in and the stance change at the moment they are called, while the sleep marks advance with
// the frames, so their checks depend on the exact amount of time run before them. StanceTest adds
// translated text rows and a stance button with its labels on top of the same fixture.
class SkillWidgetsTest : public match_test::HudWidgetFixture
{
};

// ---- The cut-in ----

TEST_F(SkillWidgetsTest, ASecondSkillRestartsTheCutInWithItsName)
{
    engine::SceneObject* hud = engine::SceneObject::Create("Hud");
    match_test::SkillCutInRig cutIn(hud);
    SkillEffectManager* manager = cutIn.Manager();
    manager->Init();
    // Init has to find both parts in the rig's tree by itself, as the test hands it neither.
    ASSERT_EQ(manager->effect.Get(), cutIn.Animation());
    ASSERT_EQ(manager->charRenderer.Get(), cutIn.Portrait());
    // Hidden on purpose, so that the next Play must show the object before its clip can be seen.
    cutIn.Animation()->Owner()->SetActive(false);

    manager->Play("Keen Eye");
    EXPECT_TRUE(cutIn.Animation()->Owner()->ActiveSelf()) << "a hidden cut-in is shown";
    EXPECT_EQ(cutIn.Shown(), "[b]Keen Eye[/b]");
    EXPECT_TRUE(cutIn.Animation()->IsPlaying());
    RunFor(0.5);
    // Shows that the clip really advanced; without this, the near-zero time after the second Play
    // would prove nothing.
    EXPECT_GT(cutIn.Animation()->ClipTime(), 0.4);

    manager->Play("Sprint");
    EXPECT_EQ(cutIn.Shown(), "[b]Sprint[/b]");
    // One stop for two plays: the first found nothing running, and the second stopped the running
    // clip before starting it again.
    EXPECT_EQ(cutIn.Animation()->StopCount(), 1);
    EXPECT_LT(cutIn.Animation()->ClipTime(), 1e-6) << "from the start";
    EXPECT_EQ(cutIn.Plays(), 2);
}

TEST_F(SkillWidgetsTest, ACutInWithoutASkinTableKeepsItsPortrait)
{
    engine::SceneObject* hud = engine::SceneObject::Create("Hud");
    match_test::SkillCutInRig cutIn(hud);
    cutIn.Manager()->Init();
    cutIn.Manager()->Play(501, "Keen Eye");
    // With no table to look the portrait up in, the texture stays what it was, here null, and the
    // name and the animation carry on regardless.
    EXPECT_EQ(cutIn.Portrait()->MainTexture(), nullptr);
    EXPECT_EQ(cutIn.Shown(), "[b]Keen Eye[/b]");
    EXPECT_EQ(cutIn.Plays(), 1);
}

// ---- The sleep marks ----

nlohmann::json SleepLayout(float step)
{
    nlohmann::json marks = nlohmann::json::array();
    // The marks are laid out fully visible, so the zeros a test reads right after building come
    // from the effect and not from the layout.
    for (const char* name : {"Sleep_01", "Sleep_02", "Sleep_03"})
        marks.push_back({{"name", name}, {"components", {{{"type", "UISprite"}, {"alpha", 1}}}}});
    // `step` is the alpha added at a time and fTime the seconds between two additions. With 0.25
    // for both, a mark needs four additions to reach 1.
    return {{"name", "Sleep"},
            {"components", {{{"type", "SleepLoopEffect"}, {"fChangeAlpha", step}, {"fTime", 0.25}}}},
            {"children", marks}};
}

TEST_F(SkillWidgetsTest, TheSleepMarksFadeInOneAfterAnotherAndStartAgain)
{
    engine::SceneObject* sleep = Build(SleepLayout(0.25f));
    std::vector<engine::ui::UISprite*> marks;
    for (const char* name : {"Sleep_01", "Sleep_02", "Sleep_03"})
        marks.push_back(Widget<engine::ui::UISprite>(sleep, name));
    // Reads the sprites anew at each call, so one lambda serves before and after every run of the
    // clock.
    auto alphas = [&] { return std::vector<float>{marks[0]->Alpha(), marks[1]->Alpha(), marks[2]->Alpha()}; };
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0}));

    // Steps of 0.25 every 0.25 s: a mark reaches 1 after 1 s, and the next begins a step and a
    // frame later.
    RunFor(0.5);
    EXPECT_EQ(alphas(), (std::vector<float>{0.5f, 0, 0}));
    RunFor(0.5);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 0, 0}));
    RunFor(0.75);
    EXPECT_EQ(alphas()[0], 1.0f) << "the last written alpha stays";
    // The second mark starts about 1.25 s in, so by 1.75 s it has risen, but the frame of its
    // latest step is not worth pinning down; being above 0 is enough.
    EXPECT_GT(alphas()[1], 0.0f);
    EXPECT_EQ(alphas()[2], 0.0f);
    // Each mark takes five steps and a frame (81 frames); at frame 242 the third is full.
    RunFrames(130);
    EXPECT_EQ(alphas(), (std::vector<float>{1, 1, 1}));
    // A single further frame clears all three marks together; they do not fade out.
    Step();
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0})) << "after the third the cycle begins again";

    // Hidden, the cycle stops; shown, a fresh one starts.
    RunFor(0.5);
    sleep->SetActive(false);
    const std::vector<float> hiddenAt = alphas();
    // Two seconds would be enough for several steps, so equal values mean the cycle stands still
    // while hidden.
    RunFor(2.0);
    EXPECT_EQ(alphas(), hiddenAt);
    sleep->SetActive(true);
    // Checked without running a frame: showing the object resets the marks at once, whatever they
    // held when it was hidden.
    EXPECT_EQ(alphas(), (std::vector<float>{0, 0, 0}));
    // 0.3 s holds one interval of 0.25 s, so the first mark has taken one step and the fresh cycle
    // counts from the moment of showing.
    RunFor(0.3);
    EXPECT_EQ(alphas(), (std::vector<float>{0.25f, 0, 0}));
}

TEST_F(SkillWidgetsTest, ASleepStepThatCouldNeverFinishAMarkFallsBackToTheDefault)
{
    // A step of 0 would leave the first mark at alpha 0 for good, and the other two would never
    // get their turn.
    engine::SceneObject* sleep = Build(SleepLayout(0.0f));
    auto* effect = sleep->GetComponent<SleepLoopEffect>();
    EXPECT_FLOAT_EQ(effect->fChangeAlpha, SleepLoopEffect::kDefaultChangeAlpha);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Warning, "[SleepLoopEffect] 'Sleep'"));
    RunFor(4.0);
    // The second mark rises only after the first is full, so any alpha here proves that the
    // replaced step finished a whole mark.
    EXPECT_GT(Widget<engine::ui::UISprite>(sleep, "Sleep_02")->Alpha(), 0.0f) << "the marks still take turns";
}

// ---- The stance choice ----

class StanceTest : public SkillWidgetsTest
{
protected:
    void SetUp() override
    {
        SkillWidgetsTest::SetUp();
        // The keys are the Korean texts the button looks up, and the tests expect the English
        // values. The rows are in place before the button is built.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"공격력", "Attack"},
            {"방어력", "Defence"},
            {"적 발견", "Spotting"},
            {"발견될 확률", "Exposure"},
            {"아이템 발견률", "Item finds"},
            {"회피", "Evasion"},
        });
        nlohmann::json children = nlohmann::json::array();
        for (const char* name : {"Spr_Icon", "Button", "Selected"})
            children.push_back({{"name", name}, {"components", {{{"type", "UISprite"}}}}});
        // All labels start at y -400, far from any stacked position, so a label that was moved can
        // be told from one left alone. The x of 12 must survive the move.
        for (const char* name : {"Label_Name", "Label_OffenceRate", "Label_DefenceRate", "Label_FindEnemyRate",
                                 "Label_BeFindRate", "Label_BasicRate"})
            children.push_back({{"name", name}, {"position", {12, -400}}, {"components", {{{"type", "UILabel"}}}}});
        root = Build({{"name", "Stance"},
                      {"components", {{{"type", "CharacterStanceButton"}, {"stance", "BATTLE"}}}},
                      {"children", children}});
        stance = root->GetComponent<CharacterStanceButton>();
    }
    void TearDown() override
    {
        // Ends the rows' scope before the base fixture is torn down; left to the destructor, they
        // would outlive it.
        texts.reset();
        SkillWidgetsTest::TearDown();
    }
    engine::ui::UILabel* Line(const char* name) const { return Widget<engine::ui::UILabel>(root, name); }

    std::unique_ptr<ScopedTextRows> texts;
    engine::SceneObject* root = nullptr;
    CharacterStanceButton* stance = nullptr;
};

TEST_F(StanceTest, OnlyADefenceLossShowsOneRedLineAtTheTop)
{
    // The rates are offence, defence, finding enemies, being found and item finds, in that order.
    stance->SetDesc(0.0f, -0.1f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(Line("Label_DefenceRate")->Text(), "[DE6B5B]Defence [b]-10%[/b][-]");
    // One line shown: 1 x 20 + 30 - 0 x 40 = 50.
    EXPECT_FLOAT_EQ(Line("Label_DefenceRate")->Owner()->LocalPosition().y, 50.0f);
    EXPECT_FLOAT_EQ(Line("Label_DefenceRate")->Owner()->LocalPosition().x, 12.0f);
    for (const char* untouched : {"Label_OffenceRate", "Label_FindEnemyRate", "Label_BeFindRate", "Label_BasicRate"})
    {
        EXPECT_EQ(Line(untouched)->Text(), "") << untouched;
        EXPECT_FLOAT_EQ(Line(untouched)->Owner()->LocalPosition().y, -400.0f) << untouched;
    }
    EXPECT_EQ(Line("Label_Name")->Text(), "Evasion") << "the name of the other stance";
    EXPECT_EQ(Widget<engine::ui::UISprite>(root, "Spr_Icon")->SpriteName(), "Ingame_Main_Icon_Stance_Attack");
}

TEST_F(StanceTest, TheShownLinesStackInOrderAndExposureIsALoss)
{
    stance->SetDesc(0.15f, 0.0f, -0.05f, 0.2f, 0.3f);
    struct Expected
    {
        const char* label;
        const char* text;
        float y;
    };
    // Four lines: y = 4 x 20 + 30 - i x 40.
    const Expected lines[] = {
        {"Label_OffenceRate", "[69E291]Attack [b]+15%[/b][-]", 110.0f},
        {"Label_FindEnemyRate", "[DE6B5B]Spotting [b]-5%[/b][-]", 70.0f},
        {"Label_BeFindRate", "[DE6B5B]Exposure [b]+20%[/b][-]", 30.0f},
        {"Label_BasicRate", "[69E291]Item finds [b]+30%[/b][-]", -10.0f},
    };
    for (const Expected& line : lines)
    {
        EXPECT_EQ(Line(line.label)->Text(), line.text);
        EXPECT_FLOAT_EQ(Line(line.label)->Owner()->LocalPosition().y, line.y) << line.label;
    }
    // Being found less often is a gain, so here a negative rate is green.
    stance->SetDesc(0.0f, 0.0f, 0.0f, -0.1f, 0.0f);
    EXPECT_EQ(Line("Label_BeFindRate")->Text(), "[69E291]Exposure [b]-10%[/b][-]");
}

TEST_F(StanceTest, ColoursPercentsAndSelection)
{
    struct Case
    {
        float rate;
        bool reverse;
        const char* colour;
    };
    // `reverse` swaps the colours of gain and loss, and a rate of 0 has its own colour either way.
    for (const Case& c : {Case{0.1f, false, "[69E291]"}, Case{0.1f, true, "[DE6B5B]"}, Case{0.0f, false, "[C3BEACFF]"},
                          Case{0.0f, true, "[C3BEACFF]"}, Case{-0.1f, false, "[DE6B5B]"}, Case{-0.1f, true, "[69E291]"}})
        EXPECT_EQ(CharacterStanceButton::GetColor(c.rate, c.reverse), c.colour) << c.rate << " " << c.reverse;
    EXPECT_EQ(CharacterStanceButton::GetPercentText(0.25f), "+25%");
    EXPECT_EQ(CharacterStanceButton::GetPercentText(0.0f), "0%");
    // The rate times 100, with a decimal kept where there is one. A gain gets a plus sign and zero
    // gets no sign.
    EXPECT_EQ(CharacterStanceButton::GetPercentText(-0.125f), "-12.5%");

    auto* button = Widget<engine::ui::UISprite>(root, "Button");
    engine::SceneObject* selected = root->Find("Selected");
    // Selecting greys the button and shows the mark; Cancel has to undo both.
    stance->Select();
    EXPECT_TRUE(button->IsGrey());
    EXPECT_TRUE(selected->ActiveSelf());
    stance->Cancel();
    EXPECT_FALSE(button->IsGrey());
    EXPECT_FALSE(selected->ActiveSelf());
}

} // namespace

/*
 * Checks the two warnings of a closing area: a banner that cycles between its base colour and red,
 * and a countdown over the last five seconds. EffectManager switches the banner, its text and the
 * siren through SetRestrictionAlert, while the countdown needs no call and follows the HUD's clock
 * and the match's list of warned areas. Tests feed that clock with ShowTime and that list with
 * Warn, then let simulated time pass. The match has to be running before the effect layer is
 * built, because the position of the text depends on its mode.
 */
#include "match/presentation/RestrictionAlertControl.h"
#include "match/presentation/RestrictionPopupControl.h"

#include "../hud/HudWidgetFixture.h"
#include "../hud/PanelObjects.h"
#include "core/QeE_GAMESCENE_TYPE.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/EffectManager.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "model/records/PlayMode.h"
#include "services/QeGameManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Shared by StartMatch, which puts the player here, and Warn, which lists this area as closing;
// the countdown runs when the two agree.
constexpr int32_t kArea = 5;

// A row of the text table with the same text in every language.
std::string TextRow(const std::string& text)
{
    // The text comes first and then fifteen more times, each after a separator, which makes
    // sixteen equal columns. Whichever language is active, the lookup gives the same string.
    std::string row = text;
    for (int language = 0; language < 15; ++language)
        row.append("\xE2\x94\x83").append(text);
    return row;
}

// The effect layer: the banner with its background and text, the siren and the countdown.
nlohmann::json EffectsDescription()
{
    // Label_Desc starts inactive, so a visible text proves that the banner showed it. Its x of 12
    // is checked again in the team-mode test, where y alone may change. The background's base
    // colour is white with alpha 0.
    return {{"name", "EffectManager"},
            {"components", {{{"type", "EffectManager"}}}},
            {"children",
             {{{"name", "RestrictionAlert"},
               {"components", {{{"type", "RestrictionAlertControl"}}}},
               {"children",
                {{{"name", "BG"}, {"components", {{{"type", "UISprite"}, {"color", "FFFFFF00"}}}}},
                 {{"name", "Label_Desc"}, {"active", false}, {"position", {12, 0}}, {"components", {{{"type", "UILabel"}}}}}}}},
              {{"name", "Siren"}, {"active", false}},
              {{"name", "RestrictionPopup"},
               {"components", {{{"type", "UIWidget"}}, {{"type", "RestrictionPopupControl"}}}},
               {"children", {{{"name", "Label"}, {"components", {{{"type", "UILabel"}}}}}}}}}}};
}

class RestrictionAlertTest : public match_test::HudWidgetFixture
{
protected:
    void SetUp() override
    {
        HudWidgetFixture::SetUp();
        if (!engine::ComponentFactory::Contains("EffectManager"))
            (void)engine::ComponentFactory::Register<EffectManager>("EffectManager");
        if (!engine::ComponentFactory::Contains("RestrictionAlertControl"))
            (void)engine::ComponentFactory::Register<RestrictionAlertControl>("RestrictionAlertControl");
        if (!engine::ComponentFactory::Contains("RestrictionPopupControl"))
            (void)engine::ComponentFactory::Register<RestrictionPopupControl>("RestrictionPopupControl");
        // {0} is the place of the seconds left: with 5 on the clock the label reads "금지구역 5초".
        const std::string table = TextRow("금지구역 {0}초");
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
        StartMatch(PlayMode::NORMAL);
        hud = AddPanel<Ingame_Basic>(engine::SceneObject::Create("Hud"));
        // 120 s is above both limits, 30 s for the fast banner and 5 s for the countdown, so
        // neither applies until a test lowers the clock.
        hud->ShowTime(120);
        Build();
    }
    void TearDown() override
    {
        Ingame::inst.reset();
        LocalizationDB::ResetForTests();
        HudWidgetFixture::TearDown();
    }
    static void StartMatch(PlayMode mode)
    {
        M::MyInfoData data;
        data.mode = static_cast<int32_t>(mode);
        Ingame::Init(data);
        Ingame::inst->player().currentFieldType = kArea;
    }
    // Kept apart from SetUp because the team-mode test builds the layer again for each mode. The
    // name hides the base fixture's Build, hence the qualified call, and the closing Step() lets
    // the new components start.
    void Build()
    {
        root = HudWidgetFixture::Build(EffectsDescription());
        effects = root->GetComponent<EffectManager>();
        banner = root->Find("RestrictionAlert")->GetComponent<RestrictionAlertControl>();
        Step();
    }
    // Sets the whole list of warned areas: either the player's own area or none, so Warn(false)
    // ends the warning.
    static void Warn(bool warned)
    {
        Ingame::inst->game().SetFieldInfo(std::nullopt, warned ? std::vector<int32_t>{kArea} : std::vector<int32_t>{},
                                          {}, 1);
    }
    engine::ui::UISprite* Background() const { return Widget<engine::ui::UISprite>(root, "RestrictionAlert/BG"); }
    engine::ui::UILabel* Text() const { return Widget<engine::ui::UILabel>(root, "RestrictionAlert/Label_Desc"); }
    engine::ui::UILabel* Countdown() const { return Widget<engine::ui::UILabel>(root, "RestrictionPopup/Label"); }
    // The countdown hides through its widget's alpha while its object stays active, so the alpha
    // is what tells whether it is on screen.
    float CountdownAlpha() const { return Widget<engine::ui::UIWidget>(root, "RestrictionPopup")->Alpha(); }

    Ingame_Basic* hud = nullptr;
    engine::SceneObject* root = nullptr;
    EffectManager* effects = nullptr;
    RestrictionAlertControl* banner = nullptr;
};

// The banner holds at its base colour for 2 s, or a tenth of that once fewer than 30 s are left,
// then turns red within 0.05 s.
TEST_F(RestrictionAlertTest, TheHoldAtTheBaseColourShortensBelowThirtySeconds)
{
    struct Case
    {
        int32_t clock;
        double hold;
    };
    // The two clocks sit on either side of the limit: 29 gives the short hold of 0.2 s, and
    // exactly 30 still gives the full 2 s.
    for (const Case& c : {Case{29, 0.2}, Case{30, 2.0}})
    {
        SCOPED_TRACE(c.clock);
        hud->ShowTime(c.clock);
        const engine::Color base = Background()->GetColor();
        effects->SetRestrictionAlert(true, false);
        // Stops two frames short of the end of the hold, where the colour must not have moved. The
        // next run crosses the end by two frames and adds the change to red with 0.02 s to spare,
        // which is still inside the 0.2 s that the fast cycle stays red.
        RunFor(c.hold - 2 * kFrame);
        EXPECT_EQ(Background()->GetColor(), base);
        RunFor(4 * kFrame + banner->durationRed + 0.02);
        EXPECT_EQ(Background()->GetColor(), banner->targetColor);
        EXPECT_EQ(Text()->GetColor(), engine::Color::White());
        effects->SetRestrictionAlert(false, false);
        EXPECT_EQ(Background()->GetColor(), base);
    }
}

TEST_F(RestrictionAlertTest, ACycleGoesBackToTheBaseColourAndRepeats)
{
    hud->ShowTime(20);
    const engine::Color base = Background()->GetColor();
    // The samples fall at 0.4 s, inside the first red phase from 0.25 to 0.45 s; at 0.98 s, in the
    // hold of the second cycle; and at 1.30 s, in the second red phase.
    effects->SetRestrictionAlert(true, false);
    // 0.2 hold, 0.05 to red, 0.2 at red, 0.45 back (on whole fixed steps): under 1 s.
    RunFor(0.4);
    EXPECT_EQ(Background()->GetColor(), banner->targetColor);
    RunFor(0.58);
    EXPECT_EQ(Background()->GetColor(), base);
    EXPECT_FLOAT_EQ(Text()->GetColor().a, 0.0f);
    RunFor(0.32);
    EXPECT_EQ(Background()->GetColor(), banner->targetColor) << "the next cycle";
    EXPECT_TRUE(banner->p_isPlaying());
}

TEST_F(RestrictionAlertTest, TheTextSaysWhetherTheAreaClosesForGoodAndAFlickerKeepsIt)
{
    effects->SetRestrictionAlert(true, true);
    EXPECT_EQ(Text()->Text(), "곧 영구 금지구역이 됩니다.");
    EXPECT_TRUE(Text()->Owner()->ActiveSelf());
    EXPECT_TRUE(root->Find("Siren")->ActiveSelf());
    effects->SetRestrictionAlert(true, false);
    EXPECT_EQ(Text()->Text(), "곧 영구 금지구역이 됩니다.") << "begin while flickering does nothing";

    // Ending the alert is what allows the text to change: the next start picks its wording afresh,
    // this time the one for a temporary closure.
    effects->SetRestrictionAlert(false, false);
    EXPECT_FALSE(banner->p_isPlaying());
    EXPECT_FALSE(Text()->Owner()->ActiveSelf());
    EXPECT_FALSE(root->Find("Siren")->ActiveSelf());
    effects->SetRestrictionAlert(true, false);
    EXPECT_EQ(Text()->Text(), "곧 금지구역이 됩니다.");
    EXPECT_TRUE(banner->p_isPlaying());
}

TEST_F(RestrictionAlertTest, StoppingABannerThatNeverStartedChangesNothing)
{
    const engine::Color base = Background()->GetColor();
    // An end() without a begin() must leave the background as the description made it.
    banner->end();
    EXPECT_EQ(Background()->GetColor(), base);
    EXPECT_FALSE(banner->p_isPlaying());
    // Started while hidden, nothing flickers; stopping puts back the colour it was made with.
    root->Find("RestrictionAlert")->SetActive(false);
    banner->begin(false);
    banner->end();
    EXPECT_EQ(Background()->GetColor(), base);
    // An effect layer without a banner or a siren still keeps the state.
    auto* bare = AddPanel<EffectManager>(engine::SceneObject::Create("Bare"));
    bare->SetRestrictionAlert(true, true);
    EXPECT_TRUE(bare->p_restrictionAlertForever());
}

TEST_F(RestrictionAlertTest, TheTextSitsLowerInTeamModes)
{
    QeGameManager::ResetInstanceForTests();
    // The scenes get empty builders, since the test needs nothing but the current scene to be the
    // match scene.
    for (int index = 0; index <= 6; ++index)
        (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
    engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::Ingame));
    // A step of no length lets the load take effect without moving any clock. After it root,
    // effects and banner point at destroyed objects until Build() sets them again.
    Step(0.0);
    // The scene load took the effect layer with it.
    struct Case
    {
        PlayMode mode;
        float y;
    };
    for (const Case& c : {Case{PlayMode::TEAM, -75.0f}, Case{PlayMode::TEAM_PRIVATE, -75.0f}, Case{PlayMode::NORMAL, -40.0f}})
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The new match must be in place before Build(), as the text is positioned for the mode
        // that runs when the layer starts.
        Ingame::inst.reset();
        StartMatch(c.mode);
        Build();
        EXPECT_FLOAT_EQ(Text()->Owner()->LocalPosition().y, c.y);
        EXPECT_FLOAT_EQ(Text()->Owner()->LocalPosition().x, 12.0f);
    }
}

// The HUD's clock is fed once a second; the countdown writes each number and hides a second
// after 0.
TEST_F(RestrictionAlertTest, TheCountdownShowsFiveToZeroInTheWarningArea)
{
    Warn(true);
    EXPECT_FLOAT_EQ(CountdownAlpha(), 0.0f);
    std::vector<std::string> shown;
    // The clock starts at 7 so that 7 and 6 prove nothing shows above five seconds. Eight rounds
    // run and six texts are collected, 5 down to 0. Step() and the shortened RunFor together fill
    // one second, the rate at which the clock is fed.
    for (int32_t clock = 7; clock >= 0; --clock)
    {
        hud->ShowTime(clock);
        Step();
        if (CountdownAlpha() > 0.0f)
            shown.push_back(Countdown()->Text());
        RunFor(1.0 - kFrame);
    }
    Step();
    EXPECT_EQ(shown, (std::vector<std::string>{"금지구역 5초", "금지구역 4초", "금지구역 3초", "금지구역 2초",
                                               "금지구역 1초", "금지구역 0초"}));
    EXPECT_FLOAT_EQ(CountdownAlpha(), 0.0f) << "hidden a second after 0";
}

TEST_F(RestrictionAlertTest, LeavingTheWarningAreaHidesTheCountdownAtOnce)
{
    Warn(true);
    hud->ShowTime(4);
    Step();
    EXPECT_EQ(Countdown()->Text(), "금지구역 4초");
    // The clock and the warning change together with no frame between them, so the countdown meets
    // both at its next second: it writes 3 and then hides.
    hud->ShowTime(3);
    Warn(false);
    RunFor(1.0);
    EXPECT_EQ(Countdown()->Text(), "금지구역 3초") << "the number of that second is written first";
    EXPECT_FLOAT_EQ(CountdownAlpha(), 0.0f);

    // Outside a warning area, or with more than five seconds left, nothing starts.
    hud->ShowTime(2);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(CountdownAlpha(), 0.0f);
    Warn(true);
    // The clock moves from 2 to 9 before a frame runs; otherwise the warning just switched on
    // would meet the 2 and start the countdown.
    hud->ShowTime(9);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(CountdownAlpha(), 0.0f);
    // Entering again within the last seconds starts it again.
    hud->ShowTime(2);
    Step();
    EXPECT_FLOAT_EQ(CountdownAlpha(), 1.0f);
    EXPECT_EQ(Countdown()->Text(), "금지구역 2초");
}

TEST_F(RestrictionAlertTest, WithoutAHudOrAMatchNothingCountsOrBreaks)
{
    Warn(true);
    // The HUD goes first and then the match, which takes the clock away in two stages. From here
    // on hud points at a destroyed object.
    engine::DestroyImmediate(hud->Owner());
    RunFor(1.0);
    EXPECT_FLOAT_EQ(CountdownAlpha(), 0.0f);
    Ingame::inst.reset();
    effects->SetRestrictionAlert(true, false);
    // Three seconds cover the 2 s hold and the change to red, so the cycle also passes a change of
    // phase without a clock to read.
    RunFor(3.0);
    EXPECT_TRUE(banner->p_isPlaying()) << "without a clock the banner keeps the slow cycle";
}

} // namespace

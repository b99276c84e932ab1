/*
 * Drives the guide and reward popups from end to end: data goes in through SetData, clicks go to
 * the QeUIButton components, and labels, dots and page numbers are read back from the scene
 * objects. SetUp lays out both popups and the dot, adds the guide pictures, registers everything
 * and enters the lobby, after which Popups() hands out the instances. The helpers find objects by
 * name below the popup's owner, so the names in the templates and in the tests have to agree.
 */
#include "ScreenFrameworkFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "support/JsonList.h"
#include "ui/screens/QeUIL_Guide_Popup.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using GuideType = QeUIL_Guide_Popup::QeE_TYPE;

// Builds one template node. The defaults are explicit empty arrays because an empty brace list
// would make a null json, so Named("Button_Left") is a complete node with a name and nothing else.
nlohmann::json Named(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                     nlohmann::json children = nlohmann::json::array())
{
    return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
}
// Returns a finished object, which keeps a list such as {Of("A"), Of("B")} an array of two
// components whatever the brace depth around it.
nlohmann::json Of(const std::string& type)
{
    return {{"type", type}};
}

class SharedPopupsTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first: it resets the managers and registers the component types, and
        // its lobby templates are needed by EnterLobby below.
        ScreenFrameworkFixture::SetUp();
        AddTemplate("UIL_Guide_Popup.prefab",
                    {{"active", false},
                     {"components", {Of("QeUIL_Guide_Popup"), Of("UIPanel")}},
                     {"children",
                      {Named("Label_Title", {Of("UILabel")}), Named("Texture_Guide", {Of("UITexture")}),
                       Named("Label_GuideTitle", {Of("UILabel")}), Named("Label_GuideDesc", {Of("UILabel")}),
                       Named("Grid_Dots", {Of("UIGrid")}), Named("Button_Left"), Named("Button_Right")}}});
        AddTemplate("UI_Dot.prefab",
                    Named("UI_Dot", {Of("QeUI_Dot")}, {Named("Sprite_Selected", {Of("UISprite")})}));
        AddTemplate("UIL_RewardPopup.prefab",
                    {{"active", false},
                     {"components", {Of("QeUIL_RewardPopup"), Of("UIPanel")}},
                     {"children",
                      {Named("MessagePivot", {Of("UITable")},
                             {Named("Label_Title", {Of("UILabel")}), Named("Label_Desc", {Of("UILabel")})}),
                       Named("Sprite_RewardIcon", {Of("UISprite")}),
                       Named("BTN_OK", nlohmann::json::array(), {Named("Label", {Of("UILabel")})}),
                       Named("BTN_Close")}}});
        // Gives "team_guide_01.png" to "team_guide_05.png" and the same for the tournament. The
        // zero is a fixed part of the name, so this holds for pages of one digit.
        for (int page = 1; page <= 5; ++page)
        {
            AddTexture("team_guide_0" + std::to_string(page) + ".png");
            AddTexture("Tournament_Guide_0" + std::to_string(page) + ".png");
        }
        for (int page : {1, 2, 3, 4, 5}) // a fifth season-pass picture is never asked for
            AddTexture("IPass_guide_0" + std::to_string(page) + ".png");
        // The base registered its templates before these were added, so a second call is needed,
        // and it has to come before the lobby makes its UI.
        Register();
        EnterLobby();
    }

    // Text, Click and the dot helpers use the result at once, so the name must exist below the
    // popup. Hidden objects are found too, as the reward test relies on.
    engine::SceneObject* In(QeUIPopup* popup, const std::string& name) const
    {
        return popup->Owner()->FindDescendant(name);
    }
    std::string Text(QeUIPopup* popup, const std::string& name) const
    {
        return In(popup, name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    void Click(QeUIPopup* popup, const std::string& name)
    {
        // The templates give the buttons no component, so the QeUIButton found here has been added
        // by the time the popup exists.
        In(popup, name)->GetComponent<QeUIButton>()->OnClick();
        // Without the wait a second click right after this one would fall into the guard and be
        // ignored, and the paging tests click several times in a row.
        RunFor(0.6); // past the button's repeat guard
    }
    // Gives one entry per dot in child order, true when the dot and its mark are both on. A hidden
    // dot counts as false even if its mark was left on.
    std::vector<bool> Dots(QeUIPopup* popup) const
    {
        std::vector<bool> shown;
        for (engine::SceneObject* dot : In(popup, "Grid_Dots")->Children())
            shown.push_back(dot->ActiveSelf() && dot->FindDescendant("Sprite_Selected")->ActiveSelf());
        return shown;
    }
    // Counts the dots that are switched on, not the children: after a change from five pages to
    // four there are still five children but the count is 4.
    size_t VisibleDots(QeUIPopup* popup) const
    {
        size_t count = 0;
        for (engine::SceneObject* dot : In(popup, "Grid_Dots")->Children())
            count += dot->ActiveSelf() ? 1 : 0;
        return count;
    }
};

// One popup instance goes through three guide types, so SetData must also replace the title, pages
// and dots that the type before it left behind.
TEST_F(SharedPopupsTest, GuidePagesWrapAroundAndFillTheirKeys)
{
    auto* guide = Popups().p_guide();
    ASSERT_NE(guide, nullptr);
    guide->SetData(GuideType::TournamentHelp);
    EXPECT_EQ(Text(guide, "Label_Title"), "TOURNAMENT_HELP_TITLE");
    EXPECT_EQ(guide->PageCount(), 5);
    EXPECT_EQ(VisibleDots(guide), 5u);
    EXPECT_EQ(Text(guide, "Label_GuideTitle"), "TOURNAMENT_HELP_01_TITLE");
    EXPECT_EQ(Dots(guide), (std::vector<bool>{true, false, false, false, false}));

    // Page indices start at 0 while the keys and pictures start at 1, so index 1 shows "_02_"
    // texts and "Tournament_Guide_02.png".
    Click(guide, "Button_Right");
    EXPECT_EQ(Text(guide, "Label_GuideTitle"), "TOURNAMENT_HELP_02_TITLE");
    EXPECT_EQ(Text(guide, "Label_GuideDesc"), "TOURNAMENT_HELP_02_DESC");
    EXPECT_EQ(
        In(guide, "Texture_Guide")->GetComponent<engine::ui::UITexture>()->MainTexture()->Texture().name,
        "Tournament_Guide_02.png");

    // The guide stands on index 1 here. The first click goes to 0 and the second wraps to 4, the
    // last of five pages.
    Click(guide, "Button_Left");
    Click(guide, "Button_Left"); // from the first page to the last
    EXPECT_EQ(guide->PageIndex(), 4);
    EXPECT_EQ(Dots(guide), (std::vector<bool>{false, false, false, false, true}));
    Click(guide, "Button_Right"); // from the last back to the first
    EXPECT_EQ(guide->PageIndex(), 0);

    guide->SetData(GuideType::TeamGuide);
    EXPECT_EQ(Text(guide, "Label_Title"), "팀 대전 가이드");
    // From the first page this leads to index 1, and the team keys carry the bare number 2 without
    // a leading zero.
    Click(guide, "Button_Right");
    EXPECT_EQ(Text(guide, "Label_GuideTitle"), "TeamGuide/Theme/2");
    EXPECT_EQ(Text(guide, "Label_GuideDesc"), "TeamGuide/Desc/2");

    guide->SetData(GuideType::IlvennePassGuide);
    EXPECT_EQ(guide->PageCount(), 4);
    EXPECT_EQ(VisibleDots(guide), 4u); // the fifth dot stays, hidden
    EXPECT_EQ(In(guide, "Grid_Dots")->Children().size(), 5u);
    // The team guide was left on index 1. Reaching key 4 with one step to the left shows that
    // SetData went back to index 0 first; from index 1 the same click would have led to key 1.
    Click(guide, "Button_Left");
    EXPECT_EQ(Text(guide, "Label_GuideTitle"), "ILVENNEPASS_HELP_4_TITLE");
    EXPECT_EQ(Text(guide, "Label_GuideDesc"), "ILVENNEPASS_HELP_4_DESC");
}

TEST_F(SharedPopupsTest, GuideIgnoresDataThatIsNoGuideType)
{
    auto* guide = Popups().p_guide();
    // The data travels as std::any, so a wrong type compiles and has to be turned away at run
    // time. The popup then keeps an empty title and no pages.
    guide->SetData(std::string("not a guide"));
    EXPECT_EQ(Text(guide, "Label_Title"), "");
    EXPECT_EQ(guide->PageCount(), 0);
    // With a page count of 0 there is nothing to wrap round, so the click must leave the index at
    // 0.
    Click(guide, "Button_Right");
    EXPECT_EQ(guide->PageIndex(), 0);
}

TEST_F(SharedPopupsTest, RewardHidesEmptyTextsAndRunsItsActionAfterTheFadeOut)
{
    auto* reward = Popups().p_reward();
    ASSERT_NE(reward, nullptr);
    // The button's text is there before any SetData call, so it belongs to making the popup and
    // not to its data.
    EXPECT_EQ(Text(reward, "Label"), "확인");
    int called = 0;
    // This form takes a description, icon, atlas and action but no title, so the title label is
    // switched off and not just left blank.
    reward->SetData(QeUIL_RewardPopup::QeRewardInfo("Gold x100", "icon_gold", QeE_ATLAS_TYPE::Common,
                                                    [&called] { ++called; }));
    EXPECT_FALSE(In(reward, "Label_Title")->ActiveSelf());
    EXPECT_TRUE(In(reward, "Label_Desc")->ActiveSelf());
    EXPECT_EQ(Text(reward, "Label_Desc"), "Gold x100");
    auto* icon = In(reward, "Sprite_RewardIcon")->GetComponent<engine::ui::UISprite>();
    EXPECT_EQ(icon->SpriteName(), "icon_gold");

    // Pressed directly and not through Click, whose 0.6 seconds would run past the moment at which
    // the action must not have been called yet.
    In(reward, "BTN_OK")->GetComponent<QeUIButton>()->OnClick();
    EXPECT_EQ(called, 0);
    RunFor(0.5);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(reward->Owner()->ActiveSelf());

    // The same instance is filled again, this time with a title and without an action. The action
    // from the first round must be forgotten, or the counter would reach 2 after the close below.
    reward->SetData(QeUIL_RewardPopup::QeRewardInfo("Title", "Desc", "icon", QeE_ATLAS_TYPE::Common));
    EXPECT_TRUE(In(reward, "Label_Title")->ActiveSelf());
    EXPECT_EQ(Text(reward, "Label_Title"), "Title");
    In(reward, "BTN_Close")->GetComponent<QeUIButton>()->OnClick();
    RunFor(0.5);
    EXPECT_EQ(called, 1); // no action given this time
    EXPECT_FALSE(reward->Owner()->ActiveSelf());
}

} // namespace

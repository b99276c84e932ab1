/*
 * Exercises the popup dialog through its openers and checks what they build, how it looks in each
 * scene tried, and what a tap, a key or a touch then does. A test makes a popup for a scene, opens
 * a dialog, lets the fade finish with PassFade and then taps; recorded callbacks append a word to
 * calls, so the order and number of firings can be compared. Buttons refuse taps during the
 * fade-in, which is why PassFade comes between opening and tapping except where the refusal itself
 * is tested. An opened dialog replaces the content and buttons of the one before, so the tests
 * look them up again after reopening.
 */
#include "ui/popup/PopUpControl.h"

#include "PopupFixture.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/platform/InputState.h"
#include "engine/platform/KeyCode.h"
#include "engine/platform/Services.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UITable.h"
#include "support/UITestRoot.h"
#include "ui/screens/QeUIG_Loading.h"
#include "support/KeyTap.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Varnholt::Model::PurchaseMethod;

namespace
{

class PopUpControlTest : public PopupFixture
{
protected:
    // Records both callbacks, so calls tells which one ran. The button texts go in as Korean and
    // the lobby table expects them in English: "확인" becomes "OK" and "취소" becomes "Cancel".
    void OpenTwoButtons(PopUpControl* popup, PopupTitleType titleType = PopupTitleType::DEFAULT)
    {
        popup->CustomSimplePopup(
            ButtonCountType::TWO, titleType, "Title", "Body", "확인", "취소",
            [this] { calls.push_back("confirm"); }, [this] { calls.push_back("cancel"); });
    }
    // The buttons of the row from left (first) to right.
    static std::vector<engine::SceneObject*> Buttons(PopUpControl* popup)
    {
        // The pivot's children stand with the rightmost button first, so the list is reversed:
        // index 0 is confirm and, with two buttons, index 1 is cancel.
        auto buttons = Live(Find(popup, "ButtonPivot"));
        return {buttons.rbegin(), buttons.rend()};
    }
};

// The colours of each style outside battle scenes, as the look table gives them.
struct StyleLook
{
    int width;
    int height;
    engine::Color button;
    engine::Color effect;
};
StyleLook LobbyLook(PopupButtonStyle style)
{
    auto rgb = [](int r, int g, int b) { return PopupFixture::Rgb(r, g, b); };
    switch (style)
    {
    case PopupButtonStyle::BUY_GEM_BUTTON:
        return {180, 80, rgb(171, 92, 227), rgb(90, 42, 144)};
    case PopupButtonStyle::BUY_GOLD_BUTTON:
        return {180, 80, rgb(247, 148, 68), rgb(137, 77, 13)};
    // The positive and the negative small button share this size and these colours; the dialog
    // test tells them apart by IsGrey.
    default:
        return {180, 60, rgb(60, 163, 230), rgb(105, 172, 186)};
    }
}

TEST_F(PopUpControlTest, EveryDialogAssemblesItsPartsInTheLobby)
{
    struct Button
    {
        PopupButtonStyle style;
        std::string label;      // the plain label, or the option label of a buy button
        std::string optionIcon; // buy buttons only; empty hides the icon
    };
    struct Case
    {
        const char* dialog;
        // Takes the test object as well, because the lambdas capture nothing and the reward and
        // nickname dialogs need an atlas from the fixture.
        std::function<void(PopUpControl&, PopUpControlTest&)> open;
        bool closeShown;
        std::string titleLabel;
        std::vector<std::string> content; // the content slot's parts in order
        // Left empty where the content starts with another part, such as the nickname dialog's
        // image; the label checks on the first part are then skipped.
        std::string titleLine;            // the text of "firstTitle", when there is one
        std::vector<Button> buttons;      // left to right
    };
    const std::string gold = PurcharseMethodExtension::GetSpriteName(PurchaseMethod::GOLD);
    const std::string gem = PurcharseMethodExtension::GetSpriteName(PurchaseMethod::GEM);
    // An empty name would turn the expected icon of a buy button into a hidden one, and the icon
    // checks below would prove nothing.
    ASSERT_FALSE(gold.empty());
    ASSERT_FALSE(gem.empty());
    // The frame's title label and the title line in the content are separate: NOTITLE still puts
    // "Quiet" in the frame but leaves out "firstTitle". A purchase by PurchaseMethod::NONE gets an
    // ordinary button labelled "Buy" instead of an amount with an icon.
    const Case cases[] = {
        {"Error",
         [](PopUpControl& p, PopUpControlTest&) { p.Error("Oops", "Lost", nullptr); },
         false,
         "Oops",
         {"firstTitle", "Substance_0"},
         "[DD3D3D]Oops[-]",
         {{PopupButtonStyle::POSITIVE_SMALL, "OK", ""}}},
        {"CustomSimplePopup NOTITLE",
         [](PopUpControl& p, PopUpControlTest&)
         {
             p.CustomSimplePopup(ButtonCountType::TWO, PopupTitleType::NOTITLE, "Quiet", "Body", "확인",
                                 "취소", nullptr, nullptr);
         },
         false,
         "Quiet",
         {"Substance_0"},
         "",
         {{PopupButtonStyle::POSITIVE_SMALL, "OK", ""}, {PopupButtonStyle::NEGATIVE_SMALL, "Cancel", ""}}},
        {"TwoButtonAlert",
         [](PopUpControl& p, PopUpControlTest&) { p.TwoButtonAlert("Sure?", "Body", nullptr, nullptr); },
         false,
         "Sure?",
         {"firstTitle", "Substance_0"},
         "[438AD3]Sure?[-]",
         {{PopupButtonStyle::POSITIVE_SMALL, "OK", ""}, {PopupButtonStyle::NEGATIVE_SMALL, "Cancel", ""}}},
        {"RewardPopup2",
         [](PopUpControl& p, PopUpControlTest& t)
         { p.RewardPopup2("Well done", "", 12345, t.Atlas(QeE_ATLAS_TYPE::LobbyUI), "Icon_Wide"); },
         false,
         "",
         {"Substance_0", "PopupLobbyReward"},
         "",
         {{PopupButtonStyle::POSITIVE_SMALL, "OK", ""}}},
        {"PurcharsePopup GOLD",
         [](PopUpControl& p, PopUpControlTest&)
         { p.PurcharsePopup("Shop", "First", "Second", 1500, PurchaseMethod::GOLD, nullptr, nullptr, 22); },
         true,
         "Shop",
         {"firstTitle", "Substance_0", "Substance_1"},
         "[438AD3]Shop[-]",
         {{PopupButtonStyle::BUY_GOLD_BUTTON, "1500", gold}}},
        {"PurcharsePopup NONE",
         [](PopUpControl& p, PopUpControlTest&)
         { p.PurcharsePopup("Shop", "First", "Second", 0, PurchaseMethod::NONE, nullptr, nullptr, 22); },
         true,
         "Shop",
         {"firstTitle", "Substance_0", "Substance_1"},
         "[438AD3]Shop[-]",
         {{PopupButtonStyle::POSITIVE_SMALL, "Buy", ""}}},
        {"InputPopup",
         [](PopUpControl& p, PopUpControlTest&) {
             p.InputPopup(engine::ui::KeyboardType::Default, "Name", "Enter it", "변경", false, nullptr,
                          nullptr);
         },
         false,
         "Name",
         {"firstTitle", "Substance_0", "PopupInput"},
         "[438AD3]Name[-]",
         {{PopupButtonStyle::POSITIVE_SMALL, "Change", ""},
          {PopupButtonStyle::NEGATIVE_SMALL, "Cancel", ""}}},
        {"NicknameChangePopup",
         [](PopUpControl& p, PopUpControlTest& t)
         {
             // The title goes to the frame only, and an image takes the place of the title line.
             // The caption "변경" does not show either, since the buy button carries the price.
             p.NicknameChangePopup(engine::ui::KeyboardType::Default, "Nick", "Pick one", 300,
                                   PurchaseMethod::GEM, t.Atlas(QeE_ATLAS_TYPE::LobbyUI), "Icon_Small",
                                   "변경", false, nullptr, nullptr);
         },
         true,
         "Nick",
         {"PopupImage", "Substance_0", "PopupInput"},
         "",
         {{PopupButtonStyle::BUY_GEM_BUTTON, "300", gem}}},
        {"PurchasePresetGroupPopup",
         [](PopUpControl& p, PopUpControlTest&)
         {
             // The button again shows the price, 800, with the gold icon, and not the caption that
             // is passed in.
             p.PurchasePresetGroupPopup(engine::ui::KeyboardType::Default, "Preset", "Name it", 800,
                                        PurchaseMethod::GOLD, "구매하기", false, nullptr, nullptr);
         },
         true,
         "Preset",
         {"firstTitle", "Substance_0", "PopupInput"},
         "[438AD3]Preset[-]",
         {{PopupButtonStyle::BUY_GOLD_BUTTON, "800", gold}}},
        {"ChangePresetGroupNamePopup",
         [](PopUpControl& p, PopUpControlTest&)
         {
             p.ChangePresetGroupNamePopup(engine::ui::KeyboardType::Default, "Rename", "New name", "변경",
                                          false, nullptr, nullptr);
         },
         true,
         "Rename",
         {"firstTitle", "Substance_0", "PopupInput"},
         "[438AD3]Rename[-]",
         {{PopupButtonStyle::POSITIVE_SMALL, "Change", ""}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dialog);
        // Each case gets a popup of its own, so nothing left over from an earlier dialog can
        // satisfy a later check.
        PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
        ASSERT_NE(popup, nullptr);
        c.open(*popup, *this);
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_EQ(Find(popup, "Default/Btn_Close")->ActiveSelf(), c.closeShown);
        EXPECT_EQ(LabelOf(Find(popup, "Default/Label_Title"))->Text(), c.titleLabel);

        auto content = Live(Find(popup, "ContentPivot"));
        EXPECT_EQ(Names(content), c.content);
        // The names above are checked with EXPECT, which does not stop the test, so the content
        // may still be empty here and indexing needs the guard.
        if (!c.titleLine.empty() && !content.empty())
        {
            EXPECT_EQ(LabelOf(content[0])->Text(), c.titleLine);
            EXPECT_EQ(LabelOf(content[0])->FontSize(), 30);
            EXPECT_EQ(LabelOf(content[0])->Width(), 580);
        }

        auto buttons = Buttons(popup);
        // An ASSERT, because the loop below indexes c.buttons by the number of buttons found.
        ASSERT_EQ(buttons.size(), c.buttons.size());
        for (size_t index = 0; index < buttons.size(); ++index)
        {
            SCOPED_TRACE(index);
            const Button& expected = c.buttons[index];
            engine::SceneObject* made = buttons[index];
            // Names count up to 0 at the right end: of two buttons the left is 0 - 2 + 1 = -1 and
            // the right 1 - 2 + 1 = 0, and a single button is 0. The casts keep the sum signed; in
            // size_t the -1 would wrap round to a huge value.
            const int name = static_cast<int>(index) - static_cast<int>(buttons.size()) + 1;
            EXPECT_EQ(made->Name(), "Button_" + std::to_string(name));
            const StyleLook look = LobbyLook(expected.style);
            engine::ui::UISprite* sprite = SpriteOf(made);
            EXPECT_EQ(sprite->SpriteName(), "Popup_Button");
            EXPECT_EQ(sprite->Width(), look.width);
            EXPECT_EQ(sprite->Height(), look.height);
            EXPECT_TRUE(sprite->GetColor().ApproxEquals(look.button));
            EXPECT_EQ(sprite->Type(), engine::ui::SpriteType::Sliced);
            // Stops the test before the name is read through a null atlas.
            ASSERT_NE(sprite->Atlas(), nullptr);
            EXPECT_EQ(sprite->Atlas()->Name(), "LobbyUI");
            EXPECT_EQ(sprite->IsGrey(), expected.style == PopupButtonStyle::NEGATIVE_SMALL);
            // Buy buttons use the option label and icon, the others the plain label:
            // BUY_GOLD_BUTTON with "1500" gives false, POSITIVE_SMALL with "Buy" and no icon gives
            // true. Only one of the two label objects may be active, whichever way it falls.
            const bool plain = expected.optionIcon.empty() &&
                               expected.style != PopupButtonStyle::BUY_GOLD_BUTTON &&
                               expected.style != PopupButtonStyle::BUY_GEM_BUTTON;
            EXPECT_EQ(made->Find("Button_Label")->ActiveSelf(), plain);
            EXPECT_EQ(made->Find("Option_Label")->ActiveSelf(), !plain);
            if (plain)
            {
                EXPECT_EQ(LabelOf(made, "Button_Label")->Text(), expected.label);
                EXPECT_TRUE(LabelOf(made, "Button_Label")->EffectColor().ApproxEquals(look.effect));
            }
            else
            {
                EXPECT_EQ(LabelOf(made, "Option_Label")->Text(), expected.label);
                EXPECT_TRUE(LabelOf(made, "Option_Label")->EffectColor().ApproxEquals(look.effect));
                EXPECT_EQ(made->Find("Option_Icon")->ActiveSelf(), !expected.optionIcon.empty());
                EXPECT_EQ(SpriteOf(made, "Option_Icon")->SpriteName(), expected.optionIcon);
                EXPECT_EQ(made->Find("Option_Label")->LocalPosition().x, -13.0f);
            }
        }
    }
}

TEST_F(PopUpControlTest, ButtonsInBattleScenesTakeTheInMatchLookAndMakeNoClick)
{
    // Both battle scenes are held to the same expectations, down to the atlas name.
    for (QeE_GAMESCENE_TYPE scene : {QeE_GAMESCENE_TYPE::Ingame, QeE_GAMESCENE_TYPE::Observer})
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(scene)));
        PopUpControl* popup = MakePopup(scene);
        popup->PurcharsePopup("Shop", "First", "Second", 1500, PurchaseMethod::GOLD, nullptr, nullptr, 22);
        auto buttons = Buttons(popup);
        ASSERT_EQ(buttons.size(), 1u);
        engine::ui::UISprite* sprite = SpriteOf(buttons[0]);
        EXPECT_EQ(sprite->SpriteName(), "Ingame_Main_Btn_CommonPop");
        EXPECT_EQ(sprite->Width(), 180);
        EXPECT_EQ(sprite->Height(), 80) << "the size still follows the style";
        EXPECT_TRUE(sprite->GetColor().ApproxEquals(engine::Color::White()));
        EXPECT_EQ(sprite->Atlas()->Name(), "IngameUI_1st");
        EXPECT_TRUE(LabelOf(buttons[0], "Option_Label")->EffectColor().ApproxEquals(Rgb(107, 53, 37)));
        EXPECT_FALSE(buttons[0]->GetComponent<TessTweenButton>()->enabledFx);

        // Opened on the same popup over the purchase dialog. The buttons are fetched again, since
        // the earlier pointers belong to the row being replaced.
        popup->TwoButtonAlert("Sure?", "Body", nullptr, nullptr);
        buttons = Buttons(popup);
        ASSERT_EQ(buttons.size(), 2u);
        engine::ui::UILabel* cancel = LabelOf(buttons[1], "Button_Label");
        EXPECT_TRUE(cancel->GetColor().ApproxEquals(Rgb(217, 196, 184)));
        // Its press darkening starts from that colour, so a release brings it back.
        auto* press = cancel->Owner()->GetComponent<engine::TweenColor>();
        ASSERT_NE(press, nullptr);
        EXPECT_TRUE(press->From().ApproxEquals(Rgb(217, 196, 184)));
        // ResetLook brings back what the button remembers as its resting look, so the in-match
        // colour has to have been taken up there too, not only set on the label.
        buttons[1]->GetComponent<TessTweenButton>()->ResetLook();
        EXPECT_TRUE(cancel->GetColor().ApproxEquals(Rgb(217, 196, 184))) << "a reset of the look keeps it";
        EXPECT_FALSE(SpriteOf(buttons[1])->IsGrey()) << "only the lobby greys the cancel button";
        // Body lines take the in-match colour; no title line is ever shown in the content.
        EXPECT_EQ(Names(Live(Find(popup, "ContentPivot"))), std::vector<std::string>{"Substance_0"});
        // In battle the body is wrapped in a colour tag, while the lobby shows it as plain "Body".
        EXPECT_EQ(LabelOf(Live(Find(popup, "ContentPivot"))[0])->Text(), "[B9B1A3FF]Body[-]");
    }
}

TEST_F(PopUpControlTest, TitleLineByType)
{
    struct Case
    {
        PopupTitleType type;
        std::string line; // empty: none
    };
    // The last case is a value beyond the three types before it and falls back to a white line.
    const Case cases[] = {{PopupTitleType::DEFAULT, "[438AD3]Title[-]"},
                          {PopupTitleType::ERROR, "[DD3D3D]Title[-]"},
                          {PopupTitleType::NOTITLE, ""},
                          {static_cast<PopupTitleType>(7), "[FFFFFF]Title[-]"}};
    // One popup serves the whole table, so the counts of 1 and 2 also show that reopening drops
    // the earlier content instead of adding to it.
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(engine::Enum<PopupTitleType>::ToUnderlying(c.type));
        OpenTwoButtons(popup, c.type);
        auto content = Live(Find(popup, "ContentPivot"));
        ASSERT_EQ(content.size(), c.line.empty() ? 1u : 2u);
        if (!c.line.empty())
        {
            EXPECT_EQ(LabelOf(content[0])->Text(), c.line);
        }
        EXPECT_EQ(LabelOf(content.back())->Text(), "Body");
    }
    // An empty title shows no line either.
    popup->CustomSimplePopup(ButtonCountType::ONE, PopupTitleType::DEFAULT, "", "Body", "확인", "취소",
                             nullptr, nullptr);
    EXPECT_EQ(Names(Live(Find(popup, "ContentPivot"))), std::vector<std::string>{"Substance_0"});
    // ONE makes a single button even though a cancel text is passed along.
    ASSERT_EQ(Buttons(popup).size(), 1u);
}

TEST_F(PopUpControlTest, CallbacksFireOncePerShowingWhicheverButtonIsTapped)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    popup->TwoButtonAlert(
        "Sure?", "Body", [this] { calls.push_back("confirm"); }, [this] { calls.push_back("cancel"); });
    // No frame is stepped between opening and this check, so the fade-in is still under way for
    // the tap that follows.
    ASSERT_TRUE(popup->IsFading());
    // While it fades in, the close step is skipped and the wrapped callback refuses.
    Tap(Buttons(popup)[0]);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_TRUE(logs->Contains("[PopupControl]IsFading"));

    PassFade();
    Tap(Buttons(popup)[0]);
    EXPECT_FALSE(popup->IsOpen());
    Tap(Buttons(popup)[1]); // quickly after, during the fade-out
    Tap(Find(popup, "Back_Shade"));
    // Confirm has used up the single firing of this showing, so neither the cancel button nor the
    // shade adds an entry.
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    PassFade();
    // IsOpen is already false right after the tap; the object itself is expected to be inactive
    // only once the fade-out has passed.
    EXPECT_FALSE(popup->Owner()->ActiveSelf());

    // The next showing has its own single firing.
    popup->TwoButtonAlert(
        "Again", "Body", [this] { calls.push_back("confirm"); }, [this] { calls.push_back("cancel"); });
    PassFade();
    EXPECT_TRUE(popup->Owner()->ActiveSelf());
    // Cancel is tapped this time, so the new entry shows both that the limit was reset by
    // reopening and that each button keeps its own callback.
    Tap(Buttons(popup)[1]);
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "cancel"}));
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopUpControlTest, CloseSoundsPerScene)
{
    struct Case
    {
        QeE_GAMESCENE_TYPE scene;
        std::vector<QeE_SOUND_FX_TYPE> shade;  // closing by the shade
        std::vector<QeE_SOUND_FX_TYPE> button; // closing by the OK button
    };
    // The lobby's OK button starts one effect more than the shade, ahead of the closing one. In
    // battle both ways of closing sound the same, and in the start scene both are silent.
    const Case cases[] = {
        {QeE_GAMESCENE_TYPE::LobbyScene,
         {QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE},
         {QeE_SOUND_FX_TYPE::UI_POPUP_OPEN, QeE_SOUND_FX_TYPE::UI_POPUP_CLOSE}},
        {QeE_GAMESCENE_TYPE::Ingame, {QeE_SOUND_FX_TYPE::UI_BTN_WEAK}, {QeE_SOUND_FX_TYPE::UI_BTN_WEAK}},
        {QeE_GAMESCENE_TYPE::StartScene, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(c.scene)));
        PopUpControl* popup = MakePopup(c.scene);
        // Error takes one callback, and the shade runs it just as the OK button does.
        popup->Error("Oops", "Lost", [this] { calls.push_back("error"); });
        PassFade();
        // Cleared after the fade-in, so that only effects started by the closing tap are compared.
        sound->ClearLog();
        Tap(Find(popup, "Back_Shade"));
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(sound->StartedEffects(), c.shade);
        PassFade();

        popup->Error("Oops", "Lost", [this] { calls.push_back("error"); });
        PassFade();
        sound->ClearLog();
        Tap(Buttons(popup)[0]);
        EXPECT_FALSE(popup->IsOpen());
        EXPECT_EQ(sound->StartedEffects(), c.button);
        PassFade();
    }
    // Three scenes with two showings each, one closed by the shade and one by the button, make
    // six.
    EXPECT_EQ(calls.size(), 6u) << "the callback ran once per showing";
}

TEST_F(PopUpControlTest, TheStartSceneDressesTheFrameInTheTitleAtlas)
{
    struct Case
    {
        QeE_GAMESCENE_TYPE scene;
        std::string atlas;
    };
    const Case cases[] = {{QeE_GAMESCENE_TYPE::StartScene, "Title"},
                          {QeE_GAMESCENE_TYPE::Ingame, "IngameUI_1st"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(c.scene)));
        // No dialog is opened here: the frame has to have its atlas as soon as the popup is made.
        PopUpControl* popup = MakePopup(c.scene);
        for (const char* path : {"Back_Shade", "Default/Btn_Close", "Default/Bg"})
            EXPECT_EQ(SpriteOf(Find(popup, path))->AtlasName(), c.atlas) << path;
    }
    EXPECT_FALSE(logs->Contains("[LocalizationDB]")) << "the empty builder looks no text up";
}

TEST_F(PopUpControlTest, ShowingInTheLobbyHidesTheLoadingOverlay)
{
    // The lobby takes the overlay down and the battle scene leaves it up, so the expected value
    // flips with the scene.
    for (QeE_GAMESCENE_TYPE scene : {QeE_GAMESCENE_TYPE::LobbyScene, QeE_GAMESCENE_TYPE::Ingame})
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(scene)));
        PopUpControl* popup = MakePopup(scene);
        QeUIG_Loading* loading = UI().p_loading();
        ASSERT_NE(loading, nullptr);
        // Shown before the dialog opens, and confirmed by the ASSERT, so that there is something
        // to hide.
        loading->Show(true);
        ASSERT_TRUE(loading->p_isLoading());
        popup->Error("Oops", "Lost", nullptr);
        EXPECT_EQ(loading->p_isLoading(), scene != QeE_GAMESCENE_TYPE::LobbyScene);
        // Taken down by hand, since the battle round leaves it showing.
        loading->Show(false);
    }
}

TEST_F(PopUpControlTest, WithIsExceptionTheCloseButtonAndShadeRunCancelAndLeaveItOpen)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    // The true argument turns the exception on: the close button and the shade then run cancel
    // without closing, while the buttons of the row close as usual.
    auto open = [&]
    {
        popup->InputPopup(
            engine::ui::KeyboardType::NumberPad, "Code", "Enter it", "확인", true,
            [this] { calls.push_back("confirm:" + PopUpControl::inst()->GetInputValue()); },
            [this] { calls.push_back("cancel"); });
    };
    open();
    // The flag is down again by the time the opener returns, so it cannot be read later to tell
    // whether this showing is an exception.
    EXPECT_FALSE(popup->isException) << "cleared before the buttons are made";
    auto* input = Find(popup, "ContentPivot/PopupInput")->GetComponent<engine::ui::UIInput>();
    EXPECT_EQ(input->GetKeyboardType(), engine::ui::KeyboardType::NumberPad);
    PassFade();

    engine::SceneObject* close = Find(popup, "Default/Btn_Close");
    close->SetActive(true); // the input dialog hides it; a screen may show it
    Tap(close);
    Tap(Find(popup, "Back_Shade"));
    // Two entries from one showing: the limit of one firing does not hold for these two controls,
    // as the popup stays open.
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "cancel"}));
    EXPECT_TRUE(popup->IsOpen());

    input->SetValue("1234");
    EXPECT_EQ(popup->GetInputValue(), "1234");
    // The confirm callback reads the input when it fires, so the text must still be there at that
    // moment for calls to get "confirm:1234".
    Tap(Buttons(popup)[0]);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(calls.back(), "confirm:1234");
    PassFade();

    open();
    PassFade();
    // Looked up again, because the second showing has its own content and the earlier pointer
    // belongs to the first.
    Find(popup, "ContentPivot/PopupInput")->GetComponent<engine::ui::UIInput>()->SetValue("99");
    popup->ClearInput();
    EXPECT_EQ(popup->GetInputValue(), "");
    Tap(Buttons(popup)[1]);
    EXPECT_FALSE(popup->IsOpen()) << "Cancel closes too";
    // The entry before this one was "confirm:1234", so a trailing "cancel" can only come from this
    // tap.
    EXPECT_EQ(calls.back(), "cancel");
}

TEST_F(PopUpControlTest, RewardPopupsButtonOnlyClosesAndTheRewardPartFollowsTheTitle)
{
    struct Case
    {
        std::string rewardTitle;
        const char* sprite;
        std::string part;
        float scale;
    };
    // An empty reward title goes with the lobby part, which has no Label_Reward; a given title
    // goes with the other part and fills that label. The expected icon scale differs between the
    // two as well.
    const Case cases[] = {{"", "Icon_Wide", "PopupLobbyReward", 0.8f},
                          {"Gold", "Icon_Small", "PopupReward", 1.0f}};
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.part);
        // The in-match atlas is handed in while the scene is the lobby, so the atlas check below
        // shows that the icon follows the argument and not the scene.
        popup->RewardPopup2("Well done", c.rewardTitle, 1234567, Atlas(QeE_ATLAS_TYPE::IngameUI_1st),
                            c.sprite);
        engine::SceneObject* reward = Find(popup, "ContentPivot/" + c.part);
        ASSERT_NE(reward, nullptr);
        // Reward amounts are grouped in thousands, unlike the price "1500" on a buy button.
        EXPECT_EQ(LabelOf(reward, "Label_Number")->Text(), "1,234,567");
        engine::SceneObject* titleLabel = reward->Find("Label_Reward");
        EXPECT_EQ(titleLabel != nullptr, !c.rewardTitle.empty());
        if (titleLabel != nullptr)
        {
            EXPECT_EQ(LabelOf(titleLabel)->Text(), c.rewardTitle);
        }
        engine::ui::UISprite* icon = SpriteOf(reward, "Icon");
        EXPECT_EQ(icon->SpriteName(), c.sprite);
        EXPECT_EQ(icon->Atlas()->Name(), "IngameUI_1st");
        EXPECT_FLOAT_EQ(icon->Owner()->LocalScale().x, c.scale);

        PassFade();
        auto buttons = Buttons(popup);
        ASSERT_EQ(buttons.size(), 1u);
        // The opener takes no callback, so closing is all there is to check for this tap.
        Tap(buttons[0]);
        EXPECT_FALSE(popup->IsOpen()) << "its single button closes the popup";
        PassFade();
        EXPECT_FALSE(popup->Owner()->ActiveSelf());
    }
}

TEST_F(PopUpControlTest, ADialogDuringTheFadeOutFadesBackIn)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    OpenTwoButtons(popup);
    PassFade();
    // With two buttons, a tap on the shade counts as cancel.
    Tap(Find(popup, "Back_Shade"));
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
    ASSERT_TRUE(popup->IsFading());
    // Opened while the fade-out still runs. The hiding that waits at its end has to be dropped, or
    // the object would go inactive under the new dialog during the PassFade below.
    OpenTwoButtons(popup, PopupTitleType::NOTITLE);
    PassFade();
    EXPECT_TRUE(popup->Owner()->ActiveSelf()) << "the cancelled fade-out hides nothing";
    EXPECT_TRUE(popup->IsOpen());
    Tap(Buttons(popup)[0]);
    // The first showing had already fired, so the second entry also shows that reopening during a
    // fade-out allows a new firing.
    EXPECT_EQ(calls, (std::vector<std::string>{"cancel", "confirm"}));
}

TEST_F(PopUpControlTest, RealTapsOnTheButtonsAndBesideThePopup)
{
    EnterScene(QeE_GAMESCENE_TYPE::Ingame);
    // The popup hangs under a test root here, because the touches are aimed at points on the
    // screen and have to find their target by position instead of being sent to an object.
    engine::UITestRoot root(services);
    PopUpControl* popup = AttachPopup(root.Root());
    ASSERT_NE(popup, nullptr);
    // A frame is stepped after each phase, so that the press is handled before the release
    // arrives.
    auto tap = [&](engine::Vector2 point)
    {
        services.Input().InjectTouch(0, engine::TouchPhase::Began, point.ToPoint2(), 0);
        Step();
        services.Input().InjectTouch(0, engine::TouchPhase::Ended, point.ToPoint2(), 0);
        Step();
    };
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        OpenTwoButtons(popup);
        // Besides letting taps through, this gives the row time to be laid out; the screen point
        // of a button is read only afterwards.
        PassFade();
        auto buttons = Buttons(popup);
        ASSERT_EQ(buttons.size(), 2u);
        if (round == 0)
            tap(root.ScreenPointOf(*buttons[0])); // OK, on the left of the laid-out row
        else
            tap(root.ScreenPoint({-600.0f, 330.0f})); // the shade, beside the frame
        EXPECT_FALSE(popup->IsOpen());
        PassFade();
    }
    // Round 0 hits OK and round 1 the shade, which runs cancel.
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm", "cancel"}));
}

TEST_F(PopUpControlTest, ReturnTapsTheFirstButton)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::Ingame);
    OpenTwoButtons(popup);
    PassFade();
    // Goes in as a key with no pointer involved. With two buttons the first one is confirm, so
    // that is the entry expected.
    vhtest::TapKey(engine::KeyCode::Return);
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(PopUpControlTest, TheRowAndTheContentAreLaidOutTwoFrameEndsLater)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::LobbyScene);
    OpenTwoButtons(popup);
    // Lets the layout of the first showing pass before the counters are attached, so that they
    // count the second showing only.
    PassFade();
    int rows = 0;
    int tables = 0;
    // Both lambdas write to counters on this stack frame; the counters are declared before the
    // tokens and so outlive them.
    auto rowToken =
        Find(popup, "ButtonPivot")->GetComponent<engine::ui::UIGrid>()->OnReposition().Add([&] { ++rows; });
    auto tableToken = Find(popup, "ContentPivot")
                          ->GetComponent<engine::ui::UITable>()
                          ->OnReposition()
                          .Add([&] { ++tables; });
    // Opened over a dialog that is still showing, so the layout checked below is that of a
    // replaced row and a replaced content.
    popup->TwoButtonAlert("Next", "Body", nullptr, nullptr);
    Step();
    EXPECT_EQ(rows, 0) << "not at the first frame end";
    EXPECT_EQ(tables, 0);
    Step();
    // Grid and table are both laid out by the second step, once each, so positions may be read
    // from here on.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(tables, 1);
    auto buttons = Buttons(popup);
    auto content = Live(Find(popup, "ContentPivot"));
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_EQ(content.size(), 2u);
    EXPECT_LT(buttons[0]->LocalPosition().x, buttons[1]->LocalPosition().x) << "confirm on the left";
    EXPECT_GT(content[0]->LocalPosition().y, content[1]->LocalPosition().y) << "the title above the body";
    EXPECT_EQ(Find(popup, "ContentPivot")->LocalPosition().y, 50.0f);
    RunFrames(3);
    EXPECT_EQ(rows, 1) << "once per showing";
    EXPECT_FALSE(logs->Contains("content table is null"));
}

TEST_F(PopUpControlTest, AMissingContentTableIsLoggedAtLayout)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::Ingame);
    // The table is removed before InitConnectObject runs, so that the popup makes its connections
    // with no table there.
    engine::DestroyImmediate(Find(popup, "ContentPivot")->GetComponent<engine::ui::UITable>());
    popup->InitConnectObject();
    OpenTwoButtons(popup);
    // The first frame end is still too early for the layout, so nothing may be logged yet; the
    // second one brings the error.
    Step();
    EXPECT_FALSE(logs->Contains("content table is null"));
    Step();
    // The parentheses matter: they give 38 exclamation marks, whereas braces would make a string
    // of two characters.
    EXPECT_TRUE(logs->Contains("[PopUpContol.ResetPosition] content table is null" + std::string(38, '!')));
    // A battle scene leaves the title line out, so the body is the one part expected even though a
    // title was passed.
    EXPECT_EQ(Names(Live(Find(popup, "ContentPivot"))), std::vector<std::string>{"Substance_0"})
        << "the content is made, only not laid out";
}

} // namespace

/*
 * Builds popup parts from filled-in descriptors and checks the scene objects, sizes, texts and
 * sprites that result. The tests start by calling Enter, which loads a scene and makes three slot
 * objects; most then fill a PopupInfos, let it create its parts under those slots and read the
 * slots' live children back. Two tests also put a PopUpControl from the shipped layout in the
 * scene, one to tap a button and one to run its dialogs for logged faults. The builder test shows
 * nothing and reads just the descriptors the builders hold.
 */
#include "ui/popup/PopupParts.h"

#include "PopupFixture.h"
#include "engine/ui/UIInput.h"
#include "ui/popup/PopupBuilder.h"
#include "ui/popup/PopupInfos.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using Varnholt::Model::PopupImageInfo;
using Varnholt::Model::PopupInfos;
using Varnholt::Model::PopupInputInfo;
using Varnholt::Model::PopupSubstanceInfo;
using Varnholt::Model::PopupTooltipInfo;

namespace
{

// The parts made straight from a descriptor under plain slot objects.
class PopupPartsTest : public PopupFixture
{
protected:
    // The scene is loaded first so that the slots are made in it. A second call points the three
    // members at fresh, empty objects, which the tests that loop over scenes rely on: their name
    // checks would otherwise also see the parts of the pass before.
    void Enter(QeE_GAMESCENE_TYPE scene)
    {
        if (scene == QeE_GAMESCENE_TYPE::LobbyScene)
            EnterLobby();
        else
            EnterScene(scene);
        content = engine::SceneObject::Create("Content");
        buttons = engine::SceneObject::Create("Buttons");
        tooltips = engine::SceneObject::Create("Tooltips");
    }

    // Null until Enter has run, so a test must call it before handing these to a Create call. The
    // fixture does not delete them.
    engine::SceneObject* content = nullptr;
    engine::SceneObject* buttons = nullptr;
    engine::SceneObject* tooltips = nullptr;
};

TEST_F(PopupPartsTest, BodyLinesSizeByOverflowAndMailLinesUseTheirGroup)
{
    Enter(QeE_GAMESCENE_TYPE::LobbyScene);
    // With no space in it, this line can wrap only by breaking inside the word.
    const std::string longLine(300, 'a');
    PopupInfos infos;
    // The optional third argument picks the kind of line: none for a growing label, an overflow
    // mode for a label of fixed size, or an icon name for a mail line. Text and empty text are
    // given for the first two kinds, and a line's place in the list becomes the number in its
    // name.
    infos.SetSubstance({PopupSubstanceInfo(longLine, 25), PopupSubstanceInfo("", 25),
                        PopupSubstanceInfo("Short", 28, engine::ui::Overflow::ShrinkContent),
                        PopupSubstanceInfo("", 25, engine::ui::Overflow::ShrinkContent),
                        PopupSubstanceInfo("You have mail", 25, std::string("Icon_Mail"))});
    infos.Create(content, buttons, tooltips, {}, false);
    auto lines = Live(content);
    // Stops the test on a mismatch, because the checks below index lines[0] to lines[4].
    ASSERT_EQ(Names(lines), (std::vector<std::string>{"Substance_0", "Substance_1", "Substance_2",
                                                      "Substance_3", "Substance_4"}));

    engine::ui::UILabel* grown = LabelOf(lines[0]);
    EXPECT_EQ(grown->Width(), 580);
    EXPECT_GT(grown->Height(), 70) << "a long line wraps and its label grows";
    EXPECT_GT(grown->PrintedLines().size(), 1u);

    // An empty line is 580 wide with the label's own height (not the 70 of a shrinking line);
    // a short shrinking line is 580 x 70.
    engine::ui::UILabel* empty = LabelOf(lines[1]);
    EXPECT_EQ(empty->Width(), 580);
    EXPECT_LT(empty->Height(), 70);
    EXPECT_EQ(LabelOf(lines[3])->Width(), 580);
    engine::ui::UILabel* shrink = LabelOf(lines[2]);
    EXPECT_EQ(shrink->Width(), 580);
    EXPECT_EQ(shrink->Height(), 70);
    EXPECT_EQ(shrink->FontSize(), 28);
    EXPECT_EQ(shrink->GetOverflow(), engine::ui::Overflow::ShrinkContent);
    // The four lines without an icon keep their Bg group hidden; only the mail line turns it on.
    for (int index = 0; index < 4; ++index)
        EXPECT_FALSE(lines[static_cast<size_t>(index)]->Find("Bg")->ActiveSelf());

    engine::SceneObject* mail = lines[4];
    EXPECT_TRUE(mail->Find("Bg")->ActiveSelf());
    // A mail line writes its text to the label inside Bg and leaves its own label empty, so the
    // text does not appear twice.
    EXPECT_EQ(LabelOf(mail)->Text(), "");
    EXPECT_EQ(LabelOf(mail, "Bg/Label")->Text(), "You have mail");
    EXPECT_EQ(SpriteOf(mail, "Bg/Icon")->SpriteName(), "Icon_Mail");
}

TEST_F(PopupPartsTest, TooltipOnlyWithContentsAndATapTogglesThem)
{
    Enter(QeE_GAMESCENE_TYPE::LobbyScene);
    PopupInfos none;
    none.SetTooltipContents(PopupTooltipInfo(""));
    none.Create(content, buttons, tooltips, {}, false);
    EXPECT_TRUE(Live(tooltips).empty());

    // The same slot can be used again because the empty description above left nothing in it.
    PopupInfos infos;
    infos.SetTooltipContents(PopupTooltipInfo("Spent first"));
    infos.Create(content, buttons, tooltips, {}, false);
    auto made = Live(tooltips);
    ASSERT_EQ(Names(made), std::vector<std::string>{"tooltip"});
    EXPECT_EQ(LabelOf(made[0], "Contents/Label")->Text(), "Spent first");
    // Held across both taps: a tap switches this same object on or off and does not build it anew.
    engine::SceneObject* contents = made[0]->Find("Contents");
    EXPECT_FALSE(contents->ActiveSelf());
    Tap(made[0]);
    EXPECT_TRUE(contents->ActiveSelf());
    Tap(made[0]);
    EXPECT_FALSE(contents->ActiveSelf());
}

TEST_F(PopupPartsTest, TransferInputSitsAfterTheFirstLine)
{
    Enter(QeE_GAMESCENE_TYPE::LobbyScene);
    PopupInfos infos;
    infos.SetSubstance({PopupSubstanceInfo("Code", 25), PopupSubstanceInfo("Hint", 25)});
    infos.SetInput(PopupInputInfo(engine::ui::KeyboardType::ASCIICapable));
    // The input goes between the lines rather than at the end, so with two lines the children read
    // line, input, line.
    engine::ui::UIInput* input = infos.CreateTransferInput(content, buttons, {}, false);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(Names(Live(content)), (std::vector<std::string>{"Substance_0", "PopupInput", "Substance_1"}));
    EXPECT_EQ(input->GetKeyboardType(), engine::ui::KeyboardType::ASCIICapable);

    // Without any lines there is no first line to sit after, and the input is still made, as the
    // sole child.
    engine::SceneObject* alone = engine::SceneObject::Create("Alone");
    PopupInfos bare;
    bare.SetInput(PopupInputInfo(engine::ui::KeyboardType::Default));
    EXPECT_NE(bare.CreateTransferInput(alone, buttons, {}, false), nullptr);
    EXPECT_EQ(Names(Live(alone)), std::vector<std::string>{"PopupInput"});
    PopupInfos without;
    EXPECT_EQ(without.CreateWithInput(alone, buttons, {}, false), nullptr)
        << "no input description, no input";
}

TEST_F(PopupPartsTest, InputAndImageDressForTheScene)
{
    // What one scene should give: the size and sprite of the input's frame, the atlas it draws
    // from, and whether the Bg object behind it is active.
    struct Case
    {
        QeE_GAMESCENE_TYPE scene;
        int width;
        int height;
        const char* frame;
        const char* atlas;
        bool backing;
    };
    const Case cases[] = {{QeE_GAMESCENE_TYPE::LobbyScene, 354, 46, "Text_Box", "LobbyUI", false},
                          {QeE_GAMESCENE_TYPE::Ingame, 440, 80, "Ingame_Common_Frame", "IngameUI_1st", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(c.scene)));
        Enter(c.scene);
        PopupInfos infos;
        infos.SetInput(PopupInputInfo(engine::ui::KeyboardType::EmailAddress));
        // The picture names the lobby atlas in both scenes, while the frame's atlas is expected to
        // follow the scene.
        infos.SetImage(PopupImageInfo(Atlas(QeE_ATLAS_TYPE::LobbyUI), "Icon_Wide"));
        // Called before CreateWithInput, as the children are expected in that order.
        infos.AddImage(content);
        engine::ui::UIInput* input = infos.CreateWithInput(content, buttons, {}, false);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->GetKeyboardType(), engine::ui::KeyboardType::EmailAddress);
        engine::SceneObject* part = input->Owner();
        engine::ui::UISprite* frame = SpriteOf(part, "Bg_Sub");
        EXPECT_EQ(frame->Width(), c.width);
        EXPECT_EQ(frame->Height(), c.height);
        EXPECT_EQ(frame->SpriteName(), c.frame);
        EXPECT_EQ(frame->Atlas()->Name(), c.atlas);
        // The label is sized with the frame, so typed text has the same area as the box around it.
        EXPECT_EQ(LabelOf(part)->Width(), c.width);
        EXPECT_EQ(LabelOf(part)->Height(), c.height);
        EXPECT_EQ(part->Find("Bg")->ActiveSelf(), c.backing);
        if (c.backing)
        {
            // The backing draws from the match atlas, which its template does not name.
            engine::ui::UISprite* backing = SpriteOf(part, "Bg");
            ASSERT_NE(backing->Atlas(), nullptr);
            EXPECT_EQ(backing->Atlas()->Name(), c.atlas);
            EXPECT_EQ(backing->SpriteName(), "Ingame_Common_Frame_Back");
        }

        // The picture comes first, at its own size; wider than 100 it is shown at 0.8.
        auto made = Live(content);
        ASSERT_EQ(Names(made), (std::vector<std::string>{"PopupImage", "PopupInput"}));
        engine::ui::UISprite* picture = SpriteOf(made[0], "Spr_Img");
        // The size comes from the Icon_Wide rectangle set up in the fixture, 128 x 64. At a scale
        // of 0.8 the 128 is shown 102.4 wide.
        EXPECT_EQ(picture->Width(), 128);
        EXPECT_EQ(picture->Height(), 64);
        EXPECT_FLOAT_EQ(picture->Owner()->LocalScale().x, 0.8f);
    }
}

TEST_F(PopupPartsTest, ButtonsWithoutACallbackEntryOnlyClose)
{
    Enter(QeE_GAMESCENE_TYPE::LobbyScene);
    auto* popup = Resources()
                      .LoadPrefab("PopUp", QeE_PRELOAD_TYPE::None)
                      ->Instantiate(nullptr)
                      ->GetComponent<PopUpControl>();
    // Registered before InitConnectObject, the same order as in the fixture's AttachPopup.
    PopUpControl::inst(popup);
    popup->InitConnectObject();
    // Two buttons, one callback: the second button has no entry.
    SimplePopup simple(ButtonCountType::TWO, PopupTitleType::DEFAULT, "T", "M", "확인", "취소");
    simple.AddCallback({popup->checkCallback([this] { calls.push_back("confirm"); })});
    popup->Show(false);
    simple.Show(content, buttons, tooltips, false);
    // Lets 0.25 seconds of frames run before the buttons are read and tapped.
    PassFade();
    auto made = Live(buttons);
    ASSERT_EQ(Names(made), (std::vector<std::string>{"Button_0", "Button_-1"}));
    // The return key belongs to Button_-1, while Button_0 is the one left without a callback
    // entry.
    EXPECT_TRUE(made[1]->GetComponent<Popup_Button>()->IsReturnKey());
    EXPECT_FALSE(made[0]->GetComponent<Popup_Button>()->IsReturnKey());
    ASSERT_EQ(made[0]->GetComponent<TessTweenButton>()->onClick.size(), 1u) << "the closing step alone";
    Tap(made[0]);
    EXPECT_FALSE(popup->IsOpen());
    // An empty list shows that the tap did not run the confirm callback, which would have added an
    // entry.
    EXPECT_TRUE(calls.empty());
}

TEST_F(PopupPartsTest, BuildersFillTheirDescriptors)
{
    Enter(QeE_GAMESCENE_TYPE::LobbyScene);
    // The fifth argument makes the second button take the positive style; its text is still the
    // cancel text, looked up through the rows the fixture sets.
    SimplePopup same(ButtonCountType::TWO, PopupTitleType::ERROR, "T", "M", true, "확인", "취소");
    ASSERT_EQ(same.popup.Buttons().size(), 2u);
    EXPECT_EQ(same.popup.Buttons()[1].Style(), PopupButtonStyle::POSITIVE_SMALL) << "notCancelButton";
    EXPECT_EQ(same.popup.Buttons()[1].GetButtonLabel(), "Cancel");
    EXPECT_EQ(same.popup.Title()->TitleType(), PopupTitleType::ERROR);

    ::InputPopup silent(ButtonCountType::ONE, "T", "", engine::ui::KeyboardType::URL, "확인", "취소");
    EXPECT_TRUE(silent.popup.Substances().empty()) << "an empty message makes no line";
    // Both button texts are passed, but a count of ONE keeps a single button.
    EXPECT_EQ(silent.popup.Buttons().size(), 1u);
    EXPECT_EQ(silent.popup.Input()->KeyboardType(), engine::ui::KeyboardType::URL);

    // With the method NONE the count of TWO is honoured. The last argument is a font size, checked
    // on the second message.
    PurchasePopup pair(ButtonCountType::TWO, "T", "A", "B", "0", Varnholt::Model::PurchaseMethod::NONE,
                       "구매하기", "취소", 20);
    ASSERT_EQ(pair.popup.Buttons().size(), 2u);
    EXPECT_EQ(pair.popup.Buttons()[1].Style(), PopupButtonStyle::POSITIVE_SMALL)
        << "the cancel in the same style";
    EXPECT_EQ(pair.popup.Substances()[1].FontSize(), 20);
    // Here the method outweighs two other arguments: TWO still gives one button, and the title
    // type is NOTITLE although "T" is passed. The price travels as the button's option label.
    PurchasePopup gem(ButtonCountType::TWO, "T", "A", "B", "90", Varnholt::Model::PurchaseMethod::GEM,
                      Atlas(QeE_ATLAS_TYPE::LobbyUI), "Icon_Small", "구매하기", "취소", 20);
    ASSERT_EQ(gem.popup.Buttons().size(), 1u) << "a price in a currency has one button";
    EXPECT_EQ(gem.popup.Buttons()[0].Style(), PopupButtonStyle::BUY_GEM_BUTTON);
    EXPECT_EQ(gem.popup.Buttons()[0].GetOptionLabel(), "90");
    EXPECT_EQ(gem.popup.Title()->TitleType(), PopupTitleType::NOTITLE);
    EXPECT_EQ(gem.popup.Image()->Sprite(), "Icon_Small");

    PopupBuilder base(ButtonCountType::NONE, "T", "확인", "취소");
    EXPECT_EQ(base.popup.Buttons().size(), 1u) << "the confirm button always";
    // The base builder answers its lookups with nothing: null for the input and timer label, no
    // lines even for three messages, and no input description.
    EXPECT_EQ(base.FindInput(), nullptr);
    EXPECT_EQ(base.FindTimerLabel(), nullptr);
    EXPECT_TRUE(base.GetSubstances("a", "b", "c").empty());
    EXPECT_FALSE(base.GetInput(engine::ui::KeyboardType::Default).has_value());
}

} // namespace

namespace
{

// Every dialog over the shipped templates, in the lobby and in the match: nothing of the layouts
// is missing or unknown (no child lookups that fail, no template keys nobody reads).
TEST_F(PopupPartsTest, TheShippedTemplatesAssembleWithoutFaults)
{
    for (QeE_GAMESCENE_TYPE scene : {QeE_GAMESCENE_TYPE::LobbyScene, QeE_GAMESCENE_TYPE::Ingame})
    {
        SCOPED_TRACE(std::string(engine::Enum<QeE_GAMESCENE_TYPE>::Name(scene)));
        Enter(scene);
        // Cleared after the scene is entered and before the layout is loaded, so the records cover
        // the popup's templates and dialogs but not the scene change.
        logs->Clear();
        auto* popup = Resources()
                          .LoadPrefab("PopUp", QeE_PRELOAD_TYPE::None)
                          ->Instantiate(nullptr)
                          ->GetComponent<PopUpControl>();
        ASSERT_NE(popup, nullptr);
        PopUpControl::inst(popup);
        popup->InitConnectObject();
        // The dialogs are opened one after another without closing any, since only what they log
        // matters here. The two rewards differ in their second text, empty and filled.
        popup->TwoButtonAlert("T", "M", nullptr, nullptr);
        popup->RewardPopup2("M", "", 5, Atlas(QeE_ATLAS_TYPE::LobbyUI), "Icon_Small");
        popup->RewardPopup2("M", "Gold", 5, Atlas(QeE_ATLAS_TYPE::LobbyUI), "Icon_Small");
        popup->NicknameChangePopup(engine::ui::KeyboardType::Default, "T", "M", 10,
                                   Varnholt::Model::PurchaseMethod::GEM, Atlas(QeE_ATLAS_TYPE::LobbyUI),
                                   "Icon_Small", "확인", false, nullptr, nullptr);
        // A tooltip and a mail line are built straight into the slots to bring their templates
        // into the check as well.
        PopupInfos tooltip;
        tooltip.SetTooltipContents(PopupTooltipInfo("Tip"));
        tooltip.SetSubstance({PopupSubstanceInfo("Mail", 25, std::string("Icon_Small"))});
        tooltip.Create(content, buttons, tooltips, {}, false);
        // Gives work that waits for later frames the chance to log before the records are read.
        RunFrames(3);
        for (const engine::LogRecord& record : logs->Records())
            EXPECT_LT(record.level, engine::LogLevel::Warning) << record.text;
    }
}

} // namespace

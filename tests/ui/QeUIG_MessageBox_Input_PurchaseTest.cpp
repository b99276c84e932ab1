/*
 * Checks the input box that charges for a name: it shows a price on its OK button and passes the
 * text on if the name is valid and the currency check agrees. Too little currency closes it and
 * opens the plain message box with an offer to go to the store. The currency check is an
 * installable static function, so the test that replaces it has to put one back. Player data is a
 * shared instance too, reset around each test and filled with 100 gems, which is why prices of 100
 * and 101 sit on either side of the limit.
 */
#include "ui/screens/QeUIG_MessageBox_Input_Purchase.h"

#include "MessageBoxLayouts.h"
#include "ScreenFrameworkFixture.h"
#include "data/text/SwearWordManager.h"
#include "engine/anim/AnimComponents.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "model/state/AccountStateSeams.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace MessageBoxLayouts;

// Unlike the shared layout, this one is written out here: BTN_OK has a Sprite_Icon for the
// currency, and there is neither a cancel button nor a title.
nlohmann::json PricedLayout()
{
    return Named("UIG_MessageBox_Input_Purchase", {Of("UIPanel"), Of("QeUIG_MessageBox_Input_Purchase")},
                 {Named("BlackBG", {Of("UISprite"), Of("UIButton")}),
                  Named("MessagePivot", {Of("UITable")}, {Named("Label_Message", {Of("UILabel")})}),
                  Named("Button", {Of("UIGrid")},
                        {Named("BTN_OK", {Of("UISprite"), Of("UIButton")},
                               {Named("Label", {Of("UILabel")}), Named("Sprite_Icon", {Of("UISprite")})})}),
                  Named("BTN_Close", {Of("UISprite"), Of("UIButton")}, {Named("Label", {Of("UILabel")})}),
                  Named("PopupInput", {Of("UIInput")},
                        {Named("Label", {Of("UILabel")}), Named("Sprite_Bg", {Of("UISprite")})})});
}

class MessageBoxInputPurchaseTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        // The player data outlives a test, so a user left by an earlier one is dropped before this
        // fixture signs in its own.
        QePlayerInfo::ResetInstanceForTests();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        AddTemplate("UIG_MessageBox.prefab", BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        AddTemplate("UIG_MessageBox_Input_Purchase.prefab", PricedLayout());
        Register();
        EnterLobby();
        box = UI().p_messageBox_input_purchase();
        ASSERT_NE(box, nullptr);
        auto user = std::make_shared<Varnholt::Model::User>();
        // The balance the tests pay from: a price of 100 is just affordable, 101 is one gem short.
        user->gem = 100;
        QePlayerInfo::Instance().UpdateUserData(user);
    }
    void TearDown() override
    {
        QePlayerInfo::ResetInstanceForTests();
        ScreenFrameworkFixture::TearDown();
    }

    // No OK text is set in the record, since that label is filled with the price.
    void Open(int price)
    {
        auto info = std::make_shared<QeMessageBoxInfo_Input_Purchase>();
        info->message = "New preset name";
        info->type = QeE_MESSAGE_BOX_TYPE::OK;
        info->keyboardType = engine::ui::KeyboardType::ASCIICapable;
        info->purchaseMethod = Varnholt::Model::PurchaseMethod::GEM;
        info->price = price;
        info->handler = [this](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        { log.push_back("answer:" + std::string(engine::Enum<QeE_MESSAGE_BOX_CONFIRM_TYPE>::Name(answer))); };
        info->onChangeCallback = [this](const std::string& text) { log.push_back("text:" + text); };
        box->ShowMessage(info);
    }
    static std::string LabelOf(QeUIG_BoxBase* owner, const std::string& name)
    {
        return owner->Owner()->FindDescendant(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
    // A tap on the named button as the toolkit delivers it, well after any earlier tap.
    void Click(QeUIG_BoxBase* owner, const std::string& name)
    {
        world.AdvanceClock(1.0);
        owner->Owner()->FindDescendant(name)->GetComponent<QeUIButton>()->OnClick();
    }

    QeUIG_MessageBox_Input_Purchase* box = nullptr;
    std::vector<std::string> log;
};

TEST_F(MessageBoxInputPurchaseTest, ShowsThePriceAndWithEnoughCurrencyHandsTheTextOver)
{
    // Price and balance are equal, so this also fixes that exactly enough is enough.
    Open(100);
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(LabelOf(box, "Label_Message"), "New preset name");
    // Several nodes are called "Label", so the price is searched for below BTN_OK and not from the
    // root.
    engine::SceneObject* ok = box->Owner()->FindDescendant("BTN_OK");
    EXPECT_EQ(ok->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text(), "100");
    EXPECT_EQ(ok->FindDescendant("Sprite_Icon")->GetComponent<engine::ui::UISprite>()->SpriteName(),
              "Common_Icon_Gem");
    EXPECT_EQ(box->Input()->GetKeyboardType(), engine::ui::KeyboardType::ASCIICapable);
    EXPECT_TRUE(box->Owner()->FindDescendant("BTN_Close")->ActiveSelf());

    box->Input()->SetValue("Preset1");
    Click(box, "BTN_OK");
    EXPECT_EQ(log, (std::vector<std::string>{"answer:OK", "text:Preset1"}));
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(box->Input()->Value(), "");
    EXPECT_FALSE(UI().p_messageBox()->IsShown());

    // The name rules still apply before anything is handed over.
    log.clear();
    Open(100);
    // The price can be paid here, so the space in the name is what stops the purchase. The box
    // with the reason is left unanswered, and up to that point neither callback has run.
    box->Input()->SetValue("a b");
    Click(box, "BTN_OK");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(box->IsShown());
    EXPECT_EQ(LabelOf(UI().p_messageBox(), "Label_Message"), "특수문자나 공백은 불가능합니다.");
}

TEST_F(MessageBoxInputPurchaseTest, TooLittleCurrencyOffersTheStoreTab)
{
    // One gem more than the user has.
    Open(101);
    box->Input()->SetValue("Preset1");
    Click(box, "BTN_OK");
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(log.empty()); // the caller is never asked to buy

    QeUIG_MessageBox* plain = UI().p_messageBox();
    ASSERT_TRUE(plain->IsShown());
    EXPECT_EQ(LabelOf(plain, "Label_Message"), "보석부족");
    EXPECT_EQ(LabelOf(plain, "Label_TitleMessage"), "알림");
    engine::SceneObject* ok = plain->Owner()->FindDescendant("BTN_OK");
    engine::SceneObject* cancel = plain->Owner()->FindDescendant("BTN_Cancel");
    // The shortage box has both buttons with texts of its own, so the player can go to the store
    // or back out.
    EXPECT_TRUE(ok->ActiveSelf());
    EXPECT_TRUE(cancel->ActiveSelf());
    EXPECT_EQ(ok->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text(), "구매하기");
    EXPECT_EQ(cancel->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text(), "취소");

    Click(plain, "BTN_OK");
    EXPECT_FALSE(plain->IsShown());
    // Confirming changes the scene and selects the part for purchases directly; no frame needs to
    // run first.
    EXPECT_EQ(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_EQ(UI().p_curUIPart(), QeE_UI_PART::L_Shop_IAP);
}

TEST_F(MessageBoxInputPurchaseTest, CancellingTheShortageStaysAndNoUserIsNeverEnough)
{
    // Removes the user that SetUp signed in.
    QePlayerInfo::ResetInstanceForTests(); // signed out: nothing is affordable
    Open(0);
    Click(box, "BTN_OK");
    QeUIG_MessageBox* plain = UI().p_messageBox();
    ASSERT_TRUE(plain->IsShown());
    // Backing out closes the box, leaves the scene away from the shop and calls neither callback.
    Click(plain, "BTN_Cancel");
    EXPECT_FALSE(plain->IsShown());
    EXPECT_NE(UI().p_curUIScene(), QeE_UI_SCENE::L_Shop);
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageBoxInputPurchaseTest, TheInstalledCheckIsAskedAtOkAndWithoutOneNothingIsAffordable)
{
    std::vector<std::string> asked;
    QeUIG_MessageBox_Input_Purchase::SetCurrencyCheck(
        [&asked](Varnholt::Model::PurchaseMethod method, float amount)
        {
            // The amount arrives as a float and is cut to a whole number, so the entry reads "GEM
            // 999".
            asked.push_back(std::string(engine::Enum<Varnholt::Model::PurchaseMethod>::Name(method)) + " " +
                            std::to_string(static_cast<int>(amount)));
            return true;
        });
    Open(999);
    box->Input()->SetValue("Preset1");
    Click(box, "BTN_OK");
    // A single entry: one tap on OK asks once, and opening the box does not ask.
    EXPECT_EQ(asked, std::vector<std::string>{"GEM 999"});
    EXPECT_EQ(log, (std::vector<std::string>{"answer:OK", "text:Preset1"}));

    log.clear();
    // With no check installed even a price of 0 is refused. "Preset1" is a valid name, as the
    // round above shows, so the refusal comes from the currency.
    QeUIG_MessageBox_Input_Purchase::SetCurrencyCheck(nullptr);
    // Two rounds are needed to tell a message logged once from one logged at each attempt.
    for (int i = 0; i < 2; ++i)
    {
        Open(0);
        box->Input()->SetValue("Preset1");
        Click(box, "BTN_OK");
        EXPECT_TRUE(UI().p_messageBox()->IsShown()) << "the shortage box";
        // Closes the shortage box, so the one expected in the next round is a new one.
        Click(UI().p_messageBox(), "BTN_Cancel");
    }
    EXPECT_TRUE(log.empty());
    size_t missing = 0;
    // Each record that contains the text adds 1, so the sum is the number of times it was logged.
    for (const engine::LogRecord& record : logs->Records())
        missing += record.text.find("no currency check installed") != std::string::npos;
    EXPECT_EQ(missing, 1u) << "logged once";
    // The check was left null above and is shared by the whole process, so the account's seams are
    // installed again for the tests that follow.
    InstallAccountStateSeams();
}

TEST_F(MessageBoxInputPurchaseTest, OtherRecordsLeaveTheContents)
{
    // Opened and closed once to fill the labels with known contents.
    Open(100);
    box->Close();
    auto plainInput = std::make_shared<QeMessageBoxInfo_Input>();
    plainInput->message = "Not priced";
    plainInput->textOK = "확인";
    plainInput->type = QeE_MESSAGE_BOX_TYPE::OK;
    // This record is of the unpriced input type. The box accepts the call but takes nothing from
    // it: message and price stay those of the earlier opening, and the given OK text is not used.
    box->ShowMessage(plainInput);
    EXPECT_EQ(LabelOf(box, "Label_Message"), "New preset name");
    EXPECT_EQ(box->Owner()
                  ->FindDescendant("BTN_OK")
                  ->FindDescendant("Label")
                  ->GetComponent<engine::ui::UILabel>()
                  ->Text(),
              "100");
}

} // namespace

/*
 * Checks the message box that asks for a name: first its naming rules through a static function,
 * then the whole exchange through the UI manager. The box is opened with a record holding two
 * callbacks, one for the answer and one for the text, and both write to the same log, so their
 * order can be compared. An accepted text gives the answer and then the text. A rejected one
 * closes the box and shows the reason in the plain message box, and the handler hears about it
 * when that box is confirmed.
 */
#include "ui/screens/QeUIG_MessageBox_Input.h"

#include "MessageBoxLayouts.h"
#include "ScreenFrameworkFixture.h"
#include "data/text/SwearWordManager.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/MemoryAssetSource.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using namespace MessageBoxLayouts;

class MessageBoxInputTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        // The plain box is needed as well, because the reason for a rejected text is shown in it.
        AddTemplate("UIG_MessageBox.prefab", BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        AddTemplate("UIG_MessageBox_Input.prefab",
                    BoxLayout("UIG_MessageBox_Input", "QeUIG_MessageBox_Input", true));
        Register();
        EnterLobby();
        // The box comes from the UI manager, so component types and templates are registered and
        // the lobby entered before it is asked for.
        box = UI().p_messageBox_input();
        ASSERT_NE(box, nullptr);
    }

    // Both callbacks keep a reference to log, so it has to live until the box has made its last
    // call.
    void Open(std::vector<std::string>& log)
    {
        auto info = std::make_shared<QeMessageBoxInfo_Input>();
        info->message = "Your name";
        info->textOK = "확인";
        info->textCancel = "취소";
        info->type = QeE_MESSAGE_BOX_TYPE::OK_CANCEL;
        info->keyboardType = engine::ui::KeyboardType::NamePhonePad;
        info->handler = [&log](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        { log.push_back("answer:" + std::string(engine::Enum<QeE_MESSAGE_BOX_CONFIRM_TYPE>::Name(answer))); };
        info->onChangeCallback = [&log](const std::string& text) { log.push_back("text:" + text); };
        box->ShowMessage(info);
    }
    // A tap on the named button as the toolkit delivers it, well after any earlier tap.
    void Click(QeUIG_BoxBase* owner, const std::string& name)
    {
        world.AdvanceClock(1.0);
        owner->Owner()->FindDescendant(name)->GetComponent<QeUIButton>()->OnClick();
    }

    QeUIG_MessageBox_Input* box = nullptr;
};

TEST_F(MessageBoxInputTest, NameRulesInTheirOrder)
{
    // Each syllable takes three bytes in UTF-8, so eight of them are 24 bytes and still pass,
    // while a single one is refused as too short. The limits of 2 and 8 therefore count
    // characters, not bytes.
    const std::string korean = "\xEA\xB0\x80"; // one Hangul syllable
    std::string eight, nine;
    for (int i = 0; i < 8; ++i)
        eight += korean;
    nine = eight + korean;
    // An empty error means the name is accepted. "a\nb c" holds both a line break and a space and
    // must report the line break, which pins that check ahead of the one for special characters.
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"ab", ""},
        {eight, ""},
        {korean, "최소 2자 ~ 최대 8자 이내로 입력해주세요."},
        {nine, "최소 2자 ~ 최대 8자 이내로 입력해주세요."},
        {"a b", "특수문자나 공백은 불가능합니다."},
        {"a\nb c", "개행문자 입력은 불가능합니다."},
        {"badword1", ""}, // the word list is not downloaded yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(QeUIG_MessageBox_Input::NameErrorKey(c.text), c.error) << c.text;

    // Once the list arrives, the filter (made by the first check) finds it.
    auto words = std::make_shared<engine::MemoryAssetSource>("filter");
    words->AddAsset("Assets/Filter/SwearWordData.prefab",
                    engine::ObjectTemplateFromJson(
                        "SwearWordData.prefab",
                        {{"name", "SwearWordData"},
                         {"components", {{{"type", "SwearWordData"}, {"count", 1}, {"swearWords", {"badword"}}}}}}));
    Resources().AddBundle(words);
    // The listed word is found inside a longer name, not just as the whole text.
    EXPECT_EQ(QeUIG_MessageBox_Input::NameErrorKey("mybadword1"), "금지 단어가 포함되어 있습니다.");
    EXPECT_EQ(QeUIG_MessageBox_Input::NameErrorKey("goodname"), "");
}

TEST_F(MessageBoxInputTest, AcceptedTextAnswersOkThenHandsTheTextOver)
{
    std::vector<std::string> log;
    Open(log);
    ASSERT_TRUE(box->IsShown());
    EXPECT_EQ(box->Input()->GetKeyboardType(), engine::ui::KeyboardType::NamePhonePad);
    EXPECT_TRUE(box->Owner()->FindDescendant("BTN_Cancel")->ActiveSelf());
    box->Input()->SetValue("Hero12");
    Click(box, "BTN_OK");
    // The answer comes before the text, so a caller must not expect the text to be there when its
    // handler runs with OK.
    EXPECT_EQ(log, (std::vector<std::string>{"answer:OK", "text:Hero12"}));
    EXPECT_FALSE(box->IsShown());
    // The field is emptied after use, so the next opening does not start with the old name.
    EXPECT_EQ(box->Input()->Value(), "");

    // The back key closes it without telling the handler.
    log.clear();
    Open(log);
    EXPECT_TRUE(box->OnBack());
    EXPECT_FALSE(box->IsShown());
    EXPECT_TRUE(log.empty());
}

TEST_F(MessageBoxInputTest, RejectedTextShowsTheReasonAndTheHandlerHearsErrorOk)
{
    std::vector<std::string> log;
    Open(log);
    // Three characters satisfy the length rule, which leaves the space as the reason for refusal.
    box->Input()->SetValue("a b");
    Click(box, "BTN_OK");
    EXPECT_FALSE(box->IsShown());
    QeUIG_MessageBox* plain = UI().p_messageBox();
    ASSERT_TRUE(plain->IsShown());
    EXPECT_EQ(plain->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text(),
              "특수문자나 공백은 불가능합니다.");
    EXPECT_TRUE(log.empty()); // the text is never handed over
    // The handler hears nothing until the reason has been confirmed, and then gets ERROR_OK in
    // place of OK.
    Click(plain, "BTN_OK");
    EXPECT_EQ(log, std::vector<std::string>{"answer:ERROR_OK"});
}

} // namespace

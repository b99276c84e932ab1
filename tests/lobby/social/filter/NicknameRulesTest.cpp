// The nickname rules: the first broken rule QeNickCheckManager reports, the rule NicknameCheck shows
// and where it shows it (the story scene's error popup, else the message box).

#include "core/QeE_GAMESCENE_TYPE.h"
#include "data/text/SwearWordData.h"
#include "data/text/SwearWordManager.h"
#include "engine/ui/UILabel.h"
#include "lobby/social/filter/NicknameCheck.h"
#include "lobby/social/filter/QeNickCheckManager.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/popup/PopupFixture.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace
{

using Type = QeE_NickCheckType;

// Takes a path under VH_SOURCE_DIR without its ".prefab" ending. A file that cannot be opened
// gives the parser no input, so parse throws and the test fails in SetUp instead of going on with
// an empty layout.
nlohmann::json ReadTemplate(const std::string& path)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path + ".prefab");
    return nlohmann::json::parse(in);
}

class NicknameRulesTest : public PopupFixture
{
protected:
    void SetUp() override
    {
        PopupFixture::SetUp();
        QePlayerInfo::ResetInstanceForTests();
        // SetUp runs before each test in the same process, so an earlier test may already have
        // registered the type.
        if (!engine::ComponentFactory::Contains("SwearWordData"))
            (void)engine::ComponentFactory::Register<SwearWordData>("SwearWordData");
        // The list holds the single word "grub". The cases use it as "xgrubx", so a match inside a
        // longer text has to count.
        AddTemplate("Assets/Filter/SwearWordData.prefab",
                    {{"components", {{{"type", "SwearWordData"}, {"count", 1}, {"swearWords", {"grub"}}}}}});
        AddTemplate("UI_Root.prefab", ReadTemplate("assets/UI/UI_Root"));
        AddTemplate("UIG_MessageBox.prefab", ReadTemplate("assets/UI/Global/UIG_MessageBox"));
        AddTemplate("UI_Global.prefab", ReadTemplate("content/lobby/UI/UI_Global"));
        Register();
        auto user = std::make_shared<Varnholt::Model::User>();
        // The own-nickname cases depend on this exact spelling: "Fernwick" is refused by the
        // manager, "fernwick" is accepted.
        user->nickname = "Fernwick";
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{}, user);
    }
    void TearDown() override
    {
        QePlayerInfo::ResetInstanceForTests();
        PopupFixture::TearDown();
    }

    static Type TypeOf(const std::string& text)
    {
        // IsException returns message key, title key and type in that order; the table of cases
        // needs the third alone.
        return std::get<2>(QeNickCheckManager::Instance().IsException(text));
    }
    // Returns a readable marker when the box or the label is missing, so a comparison fails with a
    // clear text. The marker "<no box>" also serves as an expected value, for names that must not
    // raise a box.
    static std::string BoxText(const char* name)
    {
        QeUIG_MessageBox* box = UI().p_messageBox();
        if (box == nullptr || !box->IsShown())
            return "<no box>";
        engine::SceneObject* label = box->Owner()->FindDescendant(name);
        return label != nullptr ? label->GetComponent<engine::ui::UILabel>()->Text() : "<no label>";
    }
};

TEST_F(NicknameRulesTest, TheManagerReportsTheFirstRuleBrokenInItsOrder)
{
    // Eight syllables of width 2 each make 16, the widest name accepted. In UTF-8 they take 24
    // bytes, so a limit counted in bytes would refuse them.
    const std::string eight = "가나다라마바사아";
    struct Case
    {
        const char* what;
        std::string text;
        Type type;
    };
    // Several texts break two rules and so fix the order: the lone jamo is also too short but
    // reports INVALID, and the text with the line feed is also too wide but reports
    // INCLUDE_LINE_FEED. In "abcdefg!" the special character counts 2, giving 7 + 2 = 9.
    const Case cases[] = {
        {"two Latin letters", "ab", Type::NONE},
        {"one letter", "a", Type::MIN_LENGTH},
        {"8 syllables, width 16", eight, Type::NONE},
        {"9 syllables, width 18", eight + "자", Type::OVER_SIZE},
        {"16 Latin letters", "abcdefghijklmnop", Type::NONE},
        {"17 Latin letters", "abcdefghijklmnopq", Type::OVER_SIZE},
        {"7 letters and a special character, width 9", "abcdefg!", Type::NONE},
        {"one inner space", "a b", Type::NONE},
        {"a doubled inner space", "a  b", Type::INVALID_SPACE},
        {"a leading space", " ab", Type::INVALID_SPACE},
        {"a trailing space", "ab ", Type::INVALID_SPACE},
        {"a jamo, short as well", "\xE3\x84\xB1", Type::INVALID},
        {"an emptied text", "", Type::EMPTY},
        {"a line feed in an over-long text", "abcdefghij\nklmnopqrstu", Type::INCLUDE_LINE_FEED},
        {"a listed word", "xgrubx", Type::SWEAR_WORD},
        {"the own nickname", "Fernwick", Type::USING_NICK_NAME},
        {"the own nickname in another case", "fernwick", Type::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TypeOf(c.text), c.type) << c.what;

    // Each broken rule comes with its keys; an accepted name has none.
    const auto [noMessage, noTitle, none] = QeNickCheckManager::Instance().IsException("ab");
    EXPECT_FALSE(noMessage.has_value());
    EXPECT_FALSE(noTitle.has_value());
    const auto [message, title, type] = QeNickCheckManager::Instance().IsException("a");
    // The key contains a backslash followed by the letter n, two characters and not a line break,
    // so the source needs the doubled backslash.
    EXPECT_EQ(message, std::optional<std::string>("최소 2글자 이상\\n 닉네임을 설정해주세요."));
    EXPECT_EQ(title, std::optional<std::string>("글자수 미만"));
    const auto [ownMessage, ownTitle, own] = QeNickCheckManager::Instance().IsException("Fernwick");
    EXPECT_EQ(ownMessage, std::optional<std::string>("사용하고 있는 닉네임입니다."));
    EXPECT_EQ(ownTitle, std::optional<std::string>("존재하는 닉네임"));
}

// When several rules are broken, the later one in the check's order wins, so results differ from
// the manager's. The lone jamo shows the length rule here and INVALID there, and "a b" is refused
// here although the manager accepts it.
TEST_F(NicknameRulesTest, TheCheckShowsTheLastRuleInItsOrderInTheMessageBoxOutsideTheStory)
{
    EnterLobby();
    struct Case
    {
        const char* what;
        std::string text;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"a letter", "a", "최소 2글자 이상\\n 닉네임을 설정해주세요.", "글자수 미만"},
        {"the empty text fails the length", "", "최소 2글자 이상\\n 닉네임을 설정해주세요.", "글자수 미만"},
        {"any space, an inner one too", "a b", "닉네임에 공백은 불가능합니다.", "불가능한 닉네임"},
        {"an over-long text with a space: the space", "abcdefghij klmnopq", "닉네임에 공백은 불가능합니다.",
         "불가능한 닉네임"},
        {"9 syllables", "가나다라마바사아자", "닉네임은 최대 8글자 입니다.", "글자수 초과"},
        {"a jamo in a short text: the length", "\xE3\x84\xB1", "최소 2글자 이상\\n 닉네임을 설정해주세요.",
         "글자수 미만"},
        {"a listed word", "xgrubx", "닉네임에 금지 단어가 포함되어 있습니다.", "경고"},
    };
    for (const Case& c : cases)
    {
        // The callback holds this counter by reference, so the box has to be confirmed within the
        // same pass, before the counter goes out of scope.
        int confirmed = 0;
        EXPECT_TRUE(NicknameCheck::IsException(c.text, [&confirmed] { ++confirmed; })) << c.what;
        Step();
        // The box looks the keys up: with no rows loaded it shows them as they are.
        EXPECT_EQ(BoxText("Label_Message"), c.message) << c.what;
        EXPECT_EQ(BoxText("Label_TitleMessage"), c.title) << c.what;
        // Pressing OK runs the callback and puts the box away, so the next case reads a box raised
        // by its own text.
        UI().p_messageBox()->_OnClick_OK();
        Step();
        EXPECT_EQ(confirmed, 1) << c.what;
    }
    // No empty-text and no own-nickname rule here.
    EXPECT_FALSE(NicknameCheck::IsException("Fernwick"));
    EXPECT_FALSE(NicknameCheck::IsException("ab"));
    Step();
    // The last refused case was confirmed above, so a box shown now could only come from the two
    // accepted names.
    EXPECT_EQ(BoxText("Label_Message"), "<no box>");
}

TEST_F(NicknameRulesTest, InTheStorySceneTheRefusalIsTheErrorPopupWhoseButtonRunsTheCallback)
{
    PopUpControl* popup = MakePopup(QeE_GAMESCENE_TYPE::Story);
    ASSERT_NE(popup, nullptr) << logs->Text();
    int confirmed = 0;
    EXPECT_TRUE(NicknameCheck::IsException("a b", [&confirmed] { ++confirmed; }));
    PassFade();
    EXPECT_TRUE(popup->IsOpen());
    // Either state will do: no message box was ever created, or one exists but is hidden.
    EXPECT_FALSE(UI().p_messageBox() != nullptr && UI().p_messageBox()->IsShown());
    bool found = false;
    // Searches the labels below the popup for the message as a part of their text, so the test
    // depends neither on a label's name nor on text around the message.
    for (engine::ui::UILabel* label : popup->Owner()->GetComponentsInChildren<engine::ui::UILabel>())
        found = found || label->Text().find("닉네임에 공백은 불가능합니다.") != std::string::npos;
    EXPECT_TRUE(found) << "the space rule's message";
    const std::vector<engine::SceneObject*> buttons = Live(Find(popup, "ButtonPivot"));
    // Stops the test unless there is exactly one button, which also guards the index used for the
    // tap.
    ASSERT_EQ(buttons.size(), 1u);
    Tap(buttons[0]);
    PassFade();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(confirmed, 1);
}

} // namespace

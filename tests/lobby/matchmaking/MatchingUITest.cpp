/*
 * Follows one matching indicator in a real lobby through idle, waiting, blocking pop-up, stop and
 * destruction, and reads the effect of each stage from the real message box. The fixture registers
 * the component types and the box template first, then enters the lobby and builds the indicator
 * there. The box is shared by all stages, so the test closes it before the next one; a box left
 * open would make the later checks on it meaningless.
 */
#include "engine/anim/AnimComponents.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "model/TextRows.h"
#include "ui/MessageBoxLayouts.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>

namespace
{
// The lobby with its real message box and one matching indicator.
class MatchingUITest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        AddTemplate("UIG_MessageBox.prefab",
                    MessageBoxLayouts::BoxLayout("UIG_MessageBox", "QeUIG_MessageBox", false));
        Register();
        // The Korean source texts are the keys, and the mode's name is looked up too before it
        // replaces {0}: RANK gives "ranked", hence "Not while ranked matching runs." The key holds
        // a backslash followed by n, not a line break.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"{0}을 찾는 중엔\\n이용할 수 없습니다.", "Not while {0} matching runs."},
            {"랭크대전", "ranked"},
            {"알림", "Notice"}});
        EnterLobby();
        indicator = engine::SceneObject::Create("MatchingUI")->AddComponent<QeUIL_MatchingUI>();
    }
    void TearDown() override
    {
        // Dropped here because the member's own destructor would run only after the base TearDown.
        texts.reset();
        ScreenFrameworkFixture::TearDown();
    }
    QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    std::string BoxText(const std::string& label)
    {
        return Box()->Owner()->FindDescendant(label)->GetComponent<engine::ui::UILabel>()->Text();
    }

    std::unique_ptr<ScopedTextRows> texts;
    QeUIL_MatchingUI* indicator = nullptr;
};

TEST_F(MatchingUITest, TheBusyFlagShowsItsNoticeOnlyWhenAskedWhileWaiting)
{
    EXPECT_EQ(QeUIL_MatchingUI::Current(), indicator);
    EXPECT_FALSE(indicator->IsWaiting(true));
    EXPECT_FALSE(Box()->IsShown()) << "no notice while idle";

    indicator->StartWaiting(PlayMode::RANK);
    EXPECT_TRUE(indicator->IsWaiting(false));
    EXPECT_FALSE(Box()->IsShown()) << "asked without the notice";
    EXPECT_TRUE(indicator->IsWaiting(true));
    ASSERT_TRUE(Box()->IsShown());
    EXPECT_EQ(BoxText("Label_Message"), "Not while ranked matching runs.");
    EXPECT_EQ(BoxText("Label_TitleMessage"), "Notice");
    EXPECT_TRUE(Box()->OnBack());
    EXPECT_TRUE(Box()->IsShown()) << "an error box: the back key leaves it up";
    Box()->Close();

    bool closed = false;
    indicator->ShowBlockingPopUp([&closed] { closed = true; });
    EXPECT_FALSE(closed);
    world.AdvanceClock(1.0);
    Box()->Owner()->FindDescendant("BTN_OK")->GetComponent<QeUIButton>()->OnClick();
    EXPECT_TRUE(closed) << "closing the notice runs the callback";

    indicator->StopWaiting();
    // The click on BTN_OK has already taken the box down, so a box seen after this call could only
    // come from the call itself.
    EXPECT_FALSE(indicator->IsWaiting(true));
    EXPECT_FALSE(Box()->IsShown());

    // Destroyed at once, so the next line can check that Current() is cleared; the indicator
    // pointer must not be used after this.
    engine::DestroyImmediate(indicator->Owner());
    EXPECT_EQ(QeUIL_MatchingUI::Current(), nullptr);
}
} // namespace

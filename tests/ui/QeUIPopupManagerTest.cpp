/*
 * Checks the popup manager: how popups are made and reused, which panel depths they receive, and
 * how they leave the stack of active popups. SetData opens a popup, puts it on the stack and takes
 * depths for its panels, while Close or OnBack takes it off at once and lets the fade finish
 * later. Tests therefore read the stack straight after the call but run time on before they look
 * at the object, the depths or the journal.
 */
#include "ScreenFrameworkFixture.h"
#include "support/SoundRig.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>

namespace
{
class PopupsTest : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        EnterLobby();
    }
};

// Lists the depths in the order the panels are found, so a test can check both the values and
// their order. A popup without panels gives an empty list.
std::vector<int> Depths(QeUIPopup* popup)
{
    std::vector<int> depths;
    for (auto* panel : popup->Owner()->GetComponentsInChildren<engine::ui::UIPanel>(true))
        depths.push_back(panel->Depth());
    return depths;
}

TEST_F(PopupsTest, EachKindIsMadeOnceAndReusedUntilItsSceneGoes)
{
    auto* notice = Popups().p_notice<TestPopup>();
    ASSERT_NE(notice, nullptr);
    // Fetching a popup makes it but does not open it. It stays inactive until SetData.
    EXPECT_FALSE(notice->Owner()->ActiveSelf());
    EXPECT_EQ(Popups().p_notice<TestPopup>(), notice);
    EXPECT_EQ(notice->Owner()->Parent(), UI().p_goUIRoot());
    EXPECT_EQ(Popups().p_purchase<TestPopup>(), nullptr); // no template

    // The allocator may put the new popup where the old one was: compare handles, not addresses.
    const engine::Ref<TestPopup> first(notice);
    const uint64_t firstId = notice->InstanceId();
    engine::Destroy(notice->Owner());
    Step();
    EXPECT_FALSE(first);
    auto* again = Popups().p_notice<TestPopup>();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->InstanceId(), firstId);
}

TEST_F(PopupsTest, APopupStartsAtTheRootsOriginUnscaledAndUnturned)
{
    // The fixture's event popup is saved with a placement, scale and turn of its own.
    auto* popup = Popups().p_event<TestPopup>();
    ASSERT_NE(popup, nullptr);
    const engine::SceneObject* object = popup->Owner();
    EXPECT_EQ(object->Parent(), UI().p_goUIRoot());
    EXPECT_EQ(object->LocalPosition(), engine::Vector3());
    EXPECT_EQ(object->LocalScale(), engine::Vector3::One());
    EXPECT_TRUE(object->LocalRotation().ApproxEquals(engine::Quaternion::Identity()));
}

TEST_F(PopupsTest, DepthsAreHandedOutInOpeningOrderAndGivenBack)
{
    auto* notice = Popups().p_notice<TestPopup>();
    auto* setting = Popups().p_setting<TestPopup>();
    auto* ban = Popups().p_ban<TestPopup>();
    notice->SetData();
    // Depths start at 20 and the notice has three panels, so it takes 20 to 22 and the next free
    // depth is 23.
    EXPECT_EQ(Depths(notice), (std::vector<int>{20, 21, 22}));
    EXPECT_EQ(Popups().p_depth(), 23);
    ban->SetData(); // no panel: no depth
    EXPECT_EQ(Popups().p_depth(), 23);
    setting->SetData();
    EXPECT_EQ(Depths(setting), (std::vector<int>{23}));

    setting->Close();
    RunFor(0.5);
    EXPECT_FALSE(setting->Owner()->ActiveSelf());
    // The setting popup held depth 23 alone, so closing it brings the next free depth from 24 back
    // to 23. The notice still holds its three.
    EXPECT_EQ(Popups().p_depth(), 23);
    notice->Close();
    RunFor(0.5);
    EXPECT_EQ(Popups().p_depth(), 20);

    // A child made inside an open popup renumbers from its top and is held too.
    notice->SetData();
    auto* extra = notice->CreateUI<engine::ui::UIPanel>(notice->Owner(), "UIL_Extra");
    ASSERT_NE(extra, nullptr);
    // The popup now holds seven depths instead of three. Close has to give all of them back, or
    // the next free depth would not return to 20.
    EXPECT_EQ(notice->DepthCount(), 7);
    notice->Close();
    RunFor(0.5);
    EXPECT_EQ(Popups().p_depth(), 20);

    notice->SetData();
    // Clear is called on an open popup and must give its depths back without waiting for a fade.
    Popups().Clear();
    Step();
    EXPECT_EQ(Popups().p_depth(), 20);
    EXPECT_FALSE(Popups().GetActivePopup());
}

TEST_F(PopupsTest, BackClosesTheMostRecentFirstAndAConsumingPopupStays)
{
    auto* notice = Popups().p_notice<TestPopup>();
    auto* setting = Popups().p_setting<TestPopup>();
    notice->SetData();
    setting->SetData();
    EXPECT_TRUE(Popups().GetActivePopup<TestPopup>());

    EXPECT_TRUE(Popups().OnBack());
    // The popup leaves the stack within the call, while its object goes inactive once the fade has
    // run.
    EXPECT_EQ(Popups().ActivePopups(), (std::vector<QeUIPopup*>{notice}));
    RunFor(0.5);
    EXPECT_FALSE(setting->Owner()->ActiveSelf());

    notice->consumeBack = true;
    // True means that the key was used, not that something closed: the consuming popup stays open.
    // On an empty stack the answer is false, which lets the screen manager offer the key further.
    EXPECT_TRUE(Popups().OnBack());
    EXPECT_TRUE(notice->Owner()->ActiveSelf());
    notice->consumeBack = false;
    EXPECT_TRUE(Popups().OnBack());
    EXPECT_FALSE(Popups().OnBack());
}

TEST_F(PopupsTest, ClosingAPopupUnderAnotherTakesItOffTheStack)
{
    auto* notice = Popups().p_notice<TestPopup>();
    auto* setting = Popups().p_setting<TestPopup>();
    notice->SetData();
    setting->SetData();
    notice->SetData(); // opened again on top: two entries
    setting->Close();  // not on top
    // The stack was notice, setting, notice. The setting popup is taken from the middle and the
    // order of the rest is kept. Closing the notice then removes one of its two entries, not both.
    EXPECT_EQ(Popups().ActivePopups(), (std::vector<QeUIPopup*>{notice, notice}));
    notice->Close();
    EXPECT_EQ(Popups().ActivePopups(), (std::vector<QeUIPopup*>{notice}));
    RunFor(0.5);
    notice->Close();
    EXPECT_FALSE(Popups().GetActivePopup());
}

TEST_F(PopupsTest, TheCloseButtonClosesThroughTheVirtualSlot)
{
    auto* notice = Popups().p_notice<TestPopup>();
    notice->SetData();
    auto* button = notice->Owner()->Find("Button_Close")->GetComponent<QeUIButton>();
    ASSERT_NE(button, nullptr);
    button->OnClick();
    EXPECT_FALSE(Popups().GetActivePopup());
    RunFor(0.5);
    // _Close runs when the fade is over, so the journal is read after time has passed, unlike the
    // stack above.
    EXPECT_EQ(Journal().back(), "UIL_NoticePopup._Close");
}
TEST_F(PopupsTest, OpeningClosingAndTheCloseButtonPlayTheirSounds)
{
    SoundRig sound(world);
    using Fx = QeE_SOUND_FX_TYPE;

    auto* notice = Popups().p_notice<TestPopup>();
    notice->SetData();
    EXPECT_EQ(sound.StartedEffects(), std::vector<Fx>{Fx::UI_POPUP_OPEN});
    notice->Close();
    // The closing sound starts with the Close call, before the fade, and the log keeps the earlier
    // opening sound.
    EXPECT_EQ(sound.StartedEffects(), (std::vector<Fx>{Fx::UI_POPUP_OPEN, Fx::UI_POPUP_CLOSE}));
    RunFor(0.5);

    sound.ClearLog();
    notice->SetData();
    auto* close = notice->Owner()->FindDescendant("Button_Close")->GetComponent<QeUIButton>();
    close->OnClick();
    // The click plays the button's own sound before the popup's closing one.
    EXPECT_EQ(sound.StartedEffects(), (std::vector<Fx>{Fx::UI_POPUP_OPEN, Fx::UI_BTN, Fx::UI_POPUP_CLOSE}));

    // A double tap while the popup fades out closes it once, with one sound.
    RunFor(0.1);
    close->OnClick();
    EXPECT_EQ(sound.StartedEffects(), (std::vector<Fx>{Fx::UI_POPUP_OPEN, Fx::UI_BTN, Fx::UI_POPUP_CLOSE}));
    Journal().clear();
    RunFor(0.5);
    EXPECT_EQ(Journal(), std::vector<std::string>{"UIL_NoticePopup._Close"});
}

} // namespace

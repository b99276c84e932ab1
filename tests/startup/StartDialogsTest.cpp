/*
 * Drives the dialogs of the start scene through the real scene objects: the title picture, the
 * progress message with its tips and dots, and the terms with their two agreements. The fixture
 * lays out one scripted step that does nothing, then each test enters the scene and finds objects
 * by name. Texts, sprites and active flags are read back from those objects. Boot texts have to be
 * replaced before the scene is entered, and time moves only as the tests advance it.
 */
#include "StartSceneFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/assets/TextAsset.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "startup/dialogs/QeUIS_AccessTerms.h"
#include "startup/dialogs/QeUIS_ProgressMessage.h"
#include "ui/widgets/QeUIButton.h"

#include <gtest/gtest.h>

namespace
{
class StartDialogsTest : public StartSceneFixture
{
protected:
    void SetUp() override
    {
        StartSceneFixture::SetUp();
        // With a single step and an empty script, no start step does work of its own while a
        // dialog is being tested.
        layoutSteps = {"Step_Push"};
        ScriptedStep::Scripts()["Step_Push"] = [](ScriptedStep&) {};
    }

    // A boot table with these rows (one text in every language) instead of the shipped one.
    static void BootRows(std::initializer_list<std::pair<std::string, std::string>> rows)
    {
        // Builds one line per row: the key, then the same text fifteen times, each behind a
        // separator. Whatever language column is read, the text is therefore the same.
        std::string table;
        for (const auto& [key, text] : rows)
        {
            table += key;
            for (int column = 0; column < 15; ++column)
                table += "\xE2\x94\x83" + text;
            table += "\n";
        }
        LocalizationDB::StartTextLoad(std::make_shared<engine::TextAsset>(
            "StartText.txt", std::vector<uint8_t>(table.begin(), table.end())));
    }

    // Null when no object has the name; Text does not check for that, so its name has to exist.
    engine::SceneObject* Child(const std::string& name) const
    {
        return Screen()->Owner()->FindDescendant(name);
    }
    std::string Text(const std::string& name) const
    {
        return Child(name)->GetComponent<engine::ui::UILabel>()->Text();
    }
};

TEST_F(StartDialogsTest, TheTitlePictureStandsUnderItsRootAndTheLogoIconsHide)
{
    EnterStartScene();
    engine::SceneObject* picture = Child("UIS_TitleImage_Halvane");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Parent(), Child("TitleImage"));
    EXPECT_FALSE(Child("UI_LogoIcons")->ActiveSelf());
    EXPECT_TRUE(logs->Contains("[ChangeTitleImage] Create title image Path = Image/UIS_TitleImage_Halvane"));

    // A picture that is not among the built-in resources changes nothing.
    Screen()->ChangeTitleImage("UIS_TitleImage_Missing");
    // The size is still 1, so the failed change neither removed the old picture nor added an empty
    // object.
    EXPECT_EQ(Child("TitleImage")->Children().size(), 1u);
}

TEST_F(StartDialogsTest, TheProgressMessageCyclesItsTipsAndDots)
{
    // No tip 3: the first two alternate. The tip 30 must not pass for a tip 3.
    BootRows({{"Net_Title_Wv1", "tip one"}, {"Net_Title_Wv2", "tip two"}, {"Net_Title_Wv30", "tip thirty"}});
    EnterStartScene();
    engine::SceneObject* message = Child("ProgressMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_FALSE(message->ActiveSelf()) << "hidden once created";
    EXPECT_EQ(Text("ProgressLoading_Label"), "Loading");

    // Showing the message already sets the first tip and the first dot, so the lists start with
    // the texts of second 0.
    message->SetActive(true);
    std::vector<std::string> tips{Text("ProgressMessage_Label")};
    std::vector<std::string> dots{Text("ProgressLoading_Label")};
    for (int second = 1; second <= 15; ++second)
    {
        RunFor(1.0);
        // The tip changes every five seconds, at 5, 10 and 15, which with the first one makes four
        // entries. The dots change each second and repeat after four states, so "Loading." is back
        // at second 4.
        if (second % 5 == 0)
            tips.push_back(Text("ProgressMessage_Label"));
        if (second <= 4)
            dots.push_back(Text("ProgressLoading_Label"));
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"tip one", "tip two", "tip one", "tip two"}));
    EXPECT_EQ(dots, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading", "Loading."}));

    // Hidden, nothing moves; shown again, both go on from where they were.
    auto* progress = message->GetComponent<QeUIS_ProgressMessage>();
    message->SetActive(false);
    // Taken while hidden. The 12 seconds that follow would hold two tip changes if the message
    // still ran.
    const int keyCount = progress->p_keyCount();
    RunFor(12.0);
    EXPECT_EQ(progress->p_keyCount(), keyCount);
    message->SetActive(true);
    // The index counts from zero, so 1 stands for the second tip.
    EXPECT_EQ(Text("ProgressMessage_Label"), keyCount == 1 ? "tip two" : "tip one");
}

TEST_F(StartDialogsTest, TheTermsCallbackRunsOnceWhenBothItemsAreAgreed)
{
    struct Case
    {
        const char* name;
        // The buttons clicked in order, 1 or 2. Each click toggles its item: in 1, 1, 1, 2 the
        // first item is agreed, withdrawn and agreed again, and only the last click completes
        // both.
        std::vector<int> clicks;
    };
    const Case cases[] = {
        {"both in turn", {1, 2}},
        {"second first", {2, 1}},
        {"agreed, withdrawn, agreed again", {1, 1, 1, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world.Reset();
        // Each case needs items that are not yet agreed, so the scene is built anew.
        TearDown();
        SetUp();
        EnterStartScene();
        QeUIS_AccessTerms* terms = Screen()->p_accessTerms();
        ASSERT_NE(terms, nullptr);
        EXPECT_FALSE(terms->Owner()->ActiveSelf()) << "hidden once created";

        int finished = 0;
        terms->Show([&] { ++finished; });
        EXPECT_TRUE(terms->Owner()->ActiveSelf());
        auto sprite = [&](const char* button)
        { return Child(button)->GetComponent<engine::ui::UISprite>()->SpriteName(); };
        EXPECT_EQ(sprite(QeUIS_AccessTerms::kButton1), "Btn_Gray");
        EXPECT_EQ(
            Child("BTN_AccessTerms_1")->FindDescendant("Label")->GetComponent<engine::ui::UILabel>()->Text(),
            "I agree");
        EXPECT_EQ(Child("AccessTerms_1")
                      ->FindDescendant("Label_AccessTerms_Subtitle")
                      ->GetComponent<engine::ui::UILabel>()
                      ->Text(),
                  "Terms of Use");
        EXPECT_EQ(Child("AccessTerms_2")
                      ->FindDescendant("Label_AccessTerms_Desc")
                      ->GetComponent<engine::ui::UILabel>()
                      ->Text(),
                  "Please read and agree to the Privacy Policy.");

        for (size_t i = 0; i < c.clicks.size(); ++i)
        {
            // Checked before each click, so a callback that ran early, for example after the first
            // of two agreements, fails here and not only in the final count.
            EXPECT_TRUE(terms->Owner()->ActiveSelf()) << "still open before click " << i;
            EXPECT_EQ(finished, 0);
            world.AdvanceClock(1.0);
            Child(c.clicks[i] == 1 ? "BTN_AccessTerms_1" : "BTN_AccessTerms_2")
                ->GetComponent<QeUIButton>()
                ->OnClick();
            Step();
        }
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(terms->Owner()->ActiveSelf());
        EXPECT_EQ(sprite(QeUIS_AccessTerms::kButton1), "Btn_Main");
        EXPECT_EQ(sprite(QeUIS_AccessTerms::kButton2), "Btn_Main");
    }
}

// The agreements outlast the closing of the dialog. The second Show finds both given, so it calls
// back before it returns and leaves the dialog hidden; no frame runs in between.
TEST_F(StartDialogsTest, OpeningTheTermsWithBothAgreedRunsTheCallbackOnceAtOnce)
{
    EnterStartScene();
    QeUIS_AccessTerms* terms = Screen()->p_accessTerms();
    terms->Show([] {});
    terms->OnClick_AccessTerms_1();
    terms->OnClick_AccessTerms_2();
    ASSERT_FALSE(terms->Owner()->ActiveSelf());

    int finished = 0;
    terms->Show([&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(terms->Owner()->ActiveSelf());
}
} // namespace

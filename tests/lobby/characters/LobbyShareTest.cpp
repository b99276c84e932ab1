/*
 * Drives the share card of the character detail screen through its whole life: shown with a skin,
 * captured to a picture, closed by button, back key or Close. The screen is assembled from a JSON
 * template and opened through the real scene change, and the card is then reached through the
 * detail screen. Captures run against a controllable ScreenCapture and a wall clock moved by hand,
 * so a test decides when a file appears and what it is called. Results are read from widgets, the
 * request list and the folders on disk.
 */
#include "core/TessFileHandler.h"
#include "data/tables/CosmeticTypes.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/AnimComponents.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Files.h"
#include "engine/platform/Services.h"
#include "engine/platform/ScreenCapture.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/characters/QeUIL_Share.h"
#include "match/presentation/SkinRenderer.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "support/JsonList.h"
#include "ui/widgets/LobbyWidgetFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Varnholt::Model::CharacterSkin;

// Builds one template node; leaving out components or children gives a node with empty lists.
nlohmann::json Node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array())
{
    // A braced {} arrives as null: both lists are arrays in a template.
    if (components.is_null())
        components = nlohmann::json::array();
    if (children.is_null())
        children = nlohmann::json::array();
    return {{"name", name}, {"components", vhtest::List(std::move(components))}, {"children", vhtest::List(std::move(children))}};
}
nlohmann::json Sprite()
{
    return {{{"type", "UISprite"}}};
}
nlohmann::json Button()
{
    return {{{"type", "UISprite"}, {"width", 80}, {"height", 80}},
            {{"type", "UIBoxCollider"}, {"size", {80, 80}}}};
}
// Used twice in the template: once for the detail screen itself and once inside the share card, so
// a test must ask the card for its own renderer.
nlohmann::json Renderer(const std::string& name)
{
    return Node(name, {{{"type", "SkinRenderer"}}},
                {Node("TextureSkin", {{{"type", "UITexture"}}}),
                 Node("TextureOverlay", {{{"type", "UITexture"}}}), Node("Live2D")});
}

// The character detail screen with its skin strip, its renderer and its share card, in a lobby.
class LobbyShareTest : public LobbyWidgetFixture
{
protected:
    // The order matters: shared state is reset first, templates and the texture are added before
    // the scene change that needs them, and the user is stored before a card can show the name. A
    // failed ASSERT in here keeps the test body from running.
    void SetUp() override
    {
        LobbyWidgetFixture::SetUp();
        engine::ScreenCapture::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        engine::RegisterAnimComponents();
        RegisterCharacterComponents();
        AddTemplate("UIL_CharacterDetail.prefab",
                    Node("UIL_CharacterDetail", {{{"type", "QeUIL_CharacterDetail"}}},
                         {Node("Skin"),
                          Renderer("UIL_SkinRenderer"),
                          {{"name", "UIL_Share"},
                           {"active", false},
                           {"components", {{{"type", "QeUIL_Share"}}}},
                           {"children",
                            {Node("Button_Close", Button()), Node("Button_Share", Button()),
                             Node("Button_Capture", Button()), Node("Sprite_QR", Sprite()),
                             Node("Label_Name", {{{"type", "UILabel"}}}),
                             Node("Label_Skin", {{{"type", "UILabel"}}}), Node("Sprite_Title", Sprite()),
                             Node("Sprite_Title_Label", Sprite()), Renderer("SkinRenderer")}}}}));
        AddTexture("CharFull_00902.png");
        Register();

        auto user = std::make_shared<Varnholt::Model::User>();
        user->nickname = "Mira";
        QePlayerInfo::Instance().UpdateUserData(user);

        UI().ChangeScene(QeE_UI_SCENE::L_Character_Detail);
        detail = UI().p_characterDetailUI();
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(detail->p_characterDetailSkin(), nullptr);
        share = detail->p_share();
        ASSERT_NE(share, nullptr);

        // Two skins are offered and 902 is selected, although 901 is in the list too, so the card
        // has to follow the selection. 902 also matches the texture added above, whose name pads
        // the number to five digits.
        Varnholt::Model::Character character;
        CharacterSkin plain;
        plain.characterSkinType = 902;
        CharacterSkin other;
        other.characterSkinType = 901;
        detail->p_characterDetailSkin()->SetData(&character, {plain, other});
        detail->p_characterDetailSkin()->p_selectedSkinType(902);

        // Captures land here first. The directory is created up front so that Put can write into
        // it and Files can list it.
        folder = TessFileHandler::GetWritablePath();
        ASSERT_TRUE(engine::Files::CreateDirectories(folder));
    }
    // The capture requests and the player info outlive a fixture. They are reset here as well,
    // because the tests compare absolute request counts and the next one has to start from zero.
    void TearDown() override
    {
        engine::ScreenCapture::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        LobbyWidgetFixture::TearDown();
    }

    // The content does not matter, since the tests look at names alone.
    void Put(const std::string& name) { ASSERT_TRUE(engine::Files::Write(folder + "/" + name, "picture")); }
    // Bare file names without the folder. A listing that fails gives an empty list, which then
    // shows up as a mismatch in the comparison.
    std::vector<std::string> Files() const
    {
        auto names = engine::Files::List(folder, "*");
        return names ? names.Value() : std::vector<std::string>{};
    }
    bool ButtonsShown() const
    {
        return Shown(share, "Button_Close") && Shown(share, "Button_Share") && Shown(share, "Button_Capture");
    }
    // Not the opposite of ButtonsShown: if just one or two buttons are visible, both return false,
    // so a half-finished switch fails either check.
    bool ButtonsHidden() const
    {
        return !Shown(share, "Button_Close") && !Shown(share, "Button_Share") &&
               !Shown(share, "Button_Capture");
    }

    QeUIL_CharacterDetail* detail = nullptr;
    QeUIL_Share* share = nullptr;
    std::string folder;
};

// Follows one showing from its labels and renderer to its end, and counts how often the end
// callback runs.
TEST_F(LobbyShareTest, ShowsTheSelectedSkinAndClosesOnTheBackKey)
{
    int ended = 0;
    share->Show([&ended] { ++ended; });
    EXPECT_TRUE(share->Owner()->ActiveSelf());
    EXPECT_EQ(Text(share, "Label_Name"), "Researcher Mira");
    EXPECT_EQ(Text(share, "Label_Skin"), LocalizationDB::CharacterSkinName(902));
    EXPECT_FALSE(Shown(share, "Sprite_Title")) << "a player without a title";
    EXPECT_FALSE(Shown(share, "Sprite_Title_Label"));
    EXPECT_TRUE(ButtonsShown());
    SkinRenderer* renderer = share->GetSkinRenderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SkinCode(), 902);
    EXPECT_EQ(renderer->TextureSkin()->MainTexture()->Texture().name, "CharFull_00902.png");
    // The QR sprite's name is looked at after a step, unlike the labels, which are right as soon
    // as Show returns.
    Step();
    EXPECT_EQ(In(share, "Sprite_QR")->GetComponent<engine::ui::UISprite>()->SpriteName(), "Boast_QR_RE");

    // The result tells whether the key was used up: true while the card is open and gets closed by
    // it, false once there is no card left to close.
    EXPECT_TRUE(detail->_OnBack()) << "the detail screen takes the back key for its card";
    EXPECT_FALSE(share->Owner()->ActiveSelf());
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(detail->_OnBack()) << "not once the card is closed";
    EXPECT_EQ(ended, 1);

    // The close button runs the same back action; the end callback is once per showing.
    share->Show({});
    // This showing was given an empty callback. The count staying at 1 proves that the callback of
    // the first showing was dropped and that closing copes with having none.
    Click(share, "Button_Close");
    EXPECT_FALSE(share->Owner()->ActiveSelf());
    EXPECT_EQ(ended, 1);
}

// The two title sprites appear and disappear together: a title names both pictures, and a null
// title hides both, even right after one was shown.
TEST_F(LobbyShareTest, TitleSpritesShowTheTitleOrHide)
{
    share->Show({});
    const ResearcherTitleType title{4, "EXPLORER", "Title_Explorer"};
    share->SetTitleSprite(&title);
    EXPECT_TRUE(Shown(share, "Sprite_Title"));
    EXPECT_EQ(In(share, "Sprite_Title")->GetComponent<engine::ui::UISprite>()->SpriteName(),
              "Title_Explorer");
    EXPECT_EQ(In(share, "Sprite_Title_Label")->GetComponent<engine::ui::UISprite>()->SpriteName(),
              title.GetTitleLabelSpriteName());
    share->SetTitleSprite(nullptr);
    EXPECT_FALSE(Shown(share, "Sprite_Title"));
    EXPECT_FALSE(Shown(share, "Sprite_Title_Label"));
}

// Runs one capture whose file arrives promptly and one whose file is late, because the card's
// state in between can be seen just in the second.
TEST_F(LobbyShareTest, ACaptureHidesTheButtonsWaitsForItsFileAndRefusesTheBackKey)
{
    share->Show({});
    Step();
    Click(share, "Button_Capture");
    RunFor(0.3);
    // The capture is written at the end of its first frame and the buttons are back after its
    // two waits of 0.3 s.
    ASSERT_EQ(engine::ScreenCapture::Requests().size(), 1u);
    EXPECT_EQ(share->CaptureNames(), std::vector<std::string>{"VhScreenshot_2024-01-01_00-00-00.jpg"})
        << "named after the local time";
    // Saved on the desktop: moved into the app's own folder, which the shell is asked to show.
    const std::string saved = engine::Services::Folders()->DataPath() + "/Screenshot";
    EXPECT_TRUE(engine::Files::Exists(saved + "/VhScreenshot_2024-01-01_00-00-00.jpg"));
    // Moved and not copied: the file must be gone from the writable folder.
    EXPECT_FALSE(engine::Files::Exists(folder + "/VhScreenshot_2024-01-01_00-00-00.jpg"));
    EXPECT_EQ(services.Shell().OpenedFolders(), std::vector<std::string>{saved});
    EXPECT_FALSE(share->IsCapturing());
    EXPECT_TRUE(ButtonsShown());

    // A capture whose file comes late: the buttons stay hidden and the back key is refused.
    engine::ScreenCapture::SetTiming(engine::ScreenCapture::Timing::Late, 60);
    // The name comes from the wall clock with a resolution of one second, so the clock is moved to
    // give the second capture its own: 75 s after 00-00-00 is 00-01-15.
    services.WallClock().Advance(std::chrono::seconds(75));
    share->OnClick_Btn_Capture();
    EXPECT_TRUE(share->IsCapturing());
    EXPECT_TRUE(ButtonsHidden());
    // A repeated click during a capture is ignored. The count of 2 below is the prompt capture
    // plus this late one.
    share->OnClick_Btn_Capture();
    RunFor(0.5);
    EXPECT_EQ(engine::ScreenCapture::Requests().size(), 2u) << "no second capture while one runs";
    EXPECT_FALSE(share->_OnBack());
    // The detail screen passes the refusal on instead of closing itself, so neither the card nor
    // the screen behind it goes away in mid-capture.
    EXPECT_FALSE(detail->_OnBack());
    EXPECT_TRUE(share->Owner()->ActiveSelf());
    RunFor(1.0);
    EXPECT_FALSE(share->IsCapturing());
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(share->CaptureNames().back(), "VhScreenshot_2024-01-01_00-01-15.jpg");
}

// Separates what closing may delete from what it must leave, and shows that Close, unlike the back
// key, gets through while a capture is still waiting.
TEST_F(LobbyShareTest, ClosingDeletesTheCapturesOnlyAndEndsACaptureThatNeverGetsItsFile)
{
    Put("NoticeBanner_2026_12.jpg"); // a notice picture under the server's name
    Put("photo.jpg");
    Put("VhScreenshot_notes.jpg");               // not a capture's name
    // These two carry a complete capture name and still have to survive, so deletion cannot go by
    // the name pattern; it has to go by the names this card gave out itself.
    Put("VhScreenshot_2023-12-31_23-59-59.jpg"); // another card's, or an earlier run's
    Put("VhScreenshot_2023-12-31_23-59-59.png");
    share->Show({});
    Step();
    share->OnClick_Btn_Capture();
    RunFor(1.0);
    ASSERT_TRUE(engine::Files::Exists(engine::Services::Folders()->DataPath() +
                                      "/Screenshot/VhScreenshot_2024-01-01_00-00-00.jpg"));

    // From here on no file appears, which leaves the capture waiting however long the test runs.
    engine::ScreenCapture::SetTiming(engine::ScreenCapture::Timing::Never);
    services.WallClock().Advance(std::chrono::seconds(1));
    share->OnClick_Btn_Capture();
    RunFor(2.0);
    ASSERT_TRUE(share->IsCapturing()) << "still waiting for a file that never comes";

    // The end of a match closes the card with Close() even so.
    share->Close();
    // Close has to end the waiting capture as well as hide the card; a capture left running would
    // block the next one.
    EXPECT_FALSE(share->Owner()->ActiveSelf());
    EXPECT_FALSE(share->IsCapturing());
    // The five files put there at the start, in name order: capitals sort before small letters,
    // which puts "photo.jpg" last.
    EXPECT_EQ(Files(), (std::vector<std::string>{"NoticeBanner_2026_12.jpg", "VhScreenshot_2023-12-31_23-59-59.jpg",
                                                 "VhScreenshot_2023-12-31_23-59-59.png", "VhScreenshot_notes.jpg",
                                                 "photo.jpg"}))
        << "only this card's own captures go";

    // Shown again, the card captures again.
    engine::ScreenCapture::SetTiming(engine::ScreenCapture::Timing::EndOfFrame);
    share->Show({});
    // The buttons were hidden when the capture was cut short, so Close or the new showing has to
    // bring them back.
    EXPECT_TRUE(ButtonsShown());
    share->OnClick_Btn_Capture();
    RunFor(1.0);
    EXPECT_FALSE(share->IsCapturing());
    // One capture that was saved, one that never got its file and one after reopening: the
    // abandoned capture does not stop the card from asking for another.
    EXPECT_EQ(engine::ScreenCapture::Requests().size(), 3u);
}

} // namespace

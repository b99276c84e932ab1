// The settings popup's game page on its shipped layout, hosted by a small popup template as the
// settings popup includes it, over the lobby screen and against the scripted test server's lobby
// routes: the five options (on until turned off, each change stored with its message), the two
// battle lines through their checks and the user-modify request, and the animated-model option
// reloading the lobby's character. Frames run on the virtual clock; while a test waits for the
// server, frames run without moving it.
#include "core/QeUserConfig.h"
#include "data/text/SwearWordManager.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "lobby/characters/CharacterComponents.h"
#include "lobby/settings/QeUIL_Setting_Game.h"
#include "lobby/settings/SettingsComponents.h"
#include "lobby/shell/LobbyShellComponents.h"
#include "lobby/shell/LobbyShellFixture.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "lobby/shell/QeUIL_Lobby.h"
#include "lobby/shell/QeUIL_LobbyCharacter.h"
#include "match/presentation/SkinRenderer.h"
#include "model/TextRows.h"
#include "model/records/Character.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "net/api/ApiConstants.h"
#include "net/http/HttpRequestFactory.h"
#include "support/ApiOnTestServer.h"
#include "support/BoxRecorder.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/widgets/QeUIToggleOnOff.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;
namespace M = Varnholt::Model;

// Must match the unm value in the served user records and the number in the modify route that
// ModifyBodies looks for.
constexpr int64_t kMe = 4242;
// A skin the player shows animated, with a skeletal model of its own.
constexpr int32_t kSkin = 1602;

class SettingGameTest : public LobbyShellFixture
{
protected:
    // One server serves the whole suite, which saves starting it for each test. SetUp resets it,
    // so requests and scripted answers do not carry over.
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        LobbyShellFixture::SetUp();
        server->Reset();
        IApiErrorPresenter::Install(presenter);
        vhtest::UseApiOn(*server);
        // Options outlive a page because they sit in this singleton. Without the reset, an option
        // turned off by one test would break the next test's expectation that it starts on.
        QeUserConfig::ResetInstanceForTests();
        RegisterWidgetComponents();
        RegisterSettingsComponents();
        AddLobbyTemplates();
        AddTemplate("UIG_MessageBox.prefab", ReadTemplate("assets/UI/Global/UIG_MessageBox"));
        AddTemplate("UIL_Setting_Game.prefab", ReadTemplate("content/lobby/UI/UIL_Setting_Game"));
        // The settings popup includes the page as one of its pages.
        AddTemplate("SettingHost.prefab",
                    {{"children", {{{"name", "Page_Game"}, {"include", "UIL_Setting_Game"}}}}});
        // The file name carries the skin code padded to five digits, 1602 as 01602, and the still
        // picture below follows the same pattern. The skeletal parts are what let the renderer
        // report SPINE.
        AddTemplate("L2D_01602.prefab",
                    {{"name", "Root"},
                     {"children",
                      {{{"name", "AnimationCharacter"},
                        {"components",
                         {{{"type", "SkeletalAnimation"}},
                          {{"type", "MeshRenderer"}, {"shaders", {"Skeleton/Gray", "Skeleton/Plain"}}},
                          {{"type", "Animator"}}}}}}}});
        AddTemplate(
            "Assets/Filter/SwearWordData.prefab",
            {{"name", "SwearWordData"},
             {"components", {{{"type", "SwearWordData"}, {"count", 1}, {"swearWords", {"badword"}}}}}});
        // The still picture of the same skin, shown when the animated-model option is off.
        AddTexture("CharFull_01602.png");
        // The message box's frame is a built-in template.
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        Register();
        // Gives the keys the texts that the tests expect. The title key of the mastery option has
        // no row here, which is why its label shows the key itself.
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"Live2D효과", "Animated characters"},
            {"Live2D 설정이 변경되었습니다.", "Animated characters changed."},
            {"필드스킬효과 설정이 변경되었습니다.", "Field skill effects changed."},
            {"매칭진동알림 설정이 변경되었습니다.", "Match vibration changed."},
            {"옵션안내메세지_\"숙련도 안내 문구 설정이 변경되었습니다.\"", "Mastery warning changed."},
            {"option/auto_change_msg", "Item list switch changed."},
            {"특수문자가 포함되어 있습니다.", "Special characters."},
            {"금지 단어가 포함되어 있습니다.", "Banned word."},
            {"전투대사가 변경 되었습니다.", "Battle line changed."},
            {"유언이 변경되었습니다.", "Last words changed."},
            {"Lobby_LUI/Chat/Greeting", "Battle line"},
            {"유언", "Last words"},
            {"대사 편집", "Edit battle lines"}});

        auto user = Nia();
        user->watchword = "Onward!";
        user->lastword = "See you";
        user->appLanguageCode = "en";
        SignIn(user);
        M::CharacterSkin skin;
        skin.userNum = kMe;
        skin.characterClass = 16;
        skin.characterSkinType = kSkin;
        // The skin is owned and set to show animated, so the option under test alone decides
        // between model and still picture.
        skin.owned = true;
        skin.activeLive2D = true;
        QeProductManager::Instance().SetOwnSkinList({skin});
        M::Character character;
        character.characterNum = 77;
        character.characterClass = 16;
        character.activeCharacterSkinType = kSkin;
        QePlayerInfo::Instance().p_enterCharacter = character;
        // The server's record repeats the battle line, last words and language of the signed-in
        // user, so both sides agree before a test changes anything.
        ServeUser(R"({"unm":4242,"nnm":"Nia","wwd":"Onward!","lwd":"See you","alc":"en"})");

        // The lobby has to be up before its UI can be fetched, and the settings host is then
        // created under the same UI root, over the lobby.
        ShowLobby();
        lobby = UI().p_lobbyUI<QeUIL_Lobby>();
        ASSERT_NE(lobby, nullptr);

        host = UI().CreateUI(UI().p_goUIRoot(), "SettingHost");
        ASSERT_NE(host, nullptr);
        engine::SceneObject* pageObject = host->FindDescendant("Page_Game");
        ASSERT_NE(pageObject, nullptr);
        page = pageObject->GetComponent<QeUIL_Setting_Game>();
        ASSERT_NE(page, nullptr);
        // The page's first frame fills it; the popup then shows it.
        Step();
        page->Show();
    }
    void TearDown() override
    {
        LobbyShellFixture::TearDown();
        IApiErrorPresenter::Install(nullptr);
        QeUserConfig::ResetInstanceForTests();
    }

    // The lobby routes answer this player: the user record the modify route changes.
    void ServeUser(const std::string& user)
    {
        server->Control("POST", "game/lobby",
                        {{"user", json::parse(user)}, {"remainFreeGrpRouletteTime", 3600}});
    }

    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox<QeUIG_MessageBox>(); }
    // Returns an empty text both when no box exists and when the box is hidden. Tests use this to
    // wait for a box and to prove that none came up.
    static std::string BoxMessage()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return {};
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Answers the shown box with its OK button, as the player does.
    void ConfirmBox()
    {
        QeUIG_MessageBox* box = Box();
        ASSERT_TRUE(box != nullptr && box->IsShown());
        box->_OnClick_OK();
        Step();
    }
    // The label at the path below the first object named as the path's first step.
    std::string Text(const std::string& path) const
    {
        // For "Toggle_Live2d/Label_ToggleTitle" the first step is searched for at any depth and
        // the rest is followed from there. This keeps apart labels of the same name under
        // different toggles. A path without a slash is used whole.
        const size_t slash = path.find('/');
        engine::SceneObject* object = host->FindDescendant(path.substr(0, slash));
        if (object != nullptr && slash != std::string::npos)
            object = object->Find(path.substr(slash + 1));
        const std::string& name = path;
        // A missing object gives a readable text naming the path, so the comparison fails with a
        // useful message instead of a null access.
        return object != nullptr ? object->GetComponent<engine::ui::UILabel>()->Text() : "(no " + name + ")";
    }
    // Collects the bodies of this player's modify requests in the order the server got them. The
    // list covers the whole test, so a second change is found at index 1.
    std::vector<json> ModifyBodies()
    {
        std::vector<json> bodies;
        for (const auto& request : server->Requests())
            if (request.method == "POST" && request.url == "/api/users/" + std::to_string(kMe))
                bodies.push_back(json::parse(request.body));
        return bodies;
    }
    // Asks QePlayerInfo again at each call, so checks made after a server reply see the record as
    // it then stands.
    const std::shared_ptr<M::User>& Me() { return QePlayerInfo::Instance().p_user(); }

    static inline std::unique_ptr<vhtest::TestServer> server;
    std::shared_ptr<vhtest::BoxRecorder> presenter = std::make_shared<vhtest::BoxRecorder>();
    QeUIL_Lobby* lobby = nullptr;
    engine::SceneObject* host = nullptr;
    QeUIL_Setting_Game* page = nullptr;
};

TEST_F(SettingGameTest, EachOptionIsOnUntilTurnedOffAndEachChangeIsStoredWithItsMessage)
{
    using Getter = bool (QeUserConfig::*)() const;
    // Ties a toggle's object name to the page accessor, the stored getter and the message. Member
    // pointers let one loop run the same checks on all five options.
    struct Case
    {
        const char* toggle;
        QeUIToggleOnOff* (QeUIL_Setting_Game::*widget)() const;
        Getter stored;
        const char* message;
    };
    // The order is part of the test: the loop below turns the options off from first to last and
    // works out the expected state of the others from their place in this array.
    const Case cases[] = {
        {"Toggle_Live2d", &QeUIL_Setting_Game::p_toggleLive2D, &QeUserConfig::GetLive2DOption,
         "Animated characters changed."},
        {"Toggle_SkillEffect", &QeUIL_Setting_Game::p_toggleSkillEffect, &QeUserConfig::GetIngameEffectOption,
         "Field skill effects changed."},
        {"Toggle_MatchingVibration", &QeUIL_Setting_Game::p_toggleMatchingVibration,
         &QeUserConfig::GetMatchingVibration, "Match vibration changed."},
        {"Toggle_VeteranAlert", &QeUIL_Setting_Game::p_toggleVeteranAlert,
         &QeUserConfig::GetIngameVeteranPopupOption, "Mastery warning changed."},
        {"Toggle_InvenTypeAutoChange", &QeUIL_Setting_Game::p_toggleInvenTypeAutoChange,
         &QeUserConfig::GetIngameInvenTypeAutoChange, "Item list switch changed."},
    };
    // A reference to the live settings, so each getter call sees the value stored by the latest
    // tap.
    const QeUserConfig& config = QeUserConfig::Instance();
    // Nothing stored yet: every option and its toggle are on.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toggle);
        QeUIToggleOnOff* toggle = (page->*c.widget)();
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(toggle->Owner()->Name(), c.toggle);
        EXPECT_TRUE(toggle->p_value());
        EXPECT_TRUE((config.*c.stored)());
    }
    EXPECT_EQ(Text("Toggle_Live2d/Label_ToggleTitle"), "Animated characters");
    EXPECT_EQ(Text("Toggle_VeteranAlert/Label_ToggleTitle"), "옵션명칭_\"숙련도안내문구\"")
        << "the key carries its quotes";

    // Each tap flips only its own option, stores it and tells the player; a second tap turns it on.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.toggle);
        QeUIToggleOnOff* toggle = (page->*c.widget)();
        toggle->OnClick_Btn_Toogle();
        EXPECT_FALSE((config.*c.stored)());
        EXPECT_FALSE(toggle->p_value());
        EXPECT_EQ(BoxMessage(), c.message);
        // The box is closed before the next tap, so the message read in the next round belongs to
        // that round's option.
        ConfirmBox();
        for (const Case& other : cases)
        {
            if (&other != &c)
            {
                // Earlier entries were already turned off and later ones are untouched. While
                // Toggle_SkillEffect is handled, Toggle_Live2d must read false and the three after
                // it true. Comparing addresses is valid because both lie in one array.
                EXPECT_EQ((config.*other.stored)(), &other > &c) << other.toggle;
            }
        }
    }
    // A page made afresh (the next popup of the run) reads what was stored.
    engine::SceneObject* second = UI().CreateUI(UI().p_goUIRoot(), "SettingHost");
    // The new page fills its toggles in its first frame, so they are read only after it.
    Step();
    auto* again = second->FindDescendant("Page_Game")->GetComponent<QeUIL_Setting_Game>();
    EXPECT_FALSE(again->p_toggleSkillEffect()->p_value());
    // The option was left off by the loop, so one tap on the new page turns it on again. This
    // shows that a tap starts from the stored value, not from a default.
    again->p_toggleSkillEffect()->OnClick_Btn_Toogle();
    EXPECT_TRUE(config.GetIngameEffectOption());
    EXPECT_TRUE(again->p_toggleSkillEffect()->p_value());
    EXPECT_TRUE(ModifyBodies().empty()) << "the options stay on the device";
}

TEST_F(SettingGameTest, TheLinesShowAsPlaceholdersUnderTheirCaptions)
{
    EXPECT_EQ(Text("Label_Speech"), "Edit battle lines");
    EXPECT_EQ(Text("Input_WatchWord/Label_Caption"), "Battle line");
    EXPECT_EQ(Text("Input_LastWord/Label_Caption"), "Last words");
    // The current line is the input's default text, while its value stays empty until the player
    // types. Sending can thus tell a typed line from one merely shown.
    EXPECT_EQ(page->p_inputWatchWord()->DefaultText(), "Onward!");
    EXPECT_EQ(page->p_inputLastWord()->DefaultText(), "See you");
    EXPECT_EQ(page->p_inputWatchWord()->Value(), "");
    // Showing the page again drops what was typed and not sent.
    page->p_inputLastWord()->Insert("half typed");
    page->Show();
    EXPECT_EQ(page->p_inputLastWord()->Value(), "");
}

TEST_F(SettingGameTest, ARefusedLineNeverReachesTheServer)
{
    struct Case
    {
        const char* name;
        bool lastWords;
        std::string text;
        std::string box;
    };
    // Two kinds of refusal are covered. An unchanged or empty line is dropped silently, marked by
    // an empty box text, while a forbidden character or word brings up a message.
    const Case cases[] = {
        {"the current battle line again", false, "Onward!", ""},
        {"the current last words again", true, "See you", ""},
        {"an empty battle line", false, "", ""},
        {"an empty last words", true, "", ""},
        {"a star", false, "Rise ★", "Special characters."},
        {"an emoji", true, "bye \xF0\x9F\x98\x80", "Special characters."},
        {"a Cyrillic letter", false, "\xD0\x96", "Special characters."},
        {"a banned word", true, "you BadWord", "Banned word."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::ui::UIInput* input = c.lastWords ? page->p_inputLastWord() : page->p_inputWatchWord();
        input->SetValue(c.text);
        if (c.lastWords)
            page->OnClick_Btn_LastWord();
        else
            page->OnClick_Btn_WatchWord();
        // A few frames give a wrongly shown box the time to appear before the silent cases are
        // judged.
        RunFrames(3);
        EXPECT_EQ(BoxMessage(), c.box);
        // The silent cases have no box to close, and ConfirmBox would fail on them.
        if (!c.box.empty())
            ConfirmBox();
        EXPECT_EQ(input->Value(), c.text) << "a refused text stays for the player to mend";
    }
    // Checked once after all rows: no refused line may have caused a request, and the local record
    // must still hold both original lines.
    EXPECT_TRUE(ModifyBodies().empty());
    EXPECT_EQ(Me()->watchword, "Onward!");
    EXPECT_EQ(Me()->lastword, "See you");
    // Korean, kana and ideographs are allowed.
    EXPECT_TRUE(page->CheckWord("다음에 또 만나요"));
    EXPECT_TRUE(page->CheckWord("さようなら 再見"));
}

TEST_F(SettingGameTest, EachLineIsSentBesideTheOtherUnchangedAndShownOnceTheServerKeepsIt)
{
    page->p_inputWatchWord()->Insert("Charge!");
    page->OnClick_Btn_WatchWord();
    // The success box marks the end of the round trip, so the record and placeholders can be
    // checked after it. The count of error boxes is printed if the wait runs out.
    ASSERT_TRUE(PumpUntil([&] { return !BoxMessage().empty(); })) << presenter->boxes.size();
    EXPECT_EQ(BoxMessage(), "Battle line changed.");
    std::vector<json> bodies = ModifyBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["watchword"], "Charge!");
    EXPECT_EQ(bodies[0]["lastword"], "See you") << "the last words go with it unchanged";
    EXPECT_EQ(bodies[0]["appLanguageCode"], "en") << "the other settings as the record holds them";
    EXPECT_EQ(Me()->watchword, "Charge!");
    EXPECT_EQ(Me()->lastword, "See you");
    // A stored line moves from value to placeholder: the input is emptied and "Charge!" becomes
    // its default text.
    EXPECT_EQ(page->p_inputWatchWord()->Value(), "");
    EXPECT_EQ(page->p_inputWatchWord()->DefaultText(), "Charge!");
    EXPECT_EQ(page->p_inputLastWord()->DefaultText(), "See you");
    // This box must be closed before the last words are sent, or the next wait would be satisfied
    // by it at once.
    ConfirmBox();

    page->p_inputLastWord()->Insert("다음에 보자");
    page->OnClick_Btn_LastWord();
    ASSERT_TRUE(PumpUntil([&] { return !BoxMessage().empty(); }));
    EXPECT_EQ(BoxMessage(), "Last words changed.");
    bodies = ModifyBodies();
    ASSERT_EQ(bodies.size(), 2u);
    // The request always carries both lines here, so the second one must take the battle line from
    // the updated record. Sending the old "Onward!" would undo the first change.
    EXPECT_EQ(bodies[1]["watchword"], "Charge!") << "the new battle line goes with the last words";
    EXPECT_EQ(bodies[1]["lastword"], "다음에 보자");
    EXPECT_EQ(Me()->lastword, "다음에 보자");
    EXPECT_EQ(page->p_inputLastWord()->DefaultText(), "다음에 보자");
    EXPECT_EQ(page->p_inputLastWord()->Value(), "");
    EXPECT_TRUE(presenter->boxes.empty());
}

TEST_F(SettingGameTest, AFirstBattleLineGoesBesideLastWordsTheRecordNeverHad)
{
    // The last words are optional in the record, and a missing value differs from an empty text.
    // The local record and the server are both put in that state before the page is shown again.
    Me()->lastword.reset();
    ServeUser(R"({"unm":4242,"nnm":"Nia","wwd":"Onward!","lwd":null})");
    page->Show();
    EXPECT_EQ(page->p_inputLastWord()->DefaultText(), "");
    page->p_inputWatchWord()->Insert("First!");
    page->OnClick_Btn_WatchWord();
    ASSERT_TRUE(PumpUntil([&] { return !BoxMessage().empty(); }));
    const std::vector<json> bodies = ModifyBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["watchword"], "First!");
    // The missing line travels as null, not as an empty string, so sending a battle line does not
    // create last words the player never wrote.
    EXPECT_TRUE(bodies[0]["lastword"].is_null());
    EXPECT_FALSE(Me()->lastword.has_value());
}

TEST_F(SettingGameTest, AFailedChangeKeepsTheLinesAndShowsNoSuccessBox)
{
    // Makes the user route answer with a refusal, so the request does arrive but its change is not
    // kept.
    server->Control("POST", "game/lobby/fail", {{"route", "/users/{n}"}, {"cod", 9300}, {"msg", "refused"}});
    page->p_inputWatchWord()->Insert("Charge!");
    page->OnClick_Btn_WatchWord();
    // No success box will come, so the wait watches the log for the refusal text instead.
    ASSERT_TRUE(PumpUntil([&] { return logs->Contains("\"refused\""); }));
    // Extra frames after the refusal give a mistaken success box the chance to show before its
    // absence is checked.
    RunFrames(5);
    EXPECT_EQ(ModifyBodies().size(), 1u);
    EXPECT_EQ(BoxMessage(), "") << "no success box";
    EXPECT_EQ(Me()->watchword, "Onward!");
    EXPECT_EQ(page->p_inputWatchWord()->DefaultText(), "Onward!");
    // The typed text is cleared only on success, so after a refusal the player can send it again
    // without retyping it.
    EXPECT_EQ(page->p_inputWatchWord()->Value(), "Charge!") << "the typed line stays";
}

TEST_F(SettingGameTest, TheAnimatedModelOptionReloadsTheLobbyCharacterWhenItsBoxCloses)
{
    engine::Ref<SkinRenderer> renderer(lobby->p_lobbyCharacter()->p_skinRenderer());
    ASSERT_NE(renderer.Get(), nullptr);
    // Loads the entered character explicitly, so the checks start from a known skin and from the
    // animated model.
    lobby->p_lobbyCharacter()->UpdateEnterCharacter();
    ASSERT_EQ(renderer->SkinCode(), kSkin);
    ASSERT_EQ(renderer->GetSkinRenderType(), SkinRenderer::SkinRenderType::SPINE) << "the model shows";

    page->p_toggleLive2D()->OnClick_Btn_Toogle();
    EXPECT_FALSE(QeUserConfig::Instance().GetLive2DOption());
    // The option is stored on the tap, but the reload hangs on the box's closing. Between the two,
    // the setting reads off while the model is still on show.
    EXPECT_EQ(renderer->GetSkinRenderType(), SkinRenderer::SkinRenderType::SPINE)
        << "not before the box closes";
    ConfirmBox();
    EXPECT_EQ(renderer->GetSkinRenderType(), SkinRenderer::SkinRenderType::TEXTURE) << "the still picture";
    // The skin code is unchanged, so only the way of drawing differs and the player keeps the same
    // skin.
    EXPECT_EQ(renderer->SkinCode(), kSkin);

    // Back on, the model returns as the box closes.
    page->p_toggleLive2D()->OnClick_Btn_Toogle();
    ConfirmBox();
    EXPECT_EQ(renderer->GetSkinRenderType(), SkinRenderer::SkinRenderType::SPINE);

    // On another screen only the box shows.
    UI().ChangeScene(QeE_UI_SCENE::L_Quest, QeE_UI_PART::L_Quest_Weekly);
    Step();
    page->p_toggleLive2D()->OnClick_Btn_Toogle();
    EXPECT_EQ(BoxMessage(), "Animated characters changed.");
    ConfirmBox();
    // The renderer keeps the model although the option is now off: the change is stored and
    // announced, and the hidden lobby character is left alone.
    EXPECT_EQ(renderer->GetSkinRenderType(), SkinRenderer::SkinRenderType::SPINE);
    EXPECT_FALSE(QeUserConfig::Instance().GetLive2DOption());
}

} // namespace

// The settings popup's PC page on its shipped layout, hosted by a small template of this test as the
// popup hosts it (made active, then shown, as SetTabUI(Steam) does): resolution and window mode, the
// overlay option, the age-rating notice, the cache button, and the key-binding editor with its text,
// against the default bindings the client ships. The game clock is virtual.
#include "core/QeE_GAMESCENE_TYPE.h"
#include "core/QeUserConfig.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/platform/FakeServices.h"
#include "engine/platform/Files.h"
#include "engine/platform/KeyCode.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "input/TessInputManager.h"
#include "lobby/settings/QeUIL_GameRatingPopup.h"
#include "lobby/settings/QeUIL_Setting_Steam.h"
#include "lobby/settings/QeUIL_Setting_SteamKeyItem.h"
#include "lobby/settings/SettingsComponents.h"
#include "model/TextRows.h"
#include "services/QeGameManager.h"
#include "support/ResourceFixture.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeScreenComponents.h"
#include "ui/screens/QeUIG_FadeInOut.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIComboBox.h"
#include "ui/widgets/QeUIToggleOnOff.h"
#include "ui/widgets/WidgetComponents.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using nlohmann::json;
using A = TessActionCode;
using Page = QeUIL_Setting_Steam;
using Resolution = QeUIL_Setting_Steam::QeE_RESOLUTION_TYPE;
using engine::KeyCode;

// Reads a prefab as it ships. A file that cannot be opened makes json::parse throw on empty input,
// so a renamed layout shows as a failing test.
json ContentTemplate(const std::string& name)
{
    std::ifstream in(std::string(VH_SOURCE_DIR) + "/content/lobby/UI/" + name + ".prefab");
    return json::parse(in);
}

// Takes the default binding text from the build's StreamingAssets folder, so the build has to have
// put it there. A failed read is recorded as a test failure and gives an empty text, with which
// the test goes on.
std::string ShippedBindings()
{
    auto text = engine::Files::Read(std::string(VH_BINARY_DIR) + "/StreamingAssets/BaseKeySetting.dat");
    EXPECT_TRUE(text) << text.ErrorMessage();
    return text ? text.Value() : std::string();
}

// A closing line feed adds no empty entry, as getline then has nothing more to read: "a\nb\n"
// gives two lines. Whether a text ends in a line feed must therefore be checked apart from this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The line of one action in a binding text, without its line feed.
std::string LineOf(const std::string& text, A action)
{
    // The equals sign is part of the prefix, so an action whose name merely begins another one's
    // name does not match that line. With several lines for one action, the first is returned.
    const std::string prefix = std::string(engine::Enum<TessActionCode>::Name(action)) + "=";
    for (const std::string& line : Lines(text))
        if (line.rfind(prefix, 0) == 0)
            return line;
    // No binding line looks like this, so a failed comparison tells at once that the action was
    // not written.
    return "<no line>";
}

// SetUp prepares a small lobby scene and the default bindings, OpenPage makes the host and runs
// the page's filling frame, and the helpers below read the box, tap rows and feed keys. Screen
// size and stored bindings have to be set before OpenPage, because the page reads them while it
// fills.
class SettingSteamTest : public ResourceFixture
{
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        // The managers are reset here and again in TearDown, so whatever an earlier test in the
        // same process left behind does not reach this one.
        ResetManagers();
        auto builtIns =
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets");
        Resources().AddBundle(builtIns);
        Resources().SetBuiltInResources(builtIns);
        engine::ui::RegisterUIComponents();
        engine::RegisterAnimComponents();
        RegisterScreenComponents();
        RegisterOverlayComponents();
        RegisterWidgetComponents();
        RegisterSettingsComponents();
        // A UI root with just a camera, an empty global UI and a bare lobby scene object are
        // enough for CreateSceneUI, so the tests do not depend on the real lobby layout.
        AddTemplate("UI_Root.prefab",
                    {{"components", {{{"type", "UIRoot"}}}},
                     {"children", {{{"name", "Camera"}, {"components", {{{"type", "Camera"}}}}}}}});
        AddTemplate("UI_Global.prefab");
        AddTemplate("UIL_Lobby.prefab", {{"components", {{{"type", "QeUIScene"}}}}});
        // Only the page and its rating notice come from the shipped layouts, as they are what
        // these tests check.
        for (const char* name : {"UIL_Setting_Steam", "UIL_GameRatingPopup"})
            AddTemplate(std::string(name) + ".prefab", ContentTemplate(name));
        // The page's host, as the settings popup holds it: the page comes in hidden.
        AddTemplate("UIL_SettingHost.prefab",
                    {{"components", {{{"type", "UIPanel"}, {"depth", 20}}}},
                     {"children", {{{"name", "Page_Steam"}, {"include", "UIL_Setting_Steam"}}}}});
        Register();
        // Scenes with empty load functions. A restart can then really change from the lobby to the
        // start scene, and the tests only need to look at the active scene's index.
        for (int index = 0; index <= 6; ++index)
            (void)engine::SceneManager::RegisterScene(index, "Scene" + std::to_string(index), [] {});
        // Injected input reaches the frame, as the app's input step brings it.
        engine::Runtime::Instance().SetInputHook([] { engine::Services::BeginInputFrame(); });
        // The scene is loaded and stepped once before CreateSceneUI, so the UI is made in the
        // lobby scene.
        engine::SceneManager::LoadScene(static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
        Step(0.0);
        QeUIManager::Instance().CreateSceneUI();
        // Copied from the build's folder to the one the services report, where the page looks for
        // it. A test can delete that copy to see the page without its defaults.
        InstallDefaultBindings(ShippedBindings());
    }
    void TearDown() override
    {
        // The text rows are released while the base fixture still stands. The language is reset as
        // well, because it is static and the rating test changes it.
        texts.reset();
        LocalizationDB::language = SupportLanguage::English;
        ResourceFixture::TearDown();
        ResetManagers();
    }
    static void ResetManagers()
    {
        QeUIManager::ResetInstanceForTests();
        QeUIPopupManager::ResetInstanceForTests();
        QeGameManager::ResetInstanceForTests();
    }

    void InstallDefaultBindings(const std::string& text)
    {
        ASSERT_TRUE(engine::Files::CreateDirectories(services.Folders().StreamingAssetsPath()));
        ASSERT_TRUE(
            engine::Files::Write(services.Folders().StreamingAssetsPath() + "/BaseKeySetting.dat", text));
    }

    // The host is made and the page made active, then shown, as the popup's SetTabUI(Steam) does;
    // the frame after runs the page's filling step.
    Page* OpenPage()
    {
        // Each call makes a new host, so a test that opens the page several times has to destroy
        // the earlier host itself.
        engine::SceneObject* host =
            QeUIManager::Instance().CreateUI(QeUIManager::Instance().p_goUIRoot(), "UIL_SettingHost");
        EXPECT_NE(host, nullptr) << logs->Text();
        if (host == nullptr)
            return nullptr;
        // The argument includes inactive children; without it the hidden page would not be found.
        Page* page = host->GetComponentInChildren<Page>(true);
        EXPECT_NE(page, nullptr);
        if (page == nullptr)
            return nullptr;
        EXPECT_FALSE(page->Owner()->ActiveSelf()) << "the page comes in hidden";
        page->Owner()->SetActive(true);
        page->Show();
        Step();
        for (const engine::LogRecord& record : logs->Records())
        {
            // Only records that name one of the two layouts under test count, so remarks about
            // other templates do not fail the page.
            const bool ours = record.text.find("UIL_Setting") != std::string::npos ||
                              record.text.find("UIL_GameRating") != std::string::npos;
            EXPECT_FALSE(ours && record.text.find("[ObjectTemplate]") != std::string::npos) << record.text;
        }
        // Either text in the log means that code looked for a child which the layout does not
        // have.
        for (const char* fault : {"[QeUIL_Setting_Steam] no child", "Not found child"})
            EXPECT_FALSE(logs->Contains(fault)) << "the shipped layout is whole";
        return page;
    }

    // May be null before the first box is made, which the checks for "no box shown" allow for.
    static QeUIG_MessageBox* Box() { return QeUIManager::Instance().p_messageBox<QeUIG_MessageBox>(); }
    // Returns "<no box>" and not an empty string, so an absent box cannot pass for one whose label
    // is empty.
    static std::string BoxText(const char* label)
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return "<no box>";
        return box->Owner()->FindDescendant(label)->GetComponent<engine::ui::UILabel>()->Text();
    }
    static std::string BoxMessage() { return BoxText("Label_Message"); }
    static std::string BoxTitle() { return BoxText("Label_TitleMessage"); }
    // The frame after the click lets the effects of the answer come through. Apply relies on it
    // when it reads the follow-up box right after answering the question.
    void AnswerBox(bool ok)
    {
        ASSERT_TRUE(Box() != nullptr && Box()->IsShown());
        if (ok)
            Box()->_OnClick_OK();
        else
            Box()->OnClick_Cancel();
        Step();
    }

    // An object or label that is not there gives a text with its name instead of a crash, so the
    // failed comparison says what was looked for.
    static std::string Text(engine::SceneObject* root, const std::string& name)
    {
        engine::SceneObject* object = root != nullptr ? root->FindDescendant(name) : nullptr;
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + name + ">";
    }
    // The index counts key rows and leaves out the category headers, so row 0 is the grid's child
    // 1. at() throws when the list is too short.
    static QeUIL_Setting_SteamKeyItem* Row(Page* page, size_t index)
    {
        return page->p_listKeySettingItem().at(index).Get();
    }
    static std::string RowKey(Page* page, size_t index)
    {
        return Text(Row(page, index)->Owner(), "Label_Key");
    }
    // Goes through the button's own OnClick, so the layout's wiring is tested too. Calling
    // OnClick_Btn_Edit on a row reaches the handler directly.
    static void Tap(engine::SceneObject* button) { button->GetComponent<QeUIButton>()->OnClick(); }
    void TapButton(Page* page, const char* name)
    {
        Tap(page->Owner()->FindDescendant(name));
        RunFor(0.6); // past the button's repeat guard
    }
    // Presses and releases a key through the frame's input, as the player would.
    void PressKey(KeyCode key)
    {
        services.Input().PressKey(key);
        // Injected input is taken over by the hook set in SetUp when a frame runs, so the press
        // and the release each need a frame of their own.
        Step();
        services.Input().ReleaseKey(key);
        Step();
    }
    // "<absent>" tells a key that was never written from one stored with an empty text.
    std::string Stored() const { return services.Preferences().GetString("keySetting", "<absent>"); }
    // Confirms apply: the question, then the box that reports the change.
    void Apply(Page* page)
    {
        // Works only from a state that may be applied. An unassigned row or a C among the item
        // keys brings a warning in place of the question, and the ASSERT then ends this helper.
        page->OnClick_Btn_Apply();
        ASSERT_EQ(BoxMessage(), "Save?");
        AnswerBox(true);
        EXPECT_EQ(BoxMessage(), "Keys changed");
        AnswerBox(true);
    }

    engine::ScopedFakeServices services;
    // Gives the Korean source texts short English rows to compare with. The page fills {0} with
    // the resolution's text, as in "Now 1920x1080(Full screen).". Held by pointer so that TearDown
    // can release the rows early.
    std::unique_ptr<ScopedTextRows> texts =
        std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"전체 화면", "Full screen"},
            {"창 모드", "Window"},
            {"{0}로 변경되었습니다.\\n게임을 재시작 합니다.", "Now {0}.\\nRestarting."},
            {"알림", "Notice"},
            {"경고", "Warning"},
            {"단축키 미지정", "Unassigned"},
            {"단축키 사용불가", "Not for items"},
            {"미지정 상태인 단축키가 있습니다.", "Keys left unassigned"},
            {"변경 내용을 저장하시겠습니까?", "Save?"},
            {"단축키가 변경되었습니다.", "Keys changed"},
            {"캐시를 삭제하시겠습니까?게임 재시작이 필요합니다.", "Clear the cache?"},
            {"오버레이 설정이 변경되었습니다.", "Overlay changed"},
            {"오버레이", "Overlay"},
            {"기본", "Basic"},
            {"조우", "Encounter"},
            {"아이템", "Items"},
            {"휴식", "Rest"},
            {"Lobby_UI/KeySetting/0", "Search"},
            {"Lobby_UI/KeySetting/22", "First aid"},
            {"캐시삭제", "Clear cache"}});
};

// None and Count enclose the four real entries. Both have an empty text and no size, so
// GetResolutionValue answers false for them.
TEST_F(SettingSteamTest, ResolutionsTheirTextsAndTheEntryOfTheScreen)
{
    struct Entry
    {
        Resolution type;
        const char* text;
        int width, height;
    };
    const Entry entries[] = {{Resolution::None, "", 0, 0},
                             {Resolution::_1920X1080_FULL, "1920x1080(Full screen)", 1920, 1080},
                             {Resolution::_1280X720_FULL, "1280x720(Full screen)", 1280, 720},
                             {Resolution::_1920X1080_WINDOW, "1920x1080(Window)", 1920, 1080},
                             {Resolution::_1280X720_WINDOW, "1280x720(Window)", 1280, 720},
                             {Resolution::Count, "", 0, 0}};
    for (const Entry& e : entries)
    {
        EXPECT_EQ(Page::GetResolutionDesc(e.type), e.text);
        // Starts at -1, which no entry uses, so a call that answers true without filling the
        // values is caught.
        int width = -1;
        int height = -1;
        // A width of 0 in the table marks an entry without a size, so the expected answer follows
        // from it: 1280 gives true, 0 gives false.
        EXPECT_EQ(Page::GetResolutionValue(e.type, width, height), e.width != 0);
        if (e.width != 0)
        {
            EXPECT_EQ(std::pair(width, height), std::pair(e.width, e.height));
        }
    }

    struct Screen
    {
        int width, height;
        bool full;
        Resolution expected;
    };
    // Four exact matches come first, then two sizes that are not in the list. 1600x900 in a window
    // and 2560x1440 in full screen both come out as 1280x720 full screen, whatever their window
    // mode.
    const Screen screens[] = {
        {1280, 720, false, Resolution::_1280X720_WINDOW},   {1920, 1080, true, Resolution::_1920X1080_FULL},
        {1920, 1080, false, Resolution::_1920X1080_WINDOW}, {1280, 720, true, Resolution::_1280X720_FULL},
        {1600, 900, false, Resolution::_1280X720_FULL},     {2560, 1440, true, Resolution::_1280X720_FULL}};
    for (const Screen& s : screens)
    {
        services.Device().SetScreenSize(s.width, s.height);
        services.Device().SetFullScreen(s.full);
        EXPECT_EQ(Page::GetNowResolutionType(), s.expected) << s.width << "x" << s.height << " " << s.full;
    }
}

// The limit lies at a height of 720. Heights 700 and 719 each cause one change to a window 720
// high, while 720 itself is left in full screen.
TEST_F(SettingSteamTest, FillingListsTheFourEntriesWithTheScreensSelectedAndALowScreenBecomesAWindow)
{
    struct Case
    {
        int height;
        int changes;
        Resolution selected;
    };
    for (const Case c :
         {Case{700, 1, Resolution::_1280X720_WINDOW}, Case{719, 1, Resolution::_1280X720_WINDOW},
          Case{720, 0, Resolution::_1280X720_FULL}})
    {
        SCOPED_TRACE(c.height);
        services.Device().SetScreenSize(1280, c.height);
        services.Device().SetFullScreen(true);
        // The counter runs on through all three cases, so only the difference belongs to this one.
        const int before = services.Device().ResolutionChangeCount();
        Page* page = OpenPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(services.Device().ResolutionChangeCount() - before, c.changes);
        if (c.changes == 1)
        {
            EXPECT_EQ(services.Device().ScreenHeight(), 720);
            EXPECT_FALSE(services.Device().IsFullScreen());
        }
        QeUIComboBox* combo = page->p_combo();
        ASSERT_NE(combo, nullptr);
        // The selection is made from the screen after the change, so a full screen 719 high ends
        // on the window entry.
        EXPECT_EQ(combo->p_selectType().As<Resolution>(), c.selected);
        EXPECT_EQ(combo->p_selectType().typeName, "QeE_RESOLUTION_TYPE");
        EXPECT_EQ(Text(combo->Owner(), "Label_Select"), Page::GetResolutionDesc(c.selected));
        EXPECT_FALSE(Box() != nullptr && Box()->IsShown()) << "the minimum window is set without a word";
        // The parent is the host; destroying it takes the page along, so the next case starts with
        // a single page.
        engine::Destroy(page->Owner()->Parent());
        Step();
    }
}

TEST_F(SettingSteamTest, ChoosingAnEntryAppliesItReleasesTheCursorAndRestartsOnceTheBoxCloses)
{
    services.Device().SetScreenSize(1920, 1080);
    services.Device().SetFullScreen(true);
    // Locked beforehand, so that the release can be seen.
    services.Device().SetCursorLocked(true);
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->p_combo()->p_selectType().As<Resolution>(), Resolution::_1920X1080_FULL);

    // The entry already selected is applied all the same.
    page->ChangeResolution(Resolution::_1920X1080_FULL);
    // Filling changed nothing at this height, so the one change counted is that of the choice.
    EXPECT_EQ(services.Device().ResolutionChangeCount(), 1);
    EXPECT_FALSE(services.Device().IsCursorLocked());
    EXPECT_EQ(BoxMessage(), "Now 1920x1080(Full screen).\\nRestarting.");
    EXPECT_EQ(BoxTitle(), "Notice");
    (void)Box()->OnBack(); // an error box: the back key leaves it up
    EXPECT_TRUE(Box()->IsShown());
    // The restart hangs on the closing of the box, so the lobby must still be active while the box
    // is up.
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), static_cast<int>(QeE_GAMESCENE_TYPE::LobbyScene));
    AnswerBox(true);
    // One more frame for the scene change that the closing asked for.
    Step();
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), static_cast<int>(QeE_GAMESCENE_TYPE::StartScene));
}

TEST_F(SettingSteamTest, AnotherEntryChangesTheScreenAndTheComboButNoneOfTheOthers)
{
    services.Device().SetScreenSize(1920, 1080);
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->ChangeResolution(Resolution::_1280X720_WINDOW);
    EXPECT_EQ(services.Device().ScreenWidth(), 1280);
    EXPECT_EQ(services.Device().ScreenHeight(), 720);
    EXPECT_FALSE(services.Device().IsFullScreen());
    EXPECT_EQ(page->p_combo()->p_selectType().As<Resolution>(), Resolution::_1280X720_WINDOW);
    // The single notice is on display and nothing waits behind it.
    EXPECT_EQ(Box()->QueuedCount(), 0u);

    // Neither value has a size, so the call has to end before it touches the screen, the combo or
    // the box. The change counter therefore stays at 1, from the choice above.
    for (Resolution ignored : {Resolution::None, Resolution::Count})
        page->ChangeResolution(ignored);
    EXPECT_EQ(services.Device().ResolutionChangeCount(), 1);
    EXPECT_EQ(Box()->QueuedCount(), 0u) << "no second box";
    EXPECT_EQ(page->p_combo()->p_selectType().As<Resolution>(), Resolution::_1280X720_WINDOW);
}

TEST_F(SettingSteamTest, TheRatingButtonShowsOnlyForKoreanOnBothSides)
{
    struct Case
    {
        engine::SystemLanguage system;
        SupportLanguage text;
        bool shown;
    };
    // Both the system and the text language must be Korean. The second and third rows each break
    // one of the two conditions, the last breaks both.
    const Case cases[] = {{engine::SystemLanguage::Korean, SupportLanguage::Korean, true},
                          {engine::SystemLanguage::Korean, SupportLanguage::English, false},
                          {engine::SystemLanguage::English, SupportLanguage::Korean, false},
                          {engine::SystemLanguage::Japanese, SupportLanguage::Japanese, false}};
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    engine::SceneObject* button = page->Owner()->FindDescendant("Btn_GameRating");
    for (const Case& c : cases)
    {
        services.Device().SetLanguage(c.system);
        LocalizationDB::language = c.text;
        // Visibility is decided in Show, so changed languages take effect on the same page object.
        page->Show();
        EXPECT_EQ(button->ActiveSelf(), c.shown)
            << static_cast<int>(c.system) << " " << static_cast<int>(c.text);
    }
}

// Follows one run of the notice on the virtual clock: fading in, standing, fading out, and then
// the cover's own end. The back key belongs to the page until the notice object is hidden.
TEST_F(SettingSteamTest, TheRatingNoticeTakesThreeSecondsAndHoldsTheBackKeyWhileItShows)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->OnBack());
    // TapButton also moves the clock by 0.6 s, which is why the notice is opened anew below before
    // any time is measured.
    TapButton(page, "Btn_GameRating");
    QeUIL_GameRatingPopup* notice = page->p_ratingPopup();
    ASSERT_NE(notice, nullptr) << logs->Text();
    EXPECT_EQ(notice->Owner()->Parent(), page->Owner());
    EXPECT_EQ(notice->Owner()->LocalPosition(), engine::Vector3{});
    QeUIG_FadeInOut* cover = QeUIManager::Instance().p_fadeInOut();
    ASSERT_NE(cover, nullptr);
    engine::ui::UIPanel* panel = notice->p_panel();
    ASSERT_NE(panel, nullptr);

    // Opened again from its start, on the frame clock from here.
    notice->Open();
    EXPECT_EQ(panel->Alpha(), 0.0f);
    Step();
    EXPECT_TRUE(cover->isPlayFading()) << "the cover is up at once";
    RunFor(0.25);
    // About 0.27 s into the fade-in. The wide bounds leave room for the length of a frame while
    // still proving that the fade is under way.
    EXPECT_GT(panel->Alpha(), 0.3f);
    EXPECT_LT(panel->Alpha(), 0.7f);
    RunFor(0.5);
    EXPECT_EQ(panel->Alpha(), 1.0f);
    EXPECT_TRUE(page->OnBack()) << "the back key stays with the page while the notice shows";
    // The clock stands inside the fade-out here, so the alpha has to lie strictly between 0 and 1.
    RunFor(2.0); // 2.77 s
    EXPECT_GT(panel->Alpha(), 0.0f);
    EXPECT_LT(panel->Alpha(), 1.0f);
    RunFor(0.3); // 3.07 s: faded out, and the cover waits its 0.3 s
    EXPECT_EQ(panel->Alpha(), 0.0f);
    EXPECT_TRUE(notice->Owner()->ActiveSelf());
    EXPECT_TRUE(cover->isPlayFading());
    // Brings the clock to about 3.67 s, past the cover's wait and its own fade-out.
    RunFor(0.6);
    EXPECT_FALSE(notice->Owner()->ActiveSelf()) << "hidden once the cover is gone";
    EXPECT_FALSE(cover->isPlayFading());
    EXPECT_FALSE(page->OnBack());

    TapButton(page, "Btn_GameRating");
    EXPECT_EQ(page->p_ratingPopup(), notice) << "made once, then reused";
    EXPECT_TRUE(notice->Owner()->ActiveSelf());
}

TEST_F(SettingSteamTest, TheCacheButtonAsksAndOnOkEmptiesEveryPreferenceAndQuits)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // A plain preference, the bindings and two user settings are all set away from their defaults.
    // The cancel can then be seen to keep them, and the OK to clear them.
    services.Preferences().SetString("VhLanguage", "en");
    services.Preferences().SetString("keySetting", ShippedBindings());
    QeUserConfig::Instance().SetOverlayOption(false);
    QeUserConfig::Instance().SaveVolumeBGM(0.25f);

    TapButton(page, "Btn_Cache");
    EXPECT_EQ(BoxMessage(), "Clear the cache?");
    EXPECT_EQ(BoxTitle(), "Notice");
    AnswerBox(false);
    EXPECT_TRUE(services.Preferences().HasKey("VhLanguage"));
    EXPECT_FALSE(QeUserConfig::Instance().GetOverlayOption());
    EXPECT_EQ(QeUserConfig::Instance().GetVolumeBGM(), 0.25f);
    EXPECT_FALSE(services.Shell().IsQuitRequested());

    TapButton(page, "Btn_Cache");
    AnswerBox(true);
    EXPECT_FALSE(services.Preferences().HasKey("VhLanguage"));
    EXPECT_FALSE(services.Preferences().HasKey("keySetting"));
    // With nothing stored any more, the overlay option reads as on and the volume as 1, although
    // false and 0.25 were saved before.
    EXPECT_TRUE(QeUserConfig::Instance().GetOverlayOption()) << "the encrypted settings are gone too";
    EXPECT_EQ(QeUserConfig::Instance().GetVolumeBGM(), 1.0f);
    EXPECT_TRUE(services.Shell().IsQuitRequested());
}

TEST_F(SettingSteamTest, TheOverlayToggleFlipsTheStoredOption)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    auto* toggle = page->Owner()->FindDescendant("Toggle_Overlay")->GetComponent<QeUIToggleOnOff>();
    EXPECT_TRUE(toggle->p_value()) << "on when never stored";
    EXPECT_EQ(Text(toggle->Owner(), "Label_ToggleTitle"), "Overlay");
    // One click away from the default. The stored option and the toggle's own value are checked
    // separately, since a toggle could change its look without storing anything.
    toggle->OnClick_Btn_Toogle();
    EXPECT_FALSE(QeUserConfig::Instance().GetOverlayOption());
    EXPECT_FALSE(toggle->p_value());
    EXPECT_EQ(BoxMessage(), "Overlay changed");
}

TEST_F(SettingSteamTest, TheRowsShowTheCategoriesAndTheKeyboardKeyOfEachAction)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    engine::SceneObject* grid = page->Owner()->FindDescendant("Grid_Key");
    // Four category headers and 23 key rows.
    ASSERT_EQ(grid->Children().size(), 27u);
    std::vector<std::string> headers;
    for (const auto& info : page->p_listCatagoryInfo())
    {
        headers.push_back(std::to_string(info.p_index) + " " + info.p_name);
        // p_index is the header's position among the grid's children, not a running number of the
        // categories.
        EXPECT_EQ(Text(grid->Children()[static_cast<size_t>(info.p_index)], "Label_Title"), info.p_name);
    }
    // The headers take up positions of their own, so Basic has children 1 to 9 below it, Encounter
    // 11 to 13, Items 15 to 22 and Rest 24 to 26.
    EXPECT_EQ(headers, (std::vector<std::string>{"0 Basic", "10 Encounter", "14 Items", "23 Rest"}));
    ASSERT_EQ(page->p_listKeySettingItem().size(), 23u);
    EXPECT_EQ(Row(page, 0)->Owner(), grid->Children()[1]);
    // Row 22 is child 26, its own index plus the four headers above it. Row 0 has a single header
    // above it.
    EXPECT_EQ(Row(page, 22)->Owner(), grid->Children()[26]);
    EXPECT_FALSE(page->Owner()->FindDescendant("SettingItem")->ActiveSelf())
        << "the row templates stay hidden";

    EXPECT_EQ(Text(Row(page, 0)->Owner(), "Label_Title"), "Search");
    EXPECT_EQ(Text(Row(page, 22)->Owner(), "Label_Title"), "First aid");
    EXPECT_EQ(Row(page, 22)->p_catagory(), "Rest");
    EXPECT_EQ(RowKey(page, 0), "F");
    EXPECT_EQ(RowKey(page, 3), "C") << "the keyboard key, though a gamepad button comes first";
    EXPECT_EQ(page->p_listNewKeyInfo()[3].Key, "C");
    EXPECT_EQ(RowKey(page, 15), "1") << "Alpha1 shows its digit";
    // Only the label is shortened. The key info keeps the full name, which is what gets written
    // and loaded.
    EXPECT_EQ(page->p_listNewKeyInfo()[15].Key, "Alpha1");
    EXPECT_EQ(RowKey(page, 19), "Space");
    // Far more actions are bound than the 23 that have rows. The page keeps them all, because
    // Apply writes the whole text and not just the edited rows.
    EXPECT_EQ(page->p_dicNewKeys().size(), 79u);
    EXPECT_EQ(page->p_dicNewKeys().begin()->first, A::CURSOR_SELECT);
    EXPECT_EQ(page->p_dicNewKeys().rbegin()->first, A::EXPERT_DEBUG);
}

TEST_F(SettingSteamTest, ApplyWithoutChangesWritesEveryActionsLineEndingInALineFeed)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Apply(page);
    const std::string written = Stored();
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.back(), '\n');
    const std::vector<std::string> lines = Lines(written);
    ASSERT_EQ(lines.size(), 79u);
    // As many line feeds as lines means that the last line ends in one too, which Lines() alone
    // would not show.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 79);
    for (size_t index = 0; index < lines.size(); ++index)
    {
        const auto action = static_cast<A>(index + 1);
        const std::string name(engine::Enum<TessActionCode>::Name(action));
        EXPECT_EQ(lines[index].rfind(name + "=", 0), 0u) << lines[index];
        EXPECT_EQ(lines[index].back(), ',') << "each key is followed by a comma: " << lines[index];
        // Spaces are ruled out only around the separators. A key name may contain one, as "DPad
        // Vertical" does.
        EXPECT_EQ(lines[index].find(", "), std::string::npos) << lines[index];
        EXPECT_EQ(lines[index].find(" ="), std::string::npos) << lines[index];
    }
    EXPECT_EQ(LineOf(written, A::BASIC_SEARCH), "BASIC_SEARCH=F,JoystickButton0,");
    EXPECT_EQ(LineOf(written, A::MINI_MAP_HORIZONTAL), "MINI_MAP_HORIZONTAL=-LeftArrow,+RightArrow,Horizontal,")
        << "each key keeps its direction mark";
    EXPECT_EQ(LineOf(written, A::CURSOR_DOWN), "CURSOR_DOWN=DownArrow,-DPad Vertical,");
    // Loaded back, the arrows still move the mini-map and a pad's down is no up.
    const auto* horizontal = TessInputManager::Instance()->GetInput(A::MINI_MAP_HORIZONTAL);
    ASSERT_NE(horizontal, nullptr);
    ASSERT_EQ(horizontal->inputUnits().size(), 3u);
    // Marks become directions by position: "-" gives DEC, "+" gives INC, and a key without a mark
    // is NORMAL.
    EXPECT_EQ(horizontal->inputUnits()[0].axiType, TessInputManager::AxiType::DEC);
    EXPECT_EQ(horizontal->inputUnits()[1].axiType, TessInputManager::AxiType::INC);
    EXPECT_EQ(horizontal->inputUnits()[2].axiType, TessInputManager::AxiType::NORMAL);
    const auto* up = TessInputManager::Instance()->GetInput(A::CURSOR_UP);
    ASSERT_NE(up, nullptr);
    // The second unit of CURSOR_UP is the opposite of the "-DPad Vertical" written for
    // CURSOR_DOWN. Without the marks, both directions of the pad would come back the same.
    EXPECT_EQ(up->inputUnits()[1].axiType, TessInputManager::AxiType::INC);
    EXPECT_EQ(LineOf(written, A::BASIC_OPEN_CHARACTER), "BASIC_OPEN_CHARACTER=JoystickButton3,C,")
        << "a C among the basic keys is accepted";
}

TEST_F(SettingSteamTest, ARowTakesTheNextKeyPressedAndTheClosingActionsFollowTheirOpeningKey)
{
    // The mini-map's close key was its open key; the alive list's close key was another one.
    std::string bindings = ShippedBindings();
    // A later line for the same action takes the place of the earlier one, so this replaces the
    // default close key.
    bindings += "ALIVELIST_CLOSE=Escape,\n";
    services.Preferences().SetString("keySetting", bindings);
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);

    Tap(Row(page, 1)->Owner()->FindDescendant("Btn_Edit")); // the mini-map row
    EXPECT_TRUE(Row(page, 1)->isSelected());
    EXPECT_TRUE(Row(page, 1)->Owner()->FindDescendant("Sprite_Frame")->ActiveSelf());
    // The mini-map row is still waiting for its key, so the tap on another row is ignored.
    Row(page, 2)->OnClick_Btn_Edit();
    EXPECT_FALSE(Row(page, 2)->isSelected()) << "one row at a time";
    PressKey(KeyCode::JoystickButton2);
    EXPECT_TRUE(Row(page, 1)->isSelected()) << "a gamepad button is refused";
    // The row kept waiting after the refused button, so this key reaches it without another tap.
    PressKey(KeyCode::N);
    EXPECT_FALSE(Row(page, 1)->isSelected());
    EXPECT_EQ(RowKey(page, 1), "N");

    Row(page, 2)->OnClick_Btn_Edit(); // the alive list
    PressKey(KeyCode::L);
    EXPECT_EQ(RowKey(page, 2), "L");
    Apply(page);
    const std::string written = Stored();
    EXPECT_EQ(LineOf(written, A::BASIC_OPEN_MINIMAP), "BASIC_OPEN_MINIMAP=N,JoystickButton6,");
    // MINI_MAP_CLOSE shared the keyboard key of the opening action and follows it to N, while its
    // own gamepad button stays. Without this, the map would open with N and still close with the
    // old key.
    EXPECT_EQ(LineOf(written, A::MINI_MAP_CLOSE), "MINI_MAP_CLOSE=N,JoystickButton1,");
    EXPECT_EQ(LineOf(written, A::BASIC_OPEN_ALIVELIST), "BASIC_OPEN_ALIVELIST=L,");
    EXPECT_EQ(LineOf(written, A::ALIVELIST_CLOSE), "ALIVELIST_CLOSE=Escape,") << "bound to another key: kept";
    // Read from the running input manager and not from the stored text, so Apply has to load the
    // new bindings as well as save them.
    EXPECT_EQ(TessInputManager::Instance()->GetInput(A::MINI_MAP_CLOSE)->GetKeyCodes().front(), "N")
        << "bound at once";
    EXPECT_EQ(RowKey(page, 1), "N") << "the rows are refreshed from the new bindings";

    // A selected row tapped again lets go.
    Row(page, 0)->OnClick_Btn_Edit();
    Row(page, 0)->OnClick_Btn_Edit();
    EXPECT_FALSE(Row(page, 0)->isSelected());
}

// Here the keyboard key stands second, so the edit has to replace by kind and not by position:
// JoystickButton3,C becomes JoystickButton3,I.
TEST_F(SettingSteamTest, AnEditedKeyboardKeyKeepsTheGamepadButtonBesideIt)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    Row(page, 3)->OnClick_Btn_Edit(); // the character window: JoystickButton3, C
    PressKey(KeyCode::I);
    Apply(page);
    EXPECT_EQ(LineOf(Stored(), A::BASIC_OPEN_CHARACTER), "BASIC_OPEN_CHARACTER=JoystickButton3,I,");
    EXPECT_EQ(LineOf(Stored(), A::CHARACTER_CLOSE), "CHARACTER_CLOSE=I,JoystickButton1,");
}

TEST_F(SettingSteamTest, AKeyTakenWithinACategoryUnassignsItsOtherRowButNotAcrossCategories)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // The battle row "attack" takes F, which the basic row "search" holds: another category keeps it.
    ASSERT_TRUE(page->p_listNewKeyInfo()[9].p_catagory == "Battle");
    // Row 9 is the first row under the header shown as "Encounter". The category itself is
    // compared by its inner name "Battle".
    Row(page, 9)->OnClick_Btn_Edit();
    PressKey(KeyCode::F);
    EXPECT_EQ(RowKey(page, 9), "F");
    EXPECT_EQ(RowKey(page, 0), "F");

    // The search row takes M from the mini-map row of its own category, which is left unassigned.
    Row(page, 0)->OnClick_Btn_Edit();
    PressKey(KeyCode::M);
    EXPECT_EQ(RowKey(page, 0), "M");
    EXPECT_EQ(RowKey(page, 1), "Unassigned");
    EXPECT_EQ(page->p_listNewKeyInfo()[1].Key, "Unassigned");
    // An unassigned row is marked in red. The byte values are divided by 255 because Color takes
    // parts from 0 to 1, so 0xeb becomes about 0.92.
    EXPECT_TRUE(Row(page, 1)->p_lblKey()->GetColor().ApproxEquals(
        engine::Color(0xeb / 255.0f, 0x3d / 255.0f, 0x3e / 255.0f)));
    EXPECT_TRUE(Row(page, 0)->p_lblKey()->GetColor().ApproxEquals(engine::Color::White()));

    // Nothing has been applied in this test, so this reads "<absent>", and the warning must leave
    // it that way.
    const std::string before = Stored();
    page->OnClick_Btn_Apply();
    EXPECT_EQ(BoxMessage(), "Keys left unassigned");
    EXPECT_EQ(BoxTitle(), "Warning");
    AnswerBox(true);
    EXPECT_EQ(Stored(), before) << "nothing is written";

    // CheckOverlap itself, with the key of a row of another category: nothing changes there.
    int called = 0;
    // Index 0 is a Basic row and X is held by row 10, a Battle row. The callback must still run
    // once, because the caller carries on with its change from there.
    page->CheckOverlap(KeyCode::X, 0, [&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(page->p_listNewKeyInfo()[10].Key, "X");
    EXPECT_EQ(RowKey(page, 10), "X");
}

TEST_F(SettingSteamTest, ACAmongTheItemKeysBlocksApply)
{
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    // Row 12 is the first under the Items header, after nine Basic and three Encounter rows. C is
    // accepted while editing and only refused at Apply.
    Row(page, 12)->OnClick_Btn_Edit(); // the item row "use"
    PressKey(KeyCode::C);
    EXPECT_EQ(RowKey(page, 12), "C");
    page->OnClick_Btn_Apply();
    EXPECT_EQ(BoxMessage(), "Not for items");
    EXPECT_EQ(BoxTitle(), "Warning");
    AnswerBox(true);
    EXPECT_EQ(Stored(), "<absent>");

    // Cancelling the question writes nothing either.
    Row(page, 12)->OnClick_Btn_Edit();
    // Y takes the place of the C, so this Apply gets past the warning and reaches the question.
    PressKey(KeyCode::Y);
    page->OnClick_Btn_Apply();
    ASSERT_EQ(BoxMessage(), "Save?");
    AnswerBox(false);
    EXPECT_EQ(Stored(), "<absent>");
}

TEST_F(SettingSteamTest, ResetStoresTheDefaultFileAsItStandsWithoutAsking)
{
    // The added line wins over the default one, so the row starts at Q and a working reset has to
    // bring back F.
    services.Preferences().SetString("keySetting", ShippedBindings() + "BASIC_SEARCH=Q,\n");
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(RowKey(page, 0), "Q");
    TapButton(page, "Btn_Reset");
    // Apply builds its text anew from the bindings and would lose the comment line. Reset copies
    // the default file unchanged.
    EXPECT_EQ(Stored(), ShippedBindings()) << "the whole file, its comment line too";
    EXPECT_EQ(BoxMessage(), "Keys changed");
    EXPECT_EQ(RowKey(page, 0), "F");
}

TEST_F(SettingSteamTest, AnActionWithoutAKeyboardKeyLeavesTheRowsAndApplyStillWritesEveryLine)
{
    // A gamepad button and an axis are both no keyboard keys, so this action has nothing to show
    // in a row and the list ends up with 22 entries instead of 23.
    services.Preferences().SetString("keySetting",
                                     ShippedBindings() + "BATTLE_RUNAWAY=JoystickButton1,Horizontal,\n");
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->p_listNewKeyInfo().size(), 22u);
    // With the list one entry short, even row 0 is not filled, although its own action
    // BASIC_SEARCH still has the key F.
    EXPECT_EQ(Text(Row(page, 0)->Owner(), "Label_Title"), "") << "the template's text";
    EXPECT_EQ(RowKey(page, 0), "");
    Row(page, 0)->OnClick_Btn_Edit();
    EXPECT_FALSE(Row(page, 0)->isSelected()) << "an unfilled row asks no key";

    // Apply works from the bindings and not from the row labels, so the blank rows do not stop it
    // or empty any line.
    Apply(page);
    const std::string written = Stored();
    EXPECT_EQ(Lines(written).size(), 79u);
    EXPECT_EQ(LineOf(written, A::BATTLE_RUNAWAY), "BATTLE_RUNAWAY=JoystickButton1,Horizontal,");
    EXPECT_EQ(LineOf(written, A::BASIC_SEARCH), "BASIC_SEARCH=F,JoystickButton0,")
        << "the others from the default text";
}

TEST_F(SettingSteamTest, WithoutTheDefaultFileNothingIsWrittenOverTheStoredBindings)
{
    // Deleted after SetUp has installed it and before the page opens, so the page never gets to
    // load it.
    ASSERT_TRUE(engine::Files::Delete(services.Folders().StreamingAssetsPath() + "/BaseKeySetting.dat"));
    services.Preferences().SetString("keySetting", "BASIC_SEARCH=Q,\n");
    Page* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "the key bindings cannot be loaded"));
    // Without the defaults, neither button shows a box or writes. Otherwise the one stored line
    // would be replaced by an incomplete or empty text.
    page->OnClick_Btn_Apply();
    page->OnClick_Btn_Reset();
    EXPECT_FALSE(Box() != nullptr && Box()->IsShown());
    EXPECT_EQ(Stored(), "BASIC_SEARCH=Q,\n");
}

// Needs no page or scene, as the text is built from the maps alone. NONE gets no line, an action
// without keys keeps its name and equals sign, and the lines follow the enum's order, so CURSOR_UP
// comes before BASIC_SEARCH although it was added later.
TEST(SettingSteamText, TheTextIsANameAnEqualsSignEachKeyWithACommaAndALineFeed)
{
    std::map<TessActionCode, std::vector<std::string>> keys;
    keys[A::NONE] = {"X"};
    keys[A::BASIC_SEARCH] = {"S", "F"};
    keys[A::CURSOR_UP] = {};
    EXPECT_EQ(Page::BuildKeySettingText(keys), "CURSOR_UP=\nBASIC_SEARCH=S,F,\n");
    // Marks by position; a text without marks reads as before.
    std::map<TessActionCode, std::vector<std::string>> marks;
    // "-" goes in front of S, and the empty mark adds nothing in front of F.
    marks[A::BASIC_SEARCH] = {"-", ""};
    keys[A::MINI_MAP_HORIZONTAL] = {"LeftArrow", "RightArrow"};
    // Three marks for two keys: the third has no key to stand before and is ignored.
    marks[A::MINI_MAP_HORIZONTAL] = {"-", "+", "+"};
    EXPECT_EQ(Page::BuildKeySettingText(keys, marks),
              "CURSOR_UP=\nBASIC_SEARCH=-S,F,\nMINI_MAP_HORIZONTAL=-LeftArrow,+RightArrow,\n");
}

} // namespace

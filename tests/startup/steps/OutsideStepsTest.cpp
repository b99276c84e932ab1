/*
 * Runs three start-up steps against a local test server: the version check, the terms agreement
 * and the developer's server selection. The first fixture enters the start scene, points a fresh
 * download manager at the test server and attaches a step to the start screen by hand; a test then
 * calls Excute and pumps frames. Results are read from outside the step: its success line in the
 * log, the message box, the server's request list and the global API and download settings. The
 * derived fixture adds the selection overlay and a command-line front end, so that taps travel the
 * same way as typed commands. Log, request list and step journal build up during a test, so cases
 * that share a test must clear them first.
 */
#include "../StartSceneFixture.h"
#include "app/ClientFrontEnd.h"
#include "app/ObjectPaths.h"
#include "data/text/LocalizationDB.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIDump.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIToggle.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "resources/QeDownloadManager.h"
#include "resources/QeResourceManager.h"
#include "services/QeGameManager.h"
#include "startup/dialogs/QeUIS_AccessTerms.h"
#include "startup/steps/OutsideStepComponents.h"
#include "startup/steps/QeUIS_Step_SelectServer.h"
#include "startup/steps/QeUIS_Step_TermsAgree.h"
#include "startup/steps/QeUIS_Step_VersionTextDown.h"
#include "tutorial/QeTutorialManager.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr const char* kForced = "새로운 버전으로 업데이트가 필요합니다.";
// The backslash is escaped, so the string holds a backslash followed by the letter n and no real
// line break. The tests pass it through LocalizationDB::Dynamic before comparing it with the box's
// text.
constexpr const char* kOptional = "새로운 버전이 있습니다.\\n업데이트 하시겠습니까?";

// The start scene with queued steps that never end, the client at version 2.3.9, and the
// content server's folder for that version on the test server; a test runs one step outside the
// queues on the start screen.
class OutsideStepsTest : public StartSceneFixture
{
protected:
    void SetUp() override
    {
        StartSceneFixture::SetUp();
        // The expected outcomes in the tests below are worked out from 2.3.9, and ServeParts uses
        // the same number as its folder. Changing it here alone would make the steps ask for files
        // in a folder that is not served.
        services.Device().SetAppVersion("2.3.9");
        // Queued steps that never end: each End of a step under test starts the next of them,
        // so the start-up never finishes and leaves the scene.
        for (const std::string& name : layoutSteps)
            ScriptedStep::Scripts()[name] = [](ScriptedStep&) {};
        EnterStartScene();
        ASSERT_NE(Screen(), nullptr);
        // Drops a manager left from earlier, so that Create starts with an empty queue and the
        // base address set below is the one in force.
        QeDownloadManager::ResetForTests();
        ASSERT_NE(QeDownloadManager::Create(), nullptr);
        QeDownloadManager::Instance()->SetCDNPath(server().baseUrl() + "/cdn");
        // The files of a test come from its own routes, not from the build's content folder.
        (void)server().Control("POST", "cdn", {{"dir", nullptr}});
    }
    void TearDown() override
    {
        QeDownloadManager::ResetForTests();
        StartSceneFixture::TearDown();
    }

    // The object is put under the start screen before the component is added, so the step already
    // has its place in the hierarchy when it is created. The pointer is only borrowed: a test that
    // needs a new step destroys the owner object.
    template <class T> T* AddStep(const std::string& name)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetParent(Screen()->Owner());
        return object->AddComponent<T>();
    }
    // A version text file in the content server's folder of the client's version, as it stands
    // or written from the test server's parts ({settings, minVersions, versions}).
    void Serve(const std::string& file, const std::string& text)
    {
        ServeParts(file, nlohmann::json{{"text", text}});
    }
    // Takes the parts by value because the folder and file name are written into them before they
    // are sent. A caller's own "folder" or "file" entry would be overwritten.
    void ServeParts(const std::string& file, nlohmann::json parts)
    {
        parts["folder"] = "2.3.9";
        parts["file"] = file;
        (void)server().Control("POST", "cdn/ver", parts);
    }
    // Counts requests whose address matches exactly, whether or not the file could be delivered. A
    // missing file therefore still counts as fetched, which lets Settle wait for a download that
    // fails.
    size_t Fetched(const std::string& file)
    {
        size_t count = 0;
        for (const auto& request : server().Requests())
            count += request.url == "/cdn/2.3.9/" + file ? 1 : 0;
        return count;
    }
    QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    // Returns an empty string both when there is no box and when the box is hidden, so comparing
    // with "" means that no box is showing.
    std::string BoxMessage()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return "";
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    // Looks through the whole log collected so far. An earlier run's success line would satisfy it
    // too, so the log has to be cleared before a step is run again.
    bool Ended(const std::string& name) const
    {
        return logs->Contains("<========================= Success Step " + name);
    }
    // Waits until the download queue is idle after the files were fetched, then a few frames.
    void Settle(const std::vector<std::string>& files)
    {
        // An idle queue alone proves nothing, because it is also idle before the step has asked
        // for its file. Each named file must therefore have been requested first. A timeout is
        // recorded as a failure, but the test goes on.
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                for (const std::string& file : files)
                    if (Fetched(file) == 0)
                        return false;
                QeDownloadManager* manager = QeDownloadManager::Instance();
                return !manager->IsDown() && manager->QueuedCount() == 0;
            }));
        // The step may react to a finished download only in a later frame, so a few more are run
        // before the test looks at the box or the log.
        RunFrames(3);
    }
};

TEST_F(OutsideStepsTest, TheVersionFileDecidesBetweenTheUpdateBoxesAndTheEnd)
{
    struct Case
    {
        const char* name;
        std::string verTxt;
        std::string outcome; // a box's message, "end", or "stay"
    };
    // The parts are compared as numbers, major first. Against 2.3.9, a listed 2.3.10 is newer
    // although "10" sorts before "9" as text, and 2.2.15 is older despite its larger patch. A
    // higher major or minor number forces the update without any min_version line, while a higher
    // patch only offers it. The first row also mixes in a comment, a blank line, a line without an
    // equals sign and an empty value, none of which may disturb the result.
    const Case cases[] = {
        {"a newer patch offers the update",
         "; listed\r\n\r\nversion=Android,2.3.10\r\nnoequals\r\nempty=\r\n", kOptional},
        {"a minimum patch of 9 is not above the client's",
         "min_version=Android,2.3.9\nversion=Android,2.3.10\n", kOptional},
        {"a minimum patch above 9 forces it", "min_version=Android,2.3.10\nversion=Android,2.3.10\n",
         kForced},
        {"the first minimum stands",
         "min_version=Android,2.3.10\nmin_version=Android,2.3.1\nversion=Android,2.3.10\n", kForced},
        {"a newer minor version forces it", "version=Android,2.4.0\n", kForced},
        {"a newer major version forces it", "VERSION=android,3.0.0\n", kForced},
        {"the same version ends the step", "version=Android,2.3.9\n", "end"},
        {"an older listed version ends the step", "version=Android,2.2.15\n", "end"},
        {"only other platforms: the step stays", "version=iOS,9.0.0\nmin_version=iOS,9.0.0\n", "stay"},
        {"a version of fewer parts: the step stays", "version=Android,2.4\n", "stay"},
        {"only another file's version: the step stays", "version=Android,2.4.0,other.txt\n", "stay"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Requests and log lines of the previous case would otherwise satisfy Settle and Ended
        // before this case's step has done anything.
        server().Reset();
        logs->Clear();
        Serve("ver.txt", c.verTxt);
        auto* step = AddStep<QeUIS_Step_VersionTextDown>("Step_VersionTextDown");
        step->Excute(Screen());
        // Checked before any frame is run, so the label has to be set within Excute itself and not
        // once the download arrives.
        EXPECT_EQ(
            Screen()->Owner()->FindDescendant("State_Label")->GetComponent<engine::ui::UILabel>()->Text(),
            "Doing version txt down and check version.");
        Settle({"ver.txt"});
        if (c.outcome == "end" || c.outcome == "stay")
        {
            // "stay" differs from "end" only in the missing success line: neither shows a box, but
            // with "stay" the start-up does not move on.
            EXPECT_EQ(BoxMessage(), "");
            EXPECT_EQ(Ended("Step_VersionTextDown"), c.outcome == "end");
        }
        else
        {
            EXPECT_EQ(BoxMessage(), LocalizationDB::Dynamic(c.outcome));
            EXPECT_FALSE(Ended("Step_VersionTextDown"));
            // The box belongs to the scene and outlives the step. Left open, it would still show
            // its message when a later case expects none.
            Box()->Close();
        }
        // Each case gets a new step, so nothing a step remembers from one version file reaches the
        // next.
        engine::DestroyImmediate(step->Owner());
    }
}

TEST_F(OutsideStepsTest, AnEntryNamingAnotherFileForTheClientsVersionIsReadBeforeAnyComparison)
{
    // ver.txt alone would force the update; the file named for 2.3.9 lists 2.3.9 and ends the step.
    using nlohmann::json;
    // The order of the entries matters here: 2.4.0 comes first and would force the update if
    // entries were judged one by one. The entry for the client's own version has to be found
    // first, and its file read in place of this list.
    ServeParts("ver.txt", {{"versions", json::array({{{"version", "2.4.0"}},
                                                     {{"version", "2.3.9"}, {"file", "ver_239.txt"}}})}});
    ServeParts("ver_239.txt", {{"settings", {{"cafe_default", "https://community.example/239"}}},
                               {"versions", json::array({json{{"version", "2.3.9"}}})}});
    auto* step = AddStep<QeUIS_Step_VersionTextDown>("Step_VersionTextDown");
    step->Excute(Screen());
    Settle({"ver.txt", "ver_239.txt"});
    EXPECT_TRUE(Ended("Step_VersionTextDown"));
    EXPECT_EQ(BoxMessage(), "");
    EXPECT_EQ(QeGameManager::Instance().cafeDefault, "https://community.example/239")
        << "the second file's links";

    // Two files that name each other for the client's version stop instead of looping.
    server().Reset();
    logs->Clear();
    Serve("ver.txt", "version=Android,2.3.9,a.txt\n");
    Serve("a.txt", "version=Android,2.3.9,ver.txt\n");
    // The same step object runs a second time, so it must also forget which files it read in the
    // first run. The chain is ver.txt, then a.txt, which points back to ver.txt.
    step->Excute(Screen());
    Settle({"ver.txt", "a.txt"});
    // Gives a wrongly repeated download time to show up, since the counts below would otherwise be
    // read too early to notice it.
    RunFrames(5);
    EXPECT_EQ(Fetched("ver.txt"), 1u);
    EXPECT_FALSE(Ended("Step_VersionTextDown"));
    EXPECT_TRUE(logs->Contains("the version files name each other"));
}

TEST_F(OutsideStepsTest, TheFilesLinksApplyAndItsBasesMoveOnlyToSafeAddresses)
{
    auto* step = AddStep<QeUIS_Step_VersionTextDown>("Step_VersionTextDown");
    step->Excute(Screen()); // no ver.txt served: the download fails and nothing further happens
    Settle({"ver.txt"});
    EXPECT_FALSE(Ended("Step_VersionTextDown"));

    // The text is handed to the step directly, without a download. The second key is in capitals,
    // so key names must be matched without regard to case.
    step->LoadInfo("store_android=https://store.example/app\nCAFE_DEFAULT=https://community.example/\n",
                   "ver.txt");
    EXPECT_EQ(QeGameManager::Instance().storeAndroid, "https://store.example/app");
    EXPECT_EQ(QeGameManager::Instance().cafeDefault, "https://community.example/");

    struct Case
    {
        const char* name;
        std::string apiBefore, cdnBefore, line;
        std::string apiAfter, cdnAfter; // empty: unchanged
    };
    const std::string plainApi = server().baseUrl() + "/api";
    const Case cases[] = {
        {"cdn to https", plainApi, "http://cdn.one", "cdn=https://cdn.two", "", "https://cdn.two/2.3.9/"},
        {"cdn to http from http", plainApi, "http://cdn.one", "cdn=http://cdn.two", "",
         "http://cdn.two/2.3.9/"},
        {"cdn never from https to http", plainApi, "https://cdn.one", "cdn=http://cdn.two", "", ""},
        {"cdn not to another scheme", plainApi, "http://cdn.one", "cdn=ftp://cdn.two", "", ""},
        {"cdn not to a relative path", plainApi, "http://cdn.one", "cdn=/cdn", "", ""},
        {"cdn absent keeps the base", plainApi, "http://cdn.one", "other=1", "", ""},
        {"auth moves an http base", plainApi, "http://cdn.one", "auth=DEV",
         "http://dev-api.varnholt.net:10080/api", ""},
        {"auth never from https to http", "https://api.example/api", "http://cdn.one", "auth=DEV", "", ""},
        {"auth to https", "https://api.example/api", "http://cdn.one", "auth=REAL",
         "https://live.invalid:10443/api", ""},
        {"auth of no server type", plainApi, "http://cdn.one", "auth=NOWHERE", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ApiConstants::SetServerUrl(c.apiBefore);
        QeDownloadManager::Instance()->SetCDNPath(c.cdnBefore);
        const std::string cdnBefore = QeDownloadManager::CDN_URL();
        step->LoadInfo(c.line + "\n", "ver.txt");
        EXPECT_EQ(ApiConstants::RootHttpsUrl(), c.apiAfter.empty() ? c.apiBefore : c.apiAfter);
        EXPECT_EQ(QeDownloadManager::CDN_URL(), c.cdnAfter.empty() ? cdnBefore : c.cdnAfter);
    }
}

TEST_F(OutsideStepsTest, TheTermsStepPassesAnAgreedPlayerAndSendsANewAgreement)
{
    // Already agreed: ends at once, no dialog.
    SignIn("Mira");
    // Works on a copy of the current user, so the change reaches the player's data only through
    // UpdateUserData.
    auto user = std::make_shared<Varnholt::Model::User>(*QePlayerInfo::Instance().p_user());
    user->termsAgree = true;
    QePlayerInfo::Instance().UpdateUserData(user);
    auto* step = AddStep<QeUIS_Step_TermsAgree>("Step_TermsAgree");
    step->Excute(Screen());
    EXPECT_TRUE(Ended("Step_TermsAgree"));
    QeUIS_AccessTerms* terms = Screen()->p_accessTerms();
    ASSERT_NE(terms, nullptr);
    EXPECT_FALSE(terms->Owner()->ActiveSelf());

    // Not agreed: the dialog, then the agreement is posted; a refused post runs the step again.
    logs->Clear();
    // Copied again, so that the record already handed over is not changed behind the player data's
    // back.
    user = std::make_shared<Varnholt::Model::User>(*user);
    user->termsAgree = false;
    QePlayerInfo::Instance().UpdateUserData(user);
    // The first post is refused by a scripted envelope; the user store answers the next one.
    Envelope("/users/77", {{"method", "POST"}, {"cod", 9011}, {"msg", "refused"}, {"times", 1}});
    step->Excute(Screen());
    EXPECT_TRUE(terms->Owner()->ActiveSelf());
    EXPECT_FALSE(Ended("Step_TermsAgree"));
    // The dialog has two separate agreements, and both are given before the test waits for the
    // post.
    terms->OnClick_AccessTerms_1();
    terms->OnClick_AccessTerms_2();
    // Reads the server's request list anew on each call and returns the bodies in order of
    // arrival, so its size is the number of posts so far. It filters by address only, not by
    // method.
    auto posts = []
    {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : server().Requests())
            if (request.url == "/api/users/77")
                bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    };
    // Asserted and not merely expected, because the next lines take the first element and an empty
    // list would be read out of range.
    ASSERT_TRUE(PumpUntil([&] { return posts().size() == 1; }));
    EXPECT_EQ(posts()[0].at("termsAgree"), true);
    EXPECT_EQ(posts()[0].at("lastword"), nullptr) << "the other settings as they are";
    // The stored record has no termsAgree entry, so the true checked at the end of the test is not
    // put there by this setup.
    nlohmann::json stored = {{"unm", 77}, {"nnm", "Mira"}, {"tag", false}};
    server().Control("POST", "game/users", {{"prefix", "/api"}, {"users", {{"77", stored}}}});
    // The refused post is followed by a wait of about 3 s. At 2.5 s there must still be one post;
    // the further 1.0 s below brings the time to 3.5 s, past the wait. The test does not call
    // Excute again, so the second post has to come from the step's own retry.
    RunFor(2.5);
    EXPECT_EQ(posts().size(), 1u) << "the delay rule of 1 s takes 3 s";
    // The whole step again; the dialog still holds both agreements, so it posts at once.
    RunFor(1.0);
    ASSERT_TRUE(PumpUntil([&] { return Ended("Step_TermsAgree"); }));
    EXPECT_EQ(posts().size(), 2u);
    EXPECT_TRUE(QePlayerInfo::Instance().p_user()->termsAgree) << "the reply's user record";
}
// The developer's server selection as the built-in template lays it out, on the start screen.
class SelectServerTest : public OutsideStepsTest
{
protected:
    // The path of the overlay from the scene's root, ending in a slash so that a control's name
    // can be appended directly. Taps, lookups and the dump check all build on it.
    static constexpr const char* kOverlay = "UI_Root/UIS_StartSceneUI/Step_SelectServer/DevServerSelect/";

    void SetUp() override
    {
        OutsideStepsTest::SetUp();
        // Must come before the template is instantiated, so that the step's component type is
        // known when the layout's objects are built.
        RegisterOutsideStepComponents();
        auto layout = std::dynamic_pointer_cast<engine::ObjectTemplate>(
            QeResourceManager::Instance().LoadBuiltIn("UI/StartScene/Step_SelectServer"));
        ASSERT_NE(layout, nullptr);
        engine::SceneObject* object = layout->Instantiate(Screen()->Owner());
        ASSERT_NE(object, nullptr);
        step = object->GetComponent<QeUIS_Step_SelectServer>();
        ASSERT_NE(step, nullptr);
        // Both callbacks write into members of this fixture, so the front end must not be used
        // after those members are gone.
        frontEnd = std::make_unique<ClientFrontEnd>(
            FrontEndOptions{.interactive = true},
            FrontEndOutput{.out = [this](std::string_view line) { printed.emplace_back(line); },
                           .error = [this](std::string_view line) { errors.emplace_back(line); }});
    }
    void TearDown() override
    {
        // The front end is declared before the two lists it writes to, so by the language's rules
        // it would be destroyed after them. Releasing it here ends it while the lists and the
        // scene still exist.
        frontEnd.reset();
        OutsideStepsTest::TearDown();
    }

    // A frame as the client runs it: the front end's commands first.
    void Frame()
    {
        frontEnd->BeginFrame();
        Step();
    }
    // A tap through the front end, as a person at the command line gives it.
    void Tap(const std::string& control)
    {
        // Pushing the line does not perform the tap: the command is picked up by BeginFrame inside
        // Frame. Three frames are run so that its effects have taken hold before the caller checks
        // them.
        frontEnd->PushLine("tap " + std::string(kOverlay) + control);
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    static engine::SceneObject* Control(const std::string& name)
    {
        return FindObjectByPath(std::string(kOverlay) + name);
    }
    // The control's collider on the screen, in pixels from the upper-left corner.
    static QeUIS_Step_SelectServer::ScreenRect OnScreen(const std::string& name)
    {
        // A missing control gives a rectangle of -1 values. Its width and height lie far outside
        // the tolerance of 1 pixel, so the comparison fails with the control's name instead of
        // crashing on a null pointer.
        engine::SceneObject* object = Control(name);
        if (object == nullptr)
            return {-1, -1, -1, -1};
        const engine::Rect world = object->GetComponent<engine::ui::UIBoxCollider>()->WorldRect();
        const engine::Camera* camera =
            engine::FindActiveObject("UI_Root")->FindDescendant("Camera")->GetComponent<engine::Camera>();
        const engine::Vector3 low = camera->WorldToScreenPoint({world.xMin, world.yMin, 0.0f});
        const engine::Vector3 high = camera->WorldToScreenPoint({world.xMax, world.yMax, 0.0f});
        const int height = engine::Services::Device()->ScreenHeight();
        // Screen points count upwards from the lower edge, whereas the table counts down from the
        // upper edge, so the top is the screen height minus the upper corner's y. On a screen 1080
        // high, a control whose upper edge is at 926 gets y = 1080 - 926 = 154.
        return {static_cast<int>(std::lround(low.x)), static_cast<int>(std::lround(height - high.y)),
                static_cast<int>(std::lround(high.x - low.x)), static_cast<int>(std::lround(high.y - low.y))};
    }
    std::string Dump()
    {
        // Clears the earlier output first, so the returned text holds only what is printed during
        // this one frame.
        printed.clear();
        frontEnd->PushLine("dump");
        Frame();
        std::string all;
        for (const std::string& line : printed)
            all += line + "\n";
        return all;
    }
    // The queued steps the start screen ran since the journal was cleared.
    static size_t NextStepsRun() { return StepJournal().size(); }

    // Borrowed from the instantiated layout object, which belongs to the scene.
    QeUIS_Step_SelectServer* step = nullptr;
    std::unique_ptr<ClientFrontEnd> frontEnd;
    std::vector<std::string> printed;
    std::vector<std::string> errors;
};

TEST_F(SelectServerTest, TheOverlaysButtonsAndTogglesSitByTheLayoutRuleAndFollowTheScreen)
{
    // Run once the earlier steps ran: its End starts the next scripted step.
    StepJournal().clear();
    step->Excute(Screen());
    EXPECT_EQ(Screen()->Owner()->FindDescendant("State_Label")->GetComponent<engine::ui::UILabel>()->Text(),
              "Dev - Doing select server");
    struct Case
    {
        int width, height;
        // name, x, y, width, height in screen pixels from the upper-left corner
        std::vector<std::pair<std::string, QeUIS_Step_SelectServer::ScreenRect>> controls;
    };
    // Controls are a tenth of the screen wide. Buttons are a seventh high, rounded down: 1080 / 7
    // gives 154, so the seventh starts at 6 * 154 = 924 and the eighth opens a new column at x =
    // 192. Toggles are a fourteenth high, 77, in the rightmost column, and the lowest ends 70
    // pixels above the lower edge: 1080 - 70 - 77 = 933. The eleventh is ten steps higher, at 933
    // - 770 = 163. At 1280x720 the same sums give 128, 102 and 51, with the gap still 70.
    const Case cases[] = {
        {1920,
         1080,
         {{"Button_Server_LOCAL", {0, 0, 192, 154}},
          {"Button_Server_DEV", {0, 154, 192, 154}},
          {"Button_Server_HL_QA", {0, 924, 192, 154}},
          {"Button_Server_HL_REAL", {192, 0, 192, 154}},
          {"Button_Tutorial", {192, 154, 192, 154}},
          // Toggles from the bottom up: three content servers, four folders, four locations.
          {"Toggle_CDN_MORWICKZ", {1728, 933, 192, 77}},
          {"Toggle_CDN_CHINA", {1728, 779, 192, 77}},
          {"Toggle_Path_DEV", {1728, 702, 192, 77}},
          {"Toggle_Location_OH", {1728, 163, 192, 77}}}},
        {1280,
         720,
         {{"Button_Server_HL_QA", {0, 612, 128, 102}},
          {"Button_Tutorial", {128, 102, 128, 102}},
          {"Toggle_CDN_MORWICKZ", {1152, 599, 128, 51}},
          {"Toggle_Location_OH", {1152, 89, 128, 51}}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // The layout has to follow a size change while the step is running, so the step is not
        // started again; two frames give it time to move the controls.
        services.Device().SetScreenSize(c.width, c.height);
        Frame();
        Frame();
        for (const auto& [name, rect] : c.controls)
        {
            SCOPED_TRACE(name);
            const QeUIS_Step_SelectServer::ScreenRect seen = OnScreen(name);
            EXPECT_NEAR(seen.x, rect.x, 1);
            EXPECT_NEAR(seen.y, rect.y, 1);
            EXPECT_NEAR(seen.width, rect.width, 1);
            EXPECT_NEAR(seen.height, rect.height, 1);
        }
    }

    // The picture lists every control with its name, the current choices marked, and a tap
    // reaching each one.
    const std::string picture = Dump();
    // The line break after the name makes the match a whole one, so a longer path that merely
    // begins with the same name is not accepted.
    for (const char* name :
         {"Button_Server_LOCAL", "Button_Server_DEV",   "Button_Server_ALPHA", "Button_Server_STAGE",
          "Button_Server_REAL",  "Button_Server_STEAM", "Button_Server_HL_QA", "Button_Server_HL_REAL",
          "Button_Tutorial",     "Toggle_CDN_MORWICKZ", "Toggle_CDN_AWS",      "Toggle_CDN_CHINA",
          "Toggle_Path_DEV",     "Toggle_Path_LIVE",    "Toggle_Path_REVIEW",  "Toggle_Path_BETA",
          "Toggle_Location_GO",  "Toggle_Location_CN",  "Toggle_Location_SG",  "Toggle_Location_OH"})
        EXPECT_NE(picture.find("tap " + std::string(kOverlay) + name + "\n"), std::string::npos) << name;
    EXPECT_NE(picture.find(std::string(kOverlay) + "Button_Tutorial/Label depth 2"), std::string::npos);
    EXPECT_NE(picture.find("\"튜토리얼\""), std::string::npos);
    EXPECT_NE(picture.find("\"HL_REAL\""), std::string::npos);
    // The toggles show the current choices: AWS, the DEV folder and the GO location at first.
    std::vector<std::string> on;
    for (engine::ui::UIToggle* toggle : step->Owner()->GetComponentsInChildren<engine::ui::UIToggle>())
        if (toggle->Value())
            on.push_back(toggle->Name());
    // Exactly one toggle of each kind is on. The list is compared in the order in which the
    // layout's children are visited, so reordering the layout would change it too.
    EXPECT_EQ(on, (std::vector<std::string>{"Toggle_CDN_AWS", "Toggle_Path_DEV", "Toggle_Location_GO"}));
    EXPECT_EQ(NextStepsRun(), 0u) << "the step waits for a choice";
    EXPECT_TRUE(errors.empty());
}

TEST_F(SelectServerTest, EachChoiceSetsItsPartAndAServerButtonAppliesThemAndEnds)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> taps; // the last one a button
        ServerType server;
        std::string api;
        std::string cdn;
        LocationType location;
        bool testTutorial;
    };
    const Case cases[] = {
        {"the defaults",
         {"Button_Server_DEV"},
         ServerType::DEV,
         "http://dev-api.varnholt.net:10080/api",
         "https://storage.varnholt.net/varnholt-content/DEV/2.3.9/",
         LocationType::GO,
         false},
        {"every kind chosen",
         {"Toggle_CDN_CHINA", "Toggle_Path_LIVE", "Toggle_Location_SG", "Button_Server_REAL"},
         ServerType::REAL,
         "https://live.invalid:10443/api",
         "https://cdn.varnholt.cn/LIVE/2.3.9/",
         LocationType::SG,
         false},
        {"the last choice of a kind stands; a tap on the chosen one keeps it",
         {"Toggle_CDN_CHINA", "Toggle_CDN_MORWICKZ", "Toggle_Path_BETA", "Toggle_Path_BETA",
          "Button_Server_STAGE"},
         ServerType::STAGE,
         "http://stage-api.varnholt.net:10080/api",
         "https://cdn.varnholt.net/BETA/2.3.9/",
         LocationType::GO,
         false},
        {"the tutorial takes the DEV server",
         {"Toggle_Location_OH", "Button_Tutorial"},
         ServerType::DEV,
         "http://dev-api.varnholt.net:10080/api",
         "https://storage.varnholt.net/varnholt-content/DEV/2.3.9/",
         LocationType::OH,
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StepJournal().clear();
        QeTutorialManager::Instance().isTestTutorial = false;
        // The starting values differ from what the cases expect: no case ends on LOCAL, the CN
        // location or the test server's addresses. A setting that the step failed to apply is
        // therefore noticed.
        ApiConstants::SetServerType(ServerType::LOCAL);
        ApiConstants::SetServerUrl(server().baseUrl() + "/api");
        ApiConstants::setLocationType(LocationType::CN);
        QeDownloadManager::Instance()->SetCDNPath(server().baseUrl() + "/cdn");
        // One step object serves all the cases, so the previous case's choices are put back to the
        // defaults before it runs again.
        step->ChooseCdn(QeE_CDN_Type::AWS);
        step->ChoosePath(QeE_CDN_PATH_TYPE::DEV);
        step->ChooseLocation(LocationType::GO);
        step->Excute(Screen());
        Frame();
        for (const std::string& control : c.taps)
        {
            Tap(control);
            // Compares addresses, not names, to recognise the last tap. This works because the
            // loop variable is a reference into the list itself.
            if (&control != &c.taps.back())
            {
                EXPECT_EQ(NextStepsRun(), 0u) << "a toggle only chooses: " << control;
            }
        }
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
        // With a single tap there is no toggle to check, and size() - 2 would wrap round to a huge
        // index because the type is unsigned.
        if (c.taps.size() > 1)
        {
            const std::string& chosen = c.taps[c.taps.size() - 2];
            // The overlay is already hidden at this point, so the toggle is read from an inactive
            // object; its value must have outlasted the end of the step.
            EXPECT_TRUE(Control(chosen)->GetComponent<engine::ui::UIToggle>()->Value()) << chosen;
        }
        EXPECT_EQ(ApiConstants::GetServerType(), c.server);
        EXPECT_EQ(ApiConstants::RootHttpsUrl(), c.api);
        EXPECT_EQ(QeDownloadManager::CDN_URL(), c.cdn);
        EXPECT_EQ(ApiConstants::getLocationType(), c.location);
        EXPECT_EQ(QeTutorialManager::Instance().isTestTutorial, c.testTutorial);
        EXPECT_EQ(Screen()
                      ->Owner()
                      ->FindDescendant("GameVersion_Label")
                      ->GetComponent<engine::ui::UILabel>()
                      ->Text(),
                  "Version " + ServerTypeExtansion::GetServerText(c.server) + "." +
                      ApiConstants::AppClientVersion());
        EXPECT_TRUE(Ended("Step_SelectServer"));
        EXPECT_EQ(NextStepsRun(), 1u) << "the next step once";
        EXPECT_FALSE(Control(c.taps.back())->ActiveInHierarchy()) << "the overlay went with the step";
        // Removes this case's success line, so that the next case, and the check after the loop,
        // see only their own.
        logs->Clear();
    }

    // A choice once the step has ended changes nothing and runs no step a second time.
    StepJournal().clear();
    // The last case left the DEV server in force. Both calls reach the step directly, since its
    // controls can no longer be tapped, and the empty journal and the missing success line show
    // that neither call ended the step again.
    step->SelectServer(ServerType::ALPHA);
    step->SelectTutorial();
    EXPECT_EQ(ApiConstants::GetServerType(), ServerType::DEV);
    EXPECT_TRUE(StepJournal().empty());
    EXPECT_FALSE(Ended("Step_SelectServer"));
}
} // namespace

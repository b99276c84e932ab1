#include "../StartSceneFixture.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "net/api/ApiConstants.h"
#include "resources/QeDownloadManager.h"
#include "startup/dialogs/QeUIS_AccessTerms.h"
#include "startup/steps/QeUIS_Step_TermsAgree.h"
#include "startup/steps/QeUIS_Step_VersionTextDown.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <gtest/gtest.h>

namespace
{
constexpr const char* kForced = "새로운 버전으로 업데이트가 필요합니다.";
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
        services.Device().SetAppVersion("2.3.9");
        // Queued steps that never end: each End of a step under test starts the next of them,
        // so the start-up never finishes and leaves the scene.
        for (const std::string& name : layoutSteps)
            ScriptedStep::Scripts()[name] = [](ScriptedStep&) {};
        EnterStartScene();
        ASSERT_NE(Screen(), nullptr);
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

    template <class T> T* AddStep(const std::string& name)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        object->SetParent(Screen()->Owner());
        return object->AddComponent<T>();
    }
    void Serve(const std::string& file, const std::string& text)
    {
        vhtest::TestRoute route;
        route.path = "/cdn/2.3.9/" + file;
        route.body = text;
        (void)server().SetRoute(route);
    }
    size_t Fetched(const std::string& file)
    {
        size_t count = 0;
        for (const auto& request : server().Requests())
            count += request.url == "/cdn/2.3.9/" + file ? 1 : 0;
        return count;
    }
    QeUIG_MessageBox* Box() { return UI().p_messageBox(); }
    std::string BoxMessage()
    {
        QeUIG_MessageBox* box = Box();
        if (box == nullptr || !box->IsShown())
            return "";
        return box->Owner()->FindDescendant("Label_Message")->GetComponent<engine::ui::UILabel>()->Text();
    }
    bool Ended(const std::string& name) const
    {
        return logs->Contains("<========================= Success Step " + name);
    }
    // Waits until the download queue is idle after the files were fetched, then a few frames.
    void Settle(const std::vector<std::string>& files)
    {
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                for (const std::string& file : files)
                    if (Fetched(file) == 0)
                        return false;
                QeDownloadManager* manager = QeDownloadManager::Instance();
                return !manager->IsDown() && manager->QueuedCount() == 0;
            }));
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
        server().Reset();
        logs->Clear();
        Serve("ver.txt", c.verTxt);
        auto* step = AddStep<QeUIS_Step_VersionTextDown>("Step_VersionTextDown");
        step->Excute(Screen());
        EXPECT_EQ(
            Screen()->Owner()->FindDescendant("State_Label")->GetComponent<engine::ui::UILabel>()->Text(),
            "Doing version txt down and check version.");
        Settle({"ver.txt"});
        if (c.outcome == "end" || c.outcome == "stay")
        {
            EXPECT_EQ(BoxMessage(), "");
            EXPECT_EQ(Ended("Step_VersionTextDown"), c.outcome == "end");
        }
        else
        {
            EXPECT_EQ(BoxMessage(), LocalizationDB::Dynamic(c.outcome));
            EXPECT_FALSE(Ended("Step_VersionTextDown"));
            Box()->Close();
        }
        engine::DestroyImmediate(step->Owner());
    }
}

TEST_F(OutsideStepsTest, AnEntryNamingAnotherFileForTheClientsVersionIsReadBeforeAnyComparison)
{
    // ver.txt alone would force the update; the file named for 2.3.9 lists 2.3.9 and ends the step.
    Serve("ver.txt", "version=Android,2.4.0\nversion=Android,2.3.9,ver_239.txt\n");
    Serve("ver_239.txt", "version=Android,2.3.9\n");
    auto* step = AddStep<QeUIS_Step_VersionTextDown>("Step_VersionTextDown");
    step->Excute(Screen());
    Settle({"ver.txt", "ver_239.txt"});
    EXPECT_TRUE(Ended("Step_VersionTextDown"));
    EXPECT_EQ(BoxMessage(), "");

    // Two files that name each other for the client's version stop instead of looping.
    server().Reset();
    logs->Clear();
    Serve("ver.txt", "version=Android,2.3.9,a.txt\n");
    Serve("a.txt", "version=Android,2.3.9,ver.txt\n");
    step->Excute(Screen());
    Settle({"ver.txt", "a.txt"});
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
    user = std::make_shared<Varnholt::Model::User>(*user);
    user->termsAgree = false;
    QePlayerInfo::Instance().UpdateUserData(user);
    // The first post is refused by a scripted envelope; the user store answers the next one.
    Envelope("/users/77", {{"method", "POST"}, {"cod", 9011}, {"msg", "refused"}, {"times", 1}});
    step->Excute(Screen());
    EXPECT_TRUE(terms->Owner()->ActiveSelf());
    EXPECT_FALSE(Ended("Step_TermsAgree"));
    terms->OnClick_AccessTerms_1();
    terms->OnClick_AccessTerms_2();
    auto posts = [this]
    {
        std::vector<nlohmann::json> bodies;
        for (const auto& request : server().Requests())
            if (request.url == "/api/users/77")
                bodies.push_back(nlohmann::json::parse(request.body));
        return bodies;
    };
    ASSERT_TRUE(PumpUntil([&] { return posts().size() == 1; }));
    EXPECT_EQ(posts()[0].at("termsAgree"), true);
    EXPECT_EQ(posts()[0].at("lastword"), nullptr) << "the other settings as they are";
    nlohmann::json stored = {{"unm", 77}, {"nnm", "Mira"}, {"tag", false}};
    server().Control("POST", "game/users", {{"prefix", "/api"}, {"users", {{"77", stored}}}});
    RunFor(2.5);
    EXPECT_EQ(posts().size(), 1u) << "the delay rule of 1 s takes 3 s";
    // The whole step again; the dialog still holds both agreements, so it posts at once.
    RunFor(1.0);
    ASSERT_TRUE(PumpUntil([&] { return Ended("Step_TermsAgree"); }));
    EXPECT_EQ(posts().size(), 2u);
    EXPECT_TRUE(QePlayerInfo::Instance().p_user()->termsAgree) << "the reply's user record";
}
} // namespace

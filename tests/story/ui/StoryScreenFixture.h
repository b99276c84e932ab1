/*
 * Gives each story-screen test a signed-in player and the helpers to play a script, press buttons
 * and read back texts, variables and server requests. One test server serves a whole suite, while
 * SetUp and TearDown clear the process-wide HTTP, API and player state around each test. Waiting
 * comes in two forms: PumpUntil lets the server answer while game time stands still, and RunUntil
 * spends game time. Play has to come before the popup helpers, which find their popups through the
 * controller under the engine's root.
 */
#pragma once

#include "../StoryFixture.h"
#include "core/QeGlobalObject.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/canvas/Button.h"
#include "engine/ui/canvas/InputField.h"
#include "engine/ui/canvas/Text.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "resources/ResourceComponents.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "story/ui/QeUIT_NickChangePopup.h"
#include "story/ui/QeUIT_SimplePopup.h"
#include "story/ui/QuilCustomPopup.h"
#include "story/ui/QuilCustomUIButton.h"
#include "story/ui/QuilCustomUIController.h"
#include "support/ApiOnTestServer.h"
#include "support/Pump.h"
#include "support/TestServer.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The story screen as the client shows it: the shipped story content (its "UIContent" layout,
// pictures and texts) and the atlases the popups draw from, over a player signed in at the test
// server (a new account without a nickname), so that the first-nickname requests reach the
// server's routes. The virtual clock runs the frames; the loopback peer answers in real time
// between them.
class StoryScreenFixture : public StoryFixture
{
protected:
    // Started once per suite; the Reset() in SetUp gives each test a fresh state on it.
    static void SetUpTestSuite() { server = std::make_unique<vhtest::TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        StoryFixture::SetUp();
        // These singletons and the server outlive a single test, so they are cleared here too and
        // not only in TearDown.
        server->Reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        QePlayerInfo::ResetInstanceForTests();
        // Follows the resets, so that they cannot undo the API setup made for this server.
        vhtest::UseApiOn(*server);
        engine::RegisterAnimComponents();
        RegisterResourceComponents();
        engine::SceneObject::Create("QeGlobalObject")->AddComponent<QeGlobalObject>();
        // Paths are built from the source directory, so the tests do not depend on the working
        // directory they are started in.
        QeResourceManager::Instance().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        for (const char* bundle : {"common", "lobby", "story"})
            QeResourceManager::Instance().AddBundle(std::make_shared<engine::DirectoryAssetSource>(
                std::string(VH_SOURCE_DIR) + "/content/" + bundle));
        const std::string boot = "Boot";
        LocalizationDB::StartTextLoad(
            std::make_shared<engine::TextAsset>("Boot.txt", std::vector<uint8_t>(boot.begin(), boot.end())));
        LocalizationDB::GameTextLoad();
        // Fixed to English, so that tests can compare popup texts with literals such as "Enter the
        // new name."
        LocalizationDB::language = SupportLanguage::English;
        // Both controls go in before the sign-in, whose answer supplies the player record the
        // tests start from.
        server->Control("POST", "game/signin", {{"nickname", false}});
        server->Control("POST", "game/lobby", {{"fromAccounts", true}});
        me = SignInAtServer();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without a player.
        ASSERT_NE(me, 0) << logs->Text();
    }
    void TearDown() override
    {
        // The engine goes first, with a frame to finish its shutdown, while the HTTP and player
        // state it may still use exist. The base fixture, set up first, is torn down last.
        engine::vn::Engine::Destroy();
        Step();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        QePlayerInfo::ResetInstanceForTests();
        StoryFixture::TearDown();
    }

    // Returns the user number, or 0 for every failure: no request made, no answer before PumpUntil
    // gives up, or a result lacking the identity or the user.
    int64_t SignInAtServer()
    {
        AuthToken_Guest token;
        auto request = UserApi::authenticate(AuthProvider::NONE, token, 0);
        if (!request || !PumpUntil([&] { return request->IsDone(); }))
            return 0;
        auto result = ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {});
        if (!result || !result->userIdentity || !result->user)
            return 0;
        // The player info receives its own copy of the user, so a test that changes the nickname
        // leaves the login result alone.
        QePlayerInfo::Instance().Initialize(*result->userIdentity,
                                            std::make_shared<Varnholt::Model::User>(*result->user));
        return result->userIdentity->userNum;
    }
    // Frames of no time until the condition holds, the loopback peer answering between them.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        // Since no game time passes, waiting for an answer uses up none of a retry delay that a
        // test measures with RunFor.
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }
    // Frames of game time until the condition holds or `seconds` have run.
    bool RunUntil(const std::function<bool()>& condition, double seconds)
    {
        // The condition is tested before each frame, so one that already holds costs no game time.
        for (double t = 0.0; t < seconds; t += engine::TestWorld::kFrame)
        {
            if (condition())
                return true;
            Step();
        }
        // Catches a condition met by the last frame; with `seconds` at 0 this is the only test
        // made.
        return condition();
    }

    // Plays the script on the host and lets the engine come up with the story screen.
    void Play(const std::string& name, const std::string& text)
    {
        AddScript(name, text);
        PlayOnHost(name, text);
        // ASSERT_NE returns from Play alone; the calling test carries on after a failure.
        ASSERT_NE(Controller(), nullptr) << logs->Text();
    }
    // Looked up afresh on each call, because a test may destroy the engine and play again. Null
    // when the root, "UIContent" or the component is absent.
    static QuilCustomUIController* Controller()
    {
        engine::SceneObject* root = engine::vn::Engine::RootObject();
        engine::SceneObject* content = root != nullptr ? root->Find("UIContent") : nullptr;
        return content != nullptr ? content->GetComponent<QuilCustomUIController>() : nullptr;
    }
    // Needs a controller, so it is called only once Play has brought the screen up; the same holds
    // for SimplePopup().
    static QeUIT_NickChangePopup* NickPopup() { return Controller()->p_nickChangePopup(); }
    static QeUIT_SimplePopup* SimplePopup() { return Controller()->p_simplePopup(); }
    // Presses the button directly, without a pointer or hit test. A missing object or button means
    // no press, which shows up in the test's next expectation.
    static void Tap(engine::SceneObject* object)
    {
        if (auto* button = object != nullptr ? object->GetComponent<engine::ui::canvas::Button>() : nullptr)
            button->Press();
    }
    static void Tap(engine::Component* component)
    {
        Tap(component != nullptr ? component->Owner() : nullptr);
    }
    // A null popup or an unknown name reaches Tap as a null object and does nothing.
    static void TapChild(engine::Component* popup, const char* name)
    {
        Tap(popup != nullptr ? popup->Owner()->FindDescendant(name) : nullptr);
    }
    // Sets the whole text in one go, replacing what the field held, such as the proposal it opens
    // with.
    static void TypeName(const std::string& name)
    {
        engine::SceneObject* input = NickPopup()->Owner()->FindDescendant("InputField");
        input->GetComponent<engine::ui::canvas::InputField>()->SetText(name);
    }
    // What the default printer shows of its line.
    static std::string PrintedText()
    {
        // Empty both when there is no printer and when the printer shows nothing.
        engine::vn::TextPrinterActor* printer = Printer();
        return printer != nullptr ? printer->Text() : std::string();
    }
    static std::string Variable(const std::string& name)
    {
        auto* variables = engine::vn::Engine::GetService<engine::vn::CustomVariableManager>();
        return variables != nullptr ? variables->GetVariableValue(name).value_or("<none>") : "<no engine>";
    }
    // The initNickname requests the server has seen, with their bodies.
    static std::vector<nlohmann::json> CreationRequests()
    {
        // Asks the server for its own record, so a request counts once it has arrived there, not
        // when the client sends it.
        const nlohmann::json log = server->Control("GET", "game/initnickname");
        return log["requests"].get<std::vector<nlohmann::json>>();
    }
    // Matches by fragment, so "/nickname/duplicationCheck" finds the route whatever user number
    // stands before it.
    static size_t RequestsTo(const std::string& part)
    {
        size_t count = 0;
        const nlohmann::json log = server->Control("GET", "requests");
        for (const nlohmann::json& request : log["requests"])
            if (request["url"].get<std::string>().find(part) != std::string::npos)
                ++count;
        return count;
    }

    // Static so that the suite-level setup and the static helpers can reach it; inline so that the
    // header can define it.
    static inline std::unique_ptr<vhtest::TestServer> server;
    // The signed-in user's number, which tests use to build expected URLs; 0 means not signed in.
    int64_t me = 0;
};

#pragma once

#include "data/text/SwearWordData.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/net/HttpTransport.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "match/scenario/ScenarioLoader.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "net/api/ApiRequestHandler.h"
#include "net/api/UserApi.h"
#include "net/http/HttpRequestFactory.h"
#include "scenario/JobQueue.h"
#include "scenario/ScenarioComponents.h"
#include "scenario/ScenarioManager.h"
#include "startup/signin/AuthTokenAcquirer.h"
#include "support/ApiOnTestServer.h"
#include "support/Pump.h"
#include "support/TestServer.h"
#include "ui/popup/PopupFixture.h"
#include "ui/screens/QeUIG_MessageBox.h"

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vhtest
{

// The match scene of a scripted opening: the older popup builder ("PopUp") and the message box
// as the game ships them, the scenario manager on "Scenario", the intro templates from the match
// bundle, and a player signed in at the test server as a new account without a nickname (the
// duplication check and the creation answer there). Frames run on the virtual clock; the
// loopback peer answers in real time between them.
class IntroFixture : public PopupFixture
{
protected:
    static void SetUpTestSuite() { server = std::make_unique<TestServer>(); }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        PopupFixture::SetUp();
        QePlayerInfo::ResetInstanceForTests();
        ScenarioLoader::Clear();
        if (!engine::ComponentFactory::Contains("SwearWordData"))
            (void)engine::ComponentFactory::Register<SwearWordData>("SwearWordData");
        RegisterScenarioComponents();
        AddTemplate("Assets/Filter/SwearWordData.prefab",
                    {{"components", {{{"type", "SwearWordData"}, {"count", 1}, {"swearWords", {"grub"}}}}}});
        AddTemplate("UI_Root.prefab", ReadTemplate("assets/UI/UI_Root"));
        AddTemplate("UIG_MessageBox.prefab", ReadTemplate("assets/UI/Global/UIG_MessageBox"));
        AddTemplate("UI_Global.prefab", ReadTemplate("content/lobby/UI/UI_Global"));
        Register();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/match"));
        // The fixture's rows go first: their end empties the store.
        texts.reset();
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"확인", "OK"},
            {"취소", "Cancel"},
            {"게임에서 사용할 이름을 정해주세요", "Choose your name"},
            {"진행 불가", "Cannot continue"},
            {"닉네임을 생성해주세요.", "Please create a nickname."},
            {"닉네임 확인", "Confirm nickname"},
            // Korean in every column, so that the particle after the name is fitted.
            {"{0}(으)로 할까요?", "{0}(으)로 할까요?"},
            {"존재하는 닉네임", "Nickname taken"},
            {"닉네임이 이미 존재합니다.", "That nickname already exists."},
            {"서버 요청이 실패했습니다.\\n네트워크 상태를 점검해주세요.", "The request failed."},
            {"Intro/Title", "The lab wakes"},
        });

        server->Reset();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        UseApiOn(*server);
        server->Control("POST", "game/signin", {{"nickname", false}});
        server->Control("POST", "game/lobby", {{"fromAccounts", true}});
        me = SignInAtServer();
        ASSERT_NE(me, 0) << logs->Text();

        popup = MakePopup(QeE_GAMESCENE_TYPE::Ingame);
        ASSERT_NE(popup, nullptr) << logs->Text();
        // The scene's screens and overlays, the message box among them, as the match screen makes them.
        UI().CreateSceneUI();
        scenarioObject = engine::SceneObject::Create("Scenario");
        manager = scenarioObject->AddComponent<Scenario::ScenarioManager>();
    }
    void TearDown() override
    {
        Step();
        Morwick::Http::HttpRequestFactory::ResetForTests();
        ApiConstants::ResetForTests();
        engine::HttpTransport::ClosePooledConnections();
        QePlayerInfo::ResetInstanceForTests();
        ScenarioLoader::Clear();
        PopupFixture::TearDown();
    }

    static nlohmann::json ReadTemplate(const std::string& path)
    {
        std::ifstream in(std::string(VH_SOURCE_DIR) + "/" + path + ".prefab");
        return nlohmann::json::parse(in);
    }

    int64_t SignInAtServer()
    {
        AuthToken_Guest token;
        auto request = UserApi::authenticate(AuthProvider::NONE, token, 0);
        if (!request || !PumpUntil([&] { return request->IsDone(); }))
            return 0;
        auto result = ApiRequestHandler::Process<UserApi::LoginResult>(*request, [] {});
        if (!result || !result->userIdentity || !result->user)
            return 0;
        QePlayerInfo::Instance().Initialize(*result->userIdentity,
                                            std::make_shared<Varnholt::Model::User>(*result->user));
        return result->userIdentity->userNum;
    }
    // Frames of no time until the condition holds, the loopback peer answering between them.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return vhtest::PumpUntil(condition, [this] { Step(0.0); });
    }

    std::shared_ptr<Scenario::JobQueue> Bind(const std::string& markup)
    {
        auto line = std::make_shared<Scenario::JobQueue>(markup);
        manager->BindQueue(line);
        return line;
    }

    std::optional<std::string> Switch(const std::string& key) const { return manager->GetSwitch(key); }

    // ---- The popup as the player sees it ----

    // Every text the open popup shows, one after the other.
    std::string PopupText() const
    {
        if (!popup->IsOpen())
            return "<closed>";
        std::string shown;
        for (engine::ui::UILabel* label : popup->Owner()->GetComponentsInChildren<engine::ui::UILabel>())
            if (!label->Owner()->IsDestroying() && !label->Text().empty())
                shown += label->Text() + " | ";
        return shown;
    }
    bool PopupShows(const std::string& text) const { return PopupText().find(text) != std::string::npos; }
    engine::ui::UIInput* Input() const
    {
        engine::SceneObject* field = popup->Owner()->Find("ContentPivot/PopupInput");
        return field != nullptr && !field->IsDestroying() ? field->GetComponent<engine::ui::UIInput>()
                                                          : nullptr;
    }
    // 0 the confirm button ("Button_-1" of two, the only one of one), 1 the cancel ("Button_0").
    void TapButton(size_t index)
    {
        const std::vector<engine::SceneObject*> buttons = Live(Find(popup, "ButtonPivot"));
        const std::string name = index == 1 || buttons.size() == 1 ? "Button_0" : "Button_-1";
        for (engine::SceneObject* button : buttons)
            if (button->Name() == name && (index == 0 || buttons.size() == 2))
            {
                Tap(button);
                return;
            }
        ADD_FAILURE() << "no button " << index << " of " << buttons.size() << ": " << PopupText();
    }
    // Lets the popup's delay and fade pass.
    void Settle() { RunFor(0.4); }

    // ---- What reached the server ----

    static size_t RequestsTo(const std::string& part)
    {
        size_t count = 0;
        const nlohmann::json log = server->Control("GET", "requests");
        for (const nlohmann::json& request : log["requests"])
            if (request["url"].get<std::string>().find(part) != std::string::npos)
                ++count;
        return count;
    }
    static size_t Checks() { return RequestsTo("/nickname/duplicationCheck"); }
    static size_t Creations() { return RequestsTo("/initNickname"); }
    static std::string StoredNickname()
    {
        const auto& user = QePlayerInfo::Instance().p_user();
        return user != nullptr ? user->nickname : "<no user>";
    }

    static inline std::unique_ptr<TestServer> server;
    int64_t me = 0;
    PopUpControl* popup = nullptr;
    engine::SceneObject* scenarioObject = nullptr;
    Scenario::ScenarioManager* manager = nullptr;
};

} // namespace vhtest

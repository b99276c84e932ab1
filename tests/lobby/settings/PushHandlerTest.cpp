/*
 * Drives the Android and iOS push handlers through registration, changes of the push setting and
 * the wait for the permission answer. The fixture signs in one player and puts a handler on a
 * fresh scene object; a test then acts on it and runs frames until IsDone reports the end. A
 * setting change travels to the test server as a user request, and its outcome is read from the
 * player's record, the recorded support calls and the recorded boxes. The support, marketing and
 * account seams are shared by the whole process, so SetUp installs them anew and TearDown resets
 * them.
 */
#include "core/MarketingServices.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/settings/QePushHandler.h"
#include "model/records/User.h"
#include "model/state/AccountSeams.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiFixture.h"
#include "net/api/UserApi.h"
#include "services/SupportObject.h"

#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{

constexpr int64_t kUserNum = 5001;

// Keeps the boxes the account state was asked to show.
class RecordingScreens final : public IAccountScreens
{
public:
    struct Box
    {
        std::string message, title;
        QeE_MESSAGE_BOX_TYPE type;
    };
    std::vector<Box> boxes;
    int redDots = 0;

    void ShowGameTextBox(const std::string& key, std::function<void()>) override
    {
        // This call brings a text key and no title or type, so the box is kept with the key as its
        // message, an empty title and the plain OK type.
        boxes.push_back({key, "", QeE_MESSAGE_BOX_TYPE::OK});
    }
    void ShowTextBox(const std::string& message, const std::string& title, QeE_MESSAGE_BOX_TYPE type,
                     std::function<void()>) override
    {
        boxes.push_back({message, title, type});
    }
    bool IsLobbyScreenShown() const override { return false; }
    void UpdateLobbyEventPopup() override {}
    void RefreshLobbyRedDots() override { ++redDots; }
};

class PushHandlerTest : public api_test::ApiFixture
{
protected:
    void SetUp() override
    {
        ApiFixture::SetUp();
        MarketingServices::Reset();
        CustomerSupportSdk::Install(sdk);
        SupportObject::ResetInstanceForTests();
        AccountSeams::InstallScreens(screens);
        // The support SDK starts only on a phone.
        services.Device().SetMobilePlatform(true);
        SupportObject::Instance().Init();
        // Drops whatever Init recorded. Tests compare the whole call list, and the Android test
        // expects exactly one entry once its handler has started.
        sdk->calls.clear();

        auto user = std::make_shared<Varnholt::Model::User>();
        user->userNum = kUserNum;
        user->nickname = "Mira";
        // The setting starts as on, so a stored change to false shows in the record and a refused
        // one leaves it true.
        user->receivePushMsg = true;
        user->termsAgree = true;
        QePlayerInfo::Instance().Initialize(UserApi::UserIdentity{kUserNum, AuthProvider::NONE, "", ""},
                                            user);
    }
    void TearDown() override
    {
        ApiFixture::TearDown();
        AccountSeams::Reset();
        CustomerSupportSdk::Reset();
        SupportObject::ResetInstanceForTests();
        MarketingServices::Reset();
    }

    // Returns a handler that has already had its first frame. The scene object holds the
    // component, so the raw pointer is good only until that object is destroyed.
    template <class Handler> Handler* MakeHandler()
    {
        auto* handler = engine::SceneObject::Create("IPushHandler")->AddComponent<Handler>();
        Step(0.0); // Start
        return handler;
    }

    // The server's copy of the account.
    void ServeUser(bool receivePush)
    {
        // The account uses short keys here, with rpm holding the push setting, while the change
        // request names the same setting receivePushMsg.
        server().Control("POST", "game/users",
                         {{"prefix", "/api"},
                          {"users",
                           {{std::to_string(kUserNum),
                             {{"unm", kUserNum},
                              {"nnm", "Mira"},
                              {"rpm", receivePush},
                              {"tag", true},
                              {"bgm", true},
                              {"sef", true},
                              {"lwd", nullptr},
                              {"wwd", nullptr},
                              {"alc", "en"},
                              {"vlc", "ko"}}}}}});
    }

    RecordingPushClient& Push() { return *MarketingServices::RecordingPush(); }

    std::shared_ptr<RecordingCustomerSupportSdk> sdk = std::make_shared<RecordingCustomerSupportSdk>();
    std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
};

TEST_F(PushHandlerTest, AndroidRegistersAtOnceAndPassesTokensAndSupportPushesOn)
{
    auto* handler = MakeHandler<QePushHandler_Android>();
    // Comparing the full list also proves that starting the handler sets no EnablePush property;
    // that waits for RegisterForPush.
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"AddProperty Tester false"}));
    EXPECT_FALSE(handler->IsDone());

    handler->RegisterForPush();
    EXPECT_TRUE(handler->IsDone());
    EXPECT_TRUE(sdk->properties.at("EnablePush"));
    // Done and registered are separate states: Android ends its registration step at once, yet
    // does not report itself as registered.
    EXPECT_FALSE(handler->IsRegistered());
    EXPECT_FALSE(handler->IsCheckableRestered());
    // Registering asks nothing of the game server.
    EXPECT_TRUE(server().Requests().empty());

    Push().ReceiveToken("tok-1");
    // The origin comes from the support settings rather than a literal, so the test follows the
    // value the handler compares with.
    const std::string origin = SupportObject::GetSettings().pushOrigin;
    Push().ReceiveMessage("sender");                                                       // no data
    Push().ReceivePushMessage({"sender", std::map<std::string, std::string>{{"k", "v"}}}); // no origin
    Push().ReceivePushMessage({"sender", std::map<std::string, std::string>{{"origin", "elsewhere"}}});
    Push().ReceivePushMessage(
        {"sender", std::map<std::string, std::string>{{"origin", origin}, {"id", "7"}}});
    // Four messages went in and one came out: no data, no origin and a foreign origin are all
    // dropped. The assert also guards the index below.
    ASSERT_EQ(sdk->pushes.size(), 1u);
    EXPECT_EQ(sdk->pushes[0], (std::map<std::string, std::string>{{"origin", origin}, {"id", "7"}}));
    EXPECT_NE(std::find(sdk->calls.begin(), sdk->calls.end(), "RegisterDeviceToken tok-1"), sdk->calls.end());
    // The token value never reaches the log.
    EXPECT_FALSE(logs->Contains("tok-1"));

    // The handler must take its listeners off when its object goes, or the push client would call
    // into a destroyed component. The counts are read after a frame has run.
    engine::Destroy(handler->Owner());
    Step(0.0);
    EXPECT_EQ(Push().TokenListeners(), 0u);
    EXPECT_EQ(Push().PushMessageListeners(), 0u);
}

TEST_F(PushHandlerTest, AFailedStateChangeShowsTheBoxSkipsTheCallbackAndStillEnds)
{
    Envelope("/users/" + std::to_string(kUserNum), {{"method", "POST"}, {"cod", 9300}, {"msg", "refused"}});
    auto* handler = MakeHandler<QePushHandler_Android>();
    handler->RegisterForPush();
    // Registering has just set EnablePush, so the list is emptied here. Anything found in it later
    // would come from the refused change.
    sdk->calls.clear();

    bool called = false;
    handler->UpdatePushState(false, [&called] { called = true; });
    // The handler was done after registering. UpdatePushState has to clear that at once, or the
    // wait below would end on the old state before the server answered.
    EXPECT_FALSE(handler->IsDone());
    ASSERT_TRUE(PumpUntil([&] { return handler->IsDone(); }));

    EXPECT_FALSE(called);
    ASSERT_EQ(screens->boxes.size(), 1u);
    EXPECT_EQ(screens->boxes[0].message,
              "푸시 등록에 실패했습니다. 로비 - 설정 - 푸시알림을 통해 변경해주세요.");
    EXPECT_EQ(screens->boxes[0].title, "알림");
    EXPECT_EQ(screens->boxes[0].type, QeE_MESSAGE_BOX_TYPE::ERROR_OK);
    // Nothing changed: the support property and the player's setting keep their values.
    EXPECT_TRUE(sdk->calls.empty());
    EXPECT_TRUE(QePlayerInfo::Instance().p_user()->receivePushMsg);
    EXPECT_TRUE(logs->Contains("[GameInitializeEntry_Push.ModifyPushState] isOn = False"));
}

TEST_F(PushHandlerTest, AStoredStateChangeUpdatesSupportAndPlayerThenCallsBack)
{
    // The server starts with the setting on, so the request for false is a real change on both
    // sides.
    ServeUser(true);
    auto* handler = MakeHandler<QePushHandler_Android>();
    sdk->calls.clear();

    int called = 0;
    handler->UpdatePushState(false,
                             [&]
                             {
                                 // By the callback the player's record and the support property follow the
                                 // server.
                                 EXPECT_FALSE(QePlayerInfo::Instance().p_user()->receivePushMsg);
                                 // The order matters to callers: a callback may read the new
                                 // setting straight away, because record and property are written
                                 // before it runs.
                                 EXPECT_FALSE(sdk->properties.at("EnablePush"));
                                 ++called;
                             });
    ASSERT_TRUE(PumpUntil([&] { return handler->IsDone(); }));
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(screens->boxes.empty());

    const auto requests = server().Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method + " " + requests[0].url, "POST /api/users/" + std::to_string(kUserNum));
    EXPECT_EQ(nlohmann::json::parse(requests[0].body).at("receivePushMsg"), false);

    // Without a callback the change is stored all the same.
    handler->UpdatePushState(true, nullptr);
    // This wait again relies on UpdatePushState clearing the done state left by the first change.
    ASSERT_TRUE(PumpUntil([&] { return handler->IsDone(); }));
    EXPECT_TRUE(QePlayerInfo::Instance().p_user()->receivePushMsg);
}

TEST_F(PushHandlerTest, IosWaitsForTheAgreementOrItsTimeOut)
{
    auto* handler = MakeHandler<QePushHandler_Ios>();
    handler->RegisterForPush();
    // One short frame shows that iOS, unlike Android, is not done merely because registration was
    // requested.
    Step(0.1);
    EXPECT_FALSE(handler->IsDone());
    // Counts the key instead of reading it, since at() would throw while the property has not been
    // set.
    EXPECT_TRUE(sdk->properties.count("EnablePush") == 0);

    // The permission question pauses the app; its answer resumes it.
    world.World().SetApplicationPaused(true);
    // Pausing alone settles nothing; it is the return from the pause that counts as the player's
    // answer.
    EXPECT_FALSE(handler->IsDone());
    world.World().SetApplicationPaused(false);
    EXPECT_TRUE(handler->IsDone());
    EXPECT_FALSE(handler->IsSelectedAgreement());

    // Done clears the agreement flag as well.
    auto* second = MakeHandler<QePushHandler_Ios>();
    second->Done();
    EXPECT_TRUE(second->IsDone());

    // Nobody answers: the wait gives up after its time and makes the handler done.
    auto* third = MakeHandler<QePushHandler_Ios>();
    // The limit is 0.5 seconds. Ten frames of 0.02 reach 0.2 seconds and leave the handler
    // waiting; thirty more bring the total to 0.8, past the limit.
    engine::Routine wait = third->StartRoutine(third->WaitSelectedAgreement(0.5f));
    for (int i = 0; i < 10; ++i)
        Step(0.02);
    EXPECT_FALSE(third->IsDone());
    for (int i = 0; i < 30; ++i)
        Step(0.02);
    EXPECT_TRUE(third->IsDone());
    EXPECT_TRUE(logs->Contains("[GameInitializeEntry_Push.WaitSelectedAgreement] wait time out"));
}

TEST_F(PushHandlerTest, IosStateChangeSwitchesTheStartUpTokenRegistration)
{
    ServeUser(true);
    auto* handler = MakeHandler<QePushHandler_Ios>();
    bool called = false;
    handler->UpdatePushState(false, [&called] { called = true; });
    ASSERT_TRUE(PumpUntil([&] { return handler->IsDone(); }));
    EXPECT_TRUE(called);
    // One change leaves exactly one entry, and it carries the new state: turning push off also
    // turns off token registration at start-up.
    EXPECT_EQ(Push().tokenRegistrationOnInit, (std::vector<bool>{false}));
}

} // namespace

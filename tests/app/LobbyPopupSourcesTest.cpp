// The lobby shell's popup source as the app installs it: a popup kind opens through the popup
// manager when its template exists, as the class the template carries; otherwise the caller hears
// false and goes on.
#include "app/LobbyPopupSources.h"

#include "engine/net/HttpTransport.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "lobby/live/QeBroadcastManager.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "lobby/settings/QeUIL_SettingPopup.h"
#include "lobby/settings/SettingsComponents.h"
#include "lobby/shell/LobbyShellSeams.h"
#include "match/session/LobbyRoomFixture.h"
#include "model/state/QePlayerInfo.h"
#include "support/ApiOnTestServer.h"
#include "support/TestServer.h"
#include "ui/screens/QeUIPopupManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{

// Fixture for the three outcomes of opening a popup: Setting has a template that carries a popup
// class, Admin has a template with an empty component list, and Ban has no template at all. The
// sources installed here are reached through LobbyShellSeams::Sources(), so TearDown has to take
// them out again.
class LobbyPopupSourcesTest : public LobbyRoomFixture
{
protected:
    void SetUp() override
    {
        // The qualified call goes straight to ResourceFixture, bypassing any SetUp of
        // LobbyRoomFixture; the lobby is entered further down, once the templates are in place.
        ResourceFixture::SetUp();
        RegisterSettingsComponents();
        AddTemplate("UIL_SettingPopup.prefab",
                    {{"active", false}, {"components", {{{"type", "QeUIL_SettingPopup"}}}}});
        // A layout that names no popup class.
        AddTemplate("UIL_AdminPopup.prefab", {{"active", false}, {"components", nlohmann::json::array()}});
        EnterLobbyWithRoomScreens();
        InstallLobbyPopupSources();
    }
    void TearDown() override
    {
        // The sources go first, while the popup and UI managers they work through still stand.
        LobbyShellSeams::InstallSources(nullptr);
        QeUIPopupManager::ResetInstanceForTests();
        QeUIManager::ResetInstanceForTests();
        ResourceFixture::TearDown();
    }
};

TEST_F(LobbyPopupSourcesTest, AKindWithATemplateOpensAndTheOthersAnswerFalse)
{
    ILobbyShellSources& sources = LobbyShellSeams::Sources();
    EXPECT_TRUE(sources.OpenPopup(QeE_UIPopup_Type::Setting, {}));
    // Asking by class shows that the opened object carries QeUIL_SettingPopup itself, which a bare
    // true from OpenPopup would not.
    EXPECT_TRUE(QeUIPopupManager::Instance().GetActivePopup<QeUIL_SettingPopup>());

    EXPECT_FALSE(sources.OpenPopup(QeE_UIPopup_Type::Ban, {})) << "no template";
    EXPECT_TRUE(logs->Contains("no Ban popup in this game")) << logs->Text();

    EXPECT_FALSE(sources.OpenPopup(QeE_UIPopup_Type::Admin, {})) << "a template without a popup";
    EXPECT_TRUE(logs->Contains("the template UIL_AdminPopup carries no popup")) << logs->Text();
    // One step of zero length runs before the search, so the rejected copy has to be gone by the
    // next frame, not at the moment OpenPopup returns.
    Step(0.0);
    EXPECT_EQ(QeUIManager::Instance().p_goUIRoot()->FindDescendant("UIL_AdminPopup"), nullptr)
        << "its copy is not left behind";
    // The Setting popup is the one left; neither refused kind may leave an entry in the manager's
    // list.
    EXPECT_EQ(QeUIPopupManager::Instance().ActivePopups().size(), 1u);
}

// The answers of the areas come from their managers as they stand at the moment of asking.
TEST_F(LobbyPopupSourcesTest, TheQuestGemEventAndMatchAnswersFollowTheirManagers)
{
    ILobbyShellSources& sources = LobbyShellSeams::Sources();
    // The sources were installed before this reset, so the answers below must come from the
    // manager as it stands at each call.
    QeLobbyQuestManager::ResetInstanceForTests();
    QeLobbyQuestManager& quests = QeLobbyQuestManager::Instance();
    EXPECT_FALSE(sources.IsAnyQuestCleared());
    // Each flag is raised alone and lowered again before the next, so a flag missing from the
    // combined answer fails its own round instead of being hidden by another.
    for (bool QeLobbyQuestManager::*flag :
         {&QeLobbyQuestManager::p_DailyQuestClear, &QeLobbyQuestManager::p_WeeklyQuestClear,
          &QeLobbyQuestManager::p_TutorialQuestClear, &QeLobbyQuestManager::p_DailyEventQuestClear,
          &QeLobbyQuestManager::p_IPassQuestClear})
    {
        quests.*flag = true;
        EXPECT_TRUE(sources.IsAnyQuestCleared());
        quests.*flag = false;
        EXPECT_FALSE(sources.IsAnyQuestCleared());
    }

    EXPECT_FALSE(sources.IsExistGemEvent()) << "no list yet";
    Varnholt::Model::QuestProgress gem;
    gem.renewalType = Varnholt::Model::QuestRenewalType::GEM_EVENT;
    gem.expireDtm = engine::Services::WallClock()->UtcNow() + std::chrono::hours(1);
    quests.Refresh(std::vector<Varnholt::Model::QuestProgress>{gem});
    EXPECT_TRUE(sources.IsExistGemEvent());
    gem.expireDtm = engine::Services::WallClock()->UtcNow() - std::chrono::seconds(1);
    // The vector holds a copy of gem, so the new expiry reaches the manager through this second
    // Refresh, not through the assignment above.
    quests.Refresh(std::vector<Varnholt::Model::QuestProgress>{gem});
    EXPECT_FALSE(sources.IsExistGemEvent()) << "only an expired one";
    QeLobbyQuestManager::ResetInstanceForTests();

    EXPECT_FALSE(sources.HasSkinCollectionReward()) << "no collection manager before a sign-in";

    QeNetworkManager& network = QeNetworkManager::Instance();
    network.previousPlayMode = PlayMode::NONE;
    EXPECT_FALSE(sources.HasMatchEndedThisRun());
    network.previousPlayMode = PlayMode::TEAM;
    EXPECT_TRUE(sources.HasMatchEndedThisRun());
    // The network manager is not reset in this test, so the mode is put back by hand; TEAM would
    // otherwise carry over.
    network.previousPlayMode = PlayMode::NONE;
}

// The own broadcast room as the broadcast manager loaded it from the test server, and the
// reminder's register button through the manager.
TEST_F(LobbyPopupSourcesTest, TheOwnBroadcastRoomComesFromTheBroadcastManagerAndRegistersAgainThroughIt)
{
    vhtest::TestServer server;
    vhtest::UseApiOn(server);
    constexpr int64_t kUserNum = 4242;
    auto user = std::make_shared<Varnholt::Model::User>();
    user->userNum = kUserNum;
    QePlayerInfo::Instance().UpdateUserData(user);
    QeBroadcastManager::ResetInstanceForTests();
    // Steps the scene until the condition holds or ten real seconds pass. The steps have zero
    // length, so waiting adds no frame time. The condition is asked once more at the end, so an
    // answer arriving in the last step still counts.
    auto pump = [this](const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Step(0.0);
        }
        return done();
    };
    ILobbyShellSources& sources = LobbyShellSeams::Sources();
    EXPECT_FALSE(sources.OwnBroadcastRoom().isStreamer);

    const int64_t startMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                engine::Services::WallClock()->UtcNow().time_since_epoch())
                                .count() -
                            2 * 3600000LL;
    // The room began two hours ago and lasts four, so two hours remain and it counts as live. Its
    // key on the server and its "unm" are both the signed-in user's number.
    const nlohmann::json room = {{"unm", kUserNum},     {"nnm", "Nia"},
                                 {"ttl", "Late shift"}, {"wbad", "https://live.example/nia"},
                                 {"stdtm", startMs},    {"eddtm", startMs + 4 * 3600000LL}};
    server.Control("POST", "game/lobby",
                   {{"prefix", "/api"},
                    {"broadcastRooms", {{std::to_string(kUserNum), room}}},
                    {"broadcastInfo", {{"userNum", kUserNum}, {"grade", 1}}}});
    bool loaded = false;
    bool listed = false;
    QeBroadcastManager::Instance().LoadMyBroadcastRoom([&] { loaded = true; });
    QeBroadcastManager::Instance().RequestBroadcastListAll(0.0f, [&] { listed = true; });
    // The two loads report separately, so both must have answered before the room is read.
    ASSERT_TRUE(pump([&] { return loaded && listed; })) << logs->Text();

    const ILobbyShellSources::OwnBroadcast own = sources.OwnBroadcastRoom();
    EXPECT_TRUE(own.isStreamer);
    EXPECT_TRUE(own.hasSavedRoom);
    EXPECT_EQ(own.startDtm, engine::json::FromEpochMilliseconds(startMs));
    EXPECT_TRUE(own.isLive);

    // CreateOwnBroadcastRoom takes no callback; the flag is set beforehand so that its clearing
    // marks the completed registration.
    QePlayerInfo::Instance().broadcastAlarmOff = true;
    sources.CreateOwnBroadcastRoom();
    ASSERT_TRUE(pump([] { return !QePlayerInfo::Instance().broadcastAlarmOff; })) << logs->Text();
    const nlohmann::json sent =
        server.Control("GET", "game/lobby")["broadcastRooms"][std::to_string(kUserNum)];
    EXPECT_EQ(sent["ttl"], "Late shift");
    // From now (this clock runs), in whole milliseconds, for two hours.
    const int64_t nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                              engine::Services::WallClock()->UtcNow().time_since_epoch())
                              .count();
    // Checked before the reads below, because get<int64_t>() would silently cut a fractional
    // number down to a whole one.
    ASSERT_TRUE(sent["stdtm"].is_number_integer()) << sent.dump();
    EXPECT_NEAR(sent["stdtm"].get<int64_t>(), nowMs, 5000);
    // The length is exactly 7,200,000 ms, not the 14,400,000 of the saved room: the title is kept
    // but the times are new.
    EXPECT_EQ(sent["eddtm"].get<int64_t>() - sent["stdtm"].get<int64_t>(), 2 * 3600000LL);
    QeBroadcastManager::ResetInstanceForTests();
    QePlayerInfo::ResetInstanceForTests();
    ApiConstants::ResetForTests();
    // Pooled connections lead to this test's server, which is destroyed when the body ends.
    engine::HttpTransport::ClosePooledConnections();
}

} // namespace

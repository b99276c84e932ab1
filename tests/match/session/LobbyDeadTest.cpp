/*
 * Drives the death notice handler directly while the lobby scene is loaded and checks where the
 * player ends up. Setup enters the lobby and adds the notification component; each test then opens
 * a waiting room, passes a death record to Dead and reads the current screen, the message box and
 * the log. A room that never started and a queued room are covered separately, because the same
 * call leads to different outcomes for them.
 */
#include "MatchStartFixture.h"
#include "match/session/notifications/Ingame_Socket_Notification.h"
#include "engine/ui/UILabel.h"
#include "model/records/DeadReasonResult.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUIG_BoxBase.h"
#include "ui/screens/QeUIManager.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

namespace M = Varnholt::Model;

// A death notice while the lobby scene is loaded: the room broke up before its match started.
class LobbyDead : public match_test::MatchStartFixture
{
protected:
    void SetUp() override
    {
        MatchStartFixture::SetUp();
        // The lobby's message box, whatever ran before in this process.
        RegisterOverlayComponents();
        EnterLobby();
        notification = engine::SceneObject::Create("Notices")->AddComponent<Ingame_Socket_Notification>();
    }
    // Matches a substring of any record logged so far, so an earlier entry satisfies it too.
    bool Logged(const std::string& text) const
    {
        for (const auto& record : logs->Records())
            if (record.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The text the lobby's message box shows, or empty without one.
    static std::string BoxMessage()
    {
        // A missing box or label yields an empty string, so a comparison with the expected text
        // fails instead of dereferencing null.
        auto* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>();
        engine::SceneObject* label = box != nullptr ? box->Owner()->FindDescendant("Label_Message") : nullptr;
        return label != nullptr ? label->GetComponent<engine::ui::UILabel>()->Text() : std::string();
    }

    Ingame_Socket_Notification* notification = nullptr;
};

TEST_F(LobbyDead, ARoomThatNeverStartedSendsThePlayerBackWithItsMinutes)
{
    struct Case
    {
        const char* name;
        PlayMode mode;
        const char* minutes;
    };
    // An AI room needs a key: 30 minutes; a room of a mode without one: 3.
    for (const Case& c : {Case{"an AI room", PlayMode::AI, "30"}, Case{"a room without a key", PlayMode::NONE, "3"}})
    {
        SCOPED_TRACE(c.name);
        OpenWaitingRoom(c.mode);
        ASSERT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);
        // Set to WAIT first, so that NONE after the notice shows the status was really reset.
        Waiting()->p_waitRoomStatus(QeE_STATE::WAIT);
        const M::DeathInfoClass info;
        notification->Dead(&info);
        Step(0.0);
        EXPECT_EQ(Waiting()->p_waitRoomStatus(), QeE_STATE::NONE);
        EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
        // The expected text holds a backslash followed by n as two characters, not a line break;
        // the AI case begins with "30분동안".
        EXPECT_EQ(BoxMessage(), std::string(c.minutes) + "분동안 게임 시작조건을 만족하지 못해\\n로비로 돌아왔습니다.");
        if (auto* box = QeUIManager::Instance().p_messageBox<QeUIG_BoxBase>())
            box->Close();
        Step(0.0);
    }
}

TEST_F(LobbyDead, AQueuedRoomLeavesOnlyForNoActionAndOtherwiseOnlyLogs)
{
    OpenWaitingRoom(PlayMode::NORMAL);
    M::DeathInfoClass info;
    // Two default entries give the "count = 2" in the log line.
    info.deathInformations = std::vector<M::DeathInformation>(2);
    notification->Dead(&info);
    EXPECT_TRUE(Logged("[Notification.Dead] other player is dead / count = 2"));
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_GameWaiting);

    // The two deaths stay in the record; only the reason changes, so it alone accounts for the
    // return to the lobby.
    info.deadReasonResult = M::DeadReasonResult(M::DeadReasonResult::Type::NoAction);
    notification->Dead(&info);
    Step(0.0);
    EXPECT_EQ(QeUIManager::Instance().p_curUIScene(), QeE_UI_SCENE::L_Lobby);
    EXPECT_EQ(BoxMessage(), "시작조건을 만족하지 못해\\n로비로 돌아왔습니다.");
    EXPECT_EQ(QeGameManager::Instance().p_modeStatus(), QeE_GAME_MODE::NONE) << "no defeat in the lobby";
}

} // namespace

// The start of play on the match screen: the HUD's start routine after the intro, by how the
// match was entered, and the intro's sequence before it.
#include "../session/MatchStartFixture.h"

#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/presentation/IntroEffect.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

// Unlike the command tests, this goes through the lobby and the match scene first, so the HUD and
// the intro are reached through their own Instance() calls.
class HudStart : public match_test::MatchStartFixture
{
protected:
    void EnterMatch()
    {
        EnterLobby();
        EnterMatchScene();
        M::MyInfoData data;
        // The mode keeps its default, which is not a team match. That matters for the rejoin case,
        // where area 23 and one death would otherwise start the no-move check.
        data.fieldCharacter = M::FieldCharacter{};
        data.fieldCharacter->userNickname = "Wren";
        data.fieldCharacter->currentFieldType = 23;
        data.fieldCharacter->deadCount = 1;
        Ingame::Init(data);
        Ingame::inst->player().currentFieldType = 23;
    }
};

TEST_F(HudStart, PlayStartsOnceAfterTheIntroByHowTheMatchWasEntered)
{
    struct Case
    {
        const char* name;
        bool fromTitle;
        bool tutorial;
        bool ended;
        // What follows.
        bool panelsOpen;
        bool passageLine;
        bool noMoveCheck;
    };
    // The passage line needs a start that is neither a rejoin nor after the end. The panels stay
    // closed in a tutorial and after the end.
    const Case cases[] = {
        {"from the lobby", false, false, false, true, true, false},
        {"by a rejoin", true, false, false, true, false, true},
        {"in a tutorial", false, true, false, false, true, false},
        {"after the match ended", false, false, true, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EnterMatch();
        QeTutorialManager::isTutorial = c.tutorial;
        QeGameManager::Instance().p_modeStatus(c.ended ? QeE_GAME_MODE::PLAYEND : QeE_GAME_MODE::PLAYING);
        std::vector<std::string> actionLog;
        // The subscription is held for the whole pass. The log it writes to by reference is
        // declared before it and so outlives it.
        const engine::Subscription logged = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [&](AllLogType, const std::string& text, const std::string&) { actionLog.push_back(text); });
        Ingame_Basic* hud = Ingame_Basic::Instance();
        ASSERT_NE(hud, nullptr);
        hud->StartGame(c.fromTitle);
        // The second call must change nothing: it logs the refusal, and the passage line still
        // appears once in the exact comparison below.
        hud->StartGame(c.fromTitle);
        RunFrames(2);

        EXPECT_TRUE(logs->Contains("already was started game"));
        EXPECT_EQ(Ingame::inst->game().gameStatus, IngameStatus::Idle);
        EXPECT_TRUE(IntroEffect::Instance()->IsEnd());
        EXPECT_EQ(IntroEffect::Instance()->p_clearedImmediately(), c.fromTitle);
        EXPECT_EQ(hud->IsOpened(), c.panelsOpen) << "the static panels open";
        EXPECT_EQ(actionLog, c.passageLine ? std::vector<std::string>{"통로가 개방되었습니다."}
                                           : std::vector<std::string>{});
        if (c.noMoveCheck)
        {
            // Asked for the camp; a solo match's camp starts no check.
            EXPECT_EQ(hud->p_noMoveCheckField(), 23);
            EXPECT_FALSE(hud->p_noMoveCheck());
        }
        // Both values are global and would carry over into the next case or test.
        QeTutorialManager::isTutorial = false;
        QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::NONE);
    }
}

TEST_F(HudStart, TheHudWaitsWhileTheIntroPlays)
{
    EnterMatch();
    IntroEffect* intro = IntroEffect::Instance();
    ASSERT_NE(intro, nullptr);
    // The sequence of a match started from the lobby: sound, 0.6 s, then the shade fades.
    intro->WaitOtherPlayers();
    EXPECT_TRUE(intro->IsPlaying());
    EXPECT_FLOAT_EQ(intro->p_shadeAlpha(), 1.0f);
    // Asked for while the intro still plays, so the start is held back until the sequence has
    // finished.
    Ingame_Basic::Instance()->StartGame(false);
    RunFor(0.5, 0.05);
    EXPECT_FALSE(intro->IsEnd());
    EXPECT_FLOAT_EQ(intro->p_shadeAlpha(), 1.0f) << "the shade waits 0.6 s";
    // The first 0.5 s were ten frames, so about two more complete the 0.6 s. Some 58 frames of
    // fading then leave the shade near 0.42, and the next 60 frames are enough to finish it.
    RunFrames(60, 0.05);
    EXPECT_FALSE(intro->IsEnd()) << "the shade fades 0.01 a frame";
    EXPECT_LT(intro->p_shadeAlpha(), 1.0f);
    EXPECT_FALSE(Ingame_Basic::Instance()->IsOpened()) << "the static panels wait";
    RunFrames(60, 0.05);
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_TRUE(intro->IsEnd());
    EXPECT_FALSE(intro->p_waiting());
    EXPECT_TRUE(Ingame_Basic::Instance()->IsOpened());
}

TEST_F(HudStart, ARejoinsReadyReplyStartsPlayOrKeepsTheIntroWaiting)
{
    EnterMatch();
    IntroEffect* intro = IntroEffect::Instance();
    // A reply of not ready keeps the HUD from starting and leaves the intro waiting for a later
    // reply.
    intro->OnReady(false);
    EXPECT_TRUE(intro->p_waiting());
    EXPECT_TRUE(intro->IsPlaying()) << "the sequence runs again";
    EXPECT_FALSE(Ingame_Basic::Instance()->p_wasStartGame());

    intro->OnReady(true);
    EXPECT_FLOAT_EQ(intro->p_shadeAlpha(), 0.0f);
    // This flag is set within the OnReady call, as is the clear shade. The HUD reports play as
    // started further on, after frames have run.
    EXPECT_TRUE(Ingame_Basic::Instance()->p_wasStartGame());
    RunFor(3.0, 0.05);
    EXPECT_TRUE(intro->IsEnd());
    EXPECT_TRUE(intro->p_clearedImmediately()) << "a rejoin starts without the announcement";
    EXPECT_TRUE(Ingame_Basic::Instance()->p_isPlayStarted());
}

} // namespace

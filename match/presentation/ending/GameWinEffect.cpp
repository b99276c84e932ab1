#include "match/presentation/ending/GameWinEffect.h"

#include "core/QeGameManager.h"
#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "resources/sound/QeSoundManager.h"

namespace M = Varnholt::Model;

namespace
{

std::string NumberedLine(std::string_view key, int32_t last)
{
    const int32_t n = engine::Services::Random()->RangeInclusive(1, last);
    return LocalizationDB::Dynamic(engine::Format(key, n));
}

} // namespace

std::string GameWinEffect::RenderMessage(const std::optional<M::BattleResult>& result)
{
    if (!result)
        return LocalizationDB::Dynamic("우승 이유를 알 수 없음");
    if (result->hackingWin)
        return NumberedLine("해킹 우승_{0:00}", 7);
    if (result->playerKillCount >= 7)
        return NumberedLine("7~9킬 우승_{0:00}", 7);
    if (result->playerKillCount >= 4)
        return NumberedLine("4~6킬 우승_{0:00}", 7);
    if (result->playerKillCount <= 0)
        return NumberedLine("0킬 우승_{0:00}", 7);
    return NumberedLine("1~3킬 우승_{0:00}", 7);
}

void GameWinEffect::GameWin(const std::optional<M::BattleResult>& result, float delay)
{
    _played.push_back(Played{result, delay});
    QeSoundManager::Instance().StopSkillSound();
    _message = LocalizationDB::Dynamic("실험체가 생존에 성공하였습니다.");
    if (Ingame_Socket* facade = Ingame_Socket::Instance())
    {
        engine::Ref<GameWinEffect> self(this);
        facade->BattleStatus(
            [self, result](std::shared_ptr<M::BattleStatusResult>)
            {
                if (GameWinEffect* effect = self.Get())
                    effect->_comment = RenderMessage(result);
            });
    }
    else
    {
        _comment = LocalizationDB::Dynamic("튜토리얼 우승");
    }
    PrepareEffect(delay);
}

void GameWinEffect::PrepareEffect(float delay)
{
    QeLogger::Log("[WIN] GameWin");
    waitTime = 0.0f;
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYEND);
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
    if (Ingame::inst != nullptr)
    {
        Ingame::inst->eventManager().FieldEffectForceDeactivated();
        if (Ingame::inst->game().gameStatus == IngameStatus::Battle)
        {
            if (BattleManager* battle = BattleManager::Instance())
                battle->ForceEndBattle();
        }
    }
    if (_wait.IsRunning())
        StopRoutine(_wait);
    _wait = StartRoutine(WinCheck(delay));
}

engine::Routine GameWinEffect::WinCheck(float delay)
{
    engine::Ref<GameWinEffect> self(this);
    const engine::WaitForFixedUpdate step{1};
    while (Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Idle &&
           waitTime < kMaxWaitSeconds)
    {
        waitTime += static_cast<float>(engine::Time::FixedDeltaTime());
        co_await step;
        if (self.Get() == nullptr)
            co_return;
    }
    const engine::WaitForSeconds wait{delay};
    co_await wait;
    const engine::NextFrame frame;
    co_await frame;
    if (self.Get() != nullptr)
        ShowWin();
}

void GameWinEffect::ShowWin()
{
    QeLogger::Log("[WIN] ShowWin");
    if (Ingame_MainCollider* backdrop = Ingame_MainCollider::Instance())
        backdrop->Close();
    // The game has ended: openPopup would refuse, the ending opens regardless.
    open();
    ++_shownCount;
}

void GameWinEffect::OnClickEnd()
{
    if (isClickedBtnEnd)
        return;
    isClickedBtnEnd = true;
    QeLogger::Log("OnClickEnd_Win");
    close();
    if (Ingame_Result* screen = Ingame_Result::Instance())
        screen->open();
    if (BattleManager* battle = BattleManager::Instance())
        battle->ForceEndBattle();
}

#pragma once

#include "engine/reflect/Enum.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"
#include "model/records/League.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QeUIB_Share;

// What the result screen was last set to show.
VH_ENUM(ResultStatus, int32_t, NONE = 0, NO_ACTION = 1, SCENARIO = 2, NORMAL = 3)

// The result screen of a match. This form keeps what it is asked: the fetched result or the
// scripted (tutorial) result, and whether the server reported that it is closing.
class Ingame_Result : public Ingame_Panel<Ingame_Result>
{
public:
    [[nodiscard]] ResultStatus p_ResultStatus() const { return _status; }
    void p_ResultStatus(ResultStatus status) { _status = status; }

    // A fetched match result.
    void SetResult(const Varnholt::Model::BattleResult& result)
    {
        _status = ResultStatus::NORMAL;
        _result = result;
    }
    // A scripted match's result: success or defeat, the combat training or not, and the fetched
    // result when there is one.
    void SetResultSenario(bool isSuccess, bool isBattleTraining,
                          const std::optional<Varnholt::Model::BattleResult>& result)
    {
        _status = ResultStatus::SCENARIO;
        _isSuccess = isSuccess;
        _isBattleTraining = isBattleTraining;
        _result = result;
        ++_scenarioCount;
    }
    void SetServerClose(bool closing) { _serverClose = closing; }
    // Opens the screen's presentation: the reward sequence, the tournament or research-log step,
    // the league step, then the buttons.
    void Show();
    [[nodiscard]] bool GetServerClose() const { return _serverClose; }

    [[nodiscard]] const std::optional<Varnholt::Model::BattleResult>& p_result() const { return _result; }
    [[nodiscard]] bool p_isSuccess() const { return _isSuccess; }
    [[nodiscard]] bool p_isBattleTraining() const { return _isBattleTraining; }
    [[nodiscard]] int32_t p_scenarioCount() const { return _scenarioCount; }

private:
    ResultStatus _status = ResultStatus::NONE;
    std::optional<Varnholt::Model::BattleResult> _result;
    bool _isSuccess = false;
    bool _isBattleTraining = false;
    bool _serverClose = false;
    int32_t _scenarioCount = 0;

    // ---- League step ----
public:
    // Which league step follows the rewards; the left reward column decides it, the rank-change
    // overlays reset it.
    enum class Result_TierState : int32_t
    {
        NORMAL = 0,
        RANKUP = 1,
        RANKDOWN = 2,
        PROMOTIONSTART = 3,
        PROMOTIONFAIL = 4,
        ENTERASSIGN = 5,
    };
    [[nodiscard]] Result_TierState ResultTierState() const { return tierState; }
    void ResultTierState(Result_TierState state);
    [[nodiscard]] bool IsRankUp() const { return isRankUp; }
    void IsRankUp(bool value);
    [[nodiscard]] bool IsRankDown() const { return isRankDown; }
    void IsRankDown(bool value) { isRankDown = value; }
    [[nodiscard]] bool IsPromotionStart() const { return isPromotionStart; }
    void IsPromotionStart(bool value) { isPromotionStart = value; }
    [[nodiscard]] bool IsPromotionFail() const { return isPromotionFail; }
    void IsPromotionFail(bool value) { isPromotionFail = value; }
    [[nodiscard]] int32_t PromotionPoint() const { return promotionPoint; }
    void PromotionPoint(int32_t value) { promotionPoint = value; }

    // Shows a league on the left reward column's icon (the rank-change overlays end with it).
    void SetLeague(Varnholt::Model::League league, bool isAssigning);
    // Shows the buttons the status allows.
    void SetEnableButtons();
    // The player list closed: the chat button shows again.
    void ChattingButtonOn();
    // The match's share card; none until the scene has one.
    [[nodiscard]] QeUIB_Share* p_share() const;

private:
    Result_TierState tierState = Result_TierState::NORMAL;
    bool isRankUp = false;
    bool isRankDown = false;
    bool isPromotionStart = false;
    bool isPromotionFail = false;
    int32_t promotionPoint = 0;

    // ---- Hacking ----
public:
    // A won hack: the platform game service's hacking achievements; this desktop client has no
    // such service, so only the count is kept.
    void SuccessHacking() { ++_successHackingCount; }
    [[nodiscard]] int32_t p_successHackingCount() const { return _successHackingCount; }

private:
    int32_t _successHackingCount = 0;

    // ---- Leaving the result ----
public:
    // The end button: once per match, leaves the room through the match socket (its reply loads
    // the lobby, or the start scene when the server is closing); without a socket the lobby scene
    // loads at once.
    void OnClickLeft();
    [[nodiscard]] bool p_isClickedGoToLobby() const { return isClickedGoToLobby; }

private:
    bool isClickedGoToLobby = false;
};

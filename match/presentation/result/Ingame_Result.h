#pragma once

#include "engine/reflect/Enum.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

// The end screen's list of players. This form keeps the last statuses it was given and the
// players marked as gone.
class Ingame_Result_Players : public Ingame_Panel<Ingame_Result_Players>
{
public:
    void UpdatePlayerStatus(const std::vector<Varnholt::Model::FieldCharacterStatus>& statuses)
    {
        _statuses = statuses;
        _forObserver = false;
        ++_updates;
    }
    // The same list as the room observer sees it.
    void UpdatePlayerStatusObserver(const std::vector<Varnholt::Model::FieldCharacterStatus>& statuses)
    {
        _statuses = statuses;
        _forObserver = true;
        ++_updates;
    }
    void UserLeft(const std::string& nickname) { _left.push_back(nickname); }

    [[nodiscard]] const std::vector<Varnholt::Model::FieldCharacterStatus>& p_statuses() const
    {
        return _statuses;
    }
    [[nodiscard]] bool p_forObserver() const { return _forObserver; }
    [[nodiscard]] int32_t p_updates() const { return _updates; }
    [[nodiscard]] const std::vector<std::string>& p_left() const { return _left; }

private:
    std::vector<Varnholt::Model::FieldCharacterStatus> _statuses;
    std::vector<std::string> _left;
    bool _forObserver = false;
    int32_t _updates = 0;
};

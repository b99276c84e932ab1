#pragma once

#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The win sequence of the match screen: waits until the match is Idle (at most kMaxWaitSeconds),
// then the delay it was given, opens the panel and, on its end button, the result screen. A win
// whose result could not be fetched is played with none. Main thread only.
class GameWinEffect : public Ingame_Panel<GameWinEffect>
{
public:
    static constexpr float kMaxWaitSeconds = 2.0f;

    struct Played
    {
        std::optional<Varnholt::Model::BattleResult> result;
        float delay = 0.0f;
    };

    // Plays the solo win with the fetched result after `delay` seconds.
    void GameWin(const std::optional<Varnholt::Model::BattleResult>& result, float delay);
    // The end button: the first press opens the result screen and closes this panel.
    void OnClickEnd();

    [[nodiscard]] const std::vector<Played>& p_played() const { return _played; }
    [[nodiscard]] const std::string& p_message() const { return _message; }
    [[nodiscard]] const std::string& p_comment() const { return _comment; }
    [[nodiscard]] int32_t p_shownCount() const { return _shownCount; }

    // The comment line of a solo win: by hacking or by the kill count.
    [[nodiscard]] static std::string RenderMessage(const std::optional<Varnholt::Model::BattleResult>& result);

    // ---- Team forms ----
    struct TeamPlayed
    {
        Varnholt::Model::WinTeamNoti outcome;
        float delay = 0.0f;
    };
    // Plays the win (or draw) of a team match with its final scores after `time` seconds; the
    // result was fetched before.
    void GameWin_Team(const Varnholt::Model::WinTeamNoti& outcome, float time);
    [[nodiscard]] const std::vector<TeamPlayed>& p_teamWins() const { return _teamWins; }

protected:
    // The wait for an Idle match, the delay, then the panel.
    void PrepareEffect(float delay);

private:
    engine::Routine WinCheck(float delay);
    void ShowWin();

    std::vector<Played> _played;
    std::string _message;
    std::string _comment;
    float waitTime = 0.0f;
    bool isClickedBtnEnd = false;
    int32_t _shownCount = 0;
    engine::Routine _wait;
    std::vector<TeamPlayed> _teamWins;
};

#pragma once

#include "engine/runtime/Routine.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <optional>
#include <string>

// The defeat sequence of the match screen. The server has decided the defeat: this waits until
// the screen is quiet (the match Idle; at most a little over kMaxWaitSeconds), opens the panel
// with who killed the player and a comment line, and hands over to the result screen. Main
// thread only.
class GameOverEffect : public Ingame_Panel<GameOverEffect>
{
public:
    static constexpr float kMaxWaitSeconds = 5.0f;

    // Fills the solo defeat from the reason and, with a match socket, asks for the players' final
    // status and the match result (whose answer picks the comment line); without one the result
    // screen gets the scripted defeat. Nothing in team modes.
    void SetupDeadResult(const Varnholt::Model::DeadReasonResult& reason);
    // Plays the solo defeat (GameLose_Active); nothing in team modes.
    void GameLose();
    // Plays the defeat once: the mode becomes PLAYEND, panels close, a running fight ends, the
    // health shows 0, and after the quiet-screen wait the panel opens.
    void GameLose_Active();
    // The end button: the result screen opens and this panel closes.
    void OnClickEnd();

    [[nodiscard]] bool IsDoingEffect() const { return _isDoingEffect; }
    [[nodiscard]] bool p_hasReason() const { return _hasReason; }
    [[nodiscard]] const Varnholt::Model::DeadReasonResult& p_reason() const { return _reason; }
    // Shown labels: the killer's name or code, the reason sentence, the comment line.
    [[nodiscard]] const std::string& p_subjectCode() const { return _subjectCode; }
    [[nodiscard]] const std::string& p_reasonLine() const { return _reasonLine; }
    [[nodiscard]] const std::string& p_message() const { return _message; }
    // How often the defeat was asked to play and how often its panel opened.
    [[nodiscard]] int32_t p_loseCount() const { return _loseCount; }
    [[nodiscard]] int32_t p_shownCount() const { return _shownCount; }

    // The comment line of a solo defeat: one of the numbered rows of the reason or the rank.
    [[nodiscard]] static std::string RenderMessage(const std::optional<Varnholt::Model::BattleResult>& result,
                                                   const std::optional<Varnholt::Model::DeadReasonResult>& reason);

    // ---- Team forms ----
    // Fills the defeat of a lost team match: the reason, the final score shown as the subject, and
    // the match result asked for through the facade (the result screen gets it). GameLose_Active
    // plays it.
    void SetupLoseTeam(const Varnholt::Model::DeadReasonResult& reason, const Varnholt::Model::WinTeamNoti& outcome);
    // The final scores of the team loss last filled in; none before.
    [[nodiscard]] const std::optional<Varnholt::Model::WinTeamNoti>& p_teamOutcome() const { return _teamOutcome; }

private:
    engine::Routine QuietScreenThenShow();
    void ShowLose();

    Varnholt::Model::DeadReasonResult _reason;
    bool _hasReason = false;
    bool _isDoingEffect = false;
    float waitTime = 0.0f;
    std::string _subjectCode;
    std::string _reasonLine;
    std::string _message;
    int32_t _loseCount = 0;
    int32_t _shownCount = 0;
    engine::Routine _wait;
    std::optional<Varnholt::Model::WinTeamNoti> _teamOutcome;
};

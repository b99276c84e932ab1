#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "match/presentation/ending/EndPanelParts.h"
#include "model/records/BattleResult.h"
#include "model/records/DeadReasonResult.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::ui
{
class UIWidget;
}

// The defeat ending of the match screen. The server has decided the defeat: this waits until the
// screen is quiet (the match Idle, the HUD's health bar run down, no banner playing; at most a
// little over MAX_WAIT_TIME), opens the panel with who killed the player and a comment line, lets
// the end broadcast play (EndGameAnimation on the same object) and hands over to the result
// screen when the broadcast's close calls OnClickEnd. Main thread only.
//
// Template children: "BgShadow_Black" (a widget faded by the opening steps), "Pic", "Team" (its
// children are the team slots), the typed lines "Lines/Line_Code", "Lines/Line_Reason" and
// "Lines/Line_Message", and "Button".
class GameOverEffect : public Ingame_Panel<GameOverEffect>
{
public:
    static constexpr float MAX_WAIT_TIME = 5.0f;
    static constexpr float kMaxWaitSeconds = MAX_WAIT_TIME;
    static constexpr float kShadeAlpha = 0.4f;
    static constexpr float kShadeSeconds = 1.0f;
    static constexpr float kFirstStepDelay = 1.0f;
    static constexpr float kLastWordsDelay = 2.0f;

    // Fills the solo defeat from the reason and, with a match socket, asks for the players' final
    // status and the match result (whose answer picks the comment line); without one the result
    // screen gets the scripted defeat. Nothing in team modes.
    void SetupDeadResult(const Varnholt::Model::DeadReasonResult& reason);
    // Fills the defeat of a lost team match: the player's portrait, the team-mates, and the
    // comment line of the final score once the result has been fetched.
    void SetupLoseTeam(const Varnholt::Model::DeadReasonResult& reason, const Varnholt::Model::WinTeamNoti& notice);
    // Plays the solo defeat (GameLose_Active); nothing in team modes.
    void GameLose();
    // Plays the defeat once: the mode becomes PLAYEND, panels close, a running fight ends, the
    // health shows 0, and after the quiet-screen wait the panel opens.
    void GameLose_Active();
    // The end of the broadcast: the result screen opens and this panel closes.
    void OnClickEnd();
    // The back key (and the end button) while the end button shows: the broadcast's close.
    void OnBackKey();
    // After `wait` seconds, calls the named step of this panel (a later call replaces it).
    void NextStep(const std::string& method, float wait);
    void ExcuteNextStep(const std::string& method, float wait) { NextStep(method, wait); }

    // The opening steps after the panel shows: the shade darkens, clears, and the broadcast starts.
    void ShowFadeEffect_STEP1();
    void ShowFadeEffect_STEP2();
    void ShowFadeEffect_STEP3();

    [[nodiscard]] bool IsDoingEffect() const { return _isDoingEffect; }
    [[nodiscard]] bool EnabledButton() const { return _parts.EnabledButton(); }
    [[nodiscard]] float p_waitTime() const { return waitTime; }
    [[nodiscard]] bool p_hasReason() const { return _hasReason; }
    [[nodiscard]] const Varnholt::Model::DeadReasonResult& p_reason() const { return deadReasonResult; }
    // Shown texts: the killer's character code or monster name, the reason sentence, the comment.
    [[nodiscard]] const std::string& p_subjectCode() const { return _subjectCode; }
    [[nodiscard]] const std::string& p_reasonLine() const { return _reasonLine; }
    [[nodiscard]] const std::string& p_message() const { return _message; }
    // How often the defeat was asked to play and how often its panel opened.
    [[nodiscard]] int32_t p_loseCount() const { return _loseCount; }
    [[nodiscard]] int32_t p_shownCount() const { return _shownCount; }
    [[nodiscard]] int32_t p_endCount() const { return _endCount; }
    // The final scores of the team loss last filled in; none before.
    [[nodiscard]] const std::optional<Varnholt::Model::WinTeamNoti>& p_teamOutcome() const { return _teamOutcome; }

    [[nodiscard]] engine::Animator* p_anim() const { return _parts.anim.Get(); }
    [[nodiscard]] engine::ui::UIBasicSprite* p_pic() const { return _parts.pic.Get(); }
    [[nodiscard]] EndGameAnimation* p_endGameAnimation() const { return _parts.endGameAnimation.Get(); }
    [[nodiscard]] const ending::EndPanelParts& p_parts() const { return _parts; }

    // The comment line of a solo defeat: one of the numbered rows of the reason or the rank.
    [[nodiscard]] static std::string RenderMessage(const std::optional<Varnholt::Model::BattleResult>& result,
                                                   const std::optional<Varnholt::Model::DeadReasonResult>& reason);
    // The comment line of a lost team match, by the own team's score (a draw notice has its own).
    [[nodiscard]] static std::string RenderMessage_Team(const Varnholt::Model::WinTeamNoti& notice);

    const engine::NamedCallTable* NamedCalls() const override;

protected:
    void _Awake() override;

private:
    engine::Routine QuietScreenThenShow();
    // Whether something on the match screen still plays that the defeat waits for.
    [[nodiscard]] static bool IsScreenBusy();
    void ShowLose();
    void SetReasonLine(const Varnholt::Model::DeadReasonResult& reason, bool tutorialGiveUp);
    void SetMessage(std::string text);
    void FadeShade(float alpha, const char* next);

    ending::EndPanelParts _parts;
    engine::Ref<engine::ui::UIWidget> objBgShadow_Black;
    engine::Ref<engine::ui::UILabel> deadReasonLabel;
    engine::Ref<engine::ui::UILabel> message;

    Varnholt::Model::DeadReasonResult deadReasonResult;
    bool _hasReason = false;
    bool _isDoingEffect = false;
    float waitTime = 0.0f;
    std::string _subjectCode;
    std::string _reasonLine;
    std::string _message;
    std::string _nextEvent;
    int32_t _loseCount = 0;
    int32_t _shownCount = 0;
    int32_t _endCount = 0;
    engine::Routine _wait;
    // Held for the panel's life: dropping it would unhook the end button at once.
    engine::Subscription _endTap;
    std::optional<Varnholt::Model::WinTeamNoti> _teamOutcome;
};

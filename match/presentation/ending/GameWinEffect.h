#pragma once

#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "match/presentation/ending/EndPanelParts.h"
#include "model/records/BattleResult.h"
#include "model/records/MatchStartRecords.h"
#include "model/records/TeamRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class QeE_TUTORIAL_CODE : int32_t;

// The win (and team draw) ending of the match screen: waits until the match is Idle (at most
// MAX_WAIT_TIME), then the delay it was given, opens the panel, lets the end broadcast play
// (EndGameAnimation on the same object), and opens the result screen when the broadcast's close
// calls OnClickEnd. The tutorial's advanced matches play their story first. Main thread only.
//
// Template children: "Pic", "Team" (its children are the team slots), the typed lines
// "Lines/Line_Code", "Lines/Line_Message" (the headline) and "Lines/Line_Comment", and "Button".
class GameWinEffect : public Ingame_Panel<GameWinEffect>
{
public:
    static constexpr float MAX_WAIT_TIME = 2.0f;
    static constexpr float kMaxWaitSeconds = MAX_WAIT_TIME;
    static constexpr float kStoryFadeSeconds = 0.5f;

    using StoryVariables = std::vector<std::pair<std::string, std::string>>;

    struct Played
    {
        std::optional<Varnholt::Model::BattleResult> result;
        float delay = 0.0f;
    };
    struct TeamPlayed
    {
        Varnholt::Model::WinTeamNoti outcome;
        float delay = 0.0f;
    };

    // Plays the solo win with the fetched result after `time` seconds (none: the result could not
    // be fetched, or a scripted match).
    void GameWin(const std::optional<Varnholt::Model::BattleResult>& result, float time);
    // As above with the match's tutorial code as it was when the win came: the guided match's
    // overlay resets the manager's code once play has ended, before the result arrives.
    void GameWin(const std::optional<Varnholt::Model::BattleResult>& result, float time,
                 QeE_TUTORIAL_CODE code);
    // Plays the win or draw of a team match with its final notice.
    void GameWin_Team(const Varnholt::Model::WinTeamNoti& notice, float time);
    // Plays the tutorial story `code` with its variables, then the win.
    void TutorialWin(const std::optional<Varnholt::Model::BattleResult>& result, float time, const std::string& code,
                     StoryVariables variables);
    // The end of the broadcast: the first call opens the result screen and closes this panel.
    void OnClickEnd();
    // The back key (and the end button) while the end button shows: the broadcast's close.
    void OnBackKey();

    [[nodiscard]] bool EnabledButton() const { return _parts.EnabledButton(); }
    [[nodiscard]] const std::vector<Played>& p_played() const { return _played; }
    [[nodiscard]] const std::vector<TeamPlayed>& p_teamWins() const { return _teamWins; }
    [[nodiscard]] const std::string& p_message() const { return _message; }
    [[nodiscard]] const std::string& p_comment() const { return _comment; }
    [[nodiscard]] const std::string& p_subjectCode() const { return _subjectCode; }
    [[nodiscard]] int32_t p_shownCount() const { return _shownCount; }
    [[nodiscard]] int32_t p_endCount() const { return _endCount; }
    [[nodiscard]] float p_waitTime() const { return waitTime; }

    [[nodiscard]] engine::Animator* p_anim() const { return _parts.anim.Get(); }
    [[nodiscard]] engine::ui::UIBasicSprite* p_pic() const { return _parts.pic.Get(); }
    [[nodiscard]] EndGameAnimation* p_endGameAnimation() const { return _parts.endGameAnimation.Get(); }
    [[nodiscard]] const ending::EndPanelParts& p_parts() const { return _parts; }

    // The comment line of a solo win: by hacking, by the runner-up's fate, or by the kill count.
    [[nodiscard]] static std::string RenderMessage(const std::optional<Varnholt::Model::BattleResult>& result,
                                                   const std::shared_ptr<Varnholt::Model::BattleStatusResult>& status);
    // The comment line of a won or drawn team match, by the own team's score.
    [[nodiscard]] static std::string RenderMessage_Team(const Varnholt::Model::WinTeamNoti& notice);

protected:
    void _Awake() override;
    // The wait for an Idle match, the delay, then the panel.
    void PrepareEffect(float time);

private:
    engine::Routine WinCheck(float time);
    void ShowWin();
    void RequestStatusComment(const std::optional<Varnholt::Model::BattleResult>& result);
    void SetMessage(std::string text);
    void SetComment(std::string text);
    void ShowPlayer();

    ending::EndPanelParts _parts;
    engine::Ref<engine::ui::UILabel> message;
    engine::Ref<engine::ui::UILabel> comment;
    std::vector<Played> _played;
    std::vector<TeamPlayed> _teamWins;
    std::string _message;
    std::string _comment;
    std::string _subjectCode;
    float waitTime = 0.0f;
    bool isClickedBtnEnd = false;
    int32_t _shownCount = 0;
    int32_t _endCount = 0;
    engine::Routine _wait;
    // Held for the panel's life: dropping it would unhook the end button at once.
    engine::Subscription _endTap;
};

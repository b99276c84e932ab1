#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "engine/text/ColorText.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/BattleResult.h"
#include "model/records/League.h"
#include "model/records/MatchEnums.h"
#include "model/records/PlayMode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
class Transform;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine
class IngameRewardWidget;
class IngameUserInfo;
class IngmeRewardLeft;
class IngameRewardRight;
class IngameSkinRenderer;
class QeUIB_Share;
namespace Varnholt::Model
{
class ScenarioInfo;
}

// What the result screen was last set to show.
VH_ENUM(ResultStatus, int32_t, NONE = 0, NO_ACTION = 1, SCENARIO = 2, NORMAL = 3)

// The result screen that ends every match: the outcome title, the player's character, the level
// bar, the two reward columns, then the tournament or research-log step, the league step and the
// buttons. It decides nothing: the match socket hands it the server's result (or the scripted
// match's success), and it writes what the server decided into the account state.
//
// Layout (UIB_Result): "Title" (label) with "Title/WinLine" and "Title/Backlight" (sprite),
// "Character" (skin renderer), "RewardLeft" and "RewardRight" (reward columns), "UserInfo"
// (level bar), "Buttons/Chat", "Buttons/Players", "Buttons/Share", "Buttons/End", "Buttons/Skip".
// Every part is optional. Main thread only.
class Ingame_Result : public Ingame_Panel<Ingame_Result>
{
public:
    using Result_Status = ResultStatus;

    // The platform game service's achievement ids: three per family, as the store declares them.
    struct AchievementSettings
    {
        using Family = std::array<std::string, 3>;
        Family firstPlace;
        Family hackingWin;
        // Per weapon type, in the order of kAchievementWeapons.
        std::array<Family, 7> weaponA;
        std::array<Family, 7> weaponSS;
    };
    // The weapon types with achievement families, in their order.
    static constexpr std::array<QeE_WEAPON_TYPE, 7> kAchievementWeapons = {
        QeE_WEAPON_TYPE::BLADE, QeE_WEAPON_TYPE::BOW,   QeE_WEAPON_TYPE::BLUNT, QeE_WEAPON_TYPE::GUN,
        QeE_WEAPON_TYPE::PUNCH, QeE_WEAPON_TYPE::STAB, QeE_WEAPON_TYPE::THROW};
    static void ConfigureAchievements(AchievementSettings settings);
    [[nodiscard]] static const AchievementSettings& GetAchievementSettings();
    [[nodiscard]] static AchievementSettings DefaultAchievementSettings();

    // Title colours.
    static constexpr engine::Rgba32 success_color{232, 223, 164, 255};
    static constexpr engine::Rgba32 success_gradient{221, 118, 0, 255};
    static constexpr engine::Rgba32 success_backlight{255, 168, 71, 255};
    static constexpr engine::Rgba32 success_line{228, 145, 2, 255};
    static constexpr engine::Rgba32 second_color{225, 239, 251, 255};
    static constexpr engine::Rgba32 second_gradient{50, 74, 93, 255};
    static constexpr engine::Rgba32 second_backlight{131, 143, 167, 255};
    static constexpr engine::Rgba32 third_color{228, 185, 143, 255};
    static constexpr engine::Rgba32 third_gradient{116, 55, 42, 255};
    static constexpr engine::Rgba32 third_backlight{187, 121, 95, 255};
    static constexpr engine::Rgba32 default_color{187, 179, 165, 255};

    [[nodiscard]] ResultStatus p_ResultStatus() const { return resultStatus; }
    void p_ResultStatus(ResultStatus status) { resultStatus = status; }

    // A fetched match result: fills the screen and writes the league, its points and the
    // researcher experience into the account.
    void SetResult(const Varnholt::Model::BattleResult& result);
    // A scripted match's result: success or defeat, the combat training or not, and the fetched
    // result when there is one. A success asks the server to clear each loaded scenario.
    void SetResultSenario(bool isSuccess, bool isBattleTraining,
                          const std::optional<Varnholt::Model::BattleResult>& result);
    void SetServerClose(bool closing) { isServerClose = closing; }
    [[nodiscard]] bool GetServerClose() const { return isServerClose; }
    // Opens the screen's presentation: the reward sequence, the tournament or research-log step,
    // the league step, then the buttons.
    void Show();
    // Ends the reward sequence at once; the step after the rewards still runs, once.
    void OnClickSkip();

    [[nodiscard]] const std::optional<Varnholt::Model::BattleResult>& p_result() const { return battleResult; }
    [[nodiscard]] bool p_isSuccess() const { return _isSuccess; }
    [[nodiscard]] bool p_isBattleTraining() const { return _isBattleTraining; }
    [[nodiscard]] int32_t p_scenarioCount() const { return _scenarioCount; }
    [[nodiscard]] bool p_isWin() const { return isWin; }
    [[nodiscard]] const std::vector<int32_t>& p_clearedDiaries() const { return clearedDiaries; }
    // The reward sequence runs.
    [[nodiscard]] bool IsRewardEffectRunning() const { return _rewardRoutine.IsRunning(); }
    // The scenario clears are still being asked.
    [[nodiscard]] bool IsClearingScenario() const { return _clearRoutine.IsRunning(); }
    // How often the step after the rewards and the league step ran.
    [[nodiscard]] int32_t p_afterRewardsCount() const { return _afterRewardsCount; }
    [[nodiscard]] int32_t p_leagueStepCount() const { return _leagueStepCount; }

private:
    // The match's play mode; NONE without a match root.
    static PlayMode CurrentPlayMode();
    void SetCharacterSkin();
    engine::Routine StartRewardEffect();
    engine::Routine PlayStep(IngameRewardWidget* widget, bool booster);
    void RunAfterRewards();
    void AfterRewards();
    void LeagueStep();
    void ShowDiaryPopup();
    void ShowTournamentResult();
    void InitButtons();
    void SetTitle(PlayMode mode, int32_t rank, bool isSuccess);
    void SetTitleWin(const std::string& text);
    void SetTitleLose(bool isRank, int32_t rank, const std::string& text);
    void TrackingEventLeague(Varnholt::Model::League league);
    void CheckAchievement(const Varnholt::Model::BattleResult& result);
    void ReportFamily(const AchievementSettings::Family& family);
    void GetAchievement(const std::string& achievementId);
    engine::Routine RequestClearScenario(bool isSuccess, std::vector<Varnholt::Model::ScenarioInfo> scenarios,
                                         std::optional<Varnholt::Model::BattleResult> result);
    void InitWidgets(bool isScenario, const Varnholt::Model::BattleResult& result);

    engine::Ref<engine::ui::UILabel> lbTitle;
    engine::Ref<IngameSkinRenderer> MainTexture;
    engine::Ref<engine::SceneObject> objChatBtn;
    engine::Ref<engine::SceneObject> objDetailBtn;
    engine::Ref<engine::SceneObject> objSnsBtn;
    engine::Ref<engine::SceneObject> transEndBtn;
    engine::Ref<engine::SceneObject> win_line;
    engine::Ref<engine::ui::UISprite> backlight_line;
    engine::Ref<IngmeRewardLeft> widgetLeft;
    engine::Ref<IngameRewardRight> widgetRight;
    engine::Ref<IngameUserInfo> widgetUserInfo;
    mutable engine::Ref<QeUIB_Share> _share;
    std::vector<engine::Subscription> _taps;

    bool isServerClose = false;
    ResultStatus resultStatus = ResultStatus::NONE;
    std::optional<Varnholt::Model::BattleResult> battleResult;
    std::vector<int32_t> clearedDiaries;
    bool isWin = false;
    bool _isSuccess = false;
    bool _isBattleTraining = false;
    int32_t _scenarioCount = 0;
    std::function<void()> onfinishedRewardEffect;
    engine::Routine _rewardRoutine;
    engine::Routine _rewardStep;
    engine::Routine _clearRoutine;
    int32_t _afterRewardsCount = 0;
    int32_t _leagueStepCount = 0;

protected:
    void _Awake() override;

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
    // RANKUP in the herbivore leagues also flags new mail: the promotion reward is posted.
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

    // ---- Buttons ----
    // Chat, unless a promotion plays.
    void OnClickChatBtn();
    // The player list, except after scripted play.
    void OnOpenPlayers();
    // The share card in place of this screen.
    void OnClickSnsBtn();
    // The back key: closes what is open on top, else asks whether to leave.
    void OnClickBackKey();

private:
    void MarkNewPost();

    Result_TierState tierState = Result_TierState::NORMAL;
    bool isRankUp = false;
    bool isRankDown = false;
    bool isPromotionStart = false;
    bool isPromotionFail = false;
    int32_t promotionPoint = 0;

    // ---- Hacking ----
public:
    // A won hack: the hacking achievements.
    void SuccessHacking();
    [[nodiscard]] int32_t p_successHackingCount() const { return _successHackingCount; }

private:
    int32_t _successHackingCount = 0;

    // ---- Leaving the result ----
public:
    // The end button: once per match, after the loading overlay and half a second, leaves the
    // room through the match socket (its reply loads the lobby, or the start scene when the server
    // is closing); in a tutorial the lobby loads at once, or a notice leads to the start scene when
    // the server is closing; without a socket the start scene loads.
    void OnClickLeft();
    [[nodiscard]] bool p_isClickedGoToLobby() const { return isClickedGoToLobby; }

private:
    engine::Routine GoToLobby();

    bool isClickedGoToLobby = false;
};

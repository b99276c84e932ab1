#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/League.h"
#include "ui/screens/QeUIScene.h"

#include <array>
#include <memory>

enum class QeE_TOURNAMENT_MODE : int32_t;
enum class TournamentParticipantStatus : int32_t;
class QeUIL_GameReadySetting;
class QeUIL_TournamentPart_Preliminary;
class QeUIL_TournamentPart_Final;

namespace engine
{
class TextureAsset;
class TweenColor;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The tournament screen (L_Tournament): the player's tier and tournament rank, the phase with a
// count-down, the chosen mode with its figure, reward and price, and one of two parts (the
// league cards of the preliminaries or the player's own final). Entering runs the entry check,
// then shows the game-ready panel in place of the right-hand information, then enters the
// match-making. Every label is worked out from the tournament manager when drawn; the status
// loop is the only timer and runs while the screen is shown. Main thread only.
class QeUIL_Tournament : public QeUIScene
{
public:
    static void Register();
    // The part the screen shows for the manager's state, whatever part was asked for.
    [[nodiscard]] static QeE_UI_PART PartForState();

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override { (void)partType; }
    void _CloseScene() override { Clear(); }
    bool _OnBack() override { return false; }

    void Clear();
    // Tier, rank and mode; starts the status loop and sets the crowns. Called by both parts.
    void UpdateData();
    void SetMode(QeE_TOURNAMENT_MODE mode);
    void StartMatching_First(Varnholt::Model::LeagueBorder selectedLeague);
    void StartMatching_Second();
    void CheckCommonEnterMatchingFlow();
    // The game-ready panel's close: the information and the part come back.
    void ClosedGameReadySetting();

    void OnClick_Btn_ToolTip();
    void OnClick_Btn_Rank();
    void OnClick_Btn_Shop();
    void OnClick_Btn_Help();
    void OnClick_Btn_SelectMode();
    void OnClick_Btn_Start();

    [[nodiscard]] QeUIL_GameReadySetting* p_gameReadySetting() const { return _gameReadySetting.Get(); }
    [[nodiscard]] QeUIL_TournamentPart_Preliminary* p_partPreliminary() const
    {
        return _partPreliminary.Get();
    }
    [[nodiscard]] QeUIL_TournamentPart_Final* p_partFinal() const { return _partFinal.Get(); }
    // Loops started since the screen was made; one at a time runs.
    [[nodiscard]] int StatusLoopsStarted() const { return _statusLoopsStarted; }

private:
    void UpdateRank();
    void UpdateMode();
    void WriteStatus(TournamentParticipantStatus status);
    void EnterTournamentMatching();
    void OnSummaryAfterStatusChange();
    engine::Routine UpdateStatus();

    std::array<engine::Ref<engine::TweenColor>, 2> _crownTweenColors;
    engine::Ref<engine::ui::UISprite> _tierIconSprite;
    engine::Ref<engine::ui::UISprite> _tierIconBgSprite;
    engine::Ref<engine::SceneObject> _toolTipObj;
    engine::Ref<engine::ui::UILabel> _rankLabel;
    engine::Ref<engine::ui::UILabel> _rankPercentLabel;
    engine::Ref<engine::SceneObject> _rightInfoObj;
    engine::Ref<engine::ui::UILabel> _statusTitleLabel;
    engine::Ref<engine::SceneObject> _statusTitleBgObj;
    engine::Ref<engine::ui::UILabel> _statusTimeLabel;
    engine::Ref<engine::ui::UILabel> _modeTitleLabel;
    engine::Ref<engine::ui::UILabel> _modeRewardLabel;
    engine::Ref<engine::ui::UILabel> _modeMoneyLabel;
    engine::Ref<engine::ui::UITexture> _modeCharacterTexture;
    engine::Ref<engine::ui::UITexture> _modeCharacterShadowTexture;
    engine::Ref<engine::ui::UISprite> _modeButtonBgSprite;
    engine::Ref<engine::SceneObject> _modeBtnLockObj;
    engine::Ref<engine::SceneObject> _selectModeLabelObj;
    engine::Ref<engine::ui::UISprite> _modeBgSprite;
    engine::Ref<QeUIL_GameReadySetting> _gameReadySetting;
    engine::Ref<engine::SceneObject> _startBtnObj;
    engine::Ref<QeUIL_TournamentPart_Preliminary> _partPreliminary;
    engine::Ref<QeUIL_TournamentPart_Final> _partFinal;
    // The mode pictures, held while the screen lives.
    std::array<std::shared_ptr<engine::TextureAsset>, 5> _modePictures;
    int _statusLoopsStarted = 0;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/matchmaking/QeUIL_GameReady.h"
#include "ui/screens/QeUIPart.h"

#include <array>
#include <functional>

namespace engine
{
class SceneObject;
class TweenRotation;
namespace ui
{
class UILabel;
class UISprite;
class UITable;
} // namespace ui
} // namespace engine

// The game-ready screen's multi-play part: the classic group (rank, normal, private) and the team
// group (team normal, team together, team private), folding out one at a time. Opening a group
// always ends with a mode choice through the screen's mode gate. Main thread only.
class QeUIL_GameReadyPart_MultiPlay : public QeUIPart
{
public:
    using QeE_PLAY_MODE = QeUIL_GameReady::MultiPlayMode;

    // Opens the group of `mode` and selects that mode once the group has opened; a group that
    // is open already folds in instead.
    void ShowMode(QeE_PLAY_MODE mode);

    void OnClick_Btn_ClassicGame();
    void OnClick_Btn_TeamGame();
    void OnClick_Btn_ClassicRankMode();
    void OnClick_Btn_ClassicNormalMode();
    void OnClick_Btn_ClassicPrivateMode();
    void OnClick_Btn_TeamNormalMode();
    void OnClick_Btn_TeamTogetherMode();
    void OnClick_Btn_TeamPrivateMode();
    // Folds the team group like its group button.
    void ClickPrivateMode();

    void Clear();
    void ClearClassicButton();
    void ClearTeamButton();

    [[nodiscard]] bool IsClassicOpen() const;
    [[nodiscard]] bool IsTeamOpen() const;

    void _ChangePart() override;
    void _ClosePart() override;
    bool _OnBack() override;

protected:
    void Awake() override;

private:
    struct Group
    {
        engine::Ref<engine::SceneObject> gridObj;
        engine::Ref<engine::TweenRotation> arrow;
    };

    void Fold(bool classic);
    // Plays the group's arrow and runs `done` at its end (at once without an arrow tween).
    void PlayArrow(Group& group, bool forward, std::function<void()> done);
    void FoldIn(Group& group, std::function<void()> then);
    void AfterClassicOpened();
    void AfterTeamOpened();
    void ChooseMode(PlayMode mode, bool classic, engine::SceneObject* selected, std::function<void()> extra);
    void Relayout();
    [[nodiscard]] QeUIL_GameReady* Screen() const;

    engine::Ref<engine::ui::UITable> _modeTable;
    Group _classic;
    Group _team;
    engine::Ref<engine::SceneObject> _classicGameRankModeSelectedObj;
    engine::Ref<engine::SceneObject> _classicGameNormalModeSelectedObj;
    engine::Ref<engine::SceneObject> _classicGamePrivateModeSelectedObj;
    engine::Ref<engine::SceneObject> _teamGameNormalModeSelectedObj;
    engine::Ref<engine::SceneObject> _teamGameTogetherModeSelectedObj;
    engine::Ref<engine::SceneObject> _teamGamePrivateModeSelectedObj;
    engine::Ref<engine::ui::UISprite> _classicGameRankModeIconSprite;
    engine::Ref<engine::ui::UILabel> _classicGameRankModeLabel;
    engine::Ref<engine::SceneObject> _classicGameRankModeLockObj;
    engine::Ref<engine::SceneObject> _classicGameRankModePromotionObj;
    std::array<engine::Ref<engine::SceneObject>, 3> _classicGameRankModePromotionIconObjs;
    engine::Ref<engine::ui::UILabel> _classicGameRankModePromotionGoalRpLabel;
    engine::Ref<engine::ui::UILabel> _classicGameRankModePromotionCurrentRpLabel;
    QeE_PLAY_MODE _needShowPlayMode = QeE_PLAY_MODE::None;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"
#include "ui/screens/QeUIScene.h"

#include <functional>
#include <string>

class QeUIL_GameReadyPart_MultiPlay;
class QeUIL_GameReadyPart_SinglePlay;
class QeUIL_GameReadyPart_TeamRoom;

// The game-ready screen (L_GameReady): the player chooses how to play next and starts. Its parts
// (multi-play, single-play, team prepare room) only choose the mode and call back here; the screen
// holds the start logic and turns the choice into a queue through the match-making socket, a
// private or AI room through the match socket, or a tutorial. Main thread only.
class QeUIL_GameReady : public QeUIScene
{
public:
    // Which mode the multi-play part opens on (ShowMultyPlayMode).
    enum class MultiPlayMode
    {
        None = 0,
        Rank = 1,
        Normal = 2,
        Private = 3,
        Team = 4,
        Team_Together = 5,
        Team_Private = 6,
    };
    // Handed by a start button to the start handler.
    struct ButtonInfo
    {
        Varnholt::Model::NormalMatchingMode normalMatchingMode = Varnholt::Model::NormalMatchingMode::None;
    };

    // After every mode choice (past the mode gate) and from the tutorial: the loadout panel and
    // the start buttons of the chosen mode.
    void UpdateData();
    // Rebuilds the start buttons; also called by the team room whenever the room changes.
    void UpdateButton();
    // The gate every mode button passes before its mode is taken: the callback runs only when the
    // mode may be chosen now.
    void CheckMode(PlayMode playMode, std::function<void()> callback);
    // Clears the screen, then opens the multi-play part on `mode`.
    void ShowMultyPlayMode(MultiPlayMode mode);
    // The tab strip's visibility; shows the loadout panel and rebuilds the start buttons.
    void ActiveTabObj(bool isActive);
    // Resets the screen to its default description (mode marks and start buttons off).
    void Clear();

    // The tutorial start of the single-play part's selection.
    void StartGame_Tutorial();
    // The advanced tutorial's confirmation box answered with `key`.
    void OnConfirmStartAT(const std::string& key);
    // Asks the server to start the tutorial `tutorialCode`, then enters its room.
    void ReqTutorialStart(int32_t tutorialCode);

    [[nodiscard]] QeUIL_GameReadyPart_MultiPlay* p_partMultiPlay() const { return _partMultiPlay.Get(); }
    [[nodiscard]] QeUIL_GameReadyPart_SinglePlay* p_partSinglePlay() const { return _partSinglePlay.Get(); }
    [[nodiscard]] QeUIL_GameReadyPart_TeamRoom* p_partTeamRoom() const { return _partTeamRoom.Get(); }
    [[nodiscard]] Varnholt::Model::NormalMatchingMode p_selectedNormalMatchingMode() const
    {
        return _selectedNormalMatchingMode;
    }
    bool p_selectedTeamTogetherMode = false;

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override;
    bool _OnBack() override;

private:
    engine::Ref<QeUIL_GameReadyPart_MultiPlay> _partMultiPlay;
    engine::Ref<QeUIL_GameReadyPart_SinglePlay> _partSinglePlay;
    engine::Ref<QeUIL_GameReadyPart_TeamRoom> _partTeamRoom;
    Varnholt::Model::NormalMatchingMode _selectedNormalMatchingMode = Varnholt::Model::NormalMatchingMode::None;
};

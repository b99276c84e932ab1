#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"
#include "ui/screens/QeUIScene.h"

#include <array>
#include <functional>
#include <string>

namespace engine::ui
{
class UILabel;
}
class QeUIButton;
class QeUIL_GameReadySetting;
class SkinRenderer;
class QeUIL_GameReadyPart_MultiPlay;
class QeUIL_GameReadyPart_SinglePlay;
class MatchingSocket;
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

    // What a start button does; the start-button table names one per button.
    enum class ButtonAction
    {
        None,
        EnterRoom,
        Start,
        CreateRoom,
        CreateObserverRoom,
    };

    // Registers the screen with the screen manager and installs the team room's leave guard.
    static void Register();

    // The screen's own buttons (bound in _Awake and UpdateButton; public for the tutorial's taps).
    void OnClick_Tab_MultiPlay();
    void OnClick_Tab_SinglePlay();
    void OnClick_Btn_StartMatching(ButtonInfo buttonInfo);
    void OnClick_Btn_CreateRoom();
    void OnClick_Btn_EnterRoom();
    void OnClick_Btn_CreateObserverRoom();

    // The room-code box; its OK hands the typed text to ValidationRoomKey.
    void ShowPopUpInputRoomKey();
    // Keeps the digits of a typed code; an empty code or "0" is refused with a box that opens the
    // room-code box again, any other code is joined (a team prepare room in TEAM, else a room).
    void ValidationRoomKey(const std::string& roomKey);
    // The leave guard of the team prepare room: true (the change is refused, and the player is
    // asked or told why) while the player sits in a prepare room shown on this screen whose team
    // matching has not started and the target is another screen.
    [[nodiscard]] bool CheckLeaveTeamRoom(QeE_UI_SCENE target);

    [[nodiscard]] QeUIL_GameReadySetting* p_gameReadySetting() const { return _gameReadySetting.Get(); }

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
    static constexpr size_t kLimitedButtonCount = 2;
    static constexpr size_t kNormalButtonCount = 3;

    void ClearButton();
    // Shows button `index` (0-based) of a grid with its label and action.
    void SetButton(engine::Ref<QeUIButton>& button, const std::string& label, std::function<void()> action);
    void SetNormalButton(size_t index, ButtonAction action, const char* labelKey);
    void ShowLoadoutPanel(bool show);
    [[nodiscard]] bool IsTeamRoomShown() const;
    [[nodiscard]] bool CheckEnterableStatus();
    // Steps 1 to 3 of every start: the status check, the loadout registration and the potential
    // skill; `next` runs once the potential skill is settled.
    void BeginStart(std::function<void()> next);
    void CreateRoom(PlayMode playMode, bool useObserver);
    void EnterNormalMatching(Varnholt::Model::NormalMatchingMode mode);
    void EnterRankMatching();
    void CreateTeamMatchingPrepareRoom(Varnholt::Model::NormalMatchingMode mode);
    void JoinTeamMatchingPrepareRoom(Varnholt::Model::NormalMatchingMode mode, const std::string& roomKey);
    void JoinPrivateRoom(const std::string& roomKey, PlayMode playMode);
    // The guard the four queue requests share; the live socket, or null when the entry stops.
    [[nodiscard]] MatchingSocket* QueueSocket();
    // The grade notice of `mode` for the selected character first when there is one, then `enter`.
    void WithGradeNotice(Varnholt::Model::NormalMatchingMode mode, std::function<void()> enter);
    void ShowRoomKeyError(const std::string& message, const std::string& filtered);

    engine::Ref<engine::SceneObject> _tabObj;
    engine::Ref<engine::SceneObject> _defaultInfoObj;
    engine::Ref<SkinRenderer> _skinRenderer;
    engine::Ref<engine::SceneObject> _matchingSettingLimitedBtnGridObj;
    std::array<engine::Ref<QeUIButton>, kLimitedButtonCount> _matchingSettingLimitedBtns;
    engine::Ref<engine::SceneObject> _matchingSettingNormalBtnGridObj;
    std::array<engine::Ref<QeUIButton>, kNormalButtonCount> _matchingSettingNormalBtns;
    engine::Ref<QeUIL_GameReadySetting> _gameReadySetting;
    engine::Ref<QeUIL_GameReadyPart_MultiPlay> _partMultiPlay;
    engine::Ref<QeUIL_GameReadyPart_SinglePlay> _partSinglePlay;
    engine::Ref<QeUIL_GameReadyPart_TeamRoom> _partTeamRoom;
    Varnholt::Model::NormalMatchingMode _selectedNormalMatchingMode = Varnholt::Model::NormalMatchingMode::None;
};

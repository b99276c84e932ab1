#pragma once

#include "engine/platform/WallClock.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "match/LobbySeams.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class MatchingAnimaton;

namespace engine
{
class SceneObject;
class TweenAlpha;
namespace ui
{
class UILabel;
}
} // namespace engine

// The match-making indicator of the lobby overlay (its child "MatchingUI"). While the player waits
// in a queue it names the mode matched, runs a "mm : ss" clock (in a tournament: the time left to
// the entry deadline), shows a gameplay tip every 15 s on the lobby screen and offers the cancel
// button; a found match opens the waiting room.
//
// Its waiting flag is the lobby's busy guard: while the player waits in a queue or a team prepare
// room, everything that leads towards a match or changes the account asks IsWaiting first and does
// nothing more while it is set.
//
// The widgets live in the overlay: the matching area "MatchingUI_Info" (tip area "TipUI", labels
// "Label_WaitingMatch", "Label_WaitingTime", "Label_Tip", the button "Btn_MatchingClose"); under
// the indicator itself the two banners "Anim_Panel" and "Anim_Panel_Tournament", each with a fade
// tween, a "Label" and an icon ("matching_icon", "tournament_icon") carrying MatchingAnimaton.
// They are bound on the first screen change (or the first use before one). The clock runs on game
// time once a second and reads the wall clock's local time. Main thread only.
class QeUIL_MatchingUI : public engine::Component, public IMatchMatchingIndicator
{
public:
    // What the match socket asks and tells of the wait (match/LobbySeams.h).
    [[nodiscard]] bool IsMatching() override { return IsWaiting(false); }
    void OnMatchFound() override { OnSuccessMatching(); }
    void CancelMatching() override { CancelMatch(); }

    static constexpr float COOL_TIME = 15.0f;
    static constexpr int32_t MOUSE_COUNT = 9;
    static constexpr int32_t RABBIT_COUNT = 13;
    static constexpr int32_t HERBIVOROUS_COUNT = 54;
    static constexpr int32_t CARNIVOROUS_COUNT = 105;
    static constexpr double CHECK_TIME_UNIT = 1.0;

    // A pool of tips: its key part ("Mouse/") and the exclusive bound of its numbers.
    struct TipPool
    {
        const char* name;
        int32_t bound;
    };
    [[nodiscard]] static TipPool TipPoolOf(Varnholt::Model::League league);
    // The clock's text for a wait of that length: minutes within the hour and seconds, two digits.
    [[nodiscard]] static std::string WaitingTimeText(std::chrono::seconds waited);

    // The indicator that came alive last and still lives, or null.
    [[nodiscard]] static QeUIL_MatchingUI* Current() { return _current.Get(); }

    // The busy flag. When it is set and isShowPopup is true, the blocking notice is shown first.
    [[nodiscard]] bool IsWaiting(bool isShowPopup);
    // Box "{0}을 찾는 중엔\n이용할 수 없습니다." with the mode's name, title "알림", ERROR_OK;
    // closing it runs the callback, when given.
    void ShowBlockingPopUp(std::function<void()> callback);

    // The flag and the mode alone, without any other effect (the team prepare room).
    void SetWaiting(bool value) { _isWaiting = value; }
    void SetPlayMode(PlayMode mode) { _playMode = mode; }
    // SetPlayMode and SetWaiting(true) together; StopWaiting is SetWaiting(false).
    void StartWaiting(PlayMode mode);
    void StopWaiting();
    [[nodiscard]] PlayMode p_playMode() const { return _playMode; }

    // Draws a first tip and shows the indicator and the matching area.
    void Show();
    // Starts a queue's wait: its line, the clock, the character's voice and the queue music, the
    // flag and the banner. Logged and ignored while waiting already.
    void OnStartWaiting(PlayMode mode);
    // The match was found (called by the match connection): the found-match vibration, the
    // waiting room in the mode matched (its team pick for the team modes, else its countdown), the
    // flag cleared. Logged and ignored when not waiting.
    void OnSuccessMatching();
    // The cancel buttons (this one and the lobby's): asks first; OK cancels.
    void OnClickStopWaitingMatching();
    // Cancels without asking: through the live match-making socket, or, without one, after the
    // server's running-battle check.
    void CancelMatch();
    // The cancels asked, for tests and the screens that follow them.
    [[nodiscard]] int32_t p_cancelCount() const { return _cancelCount; }
    // The back key, asked by the overlay before its bar: the cancel prompt when the indicator is
    // shown, the player is matching and the lobby screen is current.
    [[nodiscard]] bool OnBack();
    // Every screen change, after the overlay has shown or hidden the indicator: binds the widgets
    // on first use and, while waiting, shows the tip area on the lobby screen only.
    void ChangeScene(int type, int part);
    // Hides the indicator and the matching area and gives the bar its currency cells back.
    void Close();

    [[nodiscard]] const std::string& p_tipText() const { return _tipText; }
    [[nodiscard]] const std::optional<engine::LocalTime>& p_waitStartTime() const { return _waitStartTime; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Banner
    {
        engine::Ref<engine::SceneObject> panel;
        engine::Ref<engine::TweenAlpha> tween;
        engine::Ref<engine::ui::UILabel> label;
        engine::Ref<MatchingAnimaton> animation;
    };

    void Bind();
    void BindBanner(Banner& banner, const char* panelName, const char* iconName);
    void ShowBanner(Banner& shown, Banner& hidden, const std::string& text);
    void HideBanners();
    void UpdateClock();
    void StopClock();
    void SetTip();
    // Takes the indicator down (OnDisableObjects).
    void OnDisableObjects();
    // The end of a cancel that went through the socket.
    void FinishCancel();
    [[nodiscard]] bool IsTipAreaShown() const;
    [[nodiscard]] engine::SceneObject* OverlayRoot() const;

    static inline engine::Ref<QeUIL_MatchingUI> _current;
    bool _isWaiting = false;
    PlayMode _playMode = PlayMode::NONE;
    std::optional<engine::LocalTime> _waitStartTime;
    std::chrono::seconds _waitingTime{0};
    float _timer = 0.0f;
    int32_t _cancelCount = 0;
    std::string _tipText;
    engine::TimedCallId _clock{};

    engine::Ref<engine::ui::UILabel> _desc;
    engine::Ref<engine::ui::UILabel> _timeDesc;
    engine::Ref<engine::ui::UILabel> _lblTip;
    engine::Ref<engine::SceneObject> _goNaviMathchUI;
    engine::Ref<engine::SceneObject> _goTipUI;
    Banner _matching;
    Banner _tournament;
    bool _InputData = false;
};

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <functional>

// The match-making indicator of the lobby overlay. Its waiting flag is the lobby's busy guard:
// while the player waits in a queue or a team prepare room, everything that leads towards a match
// or changes the account asks IsWaiting first and does nothing more while it is set. This form
// holds the flag, the mode being matched and the blocking notice; the clock, the tips and the
// cancel button come with the match-making screens. Main thread only.
class QeUIL_MatchingUI : public engine::Component
{
public:
    // The indicator that came alive last and still lives, or null.
    [[nodiscard]] static QeUIL_MatchingUI* Current() { return _current.Get(); }

    // The busy flag. When it is set and isShowPopup is true, the blocking notice is shown first.
    [[nodiscard]] bool IsWaiting(bool isShowPopup);
    // Box "{0}을 찾는 중엔\n이용할 수 없습니다." with the mode's name, title "알림", ERROR_OK;
    // closing it runs the callback, when given.
    void ShowBlockingPopUp(std::function<void()> callback);

    // The match-making sets the flag when a queue is entered and clears it when it ends.
    void StartWaiting(PlayMode mode);
    void StopWaiting();
    [[nodiscard]] PlayMode p_playMode() const { return _playMode; }
    // Cancels the running match-making: this form stops waiting and counts the cancellations asked
    // (the match-making screens send the cancel request).
    void CancelMatch();
    [[nodiscard]] int32_t p_cancelCount() const { return _cancelCount; }
    // The match was found: stops waiting and opens the waiting room in the mode matched, on its
    // team pick (SELECT_CHARACTER) for the team modes and its list part (COUNT_DOWN) otherwise.
    void OnSuccessMatching();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<QeUIL_MatchingUI> _current;
    bool _isWaiting = false;
    PlayMode _playMode = PlayMode::NONE;
    int32_t _cancelCount = 0;
};

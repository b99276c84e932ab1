#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>

// The lobby's matching indicator. This form keeps whether match-making runs and counts the
// cancellations asked of it.
class QeUIL_MatchingUI : public engine::Component
{
public:
    // The lobby's indicator, or null.
    [[nodiscard]] static QeUIL_MatchingUI* Instance() { return s_instance.Get(); }

    // True while match-making is in progress; `isShowPopup` would also show its blocking notice.
    [[nodiscard]] bool IsWaiting(bool isShowPopup) const
    {
        (void)isShowPopup;
        return _waiting;
    }
    void SetWaiting(bool waiting) { _waiting = waiting; }
    void CancelMatch()
    {
        _waiting = false;
        ++_cancelCount;
    }
    [[nodiscard]] int32_t p_cancelCount() const { return _cancelCount; }

protected:
    void Awake() override { s_instance = engine::Ref<QeUIL_MatchingUI>(this); }

private:
    static inline engine::Ref<QeUIL_MatchingUI> s_instance;
    bool _waiting = false;
    int32_t _cancelCount = 0;
};

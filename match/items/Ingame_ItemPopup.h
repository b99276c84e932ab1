#pragma once

#include "match/hud/Ingame_VibratingPanel.h"

#include <cstdint>

// The item popup.
class Ingame_ItemPopup : public Ingame_VibratingPanel<Ingame_ItemPopup>
{
public:
    enum class Status : int32_t
    {
        NONE = 0,
        OPENED = 1,
        CALL = 2,
        SUCCESS = 3,
        FAILED = 4,
    };
    // Back to OPENED.
    void InitPopupStatus() { _status = Status::OPENED; }
    void SetItemPopUpStatus(Status status) { _status = status; }
    [[nodiscard]] Status p_status() const { return _status; }

private:
    Status _status = Status::NONE;
};

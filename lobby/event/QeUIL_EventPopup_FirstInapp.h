#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/event/QeEventPopupBase.h"

#include <vector>

class QeUIL_EventPopup_FirstInapp_Item;
class QeUIL_ExpiredTimeLabel;

namespace engine
{
class SceneObject;
}

// The first-purchase event's tab (FIRST_INAPP; template "UIL_EventPopup_FirstInapp"): three
// characters of the event's rewards (codes 31, 33 and 34, in that order) claimable once a first
// purchase was counted, a countdown to the event's end, the complete overlay once claimed or
// ended, and the way to the gem store. It reads the account's record each time it is filled, so a
// claim's answer shows at once. Main thread only.
class QeUIL_EventPopup_FirstInapp : public QeEventPopupBase
{
public:
    // The character codes of the three cells, in cell order.
    static constexpr int32_t kCellCharacters[3] = {31, 33, 34};

    void OnClick_Btn_Charging();

    [[nodiscard]] const std::vector<engine::Ref<QeUIL_EventPopup_FirstInapp_Item>>& p_itemList() const
    {
        return _itemList;
    }
    [[nodiscard]] bool IsCompleteShown() const;

protected:
    void _SetData(const AttendanceEventRecord& data) override;
    void _UpdateData() override;

private:
    void Bind();
    void ShowComplete(bool shown);

    bool _bound = false;
    engine::Ref<QeUIL_ExpiredTimeLabel> _timeLabel;
    std::vector<engine::Ref<QeUIL_EventPopup_FirstInapp_Item>> _itemList;
    engine::Ref<engine::SceneObject> _endObj;
};

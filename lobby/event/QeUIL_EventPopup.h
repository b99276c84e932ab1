#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "model/records/AttendanceEventRecord.h"
#include "ui/screens/QeUIPopup.h"

#include <any>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

class QeEventPopupBase;

namespace engine
{
class SceneObject;
namespace ui
{
class UIGrid;
}
} // namespace engine

// The lobby's event popup (popup type Event, template "UIL_EventPopup"): one tab per running
// event of the player. The tabs and the queue of attendance rewards still to announce are made
// once, when the popup manager creates the popup, from the account's attendance records and the
// quest manager's gem events; every opening refreshes the records from "/event/list" and then
// either announces the queued rewards one by one or shows one tab. Closing hands on to the
// account's reward check (the first-visit chain goes on from there). Main thread only.
class QeUIL_EventPopup : public QeUIPopup
{
public:
    using AttendanceEventRecord = Varnholt::Model::AttendanceEventRecord;
    using EventID = AttendanceEventRecord::EventID;

    // Opening data that names the tab to show.
    struct PopupInfo
    {
        EventID eventID = EventID::NONE;
    };

    // The gem-use and vote-spend tab is filed under this id (SEASON_VOTE).
    static constexpr int32_t eventUseGemIndex = 4;

    void _Awake() override;
    // PopupInfo picks the tab; any other data opens the first tab of the sorted list.
    void _SetData(const std::any& data) override;
    bool _OnBack() override;
    void _Close() override;

    // The panel made from prefName with its tab button, or null when the template gives none.
    QeEventPopupBase* CreateTabButtonObject(int32_t id, const std::string& prefName,
                                            const std::string& tabName);
    void CreateTabButton(const AttendanceEventRecord& data, const std::string& prefName,
                         const std::string& tabName);
    void CreateTabButton(int32_t id, const std::string& prefName, const std::string& tabName);
    // Shows the panel filed under eventID, hides the others, and refreshes the shown one.
    void ChangePart(EventID eventID);
    // The panel of the first tab filed under eventID, or null.
    [[nodiscard]] QeEventPopupBase* GetPart(EventID eventID) const;
    // The text of the label "Label" of that tab's panel, as given (not looked up).
    void SetTitleLabel(EventID eventID, const std::string& title);
    // Announces the next queued reward; see the reward chain in the unit.
    void ShowRewardsPopup();

    // The tabs in their default order (sorted by event id).
    [[nodiscard]] std::vector<EventID> p_tabOrder() const;
    [[nodiscard]] size_t p_rewardQueueSize() const { return rewardList.size(); }

private:
    void SelectTab(EventID eventID);
    static engine::Routine NextAnnouncement(engine::Ref<QeUIL_EventPopup> popup);

    engine::Ref<engine::ui::UIGrid> _gridTab;
    engine::Ref<engine::SceneObject> _goOrgTabButton;
    std::vector<std::pair<EventID, engine::Ref<QeEventPopupBase>>> _listPart;
    std::deque<AttendanceEventRecord> rewardList;
};

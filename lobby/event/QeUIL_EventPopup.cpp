/*
 * Builds the tabs once and reuses them at every opening. _Awake turns the account's records into
 * panels and buttons through the CreateTabButton overloads, files the panels in _listPart by event
 * id and queues rewards in rewardList. _SetData requests fresh records, and its callback either
 * starts the reward chain or selects one tab. Clicks, the chain and the opening all end in
 * ChangePart, which hides the other panels and refreshes the chosen one. Callbacks and routines
 * hold the popup through a Ref and check it first, since the popup may be gone when they run.
 */
#include "lobby/event/QeUIL_EventPopup.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/AttendanceEventDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/Object.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "lobby/event/QeEventPopupBase.h"
#include "lobby/event/QeUIL_EventPopup_Attendance.h"
#include "lobby/event/QeUIL_EventPopup_Attendance_Repeat.h"
#include "lobby/quest/QeLobbyQuestManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/UserApi.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>

namespace
{

using Varnholt::Model::AttendanceEventRecord;
using Varnholt::Model::GoodsLookups;
using EventID = AttendanceEventRecord::EventID;

constexpr const char* kAttendanceTemplate = "UIL_EventPopup_Attendance";
constexpr const char* kFirstInappTemplate = "UIL_EventPopup_FirstInapp";
constexpr const char* kRepeatTemplate = "UIL_EventPopup_Attendance_Repeat";
constexpr const char* kUseGemTemplate = "UIL_EventPopup_UseGem";

// Both the cloned button's name and the key SelectTab uses to activate it come from here, so the
// two must stay the same string: REPEAT gives "Tab_REPEAT".
std::string TabName(EventID id)
{
    return "Tab_" + std::string(engine::Enum<EventID>::Name(id));
}

// Goes through a throwaway record so that a bare id and a stored record are converted by the same
// GetEventID rule.
EventID ToEventID(int32_t id)
{
    AttendanceEventRecord record;
    record.eventId = id;
    return record.GetEventID();
}

const AttendanceEvent* EventRow(int32_t eventId)
{
    return GameDB::TableOf(GameDB::attendanceEvent).Find(eventId);
}

// The number goes into the key as it is: event 12 is looked up under "AttendanceEvent/Name/12".
std::string EventName(int32_t eventId)
{
    return LocalizationDB::Dynamic(engine::Format("AttendanceEvent/Name/{0}", eventId));
}

void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, name, false))
        label->SetText(text);
}

} // namespace

// ---- Building the tabs, once ----

void QeUIL_EventPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeUIManager::Instance().SetUILabel(root, "Label_Title", "LOBBY_COLLAPSED_02", true);
    (void)QeOverlayChildren::Find(root, "Grid_Tab", _gridTab);
    _goOrgTabButton = QeOverlayChildren::Child(root, "Btn_TabButton");

    const auto& records = QePlayerInfo::Instance().p_attendanceEventRecords;
    // Without records the loop is skipped, but the gem event below can still get its tab.
    if (records)
        for (const AttendanceEventRecord& record : *records)
        {
            // An expired record gets neither a tab nor a place in the reward queue.
            if (record.IsExpired())
                continue;
            switch (record.GetEventID())
            {
            case EventID::NEW_USER:
            case EventID::X_MAS:
            {
                const AttendanceEvent* row = EventRow(record.eventId);
                // Without a table row there is no number of days to compare the count with, so the
                // event is left out.
                if (row == nullptr)
                    break;
                // Every day attended: the event has nothing more to show.
                if (record.attendanceCount >= static_cast<int32_t>(row->rewards.size()))
                    break;
                CreateTabButton(record, kAttendanceTemplate, "");
                if (record.isActivatedNow)
                    rewardList.push_back(record);
                break;
            }
            // Queued by IsGetRewardable, not by isActivatedNow as the attendance kinds are.
            case EventID::FIRST_INAPP:
                CreateTabButton(record, kFirstInappTemplate, "");
                if (record.IsGetRewardable())
                    rewardList.push_back(record);
                break;
            case EventID::REPEAT:
                CreateTabButton(record, kRepeatTemplate, "");
                if (record.isActivatedNow)
                    rewardList.push_back(record);
                break;
            default:
                break;
            }
        }
    // This tab has no attendance record, so it is made from a bare id and its button text is
    // passed in instead of being looked up by event id.
    if (QeLobbyQuestManager::Instance().IsExistGemEvent())
        CreateTabButton(eventUseGemIndex, kUseGemTemplate, LocalizationDB::Dynamic("HV_GA_004"));

    // Without tabs the popup closes at each opening (_SetData); closing it here as well would run
    // the reward check twice for one opening.
    if (_listPart.empty())
        return;
    // The buttons keep the order they were made in; the sorted list only decides the default tab.
    std::stable_sort(_listPart.begin(), _listPart.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The source button is only a pattern for the clones, so it is hidden once they all exist. The
    // grid is laid out after that, on the final set of buttons.
    QeOverlayChildren::SetActive(_goOrgTabButton.Get(), false);
    if (engine::ui::UIGrid* grid = _gridTab.Get())
        grid->Reposition();
}

QeEventPopupBase* QeUIL_EventPopup::CreateTabButtonObject(int32_t id, const std::string& prefName,
                                                          const std::string& tabName)
{
    const EventID eventID = ToEventID(id);
    engine::SceneObject* created = QeUIManager::Instance().CreateUI(Owner(), prefName);
    RefreshPanelDepth();
    if (created == nullptr)
        return nullptr;
    // Asking for the base class lets one lookup serve every kind of panel. An object without one
    // is destroyed again, so it does not stay behind under the popup.
    QeEventPopupBase* panel = created->GetComponent<QeEventPopupBase>();
    if (panel == nullptr)
    {
        QeLogger::LogError("[QeUIL_EventPopup] the template " + prefName + " carries no event tab");
        engine::Destroy(created);
        return nullptr;
    }

    engine::SceneObject* source = _goOrgTabButton.Get();
    // Without a grid the buttons hang directly under the popup. Without a source button the panel
    // is still filed below, so code can select it although it has no button.
    engine::SceneObject* gridObject = _gridTab ? _gridTab->Owner() : Owner();
    if (source != nullptr)
    {
        const std::string name = TabName(eventID);
        engine::SceneObject* button = source->Clone(gridObject, {.name = name, .active = true});
        button->SetLocalPosition({0, 0, 0});
        // A click goes straight to ChangePart; SelectTab, which also activates the button, serves
        // selections made by code.
        engine::Ref<QeUIL_EventPopup> self(this);
        (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Event, button, name,
                                        [self, eventID]
                                        {
                                            if (QeUIL_EventPopup* popup = self.Get())
                                                popup->ChangePart(eventID);
                                        });
        const std::string text = tabName.empty() ? EventName(id) : tabName;
        SetLabel(button, "Label", text);
        SetLabel(button, "Label_Selected", text);
    }
    // The panel is filed before it has its data; the CreateTabButton overload that called this
    // hands the data over next.
    _listPart.emplace_back(eventID, engine::Ref<QeEventPopupBase>(panel));
    return panel;
}

void QeUIL_EventPopup::CreateTabButton(const AttendanceEventRecord& data, const std::string& prefName,
                                       const std::string& tabName)
{
    if (QeEventPopupBase* panel = CreateTabButtonObject(data.eventId, prefName, tabName))
        panel->SetData(data);
}

// A panel made this way holds no record, so its UpdateData returns at once and choosing the tab
// only shows it through ChangePart.
void QeUIL_EventPopup::CreateTabButton(int32_t id, const std::string& prefName, const std::string& tabName)
{
    if (QeEventPopupBase* panel = CreateTabButtonObject(id, prefName, tabName))
        panel->SetData(id);
}

// ---- Opening ----

void QeUIL_EventPopup::_SetData(const std::any& data)
{
    if (_listPart.empty())
    {
        Close();
        return;
    }
    std::optional<EventID> wanted;
    // The pointer form of any_cast gives null for empty data or another type instead of throwing,
    // and wanted then stays unset.
    if (const auto* info = std::any_cast<PopupInfo>(&data))
        wanted = info->eventID;
    engine::Ref<QeUIL_EventPopup> self(this);
    // A failed request calls nobody back: the records and the tabs stay as they were.
    UserApi::RequestEventList(
        [self, wanted](std::shared_ptr<UserApi::EventListResult> result)
        {
            QeUIL_EventPopup* popup = self.Get();
            if (!result || popup == nullptr)
                return;
            // The tabs keep their own records; only panels that read the account see the new ones.
            QePlayerInfo::Instance().p_attendanceEventRecords = result->attendanceEventRecords;
            // Queued rewards come before the requested tab: wanted is not used on an opening that
            // starts the chain.
            if (!popup->rewardList.empty())
            {
                popup->ShowRewardsPopup();
                return;
            }
            // Index 0 exists because an empty list was turned away before the request and the list
            // does not shrink later. A wanted event that has no tab also ends up here.
            size_t index = 0;
            if (wanted)
                for (size_t i = 0; i < popup->_listPart.size(); ++i)
                    if (popup->_listPart[i].first == *wanted)
                    {
                        index = i;
                        break;
                    }
            const EventID key = popup->_listPart[index].first;
            popup->SelectTab(key);
        });
}

// The button is activated separately because ChangePart touches only the panels.
void QeUIL_EventPopup::SelectTab(EventID eventID)
{
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Event, TabName(eventID));
    ChangePart(eventID);
}

void QeUIL_EventPopup::ChangePart(EventID eventID)
{
    // A panel's refresh may open other popups; the list itself never changes after creation.
    QeEventPopupBase* shown = nullptr;
    for (const auto& [key, entry] : _listPart)
        if (QeEventPopupBase* panel = entry.Get())
        {
            panel->Owner()->SetActive(key == eventID);
            if (key == eventID && shown == nullptr)
                shown = panel;
        }
    // Refreshed only after the loop, when the other panels are already hidden.
    if (shown != nullptr)
        shown->UpdateData();
}

QeEventPopupBase* QeUIL_EventPopup::GetPart(EventID eventID) const
{
    for (const auto& [key, entry] : _listPart)
        if (key == eventID)
            return entry.Get();
    return nullptr;
}

void QeUIL_EventPopup::SetTitleLabel(EventID eventID, const std::string& title)
{
    QeEventPopupBase* panel = GetPart(eventID);
    if (panel == nullptr)
        return;
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(panel->Owner(), "Label", false))
        label->SetText(title);
}

std::vector<EventID> QeUIL_EventPopup::p_tabOrder() const
{
    std::vector<EventID> order;
    for (const auto& entry : _listPart)
        order.push_back(entry.first);
    return order;
}

// ---- The reward chain ----

// Each attendance reward is told in a reward popup; its close marks today's cell on its tab after
// 0.5 s and tells the next. A first-purchase record only shows its tab and ends the chain there:
// the records still queued are told at the next opening.
void QeUIL_EventPopup::ShowRewardsPopup()
{
    // The loop only steps over records that have no reward. The first record with one leaves the
    // method, and the next call comes from the routine started when the reward popup closes.
    while (!rewardList.empty())
    {
        // A copy, because pop_front destroys the queued element. Removing it before anything is
        // shown also keeps the same entry from being announced again.
        const AttendanceEventRecord record = rewardList.front();
        rewardList.pop_front();
        const AttendanceEvent* row = EventRow(record.eventId);
        const Varnholt::Model::Goods* found = nullptr;
        // The count is the key of the day just reached: a count of 3 looks up the reward of day 3.
        if (row != nullptr)
            if (auto at = row->rewards.find(record.attendanceCount); at != row->rewards.end())
                found = &at->second;
        if (found == nullptr)
        {
            QeLogger::Log("[EventView.ShowRewardsPopup] goods is null");
            continue;
        }
        const EventID eventID = record.GetEventID();
        // The tab is brought up before the announcement, so the cell to be marked belongs to the
        // panel on show.
        SelectTab(eventID);
        if (eventID != EventID::NEW_USER && eventID != EventID::X_MAS && eventID != EventID::REPEAT)
            return;

        engine::Ref<QeUIL_EventPopup> self(this);
        auto onClosed = [self, eventID]
        {
            QeUIL_EventPopup* popup = self.Get();
            if (popup == nullptr)
                return;
            // This may be null when the tab was never made. Both casts then give null too, and
            // only the next announcement is started.
            QeEventPopupBase* panel = popup->GetPart(eventID);
            if (auto* daily = dynamic_cast<QeUIL_EventPopup_Attendance*>(panel))
                (void)popup->StartRoutine(daily->SetComplete(true, 0.5f));
            else if (auto* repeat = dynamic_cast<QeUIL_EventPopup_Attendance_Repeat*>(panel))
                (void)popup->StartRoutine(repeat->SetComplete(true, 0.5f));
            // The reward popup calls this before it hides itself: the next announcement, which
            // reopens it, waits for the next frame.
            (void)popup->StartRoutine(NextAnnouncement(self));
        };
        // The reward is copied out of the table row and the texts below are built from this copy.
        const Varnholt::Model::Goods reward = *found;
        QeUIL_RewardPopup* rewardPopup = QeUIPopupManager::Instance().p_reward();
        if (rewardPopup == nullptr)
        {
            // Without a reward popup the day is still marked and the chain goes on.
            QeLogger::LogError("[QeUIL_EventPopup] no reward popup to announce the attendance reward");
            // Run by hand in place of the popup's close. It only starts routines, and the next
            // announcement waits a frame, so ShowRewardsPopup does not call itself from here.
            onClosed();
            return;
        }
        rewardPopup->SetData(QeUIL_RewardPopup::QeRewardInfo(
            EventName(record.eventId),
            GoodsLookups::GetNameWithAmount(reward) + "\n" + LocalizationDB::Dynamic("우편함으로 아이템을 보냈습니다."),
            GoodsLookups::GetSpriteName(reward), reward.GetSpriteAtlasType(), std::move(onClosed)));
        return;
    }
}

// Static, with the popup passed as a Ref: the suspended routine keeps that Ref instead of a raw
// this pointer and finds out after the wait whether the popup still exists.
engine::Routine QeUIL_EventPopup::NextAnnouncement(engine::Ref<QeUIL_EventPopup> popup)
{
    co_await engine::NextFrame{};
    if (QeUIL_EventPopup* self = popup.Get())
        self->ShowRewardsPopup();
}

// ---- Back and close ----

bool QeUIL_EventPopup::_OnBack()
{
    // Every panel is told, the hidden ones included.
    for (const auto& entry : _listPart)
        if (QeEventPopupBase* panel = entry.second.Get())
            panel->OnBack();
    return false;
}

void QeUIL_EventPopup::_Close()
{
    // The panels close first, and the account's reward check runs after them.
    for (const auto& entry : _listPart)
        if (QeEventPopupBase* panel = entry.second.Get())
            panel->Close();
    QePlayerInfo::Instance().CheckRewardAsset();
}

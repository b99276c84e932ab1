#include "match/hud/PanelTeamAlert.h"

#include "core/QeLogger.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "match/hud/TeamAlertEntry.h"
#include "match/hud/TeamAlertTypeExtension.h"

#include <algorithm>

namespace M = Varnholt::Model;

void PanelTeamAlert::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Vec2("from", from);
    read.Vec2("to", to);
    read.Float("showInterval", showInterval);
    read.Float("fadeOutDuration", fadeOutDuration);
    read.Curve("curve", curve);
}

void PanelTeamAlert::Awake()
{
    alertEntries.clear();
    for (TeamAlertEntry* entry : Owner()->GetComponentsInChildren<TeamAlertEntry>(true))
    {
        alertEntries.emplace_back(entry);
        entry->Owner()->SetActive(false);
    }
    queueAlert.clear();
}

void PanelTeamAlert::OnDisable()
{
    StopRoutine(coShowAlert);
    isDone = true;
}

bool PanelTeamAlert::IsQueuedOrShown(const M::TeamPlayerLog& log) const
{
    for (const M::TeamPlayerLog& queued : queueAlert)
        if (queued.IsSameAlert(log.alertType, log.nickName))
            return true;
    for (const engine::Ref<TeamAlertEntry>& line : alertEntries)
        if (const TeamAlertEntry* entry = line.Get();
            entry != nullptr && entry->Owner()->ActiveSelf() && entry->IsSameAlert(log))
            return true;
    return false;
}

void PanelTeamAlert::ShowLog(const M::TeamPlayerLog& log)
{
    if (TeamAlertTypeExtension::IsDelayAlert(log.alertType) && IsQueuedOrShown(log))
        return;
    ClearDoingAlerts();
    queueAlert.push_back(log);
    if (IsActiveAndEnabled() && isDone)
        StartShowAlert();
}

void PanelTeamAlert::ClearDoingAlerts()
{
    for (const engine::Ref<TeamAlertEntry>& line : alertEntries)
        if (TeamAlertEntry* entry = line.Get(); entry != nullptr && !entry->IsDone())
            entry->Clear();
}

void PanelTeamAlert::Clear()
{
    StopRoutine(coShowAlert);
    queueAlert.clear();
    for (const engine::Ref<TeamAlertEntry>& line : alertEntries)
        if (TeamAlertEntry* entry = line.Get())
            entry->Clear();
    isDone = true;
}

bool PanelTeamAlert::IsExistUsableAlerts() const
{
    return std::any_of(alertEntries.begin(), alertEntries.end(),
                       [](const engine::Ref<TeamAlertEntry>& line)
                       { return line.Get() != nullptr && !line->Owner()->ActiveSelf(); });
}

void PanelTeamAlert::StartShowAlert()
{
    if (!isDone)
    {
        // Replacing the running routine would lose the handle that Clear stops.
        QeLogger::LogError("[PanelTeamAlert.ShowAlert] this.isDone == false");
        return;
    }
    coShowAlert = StartRoutine(ShowAlert());
}

engine::Routine PanelTeamAlert::ShowAlert()
{
    if (queueAlert.empty())
    {
        QeLogger::LogError("[PanelTeamAlert.ShowAlert] this.queueAlert.Count > 0 == false");
        co_return;
    }
    isDone = false;
    while (!IsExistUsableAlerts())
        co_await engine::NextFrame{};
    // A snapshot: the lines are fixed in the layout, but a pause lets anything happen meanwhile.
    const std::vector<engine::Ref<TeamAlertEntry>> lines = alertEntries;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        TeamAlertEntry* entry = lines[i].Get();
        if (entry == nullptr)
        {
            QeLogger::LogError(engine::Format("[PanelTeamAlert.ShowLabel] label{0} is null", i));
            continue;
        }
        if (!entry->IsDone() || entry->Owner()->ActiveSelf())
            continue;
        if (i > 0)
        {
            co_await engine::WaitForSeconds{showInterval};
            entry = lines[i].Get();
            if (entry == nullptr)
                continue;
        }
        if (queueAlert.empty())
            continue;
        const M::TeamPlayerLog log = queueAlert.front();
        queueAlert.pop_front();
        entry->Owner()->SetActive(true);
        entry->Show(log, curve, TeamAlertTypeExtension::GetMoveDuration(log.alertType), fadeOutDuration, from,
                    to);
    }
    isDone = true;
    if (!queueAlert.empty())
    {
        QeLogger::Log(engine::Format("[PanelTeamAlert.ShowLabel] exsit lablel ({0})", queueAlert.size()));
        co_await engine::NextFrame{};
        StartShowAlert();
    }
}

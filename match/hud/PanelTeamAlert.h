#pragma once

#include "engine/anim/Ease.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/TeamRecords.h"

#include <deque>
#include <functional>
#include <vector>

class TeamAlertEntry;

// The alert lines of one sender on the team panel (one for the player's own alerts, one in each
// team-mate's entry). Alerts wait in a queue and a show routine puts each on a free line, one
// line after another `showInterval` apart; a new alert first clears the lines still showing.
// The lines are the TeamAlertEntry children, in child order. Template properties: "from" and
// "to" (a line's local slide), "showInterval", "fadeOutDuration" and "curve". Main thread only.
class PanelTeamAlert : public engine::Component
{
public:
    // Drops a call (types Enemy to Help) that this sender already has waiting or on screen;
    // otherwise clears the lines still showing, queues the alert and starts the show routine when
    // the panel is live and none is running.
    void ShowLog(const Varnholt::Model::TeamPlayerLog& log);
    // Stops the routine, forgets the queue and clears every line.
    void Clear();
    // Clears every line that is still showing.
    void ClearDoingAlerts();
    // Starts the show routine; one that is already running is left to finish (logged).
    void StartShowAlert();
    // Some line is hidden.
    [[nodiscard]] bool IsExistUsableAlerts() const;

    std::vector<engine::Ref<TeamAlertEntry>> alertEntries;
    std::deque<Varnholt::Model::TeamPlayerLog> queueAlert;
    // Not called by the panel; kept for the layout.
    std::function<void()> callbackMoveEnd;
    bool isDone = true;
    engine::Vector2 from;
    engine::Vector2 to;
    float showInterval = 0.2f;
    float fadeOutDuration = 2.0f;
    engine::AnimationCurve curve = engine::Ease::OutBack;
    engine::Routine coShowAlert;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;
    // A routine dies with its object's deactivation: the panel is then free to start a new one.
    void OnDisable() override;

private:
    engine::Routine ShowAlert();
    [[nodiscard]] bool IsQueuedOrShown(const Varnholt::Model::TeamPlayerLog& log) const;
};

#pragma once

#include "core/QeSingleton.h"

#include <functional>
#include <vector>

class Ingame_Panel_Interface;

// The registry of the live match panels, in the order they were created: a list, not a stack
// (opening pushes nothing, closing pops nothing). Panels add themselves when created and leave
// when destroyed. It lives for the application run and empties itself as the match scene goes.
//
// The bulk operations walk a copy of the list and skip a panel that a hook destroyed meanwhile;
// a panel created during a walk is not reached by it. Main thread only.
class IngamePanelManager : public QeSingleton<IngamePanelManager>
{
public:
    using Predicate = std::function<bool(Ingame_Panel_Interface&)>;
    using Callback = std::function<void(Ingame_Panel_Interface&)>;

    void addPanel(Ingame_Panel_Interface* panel);
    // Removes the first occurrence.
    void removePanel(Ingame_Panel_Interface* panel);
    [[nodiscard]] const std::vector<Ingame_Panel_Interface*>& getPanels() const { return panelList; }
    [[nodiscard]] bool Contains(const Ingame_Panel_Interface* panel) const;

    // The first panel that satisfies the predicate goes to the callback; nothing when none does
    // or the callback is empty.
    void findPanel(const Predicate& predicate, const Callback& callback);
    void openPopupPanel(Ingame_Panel_Interface* targetPanel);
    void openPanel(Ingame_Panel_Interface* targetPanel);
    void closePanel(Ingame_Panel_Interface* targetPanel);
    // Opens every permanent panel (play starts, or restarts after a rejoin).
    void openAllStaticPanel();
    // Closes every popup that is open, also one opened in this same frame.
    void closeOpenedPanel();
    // Closes every panel that shows (alpha above 0).
    void closeAll();
    // Closes every popup that shows, except `excludedPanel` (may be null).
    void closeAllPopupPanel(const Ingame_Panel_Interface* excludedPanel = nullptr);
    // Ends every popup at once, open or not: no OnClose, no fade.
    void deactiveAllPopupPanel();
    // A popup that blocks dismissal is open.
    [[nodiscard]] bool IsExistBlockPanel() const;

private:
    friend class QeSingleton<IngamePanelManager>;
    IngamePanelManager() = default;

    void ForEach(const std::function<void(Ingame_Panel_Interface&)>& action);

    std::vector<Ingame_Panel_Interface*> panelList;
};

/*
 * Keeps raw pointers to the live panels and runs open, close and lookup requests over them. The
 * bulk operations go through ForEach, which differs per caller only in the test applied to a
 * panel. Single-panel requests are checked against the list first, so a pointer that is null or no
 * longer registered is ignored.
 */
#include "match/hud/IngamePanelManager.h"

#include "engine/runtime/Ref.h"
#include "match/hud/Ingame_Panel.h"

#include <algorithm>
#include <utility>

void IngamePanelManager::addPanel(Ingame_Panel_Interface* panel)
{
    // No duplicate check: a panel added twice is listed twice and needs two removals.
    if (panel != nullptr)
        panelList.push_back(panel);
}

void IngamePanelManager::removePanel(Ingame_Panel_Interface* panel)
{
    auto found = std::find(panelList.begin(), panelList.end(), panel);
    if (found != panelList.end())
        panelList.erase(found);
}

bool IngamePanelManager::Contains(const Ingame_Panel_Interface* panel) const
{
    // Compares addresses without dereferencing, so null and pointers to destroyed panels simply
    // give false.
    return std::find(panelList.begin(), panelList.end(), panel) != panelList.end();
}

void IngamePanelManager::ForEach(const std::function<void(Ingame_Panel_Interface&)>& action)
{
    // A hook may open, close, create or destroy panels while we walk: walk a copy, and reach a
    // panel only while it is alive and still registered.
    std::vector<std::pair<Ingame_Panel_Interface*, engine::Ref<engine::Component>>> snapshot;
    snapshot.reserve(panelList.size());
    for (Ingame_Panel_Interface* panel : panelList)
        snapshot.emplace_back(panel, engine::Ref<engine::Component>(panel->AsComponent()));
    for (auto& [panel, alive] : snapshot)
    {
        // Both tests are needed: the Ref rejects a destroyed panel even if a new one now sits at
        // its address, and Contains rejects a living panel that has left the list.
        if (alive && Contains(panel))
            action(*panel);
    }
}

void IngamePanelManager::findPanel(const Predicate& predicate, const Callback& callback)
{
    if (!callback || !predicate)
        return;
    for (Ingame_Panel_Interface* panel : panelList)
    {
        // This walks the live list, so a predicate must not add or remove panels. The callback
        // may, because the walk ends right after it.
        if (predicate(*panel))
        {
            callback(*panel);
            return;
        }
    }
}

void IngamePanelManager::openPopupPanel(Ingame_Panel_Interface* targetPanel)
{
    if (Contains(targetPanel))
        targetPanel->openPopup();
}

void IngamePanelManager::openPanel(Ingame_Panel_Interface* targetPanel)
{
    if (Contains(targetPanel))
        targetPanel->open();
}

void IngamePanelManager::closePanel(Ingame_Panel_Interface* targetPanel)
{
    if (Contains(targetPanel))
        targetPanel->close();
}

void IngamePanelManager::openAllStaticPanel()
{
    ForEach(
        [](Ingame_Panel_Interface& panel)
        {
            if (panel.IsStaticPanel())
                panel.open();
        });
}

void IngamePanelManager::closeOpenedPanel()
{
    ForEach(
        [](Ingame_Panel_Interface& panel)
        {
            // Tests the opened state, not alpha, so a popup whose alpha is still 0 is closed too.
            if (panel.IsClosable() && panel.IsOpened())
                panel.close();
        });
}

void IngamePanelManager::closeAll()
{
    ForEach(
        [](Ingame_Panel_Interface& panel)
        {
            // No IsClosable test here, so permanent panels that show are closed as well.
            if (panel.getAlpha() > 0.0f)
                panel.close();
        });
}

void IngamePanelManager::closeAllPopupPanel(const Ingame_Panel_Interface* excludedPanel)
{
    ForEach(
        [excludedPanel](Ingame_Panel_Interface& panel)
        {
            if (&panel != excludedPanel && panel.IsClosable() && panel.getAlpha() > 0.0f)
                panel.close();
        });
}

void IngamePanelManager::deactiveAllPopupPanel()
{
    ForEach(
        [](Ingame_Panel_Interface& panel)
        {
            if (panel.IsClosable())
                panel.onfinishedFadeOut();
        });
}

bool IngamePanelManager::IsExistBlockPanel() const
{
    // All three conditions must hold for the same panel; an empty list gives false.
    return std::any_of(panelList.begin(), panelList.end(), [](const Ingame_Panel_Interface* panel)
                       { return panel->IsClosable() && panel->IsOpened() && panel->IsBlockBackEvent(); });
}

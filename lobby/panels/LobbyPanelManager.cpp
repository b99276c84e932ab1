/*
 * Keeps the list of lobby panels and runs single and bulk open and close calls over it. Each entry
 * pairs the panel's pointer with a Ref to its component, and queries prune dead entries before
 * they use a pointer. Bulk operations share ForEach and differ only in the test they apply to each
 * panel.
 */
#include "lobby/panels/LobbyPanelManager.h"

#include "core/QeLogger.h"
#include "lobby/panels/Lobby_Panel.h"

#include <algorithm>

void LobbyPanelManager::Prune()
{
    std::erase_if(panelList, [](const Entry& entry) { return !entry.alive; });
}

bool LobbyPanelManager::Contains(const Lobby_Panel_Interface* panel)
{
    // Pruning comes before the address comparison: a new panel allocated where a destroyed one
    // stood would otherwise match the dead entry, and addPanel would refuse it.
    Prune();
    return std::any_of(panelList.begin(), panelList.end(),
                       [panel](const Entry& entry) { return entry.panel == panel; });
}

void LobbyPanelManager::addPanel(Lobby_Panel_Interface* panel)
{
    if (panel == nullptr)
        return;
    if (Contains(panel))
    {
        QeLogger::Debug("[Lobby_Panel] already exist panel = {0}", panel->Name());
        return;
    }
    panelList.push_back({panel, engine::Ref<engine::Component>(panel->AsComponent())});
}

void LobbyPanelManager::removePanel(Lobby_Panel_Interface* panel)
{
    // Compares addresses without calling the panel, so it can run during the panel's destruction.
    std::erase_if(panelList, [panel](const Entry& entry) { return entry.panel == panel || !entry.alive; });
}

std::vector<Lobby_Panel_Interface*> LobbyPanelManager::getPanels()
{
    Prune();
    std::vector<Lobby_Panel_Interface*> panels;
    panels.reserve(panelList.size());
    for (const Entry& entry : panelList)
        panels.push_back(entry.panel);
    return panels;
}

void LobbyPanelManager::ForEach(const std::function<void(Lobby_Panel_Interface&)>& action)
{
    // A close may destroy, add or remove panels: walk a copy and reach a panel only while it is
    // alive and still listed.
    Prune();
    const std::vector<Entry> snapshot = panelList;
    for (const Entry& entry : snapshot)
    {
        // The Ref is tested first, since a dead entry's address may now belong to another panel.
        // Contains prunes panelList, not the snapshot, so the loop's iterators stay valid.
        if (entry.alive && Contains(entry.panel))
            action(*entry.panel);
    }
}

void LobbyPanelManager::findPanel(const Predicate& predicate, const Callback& callback)
{
    if (!predicate || !callback)
        return;
    // Walks the copy from getPanels, and returns right after the callback, which may therefore
    // change the list.
    for (Lobby_Panel_Interface* panel : getPanels())
    {
        if (predicate(*panel))
        {
            callback(*panel);
            return;
        }
    }
}

void LobbyPanelManager::openPanel(Lobby_Panel_Interface* targetPanel)
{
    if (targetPanel != nullptr && Contains(targetPanel))
        targetPanel->open();
}

void LobbyPanelManager::closePanel(Lobby_Panel_Interface* targetPanel)
{
    if (targetPanel != nullptr && Contains(targetPanel))
        targetPanel->close();
}

void LobbyPanelManager::closeAll()
{
    ForEach([](Lobby_Panel_Interface& panel) { panel.close(); });
}

void LobbyPanelManager::closeAll(const Lobby_Panel_Interface* excludePanel)
{
    ForEach(
        [excludePanel](Lobby_Panel_Interface& panel)
        {
            if (&panel != excludePanel)
                panel.close();
        });
}

void LobbyPanelManager::openAllStaticPanel()
{
    ForEach(
        [](Lobby_Panel_Interface& panel)
        {
            if (panel.IsStaticPanel())
                panel.open();
        });
}

void LobbyPanelManager::closeAllStaticPanel()
{
    ForEach(
        [](Lobby_Panel_Interface& panel)
        {
            if (panel.IsStaticPanel())
                panel.close();
        });
}

void LobbyPanelManager::returnLobby()
{
    // The order matters: opening first would let closeAll close the static panels again. An open
    // static panel with fades gets OnClose here, then its fade-in replaces the pending fade-out
    // end, so OnClosed does not run.
    closeAll();
    openAllStaticPanel();
}

void LobbyPanelManager::closeAllPopupPanel()
{
    ForEach(
        [](Lobby_Panel_Interface& panel)
        {
            // Options Closable (8) pass the first two tests; Static with Closable (12) fails the
            // first.
            if (!panel.IsStaticPanel() && panel.IsClosable() && panel.IsOpened(true))
                panel.close();
        });
}

bool LobbyPanelManager::IsOpenedPopupPanel(bool includeFading)
{
    Prune();
    return std::any_of(panelList.begin(), panelList.end(),
                       [includeFading](const Entry& entry)
                       {
                           Lobby_Panel_Interface* panel = entry.panel;
                           // Passing true narrows the test: a pop-up fading in counts with false
                           // but not with true. One fading out counts with neither, as close
                           // clears isOpened first.
                           return !panel->IsStaticPanel() && panel->IsClosable() &&
                                  panel->IsOpened(includeFading);
                       });
}

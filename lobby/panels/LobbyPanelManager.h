#pragma once

#include "core/QeSingleton.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <vector>

class Lobby_Panel_Interface;
namespace engine
{
class Component;
}

// The registry of the older lobby panels, in registration order: a plain list with bulk open and
// close operations, no stack. It owns no panel; panels list themselves when created and leave
// when destroyed, and a panel destroyed without leaving is dropped from the list unseen.
//
// The bulk operations walk a copy of the list and skip a panel that a hook destroyed or removed
// meanwhile; a panel listed during a walk is not reached by it. An exception from a panel ends
// the walk and goes on to the caller. Main thread only.
class LobbyPanelManager : public QeSingleton<LobbyPanelManager>
{
public:
    using Predicate = std::function<bool(Lobby_Panel_Interface&)>;
    using Callback = std::function<void(Lobby_Panel_Interface&)>;

    // Appends the panel; a panel listed already is logged and not added again.
    void addPanel(Lobby_Panel_Interface* panel);
    void removePanel(Lobby_Panel_Interface* panel);
    // The live panels, in order.
    [[nodiscard]] std::vector<Lobby_Panel_Interface*> getPanels();
    [[nodiscard]] bool Contains(const Lobby_Panel_Interface* panel);

    // The first panel the predicate accepts goes to the callback; nothing without a match or a
    // callback.
    void findPanel(const Predicate& predicate, const Callback& callback);
    // Open or close the target when it is listed.
    void openPanel(Lobby_Panel_Interface* targetPanel);
    void closePanel(Lobby_Panel_Interface* targetPanel);
    // Closes every panel, static ones included (but `excludePanel`).
    void closeAll();
    void closeAll(const Lobby_Panel_Interface* excludePanel);
    void openAllStaticPanel();
    void closeAllStaticPanel();
    // closeAll, then openAllStaticPanel.
    void returnLobby();
    // Closes each panel that is not static, is closable and is open without fading: a pop-up
    // still fading in stays open.
    void closeAllPopupPanel();
    // Some closable, not static panel answers IsOpened(includeFading).
    [[nodiscard]] bool IsOpenedPopupPanel(bool includeFading);

private:
    friend class QeSingleton<LobbyPanelManager>;
    LobbyPanelManager() = default;

    struct Entry
    {
        Lobby_Panel_Interface* panel = nullptr;
        engine::Ref<engine::Component> alive;
    };

    // Drops the entries whose panel is gone.
    void Prune();
    void ForEach(const std::function<void(Lobby_Panel_Interface&)>& action);

    std::vector<Entry> panelList;
};

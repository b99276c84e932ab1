#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The registry of the match panels. This form counts how often the static panels were opened and
// the panels were asked to close.
class IngamePanelManager : public Ingame_Panel<IngamePanelManager>
{
public:
    void openAllStaticPanel() { ++_staticOpens; }
    [[nodiscard]] int32_t p_staticOpens() const { return _staticOpens; }

private:
    int32_t _staticOpens = 0;

    // ---- Team death and revival ----
public:
    // Closes every closable popup panel that is visible, except `excluded` (may be null).
    void closeAllPopupPanel(const engine::Component* excluded)
    {
        ++_popupCloses;
        _lastExcluded = excluded;
    }
    // Closes every registered panel that is closable and open.
    void closeOpenedPanel() { ++_openedCloses; }
    [[nodiscard]] int32_t p_popupCloses() const { return _popupCloses; }
    [[nodiscard]] const engine::Component* p_lastExcluded() const { return _lastExcluded; }
    [[nodiscard]] int32_t p_openedCloses() const { return _openedCloses; }

private:
    int32_t _popupCloses = 0;
    const engine::Component* _lastExcluded = nullptr;
    int32_t _openedCloses = 0;
};

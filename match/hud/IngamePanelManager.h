#pragma once

#include "match/hud/Ingame_Panel.h"

#include <cstdint>

// The registry of the match panels. This form counts how often the static panels were opened.
class IngamePanelManager : public Ingame_Panel<IngamePanelManager>
{
public:
    void openAllStaticPanel() { ++_staticOpens; }
    [[nodiscard]] int32_t p_staticOpens() const { return _staticOpens; }

private:
    int32_t _staticOpens = 0;
};

#pragma once

#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <optional>

// The starting-weapon tooltip of the starting area: the weapon the player starts with and, when
// the player's best weapon type is another, that type as a recommendation. This first form keeps
// what it was asked to show and opens; its template and texts come with the HUD's tooltips.
// Main thread only.
class PanelStartWeapon : public Ingame_Panel<PanelStartWeapon>
{
public:
    // `equipWeapon` may be null (no weapon equipped); `TopFamiliarity` is a QeE_WEAPON_TYPE.
    void ShowToolTip(const Varnholt::Model::FieldItem* equipWeapon, int32_t TopFamiliarity);

    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_equipWeapon() const
    {
        return _equipWeapon;
    }
    [[nodiscard]] int32_t p_topFamiliarity() const { return _topFamiliarity; }
    // The best weapon type is known and is not the weapon's own.
    [[nodiscard]] bool p_recommendsOther() const { return _recommendsOther; }
    [[nodiscard]] int32_t p_showCount() const { return _showCount; }

private:
    std::optional<Varnholt::Model::FieldItem> _equipWeapon;
    int32_t _topFamiliarity = 0;
    bool _recommendsOther = false;
    int32_t _showCount = 0;
};

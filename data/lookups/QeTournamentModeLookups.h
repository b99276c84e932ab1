#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <string>

namespace engine::ui
{
enum class Flip;
}

namespace Varnholt::Model
{

// The texts, entry price and picture layout of a tournament mode (1 to 4), by the mode number.
// The weekend and the ticket counts come from the tournament's last summary through the
// account's tournament seam (a weekday and 1 ticket until the lobby installs it).
struct QeTournamentMode
{
    // "TOURNAMENT_MODE_{0:00}".
    static std::string GetModeTitle(int32_t mode);
    // "TOURNAMENT_MODE_{0:00}_1".
    static std::string GetModeReward(int32_t mode);
    // The entry price: on a weekend mode 1 is free and the others cost their weekend tickets;
    // on other days every mode costs its tickets.
    static std::string GetModePrize(int32_t mode);
    static int32_t GetNeedTicketCountForEnter(int32_t mode);

    // Where the tournament screen draws the mode's figure and its shadow, how large and whether
    // mirrored; modes outside 1 to 4 get the origin, 420 x 420 and no flip.
    static engine::Vector3 GetLocalPos_CharacterTexture(int32_t mode);
    static engine::Vector3 GetLocalPos_CharacterShadowTexture(int32_t mode);
    static engine::Vector2 GetWidgetSize_CharacterTexture(int32_t mode);
    static engine::ui::Flip GetFlip_CharacterTexture(int32_t mode);
    // The tints of the mode's background and of its button; white outside 1 to 4.
    static engine::Color GetColorForModeBg(int32_t mode);
    static engine::Color GetColorForModeBtnBg(int32_t mode);
};

} // namespace Varnholt::Model

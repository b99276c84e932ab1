/*
 * Gives the tournament screens the texts, entry price and picture layout of a mode. Layout and
 * tints come from one fixed table through LayoutOf, and the packed tints are unpacked by FromRgba
 * on each call. Ticket counts and the weekend flag are asked of the current IAccountTournament
 * each time, so the price text can change between calls.
 */
#include "data/lookups/QeTournamentModeLookups.h"

#include "data/text/LocalizationDB.h"
#include "engine/text/Format.h"
#include "engine/ui/UIBasicSprite.h"
#include "net/api/IAccountTournament.h"

namespace Varnholt::Model
{
namespace
{
// One row of the layout table. The tints bg and button are packed as 0xRRGGBBAA, with alpha in the
// lowest byte.
struct ModeLayout
{
    engine::Vector3 character;
    engine::Vector3 shadow;
    engine::Vector2 size;
    engine::ui::Flip flip;
    uint32_t bg;
    uint32_t button;
};

// Shifts each byte down, masks it and scales it to 0 to 1: 0x7D73AD80 has the bytes 125, 115, 173
// and 128, giving about 0.49, 0.45, 0.68 and an alpha of 0.50.
constexpr engine::Color FromRgba(uint32_t rgba)
{
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}

const ModeLayout& LayoutOf(int32_t mode)
{
    // Row 0 is the neutral layout and rows 1 to 4 belong to the modes of the same number, so the
    // order matters. The table is static, which keeps the returned reference valid after the call.
    static const ModeLayout layouts[] = {
        {{0, 0, 0}, {0, 0, 0}, {420, 420}, engine::ui::Flip::Nothing, 0xFFFFFFFF, 0xFFFFFFFF},
        {{172.2f, -110.4f, 0},
         {178.6f, -108.7f, 0},
         {420, 420},
         engine::ui::Flip::Nothing,
         0x7D73AD80,
         0x655D8D80},
        {{129.2f, -106.8f, 0},
         {140, -116.4f, 0},
         {420, 420},
         engine::ui::Flip::Nothing,
         0xC3915F4D,
         0xC3915F4D},
        {{144.6f, -120.5f, 0},
         {156.5f, -116.3f, 0},
         {420, 420},
         engine::ui::Flip::Nothing,
         0xFFEDD133,
         0xFFEDD133},
        {{158.3f, -15.8f, 0},
         {159.8f, -18.3f, 0},
         {170, 187},
         engine::ui::Flip::Horizontally,
         0xA94AC066,
         0x9149A466},
    };
    // The range test keeps the index inside the table: mode 4 reads the last row, while 5 or -1
    // reads row 0. A further mode needs both a new row and a higher limit here.
    return layouts[mode >= 1 && mode <= 4 ? mode : 0];
}
} // namespace

std::string QeTournamentMode::GetModeTitle(int32_t mode)
{
    // The number is padded to two digits: mode 3 asks for "TOURNAMENT_MODE_03", and its reward for
    // "TOURNAMENT_MODE_03_1".
    return LocalizationDB::Dynamic(engine::Format("TOURNAMENT_MODE_{0:00}", mode));
}

std::string QeTournamentMode::GetModeReward(int32_t mode)
{
    return LocalizationDB::Dynamic(engine::Format("TOURNAMENT_MODE_{0:00}_1", mode));
}

int32_t QeTournamentMode::GetNeedTicketCountForEnter(int32_t mode)
{
    return IAccountTournament::Current().GetNeedTicketCountForEnter(mode);
}

std::string QeTournamentMode::GetModePrize(int32_t mode)
{
    const int32_t tickets = GetNeedTicketCountForEnter(mode);
    // The weekday case returns first, so mode 1 is free only at the weekend. Weekday and weekend
    // prices use separate formats, each filled with the ticket count.
    if (!IAccountTournament::Current().IsWeekend())
        return LocalizationDB::StringFormat("TOURNAMENT_MODE_TICKET_01", tickets);
    if (mode == 1)
        return LocalizationDB::Dynamic("TOURNAMENT_MODE_TICKET_FREE");
    return LocalizationDB::StringFormat("TOURNAMENT_MODE_TICKET_02", tickets);
}

engine::Vector3 QeTournamentMode::GetLocalPos_CharacterTexture(int32_t mode)
{
    return LayoutOf(mode).character;
}

engine::Vector3 QeTournamentMode::GetLocalPos_CharacterShadowTexture(int32_t mode)
{
    return LayoutOf(mode).shadow;
}

engine::Vector2 QeTournamentMode::GetWidgetSize_CharacterTexture(int32_t mode)
{
    return LayoutOf(mode).size;
}

engine::ui::Flip QeTournamentMode::GetFlip_CharacterTexture(int32_t mode)
{
    return LayoutOf(mode).flip;
}

engine::Color QeTournamentMode::GetColorForModeBg(int32_t mode)
{
    return FromRgba(LayoutOf(mode).bg);
}

engine::Color QeTournamentMode::GetColorForModeBtnBg(int32_t mode)
{
    return FromRgba(LayoutOf(mode).button);
}

} // namespace Varnholt::Model

#pragma once

#include "engine/ui/Color.h"
#include "model/records/MiniLeague.h"

#include <string>

class MiniLeagueDB;

namespace Varnholt::Model
{

// What a member's rank means in a tier, by the mini-league table's borders. The table is the one
// the loader stored in GameDB unless one is given (tests).
struct MiniLeagueLookups
{
    [[nodiscard]] static MiniLeagueStatus GetMiniLeagueStatus(const MiniLeagueEntry& entry,
                                                              MiniLeagueTier tier);
    [[nodiscard]] static MiniLeagueStatus
    GetMiniLeagueStatus(const MiniLeagueDB& table, const MiniLeagueEntry& entry, MiniLeagueTier tier);
};

} // namespace Varnholt::Model

// The text and colour of a final standing: "MiniLeagueStatus_{n}" and one colour per standing,
// white for NONE and any other value.
class MiniLeagueStatusExtension
{
public:
    [[nodiscard]] static std::string GetName(Varnholt::Model::MiniLeagueStatus status);
    [[nodiscard]] static engine::Color GetColor(Varnholt::Model::MiniLeagueStatus status);
};

// The name, icon and step line of a tier. Steps count from 0: READY is step 0, MAD step 5.
class MiniLeagueTierExtension
{
public:
    [[nodiscard]] static std::string GetName(Varnholt::Model::MiniLeagueTier tier);
    [[nodiscard]] static std::string GetSpriteName(Varnholt::Model::MiniLeagueTier tier);
    // "{step}{단계} : {name}", the step word first in English.
    [[nodiscard]] static std::string GetStepDesc(Varnholt::Model::MiniLeagueTier tier);
};

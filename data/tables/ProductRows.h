#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/reflect/Enum.h"
#include "model/records/Goods.h"
#include "model/records/League.h"
#include "model/records/PlayMode.h"

#include <cstdint>
#include <string>
#include <vector>

// The rows of the product payload beside its products and draws, each found by `type`, the goods
// subtype that names it.

// A potential skill the shop sells: its row in the skill table, the lowest league allowed to use
// it, and the play mode it is for (TEAM marks one for team play).
class PotentialSkillData
{
public:
    std::string type;
    int32_t characterSpecialty = 0;
    Varnholt::Model::League minimumLeague = Varnholt::Model::League::NONE;
    PlayMode playMode{};
};
VH_JSON_RECORD(PotentialSkillData, (type, "t"), (characterSpecialty, "cs"), (minimumLeague, "ml"),
               (playMode, "bmd"))
VH_JSON_RECORD_EXTERN(PotentialSkillData)

// A pack and what it holds.
struct PackData
{
    std::string type;
    std::vector<Varnholt::Model::Goods> goodsList;
};
VH_JSON_RECORD(PackData, (type, "t"), (goodsList, "gl"))
VH_JSON_RECORD_EXTERN(PackData)

// A ticket kind and its picture; the episode is carried, not read.
struct TicketType
{
    int32_t episode = 0;
    std::string type;
    std::string texture;
};
VH_JSON_RECORD(TicketType, (episode, "ep"), (type, "t"), (texture, "tex"))
VH_JSON_RECORD_EXTERN(TicketType)

// A kind of offline goods and its picture; the code is carried, not read.
struct OfflineType
{
    int32_t code = 0;
    std::string type;
    std::string texture;
};
VH_JSON_RECORD(OfflineType, (code, "c"), (type, "t"), (texture, "tex"))
VH_JSON_RECORD_EXTERN(OfflineType)

// A kind of server promotion: the server names it, the client neither fills nor reads it.
struct ServerPromotionType
{
};

// The draws whose schedule the product table answers; a draw belongs to a member when its `type`
// text is the member's name.
VH_ENUM(QeE_ROULETTE_TYPE, int32_t, GORRINPOINT_ROULETTE = 0, SEASON_ROULETTE = 1, ILVENNE_ROULETTE = 2)

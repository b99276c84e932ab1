#pragma once

#include "engine/json/Record.h"

#include <cstdint>
#include <string>
#include <utility>

class PerkData;

// The player's perk presets.
class PerkApi
{
public:
    // One perk preset: a main perk (`category`) and two normal perks, by perk id. Sent and received
    // under its short keys.
    struct PerkPreset
    {
        int64_t num = 0;
        int64_t userNum = 0;
        std::string name;
        int32_t category = 0;
        int32_t baseFirst = 0;
        int32_t baseSecond = 0;
        bool activated = false;

        PerkPreset() = default;
        PerkPreset(int64_t num_, int64_t userNum_, std::string name_, int32_t category_, int32_t baseFirst_,
                   int32_t baseSecond_)
            : num(num_), userNum(userNum_), name(std::move(name_)), category(category_),
              baseFirst(baseFirst_), baseSecond(baseSecond_)
        {
        }

        // The looked-up "HV_PERK_22" for an unnamed ("DEFAULT") preset; otherwise the name.
        std::string GetName() const;
        // The perk-table rows of the main perk and the two normal perks; null when the table has no
        // such row. Rows belong to the table: valid within the calling frame.
        const PerkData* GetPerkData() const;
        const PerkData* GetPerkData_NormalFirst() const;
        const PerkData* GetPerkData_NormalSecond() const;

        VH_JSON_FRIEND_RECORD(PerkPreset, (num, "pnm"), (userNum, "unm"), (name, "pnn"), (category, "cat"),
                              (baseFirst, "fst"), (baseSecond, "snd"), (activated, "act"))
    };
};

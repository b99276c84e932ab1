#pragma once

#include "engine/json/RecordInfo.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The player's perk presets: all of them, saving one, adding one. Every builder takes the
// signed-in user's number from its wrapper; a wrapper without a signed-in user logs and sends
// nothing.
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

        // The looked-up "HV_PERK_22" for an unnamed ("DEFAULT") preset; otherwise the name. (The
        // perk-table rows it names: PerkPresetTables, data/tables/.)
        std::string GetName() const;

        VH_JSON_FRIEND_RECORD(PerkPreset, (num, "pnm"), (userNum, "unm"), (name, "pnn"), (category, "cat"),
                              (baseFirst, "fst"), (baseSecond, "snd"), (activated, "act"))
        VH_JSON_FRIEND_RECORD_EXTERN(PerkPreset)
    };

    // All perk presets, and the tournament's start.
    struct PerkResult
    {
        std::vector<PerkPreset> perkList;
        std::optional<engine::json::Instant> tournamentStartDtm;
        VH_JSON_FRIEND_RECORD(PerkResult, (perkList), (tournamentStartDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(PerkResult)
    };

    static constexpr ApiEndpoint<PerkResult> kGetAllList{ApiMethod::GET, "/perk/all/{0}"};
    static constexpr ApiEndpoint<PerkResult> kUpdate{ApiMethod::POST, "/perk/set/{0}"};
    static constexpr ApiEndpoint<PerkResult> kAddNew{
        ApiMethod::GET, "/perk/new/{0}", 0, {}, ApiRepeat::Spending};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GetAllList(int64_t userNum)
    {
        return kGetAllList.Send({userNum});
    }
    // The preset as one JSON object under its seven keys.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Update(int64_t userNum,
                                                                            const PerkPreset& perk);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AddNew(int64_t userNum)
    {
        return kAddNew.Send({userNum});
    }

    // Without the central box for HTTP failures: a failure is only logged as an ordinary line. On
    // success stores the presets and the tournament's start, then calls back.
    static void RequestGetPerkAllList(std::function<void(std::shared_ptr<PerkResult>)> resCallback);
    // On success store the presets, then call back.
    static void RequestPerkUpdate(const PerkPreset& perk,
                                  std::function<void(std::shared_ptr<PerkResult>)> resCallback);
    static void RequestAddNewPerk(std::function<void(std::shared_ptr<PerkResult>)> resCallback);
};

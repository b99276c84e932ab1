#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/League.h"
#include "model/records/Product.h"
#include "model/records/Tournament.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/IngameRequestResult.h"
#include "net/api/ProductApi.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The timed tournament: its summary, the entry check and the entry, the real-time and
// accumulated rank summaries and pages, the point shop and its purchase, and an operator's
// reset; with the questions the tournament screens ask of the answers.
class TournamentApi
{
public:
    struct Tournament
    {
        Varnholt::Model::TournamentMode mode = Varnholt::Model::TournamentMode::NONE;
        std::optional<engine::json::Instant> startDtm;
        VH_JSON_FRIEND_RECORD(Tournament, (mode, "md"), (startDtm, "sd"))
        VH_JSON_FRIEND_RECORD_EXTERN(Tournament)
    };

    // Durations in minutes.
    struct TournamentModeSetting
    {
        int32_t matchingDuration = 0;
        int32_t stageDuration = 0;
        int32_t maxStage = 0;
        VH_JSON_FRIEND_RECORD(TournamentModeSetting, (matchingDuration, "md"), (stageDuration, "sd"),
                              (maxStage, "ms"))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentModeSetting)
    };

    struct TournamentSummary
    {
        std::optional<Tournament> tournament;
        Varnholt::Model::LeagueBorder leagueBorder = Varnholt::Model::LeagueBorder::NONE;
        int32_t stage = 0;
        std::optional<engine::json::Instant> serverTime;
        std::optional<TournamentModeSetting> modeSetting;
        std::optional<std::vector<Varnholt::Model::TournamentState>> stateList;
        std::optional<std::vector<Varnholt::Model::TournamentEntry>> userEntryList;
        int32_t rank = 0;
        int32_t totalParticipant = 0;
        bool isFinished = false;
        std::optional<std::map<int32_t, int32_t>> typeTicketMap;

        // rank / totalParticipant x 100 while both are positive; else 100.
        [[nodiscard]] float GetRankPercent() const;
        // Two or more entries, or one entry of stage 1 with a ranking above 0.
        [[nodiscard]] bool IsParticipated() const;
        // IsParticipated() and some entry of that stage.
        [[nodiscard]] bool IsParticipated(int32_t stage) const;

        VH_JSON_FRIEND_RECORD(TournamentSummary, (tournament), (leagueBorder), (stage), (serverTime),
                              (modeSetting), (stateList), (userEntryList), (rank), (totalParticipant),
                              (isFinished), (typeTicketMap))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentSummary)
    };

    struct TournamentRankEntry
    {
        int64_t userNum = 0;
        std::string nickname;
        Varnholt::Model::LeagueBorder leagueBorder = Varnholt::Model::LeagueBorder::NONE;
        int32_t ranking = 0;
        int32_t score = 0;
        int32_t winCount = 0;
        std::optional<std::vector<Varnholt::Model::TournamentEntry>> tournamentEntryList;
        VH_JSON_FRIEND_RECORD(TournamentRankEntry, (userNum, "un"), (nickname, "nn"), (leagueBorder, "lg"),
                              (ranking, "rk"), (score, "sc"), (winCount, "wc"), (tournamentEntryList, "tel"))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentRankEntry)
    };

    struct TournamentRankResult
    {
        // The player's own.
        std::optional<TournamentRankEntry> rankEntry;
        // Entries per league.
        std::optional<std::map<Varnholt::Model::LeagueBorder, int32_t>> rankEntryCount;
        std::optional<std::vector<TournamentRankEntry>> rankEntryList;

        // Some league has a count above 0.
        [[nodiscard]] bool IsExistData() const;
        // The player's entry has a non-empty entry list.
        [[nodiscard]] bool IsParticipated() const;
        // The league of the player's first entry when participated, else DRAGON.
        [[nodiscard]] Varnholt::Model::LeagueBorder GetParticipatedLeague() const;
        // That league's display name when participated, else the empty text.
        [[nodiscard]] std::string GetParticipatedLeagueName() const;
        // Pages of showingItemCount rows for the league's count, at least 1. showingItemCount is
        // the page's row count; a count of 0 or less is taken as 1 row a page.
        [[nodiscard]] int32_t GetRankingLastPage(Varnholt::Model::LeagueBorder league,
                                                 int32_t showingItemCount) const;
        // ranking / count x 100 of the participated league, at most 100; 100 without a ranking or
        // count.
        [[nodiscard]] float GetRankPercentForRealTime() const;
        // The same with the league of the player's entry itself.
        [[nodiscard]] float GetRankPercentForAccumulate() const;

        VH_JSON_FRIEND_RECORD(TournamentRankResult, (rankEntry), (rankEntryCount), (rankEntryList))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentRankResult)
    };

    struct TournamentRankAllResult
    {
        std::optional<std::vector<TournamentRankEntry>> rankEntryList;
        VH_JSON_FRIEND_RECORD(TournamentRankAllResult, (rankEntryList))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentRankAllResult)
    };

    // Read by no request of the client.
    struct TournamentParticipantInfo
    {
        int32_t count = 0;
        int64_t reward = 0;
        VH_JSON_FRIEND_RECORD(TournamentParticipantInfo, (count), (reward))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentParticipantInfo)
    };

    struct TournamentShopResult
    {
        std::optional<std::vector<Varnholt::Model::Product>> productList;
        std::optional<std::vector<std::string>> showList;
        VH_JSON_FRIEND_RECORD(TournamentShopResult, (productList), (showList))
        VH_JSON_FRIEND_RECORD_EXTERN(TournamentShopResult)
    };

    static constexpr ApiEndpoint<TournamentSummary> kSummary{ApiMethod::GET, "/tournament/summary"};
    static constexpr ApiEndpoint<TournamentSummary> kReset{ApiMethod::GET, "/tournament/reset"};
    static constexpr ApiEndpoint<Varnholt::Model::TournamentEntry> kCheckEnter{ApiMethod::POST,
                                                                               "/tournament/lastUpdate"};
    static constexpr ApiEndpoint<IngameRequestResult> kEnter{ApiMethod::POST, "/tournament/enter"};
    static constexpr ApiEndpoint<TournamentRankResult> kRank{ApiMethod::GET, "/tournament/rank/summary"};
    static constexpr ApiEndpoint<TournamentRankResult> kAccrueRank{ApiMethod::GET,
                                                                   "/tournament/rank/summary/accrue"};
    static constexpr ApiEndpoint<TournamentRankAllResult> kRankAll{ApiMethod::GET,
                                                                   "/tournament/rank/{0}/{1}/{2}"};
    static constexpr ApiEndpoint<TournamentRankAllResult> kAccrueRankAll{
        ApiMethod::GET, "/tournament/rank/accrue/{0}/{1}/{2}"};
    static constexpr ApiEndpoint<TournamentShopResult> kShop{ApiMethod::GET, "/tournament/shop"};
    static constexpr ApiEndpoint<ProductApi::TournamentPurchaseResult> kPurchase{
        ApiMethod::GET, "/tournament/shop/purchase/{0}", 0, {}, ApiRepeat::Spending};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getTournamentSummery()
    {
        return kSummary.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ResetTournament()
    {
        return kReset.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    checkEnterTournament(const Varnholt::Model::TournamentEnter& tournamentEnter);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    enterTournament(const Varnholt::Model::TournamentEnter& tournamentEnter);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getTournamentRank()
    {
        return kRank.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getTournamentAccrueRank()
    {
        return kAccrueRank.Send();
    }
    // A page of `limit` rows from `offset`: the rank pages ask limit = rows on a page and
    // offset = limit x (page - 1) (RankPageOffset).
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    getTournamentRankAll(Varnholt::Model::LeagueBorder league, int32_t offset, int32_t limit)
    {
        return kRankAll.Send({static_cast<int32_t>(league), offset, limit});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    getTournamentAccrueRankAll(Varnholt::Model::LeagueBorder league, int32_t offset, int32_t limit)
    {
        return kAccrueRankAll.Send({static_cast<int32_t>(league), offset, limit});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> getTournamentShopProducts()
    {
        return kShop.Send();
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> purchase(const std::string& productId)
    {
        return kPurchase.Send({productId});
    }

    // The first row's offset of a 1-based page of `limit` rows.
    [[nodiscard]] static constexpr int32_t RankPageOffset(int32_t page, int32_t limit)
    {
        return limit * (page - 1);
    }

    static void RequestCheckEnterTournament(
        const Varnholt::Model::TournamentEnter& enter,
        std::function<void(std::shared_ptr<Varnholt::Model::TournamentEntry>)> resCallback);
};

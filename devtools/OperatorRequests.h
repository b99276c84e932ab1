#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/RankingRecords.h"
#include "model/records/User.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <memory>
#include <optional>

// The operator requests that belong to no endpoint class: they change the signed-in account on the
// server's say alone (an account the server does not mark as an operator is refused there), and
// only the operator popup sends them. Each answer is one of the three records below.
class OperatorRequests
{
public:
    // The account after a league change or a currency reset, and its season totals.
    struct OnClickAdminLeagueResult
    {
        std::optional<Varnholt::Model::User> user;
        std::optional<Varnholt::Model::BattleRecord> battleRecord;
        VH_JSON_FRIEND_RECORD(OnClickAdminLeagueResult, (user), (battleRecord))
        VH_JSON_FRIEND_RECORD_EXTERN(OnClickAdminLeagueResult)
    };
    // The season totals after the account was put back into placement.
    struct OnClickAdminHideLeagueResult
    {
        std::optional<Varnholt::Model::BattleRecord> battleRecord;
        VH_JSON_FRIEND_RECORD(OnClickAdminHideLeagueResult, (battleRecord))
        VH_JSON_FRIEND_RECORD_EXTERN(OnClickAdminHideLeagueResult)
    };
    // The account after a grant or a promotion series cancelled.
    struct OnClickAdminResult
    {
        std::optional<Varnholt::Model::User> user;
        VH_JSON_FRIEND_RECORD(OnClickAdminResult, (user))
        VH_JSON_FRIEND_RECORD_EXTERN(OnClickAdminResult)
    };

    // {0} the account's number, {1} the rank points to set (0: the currencies are granted).
    static constexpr ApiEndpoint<OnClickAdminLeagueResult> kEdit{ApiMethod::GET, "/users/{0}/edit/{1}"};
    static constexpr ApiEndpoint<OnClickAdminResult> kGrant{ApiMethod::GET, "/users/{0}/edit/0"};
    static constexpr ApiEndpoint<OnClickAdminHideLeagueResult> kHideLeague{ApiMethod::GET,
                                                                           "/users/{0}/edit/hideLeague"};
    static constexpr ApiEndpoint<OnClickAdminResult> kCancelUpgradeLeague{
        ApiMethod::GET, "/users/{0}/edit/cancelUpgradeLeague"};
    // The account's own currencies: no user number in the path.
    static constexpr ApiEndpoint<OnClickAdminLeagueResult> kResetAssets{ApiMethod::DELETE, "/users/assets"};

    // Each answers the running request, or null when the address cannot be built.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> EditRankPoint(int64_t userNum,
                                                                                   int32_t rankPoint)
    {
        return kEdit.Send({userNum, rankPoint});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> GrantCurrencies(int64_t userNum)
    {
        return kGrant.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> HideLeague(int64_t userNum)
    {
        return kHideLeague.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> CancelUpgradeLeague(int64_t userNum)
    {
        return kCancelUpgradeLeague.Send({userNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> ResetAssets()
    {
        return kResetAssets.Send();
    }
};

#pragma once

#include "model/records/Goods.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/CommunityApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The player's owned goods on the game server.
class InvenApi
{
public:
    // The whole inventory, and the tournament's start.
    struct InvenResult : CommunityRequsetResult
    {
        // Null when the server has no list for the player: the owned goods then stay as they are.
        std::optional<std::vector<Varnholt::Model::InvenGoods>> invenGoodsList;
        std::optional<engine::json::Instant> tournamentStartDtm;
        VH_JSON_FRIEND_RECORD_DERIVED(InvenResult, CommunityRequsetResult, (invenGoodsList), (tournamentStartDtm))
    };

    static constexpr ApiEndpoint<InvenResult> kInven{ApiMethod::GET, "/inven"};
    static constexpr ApiEndpoint<InvenResult> kSaveInven{ApiMethod::POST, "/inven/updateActive"};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Inven() { return kInven.Send(); }
    // Sends the list's activation choices. Goods the client made itself (num 0) are removed from
    // the caller's list first: the server never listed them.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    SaveInven(std::vector<Varnholt::Model::InvenGoods>& invenGoodsList);

    // On success the answer's goods replace the owned goods and the tournament's start is handed
    // on, then resCallback (when given) gets the result. On failure nothing changes and nothing is
    // called back (the central handling tells the player).
    static void RequestInven(std::function<void(std::shared_ptr<InvenResult>)> resCallback);
    // The same for a save, except that the tournament's start is not taken.
    static void RequestSaveInven(std::vector<Varnholt::Model::InvenGoods>& invenGoodsList,
                                 std::function<void(std::shared_ptr<InvenResult>)> resCallback);
};

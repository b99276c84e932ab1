#pragma once

#include "model/records/Goods.h"
#include "model/records/LabGoods.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/CommunityApi.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The player's owned goods and rooms (labs) on the game server. Goods types travel in paths by
// their member names.
class InvenApi
{
public:
    // The whole inventory, and the tournament's start.
    struct InvenResult : CommunityRequsetResult
    {
        // Null when the server has no list for the player: the owned goods then stay as they are.
        std::optional<std::vector<Varnholt::Model::InvenGoods>> invenGoodsList;
        std::optional<engine::json::Instant> tournamentStartDtm;
        VH_JSON_FRIEND_RECORD_DERIVED(InvenResult, CommunityRequsetResult, (invenGoodsList),
                                      (tournamentStartDtm))
        VH_JSON_FRIEND_RECORD_EXTERN(InvenResult)
    };

    // The player's rooms.
    struct LabResult
    {
        std::vector<Varnholt::Model::LabGoods> labList;
        VH_JSON_FRIEND_RECORD(LabResult, (labList))
        VH_JSON_FRIEND_RECORD_EXTERN(LabResult)
    };
    // The room just added.
    struct AddLabResult
    {
        Varnholt::Model::LabGoods labInfo;
        VH_JSON_FRIEND_RECORD(AddLabResult, (labInfo))
        VH_JSON_FRIEND_RECORD_EXTERN(AddLabResult)
    };

    static constexpr ApiEndpoint<InvenResult> kInven{ApiMethod::GET, "/inven"};
    static constexpr ApiEndpoint<InvenResult> kInvenOfType{ApiMethod::GET, "/inven/{0}"};
    static constexpr ApiEndpoint<InvenResult> kSaveInven{ApiMethod::POST, "/inven/updateActive"};
    // Using or selling spends the goods on the server: a lost answer must not be sent again.
    static constexpr ApiEndpoint<InvenResult> kUseInven{ApiMethod::GET, "/inven/use/{0}/{1}", 0, {},
                                                        ApiRepeat::Spending};
    static constexpr ApiEndpoint<InvenResult> kSellInven{ApiMethod::GET, "/inven/sell/{0}/{1}", 0, {},
                                                         ApiRepeat::Spending};
    static constexpr ApiEndpoint<LabResult> kLoadLabAll{ApiMethod::GET, "/lab/all/{0}"};
    // The avatar room and the furniture commit read LabResult, the lobby background InvenResult.
    static constexpr ApiEndpoint<LabResult> kSaveLab{ApiMethod::POST, "/lab/set/{0}"};
    static constexpr ApiEndpoint<LabResult> kSetMainLab{ApiMethod::GET, "/lab/main/{0}"};
    // A new room is bought: a lost answer must not buy a second one.
    static constexpr ApiEndpoint<AddLabResult> kAddLab{ApiMethod::GET, "/lab/new/{0}", 0, {}, ApiRepeat::Spending};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> Inven() { return kInven.Send(); }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    Inven(Varnholt::Model::GoodsType goodsType)
    {
        return kInvenOfType.Send({goodsType});
    }
    // The entry's goods type by name and its subtype.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    UseInven(const Varnholt::Model::InvenGoods& invengoods)
    {
        return kUseInven.Send({invengoods.goodsType(), invengoods.subType()});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    SellInven(const Varnholt::Model::InvenGoods& invengoods)
    {
        return kSellInven.Send({invengoods.goodsType(), invengoods.subType()});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> LoadLabAll(int64_t userNum)
    {
        return kLoadLabAll.Send({userNum});
    }
    // The room record whole, under its own keys.
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest>
    SaveLab(const Varnholt::Model::LabGoods& lab);
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> SetMainLab(int64_t labNum)
    {
        return kSetMainLab.Send({labNum});
    }
    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> AddLab(int64_t userNum)
    {
        return kAddLab.Send({userNum});
    }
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

#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"
#include "model/records/PurchaseMethod.h"
#include "model/records/RouletteRecords.h"
#include "net/api/ApiEndpoint.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The pick-up draw events.
class PickUpApi
{
public:
    // One reward of a pick-up event with its chance.
    struct PickUpEventGoods
    {
        int32_t index = 0;
        RouletteGoodsGradeData grade;
        float prob = 0.0f;
        Varnholt::Model::Goods rewardGoods;
        VH_JSON_FRIEND_RECORD(PickUpEventGoods, (index, "idx"), (grade, "gra"), (prob, "prb"),
                              (rewardGoods, "rwd"))
        VH_JSON_FRIEND_RECORD_EXTERN(PickUpEventGoods)
    };

    // A confirmed pick-up draw event: its prices by currency, period, rewards, and the banner and
    // large pictures with their hashes.
    struct PickUpEvent
    {
        int32_t eventId = 0;
        std::vector<Varnholt::Model::PurchaseMethod> purchaseMethod;
        std::vector<float> price;
        std::optional<engine::json::Instant> startDtm;
        std::optional<engine::json::Instant> endDtm;
        std::vector<PickUpEventGoods> goodsList;
        std::string bannerImage;
        std::string bannerImageHash;
        std::string bigSizeImage;
        std::string bigSizeImageHash;

        // Running while now is before the end; an event without an end is not running.
        bool IsProgress() const;

        VH_JSON_FRIEND_RECORD(PickUpEvent, (eventId, "eid"), (purchaseMethod, "pmtd"), (price, "pri"),
                              (startDtm, "bdtm"), (endDtm, "edtm"), (goodsList, "gl"), (bannerImage, "baimg"),
                              (bannerImageHash, "baihs"), (bigSizeImage, "bigimg"),
                              (bigSizeImageHash, "bigihs"))
        VH_JSON_FRIEND_RECORD_EXTERN(PickUpEvent)
    };

    // The player's rewarded steps of one pick-up event.
    struct UserPickUpEvent
    {
        int32_t eventId = 0;
        std::vector<int32_t> rewardedIndexList;
        VH_JSON_FRIEND_RECORD(UserPickUpEvent, (eventId, "eid"), (rewardedIndexList, "rlst"))
        VH_JSON_FRIEND_RECORD_EXTERN(UserPickUpEvent)
    };

    // One draw: the player's rewarded steps after it (none once the draw finished the event), what
    // it gave, and the last index drawn.
    struct PickUpResult
    {
        std::optional<UserPickUpEvent> userPickUpEvent;
        Varnholt::Model::ProvideResult provideResult;
        int32_t userPickUpLastIndex = 0;
        VH_JSON_FRIEND_RECORD(PickUpResult, (userPickUpEvent), (provideResult), (userPickUpLastIndex))
        VH_JSON_FRIEND_RECORD_EXTERN(PickUpResult)
    };

    // A draw spends the price: a lost answer must not be sent again.
    static constexpr ApiEndpoint<PickUpResult> kPickUp{
        ApiMethod::GET, "/event/pickup/{0}", 0, {}, ApiRepeat::Spending};

    [[nodiscard]] static std::shared_ptr<Morwick::Http::HttpRequest> PickUp(int32_t eventId)
    {
        return kPickUp.Send({eventId});
    }
    // One draw of the event; resCallBack (when given) gets the result. The draw screen applies it.
    static void RequestPickUp(int32_t eventId,
                              std::function<void(std::shared_ptr<PickUpResult>)> resCallBack);
};

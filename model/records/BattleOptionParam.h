#pragma once

#include "engine/json/RecordInfo.h"
#include "model/records/Goods.h"
#include "model/records/Product.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Varnholt::Model
{

// The match options every queue and room request carries: the chosen boosters and supply boxes
// the player does not own (as products) and those the player owns (as goods), the match-server
// regions best first, whether the room admits an observer, whether the sender hosts it, and the
// active perk ids.
struct BattleOptionParam
{
    std::vector<Product> products;
    std::vector<Goods> goodsList;
    std::vector<std::string> targetLocationList;
    bool useObserver = false;
    bool host = false;
    std::vector<int32_t> perkIds;

    static BattleOptionParam createFromProductIds(std::vector<Product> products,
                                                  std::vector<Goods> goodsList, std::vector<int32_t> perkList);

    bool IsUseObserver() const { return useObserver; }
    void SetUseObserver(bool value) { useObserver = value; }
    void SetGoodsList(std::vector<Goods> list) { goodsList = std::move(list); }
    void SetProductList(std::vector<Product> list) { products = std::move(list); }
    void SetPerkIds(std::vector<int32_t> list) { perkIds = std::move(list); }
    const std::vector<Goods>& GetGoodsList() const { return goodsList; }
    const std::vector<Product>& GetProducts() const { return products; }

    // The setters below return the same object, for chaining.
    BattleOptionParam& SetHost(bool isHost);
    BattleOptionParam& SetLocationList(std::vector<std::string> targetList);
    // The one location, replacing the list.
    BattleOptionParam& SetLocation(std::string targetLocation);
    // The entry; the empty text, logged, for an index outside the list.
    std::string GetLocationByIndex(int32_t idx) const;
};
VH_JSON_RECORD(BattleOptionParam, (products, "pds"), (goodsList, "gsl"), (targetLocationList, "tll"),
               (useObserver, "uob"), (host, "ht"), (perkIds, "pl"))
VH_JSON_RECORD_EXTERN(BattleOptionParam)

} // namespace Varnholt::Model

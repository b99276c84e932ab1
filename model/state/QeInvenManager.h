#pragma once

#include "engine/runtime/Subscription.h"
#include "engine/ui/EventList.h"
#include "model/records/Goods.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The player's owned goods, made anew at every sign-in (listeners of an earlier one fall silent).
// This first form holds the lists as the server sends them and answers the lookups by type; the
// goods every player owns without the server listing them join in Replace once the cosmetic and
// character tables they are named from are read. Main thread only.
class QeInvenManager
{
public:
    // The owned goods in the order received; empty after construction.
    const std::vector<Varnholt::Model::InvenGoods>& GetInvenGoodsList() const { return _invenGoodsList; }
    // The owned goods of a type, in list order.
    std::vector<Varnholt::Model::InvenGoods> GetInvenGoodsList(Varnholt::Model::GoodsType goodsType) const;
    // The first owned goods of that type and subtype (exact text), or null.
    const Varnholt::Model::InvenGoods* GetInvenGoods(Varnholt::Model::GoodsType goodsType,
                                                     std::string_view subType) const;

    // The server's list replaces the held one; raises OnUpdateInven.
    void Replace(std::vector<Varnholt::Model::InvenGoods> invenGoodsList);
    // Merges one goods: every held goods of the same type and subtype leaves, the goods is appended;
    // raises OnUpdateInven when asked.
    void Update(const Varnholt::Model::InvenGoods& invenGoods, bool isUpdate);

    [[nodiscard]] engine::Subscription AddOnUpdateInven(std::function<void()> listener)
    {
        return _onUpdateInven.Add(std::move(listener));
    }

private:
    std::vector<Varnholt::Model::InvenGoods> _invenGoodsList;
    engine::ui::EventList<> _onUpdateInven;
};

#pragma once

#include "net/api/PickUpApi.h"

#include <cstdint>
#include <optional>
#include <vector>

// What the pick-up board shows, derived from the player's first event and its progress record:
// the next pull's number and price, which goods are won, their current chances, the main prize
// and the gauge toward it. The server decides every pull; these only read its lists, which may be
// short or inconsistent, so each answers a defined value for bad input.
namespace ConfirmedPickUpBoard
{
// The board's slots; goods past them are not shown.
constexpr size_t kSlots = 10;

using Event = PickUpApi::PickUpEvent;
using Goods = PickUpApi::PickUpEventGoods;
using Progress = std::optional<std::vector<PickUpApi::UserPickUpEvent>>;

// The number of pulls made (0-based number of the next): the first record's won list length.
int32_t PullNumber(const Progress& progress);
bool IsWon(const Goods& goods, const Progress& progress);
// The goods' chance among those not yet won: prob / (1 - the won ones' prob); 0 for a won goods
// and whenever the won chances add up to 1 or more.
double Probability(const Goods& goods, const Event& event, const Progress& progress);
// The goods with the lowest chance; null for an event without goods.
const Goods* MainPrize(const Event& event);
// Won goods over (slots - 1), or 1 once the main prize is won.
double Gauge(const Event& event, const Progress& progress);

struct Price
{
    Varnholt::Model::PurchaseMethod method;
    float price = 0.0f;
};
// The price of pull `n`; none when either list is too short for it.
std::optional<Price> PriceOf(const Event& event, int32_t n);

// Applies a pull's reply to the player's lists and answers the won list from before the pull.
// A reply without a record finished the event: both lists are emptied. A missing progress list
// is created, so the next visit prices the pull the server counted; a record of another event is
// logged and changes nothing.
std::vector<int32_t> ApplyReply(std::optional<std::vector<Event>>& events, Progress& progress,
                                const PickUpApi::PickUpResult& reply);
} // namespace ConfirmedPickUpBoard

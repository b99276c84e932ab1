/*
 * Works out pull number, chances, main prize, gauge and price from the event and progress lists
 * without keeping state of its own. The queries read the won list of the first progress record
 * through WonList, and ApplyReply is the one function that changes the caller's lists after a
 * pull.
 */
#include "lobby/draw/ConfirmedPickUpBoard.h"

#include "core/QeLogger.h"

#include <algorithm>

namespace ConfirmedPickUpBoard
{
namespace
{
// Null stands for both a missing progress list and an empty one. The pointer refers into progress,
// so it is valid only until that list changes.
const std::vector<int32_t>* WonList(const Progress& progress)
{
    if (!progress || progress->empty())
        return nullptr;
    return &progress->front().rewardedIndexList;
}
} // namespace

int32_t PullNumber(const Progress& progress)
{
    const std::vector<int32_t>* won = WonList(progress);
    // Three wins give 3, which as a 0-based index picks the fourth entry in PriceOf.
    return won != nullptr ? static_cast<int32_t>(won->size()) : 0;
}

bool IsWon(const Goods& goods, const Progress& progress)
{
    const std::vector<int32_t>* won = WonList(progress);
    // The won list holds goods.index values, not positions in goodsList.
    return won != nullptr && std::find(won->begin(), won->end(), goods.index) != won->end();
}

double Probability(const Goods& goods, const Event& event, const Progress& progress)
{
    // Past this point the goods is not won, so when it belongs to the event and one is left, that
    // one is this goods.
    if (IsWon(goods, progress))
        return 0.0;
    double wonSum = 0.0;
    size_t left = 0;
    for (const Goods& each : event.goodsList)
    {
        if (IsWon(each, progress))
            wonSum += each.prob;
        else
            ++left;
    }
    // The last goods on the board is certain, whatever the single-precision chances add up to.
    if (left == 1)
        return 1.0;
    const double rest = 1.0 - wonSum;
    // Won chances of 1 or more leave nothing to share out (and no division by zero or less).
    if (rest <= 1e-9)
        return 0.0;
    // With chances 0.5, 0.3 and 0.2 and the first won, rest is 0.5 and the others become 0.6 and
    // 0.4. The cap matters when the listed chances exceed 1 in total.
    return std::min(1.0, goods.prob / rest);
}

const Goods* MainPrize(const Event& event)
{
    // On a tie the first goods in the list wins. The returned pointer refers into the event's own
    // list.
    const auto lowest = std::min_element(event.goodsList.begin(), event.goodsList.end(),
                                         [](const Goods& a, const Goods& b) { return a.prob < b.prob; });
    return lowest != event.goodsList.end() ? &*lowest : nullptr;
}

double Gauge(const Event& event, const Progress& progress)
{
    const Goods* main = MainPrize(event);
    if (main != nullptr && IsWon(*main, progress))
        return 1.0;
    int won = 0;
    for (const Goods& goods : event.goodsList)
        if (IsWon(goods, progress))
            ++won;
    // The divisor is 9, so three wins give about 0.33 and nine fill the gauge; the cap holds it at
    // 1 for longer lists.
    return std::min(1.0, static_cast<double>(won) / static_cast<double>(kSlots - 1));
}

std::optional<Price> PriceOf(const Event& event, int32_t n)
{
    // Method and price are parallel lists read at the same index, so both lengths are checked.
    if (n < 0 || static_cast<size_t>(n) >= event.price.size() ||
        static_cast<size_t>(n) >= event.purchaseMethod.size())
        return std::nullopt;
    return Price{event.purchaseMethod[static_cast<size_t>(n)], event.price[static_cast<size_t>(n)]};
}

std::vector<int32_t> ApplyReply(std::optional<std::vector<Event>>& events, Progress& progress,
                                const PickUpApi::PickUpResult& reply)
{
    if (!reply.userPickUpEvent)
    {
        // The lists are emptied but the optionals stay set, so callers see an empty list rather
        // than a missing one.
        if (events)
            events->clear();
        if (progress)
            progress->clear();
        return {};
    }
    if (!progress)
        progress.emplace();
    // First record for the player: it is stored as received, and the won list from before the pull
    // is empty.
    if (progress->empty())
    {
        progress->push_back(*reply.userPickUpEvent);
        return {};
    }
    const auto record = std::find_if(progress->begin(), progress->end(),
                                     [&](const PickUpApi::UserPickUpEvent& each)
                                     { return each.eventId == reply.userPickUpEvent->eventId; });
    if (record == progress->end())
    {
        QeLogger::LogError(
            "[QeUIL_TechnologyPart_ConfirmedPickUp.OnClick_Btn_Gacha_One] idx2 is smaller than 0");
        return {};
    }
    // Taken out before the record is overwritten, which would lose it. If it was [2] and the reply
    // holds [2, 5], comparing the two shows 5 as the new win.
    std::vector<int32_t> before = std::move(record->rewardedIndexList);
    *record = *reply.userPickUpEvent;
    return before;
}
} // namespace ConfirmedPickUpBoard

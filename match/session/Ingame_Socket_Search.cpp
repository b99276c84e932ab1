/*
 * Sends the search and scouting requests and keeps SearchResultList, the queue from which search
 * results are read one at a time. A successful search goes through EnqueueSearchResult, which
 * either stores an urgent result and interrupts the walk, or drains what is still queued, applies
 * the new abilities and then stores the result. GetSearchResult hands results out from the front,
 * and RemoveSearchResult empties the queue without applying anything. Scouting replies bypass the
 * queue and go straight into the game and player contexts.
 */
#include "core/QeLogger.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/MapRecordsLookups.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "match/Ingame.h"
#include "match/hud/Ingame_Basic.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/SearchManager.h"

#include <utility>

namespace M = Varnholt::Model;

// The rows of searching and scouting.
namespace IngameActions
{
inline constexpr IngameAction StartSearch{IngameCatalogue::StartSearch, "StartSearch"};
// Refusals of an item search are reported under the plain search's tag.
inline constexpr IngameAction StartItemSearch{IngameCatalogue::StartItemSearch, "StartSearch"};
inline constexpr IngameAction Reconnoiter{IngameCatalogue::Reconnoiter, "reconnoiter"};
inline constexpr IngameAction FindEverythingLocation{IngameCatalogue::EverythingLocation, "EverythingLocation"};
} // namespace IngameActions

namespace
{
std::string ResultTypeName(BattleSearchResultType type)
{
    // A value that has no enum name is logged as "?".
    return std::string(engine::Enum<BattleSearchResultType>::Name(type, "?"));
}
// The player's figures from a search result: the ability record, then offence and defence. The
// ability is marked applied in the result, so the full record that comes with it at the end of
// the walk does not apply it again.
void ApplySearchAbilities(M::SearchResult& result)
{
    if (!result.me || Ingame::inst == nullptr)
        return;
    PlayerContext& player = Ingame::inst->player();
    if (result.me->characterAbility)
        player.UpdateCharacterAbility(*result.me->characterAbility);
    player.UpdateBattleAbility(result.me->CharacterOffence, result.me->CharacterDefence);
}

} // namespace

void Ingame_Socket::StartSearch()
{
    (void)IngameActions::StartSearch.Send(
        *this,
        {.succeeded = [](Ingame_Socket& facade, M::SearchResult& result) { facade.EnqueueSearchResult(std::move(result)); },
         .failed =
             [](Ingame_Socket&)
         {
             // With no result coming, nothing would be queued for this walk, so the search is
             // cancelled here.
             if (SearchManager* search = SearchManager::Instance())
                 search->CancelSearch();
             QeLogger::LogError("[Ingame_Socket.StartSearch] no search result");
         }});
}

void Ingame_Socket::StartItemSearch(const M::FieldItem& fieldItem)
{
    // A refusal only reports: the walk goes on and the retry waits for a result.
    (void)IngameActions::StartItemSearch.Send(
        *this,
        {.succeeded = [](Ingame_Socket& facade, M::SearchResult& result) { facade.EnqueueSearchResult(std::move(result)); }},
        fieldItem.item, fieldItem.fieldItemCode);
}

// On the ordinary path the queue ends up holding just this result, because everything older is
// drained first.
void Ingame_Socket::EnqueueSearchResult(M::SearchResult result)
{
    // Stamped ahead of the branch, so urgent and ordinary results both carry their time of
    // receipt.
    result.receiveTime = static_cast<float>(engine::Time::GameTime());

    // A result that cannot wait for the walk: shown as soon as the walk is cut short, nothing of
    // it applied now.
    const bool urgent =
        SearchResultList.empty() &&
        ((result.searchResultType == BattleSearchResultType::ENCOUNTER_ENEMY && M::ActionResultLookups::enemyFightResult(result) != nullptr &&
          M::ActionResultLookups::EnemyFirstAttck(result)) ||
         result.searchResultType == BattleSearchResultType::TRAP);
    // An empty queue is part of the test. A TRAP arriving on an empty queue is stored and
    // interrupts the walk; the same TRAP arriving behind a waiting EXP_ACQUISITION takes the
    // ordinary path, so the older entry is drained and the trap's abilities are applied at once.
    if (urgent)
    {
        // Read before the move, since the result must not be relied on afterwards.
        const BattleSearchResultType type = result.searchResultType;
        SearchResultList.push_back(std::move(result));
        // The result is queued before the interrupt, so code that reacts to the interrupt can
        // already fetch it.
        if (SearchManager* search = SearchManager::Instance())
            search->Interrupt(type);
        return;
    }

    // Older results still queued are stale: only their side effects happen.
    while (!SearchResultList.empty())
    {
        // Taken off the queue before its side effects run, so those never see the stale entry
        // still waiting.
        M::SearchResult stale = std::move(SearchResultList.front());
        SearchResultList.erase(SearchResultList.begin());
        DrainStaleSearchResult(stale);
    }

    // The popup and the abilities both read the result, so they must come before the move into the
    // queue.
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
        popup->SetPreviewItemData(result.itemList);
    ApplySearchAbilities(result);
    SearchResultList.push_back(std::move(result));
}

size_t Ingame_Socket::p_searchResultCount() const
{
    return SearchResultList.size();
}

// Appends without a time stamp, draining, interrupt or ability update. Through this path the queue
// can hold several results, in the order they were added.
void Ingame_Socket::QueueSearchResultAsIs(M::SearchResult result)
{
    SearchResultList.push_back(std::move(result));
}

// Traps and experience leave only a line in the action log, dead bodies are abandoned, and the
// remaining types leave no more than the diagnostic line.
void Ingame_Socket::DrainStaleSearchResult(const M::SearchResult& stale)
{
    QeLogger::Log("[Ingame_Socket.EnqueueSearchResult] drain {0}", ResultTypeName(stale.searchResultType));
    switch (stale.searchResultType)
    {
    case BattleSearchResultType::TRAP:
        if (Ingame_Basic::Instance() != nullptr)
        {
            // A result without a trap record still gets its damage line, with an empty trap name.
            const std::string trapName = stale.trap ? M::InstalledTrapLookups::ItemData(*stale.trap).GetItemName() : std::string();
            const std::string format = "[트랩] {0}에 의해 {1}의 피해를 입었습니다";
            // {0} takes the trap name and {1} the damage; if formatting fails, the raw template is
            // logged instead.
            MakeActionLog(engine::TryFormat(format, trapName, stale.damage).value_or(format));
        }
        break;
    case BattleSearchResultType::FIND_DEAD_ENEMY:
        AbandonDeadEnemy();
        break;
    case BattleSearchResultType::FIND_DEAD_MONSTER:
        AbandonDeadMonster();
        break;
    case BattleSearchResultType::EXP_ACQUISITION:
        if (Ingame_Basic::Instance() != nullptr)
            MakeActionLog(LocalizationDB::Dynamic("[C9C9C9][FFFFFF]경험치[-]를 획득했습니다"));
        break;
    default:
        break;
    }
}

// Hands out the oldest result and removes it, so each one is delivered once; an empty queue gives
// nullopt.
std::optional<M::SearchResult> Ingame_Socket::GetSearchResult()
{
    if (SearchResultList.empty())
        return std::nullopt;
    M::SearchResult oldest = std::move(SearchResultList.front());
    SearchResultList.erase(SearchResultList.begin());
    return oldest;
}

void Ingame_Socket::RemoveSearchResult()
{
    // The index only numbers the log lines: three waiting results are logged as 0, 1 and 2, though
    // the front entry is the one removed each time. Unlike draining, this runs no side effects.
    for (size_t index = 0; !SearchResultList.empty(); ++index)
    {
        QeLogger::LogWarning("Clear remaining searchResults[{0}] type = {1}", index,
                             ResultTypeName(SearchResultList.front().searchResultType));
        SearchResultList.erase(SearchResultList.begin());
    }
}

// ---- Scouting ----

void Ingame_Socket::Reconnoiter(ReconCallback callback)
{
    (void)IngameActions::Reconnoiter.Send(
        *this,
        {.succeeded =
             [callback = std::move(callback)](Ingame_Socket&, M::ReconResult& result)
         {
             // Nobody seen: nothing changes and nobody is told.
             if (!result.enemyInformations || result.enemyInformations->empty())
                 return;
             // An absent silence set becomes an empty list, so the mute list and the callback get
             // a list either way.
             const std::vector<M::SilenceSet> silence = result.silenceSet.value_or(std::vector<M::SilenceSet>{});
             if (Ingame::inst != nullptr)
             {
                 Ingame::inst->game().EnemyUpdatedbyRecon(*result.enemyInformations);
                 Ingame::inst->player().UpdateMuteList(silence);
             }
             // Called after the contexts are updated, so the callback sees the new state; it also
             // runs when there is no Ingame instance.
             if (callback)
                 callback(result.reconCount, silence);
         }});
}

void Ingame_Socket::FindEverythingLocation(int32_t varietyLocation)
{
    // Zero stands for no location, so no request is sent.
    if (varietyLocation == 0)
        return;
    QeLogger::Log("[Ingame_Socket.FindEverythingLocation] {0}",
                  std::string(engine::Enum<M::VarietyLocation>::Name(static_cast<M::VarietyLocation>(varietyLocation),
                                                                  std::to_string(varietyLocation))));
    (void)IngameActions::FindEverythingLocation.Send(
        *this,
        {.succeeded =
             [](Ingame_Socket&, M::EverythingLocation& result)
         {
             if (Ingame::inst != nullptr)
                 Ingame::inst->game().UpdateEverythingLocations(result);
         }},
        varietyLocation);
}

void Ingame_Socket::ViewFieldSkill(M::VarietyLocation location)
{
    // Public marks are not requested from here; ApplyFieldSkillResult announces them by chat
    // instead.
    if (location == M::VarietyLocation::PublicMark)
        return;
    FindEverythingLocation(static_cast<int32_t>(location));
}

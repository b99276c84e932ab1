/*
 * Tells whether a pass quest is reserved for the paid pass, by combining its renewal type with its
 * quest table row.
 */
#include "data/lookups/QuestProgressLookups.h"

#include "data/GameDB.h"
#include "data/tables/QuestDB.h"

namespace Varnholt::Model
{

bool QuestProgressLookups::IsPaidIpassQuest(const QuestProgress& quest)
{
    // Other quests leave here without a table search.
    if (!QuestTypeExtention::IsIlvennePassQuest(quest.renewalType))
        return false;
    const QuestData* row = GameDB::TableOf(GameDB::quest).Find(quest.questId);
    return row != nullptr && row->questTarget == QuestTarget::ILVENNE_PAID;
}

} // namespace Varnholt::Model

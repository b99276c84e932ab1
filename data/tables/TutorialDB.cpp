/*
 * Answers tutorial questions from two lists: rewards loaded with the table and player states set
 * later through a const method. Until the states are set, no tutorial counts as cleared.
 */
#include "data/tables/TutorialDB.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"
#include "data/tables/GameTable.h"
#include "net/api/RestApi.h"

using Varnholt::Model::UserTutorial;

void TutorialDB::Set_UserTutorial(const Varnholt::Net::REST::Tutorial_List* list) const
{
    if (list == nullptr)
    {
        QeLogger::LogError("Tutorial_List is null.");
        return;
    }
    // Replaces the former states as a whole. The source is const, so it is copied and the table
    // does not depend on `list` afterwards; pointers from earlier Find_UserTutorial calls must not
    // be used any more.
    _lstUserTutorial = list->userTutorialList;
}

const UserTutorial* TutorialDB::Find_UserTutorial(int32_t tutorialNum) const
{
    if (!_lstUserTutorial)
        return nullptr;
    return GameTable::FindFirst(*_lstUserTutorial, [tutorialNum](const UserTutorial& row)
                                { return row.tutorialNum == tutorialNum; });
}

const TutorialTransmit* TutorialDB::Find_TutorialReward(int32_t tutorialNum) const
{
    return GameTable::FindFirst(lstReward, [tutorialNum](const TutorialTransmit& row)
                                { return row.tutorialNum == tutorialNum; });
}

bool TutorialDB::IsClearTutorial(int32_t tutorialNum) const
{
    if (tutorialNum == 0)
        return false;
    const UserTutorial* state = Find_UserTutorial(tutorialNum);
    return state != nullptr && state->cleared;
}

// The one reading and writing of the records the header declares.
VH_JSON_RECORD_INSTANTIATE(TutorialTransmit)
VH_JSON_RECORD_INSTANTIATE(TutorialDB::Model)

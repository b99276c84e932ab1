/*
 * Defines the chat restriction accessors of the start-of-match state and instantiates the JSON
 * code for the records declared in the header.
 */
#include "model/records/MatchStartRecords.h"

#include "engine/json/Record.h"
#include "core/QeLogger.h"

namespace Varnholt::Model
{

void MyInfoData::SetChatRestricted(bool flag)
{
    // Stored before the log call, so the line shows the new value: SetChatRestricted(true) on a
    // fresh record logs true, not the initial false.
    isChatRestricted = flag;
    QeLogger::DebugHighlight("[MyInfoData.SetChatRestricted] this.isChatRestricted = {0}", isChatRestricted);
}

bool MyInfoData::GetChatRestricted() const
{
    QeLogger::DebugHighlight("[MyInfoData.GetChatRestricted] this.isChatRestricted = {0}", isChatRestricted);
    return isChatRestricted;
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

// The list pairs with the extern lines in the header: a record added there needs its line here
// too, and a derived room reply has its own entry besides that of BaseRoomResult.
VH_JSON_RECORD_INSTANTIATE(MyInfoData)
VH_JSON_RECORD_INSTANTIATE(BattleStatusResult)
VH_JSON_RECORD_INSTANTIATE(BaseRoomResult)
VH_JSON_RECORD_INSTANTIATE(CreatePrivateRoomResult)
VH_JSON_RECORD_INSTANTIATE(CreateReadyRoomResult)
VH_JSON_RECORD_INSTANTIATE(CreateTeamRoomResult)
VH_JSON_RECORD_INSTANTIATE(JoinMatchedRoomResult)
VH_JSON_RECORD_INSTANTIATE(JoinPrivateRoomResult)
VH_JSON_RECORD_INSTANTIATE(JoinReadyRoomResult)
VH_JSON_RECORD_INSTANTIATE(ReloadTeamResult)
VH_JSON_RECORD_INSTANTIATE(JoinRoomResult)
VH_JSON_RECORD_INSTANTIATE(JoinRankUsers)
VH_JSON_RECORD_INSTANTIATE(BattleTime)
VH_JSON_RECORD_INSTANTIATE(ChangeCharacter)
VH_JSON_RECORD_INSTANTIATE(ChangeEnterCharacter)
VH_JSON_RECORD_INSTANTIATE(ReadyResult)
VH_JSON_RECORD_INSTANTIATE(ReadyStatusResult)
VH_JSON_RECORD_INSTANTIATE(ChatModel)
VH_JSON_RECORD_INSTANTIATE(GameEndNotice)
VH_JSON_RECORD_INSTANTIATE(SystemShutDownInfo)
VH_JSON_RECORD_INSTANTIATE(ExceptionResult)

} // namespace Varnholt::Model

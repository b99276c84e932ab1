#include "model/records/TaskSummary.h"

#include "engine/json/Record.h"
#include "data/text/LocalizationDB.h"
#include "model/records/MatchEnumExtensions.h"

namespace Varnholt::Model
{

std::string TaskSummary::GetTaskName() const
{
    const std::string kind(
        engine::Enum<ActType>::Name(actType, std::to_string(engine::Enum<ActType>::ToUnderlying(actType))));
    return kind + " " + LocalizationDB::StringFormat("{0}장", actNum);
}

std::string TaskSummary::GetTaskNameStartTerm() const
{
    return ActTypeExtension::GetName(startTermActType) + " " + LocalizationDB::StringFormat("{0}장", actNum);
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(TaskSummary)

} // namespace Varnholt::Model

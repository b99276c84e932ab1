/*
 * Builds a task's heading from its act kind, a space and the localised chapter number.
 */
#include "data/lookups/TaskSummaryLookups.h"

#include "data/lookups/MatchEnumLookups.h"
#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

std::string TaskSummaryLookups::GetTaskName(const TaskSummary& summary)
{
    // The name is copied into a string within this statement, because the temporary number text
    // passed as the second argument is gone once the statement ends.
    const std::string kind(engine::Enum<ActType>::Name(
        summary.actType, std::to_string(engine::Enum<ActType>::ToUnderlying(summary.actType))));
    return kind + " " + LocalizationDB::StringFormat("{0}장", summary.actNum);
}

std::string TaskSummaryLookups::GetTaskNameStartTerm(const TaskSummary& summary)
{
    return ActTypeExtension::GetName(summary.startTermActType) + " " +
           LocalizationDB::StringFormat("{0}장", summary.actNum);
}

} // namespace Varnholt::Model

#include "model/records/TaskInfo.h"

#include "engine/json/Record.h"
#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

namespace
{

std::string PracticeText(int32_t taskNum, const char* part)
{
    return LocalizationDB::Dynamic("Game_Practice/" + std::to_string(taskNum) + "/" + part);
}

} // namespace

std::string TaskInfo::GetTitle() const
{
    return PracticeText(taskNum, "Title");
}

std::string TaskInfo::GetDesc() const
{
    return PracticeText(taskNum, "Desc");
}

std::string TaskInfo::GetGoal() const
{
    return PracticeText(taskNum, "Goal");
}

} // namespace Varnholt::Model

// The one reading and writing of the records the header declares.
namespace Varnholt::Model
{

VH_JSON_RECORD_INSTANTIATE(TaskInfo)
VH_JSON_RECORD_INSTANTIATE(TaskReward)

} // namespace Varnholt::Model

/*
 * Looks up the title, description and goal of a practice task, all through one helper that builds
 * the key from the task number.
 */
#include "data/lookups/TaskInfoLookups.h"

#include "data/text/LocalizationDB.h"

namespace Varnholt::Model
{

namespace
{

// For task 3 and the part "Goal" the key is "Game_Practice/3/Goal".
std::string PracticeText(int32_t taskNum, const char* part)
{
    return LocalizationDB::Dynamic("Game_Practice/" + std::to_string(taskNum) + "/" + part);
}

} // namespace

std::string TaskInfoLookups::GetTitle(const TaskInfo& task)
{
    return PracticeText(task.taskNum, "Title");
}

std::string TaskInfoLookups::GetDesc(const TaskInfo& task)
{
    return PracticeText(task.taskNum, "Desc");
}

std::string TaskInfoLookups::GetGoal(const TaskInfo& task)
{
    return PracticeText(task.taskNum, "Goal");
}

} // namespace Varnholt::Model

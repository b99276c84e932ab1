#pragma once

#include "model/records/TaskInfo.h"

#include <string>

namespace Varnholt::Model
{

struct TaskInfoLookups
{
    // "Game_Practice/{taskNum}/Title", ".../Desc" and ".../Goal", looked up.
    static std::string GetTitle(const TaskInfo& task);
    static std::string GetDesc(const TaskInfo& task);
    static std::string GetGoal(const TaskInfo& task);
};

} // namespace Varnholt::Model

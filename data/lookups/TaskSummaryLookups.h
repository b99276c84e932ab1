#pragma once

#include "model/records/TaskSummary.h"

#include <string>

namespace Varnholt::Model
{

struct TaskSummaryLookups
{
    // The kind's plain member name and the chapter text.
    static std::string GetTaskName(const TaskSummary& summary);
    // The term's first kind by its display name, and the chapter text.
    static std::string GetTaskNameStartTerm(const TaskSummary& summary);
};

} // namespace Varnholt::Model

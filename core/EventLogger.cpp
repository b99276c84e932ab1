/*
 * Joins a hook's name and its fields into one debug line, and returns before building any text
 * when logging is off.
 */
#include "core/EventLogger.h"

void EventLogger::Record(std::string_view hook, std::initializer_list<Field> fields)
{
    if (!QeLogger::Enabled())
        return;
    std::string line = "[EventLogger] " + std::string(hook);
    bool first = true;
    for (const auto& [name, value] : fields)
    {
        line += first ? " " : ", ";
        first = false;
        line += std::string(name) + "=" + value;
    }
    QeLogger::Debug(QeLogMessage(line));
}

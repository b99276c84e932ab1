/*
 * Looks up a story's body text and its script resource by the script name, keeping no result
 * between calls.
 */
#include "story/host/QeStoryInfo.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "resources/QeResourceManager.h"

std::string QeStoryInfo::GetBodyText() const
{
    return LocalizationDB::Dynamic(scriptName);
}

bool QeStoryInfo::IsValidScript() const
{
    if (QeResourceManager::Instance().IsExistResource(scriptName + ".quil"))
        return true;
    QeLogger::SimpleTrace(scriptName + " is Invalid Script");
    return false;
}

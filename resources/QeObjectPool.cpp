/*
 * Connects the pool template to its surroundings: template loads go to the resource manager's
 * prefab cache, errors and warnings to the logger.
 */
#include "resources/QeObjectPool.h"

#include "core/QeLogger.h"
#include "resources/QeResourceManager.h"

namespace pool_detail
{

std::shared_ptr<engine::ObjectTemplate> LoadTemplate(const std::string& fileName)
{
    return QeResourceManager::Instance().LoadPrefab(fileName, QeE_PRELOAD_TYPE::None);
}

void ReportError(const std::string& text)
{
    QeLogger::LogError(text);
}

void ReportWarning(const std::string& text)
{
    QeLogger::LogWarning(text);
}

} // namespace pool_detail

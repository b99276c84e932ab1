/*
 * Holds one process-wide set of key texts behind a mutex; readers receive a copy, so a later
 * Configure leaves texts already taken unchanged.
 */
#include "core/LocalStoreKeys.h"

#include <mutex>
#include <utility>

namespace
{

std::mutex& KeysMutex()
{
    static std::mutex mutex;
    return mutex;
}

LocalStoreKeys& Keys()
{
    static LocalStoreKeys keys;
    return keys;
}

} // namespace

LocalStoreKeys LocalStoreKeys::Current()
{
    std::lock_guard lock(KeysMutex());
    return Keys();
}

void LocalStoreKeys::Configure(LocalStoreKeys keys)
{
    std::lock_guard lock(KeysMutex());
    Keys() = std::move(keys);
}

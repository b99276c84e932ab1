#include "engine/threading/MainThread.h"

#include <thread>

namespace
{
// Static initialisation of the program's own objects runs on the main thread before main().
const std::thread::id kMainThread = std::this_thread::get_id();
} // namespace

bool engine::IsMainThread()
{
    return std::this_thread::get_id() == kMainThread;
}

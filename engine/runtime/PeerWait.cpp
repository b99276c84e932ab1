#include "engine/runtime/PeerWait.h"

namespace engine
{

std::atomic<int>& PeerWait::Counter()
{
    // One count for the process, whichever library holds the waits.
    static std::atomic<int> count{0};
    return count;
}

} // namespace engine

#include "core/QeSingleton.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<void (*)()>& Resets()
{
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void singleton_detail::RememberForTests(void (*reset)())
{
    std::vector<void (*)()>& resets = Resets();
    if (std::find(resets.begin(), resets.end(), reset) == resets.end())
        resets.push_back(reset);
}

void QeResetSingletonsForTests()
{
    // A copy: a manager's destructor may reach another singleton and make it afresh, which adds to
    // the list; that one goes at the next reset.
    const std::vector<void (*)()> resets = Resets();
    for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset)
        (*reset)();
}

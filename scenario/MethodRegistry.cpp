#include "scenario/MethodRegistry.h"

#include "scenario/methods/IntroMethods.h"
#include "scenario/methods/TutorialGuidanceMethods.h"

#include <initializer_list>
#include <vector>

namespace Scenario
{

std::span<const MethodFactory> MethodRegistry::Namespace(std::string_view name)
{
    if (name == kRoot)
        return RootMethods();
    if (name == kIntro)
        return IntroMethods();
    if (name == kTutorial)
        return TutorialMethods();
    return {};
}

bool MethodRegistry::IsNamespace(std::string_view name)
{
    return name == kRoot || name == kIntro || name == kTutorial;
}

namespace
{
// One namespace's table made of the lists its halves keep beside their methods, in this order.
std::vector<MethodFactory> Concatenated(std::initializer_list<std::span<const MethodFactory>> lists)
{
    std::vector<MethodFactory> all;
    for (const std::span<const MethodFactory> list : lists)
        all.insert(all.end(), list.begin(), list.end());
    return all;
}
} // namespace

// The intro methods are the scripted opening's (scenario/methods/IntroMethods.cpp).
std::span<const MethodFactory> IntroMethods()
{
    return IntroMethodTable();
}

// The match set-up and control first, then the guidance.
std::span<const MethodFactory> TutorialMethods()
{
    static const std::vector<MethodFactory> table = Concatenated({
        TutorialMatchMethods(),
        TutorialGuidanceMethods(),
    });
    return table;
}

} // namespace Scenario

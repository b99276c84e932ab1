#include "scenario/MethodRegistry.h"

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

// The intro methods come with the scripted opening; until then their namespace registers nothing.
std::span<const MethodFactory> IntroMethods()
{
    return {};
}

// The tutorial namespace is written by families: each adds its list here, in the program's order.
std::span<const MethodFactory> TutorialMethods()
{
    static const std::vector<MethodFactory> table = []
    {
        std::vector<MethodFactory> all;
        for (const std::span<const MethodFactory> family : {
                 TutorialGuidanceMethods(),
             })
            all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return table;
}

} // namespace Scenario

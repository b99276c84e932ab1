#include "scenario/MethodRegistry.h"

#include "scenario/methods/IntroMethods.h"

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

// The intro methods are the scripted opening's (scenario/methods/IntroMethods.cpp).
std::span<const MethodFactory> IntroMethods()
{
    return IntroMethodTable();
}

// The tutorial methods come with the tutorial matches; until then their namespace registers
// nothing.
std::span<const MethodFactory> TutorialMethods()
{
    return {};
}

} // namespace Scenario

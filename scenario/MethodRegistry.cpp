#include "scenario/MethodRegistry.h"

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

// The intro and tutorial methods come with the scripted opening and the tutorial matches; until
// then their namespaces register nothing.
std::span<const MethodFactory> IntroMethods()
{
    return {};
}

std::span<const MethodFactory> TutorialMethods()
{
    return {};
}

} // namespace Scenario

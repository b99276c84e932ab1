#pragma once

#include "scenario/ScenarioMethod.h"

#include <span>
#include <string_view>

namespace Scenario
{

// The method classes of the program by namespace, without reflection: each namespace has one fixed
// table of factories in the program's order, written beside its methods.
class MethodRegistry
{
public:
    static constexpr std::string_view kRoot = "Scenario.ScenarioMethods";
    static constexpr std::string_view kIntro = "Scenario.ScenarioMethods.Intro";
    static constexpr std::string_view kTutorial = "Scenario.ScenarioMethods.Tutorial";

    // The factories of exactly that namespace (nested namespaces are others); empty for a name that
    // is no namespace of methods.
    [[nodiscard]] static std::span<const MethodFactory> Namespace(std::string_view name);
    [[nodiscard]] static bool IsNamespace(std::string_view name);
};

// The tables, defined with their methods.
std::span<const MethodFactory> RootMethods();
std::span<const MethodFactory> IntroMethods();
std::span<const MethodFactory> TutorialMethods();
// The halves of the tutorial namespace: the match set-up and control, ...
std::span<const MethodFactory> TutorialMatchMethods();

} // namespace Scenario

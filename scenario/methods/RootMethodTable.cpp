/*
 * Lists the root methods as a fixed table of factories and hands it out as a span. The classes
 * come from three headers, and the table holds only pointers to MakeMethod instantiations, so
 * building it constructs no method.
 */
#include "scenario/MethodRegistry.h"
#include "scenario/methods/FlowMethods.h"
#include "scenario/methods/PresentationMethods.h"
#include "scenario/methods/ScreenMethods.h"

#include <array>

namespace Scenario
{

// The namespace "Scenario.ScenarioMethods" in the program's order: flow control first, then the
// presentation methods.
std::span<const MethodFactory> RootMethods()
{
    using namespace ScenarioMethods;
    // Static storage keeps the returned span valid after the function ends; a plain local array
    // would leave it dangling. The array's size is deduced, so adding a method takes just one new
    // entry.
    static constexpr std::array kTable{
        &MakeMethod<Condition>,    &MakeMethod<Loop>,         &MakeMethod<Parallel>,
        &MakeMethod<Switch>,       &MakeMethod<Sync>,         &MakeMethod<End>,
        &MakeMethod<MethodLoader>, &MakeMethod<ScenarioLoad>, &MakeMethod<SceneLoad>,
        &MakeMethod<EventTracker>, &MakeMethod<GameResult>,   &MakeMethod<Wait>,
        &MakeMethod<Skip>,         &MakeMethod<KeyControl>,   &MakeMethod<IntroControl>,
        &MakeMethod<Bgm>,          &MakeMethod<BgmOff>,       &MakeMethod<Se>,
        &MakeMethod<Img>,          &MakeMethod<ImgAlpha>,     &MakeMethod<ImgColor>,
        &MakeMethod<ImgMove>,      &MakeMethod<ImgRotate>,    &MakeMethod<ImgSize>,
        &MakeMethod<Noise>,        &MakeMethod<Shake>,        &MakeMethod<Door>,
        &MakeMethod<Dialogue>,     &MakeMethod<Conversation>, &MakeMethod<Choice>,
        &MakeMethod<FadeIn>,       &MakeMethod<FadeOut>,      &MakeMethod<FogAlpha>,
        &MakeMethod<FogColor>,
    };
    return kTable;
}

} // namespace Scenario

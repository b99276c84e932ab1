#include "match/scenario/ScenarioLayerComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "match/presentation/DoorAnimationManager.h"
#include "match/scenario/ScenarioScreenWidgets.h"
#include "match/scenario/SkipUI.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterScenarioLayerComponents()
{
    RegisterOnce<ScenarioUI::FadeUI>("FadeUI");
    RegisterOnce<ScenarioUI::FogUI>("FogUI");
    RegisterOnce<ScenarioUI::IntroUI>("IntroUI");
    RegisterOnce<SkipUI>("SkipUI");
    // The match screen registers its door with its panels; the layer is made before the screen.
    RegisterOnce<DoorAnimationManager>("DoorAnimationManager");
}

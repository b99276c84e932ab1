/*
 * Enters the component kinds of the loading steps and their helper objects in the component
 * factory, each under the text of its class name. RegisterOnce guards every entry, so repeated
 * calls add nothing.
 */
#include "startup/steps/LoadingStepComponents.h"

#include "core/InternetReachabilityVerifier.h"
#include "core/QePushInit.h"
#include "data/text/SwearWordManager.h"
#include "engine/runtime/ComponentFactory.h"
#include "resources/QeTextureLoader.h"
#include "startup/steps/QeUIS_Step_DetermineServer.h"
#include "startup/steps/QeUIS_Step_GameDBLoad.h"
#include "startup/steps/QeUIS_Step_GameTextLoad.h"
#include "startup/steps/QeUIS_Step_InitalizePlugin.h"
#include "startup/steps/QeUIS_Step_Logo.h"
#include "startup/steps/QeUIS_Step_OBB.h"
#include "startup/steps/QeUIS_Step_PromotionInfoLoad.h"
#include "startup/steps/QeUIS_Step_Push.h"
#include "startup/steps/QeUIS_Step_ScenarioRequest.h"

namespace
{
// The name alone decides: if it is already taken, the earlier registration stays, even if it was
// made for another type. The result of Register is dropped, so a refused registration goes
// unnoticed here.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterLoadingStepComponents()
{
    // Each text is the key under which the factory knows the kind, so renaming a class must not
    // change it without the layouts that use it.
    RegisterOnce<QeUIS_Step_OBB>("QeUIS_Step_OBB");
    RegisterOnce<QeUIS_Step_Logo>("QeUIS_Step_Logo");
    RegisterOnce<QeUIS_Step_DetermineServer>("QeUIS_Step_DetermineServer");
    RegisterOnce<QeUIS_Step_InitalizePlugin>("QeUIS_Step_InitalizePlugin");
    RegisterOnce<QeUIS_Step_GameTextLoad>("QeUIS_Step_GameTextLoad");
    RegisterOnce<QeUIS_Step_GameDBLoad>("QeUIS_Step_GameDBLoad");
    RegisterOnce<QeUIS_Step_PromotionInfoLoad>("QeUIS_Step_PromotionInfoLoad");
    RegisterOnce<QeUIS_Step_ScenarioRequest>("QeUIS_Step_ScenarioRequest");
    RegisterOnce<QeUIS_Step_Push>("QeUIS_Step_Push");
    RegisterOnce<SwearWordManager>("SwearWordManager");
    RegisterOnce<InternetReachabilityVerifier>("InternetReachabilityVerifier");
    RegisterOnce<QePushInit>("QePushInit");
    // The promotion step's picture loader.
    RegisterOnce<QeTextureLoader>("QeTextureLoader");
}

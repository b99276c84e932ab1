/*
 * Registers the start-up steps that stand outside both step queues, skipping names the factory
 * already holds.
 */
#include "startup/steps/OutsideStepComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "startup/steps/QeUIS_Step_SelectServer.h"
#include "startup/steps/QeUIS_Step_TermsAgree.h"
#include "startup/steps/QeUIS_Step_VersionTextDown.h"

namespace
{
// The anonymous namespace keeps this template local to its source, so a helper of the same name
// elsewhere does not clash with it.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterOutsideStepComponents()
{
    RegisterOnce<QeUIS_Step_VersionTextDown>("QeUIS_Step_VersionTextDown");
    RegisterOnce<QeUIS_Step_TermsAgree>("QeUIS_Step_TermsAgree");
    RegisterOnce<QeUIS_Step_InitKelvo>("QeUIS_Step_InitKelvo");
    RegisterOnce<QeUIS_Step_SelectServer>("QeUIS_Step_SelectServer");
}

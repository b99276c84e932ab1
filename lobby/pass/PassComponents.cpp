/*
 * Registers the pass's UI component classes with the component factory under their class names,
 * then runs the Register functions of the detail screen and the archive. The factory is asked
 * about a name before an entry is made, so a name that is already present stays as it is.
 */
#include "lobby/pass/PassComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/pass/QeUIL_IlvennePassArchive.h"
#include "lobby/pass/QeUIL_IlvennePassCompensation.h"
#include "lobby/pass/QeUIL_IlvennePassDetail.h"
#include "lobby/pass/QeUIL_IlvennePassPaidPopup.h"
#include "lobby/pass/QeUIL_IlvennePassRewardCells.h"
#include "lobby/pass/QeUIL_IlvennePassStoryArchivePopup.h"
#include "lobby/pass/QeUIL_IlvennePassStoryPopup.h"
#include "lobby/pass/QeUIL_IlvennePassVHPassPopup.h"

namespace
{
// The name is passed as text beside the type, so nothing ties the two together: a renamed class
// needs both changed in the calls below.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterPassComponents()
{
    RegisterOnce<QeUIL_IlvennePassDetail>("QeUIL_IlvennePassDetail");
    RegisterOnce<QeUIL_IlvennePassStoryArchivePopup>("QeUIL_IlvennePassStoryArchivePopup");
    RegisterOnce<QeUIL_IlvennePassStoryItem>("QeUIL_IlvennePassStoryItem");
    RegisterOnce<QeUIL_IlvennePassStoryPopup>("QeUIL_IlvennePassStoryPopup");
    RegisterOnce<QeUIL_IlvenneStoryPopup>("QeUIL_IlvenneStoryPopup");
    RegisterOnce<QeUIL_IlvennePassReward>("QeUIL_IlvennePassReward");
    RegisterOnce<QeUIL_IlvennePassPaidReward>("QeUIL_IlvennePassPaidReward");
    RegisterOnce<QeUIL_IlvennePassStepItem>("QeUIL_IlvennePassStepItem");
    RegisterOnce<QeUIL_IlvennePassRewardItem>("QeUIL_IlvennePassRewardItem");
    RegisterOnce<QeUIL_IlvennePassCompensation>("QeUIL_IlvennePassCompensation");
    RegisterOnce<QeUIL_IlvennePassPaidPopup>("QeUIL_IlvennePassPaidPopup");
    RegisterOnce<QeUIL_IlvennePassVHPassPopup>("QeUIL_IlvennePassVHPassPopup");
    RegisterOnce<QeUIL_IlvennePassItemReviewPopup>("QeUIL_IlvennePassItemReviewPopup");
    RegisterOnce<QeUIL_IlvennePassArchive>("QeUIL_IlvennePassArchive");
    RegisterOnce<QeUIL_IlvennePassArchiveItem>("QeUIL_IlvennePassArchiveItem");
    RegisterOnce<QeUIL_IlvennePassArchivePopup>("QeUIL_IlvennePassArchivePopup");
    // These two calls have no name check in front of them, so calling RegisterPassComponents twice
    // runs them twice.
    QeUIL_IlvennePassDetail::Register();
    QeUIL_IlvennePassArchive::Register();
}

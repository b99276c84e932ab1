/*
 * Makes the notice popup creatable by its component name, skipping a name the factory already
 * holds.
 */
#include "lobby/notice/NoticeComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/notice/QeUIL_NoticePopup.h"

void RegisterNoticeComponents()
{
    if (!engine::ComponentFactory::Contains("QeUIL_NoticePopup"))
        (void)engine::ComponentFactory::Register<QeUIL_NoticePopup>("QeUIL_NoticePopup");
}

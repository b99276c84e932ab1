/*
 * Enters the event popup, its tab panels and their cells into the engine's component factory under
 * their class names, through one helper that skips names already present.
 */
#include "lobby/event/EventComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "lobby/event/QeUIL_EventPopup.h"
#include "lobby/event/QeUIL_EventPopup_Attendance.h"
#include "lobby/event/QeUIL_EventPopup_Attendance_Item.h"
#include "lobby/event/QeUIL_EventPopup_Attendance_Repeat.h"
#include "lobby/event/QeUIL_EventPopup_FirstInapp.h"
#include "lobby/event/QeUIL_EventPopup_FirstInapp_Item.h"
#include "lobby/event/QeUIL_EventPopup_UseGem.h"
#include "lobby/event/QeUIL_EventPopup_UseGem_Item.h"

namespace
{
// The name alone decides: when the factory already holds it, the existing entry stays and T is not
// looked at. That check is what lets the whole list run a second time without registering anything
// twice.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterEventComponents()
{
    RegisterOnce<QeUIL_EventPopup>("QeUIL_EventPopup");
    RegisterOnce<QeUIL_EventPopup_Attendance>("QeUIL_EventPopup_Attendance");
    RegisterOnce<QeUIL_EventPopup_Attendance_Repeat>("QeUIL_EventPopup_Attendance_Repeat");
    RegisterOnce<QeUIL_EventPopup_Attendance_Item>("QeUIL_EventPopup_Attendance_Item");
    RegisterOnce<QeUIL_EventPopup_FirstInapp>("QeUIL_EventPopup_FirstInapp");
    RegisterOnce<QeUIL_EventPopup_FirstInapp_Item>("QeUIL_EventPopup_FirstInapp_Item");
    RegisterOnce<QeUIL_EventPopup_UseGem>("QeUIL_EventPopup_UseGem");
    RegisterOnce<QeUIL_EventPopup_UseGem_Item>("QeUIL_EventPopup_UseGem_Item");
}

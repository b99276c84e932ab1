/*
 * Stores a panel's record or bare id before calling the virtual hook, so an override can already
 * read it.
 */
#include "lobby/event/QeEventPopupBase.h"

#include "engine/runtime/SceneObject.h"

void QeEventPopupBase::SetData(const AttendanceEventRecord& data)
{
    _data = data;
    _id = data.eventId;
    _SetData(data);
}

void QeEventPopupBase::SetData(int32_t id)
{
    _id = id;
    _SetData(id);
}

void QeEventPopupBase::UpdateData()
{
    if (!_data)
        return;
    Owner()->SetActive(true);
    _UpdateData();
}

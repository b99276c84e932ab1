#include "ui/QeListItem.h"

#include "ui/QeUIListItem.h"

QeListItem::~QeListItem()
{
    if (engine::SceneObject* target = Target.Get())
    {
        if (auto* row = target->GetComponent<QeUIListItem>(); row != nullptr && row->listItem == this)
            row->listItem = nullptr;
    }
}

void QeListItem::SetIndex(int index)
{
    if (index == Index)
        return;
    Index = index;
    if (engine::SceneObject* target = Target.Get())
    {
        if (auto* row = target->GetComponent<QeUIListItem>())
            row->listItem = this;
    }
}

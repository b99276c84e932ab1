#include "ui/QeUIListItem.h"

#include "ui/QeListItem.h"

int QeUIListItem::index() const
{
    return listItem != nullptr ? listItem->Index : -1;
}

std::unique_ptr<engine::Component> QeUIListItem::Clone() const
{
    // A copy shows no entry until one points it at itself.
    auto copy = std::make_unique<QeUIListItem>();
    copy->SetEnabled(Enabled());
    return copy;
}

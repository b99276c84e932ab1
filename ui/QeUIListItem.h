#pragma once

#include "engine/runtime/Component.h"

#include <any>

class QeListItem;

// A row that shows one entry of a QeListItem linked list. The entry points the row at itself
// (QeListItem::SetIndex) and clears that pointer when it goes, so listItem is either the live
// entry or null. Main thread only.
class QeUIListItem : public engine::Component
{
public:
    QeListItem* listItem = nullptr;

    // The Index of the entry, -1 without one.
    int index() const;
    void SetData(const std::any& data = {}) { _SetData(data); }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    virtual void _SetData(const std::any& data) { (void)data; }
};

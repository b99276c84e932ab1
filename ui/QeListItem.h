#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/SceneObject.h"

// A node of a doubly linked list of UI list items. The links do not own their neighbours: whoever
// makes the nodes keeps them alive and unlinks them before they go.
class QeListItemBase
{
public:
    virtual ~QeListItemBase() = default;

    QeListItemBase* prev = nullptr;
    QeListItemBase* next = nullptr;
};

// A list node that stands for one row of a list widget: its index in the list and the scene object
// that shows it.
class QeListItem : public QeListItemBase
{
public:
    QeListItem() = default;
    QeListItem(const QeListItem&) = delete;
    QeListItem& operator=(const QeListItem&) = delete;
    // Clears the pointer of a row that still shows this node.
    ~QeListItem() override;

    int Index = -1;
    // Held weakly: the row's object may be destroyed with its screen while the node lives on.
    engine::Ref<engine::SceneObject> Target;

    // Stores a changed index and points the target's QeUIListItem (when it has one) at this node.
    // The same index again changes nothing.
    void SetIndex(int index);
};

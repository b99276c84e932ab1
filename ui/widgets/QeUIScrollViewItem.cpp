/*
 * Points the row at a scroll view above it before running the row class's own set-up.
 */
#include "ui/widgets/QeUIScrollViewItem.h"

#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIScrollView.h"

void QeUIScrollViewItem::Init()
{
    if (Owner() != nullptr)
        SetScrollView(Owner()->GetComponentInParent<engine::ui::UIScrollView>(true));
    _Init();
}

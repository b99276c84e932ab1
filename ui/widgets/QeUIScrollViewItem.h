#pragma once

#include "engine/ui/UIDragScrollView.h"

#include <any>

// A row of a QeUIScrollView. A drag on the row scrolls the row's view. Rows are made by copying
// the view's row template, so every row class overrides Clone (std::make_unique<Row>(*this)).
//
// The view hands a row its element as a pointer to the element of the bound list, in a std::any:
// `if (auto* item = DataAs<MyElement>(data))`. The pointer is valid only during SetData: in wrap
// mode rows are re-bound on every wrap, so SetData must be cheap and replace the whole display.
class QeUIScrollViewItem : public engine::ui::UIDragScrollView
{
public:
    // Looks up the scroll view among the parents for the drag forwarding, then _Init.
    void Init();

    // Set-up of a row class; runs each time the row is initialised (found in the layout, created,
    // and in plain mode before every binding), so it must tolerate repeated calls.
    virtual void _Init() {}
    // Shows one element.
    virtual void SetData(const std::any& data) { (void)data; }

    // The element behind `data` when it is a T, else null.
    template <class T> static const T* DataAs(const std::any& data)
    {
        if (auto* pointer = std::any_cast<const T*>(&data))
            return *pointer;
        return nullptr;
    }

    std::unique_ptr<engine::Component> Clone() const override = 0;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "engine/ui/UIWrapContent.h"

namespace engine::ui
{
class UIGrid;
}

// The wrap container of QeUIScrollView. Over the toolkit's container it knows a grid on the same
// object (rows in lines of the grid's per-line count), counts real indices upwards going down
// and right, and can start a list with a bottom content pivot on its last elements.
class QeUIWrapContent : public engine::ui::UIWrapContent
{
public:
    engine::ui::UIGrid* Grid() const { return _grid.Get(); }

    void ResetChildPositions() override;
    void WrapContent() override;
    void UpdateItem(engine::SceneObject* item, int index) override;

    // While on, a wrapping pass binds every row where it sits instead of moving any.
    void SetFirstTime(bool firstTime) { _firstTime = firstTime; }
    void External_ResetChildPositions() { ResetChildPositions(); }
    // Collects the children ordered along the scroll axis, leaving out those queued for
    // destruction, and lays them out from the start.
    void CollectChildren();

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIWrapContent>(*this);
    }

protected:
    void Awake() override;

private:
    engine::Ref<engine::ui::UIGrid> _grid;
};

#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"

#include <cstdint>
#include <memory>

// Which screen length a scroll view anchor takes up.
VH_ENUM(QeE_PIVOT, int32_t, Left = 0, Top = 1)

// Stretches the first scroll view below it over the extra screen length of a screen taller (Top)
// or wider (Left) than the reference layout, once, when its object is created: the anchor's
// object moves by half the extra length, the view's clip region grows by all of it (the clip
// offset moving back by the same half, so the content stays put), and the view's drag area
// "ScrollViewDragger" follows. A screen no longer than the reference layout leaves it as it is.
class QeUIScrollViewAnchor : public engine::Component
{
public:
    QeE_PIVOT Pivot() const { return _pivot; }
    void SetPivot(QeE_PIVOT pivot) { _pivot = pivot; }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
    void ReadProperties(const engine::PropertyReader& read) override;

private:
    QeE_PIVOT _pivot = QeE_PIVOT::Top;
};

#pragma once

#include "engine/ui/UIGrid.h"

#include <memory>

// The grid of the status strip. Its icons are ordered by group, then by age (creation index),
// and placed in rows that grow upward from the grid's origin; an icon that has to move springs
// to its cell on unscaled time. Cell size, icons per row, arrangement and pivot come from the
// layout. Children without an icon go after the icons, in child order. Main thread only.
class StatusIconGrid : public engine::ui::UIGrid
{
public:
    // The spring's strength when an icon moves to its cell.
    static constexpr float kSpringStrength = 15.0f;

    StatusIconGrid();
    StatusIconGrid(const StatusIconGrid& other);

    // The local y of the middle of the top row (where the tooltip goes).
    [[nodiscard]] float GetTopPosition() const;

    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<StatusIconGrid>(*this); }

protected:
    void LayOut(const std::vector<engine::SceneObject*>& children) override;

private:
    void UseIconOrder();
};

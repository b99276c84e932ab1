#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIGrid.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class ObjectTemplate;
namespace ui
{
class UISprite;
}
} // namespace engine

enum class EnemyStatusType : int32_t
{
    None = 0,
    Wound = 1,
};

// One status shown on the opponent's card; `value` is the WoundType of a wound.
class EnemyStatus
{
public:
    EnemyStatus() = default;
    EnemyStatus(EnemyStatusType type, int32_t statusValue) : statusType(type), value(statusValue) {}

    [[nodiscard]] WoundType GetWoundType() const { return static_cast<WoundType>(value); }

    EnemyStatusType statusType = EnemyStatusType::None;
    int32_t value = 0;
};

// One wound icon of the card's grid: the sprite on its own object.
class EnemyStatusIcon : public engine::Component
{
public:
    void SetImage(const std::string& spriteName);
    [[nodiscard]] engine::ui::UISprite* Sprite() const;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyStatusIcon>(*this); }

    engine::Ref<engine::ui::UISprite> sprite;

protected:
    void Awake() override;
};

// The card's wound grid. Icons are made from the template on demand and kept for the rest of the
// match: a later fight with fewer wounds hides the icons it does not need. Main thread only.
class EnemyStatusGrid : public engine::ui::UIGrid
{
public:
    static constexpr int kIconSize = 58;

    EnemyStatusGrid() = default;
    // A copy starts without icons: the original's icons are its own children.
    EnemyStatusGrid(const EnemyStatusGrid& other) : engine::ui::UIGrid(other), templateStatus(other.templateStatus) {}

    void Init(std::shared_ptr<const engine::ObjectTemplate> statusTemplate);
    // Shows one icon per status, in order, and hides the rest.
    void SetStatus(const std::vector<EnemyStatus>& statuses);
    // Hides every icon.
    void Reset();

    [[nodiscard]] size_t p_iconCount() const { return icons.size(); }
    [[nodiscard]] EnemyStatusIcon* p_icon(size_t index) const
    {
        return index < icons.size() ? icons[index].Get() : nullptr;
    }

    std::unique_ptr<Component> Clone() const override { return std::make_unique<EnemyStatusGrid>(*this); }

private:
    std::shared_ptr<const engine::ObjectTemplate> templateStatus;
    std::vector<engine::Ref<EnemyStatusIcon>> icons;
};

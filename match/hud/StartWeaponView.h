#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"
#include "model/records/MatchEnums.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class TextureAsset;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

// One weapon offered by the starting-weapon panel: its picture ("Texture_Item"), its name
// ("Label_Name") and a highlight ("Highlight"), found below its object when it wakes. Views are
// filled in descending `position`, which the layout sets. Main thread only.
class StartWeaponView : public engine::Component
{
public:
    StartWeaponView() = default;
    StartWeaponView(const StartWeaponView& other);

    // Shows the weapon and marks the view as used until the next Clear.
    void SetItem(int32_t code, const std::string& name, std::shared_ptr<const engine::TextureAsset> texture);
    // Releases the picture and the name.
    void Clear();
    // The picture in grey and the name in disableColor when on; the normal look when off.
    void SetGrayScale(bool gray);
    void SetActiveHighlight(bool active);

    [[nodiscard]] int32_t GetItemCode() const { return itemCode; }
    [[nodiscard]] bool IsDirty() const { return isDirty; }
    // Negative when this view comes before `other` (the larger position first).
    [[nodiscard]] int CompareTo(const StartWeaponView& other) const;

    [[nodiscard]] bool p_isGray() const { return _gray; }
    [[nodiscard]] bool p_isHighlighted() const;
    [[nodiscard]] engine::ui::UILabel* p_itemName() const { return itemName.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_itemTexture() const { return itemTexture.Get(); }

    // "position" (whole number), "enableColor" and "disableColor".
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override;

    int32_t position = 0;
    engine::Color enableColor = engine::Color::FromRgba32({255, 255, 255, 255});
    engine::Color disableColor = engine::Color::FromRgba32({69, 69, 69, 255});

protected:
    void Awake() override;

private:
    void Bind();

    engine::Ref<engine::ui::UITexture> itemTexture;
    engine::Ref<engine::ui::UILabel> itemName;
    engine::Ref<engine::SceneObject> highlight;
    int32_t itemCode = 0;
    bool isDirty = false;
    bool _gray = false;
    bool _bound = false;
};

// A weapon type attached to a control of the layout; read by no code.
class SelectWeaponType : public engine::Component
{
public:
    // "weaponType": the type's number.
    void ReadProperties(const engine::PropertyReader& read) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<SelectWeaponType>(*this); }

    QeE_WEAPON_TYPE weaponType = QeE_WEAPON_TYPE::NONE;
};

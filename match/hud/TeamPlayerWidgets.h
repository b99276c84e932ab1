#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/Color.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class TextureAsset;
namespace ui
{
class UILabel;
class UIProgressBar;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

namespace Varnholt::Model
{
struct Equipments;
struct FieldItem;
} // namespace Varnholt::Model

// One equipment slot of a team-mate entry: the sprite "Icon" on this object (or its child), tinted
// by the item's grade, dark when the slot is empty; the weapon slot shows the weapon type's icon
// and bare hands when empty. "iconItemType" (the slot's item type) is set in the layout.
class TeamPlayerEquipIcon : public engine::Component
{
public:
    static constexpr engine::Color color_off{90.0f / 255.0f, 90.0f / 255.0f, 90.0f / 255.0f, 1.0f};

    void UpdateEqupStatus(const Varnholt::Model::FieldItem* item, int32_t itemType, int32_t weaponType);
    void Clear(int32_t itemType);

    [[nodiscard]] int32_t p_iconItemType() const { return iconItemType; }
    [[nodiscard]] engine::ui::UISprite* p_itemIcon() const;

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    int32_t iconItemType = 0;
    engine::Ref<engine::ui::UISprite> itemIcon;
};

// The equipment row of a team-mate entry: its icons (the layout's "equipIcons" paths), one per
// equipable item type.
class TeamPlayerEquipments : public engine::Component
{
public:
    // Every slot type in ascending order; a missing record changes nothing.
    void UpdateEquipments(int32_t weaponType, const std::optional<Varnholt::Model::Equipments>& equipments);
    [[nodiscard]] TeamPlayerEquipIcon* IconOf(int32_t itemType) const;

    void ReadProperties(const engine::PropertyReader& read) override;

private:
    void MapIcons();

    std::vector<std::string> _iconPaths;
    bool _mapped = false;
    std::map<int32_t, engine::Ref<TeamPlayerEquipIcon>> equips;
};

// A countdown bar on a team-mate entry (a revival under way): "ProgressBar", "Name", "Desc" and
// "Icon" children, all optional. Counts with the frame time; shows whole seconds rounded up.
class TeamReviveView : public engine::Component
{
public:
    void StartProgress(float duration, std::shared_ptr<const engine::TextureAsset> texture, const std::string& text,
                       const std::string& name, std::function<void()> endCallback);
    void UpdateDesc(float remain);
    void SetProgressBar(float v);
    void Reset();
    void Close();
    void Hide();

    [[nodiscard]] bool p_isEnable() const { return isEnable; }
    [[nodiscard]] int32_t p_curreuntRemainTime() const { return curreuntRemainTime; }
    [[nodiscard]] std::string p_descText() const;

protected:
    void Awake() override;
    void Update() override;

private:
    void Bind();

    bool _bound = false;
    engine::Ref<engine::ui::UIProgressBar> progressBar;
    engine::Ref<engine::ui::UILabel> name;
    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::ui::UITexture> icon;
    float duration = 0.0f;
    float progressValue = 0.0f;
    bool isEnable = false;
    std::function<void()> endCallback;
    int32_t curreuntRemainTime = -1;
};

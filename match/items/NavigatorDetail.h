#pragma once

#include "engine/reflect/Enum.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <cstdint>
#include <string>

class ItemData;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The kinds of action the navigator can suggest.
VH_ENUM(NavigatorType, int32_t, None = 0, FullInventory = 1, LowStamina = 2, ReloadNow = 3,
        SearchProjectileNormal = 4, SearchProjectileWarning = 5, SearchPresetItem = 6, ProduceImmediately = 7,
        ProduceAfterUnequip = 8, ProduceAfterUnequipBoth = 9, ProduceAfterSearchItem = 10,
        EquipImmediately = 11)

// A material row of the navigator's compact layout: its mark on a background and its text.
// Children: "desc" (label), "bgIcon" and "bgIcon/icon" (sprite). No panel opens it; whoever
// shows it binds it first.
class NavigatorMaterialDesc : public engine::Component
{
public:
    void Bind();
    void Clear();
    void SetHave(const std::string& itemName, const std::string& targetItemName);
    void SetNoneHave(const std::string& itemName, const std::string& fields);
    [[nodiscard]] int32_t GetLabelWidth() const;

    [[nodiscard]] std::string p_text() const;
    [[nodiscard]] bool p_iconShown() const;
    [[nodiscard]] bool p_bgIconShown() const;
    [[nodiscard]] engine::ui::UISprite* p_icon() const { return icon.Get(); }

private:
    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::ui::UISprite> icon;
    engine::Ref<engine::SceneObject> bgIcon;
};

// The detail box of a suggested action: up to two area buttons (move there, or search when the
// player is there already) and the texts of the action. Children, by name: "desc1", "desc2",
// "desc3", "itemName1", "itemName2", "targetItemTexture", and for each button n of 1 and 2 the
// object "btn{n}" with "btn{n}/mapName{n}", "btn{n}/btn{n}_text" and the warning mark
// "btn{n}/btn{n}_WarningMap" (its icon "btn{n}/btn{n}_WarningMap/btn{n}_IconWarningMap"); the
// buttons' sprites are "btn1/btn1_Sprtie" and "btn2/btn2_Sprite", the first button's backgrounds
// "btn1/btn1_Bg" and "btn1/btn1_WarningBg". No panel opens it.
class NavigatorDetail : public engine::Component
{
public:
    static constexpr float kButtonY = -118.6f;
    static constexpr float kPairX = 88.0f;

    void Bind();
    // Lays out one button (area 1 alone, centred and wide) or two; an area 0 hides its button.
    void SetMapButtons(int32_t fieldType1, int32_t fieldType2);
    // The third line for an action on the item: the rewards of crafting it now, or what it would
    // replace when equipped now; other actions leave the line as it is.
    void SetDesc3(NavigatorType type, const ItemData& targetItem);

    NavigatorType naviType = NavigatorType::None;
    [[nodiscard]] engine::ui::UILabel* p_desc3() const { return desc3.Get(); }

private:
    struct MapButton
    {
        engine::Ref<engine::SceneObject> button;
        engine::Ref<engine::ui::UISprite> sprite;
        engine::Ref<engine::ui::UILabel> mapName;
        engine::Ref<engine::ui::UILabel> text;
        engine::Ref<engine::SceneObject> warningMap;
        engine::Ref<engine::SceneObject> iconWarningMap;
    };
    void BindButton(MapButton& button, int n, const char* spriteName);
    static void SetMapButton(MapButton& button, int32_t fieldType);

    engine::Ref<engine::ui::UILabel> desc1;
    engine::Ref<engine::ui::UILabel> desc2;
    engine::Ref<engine::ui::UILabel> desc3;
    engine::Ref<engine::ui::UITexture> targetItemTexture;
    engine::Ref<engine::ui::UILabel> itemName1;
    engine::Ref<engine::ui::UILabel> itemName2;
    engine::Ref<engine::ui::UISprite> btn1_Bg;
    engine::Ref<engine::ui::UISprite> btn1_WarningBg;
    MapButton btn1;
    MapButton btn2;
};

#pragma once

#include "engine/math/Vector2.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_VibratingPanel.h"
#include "model/records/FieldCharacter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ButtonProperty;
class ItemData;
class UpDownEffect;

namespace engine
{
class TextureAsset;
}
namespace engine::ui
{
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
} // namespace engine::ui

// One item slot of the corpse panel, bound to its object in the panel's template (children
// "Icon", "Label_Name", "Label_Point", "MainBG", "BrokenMark", "LabelNone"). A slot without an
// object keeps its item and answers as if its widgets were there. Main thread only.
class CorpseInvenItem
{
public:
    void Bind(engine::SceneObject* slot);

    // Shows the item, or empties the slot when `fieldItem` is null.
    void SetInven(const Varnholt::Model::FieldItem* fieldItem);
    void SetItemIcon(const ItemData* itemData);
    void SetLocalScale(float x, float y, float z);
    void SetAlpha(float alpha);
    // The background over its neighbours (depth 9) or among them (depth 6).
    void SetDepthButton(bool isDepthHigh);
    // The slot holds an item: its empty-slot label is hidden.
    [[nodiscard]] bool SelectInvenItem() const;
    [[nodiscard]] const Varnholt::Model::FieldItem& GetItemInfo() const { return ItemInfo; }
    [[nodiscard]] bool IsEmpty() const { return isEmpty; }
    [[nodiscard]] engine::SceneObject* GetTransform() const { return _object.Get(); }
    void UnloadAllAssests();

    [[nodiscard]] engine::ui::UILabel* p_name() const { return _name.Get(); }
    [[nodiscard]] engine::ui::UILabel* p_point() const { return _point.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_icon() const { return _icon.Get(); }
    [[nodiscard]] engine::SceneObject* p_brokenMark() const { return _brokenMark.Get(); }
    [[nodiscard]] engine::SceneObject* p_labelNone() const { return _labelNone.Get(); }

    static constexpr int32_t kDepthHigh = 9;
    static constexpr int32_t kDepthLow = 6;

private:
    engine::Ref<engine::SceneObject> _object;
    engine::Ref<engine::ui::UIWidget> _widget;
    engine::Ref<engine::ui::UITexture> _icon;
    engine::Ref<engine::ui::UILabel> _name;
    engine::Ref<engine::ui::UILabel> _point;
    engine::Ref<engine::ui::UISprite> _mainBG;
    engine::Ref<engine::SceneObject> _brokenMark;
    engine::Ref<engine::SceneObject> _labelNone;
    Varnholt::Model::FieldItem ItemInfo;
    bool isEmpty = true;
};

// The corpse panel: a dead player's or animal's picture and name with its killer, and up to
// twelve of its items. The player selects one and takes it, or closes the panel, which gives the
// corpse up; one take per opening. EnemySkin and MonsterType say which corpse is shown and are
// cleared by the first take or abandon, so nothing is sent twice for one corpse. Main thread only.
class Ingame_Corpse : public Ingame_VibratingPanel<Ingame_Corpse>
{
public:
    static constexpr int32_t MAX_INVEN_FORM = 12;
    // Slots of the last row put their buttons above instead of below.
    static constexpr int32_t REVERSE_START_INDEX = 9;
    static constexpr engine::Vector2 arrowUpPostion{0.0f, 100.0f};
    static constexpr engine::Vector2 arrowDownPostion{0.0f, -78.5f};
    static constexpr float kGetButtonOffset = 100.0f;
    static constexpr float kMemoryButtonOffset = 150.0f;

    // A player's corpse killed by a player (an empty killer: one who gave up).
    void SetupCorpseName(const std::string& _NickName, const std::string& _Killer);
    // An animal's corpse, killed by that player.
    void SetupCorpseName(int32_t _Monster, const std::string& _Killer);
    // A player's corpse killed by an animal of that class.
    void SetupCorpseName(const std::string& _NickName, int32_t _Killer);
    void SetupCorpseMonster(int32_t monsterClass);
    void SetupCorpsePlayer(int32_t skinType);
    void SetCorpseTexture(std::shared_ptr<const engine::TextureAsset> texture);

    // Fills the slots in order; items past the twelfth are not shown. A missing list changes
    // nothing.
    void SetupCorpseItems(const std::optional<std::vector<Varnholt::Model::FieldItem>>& _ItemList);
    // Empties the twelve slots.
    void ClearCorpseItem();
    // No selection; every slot at its normal size and fully shown.
    void InitCorpseUI();

    // A tap on slot `property.optionNumber` (0 to 11).
    void OnClickHaveItem(const ButtonProperty& property);
    void OnClickHaveItem(int32_t index);
    // The take: sends the selected slot's take request, once per corpse.
    void GetSelectedItem();
    // The remember button: the remembered-items panel opens over this one; nothing is sent.
    void OnClickMemory();
    [[nodiscard]] int32_t GetSelectedIndex() const { return selectedItemIndex; }
    void setSelectedIndex(int32_t _index);

    void FocusOff();
    void setFocusOn(int32_t _index);
    void setFocusOff(int32_t _index);
    void ShowGetButton(engine::SceneObject* itemPosition, int32_t index);
    void ShowMemoryButton(engine::SceneObject* itemPosition, int32_t index);
    void AbandonCorpse();

    [[nodiscard]] const CorpseInvenItem& p_slot(size_t index) const { return InvenItem.at(index); }
    [[nodiscard]] size_t p_filledSlots() const;
    [[nodiscard]] const std::string& p_corpseName() const { return _corpseName; }
    [[nodiscard]] const std::string& p_title() const { return _title; }
    [[nodiscard]] int32_t p_enemySkin() const { return EnemySkin; }
    [[nodiscard]] int32_t p_monsterType() const { return MonsterType; }
    [[nodiscard]] bool p_isGetItem() const { return isGetItem; }
    [[nodiscard]] engine::SceneObject* p_buttonGet() const { return buttonGet.Get(); }
    [[nodiscard]] engine::SceneObject* p_buttonMemory() const { return buttonMemory.Get(); }
    [[nodiscard]] engine::SceneObject* p_arrow() const { return _arrowObject.Get(); }
    [[nodiscard]] UpDownEffect* p_arrowEffect() const { return buttonArrowEffect.Get(); }
    [[nodiscard]] engine::ui::UITexture* p_corpseFull() const { return CorpseFull.Get(); }

protected:
    void _Awake() override;
    void OnOpen() override;
    void OnClosed() override;
    VibrationStyle GetVibrationStyle() const override { return VibrationStyle::Red(); }
    engine::ui::UILabel* VibrationTitle() override { return Title.Get(); }
    void OnVibrated() override { isGetItem = false; }

private:
    void BindChildren();
    void SetTitle(const std::string& text);
    void SetCorpseNameText(const std::string& text);
    void HideButtons();
    void TakeLocally(const Varnholt::Model::FieldItem& item);
    [[nodiscard]] static bool ValidIndex(int32_t index, const char* operation);

    engine::Ref<engine::ui::UILabel> Title;
    engine::Ref<engine::ui::UILabel> CorpseName;
    engine::Ref<engine::ui::UITexture> CorpseFull;
    std::array<CorpseInvenItem, MAX_INVEN_FORM> InvenItem{};
    engine::Ref<engine::SceneObject> buttonGet;
    engine::Ref<engine::SceneObject> buttonMemory;
    engine::Ref<engine::SceneObject> _arrowObject;
    engine::Ref<UpDownEffect> buttonArrowEffect;
    std::vector<engine::Subscription> _taps;
    std::string _title;
    std::string _corpseName;
    int32_t EnemySkin = 0;
    int32_t MonsterType = 0;
    bool isGetItem = false;
    bool _bound = false;
    int32_t selectedItemIndex = -1;
};

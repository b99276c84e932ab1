#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"
#include "model/records/FieldCharacter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ButtonProperty;
class ItemData;
namespace engine::ui
{
class UIBoxCollider;
class UILabel;
class UITexture;
} // namespace engine::ui

enum class RememberBoxType : int32_t
{
    NONE = 0,
    ITEM = 1,
    EMPTY = 2,
};

// One slot of the remembered-items panel, bound to "Remember_Box_Grid/Box_0N" of the template
// (children "Empty", "BG", "Tx_Item", "Label_Name", "Label_Point", "BrokenMark"). A slot without
// its object keeps only its item.
struct RememberBoxStruct
{
    engine::Ref<engine::SceneObject> EmptyLock;
    engine::Ref<engine::ui::UIBoxCollider> BG;
    engine::Ref<engine::ui::UITexture> Tx_Item;
    engine::Ref<engine::ui::UILabel> Label_Name;
    engine::Ref<engine::ui::UILabel> Label_Point;
    engine::Ref<engine::SceneObject> BrokenMark;
    std::optional<Varnholt::Model::FieldItem> fieldItem;

    void Bind(engine::SceneObject* box);
    void SetRememberItem(const Varnholt::Model::FieldItem* _SaveItem);
    void SetBoxType(RememberBoxType _Type, bool isBroken);
    void SetItemIcon(const ItemData* itemData);
};

// The remembered-items panel: the first four items the player saw in the area and did not take,
// and the HUD's remember button with their count. A tap on a slot searches for exactly that item
// (SearchManager::SearchFieldItem) and closes the panel. Main thread only.
class Ingame_RememberBox : public Ingame_Panel<Ingame_RememberBox>
{
protected:
    void _Awake() override;

public:
    static constexpr size_t kShown = 4;
    static constexpr size_t SLOT_MAX_COUNT = kShown;
    static constexpr int32_t kDefaultMaxCount = 15;
    // The prisoner camp: nothing is searched there.
    static constexpr int32_t kPowCampField = 23;

    // Shows a new list (none counts as empty) and sets the HUD's remember button.
    void SetRememberBox(const std::vector<Varnholt::Model::FieldItem>& items);
    // Empties the slots and disables the remember button.
    void ClearRememberBox();
    // The count of the last list, which may exceed four.
    [[nodiscard]] int32_t GetRememberCount() const { return static_cast<int32_t>(_count); }
    // Searches for the item of slot `index` (0 to 3; others and empty slots do nothing).
    void RememberSearch(int32_t index);
    // A tap on slot `index`: a running rest ends first, then the search, then the panel closes.
    void OnClickRememberItem(int32_t index);
    void OnClickRememberItem(const ButtonProperty& property);
    // Keeps the match's limit and empties the four slots.
    void InitRememberBox(int32_t maxBoxCnt);

    [[nodiscard]] const RememberBoxStruct& p_slot(size_t index) const { return _slots.at(index); }
    [[nodiscard]] int32_t p_maxCount() const { return maxCount; }

    [[nodiscard]] const std::vector<Varnholt::Model::FieldItem>& p_items() const { return _items; }
    // The count on the remember button; 0 hides it.
    [[nodiscard]] size_t p_count() const { return _count; }

private:
    void BindChildren();
    void ShowSlots();

    std::array<RememberBoxStruct, SLOT_MAX_COUNT> _slots{};
    std::vector<engine::Subscription> _taps;
    int32_t maxCount = kDefaultMaxCount;
    bool _bound = false;
    std::vector<Varnholt::Model::FieldItem> _items;
    size_t _count = 0;
};

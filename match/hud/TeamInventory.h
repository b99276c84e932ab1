#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "model/records/FieldCharacter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UIBoxCollider;
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine

class FindItemEffect;
class ItemData;

// One shared box on the team panel: "Empty", "BG" (its collider takes the tap), "IconItem",
// "Name", "Point", "Owner", "IconBroken" and the found-item sparkle "FindItem". "isMyInven" is set
// in the layout for the player's own box. A new item flashes once by its grade. Main thread only.
class TeamInventoryEntry : public engine::Component
{
public:
    void SetItem(const std::string& nickName, const Varnholt::Model::TeamInvenBox& item);
    void SetItemIcon(const ItemData* data);
    void SetBoxType(bool isEmpty, bool isBroken);
    void ShowFindEffect(int32_t grade);
    // Opens the item popup to take the item out, unless a cast, a search or a fight is under way.
    void OnClickItem();
    void Clear() { isDirty = false; }
    [[nodiscard]] bool IsDirty() const { return isDirty; }

    [[nodiscard]] bool p_isMyInven() const { return isMyInven; }
    [[nodiscard]] const std::optional<Varnholt::Model::FieldItem>& p_fieldItem() const;
    [[nodiscard]] int32_t p_preItemCode() const { return preItemCode; }
    [[nodiscard]] int32_t p_findEffects() const { return _findEffects; }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void Bind();

    bool _bound = false;
    bool isMyInven = false;
    engine::Ref<engine::SceneObject> EmptyLock;
    engine::Ref<engine::ui::UIBoxCollider> touchCollider;
    engine::Ref<engine::ui::UITexture> iconItem;
    engine::Ref<engine::ui::UILabel> itemName;
    engine::Ref<engine::ui::UILabel> itemPoint;
    engine::Ref<engine::ui::UILabel> nickName;
    engine::Ref<engine::SceneObject> markBroken;
    engine::Ref<FindItemEffect> FindItem;
    std::optional<Varnholt::Model::FieldItem> fieldItem;
    bool isDirty = false;
    int32_t preItemCode = 0;
    int32_t _findEffects = 0;
};

// The team panel's boxes (the layout's "entries" paths, in display order), filled from the team
// context's box list: the own record into the own box, each team-mate's into the next free box.
class TeamInventory : public engine::Component
{
public:
    // A null list is logged and changes nothing; boxes not filled keep what they showed.
    void UpdateInventory(const std::vector<Varnholt::Model::TeamInvenBox>* items);
    [[nodiscard]] const std::vector<engine::Ref<TeamInventoryEntry>>& p_entries() const { return entries; }

    void ReadProperties(const engine::PropertyReader& read) override;

protected:
    void Awake() override;

private:
    void Bind();

    bool _bound = false;
    std::vector<std::string> _entryPaths;
    std::vector<engine::Ref<TeamInventoryEntry>> entries;
};

#pragma once

#include "engine/runtime/Ref.h"

#include <memory>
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

// The row views of the crafting book. Each row holds references into its template object and
// its own copy of the item it shows, so that a reload of the item table never leaves a row
// pointing at a dropped row. A row whose template lacks a child simply leaves that part alone.
// Main thread only.
namespace make_item
{
// Releases a picture: its material forgets the main texture, then the picture its texture, so
// that an icon no longer shown is not kept referenced by the book.
void DisposePicture(engine::ui::UITexture* picture);
// The item's icon on the picture; no item releases the picture.
void ShowIcon(engine::ui::UITexture* picture, const ItemData* item);
// "[{1}]{0}": a name in a grade's colour.
std::string GradeName(const std::string& name, const std::string& gradeColor);
} // namespace make_item

// One node of the recipe tree.
class ItemSetObj
{
public:
    ItemSetObj() = default;
    // The node at `path` under `root`.
    ItemSetObj(engine::SceneObject* root, const std::string& path);
    explicit ItemSetObj(engine::SceneObject* node);

    void SetActive(bool flag);
    void SetActiveFocus(bool flag);
    void SetActiveHave(bool flag);
    [[nodiscard]] bool GetActiveHave() const;

    // Shows the item (name in its grade's colour, its point, its bundle when the node has a count
    // label, its icon); no item clears the node.
    void SetupInfo(const ItemData* item);
    void ClearItem();
    void SetItemIcon(const ItemData* item);
    // Grey picture, and the name and tints of an item not held (or back).
    void SetGray(bool flag);
    void SetupGradeHaveColor(bool colorHave);
    [[nodiscard]] const ItemData* GetItemData() const { return currentItem.get(); }

    [[nodiscard]] engine::SceneObject* p_parent() const { return Parent.Get(); }
    [[nodiscard]] bool p_isShown() const;
    [[nodiscard]] bool p_isFocused() const;
    [[nodiscard]] bool p_isGray() const;
    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] std::string p_point() const;
    [[nodiscard]] std::string p_makeCount() const;
    [[nodiscard]] bool p_hasPicture() const;

private:
    void Bind(engine::SceneObject* node);

    engine::Ref<engine::SceneObject> Parent;
    engine::Ref<engine::SceneObject> Focus;
    engine::Ref<engine::SceneObject> Have;
    engine::Ref<engine::ui::UISprite> IconBG;
    engine::Ref<engine::ui::UILabel> Name;
    engine::Ref<engine::ui::UILabel> Point;
    engine::Ref<engine::ui::UILabel> MakeCount;
    engine::Ref<engine::ui::UITexture> Icon;
    std::shared_ptr<const ItemData> currentItem;
};

// One row of the search face's list.
class SearchItemInfo
{
public:
    SearchItemInfo() = default;
    SearchItemInfo(engine::SceneObject* root, const std::string& path);

    // Shows the row with the item (its dictionary name wrapped after 14 characters); no item
    // hides and clears the row.
    void SetupInfo(const ItemData* item);
    void ClearItem();
    void SetItemIcon(const ItemData* item);
    [[nodiscard]] const ItemData* GetItemData() const { return currentItem.get(); }

    [[nodiscard]] engine::SceneObject* p_parent() const { return Parent.Get(); }
    [[nodiscard]] bool p_isShown() const;
    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] bool p_hasPicture() const;

private:
    engine::Ref<engine::SceneObject> Parent;
    engine::Ref<engine::ui::UITexture> Icon;
    engine::Ref<engine::ui::UILabel> Name;
    engine::Ref<engine::ui::UILabel> Point;
    std::shared_ptr<const ItemData> currentItem;
};

// One row of the high-rank list: an item the shown item can be crafted into.
class HighRankInfo
{
public:
    // The new-item badge's place on a row.
    static constexpr float kBadgeX = -7.5f;
    static constexpr float kBadgeY = 18.5f;

    HighRankInfo() = default;
    // From the row object: its background is "Spr_BG", its frame "Spr_BG/focus".
    explicit HighRankInfo(engine::SceneObject* row);
    // From a path under `root`: the row itself is the background, its frame "focus".
    HighRankInfo(engine::SceneObject* root, const std::string& path);

    // Renames the row object "HighRankItem_{n}".
    void SetupName(int n);
    // Frame hidden and picture grey when true; frame shown, picture in colour when false.
    void SetGray(bool flag);
    // Shows the item: in colour with a new-item badge when it is makeable now, else greyed and
    // without a badge. No item clears the row.
    void SetupInfo(const ItemData* item);
    void ClearItem();
    void SetItemIcon(const ItemData* item);
    void disposeRf();
    [[nodiscard]] const ItemData* GetItemData() const { return currentItem.get(); }

    [[nodiscard]] engine::SceneObject* p_parent() const { return Parent.Get(); }
    [[nodiscard]] bool p_isFramed() const;
    [[nodiscard]] bool p_isGray() const;
    [[nodiscard]] bool p_hasBadge() const;
    [[nodiscard]] std::string p_name() const;
    [[nodiscard]] bool p_hasPicture() const;

private:
    void Bind(engine::SceneObject* row, engine::SceneObject* background, engine::SceneObject* frame);

    engine::Ref<engine::SceneObject> Parent;
    engine::Ref<engine::ui::UISprite> ItemBG;
    engine::Ref<engine::ui::UITexture> Icon;
    engine::Ref<engine::ui::UILabel> Name;
    engine::Ref<engine::ui::UILabel> Point;
    engine::Ref<engine::SceneObject> focus;
    std::shared_ptr<const ItemData> currentItem;
};

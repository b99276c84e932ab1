#pragma once

#include "engine/math/Vector3.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Ingame_TreeNavigator;
struct NaviTreeItem;
struct NavigatorTreeRecipe;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UIPanel;
class UIScrollView;
class UISprite;
class UIWidget;
} // namespace ui
} // namespace engine

// The navigator's one-line description of its target, on a child label "desc".
class NavigatorTargetDesc : public engine::Component
{
public:
    // Finds "desc"; the navigator calls it when it puts the component on its child.
    void Bind();
    void SetDesc(const std::string& desc);
    [[nodiscard]] std::string p_desc() const;

private:
    engine::Ref<engine::ui::UILabel> desc;
};

// One row of the tree list: the item's text, its held or craftable mark, and the rows of its two
// materials as children. Children of the row object: "iconBg" with "iconBg/icon", and "desc" (a
// label that takes its text's width).
class NavigatorTreeEntry : public engine::Component
{
public:
    static constexpr float kBaseWidth = 15.0f;
    static constexpr float kBaseHeight = 20.0f;

    void Bind();
    // Back under `originParent` with a neutral transform, without links or item, unused.
    void Clear(engine::SceneObject* originParent);
    void InitTreeItem(const NaviTreeItem* treeItem, float width, float height);
    [[nodiscard]] const NaviTreeItem* GetTreeItem() const { return treeItem; }
    void AddMaterialEntries(NavigatorTreeEntry* materialEntry1, NavigatorTreeEntry* materialEntry2);
    void SetPosition(const engine::Vector3& position);
    void UpdateStatus(bool isPickableTarget, bool isTargetItem);
    void UpdatePosition(bool isTargetItem);
    [[nodiscard]] bool IsExistMaterial() const;
    [[nodiscard]] bool IsMakeable() const;
    void SetMakeable(bool isMakeable, const std::string& itemName, const std::string& fields);
    void SetHave(const std::string& itemName, const std::string& fields);
    void SetNoneHave(const std::string& itemName, const std::string& fields);
    // This row's height and the heights of the rows linked below it.
    [[nodiscard]] float GetTotalHeight() const;
    [[nodiscard]] int32_t GetDescWidth() const;
    [[nodiscard]] engine::SceneObject* GetTransform() const { return Owner(); }
    // Moves the row under `parent` with a neutral transform.
    void InitChild(engine::SceneObject* parent);
    // Moves `go` under this row with a neutral transform.
    void MoveChild(engine::SceneObject* go);

    [[nodiscard]] bool IsUsedMateiral() const { return isDirty; }
    void IsUsedMateiral(bool used) { isDirty = used; }
    [[nodiscard]] NavigatorTreeEntry* p_materialEntry1() const { return materialEntry1.Get(); }
    [[nodiscard]] NavigatorTreeEntry* p_materialEntry2() const { return materialEntry2.Get(); }
    [[nodiscard]] std::string p_text() const;
    [[nodiscard]] bool p_iconShown() const;
    [[nodiscard]] bool p_iconBgShown() const;
    [[nodiscard]] bool p_descShown() const;
    [[nodiscard]] engine::ui::UISprite* p_icon() const { return icon.Get(); }

private:
    static void Neutral(engine::SceneObject* object, engine::SceneObject* parent);

    engine::Ref<engine::ui::UILabel> desc;
    engine::Ref<engine::ui::UISprite> icon;
    engine::Ref<engine::SceneObject> iconBg;
    engine::Ref<NavigatorTreeEntry> materialEntry1;
    engine::Ref<NavigatorTreeEntry> materialEntry2;
    // The row of the plan the entry shows; valid while the plan it came from is held by the row
    // area (NavigatorTreeEntries::latestRecipe).
    const NaviTreeItem* treeItem = nullptr;
    float baseWidth = 0.0f;
    float baseHeight = 0.0f;
    bool isDirty = false;
};

// The row area: a pool of rows under a clipped scroll view, laid out as an indented tree from the
// sorted tree list, over a background that follows the longest row. Children: "background" (a
// sprite), "startingPosition", "scrollView" (scroll view and clipping panel, the rows' parent),
// "scrollbar", and the hidden row template "TreeEntry".
class NavigatorTreeEntries : public engine::Component
{
public:
    static constexpr int32_t minWidth = 277;
    static constexpr int32_t maxHeight = 300;
    static constexpr int32_t rightMargin = 14;
    static constexpr int32_t rightScrollBarWidth = 20;
    static constexpr int32_t bottomMargin = 7;
    static constexpr int32_t treeGradeFrontWidth = 15;
    static constexpr int32_t perHeight = 20;
    static constexpr float panelBaseSizeY = 300.0f;

    void Bind();
    // A new empty pool use: the background at 277 by 0.
    void Init();
    // Draws the plan; a missing recipe or list is logged and leaves the rows as they were.
    void UpdateMaterials(const std::shared_ptr<const NavigatorTreeRecipe>& recipe);
    // Draws the last plan again (the bold current area follows the player).
    void UpdateCurrentMap();
    void Open();
    void Close();
    // The two rows of the target's materials among the shown rows, or none (empty) when they
    // cannot be told apart.
    [[nodiscard]] std::vector<NavigatorTreeEntry*> GetMaterials(NavigatorTreeEntry* targetItem);
    void SetBackgroudSize();
    [[nodiscard]] int32_t GetLongestWidth() const;

    [[nodiscard]] const std::vector<engine::Ref<NavigatorTreeEntry>>& p_entries() const { return entrties; }
    // The shown rows, in list order.
    [[nodiscard]] std::vector<NavigatorTreeEntry*> p_shownEntries() const;
    [[nodiscard]] engine::ui::UISprite* p_background() const { return background.Get(); }
    [[nodiscard]] bool p_isScrolling() const { return _scrolling; }
    [[nodiscard]] int32_t p_currentWidth() const { return currentWidth; }
    [[nodiscard]] int32_t p_currentHeight() const { return currentHeight; }
    [[nodiscard]] engine::ui::UIPanel* p_scrollPanel() const { return scrollPanel.Get(); }
    [[nodiscard]] const std::shared_ptr<const NavigatorTreeRecipe>& p_latestRecipe() const
    {
        return latestRecipe;
    }

private:
    [[nodiscard]] size_t ShownCount() const;
    NavigatorTreeEntry* CreateEntry();

    engine::Ref<engine::SceneObject> entryTemplate;
    engine::Ref<engine::ui::UISprite> background;
    engine::Ref<engine::SceneObject> startingPosition;
    engine::Ref<engine::ui::UIScrollView> scrollView;
    engine::Ref<engine::SceneObject> scrollbar;
    engine::Ref<engine::ui::UIPanel> scrollPanel;
    std::vector<engine::Ref<NavigatorTreeEntry>> entrties;
    std::shared_ptr<const NavigatorTreeRecipe> latestRecipe;
    int32_t currentWidth = minWidth;
    int32_t currentHeight = 0;
    bool _scrolling = false;
};

// The foldable panel around the row area. Children: "materialList" (the row area), "listObject"
// (the list frame), "arrow" (the fold arrow) and "FoldButton" (the fold control).
class NavigatorTreeListPanel : public engine::Component
{
public:
    enum class Status
    {
        Closed = 0,
        Opened = 1,
    };

    // Binds the children and puts the row area's component on "materialList".
    void Bind();
    // The navigator whose target decides whether the panel may open; the scene's navigator
    // when none is set.
    void SetNavigator(Ingame_TreeNavigator* navigator);
    void Init();
    void UpdateMaterials(const std::shared_ptr<const NavigatorTreeRecipe>& recipe);
    void UpdateCurrentMap();
    // Only while the navigator has a target.
    void Open();
    void Close();
    void OnClickFoldButton();

    [[nodiscard]] Status p_status() const { return status; }
    [[nodiscard]] NavigatorTreeEntries* p_materialList() const { return materialList.Get(); }

private:
    engine::Ref<Ingame_TreeNavigator> _navigator;
    engine::Ref<NavigatorTreeEntries> materialList;
    engine::Ref<engine::SceneObject> listObject;
    engine::Ref<engine::SceneObject> arrow;
    Status status = Status::Closed;
    engine::Subscription _foldTap;
};

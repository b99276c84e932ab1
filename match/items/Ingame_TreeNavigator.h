#pragma once

#include "engine/runtime/Subscription.h"
#include "match/hud/Ingame_Panel.h"

#include <cstdint>
#include <memory>

namespace engine
{
class ObjectTemplate;
}
class NavigatorTargetDesc;
class NavigatorTargetList;
class NavigatorTreeListPanel;
class TreeNavigator;
struct NavigatorTreeRecipe;

// The crafting navigator of the match screen: the player picks one target item, and the navigator
// keeps showing what is still missing to get it (the recipe tree down to basic materials, what is
// held, and where each missing item lies). It decides nothing and sends no request; its model
// recomputes the plan on every inventory, equipment, restriction and area event and hands it to
// the target description, the target list and the foldable tree list.
//
// Children of its template: "TargetDesc" (with the label "desc"; a tap opens the tree list, or
// the target list while there is no target) and "TreeListPanel" (see NavigatorTreeListPanel). The
// target list is made from the template named by the property "targetListTemplate" (a bare picker
// on an empty child when that template is missing). The views are bound at the first call that
// needs them, so the navigator serves its callers while its object is still hidden. Main thread
// only.
class Ingame_TreeNavigator : public Ingame_Panel<Ingame_TreeNavigator>
{
public:
    Ingame_TreeNavigator();
    ~Ingame_TreeNavigator() override;

    void ReadProperties(const engine::PropertyReader& read) override;

    // Set-up by the HUD: the first call makes the model and asks for a target; every call resets
    // the tree views.
    void Init();
    // Makes the item the target; 0 and codes the item table lacks are ignored.
    void OnClickTarget(int32_t itemCode);
    // The model's hand-over of a new plan.
    void UpdateMaterials(const std::shared_ptr<const NavigatorTreeRecipe>& newRecipe, bool isChangedTarget);
    void ClearTarget();
    void OnOpenSelectPanel();
    void OnOpenMaterialList();
    [[nodiscard]] bool IsExistTarget() const;
    [[nodiscard]] bool IsTarget(int32_t itemCode) const;
    // Some row of the current plan (the target's included) is of the item.
    [[nodiscard]] bool IsMaterial(int32_t itemCode) const;
    [[nodiscard]] bool IsOpendTargetSelectPanel() const;
    void CloseTargetSelectPanel();
    // The player's area changed: the where-found texts follow it.
    void UpdateCurrentMap();

    // How often the player's area changed, for the callers' tests.
    [[nodiscard]] int32_t p_mapUpdates() const { return _mapUpdates; }
    [[nodiscard]] bool p_isPickableTarget() const { return isPickableTarget; }
    [[nodiscard]] bool p_isStackableTarget() const { return isStackableTarget; }
    [[nodiscard]] const std::shared_ptr<const NavigatorTreeRecipe>& p_recipe() const { return recipe; }
    [[nodiscard]] NavigatorTargetDesc* p_targetDesc();
    [[nodiscard]] NavigatorTargetList* p_targetSelectList();
    [[nodiscard]] NavigatorTreeListPanel* p_listPanel();
    [[nodiscard]] TreeNavigator* p_targetingNavi() const { return targetingNavi.get(); }

protected:
    void _Awake() override;

private:
    // Binds the views once; safe to call from every entry point.
    void Bind();
    void EnsureModel();

    std::shared_ptr<const engine::ObjectTemplate> targetListTemplate;
    engine::Ref<NavigatorTargetDesc> targetDesc;
    engine::Ref<NavigatorTargetList> targetSelectList;
    engine::Ref<NavigatorTreeListPanel> listPanel;
    std::unique_ptr<TreeNavigator> targetingNavi;
    std::shared_ptr<const NavigatorTreeRecipe> recipe;
    bool isPickableTarget = false;
    bool isStackableTarget = false;
    bool _bound = false;
    engine::Subscription _descTap;
    int32_t _mapUpdates = 0;
};

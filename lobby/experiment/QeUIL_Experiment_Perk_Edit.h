#pragma once

#include "engine/runtime/Ref.h"
#include "net/api/PerkApi.h"
#include "ui/screens/QeUIScene.h"

#include <array>
#include <memory>
#include <string>

class PerkData;
class ResearchMark;
namespace engine::ui
{
class UILabel;
class UIRect;
class UIScrollView;
class UISprite;
} // namespace engine::ui

// The perk-set editor (L_Experiment_Perk_Edit): one set's name, main perk and its two normal
// perks, picked in the selection popup. Every change stays local until the player leaves: the
// back key (and the bar's back button, the only way out) saves the set when all three perks are
// chosen, and otherwise says what is missing and stays. Main thread only.
class QeUIL_Experiment_Perk_Edit : public QeUIScene
{
public:
    static void Register();

    // Each visit starts here: the set to edit, drawn empty in new mode.
    void SetData(bool is_new, const PerkApi::PerkPreset& perk);
    [[nodiscard]] const PerkApi::PerkPreset& GetPerk() const { return _perk; }

    void OnClick_Btn_PerkIcon();
    // The normal slots refuse until a main perk is chosen.
    void OnClick_Btn_PerkIconNormal(int32_t type);
    void OnClick_Btn_PerkIconNormal1();
    void OnClick_Btn_PerkIconNormal2();
    void OnClick_Btn_EditCustomName();
    // The input box's accepted name: kept locally, saved with the set.
    void ChangedCustomName(const std::string& changedName);
    // A row picked in the selection popup becomes part of the set.
    void SelectPerk(const PerkData& picked);
    // The reply of the save: back to the perk-set tab with the saved set selected.
    void SavePerk(const std::shared_ptr<PerkApi::PerkResult>& res);

    [[nodiscard]] bool p_isSetPerkMain() const { return _isSetPerkMain; }
    [[nodiscard]] const std::array<bool, 2>& p_isSetPerkNormals() const { return _isSetPerkNormals; }
    [[nodiscard]] ResearchMark* p_researchMark() const { return _researchMark.Get(); }

    void _Awake() override;
    void _ChangeScene(QeE_UI_PART) override {}
    void _CloseScene() override {}
    bool _OnBack() override;

private:
    struct NormalSlot
    {
        engine::Ref<engine::SceneObject> empty;
        engine::Ref<engine::SceneObject> fill;
        engine::Ref<engine::ui::UISprite> icon;
        engine::Ref<engine::ui::UILabel> name;
        engine::Ref<engine::ui::UIScrollView> scroll;
        engine::Ref<engine::ui::UILabel> desc;
    };

    void SetPerkMain(bool is_new);
    void SetPerkSpecial(bool is_new);
    void SetPerkNormal(bool is_new, int index);

    PerkApi::PerkPreset _perk;
    bool _isSetPerkMain = false;
    std::array<bool, 2> _isSetPerkNormals{};

    engine::Ref<engine::ui::UILabel> _customName;
    engine::Ref<engine::SceneObject> _mainEmpty;
    engine::Ref<engine::SceneObject> _mainFill;
    engine::Ref<ResearchMark> _researchMark;
    engine::Ref<engine::ui::UILabel> _mainName;
    engine::Ref<engine::ui::UIScrollView> _mainScroll;
    engine::Ref<engine::ui::UILabel> _mainDesc;
    engine::Ref<engine::ui::UIRect> _rightInfo;
    engine::Ref<engine::SceneObject> _specialEmpty;
    engine::Ref<engine::SceneObject> _specialFill;
    engine::Ref<engine::ui::UISprite> _specialIcon;
    engine::Ref<engine::ui::UISprite> _specialTag;
    engine::Ref<engine::ui::UILabel> _specialName;
    engine::Ref<engine::ui::UILabel> _specialDesc;
    engine::Ref<engine::ui::UILabel> _specialDescAdd;
    std::array<NormalSlot, 2> _normals;
};

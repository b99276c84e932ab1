/*
 * Binds the widgets of the loadout panel's perk and potential blocks and of the waiting room's
 * tip, and fills them from QePlayerInfo. Init has to run before UpdateData, because it finds the
 * child widgets that the setters write to. The blocks keep no copy of the choice: OnEnable resets
 * it in QePlayerInfo, and UpdateData and the tab handlers read it back from there. OnEnable draws
 * nothing in the two blocks, so a reset choice shows once UpdateData runs. The tip has no such
 * split and refills its labels each time it is enabled.
 */
#include "lobby/matchmaking/QeUIL_GameReady_Perk.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/PerkPresetTables.h"
#include "data/lookups/UserLookups.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/PartChildren.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting_Popups.h"
#include "model/records/PlayMode.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUITabButton.h"

#include <memory>

namespace
{

using part_children::Child;
using part_children::ComponentIn;

// A widget that Init did not find leaves an empty Ref, and the write is then skipped, so one
// missing child does not stop the rest of a block from filling. SetText keeps the same rule.
void SetSprite(const engine::Ref<engine::ui::UISprite>& sprite, const std::string& name)
{
    if (engine::ui::UISprite* target = sprite.Get())
        target->SetSpriteName(name);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetText(text);
}

// The skill's description with its condition line.
std::string DescWithCondition(const SkillData& skill)
{
    return skill.GetDesc() + "\n" + skill.GetDescCondition();
}

} // namespace

// ---- Perk block ----

void QeUIL_GameReady_Perk::Init()
{
    engine::SceneObject* root = Owner();
    _selectedName = ComponentIn<engine::ui::UILabel>(root, "Label_Name");
    // The description label is looked up under the scroll view and not under the root, because the
    // main perk's name label below is also called "Label".
    if (engine::SceneObject* scroll = Child(root, "ScrollView"))
    {
        _descScroll = scroll->GetComponent<engine::ui::UIScrollView>();
        _selectedDesc = ComponentIn<engine::ui::UILabel>(scroll, "Label");
    }
    if (engine::SceneObject* main = Child(root, "Sprite_MainPerkIcon"))
    {
        _mainIcon = main->GetComponent<engine::ui::UISprite>();
        _mainName = ComponentIn<engine::ui::UILabel>(main, "Label");
    }
    // The click handlers hold a Ref and test it at click time, so a click does nothing once the
    // Ref yields null.
    engine::Ref<QeUIL_GameReady_Perk> self(this);
    // Registers one tab of the group and returns the sprite on the tab's own object, so the perk
    // icon and the tab button are the same widget. A tab that is not found gives an empty Ref.
    auto tab = [&](const char* name, std::function<void(QeUIL_GameReady_Perk&)> action)
    {
        engine::SceneObject* object = QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_GameReady_Perk, root, name,
                                                               [self, action]
                                                               {
                                                                   if (QeUIL_GameReady_Perk* block = self.Get())
                                                                       action(*block);
                                                               });
        return engine::Ref<engine::ui::UISprite>(object != nullptr ? object->GetComponent<engine::ui::UISprite>()
                                                                   : nullptr);
    };
    _specialIcon = tab("Tab_Perk_Special", [](QeUIL_GameReady_Perk& block) { block.OnClick_Tab_Special(); });
    _normalIcon1 = tab("Tab_Perk_Normal_01", [](QeUIL_GameReady_Perk& block) { block.OnClick_Tab_Normal(1); });
    _normalIcon2 = tab("Tab_Perk_Normal_02", [](QeUIL_GameReady_Perk& block) { block.OnClick_Tab_Normal(2); });
    (void)QeUIButton::EventClick(root, "Btn_Change",
                                 [self]
                                 {
                                     if (QeUIL_GameReady_Perk* block = self.Get())
                                         block->OnClick_Btn_Change();
                                 });
}

// Changes only the stored choice. Without a preset list from the server the choice is left as it
// is.
void QeUIL_GameReady_Perk::OnEnable()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    if (!player.p_perkPresetList)
        return;
    for (const auto& preset : *player.p_perkPresetList)
    {
        // The first activated preset in list order wins; later ones are not looked at.
        if (preset.activated)
        {
            (void)player.SetSelectPerkPreset(preset);
            return;
        }
    }
}

// Each perk is resolved separately, so a perk without table data blanks only the widgets it feeds.
// The main perk feeds three of them: the large icon, its name and the icon of the special tab.
void QeUIL_GameReady_Perk::UpdateData()
{
    const auto& preset = QePlayerInfo::Instance().p_selectPerkPreset();
    const PerkData* main = preset ? PerkPresetTables::GetPerkData(*preset) : nullptr;
    const PerkData* first = preset ? PerkPresetTables::GetPerkData_NormalFirst(*preset) : nullptr;
    const PerkData* second = preset ? PerkPresetTables::GetPerkData_NormalSecond(*preset) : nullptr;
    // An empty name is written instead of skipping the call; otherwise the icon of the previously
    // shown set would stay.
    SetSprite(_mainIcon, main != nullptr ? main->GetPerkIconName_Main() : std::string());
    SetText(_mainName, main != nullptr ? main->GetPerkTitle_Main() : std::string());
    SetSprite(_specialIcon, main != nullptr ? main->GetPerkIconName_Speical() : std::string());
    SetSprite(_normalIcon1, first != nullptr ? first->GetPerkIconName_Normal() : std::string());
    SetSprite(_normalIcon2, second != nullptr ? second->GetPerkIconName_Normal() : std::string());
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_GameReady_Perk, "Tab_Perk_Special");
    // Runs the same handler as a click on the tab, so that the name and description belong to the
    // tab just made active.
    OnClick_Tab_Special();
}

// Reads the chosen preset again on each call, so a click shows the set chosen at that moment and
// not the one last drawn by UpdateData.
void QeUIL_GameReady_Perk::OnClick_Tab_Special()
{
    const auto& preset = QePlayerInfo::Instance().p_selectPerkPreset();
    const PerkData* main = preset ? PerkPresetTables::GetPerkData(*preset) : nullptr;
    SetSelectedPerkName(main != nullptr ? main->GetPerkTitle_Special() : std::string());
    SetSelectedPerkDesc(main != nullptr ? main->GetPerkDesc_Special() : std::string());
}

// Index 1 means the first normal perk and any other value the second; Init binds the tabs with 1
// and 2.
void QeUIL_GameReady_Perk::OnClick_Tab_Normal(int index)
{
    const auto& preset = QePlayerInfo::Instance().p_selectPerkPreset();
    const PerkData* perk = nullptr;
    if (preset)
        perk = index == 1 ? PerkPresetTables::GetPerkData_NormalFirst(*preset)
                          : PerkPresetTables::GetPerkData_NormalSecond(*preset);
    SetSelectedPerkName(perk != nullptr ? perk->GetPerkTitle_Normal() : std::string());
    SetSelectedPerkDesc(perk != nullptr ? perk->GetPerkDesc_Normal() : std::string());
}

void QeUIL_GameReady_Perk::SetSelectedPerkName(const std::string& text) { SetText(_selectedName, text); }

void QeUIL_GameReady_Perk::SetSelectedPerkDesc(const std::string& text)
{
    SetText(_selectedDesc, text);
    // Reset after the text is set, so that a description opened while the previous one was
    // scrolled down starts at its top.
    if (engine::ui::UIScrollView* scroll = _descScroll.Get())
        scroll->ResetPosition();
}

void QeUIL_GameReady_Perk::OnClick_Btn_Change()
{
    auto* popup = QeUIPopupManager::Instance().p_gameReadySettingPerk();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameReady_Perk] the perk-set popup cannot be made");
        return;
    }
    // An absent list is passed on as an empty one, so the popup still opens and gets data.
    const auto& presets = QePlayerInfo::Instance().p_perkPresetList;
    popup->SetData(presets ? *presets : std::vector<PerkApi::PerkPreset>());
}

// ---- Potential block ----

void QeUIL_GameReady_Potential::Init()
{
    engine::SceneObject* root = Owner();
    _icon = ComponentIn<engine::ui::UISprite>(root, "Sprite_Icon");
    _name = ComponentIn<engine::ui::UILabel>(root, "Label_Name");
    if (engine::SceneObject* scroll = Child(root, "ScrollView"))
    {
        _descScroll = scroll->GetComponent<engine::ui::UIScrollView>();
        _desc = ComponentIn<engine::ui::UILabel>(scroll, "Label");
    }
    engine::Ref<QeUIL_GameReady_Potential> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Change",
                                 [self]
                                 {
                                     if (QeUIL_GameReady_Potential* block = self.Get())
                                         block->OnClick_Btn_Change();
                                 });
}

// Works on QePlayerInfo alone, which is why it can be static. For example, if the activated id is
// listed with the TEAM battle mode and the chosen mode is not a team mode, 6001 is selected; in a
// team mode the activated id itself is selected.
void QeUIL_GameReady_Potential::ResetSelection()
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    const auto& user = player.p_user();
    // Without a user there is no activated potential to return to, so the previous selection
    // stays.
    if (user == nullptr)
        return;
    const int32_t activated = user->activatedPotentialSkillId;
    // Stays false when the list is absent or does not hold the activated id; that id is then
    // selected whatever the mode.
    bool team = false;
    if (player.p_potentialList)
        for (const auto& skill : *player.p_potentialList)
            if (skill.skillId == activated)
            {
                // The record keeps the battle mode as a plain integer, hence the cast of the enum
                // value.
                team = skill.getBattleMode == static_cast<int32_t>(PlayMode::TEAM);
                break;
            }
    player.p_selectPotentialSkillId =
        team && !PlayModeExtension::IsTeamMode(player.p_PlayMode) ? kBasicPotentialSkillId : activated;
}

void QeUIL_GameReady_Potential::OnEnable() { ResetSelection(); }

void QeUIL_GameReady_Potential::UpdateData()
{
    // An id without table data gives null, and the block then shows an empty name, description and
    // icon name.
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(QePlayerInfo::Instance().p_selectPotentialSkillId);
    if (engine::ui::UISprite* icon = _icon.Get())
    {
        if (skill != nullptr)
        {
            // The atlas depends on the skill, so it is switched before the sprite name that refers
            // to it is set. If it cannot be loaded, the icon gets a null atlas.
            IAtlas* atlas = QeResourceManager::Instance().LoadAtlas(skill->GetTessSpriteAtlas());
            icon->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
        }
        icon->SetSpriteName(skill != nullptr ? skill->GetIconSprite() : std::string());
    }
    SetText(_name, skill != nullptr ? skill->GetName() : std::string());
    SetText(_desc, skill != nullptr ? DescWithCondition(*skill) : std::string());
    if (engine::ui::UIScrollView* scroll = _descScroll.Get())
        scroll->ResetPosition();
}

void QeUIL_GameReady_Potential::OnClick_Btn_Change()
{
    if (auto* popup = QeUIPopupManager::Instance().p_gameReadySettingPotential())
        popup->SetData();
    else
        QeLogger::LogError("[QeUIL_GameReady_Potential] the potential popup cannot be made");
}

// ---- Waiting room tip ----

void Lobby_WaitRoom_PotentialToolTip::Awake()
{
    // The labels are public fields, so one that is already assigned is kept and only an empty one
    // is looked up by name.
    if (!tipName)
        tipName = ComponentIn<engine::ui::UILabel>(Owner(), "tipName");
    if (!desc)
        desc = ComponentIn<engine::ui::UILabel>(Owner(), "desc");
}

void Lobby_WaitRoom_PotentialToolTip::OnEnable()
{
    // Shows the user's activated potential and not p_selectPotentialSkillId, so a different choice
    // in the loadout panel does not change the tip. The condition line that the potential block
    // adds is left out here.
    const auto& user = QePlayerInfo::Instance().p_user();
    const SkillData* skill = user != nullptr ? Varnholt::Model::UserLookups::GetActivatedPotentialSkillData(*user) : nullptr;
    SetText(tipName, skill != nullptr ? skill->GetName() : std::string());
    SetText(desc, skill != nullptr ? skill->GetDesc() : std::string());
}

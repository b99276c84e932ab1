/*
 * Lets the player pick a perk set or a potential skill from a popup list and carries the pick to
 * the screen behind it. A click on a cell writes the choice to the player state first and then
 * calls loadout_choice::Apply, which reads it back from there. On the game-ready and tournament
 * screens Apply redraws the matching block; in the waiting room it sends the whole character
 * choice through the match socket and updates the room when the answer comes. The cells work out
 * their markers by comparing their own data with the player state.
 */
#include "lobby/matchmaking/QeUIL_GameReadySetting_Popups.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/lookups/PerkPresetTables.h"
#include "data/tables/PerkDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/PartChildren.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"
#include "lobby/matchmaking/QeUIL_GameReady_Perk.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/Character.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "resources/IAtlas.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <memory>

namespace M = Varnholt::Model;

namespace
{

using part_children::Child;
using part_children::ComponentIn;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

// A name is also set when it is empty, which is how the cells below replace the icon of a perk
// they cannot find.
void SetSprite(const engine::Ref<engine::ui::UISprite>& sprite, const std::string& name)
{
    if (engine::ui::UISprite* target = sprite.Get())
        target->SetSpriteName(name);
}

// The loadout panel of a screen: the game-ready screen's own, or the one a screen carries among
// its children (the tournament screen hosts the same panel).
QeUIL_GameReadySetting* LoadoutPanelOf(QeE_UI_SCENE scene)
{
    // The panel is searched for among the screen's children, so one lookup serves both host
    // screens. Null means that the screen does not exist or carries no panel.
    QeUIScene* screen = QeUIManager::Instance().GetSceneUI(scene);
    if (screen == nullptr)
        return nullptr;
    return screen->Owner()->GetComponentInChildren<QeUIL_GameReadySetting>(true);
}

// Sends the entered character again with the current loadout. The request carries class, skin,
// grade, potential skill and perks together, so a change of one part still sends the others. The
// path picks the log prefix and what the answer updates.
void ResendCharacterChoice(loadout_choice::Path path)
{
    const bool perkPath = path == loadout_choice::Path::Perk;
    const char* where = perkPath ? "[QeUIL_GameReadySetting_Perk_Item.OnClick_Btn]"
                                 : "[QeUIL_GameReadySetting_Potential_Item.OnClick_Btn]";
    QePlayerInfo& player = QePlayerInfo::Instance();
    const std::optional<M::Character>& enter = player.p_enterCharacter;
    const M::CharacterSkin* skin = nullptr;
    if (enter)
    {
        // The entered character knows its active skin type, but the Live2D setting sent below
        // comes from the owned skin. The owned skin must match in both class and skin type. With
        // no entered character, no skin list or no match, nothing is sent.
        if (const auto& skins = QeProductManager::Instance().GetOwnSkinList())
            for (const M::CharacterSkin& owned : *skins)
                if (owned.characterClass == enter->characterClass &&
                    owned.characterSkinType == enter->activeCharacterSkinType)
                {
                    skin = &owned;
                    break;
                }
    }
    if (skin == nullptr)
    {
        QeLogger::Log(std::string(where) + " enter character skin is null");
        return;
    }
    Ingame_Socket* socket = Ingame_Socket::Instance();
    if (socket == nullptr)
    {
        QeLogger::LogError(std::string(where) + " no match socket to send the character choice");
        return;
    }
    const std::vector<int32_t> perks = player.p_perkList();
    // The request has three perk places, and missing ones are sent as 0. A perk list {11, 12} is
    // sent as 11, 12, 0.
    auto perkAt = [&](size_t index) { return index < perks.size() ? perks[index] : 0; };
    // Kept as a local so that the answer stores the value that was sent, even if the player has
    // picked another skill in the meantime.
    const int32_t potential = player.p_selectPotentialSkillId;
    socket->ChangeEnterCharacter(
        enter->characterClass, enter->activeCharacterSkinType, static_cast<int32_t>(enter->characterGrade),
        potential, skin->activeLive2D, perkAt(0), perkAt(1), perkAt(2),
        [perkPath, potential]
        {
            // A refused change has shown its box already; the slot is redrawn either way.
            QePlayerInfo& info = QePlayerInfo::Instance();
            // Room, user and entered character are looked up again here, because the player may
            // have left the room before the answer arrives. The pick slot is redrawn when all of
            // them, and the room's team part, are present.
            QeUIL_GameWaiting* room = QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
            const auto& user = info.p_user();
            if (QeUIL_GameWaitingPart_TeamRoom* pick = room != nullptr ? room->p_partTeamRoom() : nullptr;
                pick != nullptr && user != nullptr && info.p_enterCharacter)
                pick->SetData_Player(user->userNum, pick->p_enterCharacterClass, pick->p_enterSkinCode,
                                     static_cast<int32_t>(info.p_enterCharacter->characterGrade),
                                     info.p_selectPotentialSkillId, info.p_perkList());
            if (!info.p_enterCharacter)
                return;
            // Works on a copy and hands it back through UpdateEnterCharacter. The sent potential
            // skill is written just on the potential path; on the perk path the character keeps
            // the one it had.
            M::Character character = *info.p_enterCharacter;
            if (!perkPath)
                character.potentialSkillId = potential;
            info.UpdateEnterCharacter(character);
            // The chosen set shows on the player's own pick slot and becomes the player's entry
            // in the room's perk table.
            if (perkPath && room != nullptr && info.p_selectPerkPreset())
                room->SetPerk(*info.p_selectPerkPreset());
        });
}

} // namespace

// Call this after the choice has been written to the player state, since both routes read it from
// there. On a screen that is not listed the choice simply stays in the player state.
void loadout_choice::Apply(Path path)
{
    const QeE_UI_SCENE scene = QeUIManager::Instance().p_curUIScene();
    switch (scene)
    {
    case QeE_UI_SCENE::L_GameReady:
    case QeE_UI_SCENE::L_Tournament:
    {
        QeUIL_GameReadySetting* panel = LoadoutPanelOf(scene);
        if (panel == nullptr)
        {
            QeLogger::LogWarning("[loadout_choice] the shown screen {0} has no loadout panel to redraw",
                                 engine::Enum<QeE_UI_SCENE>::ToUnderlying(scene));
            return;
        }
        // Just the block whose choice changed is redrawn; the rest of the panel does not depend on
        // this call.
        if (path == Path::Perk)
        {
            if (QeUIL_GameReady_Perk* perk = panel->p_perk())
                perk->UpdateData();
        }
        else if (QeUIL_GameReady_Potential* potential = panel->p_potential())
            potential->UpdateData();
        return;
    }
    case QeE_UI_SCENE::L_GameWaiting:
        // The waiting room has already entered a character, so the new loadout has to be sent and
        // not merely redrawn.
        ResendCharacterChoice(path);
        return;
    default:
        return;
    }
}

// ---- Perk-set popup ----

void QeUIL_GameReadySetting_Perk_Popup::_Awake()
{
    if (auto* title = ComponentIn<engine::ui::UILabel>(Owner(), "Label_Title"))
        title->SetText(LocalizationDB::Dynamic("HV_PERK_25"));
    // The cell template "UIL_GameReadySetting_Perk_Item" is named by the view in the layout.
    _scrollView = ComponentIn<QeUIScrollView>(Owner(), "ScrollView");
}

void QeUIL_GameReadySetting_Perk_Popup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null instead of throwing when the data is not exactly a
    // vector of PerkPreset. In that case the view keeps its present list.
    const auto* presets = std::any_cast<std::vector<PerkApi::PerkPreset>>(&data);
    if (presets == nullptr)
        return;
    // The presets are copied into a shared, constant vector, so the view does not depend on how
    // long the caller's data lives.
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::make_shared<const std::vector<PerkApi::PerkPreset>>(*presets), true);
}

void QeUIL_GameReadySetting_Perk_Item::_Init()
{
    engine::SceneObject* root = Owner();
    // The click handler holds a reference that it checks on each click, so a cell that has gone
    // away is not called.
    engine::Ref<QeUIL_GameReadySetting_Perk_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_GameReadySetting_Perk_Item* cell = self.Get())
                                         cell->OnClick_Btn();
                                 });
    _selectedObj = QeObjectFinder::FindChild(root, "Sprite_Selected");
    if (auto* label = ComponentIn<engine::ui::UILabel>(root, "Label_Selected"))
        label->SetText(LocalizationDB::Dynamic("장착중"));
    _nameLabel = ComponentIn<engine::ui::UILabel>(root, "Label_Name");
    _mainIcon = ComponentIn<engine::ui::UISprite>(root, "Sprite_Icon");
    _specialIcon = ComponentIn<engine::ui::UISprite>(root, "Sprite_Skill_01");
    _normalIcon1 = ComponentIn<engine::ui::UISprite>(root, "Sprite_Skill_02");
    _normalIcon2 = ComponentIn<engine::ui::UISprite>(root, "Sprite_Skill_03");
}

void QeUIL_GameReadySetting_Perk_Item::SetData(const std::any& data)
{
    // The marker is dropped before the data is checked, so a cell given other data does not go on
    // looking chosen.
    Select(false);
    const PerkApi::PerkPreset* preset = DataAs<PerkApi::PerkPreset>(data);
    if (preset == nullptr)
        return;
    // The cell keeps its own copy, because OnClick_Btn needs the preset long after this call's
    // data may be gone.
    _perkPreset = *preset;
    if (engine::ui::UILabel* name = _nameLabel.Get())
        name->SetText(preset->GetName());
    const PerkData* main = PerkPresetTables::GetPerkData(*preset);
    const PerkData* first = PerkPresetTables::GetPerkData_NormalFirst(*preset);
    const PerkData* second = PerkPresetTables::GetPerkData_NormalSecond(*preset);
    // The main perk supplies two icons, the large one and the special one, and each normal perk
    // supplies one. A perk without a data row gives an empty sprite name.
    SetSprite(_mainIcon, main != nullptr ? main->GetPerkIconName_Main() : std::string());
    SetSprite(_specialIcon, main != nullptr ? main->GetPerkIconName_Speical() : std::string());
    SetSprite(_normalIcon1, first != nullptr ? first->GetPerkIconName_Normal() : std::string());
    SetSprite(_normalIcon2, second != nullptr ? second->GetPerkIconName_Normal() : std::string());
    // The player state keeps its own copy of the chosen set; the set's number names it.
    const auto& chosen = QePlayerInfo::Instance().p_selectPerkPreset();
    // has_value is tested first, so with no chosen set no cell is marked. If the chosen set has
    // num 2, the cell holding num 2 is marked.
    Select(chosen.has_value() && chosen->num == preset->num);
}

void QeUIL_GameReadySetting_Perk_Item::Select(bool is_select) { SetActive(_selectedObj, is_select); }

// The marker object is the one place where the selection is kept. A cell whose layout has no
// marker therefore reports false even after Select(true).
bool QeUIL_GameReadySetting_Perk_Item::IsSelected() const
{
    const engine::SceneObject* marker = _selectedObj.Get();
    return marker != nullptr && marker->ActiveSelf();
}

void QeUIL_GameReadySetting_Perk_Item::OnClick_Btn()
{
    if (!_perkPreset)
        return;
    // Marks this cell without unmarking the one chosen before; the popup closes right below, and
    // SetData works the markers out afresh when it fills a cell. The player state is set before
    // Apply, which would otherwise redraw or send the previous set.
    Select(true);
    const PerkApi::PerkPreset preset = *_perkPreset;
    (void)QePlayerInfo::Instance().SetSelectPerkPreset(preset);
    if (auto* popup = QeUIPopupManager::Instance().p_gameReadySettingPerk())
        popup->Close();
    loadout_choice::Apply(loadout_choice::Path::Perk);
}

// ---- Potential popup ----

void QeUIL_GameReadySetting_Potential_Popup::_Awake()
{
    if (auto* title = ComponentIn<engine::ui::UILabel>(Owner(), "Label_Title"))
        title->SetText(LocalizationDB::Dynamic("잠재력 선택"));
    _descLabel = ComponentIn<engine::ui::UILabel>(Owner(), "Label_Desc");
    _scrollView = ComponentIn<QeUIScrollView>(Owner(), "ScrollView");
}

// The passed data is not used: the list is built from the player's own potential skills each time
// the popup is filled.
void QeUIL_GameReadySetting_Potential_Popup::_SetData(const std::any& data)
{
    (void)data;
    UpdateData();
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const bool teamMode = PlayModeExtension::IsTeamMode(player.p_PlayMode);
    auto list = std::make_shared<std::vector<M::UserPotentialSkill>>();
    if (player.p_potentialList)
        for (const M::UserPotentialSkill& skill : *player.p_potentialList)
            if (teamMode || skill.getBattleMode != static_cast<int32_t>(PlayMode::TEAM))
                list->push_back(skill);
    // Sorted by rising skill id, so 30, 10, 20 is shown as 10, 20, 30. Being stable, the sort
    // keeps entries with the same id in the player's order.
    std::stable_sort(list->begin(), list->end(),
                     [](const M::UserPotentialSkill& x, const M::UserPotentialSkill& y) { return x.skillId < y.skillId; });
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::shared_ptr<const std::vector<M::UserPotentialSkill>>(list), true);
}

// Redraws the description and the cell markers for the current choice without rebuilding the list.
// It runs when the popup is filled and after each pick.
void QeUIL_GameReadySetting_Potential_Popup::UpdateData()
{
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(QePlayerInfo::Instance().p_selectPotentialSkillId);
    // The text is the skill's description followed by its condition on the next line. An id
    // without a row in the skill table clears the label.
    if (engine::ui::UILabel* desc = _descLabel.Get())
        desc->SetText(skill != nullptr ? skill->GetDesc() + "\n" + skill->GetDescCondition()
                                       : std::string());
    if (QeUIScrollView* view = _scrollView.Get())
        if (auto cells = view->GetItemList<QeUIL_GameReadySetting_Potential_Item>())
            for (QeUIL_GameReadySetting_Potential_Item* cell : *cells)
                cell->CheckingActivated();
}

void QeUIL_GameReadySetting_Potential_Item::_Init()
{
    engine::SceneObject* root = Owner();
    engine::Ref<QeUIL_GameReadySetting_Potential_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_GameReadySetting_Potential_Item* cell = self.Get())
                                         cell->OnClick_Btn();
                                 });
    _icon = ComponentIn<engine::ui::UISprite>(root, "Sprite_Icon");
    _selectedObj = QeObjectFinder::FindChild(root, "Sprite_Selected");
    // Kept as an object and not as a label, because CheckingActivated shows and hides it; its text
    // is set once here and does not change.
    _equipObj = QeObjectFinder::FindChild(root, "Label_Equip");
    if (engine::SceneObject* equip = _equipObj.Get())
        if (auto* label = equip->GetComponent<engine::ui::UILabel>())
            label->SetText(LocalizationDB::Dynamic("장착중"));
}

void QeUIL_GameReadySetting_Potential_Item::SetData(const std::any& data)
{
    const M::UserPotentialSkill* skill = DataAs<M::UserPotentialSkill>(data);
    if (skill == nullptr)
        return;
    // Stored before CheckingActivated runs at the end, which compares this skill's id with the
    // chosen one.
    _potential = *skill;
    if (engine::ui::UISprite* icon = _icon.Get())
    {
        const SkillData* row = GameDB::TableOf(GameDB::skill).Find(skill->skillId);
        if (row != nullptr)
        {
            IAtlas* atlas = QeResourceManager::Instance().LoadAtlas(row->GetTessSpriteAtlas());
            // The atlas is set before the sprite name, since the name refers to a sprite within
            // that atlas. If the atlas cannot be loaded, null is set. Without a table row the
            // atlas is left as it was and just the name is emptied.
            icon->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
        }
        icon->SetSpriteName(row != nullptr ? row->GetIconSprite() : std::string());
    }
    CheckingActivated();
}

void QeUIL_GameReadySetting_Potential_Item::CheckingActivated()
{
    // A cell that has not received a skill yet counts as not chosen. With skill 20 selected, the
    // cell holding 20 shows both the frame and the label, and the others hide both.
    const bool chosen = _potential && _potential->skillId == QePlayerInfo::Instance().p_selectPotentialSkillId;
    SetActive(_selectedObj, chosen);
    SetActive(_equipObj, chosen);
}

bool QeUIL_GameReadySetting_Potential_Item::IsSelected() const
{
    const engine::SceneObject* marker = _selectedObj.Get();
    return marker != nullptr && marker->ActiveSelf();
}

void QeUIL_GameReadySetting_Potential_Item::OnClick_Btn()
{
    if (!_potential)
        return;
    // The id is written first because the popup's UpdateData and Apply both read it from the
    // player state. Unlike the perk popup, this one is not closed here, so it has to be redrawn to
    // move the markers and change the description.
    QePlayerInfo::Instance().p_selectPotentialSkillId = _potential->skillId;
    if (auto* popup = QeUIPopupManager::Instance().p_gameReadySettingPotential())
        popup->UpdateData();
    loadout_choice::Apply(loadout_choice::Path::Potential);
}

/*
 * Shows one player's entry choices in a team slot, with a fuller view for the local player than
 * for team-mates. Init finds the widgets both views share; SetData then clears the slot, stores
 * the record, decides which view applies and runs the setters. That decision comes first because
 * the picture setter reads _isFullPicture, and the potential and perk setters write names only
 * through labels that exist in the local view. Some setters also write back into the stored
 * record, so a later single change keeps it in step with the widgets. Loadout taps are accepted
 * only while the pick part above is not ready.
 */
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Player_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "model/state/QePlayerInfo.h"
#include "ui/widgets/QeUIButton.h"

namespace
{

// Gives an empty Ref when the child is missing, after logging it. The setters treat such a Ref as
// "nothing to show", so one missing widget does not stop the rest of the slot from filling.
template <class T> engine::Ref<T> Find(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(parent, name);
    if (child == nullptr)
    {
        QeLogger::LogError("Not found child in " + parent->Name() + " : " + std::string(name));
        return {};
    }
    return engine::Ref<T>(child->GetComponent<T>());
}

void SetText(engine::ui::UILabel* label, const std::string& text)
{
    // Accepts null so that callers can pass a Ref's Get() or a GetComponent result straight in; a
    // team-mate's slot relies on this for its absent name labels.
    if (label != nullptr)
        label->SetText(text);
}

bool IsLocalPlayer(int64_t userNumber)
{
    // While no user is loaded, nobody counts as local, so a slot filled at that time gets the
    // team-mate view.
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr && user->userNum == userNumber;
}

} // namespace

void QeUIL_GameWaiting_TeamRoom_Player_Item::Init()
{
    engine::SceneObject* owner = Owner();
    // The potential and perk name labels are left out here, because only SetUpLocalSlot looks them
    // up.
    _nickNameLabel = Find<engine::ui::UILabel>(owner, "Label_Nickname");
    _chracterTexture = Find<engine::ui::UITexture>(owner, "Texture_Skin");
    _characterNameLabel = Find<engine::ui::UILabel>(owner, "Label_ChracterName");
    _potentialIconSprite = Find<engine::ui::UISprite>(owner, "Sprite_PotentialIcon");
    _perkIconSprite = Find<engine::ui::UISprite>(owner, "Sprite_PerkIcon");
    if (engine::SceneObject* ready = QeObjectFinder::FindChild(owner, "Ready"))
        _readyObj = engine::Ref<engine::SceneObject>(ready);
    else
        QeLogger::LogError("Not found child in " + owner->Name() + " : Ready");
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::SetData(const std::optional<PlayerData>& data)
{
    // Runs even for empty data, which is how a slot is vacated: passing nullopt ends here with the
    // names blank and the ready mark hidden.
    Clear();
    if (!data)
        return;
    // The slot keeps its own copy; it has to be in place before the setters below, which write
    // into it when it exists.
    _playerData = data;
    // Dirty here means "occupied": it is true from a fill until the next Clear.
    _isDirty = true;
    // Decided before SetCharacterTexture, which picks the full or the profile picture from this
    // flag.
    _isFullPicture = IsLocalPlayer(data->userNumber);
    if (_isFullPicture)
        SetUpLocalSlot();
    else
    {
        // A team-mate's slot shows no names, even where the local player sat before.
        _potentialNameLabel = {};
        _perkNameLabel = {};
    }
    SetCharacterTexture(data->skinType);
    SetSkinName(data->skinName);
    SetNickName(data->nickname);
    // A player without a potential row gets empty strings, which overwrite the icon name and, in
    // the local slot, the name that Clear leaves behind.
    if (const SkillData* potential = data->potentialData.get())
        SetPotential(potential->GetIconSprite(), potential->GetName());
    else
        SetPotential(std::string(), std::string());
    SetPerk(data->perkIconName, data->perkName);
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::SetUpLocalSlot()
{
    engine::SceneObject* owner = Owner();
    // Both button handlers capture this Ref and check it on each tap, so a tap after the slot is
    // gone does nothing.
    engine::Ref<QeUIL_GameWaiting_TeamRoom_Player_Item> self(this);
    (void)QeUIButton::EventClick(owner, "Button_Potential",
                                 [self]
                                 {
                                     if (QeUIL_GameWaiting_TeamRoom_Player_Item* slot = self.Get())
                                         slot->OnClick_Btn_Potential();
                                 });
    (void)QeUIButton::EventClick(owner, "Button_Perk",
                                 [self]
                                 {
                                     if (QeUIL_GameWaiting_TeamRoom_Player_Item* slot = self.Get())
                                         slot->OnClick_Btn_Perk();
                                 });
    // A missing heading is skipped without a log line, unlike the two name labels below, whose
    // lookup reports a miss.
    if (engine::SceneObject* title = QeObjectFinder::FindChild(owner, "Label_PotentialTitle"))
        SetText(title->GetComponent<engine::ui::UILabel>(), LocalizationDB::Dynamic("잠재력 선택"));
    if (engine::SceneObject* title = QeObjectFinder::FindChild(owner, "Label_PerkTitle"))
        SetText(title->GetComponent<engine::ui::UILabel>(), LocalizationDB::Dynamic("HV_PERK_25"));
    // These two Refs are what makes SetPotential and SetPerk show names; SetData empties them
    // again when a team-mate takes the slot.
    _potentialNameLabel = Find<engine::ui::UILabel>(owner, "Label_PotentialName");
    _perkNameLabel = Find<engine::ui::UILabel>(owner, "Label_PerkName");
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::SetCharacterTexture(int32_t skin)
{
    engine::ui::UITexture* texture = _chracterTexture.Get();
    if (texture == nullptr)
        return;
    texture->SetMainTexture(_isFullPicture ? CharacterDB::GetSkinTexture(skin, false)
                                           : CharacterDB::GetSkinProfileTexture(skin));
    // Keeps the record in step when the skin is changed alone, without a new SetData.
    if (_playerData)
        _playerData->skinType = skin;
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::SetSkinName(const std::string& name)
{
    SetText(_characterNameLabel.Get(), name);
    // During Clear this briefly blanks the old record's name too, which does no harm as the record
    // is dropped right after.
    if (_playerData)
        _playerData->skinName = name;
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::SetNickName(const std::string& name)
{
    // Only the label changes; the nickname in the stored record stays as SetData left it.
    SetText(_nickNameLabel.Get(), name);
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::SetPotential(const std::string& spriteName,
                                                          const std::string& name)
{
    if (engine::ui::UISprite* icon = _potentialIconSprite.Get())
        icon->SetSpriteName(spriteName);
    // In a team-mate's slot the label Ref is empty, so only the icon changes. Neither value is
    // written to the stored record.
    SetText(_potentialNameLabel.Get(), name);
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::SetPerk(const std::string& iconName, const std::string& name)
{
    // The icon name alone decides whether a perk is shown; a perk name passed with an empty icon
    // name is not displayed.
    if (iconName.empty())
    {
        ActivePerk(false);
        return;
    }
    // Needed before filling, because an earlier call with an empty icon name may have left the
    // icon and label objects inactive.
    ActivePerk(true);
    if (engine::ui::UISprite* icon = _perkIconSprite.Get())
        icon->SetSpriteName(iconName);
    SetText(_perkNameLabel.Get(), name);
    if (_playerData)
    {
        _playerData->perkIconName = iconName;
        _playerData->perkName = name;
    }
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::ActivePerk(bool isActive)
{
    // Switches the object that carries the sprite, not the sprite component; p_isPerkShown reads
    // the same object's flag.
    if (engine::ui::UISprite* icon = _perkIconSprite.Get())
        icon->Owner()->SetActive(isActive);
    if (engine::ui::UILabel* name = _perkNameLabel.Get())
        name->Owner()->SetActive(isActive);
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::ActiveReady(bool isActive)
{
    // The mark is independent of the stored record: SetData hides it through Clear and does not
    // show it again, so whoever fills a slot sets the ready state afterwards.
    if (engine::SceneObject* ready = _readyObj.Get())
        ready->SetActive(isActive);
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::Clear()
{
    SetNickName(std::string());
    SetSkinName(std::string());
    ActiveReady(false);
    // Dropped after the setters above, since SetSkinName still writes into it. From here
    // IsSamePlayer is false for every number, including 0.
    _playerData.reset();
    _isDirty = false;
}

bool QeUIL_GameWaiting_TeamRoom_Player_Item::p_isReadyShown() const
{
    const engine::SceneObject* ready = _readyObj.Get();
    return ready != nullptr && ready->ActiveSelf();
}

bool QeUIL_GameWaiting_TeamRoom_Player_Item::p_isPerkShown() const
{
    const engine::ui::UISprite* icon = _perkIconSprite.Get();
    // Tells whether the icon object is switched on, so a slot that was cleared but not refilled
    // can still report its former perk as shown.
    return icon != nullptr && icon->Owner()->ActiveSelf();
}

bool QeUIL_GameWaiting_TeamRoom_Player_Item::IsLoadoutOpen() const
{
    // Looked up on each tap, so the answer follows the pick part's current ready state. A slot
    // with no pick part above it counts as closed.
    const auto* pick = Owner()->GetComponentInParent<QeUIL_GameWaitingPart_TeamRoom>(true);
    return pick != nullptr && !pick->p_isReady();
}

// The perk-set and potential choice popups are not part of the client yet: a tap says so in the
// log and opens nothing. Their choices would come back through the pick's SetData_Player and the
// room's SetPerk.
void QeUIL_GameWaiting_TeamRoom_Player_Item::OnClick_Btn_Potential()
{
    if (!IsLoadoutOpen())
        return;
    QeLogger::LogWarning("[QeUIL_GameWaiting_TeamRoom_Player_Item] the potential choice popup is missing: "
                         "nothing opens");
}

void QeUIL_GameWaiting_TeamRoom_Player_Item::OnClick_Btn_Perk()
{
    if (!IsLoadoutOpen())
        return;
    const auto& presets = QePlayerInfo::Instance().p_perkPresetList;
    // The preset list may be null, in which case the count is logged as 0.
    QeLogger::LogWarning("[QeUIL_GameWaiting_TeamRoom_Player_Item] the perk-set choice popup is missing: "
                         "nothing opens ({0} perk sets)",
                         presets ? presets->size() : 0u);
}

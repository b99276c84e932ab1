/*
 * Fills the one-player view with the state of the watched player: skills, profile, equipment,
 * inventory, status icons and event tags. UpdateUI is the main path: it rebuilds the skills and
 * clears the tags only when the watched player changes, and refreshes the rest on each call.
 * Single events such as a skill change, a wound or a crafted item come in through separate methods
 * that pass them to the child concerned. Awake must have bound the children first, and a child
 * that is missing is skipped.
 */
#include "observer/screens/WatchedPlayerPanel.h"

#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/ItemDB.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/runtime/ComponentAt.h"
#include "engine/runtime/SceneObject.h"
#include "model/records/BattleActionSet.h"
#include "model/records/FieldCharacter.h"
#include "observer/PlayerMainSkillUI.h"
#include "observer/screens/SimpleEventEffectUI.h"
#include "observer/screens/WatchedPlayerProfile.h"
#include "observer/screens/WatchedPlayerSlots.h"
#include "observer/screens/WatchedStatusIconPanel.h"
#include "observer/session/SpectateEventManager.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/sound/QeSoundManager.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{

// A Ref held in a function-local static: it is created on first use, and Instance() hands out
// whatever the Ref still resolves to.
engine::Ref<Spectator_PlayerUI>& Current()
{
    static engine::Ref<Spectator_PlayerUI> current;
    return current;
}

const SpectatorPlayer* Watched()
{
    SpectatorContext* context = Spectator::Context();
    return context != nullptr ? context->current() : nullptr;
}

std::vector<engine::Ref<SpectatePlayerItemSlot>> Slots(engine::SceneObject* parent)
{
    std::vector<engine::Ref<SpectatePlayerItemSlot>> slots;
    if (parent == nullptr)
        return slots;
    // Slots that are missing or lack the component are skipped, so an index in the result can
    // differ from the number in the name. Without "Slot (1)", for example, "Slot (2)" ends up at
    // index 1.
    for (int i = 0; i < Spectator_PlayerUI::MAX_SLOT_COUNT; ++i)
        if (engine::SceneObject* slot = parent->Find("Slot (" + std::to_string(i) + ")"))
            if (auto* component = slot->GetComponent<SpectatePlayerItemSlot>())
                slots.emplace_back(component);
    return slots;
}

} // namespace

Spectator_PlayerUI* Spectator_PlayerUI::Instance()
{
    return Current().Get();
}

void Spectator_PlayerUI::Awake()
{
    Current() = engine::Ref<Spectator_PlayerUI>(this);
    engine::SceneObject* root = Owner();
    skillUI = engine::ComponentAt<PlayerMainSkillUI>(root, "SkillUI");
    profile = engine::ComponentAt<SpectatePlayerProfile>(root, "Profile");
    statusIconPanel = engine::ComponentAt<SpectatorStatusIconPanel>(root, "StatusIcon");
    eventEffectUI = engine::ComponentAt<SimpleEventEffectUI>(root, "EventEffect");
    equipTrans = engine::Ref<engine::SceneObject>(root->Find("Equip"));
    invenTrans = engine::Ref<engine::SceneObject>(root->Find("Inven"));
    equipmentSlots = Slots(equipTrans.Get());
    inventorySlots = Slots(invenTrans.Get());
    _makeItemEffect = engine::ComponentAt<engine::ParticleSystem>(root, "MakeItemEffect");
    // The effect stays switched off until ShowMakeItem needs it.
    if (engine::ParticleSystem* sparkle = _makeItemEffect.Get())
        sparkle->Owner()->SetActive(false);
}

void Spectator_PlayerUI::OnDestroy()
{
    // Clears the instance only if it is still this panel. A newer panel may have registered itself
    // before the old one is destroyed, and it must stay registered.
    if (Current().Get() == this)
        Current().Reset();
}

void Spectator_PlayerUI::OnEnable()
{
    if (SpectateEventManager* events = Spectator::Events())
    {
        engine::Ref<Spectator_PlayerUI> self(this);
        _logSubscription = events->OnReceiveLog.Subscribe(
            [self](const M::Spectator::BattleActionSet& set)
            {
                if (Spectator_PlayerUI* panel = self.Get())
                    panel->ReceiveLog(set);
            });
    }
    // Greets the player who is already being watched when the panel opens. If nobody is watched
    // yet, the first UpdateUI that finds a player does it instead.
    if (const SpectatorPlayer* watched = Watched())
        PlayVoiceLine(*watched);
}

void Spectator_PlayerUI::OnDisable()
{
    _logSubscription = {};
    // Forgetting who was greeted lets the voice line play again the next time the panel opens,
    // even for the same player.
    _voicedTargetNum.reset();
}

void Spectator_PlayerUI::Update()
{
    engine::ParticleSystem* sparkle = _makeItemEffect.Get();
    // The effect object is switched off once its particles have died out, so ShowMakeItem does not
    // have to time its end.
    if (sparkle != nullptr && sparkle->Owner()->ActiveSelf() && !sparkle->IsAlive())
        sparkle->Owner()->SetActive(false);
}

void Spectator_PlayerUI::PlayVoiceLine(const SpectatorPlayer& player)
{
    // OnEnable and UpdateUI can both ask for the same player, and this test keeps the line from
    // playing twice. After a reset the optional is empty and equals no number, so the next request
    // goes through.
    if (player.info.userNum == _voicedTargetNum)
        return;
    _voicedTargetNum = player.info.userNum;
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, player.info.characterClass,
                                         player.info.isDead ? QeE_CHARACTER_SITUATION::LOSE
                                                            : QeE_CHARACTER_SITUATION::START,
                                         player.info.voiceName, false);
}

void Spectator_PlayerUI::UpdateUI()
{
    const SpectatorPlayer* watched = Watched();
    if (watched == nullptr)
        return;
    // The costly or one-time work belongs in this branch. Clearing the tags here keeps events of
    // the previous player from sliding on over the new one.
    if (watched->info.userNum != currentTargetNum)
    {
        currentTargetNum = watched->info.userNum;
        if (SimpleEventEffectUI* tags = eventEffectUI.Get())
            tags->Clear();
        RebuildSkills(*watched);
        PlayVoiceLine(*watched);
    }
    if (SpectatePlayerProfile* card = profile.Get())
        card->UpdateStat();
    UpdateEquipments(*watched);
    UpdateInventory(*watched);
    // Wounds are added one by one in ReceiveEventEffect; here the row gets the full current list
    // to compare its icons with.
    if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
        icons->RemoveWound(watched->info.wounds);
}

void Spectator_PlayerUI::RebuildSkills(const SpectatorPlayer& player)
{
    PlayerMainSkillUI* skills = skillUI.Get();
    SpectatorStatusIconPanel* icons = statusIconPanel.Get();
    // Without the skill display no skill is shown elsewhere, so the icon row is reset at once with
    // an empty list of shown skills.
    if (skills == nullptr)
    {
        if (icons != nullptr)
            icons->Reset(player.skillContexts, {}, player.info.wounds);
        return;
    }
    // The callback owns copies of the lists and a Ref to the row, because it may run after this
    // call has returned, when the player's record may have changed or the row may be gone.
    engine::Ref<SpectatorStatusIconPanel> row = statusIconPanel;
    const std::vector<std::shared_ptr<PlayerSkillContext>> contexts = player.skillContexts;
    const std::vector<WoundType> wounds = player.info.wounds;
    // The icon row is reset only from the callback, since it needs the ids of the skills that the
    // main display has taken.
    skills->Change(player.info.characterClass, contexts,
                   [row, contexts, wounds](const std::vector<int32_t>& shown)
                   {
                       if (SpectatorStatusIconPanel* panel = row.Get())
                           panel->Reset(contexts, shown, wounds);
                   });
}

void Spectator_PlayerUI::UpdateEquipments(const SpectatorPlayer& player)
{
    const std::optional<M::Equipments>& equipments = player.info.equipments;
    // Without an equipment record nothing is known to be worn: every slot empties and the
    // weapon-about-to-break icon goes.
    std::vector<const M::FieldItem*> items;
    if (equipments)
        items = equipments->GetAllItems();
    for (const engine::Ref<SpectatePlayerItemSlot>& entry : equipmentSlots)
    {
        auto* slot = dynamic_cast<SpectatePlayerEquipSlot*>(entry.Get());
        if (slot == nullptr)
            continue;
        const M::FieldItem* shown = nullptr;
        // Each slot takes the first non-empty item of a type it accepts, whatever the item's
        // position in the record. Items are not used up, so two slots accepting the same type
        // would show the same item. A slot without a match is given null.
        for (const M::FieldItem* item : items)
            if (item != nullptr && !item->IsEmpty() &&
                slot->IsMatchedType(M::FieldItemLookups::ItemData(*item).itemType()))
            {
                shown = item;
                break;
            }
        slot->UpdateSlot(shown);
    }
    if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
        icons->UpdateWeaponStatus(equipments ? &*equipments : nullptr);
}

void Spectator_PlayerUI::UpdateInventory(const SpectatorPlayer& player)
{
    std::vector<const M::FieldItem*> items;
    if (player.info.inventory)
        items = player.info.inventory->GetAllItems();
    // Items go to slots by position: with 10 slots and 3 items, slots 0 to 2 are updated and 3 to
    // 9 cleared. A missing inventory clears them all, and items beyond the last slot are not
    // shown.
    for (size_t i = 0; i < inventorySlots.size(); ++i)
        if (SpectatePlayerItemSlot* slot = inventorySlots[i].Get())
        {
            if (i < items.size())
                slot->UpdateSlot(items[i]);
            else
                slot->Clear();
        }
}

void Spectator_PlayerUI::UpdateSkillStatus(int64_t userNum, const PlayerSkillContext& ctx)
{
    SpectatorContext* context = Spectator::Context();
    // Events may concern any player in the match, but this panel shows just one, so the others are
    // dropped.
    if (context == nullptr || !context->IsTargetedPlayer(userNum))
        return;
    PlayerMainSkillUI* skills = skillUI.Get();
    // The main skill display is asked first. If it reports that it handled the skill, the icon row
    // is left alone, so the skill does not appear in both places.
    if (skills != nullptr && skills->UpdateSkillStatus(ctx))
        return;
    if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
        icons->UpdateSkillStatus(&ctx);
}

// Only the icon row is told about the removal; the main skill display is not involved.
void Spectator_PlayerUI::RemoveSkillStatus(int64_t userNum, int32_t skillId)
{
    SpectatorContext* context = Spectator::Context();
    if (context == nullptr || !context->IsTargetedPlayer(userNum))
        return;
    if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
        icons->DeleteSkillStatus(skillId);
}

void Spectator_PlayerUI::ChangeField(int32_t type)
{
    if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
        icons->ChangeField(type);
}

// The effect carries no player number and is not checked against the watched player, so callers
// must pass only effects that hit that player.
void Spectator_PlayerUI::ReceiveEventEffect(M::FightAddtionalEffect effect)
{
    if (SimpleEventEffectUI* tags = eventEffectUI.Get())
        tags->Push(effect);
    const WoundType wound = M::FightAddtionalEffectExtension::GetWoundType(effect);
    // An effect that causes no wound, such as weapon damage, can still have its tag but adds no
    // icon.
    if (wound != WoundType::NONE)
        if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
            icons->AddWound(wound);
}

void Spectator_PlayerUI::ShowMakeItem(const std::string& itemNum)
{
    engine::ParticleSystem* sparkle = _makeItemEffect.Get();
    // An empty number must be refused: searching for an empty string succeeds in any text, so the
    // first equipment-type slot would match.
    if (sparkle == nullptr || itemNum.empty())
        return;
    // The search goes through what the slots show at this moment, so a new item is found only
    // after UpdateInventory has placed it.
    for (const engine::Ref<SpectatePlayerItemSlot>& entry : inventorySlots)
    {
        auto* slot = dynamic_cast<SpectatePlayerEquipSlot*>(entry.Get());
        if (slot == nullptr || slot->p_itemNum().find(itemNum) == std::string::npos)
            continue;
        // Only the first slot that shows the item counts.
        const ItemData* row = slot->p_data();
        if (row == nullptr || row->itemGrade < ItemGrade::RARE)
            return;
        engine::SceneObject* effect = sparkle->Owner();
        // The single effect object is moved under the slot, and its position and scale are reset
        // so that it sits on the slot whatever its previous parent was. A second item made while
        // it still plays takes it away from the first.
        effect->SetParent(slot->Owner(), false);
        effect->SetLocalPosition({0.0f, 0.0f, 0.0f});
        effect->SetLocalScale({1.0f, 1.0f, 1.0f});
        // The object has to be active before Play. Update switches it off again when the particles
        // are gone.
        effect->SetActive(true);
        sparkle->Play();
        return;
    }
}

void Spectator_PlayerUI::AddFieldSkill(int32_t skillId, float time)
{
    // The one time given fills both time arguments of the row, so a skill added with 12 is passed
    // on as 12 and 12.
    if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
        icons->AddFieldSkill(skillId, time, time);
}

void Spectator_PlayerUI::RemoveFieldSkill(int32_t skillId)
{
    if (SpectatorStatusIconPanel* icons = statusIconPanel.Get())
        icons->RemoveFieldSkill(skillId);
}

void Spectator_PlayerUI::ReceiveLog(const M::Spectator::BattleActionSet&) {}

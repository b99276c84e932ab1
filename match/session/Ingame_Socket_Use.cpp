/*
 * Takes an item from the player's tap to its effect in the match. Depending on the item, a use is
 * refused on the spot, requested at once, or requested from a callback handed to the casting bar;
 * the laptop first sends a status check of its own. The reply handler then updates popup, log and
 * events, and a successful hack opens a panel whose callback sends the follow-up: KillEnemy in
 * team mode, UnLockMap otherwise. Handlers run later, so they hold shared copies of the item and
 * reach the socket through a Ref they test for null. The pass-code scene is separate and is
 * tracked through checkHackStatus between ShowPassCodeEnter and HackScene.
 */
#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "match/Ingame.h"
#include "match/LobbySeams.h"
#include "match/hud/CastingUI.h"
#include "match/hud/IngameUIManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MainCollider.h"
#include "match/hud/InventoryRotate.h"
#include "match/hud/PanelHacking.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/effects/CheckHackStatus.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/session/IngameAction.h"
#include "match/session/Ingame_Socket.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ActionResult.h"
#include "model/records/FightInfo.h"
#include "model/records/MatchEnumExtensions.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"

#include <memory>
#include <string>
#include <utility>

namespace M = Varnholt::Model;

// The item-use rows; each tag is the text its refusals are reported under.
namespace IngameActions
{
// The row decides which result type the success handler receives: this one delivers a
// UseInventoryItemResult, while the other four are handled as a plain ActionResult.
inline constexpr IngameAction UseMyItem{IngameCatalogue::UseMyItem, "[UseMyItem ERROR]"};
inline constexpr IngameAction CheckHackingStatus{IngameCatalogue::CheckHackStatus,
                                                 "[CheckHackingStatus ERROR]"};
inline constexpr IngameAction KillEnemy{IngameCatalogue::KillEnemy, "killEnemy"};
inline constexpr IngameAction UnLockMap{IngameCatalogue::UnlockMap, "UnlockMap"};
inline constexpr IngameAction AllKillPassCode{IngameCatalogue::EnterPassCode, "AllKillPassCode"};
} // namespace IngameActions

namespace
{

// The skill the team hacking road waits on, and the item skills whose casts take longer or
// shorter than the rest.
constexpr int32_t kHackerTeamSkill = 1511;
constexpr int32_t kSagesHookSkill = 5072;
constexpr int32_t kSmokeSkill = 5028;

void SetPopupStatus(Ingame_ItemPopup::Status status)
{
    // The popup may not exist when a late reply arrives, so a missing one simply drops the status
    // change.
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
        popup->SetItemPopUpStatus(status);
}

void FailPopup(const std::string& text)
{
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
    {
        popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::FAILED);
        popup->Vibration(text);
    }
}

// Reads the static current type, so it needs no null check on a CastingUI instance.
bool IsCastActive()
{
    return CastingUI::CurrentType() != CastingType::NONE;
}

// Seconds the equipped trinket's option adds to loading; 0 without a trinket or the option.
float TrinketSeconds(ItemBaseAbility option)
{
    // All three early exits return 0, so callers can add the result to a base time without
    // checking for a match, a trinket or the option.
    if (Ingame::inst == nullptr)
        return 0.0f;
    const M::FieldItem* trinket = Ingame::inst->player().GetEquipedFieldItem(ItemType::TRINKET);
    if (trinket == nullptr)
        return 0.0f;
    const ItemBaseStat* stat = M::FieldItemLookups::ItemData(*trinket).GetItemOption(option);
    return stat != nullptr ? stat->value : 0.0f;
}

// Whether the player's character class has a skill whose log type is UseItem.
bool CharacterLogsItemUse()
{
    if (Ingame::inst == nullptr || !Ingame::inst->player().fieldCharacter)
        return false;
    const int32_t characterClass = Ingame::inst->player().fieldCharacter->characterClass;
    // One matching skill is enough, so the scan stops at the first hit; null table entries are
    // skipped.
    for (const SkillData* skill : GameDB::TableOf(GameDB::character).FindSkillData(characterClass))
        if (skill != nullptr && skill->skillLogNotiType == SkillLogNotiType::UseItem)
            return true;
    return false;
}

} // namespace

// ---- Using an item ----

void Ingame_Socket::UseMyItem(const ItemData* itemData, const std::string& fieldItemCode)
{
    // Must stay first, because everything below dereferences itemData.
    if (itemData == nullptr)
    {
        FailPopup(LocalizationDB::Dynamic("통신에러발생"));
        return;
    }
    if (IsCastActive())
        EndRest();

    const ItemType type = itemData->itemType();
    if (type == ItemType::HEALTH_FOOD || type == ItemType::STAMINA_FOOD)
    {
        // Food is blocked while the player carries one of the recovery debuffs for its type. A
        // missing list and an empty list both mean that nothing blocks it.
        const std::optional<std::vector<int32_t>> debuffs =
            ItemTypeLookups::GetRecoveryDebuff(type, *itemData);
        if (debuffs && !debuffs->empty() && Ingame::inst != nullptr &&
            Ingame::inst->player().IsContainEffectAtLeast(*debuffs))
        {
            QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::UI_CHAT);
            // The refusal is shown where the player is looking: an inventory in any mode but
            // Normal shakes itself, otherwise the item popup fails and shakes. No request is sent
            // in either case.
            InventoryRotate* inventory = InventoryRotate::Instance();
            if (inventory != nullptr &&
                !inventory->EqualInventoryType(InventoryRotate::InventoryType::Normal))
                inventory->Vibrate(LocalizationDB::Dynamic("log/potion_cooltime"));
            else
                FailPopup(LocalizationDB::Dynamic("아직 사용할 수 없어"));
            return;
        }
    }

    // The laptop is matched by its item code ahead of the type switch, because its use depends on
    // the hacking panel and a status check rather than on its item type.
    if (itemData->code == kLaptopItemCode)
    {
        if (PanelHacking* hacking = PanelHacking::Instance(); hacking != nullptr && hacking->IsOpened())
        {
            SetPopupStatus(Ingame_ItemPopup::Status::FAILED);
            if (hacking->isEnable())
            {
                if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
                    popup->Vibration(LocalizationDB::Dynamic("현재 해킹을 진행중입니다."));
                return;
            }
        }
        else if (CastingUI* casting = CastingUI::Instance(); casting != nullptr && casting->IsOpened())
        {
            QeLogger::LogError("[Ingame_Socket.UseMyItem] the laptop while the casting bar is open");
        }
        else
        {
            // Only team mode waits for the hacker skill; elsewhere the laptop goes straight to the
            // status check.
            if (isTeamMode() && !HackerTeamReady())
            {
                SetPopupStatus(Ingame_ItemPopup::Status::FAILED);
                MakeActionLog(LocalizationDB::Dynamic("쿨타임 중에는 사용할 수 없습니다"));
                return;
            }
            // The check answers after this call has returned, so the item is copied into shared
            // ownership instead of keeping the caller's pointer.
            CheckHackingStatus(std::make_shared<const ItemData>(*itemData), fieldItemCode);
            return;
        }
    }

    switch (type)
    {
    case ItemType::SPECIAL:
    {
        // Cast time follows the item's skill: 5072 takes 3 seconds, 5028 takes 1, and any other
        // skill takes 2.
        const float seconds = itemData->skillId == kSagesHookSkill ? 3.0f
                              : itemData->skillId == kSmokeSkill   ? 1.0f
                                                                   : 2.0f;
        ShowCastingUI(CastingType::USE_ITEM_SKILL, seconds, *itemData, fieldItemCode);
        return;
    }
    case ItemType::TRAP:
        ShowCastingUI(CastingType::TRAP, 1.0f, *itemData, fieldItemCode);
        return;
    case ItemType::AMMO:
    {
        // Without a match the weapon counts as PUNCH, which fits neither ammo branch below, so the
        // use ends in the refusal.
        const QeE_WEAPON_TYPE weapon =
            Ingame::inst != nullptr ? Ingame::inst->player().GetEquipedWeaponType() : QeE_WEAPON_TYPE::PUNCH;
        if (weapon == QeE_WEAPON_TYPE::GUN && itemData->loadableType == M::LoadableType::BULLET)
        {
            // The trinket value is added in seconds to a 1 second base, not multiplied. A value of
            // -0.25 would give a 0.75 second reload, and no trinket leaves it at 1.
            ShowCastingUI(CastingType::BULLET_LOAD,
                          1.0f + TrinketSeconds(ItemBaseAbility::RELOAD_SPEED_RATE_BULLET), *itemData,
                          fieldItemCode);
            return;
        }
        if (weapon == QeE_WEAPON_TYPE::BOW && itemData->loadableType == M::LoadableType::ARROW)
        {
            ShowCastingUI(CastingType::ARROW_LOAD,
                          1.0f + TrinketSeconds(ItemBaseAbility::RELOAD_SPEED_RATE_ARROW), *itemData,
                          fieldItemCode);
            return;
        }
        // Reached when weapon and ammo don't match, such as arrows with a gun equipped, or when
        // neither a gun nor a bow is equipped.
        FailPopup(LocalizationDB::Dynamic("아직 사용할 수 없어"));
        return;
    }
    // Everything without a cast, including food that passed the debuff check, is requested
    // immediately.
    default:
        RequestUseItem(*itemData, fieldItemCode);
        return;
    }
}

// Puts a cast in front of RequestUseItem: the request is sent from the callback given to the bar,
// not from here. Without a casting bar the use is dropped with a logged error, though the popup is
// already closed by then.
void Ingame_Socket::ShowCastingUI(CastingType type, float duration, const ItemData& itemData,
                                  const std::string& fieldItemCode)
{
    if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
        popup->close();
    CastingUI* casting = CastingUI::Instance();
    if (casting == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.ShowCastingUI] no casting bar");
        return;
    }
    // The callback outlives this call, so it owns a copy of the item rather than the reference
    // passed in.
    auto item = std::make_shared<const ItemData>(itemData);
    casting->ShowUI(
        type, duration,
        [self = engine::Ref<Ingame_Socket>(this), item, fieldItemCode]
        {
            // Only FieldCasting is turned back to Idle, so a status that changed during the cast,
            // such as Battle, is left alone.
            if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
                Ingame::inst->game().gameStatus = IngameStatus::Idle;
            if (Ingame_Socket* facade = self.Get())
                facade->RequestUseItem(*item, fieldItemCode);
        },
        itemData.GetIconTexture());
}

// Using the laptop takes two requests: this check, then the real use after a 2 second cast. The
// arguments are taken by value because the success handler, and later the cast callback, keep
// their own copies.
void Ingame_Socket::CheckHackingStatus(std::shared_ptr<const ItemData> item, std::string fieldItemCode)
{
    (void)IngameActions::CheckHackingStatus.Send(
        *this, {.succeeded =
                    [item, fieldItemCode](Ingame_Socket& facade, M::ActionResult&)
                {
                    // SUCCESS here means only that the check passed; the item itself is not
                    // requested until the cast callback runs.
                    SetPopupStatus(Ingame_ItemPopup::Status::SUCCESS);
                    CloseBackdrop();
                    // A battle that began before the reply arrived keeps its status; any other
                    // status becomes FieldCasting, which the cast callback later undoes.
                    if (Ingame::inst != nullptr && Ingame::inst->game().gameStatus != IngameStatus::Battle)
                        Ingame::inst->game().gameStatus = IngameStatus::FieldCasting;
                    CastingUI* casting = CastingUI::Instance();
                    if (casting == nullptr)
                    {
                        QeLogger::LogError("[Ingame_Socket.CheckHackingStatus] no casting bar");
                        return;
                    }
                    // Calls the bar directly instead of through ShowCastingUI, since the popup has
                    // already been given its status and the backdrop is closed.
                    casting->ShowUI(
                        CastingType::USE_ITEM_SKILL, 2.0f,
                        [self = engine::Ref<Ingame_Socket>(&facade), item, fieldItemCode]
                        {
                            if (Ingame::inst != nullptr &&
                                Ingame::inst->game().gameStatus == IngameStatus::FieldCasting)
                                Ingame::inst->game().gameStatus = IngameStatus::Idle;
                            if (Ingame_Socket* owner = self.Get())
                                owner->RequestUseItem(*item, fieldItemCode);
                        },
                        item->GetIconTexture());
                },
                .failed = [](Ingame_Socket&) { SetPopupStatus(Ingame_ItemPopup::Status::FAILED); }});
}

// Every road to using an item ends here, with or without a cast. The handler captures a shared
// copy of the item because the reply arrives after itemData may be gone.
void Ingame_Socket::RequestUseItem(const ItemData& itemData, const std::string& fieldItemCode)
{
    auto item = std::make_shared<const ItemData>(itemData);
    (void)IngameActions::UseMyItem.Send(
        *this,
        {.succeeded =
             [item](Ingame_Socket& facade, M::UseInventoryItemResult& result)
         {
             // Comes before the steps below that read the player's equipment and post events.
             facade.ProcessActionResult(result);
             CloseBackdrop();
             if (Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance())
             {
                 popup->SetItemPopUpStatus(Ingame_ItemPopup::Status::SUCCESS);
                 popup->ClearOneHandItem();
             }
             if (result.hackResult)
                 facade.ApplyHackResult(*result.hackResult, result.hackCoolTime);
             if (result.weaponEnhanceResult)
             {
                 // The name stays empty when no weapon is equipped; the log line is still written.
                 std::string weaponName;
                 if (Ingame::inst != nullptr)
                     if (const M::FieldItem* weapon =
                             Ingame::inst->player().GetEquipedFieldItem(ItemType::WEAPON))
                         weaponName = M::FieldItemLookups::ItemData(*weapon).GetItemColorName();
                 // The text key ends in the enumerator's own name, so an enumerator spelled ABC
                 // would look up useitem/strengthen_ABC. Renaming or adding one needs a matching
                 // text entry.
                 const std::string key =
                     "useitem/strengthen_" +
                     std::string(engine::Enum<M::WeaponEnhanceResult>::Name(*result.weaponEnhanceResult));
                 MakeActionLog(LocalizationDB::StringFormat(key, item->GetItemColorName(), weaponName,
                                                            result.enhanceAmount));
             }
             // For a trap used by a class that logs item use, the sound is the whole reaction: the
             // return skips both the skill text and the UseItem event.
             if (item->itemType() == ItemType::TRAP && CharacterLogsItemUse())
             {
                 QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_TRAP);
                 return;
             }
             if (item->skillId != 0)
             {
                 // The key is built from the skill number, so skill 5028 reads
                 // use_item_skill/5028. An empty text means there is no line to log.
                 const std::string text =
                     LocalizationDB::IgnoreDynamic("use_item_skill/" + std::to_string(item->skillId));
                 if (!text.empty())
                     MakeActionLog(text);
             }
             // The event gets a raw pointer owned by this handler's shared copy, along with the
             // health and stamina gains from the reply.
             if (Ingame::inst != nullptr)
                 Ingame::inst->eventManager().UseItem(item.get(), result.increaseHealth,
                                                      result.increaseStamina);
         },
         .failed = [](Ingame_Socket&) { SetPopupStatus(Ingame_ItemPopup::Status::FAILED); }},
        fieldItemCode);
}

// Turns the hack outcome into a panel, a log line or a sound. hackCoolTime is read only for
// COOL_TIME.
void Ingame_Socket::ApplyHackResult(M::HackResult hackResult, int32_t hackCoolTime)
{
    switch (hackResult)
    {
    case M::HackResult::SUCCESS:
        if (IngameUIManager* ui = IngameUIManager::Instance())
        {
            // The mode picks what finishing the panel does: in team mode a chat message goes out
            // and the callback sends KillEnemy, otherwise the callback sends UnLockMap.
            if (isTeamMode())
            {
                SendChatMessage("HackMsg1", ChatType::Hacking, 0);
                ui->ShowHackingUI(
                    [self = engine::Ref<Ingame_Socket>(this)]
                    {
                        if (Ingame_Socket* facade = self.Get())
                            facade->KillEnemy();
                    });
            }
            else
            {
                ui->ShowHackingUI(
                    [self = engine::Ref<Ingame_Socket>(this)]
                    {
                        if (Ingame_Socket* facade = self.Get())
                            facade->UnLockMap();
                    });
            }
        }
        else
        {
            QeLogger::LogError("[Ingame_Socket.RequestUseItem] no IngameUIManager for the hacking panel");
        }
        break;
    case M::HackResult::PC_BROKEN:
        MakeActionLog(LocalizationDB::Dynamic("useitem/hacking_broken"));
        break;
    case M::HackResult::DEAD:
        // DEAD and FAIL write no log line in team mode, unlike PC_BROKEN and COOL_TIME, which are
        // logged in both modes.
        if (!isTeamMode())
            MakeActionLog(LocalizationDB::Dynamic("useitem/hacking_killed"));
        break;
    case M::HackResult::FAIL:
        if (!isTeamMode())
            MakeActionLog(LocalizationDB::Dynamic("useitem/hacking_failed"));
        break;
    case M::HackResult::COOL_TIME:
        MakeActionLog(LocalizationDB::StringFormat("useitem/hacking_coolTime", hackCoolTime));
        break;
    default:
        break;
    }
    // Relies on the numeric order of HackResult: values 0 and 1 stay silent, 2 and above play the
    // failure sound. Reordering the enum would change which outcomes are heard.
    if (static_cast<int32_t>(hackResult) > 1)
        QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_LAPTOP_FAIL);
}

// ---- Hacking success ----

void Ingame_Socket::KillEnemy()
{
    (void)IngameActions::KillEnemy.Send(
        *this, {.succeeded = [](Ingame_Socket& facade, M::ActionResult& result)
                {
                    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_LAPTOP_OK);
                    // The sound has already played by now; without the player's own record there
                    // is nothing further to update.
                    if (!result.me || Ingame::inst == nullptr)
                        return;
                    // Feeds the skill state that HackerTeamReady reads, so this step is what ties
                    // a finished team hack to the next laptop use.
                    facade.ActivateHackerTeam(*result.me);
                    // The ability block is optional in the reply, and level and experience stay as
                    // they are when it is absent.
                    if (result.me->characterAbility)
                        Ingame::inst->player().UpdateLevelAndExp(result.me->characterAbility->level,
                                                                 result.me->characterAbility->exp);
                }});
}

// Sent from the hacking panel outside team mode; the map changes only in the success handler.
void Ingame_Socket::UnLockMap()
{
    (void)IngameActions::UnLockMap.Send(
        *this, {.succeeded = [](Ingame_Socket& facade, M::ActionResult&)
                {
                    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_LAPTOP_OK);
                    facade.HackSuccessAction();
                    MakeActionLog(LocalizationDB::Dynamic("useitem/hacking_success"));
                }});
}

void Ingame_Socket::HackSuccessAction()
{
    // The result screen is optional here: the areas below are unlocked whether or not it exists.
    if (Ingame_Result* result = Ingame_Result::Instance())
        result->SuccessHacking();
    QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_LAPTOP_OK);
    UnlockedAreas();
}

// ---- The pass-code scene ----

void Ingame_Socket::ShowPassCodeEnter()
{
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PASSCODE);
    if (Ingame_Basic* basic = Ingame_Basic::Instance())
        basic->close();
    // The cast yields null both when loading returns nothing and when the resource is not an
    // ObjectTemplate, so the single check below covers both.
    auto sceneTemplate = std::dynamic_pointer_cast<engine::ObjectTemplate>(QeResourceManager::Instance().Load(
        std::string(CheckHackStatus::kTemplateName) + ".prefab", QeE_PRELOAD_TYPE::None, false));
    if (sceneTemplate == nullptr)
    {
        QeLogger::LogError("[Ingame_Socket.ShowPassCodeEnter] the template {0} is missing",
                           CheckHackStatus::kTemplateName);
        return;
    }
    engine::SceneObject* parent = nullptr;
    if (IngameUIManager* ui = IngameUIManager::Instance())
    {
        // The scene is hung beside the UI manager rather than under it: the named child is
        // searched for in the manager's parent.
        engine::SceneObject* uiParent = ui->Owner()->Parent();
        parent = uiParent != nullptr ? uiParent->Find(CheckHackStatus::kParentChildName) : nullptr;
    }
    if (parent == nullptr)
        QeLogger::LogWarning("[Ingame_Socket.ShowPassCodeEnter] no {0}; the scene goes to the root",
                             CheckHackStatus::kParentChildName);
    // A null parent is accepted and places the scene at the root, as the warning above says.
    engine::SceneObject* scene = sceneTemplate->Instantiate(parent, engine::InstantiateOptions{});
    // Position and scale are reset after parenting, so the scene sits at its parent's origin at
    // normal size whatever the template had stored.
    scene->SetLocalPosition(engine::Vector3{0.0f, 0.0f, 0.0f});
    scene->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // An instance that already carries the component keeps it; adding one unconditionally could
    // leave two on the same object.
    CheckHackStatus* status = scene->GetComponent<CheckHackStatus>();
    if (status == nullptr)
        status = scene->AddComponent<CheckHackStatus>();
    // HackScene finds the scene to destroy through this handle.
    checkHackStatus = engine::Ref<CheckHackStatus>(status);
}

void Ingame_Socket::AllKillPassCode()
{
    (void)IngameActions::AllKillPassCode.Send(
        *this, {.succeeded = [](Ingame_Socket&, M::ActionResult&)
                { QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::USE_PASSWORD); }});
}

// Closes the pass-code scene in every case; flag decides only whether a win may follow.
void Ingame_Socket::HackScene(bool flag)
{
    // Destroys the object that owns the component, and so the whole scene rather than just its
    // script.
    if (CheckHackStatus* scene = checkHackStatus.Get())
        engine::Destroy(scene->Owner());
    // Clearing the handle makes a second call skip the destroy step.
    checkHackStatus = engine::Ref<CheckHackStatus>();
    // A game already won does not start another win; otherwise the local player's nickname is
    // announced as the winner.
    if (flag && !LobbySeams::Lobby().IsGameWon() && Ingame::inst != nullptr)
        WinStart(Ingame::inst->player().GetMyNickname(), 0.0f);
}

// ---- What the hacking road reads and changes of the skills and the map ----

bool Ingame_Socket::HackerTeamReady() const
{
    // Without a context of the skill nothing holds the road back.
    if (Ingame::inst == nullptr)
        return true;
    const CharacterSkillContext* ctx = Ingame::inst->player().FindSkillContext(kHackerTeamSkill);
    return ctx == nullptr || ctx->CheckEnable();
}

void Ingame_Socket::ActivateHackerTeam(const M::FieldCharacter& me)
{
    if (Ingame::inst == nullptr)
        return;
    // Works on a local copy because me is const and the lookup hands back a mutable pointer. That
    // pointer refers into the copy, so it is valid only until this function returns.
    M::FieldCharacter record = me;
    M::SkillStatus* status = record.FindSkillStatus(kHackerTeamSkill);
    // A reply without this skill's status leaves the skill context untouched.
    if (status == nullptr)
        return;
    if (CharacterSkillContext* ctx = Ingame::inst->player().FindSkillContext(kHackerTeamSkill))
        ctx->Activate(*status);
}

// Refreshes the match after the areas open: timer first, then field data, then the background
// alert.
void Ingame_Socket::UnlockedAreas()
{
    if (Ingame::inst != nullptr)
    {
        // Read before ResetFieldInformation, so the timer uses the duration the game held before
        // the reset.
        const int32_t duration = Ingame::inst->game().GetRestrictFieldDuration();
        // A negative duration leaves the timer alone, while 0 is still passed on.
        if (duration >= 0)
            SetLeftTime(duration);
        Ingame::inst->game().ResetFieldInformation();
        // Sent after the reset, so anything reacting to the event reads the field data as the
        // reset left it.
        Ingame::inst->eventManager().UpdateField();
    }
    // Stands outside the match check, so the background is updated even when Ingame::inst is null.
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->SetRestrictionAlert();
}

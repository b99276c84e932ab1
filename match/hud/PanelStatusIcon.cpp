/*
 * Keeps the match HUD's status icons in step with the player's skills, item skills, projectiles,
 * weapon wear, wounds, status effects and area statuses. Waking finds the grid and tooltip,
 * subscribes to the match's event bus, then builds the first icons from the player's current
 * state, largely through the same handlers that later events use. Icons are looked up by id or
 * wound type in separate maps, while the projectile icon has a reference of its own. New icons are
 * copies of one template placed under the grid. Removal destroys the icon object and leaves the
 * new layout to a delayed job, and the code that asked for the removal clears the map entry.
 */
#include "match/hud/PanelStatusIcon.h"

#include "core/QeLogger.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MapRecordsLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/ItemDB.h"
#include "data/tables/SkillColorExtension.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationControl.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIWidget.h"
#include "match/Ingame.h"
#include "match/hud/StatusIcon.h"
#include "match/hud/StatusIconGrid.h"
#include "match/hud/StatusIconTooltip.h"
#include "match/presentation/EventEffect.h"
#include "match/state/CharacterSkillContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/StatusEffectContext.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MapRecords.h"
#include "model/records/MatchEnumExtensions.h"

#include <algorithm>

namespace M = Varnholt::Model;

namespace
{

// The Contains check lets RegisterComponents run more than once: a name that is already registered
// is left as it is.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}

// The sprite name is the letter S followed by the id, so 100010 gives "S100010". The same id, as
// plain text, is the key for the name and description below.
std::string StatusSprite(int32_t iconId)
{
    return "S" + std::to_string(iconId);
}

std::string StatusName(int32_t iconId)
{
    return LocalizationControl::GetTextData(eTextPath_01::Concept, eTextPath_02::Status_Name, std::to_string(iconId));
}

std::string StatusDesc(int32_t iconId)
{
    return LocalizationControl::GetTextData(eTextPath_01::Concept, eTextPath_02::Status_Desc, std::to_string(iconId));
}

// The projectile icon of the weapon in hand; 0 for a weapon that shows none.
int32_t ProjectileIconId(const M::Equipments& equipments)
{
    // The weapon can be null or an empty item, so both are ruled out before ItemData reads it.
    // THROW does not look at the item at all.
    const M::FieldItem* weapon = equipments.GetEquipItem(static_cast<int32_t>(ItemType::WEAPON));
    const bool armed = weapon != nullptr && !weapon->IsEmpty();
    const bool left = M::EquipmentsLookups::GetProjectileQuantity(equipments) > 0;
    switch (M::EquipmentsLookups::GetEquipedWeaponType(equipments))
    {
    case QeE_WEAPON_TYPE::GUN:
        // The id also tells whether anything is left to shoot. A magazine gun with 12 rounds gives
        // 100010 and with 0 rounds 100020, so running dry changes the id and makes
        // UpdateEquipments replace the icon.
        if (armed && M::FieldItemLookups::ItemData(*weapon).IsMagazineItem())
            return left ? 100010 : 100020;
        return 0;
    case QeE_WEAPON_TYPE::BOW:
        if (armed && M::FieldItemLookups::ItemData(*weapon).IsQuiverItem())
            return left ? 100030 : 100040;
        return 0;
    case QeE_WEAPON_TYPE::THROW:
        return 100050;
    default:
        return 0;
    }
}

// Only passive skills are split further, into perks and the rest. An activate type other than
// Passive or Field counts as Combat.
PanelStatusIcon::IconGroup SkillGroup(const CharacterSkillContext& context)
{
    using G = PanelStatusIcon::IconGroup;
    switch (context.GetActivateType())
    {
    case SkillActivateType::Passive: return context.IsPerkSkill() ? G::Perk : G::Passive;
    case SkillActivateType::Field: return G::Field;
    default: return G::Combat;
    }
}

} // namespace

void PanelStatusIcon::RegisterComponents()
{
    RegisterOnce<PanelStatusIcon>("PanelStatusIcon");
    RegisterOnce<StatusIcon>("StatusIcon");
    RegisterOnce<StatusIconGrid>("StatusIconGrid");
    RegisterOnce<StatusIconTooltip>("StatusIconTooltip");
}

// templateStatusIcon has to be filled before _Awake, which checks it and then builds the first
// icons from it.
void PanelStatusIcon::ReadProperties(const engine::PropertyReader& read)
{
    SceneObjectInstance<PanelStatusIcon>::ReadProperties(read);
    read.Template("templateStatusIcon", templateStatusIcon);
}

// ---- Life ----

void PanelStatusIcon::_Awake()
{
    projectileIconId = 0;
    projectileIcon.Reset();
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* found = root->Find("Container/Grid"))
        grid = engine::Ref<StatusIconGrid>(found->GetComponent<StatusIconGrid>());
    if (engine::SceneObject* found = root->Find("Container/ToolTip"))
        tooltip = engine::Ref<StatusIconTooltip>(found->GetComponent<StatusIconTooltip>());
    // A missing grid or template is only logged. The panel still subscribes, and NewIcon then
    // returns null for each request, so the handlers have to cope with a null icon.
    if (!grid)
        QeLogger::LogError("[PanelStatusIcon] no grid at Container/Grid; no icon can be shown");
    if (!templateStatusIcon)
        QeLogger::LogError("[PanelStatusIcon] no icon template (templateStatusIcon); no icon can be shown");
    // Subscribe has to come before InitSkillContext, because the initial build raises
    // FieldStatusActivated on the bus and relies on this panel's own subscription to make the area
    // icons. Both come after the grid and tooltip lookups, since new icons need them.
    Subscribe();
    InitSkillContext();
}

void PanelStatusIcon::_OnDestroy()
{
    // The tokens leave the bus; a bus already dropped with its match root makes this a no-op.
    _subscriptions.clear();
    // Jobs still held at this point are dropped without being run.
    _heldJobs.clear();
}

void PanelStatusIcon::OnEnable()
{
    // The list is moved out before the loop because ReserveJob appends to _heldJobs if the panel
    // is inactive again. Looping over the member itself could then invalidate the iteration.
    std::vector<std::function<void()>> held = std::move(_heldJobs);
    _heldJobs.clear();
    for (auto& job : held)
        ReserveJob(std::move(job));
}

void PanelStatusIcon::Subscribe()
{
    if (Ingame::inst == nullptr)
        return;
    IngameEventManager& bus = Ingame::inst->eventManager();
    // Dropping the old tokens first means a second call replaces the subscriptions and does not
    // make handlers run twice for one event.
    _subscriptions.clear();
    _subscriptions.push_back(bus.OnAddWound.Subscribe([this](WoundType type) { OnAddWound(type); }));
    _subscriptions.push_back(bus.OnRemoveWound.Subscribe([this](WoundType type) { OnRemoveWound(type); }));
    _subscriptions.push_back(
        bus.OnUpdateSkillStatus.Subscribe([this](CharacterSkillContext* context) { UpdateSkillStatus(context); }));
    _subscriptions.push_back(bus.OnStartSkillDuration.Subscribe(
        [this](const SkillData* data, int32_t stack, float duration, float initialDuration)
        { StartDuration(data, stack, duration, initialDuration); }));
    _subscriptions.push_back(bus.OnStartSkillCooltime.Subscribe(
        [this](const SkillData* data, float cooltime, float initialCooltime, int32_t, int32_t)
        { StartCooltime(data, cooltime, initialCooltime); }));
    _subscriptions.push_back(bus.OnUpdateSkillStack.Subscribe(
        [this](const SkillData* data, int32_t stack, int32_t maxStack) { SetStack(data, stack, maxStack); }));
    _subscriptions.push_back(
        bus.OnItemSkillActivated.Subscribe([this](ItemSkillContext* context) { ItemSkillActivated(context); }));
    _subscriptions.push_back(
        bus.OnItemSkillUpdated.Subscribe([this](ItemSkillContext* context) { ItemSkillUpdated(context); }));
    _subscriptions.push_back(
        bus.OnItemSkillDeactivated.Subscribe([this](ItemSkillContext* context) { ItemSkillDeactivated(context); }));
    _subscriptions.push_back(bus.OnStatusEffectActivated.Subscribe([this](StatusEffectContext* context)
                                                                   { StatusEffectActivated(context); }));
    _subscriptions.push_back(
        bus.OnStatusEffectUpdated.Subscribe([this](StatusEffectContext* context) { StatusEffectUpdate(context); }));
    _subscriptions.push_back(
        bus.OnStatusEffectDeactivated.Subscribe([this](int32_t skillId) { StatusEffectDeactivated(skillId); }));
    _subscriptions.push_back(bus.OnEquipmentsUpdated.Subscribe([this](const M::Equipments* equipments)
                                                               { UpdateEquipments(equipments); }));
    // The same event feeds two independent handlers: the one above keeps the projectile icon, this
    // one the icon for a nearly broken weapon.
    _subscriptions.push_back(bus.OnEquipmentsUpdated.Subscribe([this](const M::Equipments* equipments)
                                                               { UpdateWeaponStatus(equipments); }));
    _subscriptions.push_back(bus.OnFieldStatusActivated.Subscribe([this](const M::FieldStatusNoti& noti)
                                                                  { FieldControlActivated(noti); }));
    _subscriptions.push_back(bus.OnFieldStatusDeactivated.Subscribe([this](const M::FieldStatusNoti& noti)
                                                                    { FieldControlDeactivated(&noti); }));
    _subscriptions.push_back(bus.OnResetStatus.Subscribe(
        [this](const std::vector<M::SkillStatus>& statuses, const std::vector<M::StatusEffect>& effects)
        { ResetStatusIcons(statuses, effects); }));
}

// ---- The initial build ----

void PanelStatusIcon::InitSkillContext()
{
    if (Ingame::inst == nullptr)
        return;
    // Shared owners keep the match and its lists alive and fixed while the handlers below raise
    // events of their own.
    const std::shared_ptr<Ingame> match = Ingame::inst;
    PlayerContext& player = match->player();
    // Without a field character this is 0, and the loop below then skips only a context whose
    // skill id is 0.
    const int32_t potential = player.fieldCharacter ? player.fieldCharacter->potentialSkillId : 0;

    const std::vector<std::shared_ptr<CharacterSkillContext>> skillContexts = player.p_skillContexts();
    for (const auto& context : skillContexts)
    {
        // The character's potential skill gets no icon here. Later stack, duration and cooltime
        // events for it find no entry in skills and do nothing.
        if (context->GetSkillId() == potential)
            continue;
        AddSkillIcon(*context);
        // The icon has to be in the skills map first, because SetStack and the Start calls find it
        // there by skill id.
        SetStack(context->skillData, context->stack, context->maxStack);
        // A running duration wins over a cooltime. With duration 3 and cooltime 10 only the
        // duration is started; the enabled or disabled look is applied only when neither is
        // running.
        if (context->duration > 0.0f)
            StartDuration(context->skillData, context->stack, context->duration, context->initialDuration);
        else if (context->cooltime > 0.0f)
            StartCooltime(context->skillData, context->cooltime, context->initialCooltime);
        else
            UpdateSkillStatus(context.get());
    }

    const std::vector<std::shared_ptr<ItemSkillContext>> itemContexts = player.p_itemSkillContexts();
    for (const auto& context : itemContexts)
        ItemSkillActivated(context.get());

    UpdateEquipments(player.GetEquipments());
    UpdateWeaponStatus(player.GetEquipments());

    const std::vector<WoundType> woundTypes = player.GetWounds();
    for (WoundType type : woundTypes)
        OnAddWound(type);

    const std::vector<std::shared_ptr<StatusEffectContext>> effects = player.p_effectContexts();
    for (const auto& context : effects)
        StatusEffectActivated(context.get());

    const std::vector<M::FieldStatusSet> areaStatuses = player.fieldStatusSet;
    // Area statuses go through the bus and not straight to FieldControlActivated, so other
    // subscribers hear of them as well.
    for (const M::FieldStatusSet& set : areaStatuses)
        match->eventManager().FieldStatusActivated(M::FieldStatusNoti(set));
}

// ---- Making and removing icons ----

StatusIcon* PanelStatusIcon::Live(const IconMap& map, int32_t key)
{
    const engine::Ref<StatusIcon>* entry = map.Find(key);
    return entry != nullptr ? entry->Get() : nullptr;
}

StatusIcon* PanelStatusIcon::NewIcon(QeE_ATLAS_TYPE atlasType)
{
    StatusIconGrid* cells = grid.Get();
    if (templateStatusIcon == nullptr || cells == nullptr)
        return nullptr;
    engine::SceneObject* copy = templateStatusIcon->Instantiate(cells->Owner());
    StatusIcon* icon = copy->GetComponent<StatusIcon>();
    if (icon == nullptr)
    {
        QeLogger::LogError("[PanelStatusIcon] the icon template carries no StatusIcon");
        // The copy is already a child of the grid, so it is destroyed here; otherwise an object
        // without a StatusIcon would stay behind in the layout.
        engine::Destroy(copy);
        return nullptr;
    }
    // Init and InitAtlas run before the icon is handed out, so both CreateIcon overloads can go
    // straight on to SetData.
    icon->Init();
    icon->InitAtlas(atlasType);
    return icon;
}

// The grid is laid out first because the tooltip's height is taken from the grid's top. An icon
// that is not to be shown still exists and stays under the grid; only its alpha is set to 0.
void PanelStatusIcon::Placed(StatusIcon& icon, bool shown)
{
    if (StatusIconGrid* cells = grid.Get())
        cells->Reposition();
    ResetTooltipPosition();
    if (!shown)
        if (engine::ui::UIWidget* widget = icon.Owner()->GetComponent<engine::ui::UIWidget>())
            widget->SetAlpha(0.0f);
}

StatusIcon* PanelStatusIcon::CreateIcon(const std::string& spriteName, IconGroup group, const std::string& name,
                                        int32_t cooltime, const std::string& desc, const std::string& descAffect,
                                        QeE_ATLAS_TYPE atlasType, const engine::Color& frameColor, bool shown)
{
    StatusIcon* icon = NewIcon(atlasType);
    if (icon == nullptr)
        return nullptr;
    // iconIndex is shared by both CreateIcon overloads and grows by one per icon made, so a later
    // icon has a higher index. A failed NewIcon returns earlier and uses up no number.
    icon->SetData(spriteName, static_cast<int32_t>(group), name, cooltime, desc, descAffect, tooltip.Get(), frameColor,
                  iconIndex++, RenewType::NewIcon);
    Placed(*icon, shown);
    return icon;
}

StatusIcon* PanelStatusIcon::CreateIcon(const StatusEffectContext& context, IconGroup group)
{
    StatusIcon* icon = NewIcon(context.GetAtlasType());
    if (icon == nullptr)
        return nullptr;
    icon->SetData(context, static_cast<int32_t>(group), tooltip.Get(), iconIndex++);
    // A status effect that asks not to be shown still gets an icon, with alpha 0, so its later
    // stack and duration calls have a target.
    Placed(*icon, context.isShowStatusIcon());
    return icon;
}

void PanelStatusIcon::ResetTooltipPosition()
{
    StatusIconTooltip* shared = tooltip.Get();
    StatusIconGrid* cells = grid.Get();
    if (shared == nullptr || cells == nullptr)
        return;
    // Only y follows the grid; x and z keep the values the tooltip already has.
    engine::Vector3 position = shared->Owner()->LocalPosition();
    position.y = cells->GetTopPosition();
    shared->Owner()->SetLocalPosition(position);
}

void PanelStatusIcon::Reposition()
{
    if (StatusIconGrid* cells = grid.Get())
    {
        cells->Reposition();
        ResetTooltipPosition();
    }
}

// Accepts null, so callers can pass the result of Live directly. It does not touch the maps: the
// caller has to erase or reset its own entry, or a reference to the destroyed icon stays there.
void PanelStatusIcon::RemoveIcon(StatusIcon* icon)
{
    if (icon == nullptr)
        return;
    // The job below captures a Ref and not this, because the panel itself may be gone by the time
    // the job runs.
    engine::Destroy(icon->Owner());
    // The icon's object leaves the grid at the end of the frame; the layout waits for that.
    engine::Ref<PanelStatusIcon> self(this);
    ReserveJob(
        [self]
        {
            if (PanelStatusIcon* panel = self.Get())
                panel->Reposition();
        });
}

void PanelStatusIcon::ReserveJob(std::function<void()> action)
{
    if (!action)
        return;
    // Routines are started only on an active and enabled panel. A job reserved while it is
    // inactive waits in _heldJobs, and OnEnable reserves it again, so its delay starts from then.
    if (!IsActiveAndEnabled())
    {
        _heldJobs.push_back(std::move(action));
        return;
    }
    StartRoutine(ReservedJob(std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's own frame. The caller has long
// returned when it is run, two fixed updates later.
engine::Routine PanelStatusIcon::ReservedJob(std::function<void()> action)
{
    const engine::WaitForFixedUpdate twoSteps{2};
    co_await twoSteps;
    action();
}

// Times below one second give an empty string: 0.5 returns nothing, while 1.0 already returns the
// text in brackets.
std::string PanelStatusIcon::MakeToolTipCondition(float coolTime)
{
    if (coolTime < 1.0f)
        return {};
    return "(" + LocalizationDB::Dynamic("시전시간") + " " + LocalizationDB::StringFormat("{0}초", coolTime) + ")";
}

// ---- Character skills ----

void PanelStatusIcon::AddSkillIcon(const CharacterSkillContext& context)
{
    // One skill id has at most one live icon; a second request is logged and the first icon stays
    // unchanged. context.skillData must point to a row, as the picture, texts and colour are read
    // from it.
    const int32_t id = context.GetSkillId();
    if (Live(skills, id) != nullptr)
    {
        QeLogger::LogWarning("[PanelStatusIcon] tried to create duplicated icon");
        return;
    }
    const SkillData* row = context.skillData;
    StatusIcon* icon = CreateIcon(row->GetIconSprite(), SkillGroup(context), row->GetName(), row->coolTime,
                                  row->GetDesc(), row->GetDescAdd(), row->GetAtlas(),
                                  SkillColorExtension::GetColor(row->skillColor), true);
    skills.Set(id, engine::Ref<StatusIcon>(icon));
}

void PanelStatusIcon::SetStack(const SkillData* data, int32_t stack, int32_t maxStack)
{
    if (data == nullptr)
        return;
    if (StatusIcon* icon = Live(skills, data->skillId))
        icon->SetStack(stack, maxStack);
}

void PanelStatusIcon::StartDuration(const SkillData* data, int32_t stack, float duration, float initialDuration)
{
    StatusIcon* icon = data != nullptr ? Live(skills, data->skillId) : nullptr;
    if (icon == nullptr)
        return;
    // The counter is shown when there are stacks, or when the row's type asks for it. A
    // StackAndDuration skill therefore shows its counter even with stack 0, while other types need
    // at least 1.
    if (stack > 0 || data->skillLogNotiType == SkillLogNotiType::StackAndDuration)
        icon->ShowStack();
    icon->StartDuration(duration, initialDuration);
}

void PanelStatusIcon::StartCooltime(const SkillData* data, float cooltime, float initialCooltime)
{
    StatusIcon* icon = data != nullptr ? Live(skills, data->skillId) : nullptr;
    if (icon == nullptr)
        return;
    if (data->skillLogNotiType == SkillLogNotiType::StackAndCooltime)
        icon->ShowStack();
    icon->StartCooltime(cooltime, initialCooltime);
}

void PanelStatusIcon::UpdateSkillStatus(CharacterSkillContext* context)
{
    if (context == nullptr || context->skillData == nullptr)
    {
        QeLogger::LogWarning("[PanelStatusIcon.UpdateSkillStatus] data is null");
        return;
    }
    StatusIcon* icon = Live(skills, context->GetSkillId());
    if (icon == nullptr)
        return;
    // Any other status value leaves the icon looking as it did.
    if (context->skillStatus == QeE_SkillStatus::Disable)
        icon->Disable();
    else if (context->skillStatus == QeE_SkillStatus::Enable)
        icon->Enable();
}

void PanelStatusIcon::ShowEffect(const SkillData* skillData)
{
    if (skillData == nullptr)
        return;
    if (StatusIcon* icon = Live(skills, skillData->skillId))
        icon->ShowEffect();
}

bool PanelStatusIcon::IsAvailableStackDefaultSkills(int32_t skillId) const
{
    const StatusIcon* icon = Live(skills, skillId);
    if (icon == nullptr)
    {
        QeLogger::LogError("[PanelStatusIcon.IsAvailableStackDefaultSkills] ");
        return false;
    }
    // The answer comes from the number the icon holds and not from the skill context, so without
    // an icon it is false whatever the context says. IsAvailableStackEffects does the same for
    // status effects, but without logging.
    return icon->Stack() > 0;
}

bool PanelStatusIcon::IsAvailableStackEffects(int32_t skillId) const
{
    const StatusIcon* icon = Live(statusEffects, skillId);
    return icon != nullptr && icon->Stack() > 0;
}

bool PanelStatusIcon::ContainFieldStatus(int32_t skillId) const
{
    return Live(fieldStatus, skillId) != nullptr;
}

// ---- Item skills ----

void PanelStatusIcon::ApplyItemSkill(StatusIcon& icon, ItemSkillContext& context, bool updated)
{
    const SkillData& row = *context.data;
    if (context.initialDuration > 0.0f)
    {
        const int32_t id = context.GetSkillId();
        // The timer holds the context weakly so that it does not keep an ended one alive.
        // weak_from_this gives a usable pointer only while a shared_ptr owns the context.
        const std::weak_ptr<ItemSkillContext> watched = context.weak_from_this();
        icon.StartDuration(context.duration, static_cast<float>(row.duration),
                           [id, watched]
                           {
                               const std::shared_ptr<ItemSkillContext> ended = watched.lock();
                               // When time runs out, only a disposable context that still exists
                               // is removed from the player. The callback leaves the icon and its
                               // map entry alone; those are cleared in ItemSkillDeactivated.
                               if (ended != nullptr && ended->disposable() && Ingame::inst != nullptr)
                                   Ingame::inst->player().RemoveItemSkillContext(id);
                           });
    }
    if (context.initialCooltime > 0.0f)
        icon.StartCooltime(context.cooltime, static_cast<float>(row.coolTime));
    if (context.maxStackCount > 0)
    {
        icon.ShowStack();
        icon.SetStack(context.stackCount, context.maxStackCount);
    }
    else if (updated ? context.stackCount >= 0 : context.stackCount > 0)
        icon.SetStack(context.stackCount, -1);
}

void PanelStatusIcon::ItemSkillActivated(ItemSkillContext* context)
{
    if (context == nullptr)
        return;
    const int32_t id = context->GetSkillId();
    // Activating a skill that already has a live icon changes nothing; new values for it arrive
    // through ItemSkillUpdated.
    if (Live(itemSkills, id) != nullptr)
        return;
    if (StatusIcon* icon = CreateItemSkillIcon(*context))
        ApplyItemSkill(*icon, *context, false);
}

StatusIcon* PanelStatusIcon::CreateItemSkillIcon(const ItemSkillContext& context)
{
    const SkillData& row = *context.data;
    StatusIcon* icon = CreateIcon(row.GetIconSprite(), IconGroup::ItemSkill, row.GetName(), row.coolTime, row.GetDesc(),
                                  row.GetDescAdd(), QeE_ATLAS_TYPE::StatusIcons,
                                  SkillColorExtension::GetColor(row.skillColor), true);
    itemSkills.Set(context.GetSkillId(), engine::Ref<StatusIcon>(icon));
    return icon;
}

void PanelStatusIcon::ItemSkillUpdated(ItemSkillContext* context)
{
    if (context == nullptr)
        return;
    const int32_t id = context->GetSkillId();
    StatusIcon* icon = Live(itemSkills, id);
    // An update also makes the icon if there is none, so it does not depend on an activation
    // having come first.
    if (icon == nullptr)
        icon = CreateItemSkillIcon(*context);
    if (icon != nullptr)
        ApplyItemSkill(*icon, *context, true);
}

void PanelStatusIcon::ItemSkillDeactivated(ItemSkillContext* context)
{
    if (context == nullptr)
        return;
    const int32_t id = context->GetSkillId();
    // Contains is used and not Live, so an entry without an icon is erased too; RemoveIcon ignores
    // the null.
    if (!itemSkills.Contains(id))
        return;
    RemoveIcon(Live(itemSkills, id));
    itemSkills.Erase(id);
}

// ---- Equipment ----

void PanelStatusIcon::RemoveProjectileIcon()
{
    RemoveIcon(projectileIcon.Get());
    projectileIcon.Reset();
}

void PanelStatusIcon::UpdateEquipments(const M::Equipments* equipments)
{
    // Without a record nothing says a projectile weapon is in hand.
    const int32_t id = equipments != nullptr ? ProjectileIconId(*equipments) : 0;
    if (id == 0)
    {
        RemoveProjectileIcon();
        projectileIconId = 0;
        return;
    }
    // The icon is remade only when the id changes or no icon is there. Going from 12 to 11 rounds
    // keeps 100010 and only updates the number below. If creation failed, the empty reference
    // makes the next equipment event try again.
    if (id != projectileIconId || !projectileIcon)
    {
        projectileIconId = id;
        RemoveProjectileIcon();
        projectileIcon = engine::Ref<StatusIcon>(CreateIcon(StatusSprite(id), IconGroup::Projectile, StatusName(id), 0,
                                                            StatusDesc(id), std::string(), QeE_ATLAS_TYPE::StatusIcons,
                                                            SkillColorExtension::GetColor(SkillColor::BLUE), true));
    }
    if (StatusIcon* icon = projectileIcon.Get())
        icon->SetStack(M::EquipmentsLookups::GetProjectileQuantity(*equipments), StatusIcon::STACK_NUMBER_INFINITE);
}

void PanelStatusIcon::UpdateWeaponStatus(const M::Equipments* equipments)
{
    const bool almostBroken = equipments != nullptr && equipments->IsWeaponAlmostBroken();
    // Equipment events can repeat while the weapon stays nearly broken, so the live icon is
    // checked to avoid a second one. The constant banpa is both the map key and the picture
    // number. A null record counts as not broken and removes the icon.
    if (almostBroken && Live(edibleItems, banpa) == nullptr)
    {
        StatusIcon* icon = CreateIcon(StatusSprite(banpa), IconGroup::EdibleStatus,
                                      LocalizationDB::Dynamic("Status_Effect/Name/반파"), 0,
                                      LocalizationDB::Dynamic("Status_Effect/Desc/반파"), std::string(),
                                      QeE_ATLAS_TYPE::StatusIcons, SkillColorExtension::GetColor(SkillColor::RED), true);
        edibleItems.Set(banpa, engine::Ref<StatusIcon>(icon));
    }
    else if (!almostBroken && edibleItems.Contains(banpa))
        RemoveAlmostBrokenIcon();
}

void PanelStatusIcon::RemoveAlmostBrokenIcon()
{
    RemoveIcon(Live(edibleItems, banpa));
    edibleItems.Erase(banpa);
}

// ---- Wounds ----

void PanelStatusIcon::OnAddWound(WoundType type)
{
    // NONE names no wound: it has no picture and no text.
    if (type == WoundType::NONE)
        return;
    // A wound that already has an icon stops here, so repeating it adds neither a second icon nor
    // another banner.
    if (const engine::Ref<StatusIcon>* held = wounds.Find(type); held != nullptr && held->Get() != nullptr)
        return;
    StatusIcon* icon = CreateIcon(WoundTypeExtension::GetIconSprite(type), IconGroup::Wound,
                                  WoundTypeLookups::GetName(type), 0, WoundTypeLookups::GetDesc(type),
                                  std::string(), QeE_ATLAS_TYPE::StatusIcons,
                                  SkillColorExtension::GetColor(SkillColor::RED), true);
    wounds.Set(type, engine::Ref<StatusIcon>(icon));
    // The banner does not depend on the icon: it is added even if CreateIcon returned null. Wounds
    // found during the initial build pass through here too.
    if (EventEffect* banners = EventEffect::Instance())
        banners->AddNewEventEffect(EventEffectType::INJURY);
}

void PanelStatusIcon::OnRemoveWound(WoundType type)
{
    const engine::Ref<StatusIcon>* held = wounds.Find(type);
    if (held == nullptr)
        return;
    RemoveIcon(held->Get());
    wounds.Erase(type);
}

// ---- Status effects ----

PanelStatusIcon::IconGroup PanelStatusIcon::EffectGroup(const SkillData& data)
{
    // Recovery is tested first, so a row that is both a recovery effect and a buff lands in
    // EdibleStatus.
    if (data.IsRecoveryDeduff())
        return IconGroup::EdibleStatus;
    return data.IsBuffEffect() ? IconGroup::StatusBuff : IconGroup::StatusEffect;
}

void PanelStatusIcon::StatusEffectActivated(StatusEffectContext* context)
{
    if (context == nullptr || context->data == nullptr || context->GetSkillId() == 0)
        return;
    const int32_t id = context->GetSkillId();
    StatusIcon* icon = Live(statusEffects, id);
    // Activating an effect again reuses its live icon and only refreshes the stack and duration
    // below.
    if (icon == nullptr)
    {
        icon = CreateIcon(*context, EffectGroup(*context->data));
        statusEffects.Set(id, engine::Ref<StatusIcon>(icon));
    }
    if (icon == nullptr)
        return;
    // Zero is a real count and is shown; a negative count means the icon gets no counter.
    if (context->stackCount >= 0)
    {
        icon->ShowStack();
        icon->SetStack(context->stackCount, context->maxStackCount);
    }
    if (context->duration > 0.0f)
    {
        icon->StartDuration(context->duration, static_cast<float>(context->data->duration));
        context->ReActivate();
    }
}

void PanelStatusIcon::StatusEffectUpdate(StatusEffectContext* context)
{
    if (context == nullptr || context->data == nullptr || context->GetSkillId() == 0 || !context->isShowStatusIcon())
        return;
    const int32_t id = context->GetSkillId();
    // An update needs an earlier activation: an unknown id is logged and ignored. If the entry is
    // there but holds no icon, the icon is made again below.
    if (!statusEffects.Contains(id))
    {
        QeLogger::LogWarning("StatusEffects is not Contain :: {0}", id);
        return;
    }
    StatusIcon* icon = Live(statusEffects, id);
    if (icon == nullptr)
    {
        icon = CreateIcon(*context, EffectGroup(*context->data));
        statusEffects.Set(id, engine::Ref<StatusIcon>(icon));
        if (icon == nullptr)
            return;
    }
    icon->SetStack(context->stackCount, context->maxStackCount);
    if (context->duration > 0.0f)
        icon->StartDuration(context->duration, static_cast<float>(context->data->duration));
}

void PanelStatusIcon::StatusEffectDeactivated(int32_t skillId)
{
    if (skillId == 0 || !statusEffects.Contains(skillId))
        return;
    RemoveIcon(Live(statusEffects, skillId));
    // The entry is erased before the context is removed, so if that removal raises this event
    // again for the same id, the check at the top ends it.
    statusEffects.Erase(skillId);
    // The effect has ended: its context goes with its icon, also when the icon was never made.
    if (Ingame::inst != nullptr)
        Ingame::inst->player().RemoveEffectContext(skillId);
}

// ---- Area statuses ----

void PanelStatusIcon::FieldControlActivated(const M::FieldStatusNoti& noti)
{
    if (!noti.fieldStatusSet)
    {
        QeLogger::LogWarning("[PanelStatusIcon.FieldControlActivated] fieldStatusNoti.fieldStatusSet is Null");
        return;
    }
    const M::FieldStatusSet& set = *noti.fieldStatusSet;
    StatusIcon* icon = Live(fieldStatus, set.skillId);
    if (icon == nullptr)
    {
        const SkillData* row = M::FieldStatusSetLookups::skillData(set);
        // A set without a skill row still gets an icon, in the colour for NONE.
        const engine::Color colour = SkillColorExtension::GetColor(row != nullptr ? row->skillColor : SkillColor::NONE);
        icon = CreateIcon(M::FieldStatusSetLookups::GetIconSprite(set), IconGroup::FieldEffect, M::FieldStatusSetLookups::GetName(set), 0, M::FieldStatusSetLookups::GetDesc(set),
                          M::FieldStatusSetLookups::GetDesc_Add(set), QeE_ATLAS_TYPE::StatusIcons, colour, set.isShowSkillIcon);
        fieldStatus.Set(set.skillId, engine::Ref<StatusIcon>(icon));
    }
    // With no positive duration there is no timer, and the icon stays until a deactivation event
    // or a reset removes it.
    if (icon == nullptr || set.duration <= 0.0f)
        return;
    engine::Ref<PanelStatusIcon> self(this);
    const int32_t id = set.skillId;
    // Current and full time are the same, so a set of 30 starts as 30 of 30. noti is captured by
    // copy because the timer outlives the reference passed in, and set points into it.
    icon->StartDuration(set.duration, set.duration,
                        [self, noti, id]
                        {
                            if (Ingame::inst != nullptr)
                            {
                                const std::shared_ptr<Ingame> match = Ingame::inst;
                                match->eventManager().FieldStatusDeactivated(noti);
                                match->eventManager().FieldEffectDeactivated(noti);
                            }
                            // Usually the first event above has already led to
                            // FieldControlDeactivated and the entry is gone. This part covers what
                            // that leaves: no match any more, or skill id 0, which that handler
                            // ignores. The panel is looked up only now because it may have gone in
                            // the meantime.
                            PanelStatusIcon* panel = self.Get();
                            if (panel != nullptr && panel->fieldStatus.Contains(id))
                            {
                                panel->RemoveIcon(Live(panel->fieldStatus, id));
                                panel->fieldStatus.Erase(id);
                            }
                        });
}

void PanelStatusIcon::FieldControlDeactivated(const M::FieldStatusNoti* noti)
{
    if (noti == nullptr)
    {
        QeLogger::LogError("[PanelStatusIcon.FieldControlDeactivated] fielsStatusNoti is Null");
        return;
    }
    if (!noti->fieldStatusSet)
    {
        QeLogger::LogError("[PanelStatusIcon.FieldControlDeactivated] fieldStatusNoti.fieldStatusSet is Null");
        return;
    }
    const int32_t id = noti->fieldStatusSet->skillId;
    if (id == 0 || !fieldStatus.Contains(id))
        return;
    RemoveIcon(Live(fieldStatus, id));
    fieldStatus.Erase(id);
}

// ---- Reset ----

void PanelStatusIcon::ResetStatusIcons(const std::vector<M::SkillStatus>& skillStatusList,
                                       const std::vector<M::StatusEffect>& effects)
{
    if (Ingame::inst == nullptr)
        return;
    // Holding the match here keeps it, and the player reference taken from it, valid while the
    // events below run their handlers.
    const std::shared_ptr<Ingame> match = Ingame::inst;
    PlayerContext& player = match->player();
    for (const M::SkillStatus& status : skillStatusList)
    {
        if (CharacterSkillContext* context = player.FindSkillContext(status.skillId))
            context->Update(status);
        else if (Live(itemSkills, status.skillId) != nullptr)
            player.UpdateItemSkillContext(status);
    }

    // The ids are copied first because StatusEffectDeactivated erases from statusEffects, which
    // must not happen while that map is being walked. With icons 5 and 8 and only 8 in the list, 8
    // is updated and 5 is ended.
    std::vector<int32_t> shown;
    for (const auto& [id, icon] : statusEffects)
        shown.push_back(id);
    for (int32_t id : shown)
    {
        const auto kept = std::find_if(effects.begin(), effects.end(),
                                       [id](const M::StatusEffect& effect) { return effect.skillId == id; });
        if (kept != effects.end())
            player.UpdateEffectContext(*kept);
        else
            match->eventManager().StatusEffectDeactivated(id);
    }

    if (!fieldStatus.Empty())
    {
        // RemoveIcon leaves the map alone, so walking it directly works here; the entries are
        // dropped together afterwards.
        for (const auto& [id, icon] : fieldStatus)
            RemoveIcon(icon.Get());
        fieldStatus.Clear();
    }
    // Raised even if no area icon was present, as other listeners may still have an area effect to
    // end.
    match->eventManager().FieldEffectForceDeactivated();

    if (!wounds.Empty())
    {
        // The types are copied for the same reason as the effect ids: the event leads to
        // OnRemoveWound, which erases from wounds.
        std::vector<WoundType> types;
        for (const auto& [type, icon] : wounds)
            types.push_back(type);
        for (WoundType type : types)
            match->eventManager().RemoveWound(type);
    }
}

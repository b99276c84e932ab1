/*
 * Turns skills, wounds, weapon state and area effects into icon objects under one grid. Creation
 * runs from the update methods through CreateIcon and NewIcon, which copies the template, and ends
 * with a delayed relayout; removal ends the same way through RemoveIcon. Skill and wound icons sit
 * in keyed maps, so a repeated update finds its icon again, while field effects go into a plain
 * list one frame late, through a routine. RemoveIcon destroys the object but leaves the maps and
 * the list alone, so dropping the entry is the caller's part. Awake must have found the grid
 * before an icon can be made.
 */
#include "observer/screens/WatchedStatusIconPanel.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/SkillColorExtension.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "model/records/FieldCharacter.h"
#include "model/records/MatchEnumExtensions.h"
#include "observer/screens/AreaFieldEffect.h"
#include "observer/screens/WatchedStatusIcon.h"
#include "observer/session/Spectator.h"
#include "observer/session/WatchContext.h"
#include "resources/QeResourceManager.h"
#include "resources/TessSprite.h"

#include <algorithm>
#include <utility>

// GetGroup puts these skill ids in the FieldEffect group, but only after its earlier tests: a
// green effect listed here still counts as StatusBuff.
const std::vector<int32_t> SpectatorStatusIconPanel::PUBLIC_FIELD_EFFECT_LIST = {13502, 13501, 13503, 13001,
                                                                                 13528};

namespace
{

// UpdateSkillStatus gives these ids no icon, so GetGroup's EdibleStatus answer for them matters
// only to icons made another way, such as by FieldSkillRoutine.
bool IsRecovery(int32_t skillId)
{
    return skillId == 10008 || skillId == 10009 || skillId == 10010;
}

TessSprite StatusSprite(const std::string& name)
{
    return TessSprite(QeResourceManager::Instance().LoadAtlas(QeE_ATLAS_TYPE::StatusIcons), name);
}

// Null covers both a skill table that is not loaded and an id without a row, so callers need just
// one test.
const SkillData* FindSkill(int32_t id)
{
    return GameDB::skill ? GameDB::skill->Find(id) : nullptr;
}

} // namespace

void SpectatorStatusIconPanel::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.Template("iconTemplate", iconTemplate);
    (void)read.String("grid", _gridPath);
}

void SpectatorStatusIconPanel::Awake()
{
    // A found object without the grid component leaves the reference empty too, so both failures
    // end in the same log line below.
    if (engine::SceneObject* found = Owner()->Find(_gridPath))
        grid = engine::Ref<SpectateStatusIconGrid>(found->GetComponent<SpectateStatusIconGrid>());
    if (!grid)
        QeLogger::LogError("[WatchedStatusIcons] no icon grid at \"" + _gridPath + "\"; the row stays empty");
    if (!iconTemplate)
        QeLogger::LogError("[WatchedStatusIcons] no icon template (iconTemplate); the row stays empty");
}

// AddFieldSkill starts nothing while the row is inactive, so area changes made while it was hidden
// produced no icons. Showing the row therefore rebuilds them from the area the watched player is
// in now.
void SpectatorStatusIconPanel::OnEnable()
{
    const SpectatorPlayer* watched =
        Spectator::inst != nullptr ? Spectator::inst->context().current() : nullptr;
    if (watched != nullptr)
        ChangeField(watched->info.currentFieldType);
}

// The first matching test wins, so the order is part of the rule. A skill held by an item is
// ItemSkill whatever its colour, and a skill that is not an EFFECT is StatusEffect before colour
// or id are looked at. For example, a non-green EFFECT not held by an item becomes FieldEffect
// with id 13502, EdibleStatus with id 10009, and StatusEffect with an id in neither list.
SpectatorStatusIconPanel::IconGroup SpectatorStatusIconPanel::GetGroup(const SkillData& data)
{
    if (data.holder == SkillHolder::ITEM)
        return IconGroup::ItemSkill;
    if (data.skillType != SkillType::EFFECT)
        return IconGroup::StatusEffect;
    if (data.skillColor == SkillColor::GREEN)
        return IconGroup::StatusBuff;
    if (std::find(PUBLIC_FIELD_EFFECT_LIST.begin(), PUBLIC_FIELD_EFFECT_LIST.end(), data.skillId) !=
        PUBLIC_FIELD_EFFECT_LIST.end())
        return IconGroup::FieldEffect;
    if (IsRecovery(data.skillId))
        return IconGroup::EdibleStatus;
    return IconGroup::StatusEffect;
}

// ---- Making and removing icons ----

Spectator_StatusIcon* SpectatorStatusIconPanel::NewIcon()
{
    SpectateStatusIconGrid* cells = grid.Get();
    // No log here: Awake has already reported a missing grid or template, and repeating it for
    // each icon would flood the log.
    if (iconTemplate == nullptr || cells == nullptr)
        return nullptr;
    engine::SceneObject* copy = iconTemplate->Instantiate(cells->Owner());
    if (copy == nullptr)
        return nullptr;
    Spectator_StatusIcon* icon = copy->GetComponent<Spectator_StatusIcon>();
    if (icon == nullptr)
    {
        QeLogger::LogError(
            "[WatchedStatusIcons] the icon template carries no status icon of the watched player");
        // The copy already hangs under the grid, so it has to be destroyed or it would stay there
        // as an object no map or list knows.
        engine::Destroy(copy);
        return nullptr;
    }
    return icon;
}

Spectator_StatusIcon* SpectatorStatusIconPanel::CreateIcon(int32_t group, const engine::Color& frameColor,
                                                           const SkillData& data)
{
    Spectator_StatusIcon* icon = NewIcon();
    if (icon == nullptr)
        return nullptr;
    // The index is taken only once an icon exists, so a failed copy uses up no number. Clear does
    // not reset it, so icons made later sort after earlier ones of the same group for as long as
    // the panel lives.
    icon->Init(group, iconIndex++, frameColor, data);
    ReserveReposition();
    return icon;
}

Spectator_StatusIcon* SpectatorStatusIconPanel::CreateIcon(int32_t group, const engine::Color& frameColor,
                                                           const std::string& name, const std::string& desc,
                                                           const TessSprite& sprite)
{
    Spectator_StatusIcon* icon = NewIcon();
    if (icon == nullptr)
        return nullptr;
    icon->Init(group, iconIndex++, frameColor, name, desc, sprite);
    ReserveReposition();
    return icon;
}

// Accepts null, so callers can pass a weak reference's Get() without testing it. The object still
// exists until the end of the frame, which is why code that walks the icons also asks
// IsDestroying().
void SpectatorStatusIconPanel::RemoveIcon(Spectator_StatusIcon* statusIcon)
{
    if (statusIcon == nullptr)
        return;
    engine::Destroy(statusIcon->Owner());
    ReserveReposition();
}

void SpectatorStatusIconPanel::ReserveReposition()
{
    // The job holds the grid weakly instead of the panel, and asks again when it runs, because the
    // grid may be gone by then.
    engine::Ref<SpectateStatusIconGrid> cells = grid;
    ReserveJob(
        [cells]
        {
            if (SpectateStatusIconGrid* target = cells.Get())
                target->Reposition();
        });
}

void SpectatorStatusIconPanel::ReserveJob(std::function<void()> action)
{
    // An inactive row runs no routine; its grid lays out when it is shown again.
    if (!action || !IsActiveAndEnabled())
        return;
    StartRoutine(ReservedJob(std::move(action)));
}

// The action is taken by value so that it lives in the coroutine's own frame; a reference would
// dangle once ReserveJob has returned and the routine is still waiting.
engine::Routine SpectatorStatusIconPanel::ReservedJob(std::function<void()> action)
{
    // A destroyed icon leaves the grid at the end of the frame; the layout waits for that.
    const engine::WaitForFixedUpdate twoSteps{2};
    co_await twoSteps;
    action();
}

// ---- The row's contents ----

void SpectatorStatusIconPanel::Reset(const std::vector<std::shared_ptr<PlayerSkillContext>>& ctxs,
                                     const std::vector<int32_t>& list,
                                     const std::vector<WoundType>& woundList)
{
    // This drops the weapon icon and the field-effect icons as well, and nothing below makes them
    // again; they come back through UpdateWeaponStatus and ChangeField.
    Clear();
    for (const std::shared_ptr<PlayerSkillContext>& ctx : ctxs)
    {
        if (!ctx || ctx->data == nullptr)
            continue;
        // With skills 1, 2 and 3 and a list holding 2, icons are made for 1 and 3 only.
        if (std::find(list.begin(), list.end(), ctx->data->skillId) != list.end())
            continue;
        UpdateSkillStatus(ctx.get());
    }
    for (WoundType type : woundList)
        AddWound(type);
}

void SpectatorStatusIconPanel::Clear()
{
    // RemoveIcon does not change the containers, so calling it while walking them is fine; they
    // are emptied together afterwards.
    for (const auto& [id, icon] : statuses)
        RemoveIcon(icon.Get());
    for (const auto& [type, icon] : wounds)
        RemoveIcon(icon.Get());
    for (const engine::Ref<Spectator_StatusIcon>& icon : _felidSkill)
        RemoveIcon(icon.Get());
    statuses.Clear();
    wounds.Clear();
    _felidSkill.clear();
}

// Creates the icon on the first update of a skill and reuses it on later ones, so calling it
// repeatedly for one skill adds no second icon. If the icon's object has gone in the meantime,
// StatusIcon reads as null and a new one is made.
void SpectatorStatusIconPanel::UpdateSkillStatus(const PlayerSkillContext* ctx)
{
    if (ctx == nullptr || ctx->data == nullptr || IsRecovery(ctx->data->skillId))
        return;
    const SkillData& data = *ctx->data;
    Spectator_StatusIcon* icon = StatusIcon(data.skillId);
    if (icon == nullptr)
    {
        icon = CreateIcon(static_cast<int32_t>(GetGroup(data)), data.GetFrameColor(), data);
        // No icon (the template failed): no entry, so that the next update tries again.
        if (icon == nullptr)
            return;
        statuses.Set(data.skillId, engine::Ref<Spectator_StatusIcon>(icon));
    }
    // The last argument is true when either count is positive: 0 of 3 gives true, 0 of 0 gives
    // false.
    icon->SetStack(ctx->stackCount, ctx->maxStackCount, ctx->stackCount > 0 || ctx->maxStackCount > 0);
    // Durations and cooldowns of zero or less start nothing here.
    if (ctx->duration > 0.0f)
        icon->StartDuration(ctx->duration, ctx->initialDuration);
    if (ctx->cooltime > 0.0f)
        icon->StartCooltime(ctx->cooltime, ctx->initialCooltime);
}

void SpectatorStatusIconPanel::DeleteSkillStatus(int32_t skillId)
{
    const engine::Ref<Spectator_StatusIcon>* entry = statuses.Find(skillId);
    if (entry == nullptr)
        return;
    // The pointer is read before the erase, because `entry` points into the map and is no longer
    // valid afterwards.
    Spectator_StatusIcon* icon = entry->Get();
    statuses.Erase(skillId);
    RemoveIcon(icon);
}

void SpectatorStatusIconPanel::AddWound(WoundType woundType)
{
    // A wound type has at most one live icon, so reporting the same wound again changes nothing.
    if (WoundIcon(woundType) != nullptr)
        return;
    Spectator_StatusIcon* icon =
        CreateIcon(static_cast<int32_t>(IconGroup::Wound), SkillColorExtension::GetColor(SkillColor::RED),
                   WoundTypeLookups::GetName(woundType), WoundTypeLookups::GetDesc(woundType),
                   StatusSprite(WoundTypeExtension::GetIconSprite(woundType)));
    if (icon != nullptr)
        wounds.Set(woundType, engine::Ref<Spectator_StatusIcon>(icon));
}

void SpectatorStatusIconPanel::RemoveWound(const std::vector<WoundType>& keepWound)
{
    // The types are collected first and erased in a second pass, since erasing from the map while
    // walking it would upset the walk. An empty `keepWound` removes all wounds.
    std::vector<WoundType> gone;
    for (const auto& [type, icon] : wounds)
        if (std::find(keepWound.begin(), keepWound.end(), type) == keepWound.end())
            gone.push_back(type);
    for (WoundType type : gone)
    {
        Spectator_StatusIcon* icon = WoundIcon(type);
        wounds.Erase(type);
        RemoveIcon(icon);
    }
}

void SpectatorStatusIconPanel::UpdateWeaponStatus(const Varnholt::Model::Equipments* equipments)
{
    const bool almostBroken = equipments != nullptr && equipments->IsWeaponAlmostBroken();
    Spectator_StatusIcon* icon = StatusIcon(banpa);
    // Acts only when the state and the icon disagree; repeated calls with the same state leave the
    // row as it is. The icon shares the `statuses` map with the skills under the key `banpa`, so
    // Clear and DeleteSkillStatus reach it as well.
    if (almostBroken && icon == nullptr)
    {
        icon = CreateIcon(
            static_cast<int32_t>(IconGroup::EdibleStatus), SkillColorExtension::GetColor(SkillColor::RED),
            LocalizationDB::Dynamic("Status_Effect/Name/반파"),
            LocalizationDB::Dynamic("Status_Effect/Desc/반파"), StatusSprite("S" + std::to_string(banpa)));
        if (icon != nullptr)
            statuses.Set(banpa, engine::Ref<Spectator_StatusIcon>(icon));
    }
    else if (!almostBroken && icon != nullptr)
    {
        statuses.Erase(banpa);
        RemoveIcon(icon);
    }
}

// Replaces all field-effect icons with those active in area `type`. The old ones go first, so
// without an effect registry the row simply ends up with none.
void SpectatorStatusIconPanel::ChangeField(int32_t type)
{
    for (const engine::Ref<Spectator_StatusIcon>& icon : _felidSkill)
        RemoveIcon(icon.Get());
    _felidSkill.clear();
    const SpectatorFieldEffect* effects = SpectatorFieldEffect::Instance();
    if (effects == nullptr)
        return;
    // Read once, so that all effects of this pass are measured against the same moment.
    const double now = effects->p_totalPlayTime();
    for (const SpectatorFieldEffect::SpectatorFieldEffectStatus* status :
         effects->GetActiveFieldEffectList(type))
    {
        // The difference is scaled by 0.001: an end time of 95000 with the clock at 80000 leaves
        // 15. An ended effect gets 0 instead of a negative remainder. The maximum time is passed
        // on unscaled.
        const float remain =
            status->p_isEnd() ? 0.0f : static_cast<float>((status->p_endTime() - now) * 0.001);
        AddFieldSkill(status->p_skillId(), remain, status->p_maxTime());
    }
}

void SpectatorStatusIconPanel::AddFieldSkill(int32_t id, float remainTime, float totalTime)
{
    if (!IsActiveAndEnabled())
        return;
    StartRoutine(FieldSkillRoutine(id, remainTime, totalTime));
}

engine::Routine SpectatorStatusIconPanel::FieldSkillRoutine(int32_t id, float remainTime, float totalTime)
{
    // From here on the work happens a frame after the request, so FieldIcons does not list the new
    // icon right after AddFieldSkill returns.
    co_await engine::NextFrame{};
    const SkillData* row = FindSkill(id);
    if (row == nullptr)
    {
        QeLogger::LogWarning("[WatchedStatusIcons] field effect " + std::to_string(id) +
                             " is not in the skill table; no icon");
        co_return;
    }
    // An effect that applies status effects is shown as the first of them: group, frame colour and
    // icon data all come from that row. If that row is missing, the field effect's own row is
    // kept.
    if (!row->statusEffects.empty())
        if (const SkillData* effect = FindSkill(row->statusEffects.front()))
            row = effect;
    Spectator_StatusIcon* icon = CreateIcon(static_cast<int32_t>(GetGroup(*row)), row->GetFrameColor(), *row);
    if (icon == nullptr)
        co_return;
    _felidSkill.emplace_back(icon);
    icon->StartDuration(remainTime, totalTime);
}

void SpectatorStatusIconPanel::RemoveFieldSkill(int32_t id)
{
    // The destroyed entry stays in the list (as a handle that reads as none) until the next
    // ChangeField or Clear; searches and clearing skip it.
    for (const engine::Ref<Spectator_StatusIcon>& entry : _felidSkill)
    {
        Spectator_StatusIcon* icon = entry.Get();
        // The IsDestroying test matters when two entries share an id: without it a second call in
        // the same frame could pick the icon already on its way out and leave the live one.
        if (icon != nullptr && !icon->Owner()->IsDestroying() && icon->p_skillId() == id)
        {
            RemoveIcon(icon);
            return;
        }
    }
}

// ---- Reading ----

Spectator_StatusIcon* SpectatorStatusIconPanel::StatusIcon(int32_t skillId) const
{
    // Null means either no entry or an entry whose object is gone; callers treat both as "make a
    // new one".
    const engine::Ref<Spectator_StatusIcon>* entry = statuses.Find(skillId);
    return entry != nullptr ? entry->Get() : nullptr;
}

Spectator_StatusIcon* SpectatorStatusIconPanel::WoundIcon(WoundType type) const
{
    const engine::Ref<Spectator_StatusIcon>* entry = wounds.Find(type);
    return entry != nullptr ? entry->Get() : nullptr;
}

std::vector<Spectator_StatusIcon*> SpectatorStatusIconPanel::FieldIcons() const
{
    std::vector<Spectator_StatusIcon*> live;
    for (const engine::Ref<Spectator_StatusIcon>& entry : _felidSkill)
        if (Spectator_StatusIcon* icon = entry.Get(); icon != nullptr && !icon->Owner()->IsDestroying())
            live.push_back(icon);
    return live;
}

// Reads the grid's children instead of the maps and the list, and sorts them with the grid's own
// comparison. The answer is therefore right even while a delayed relayout is still pending. The
// stable sort keeps equal children in their sibling order.
std::vector<Spectator_StatusIcon*> SpectatorStatusIconPanel::IconsInOrder() const
{
    std::vector<engine::SceneObject*> children;
    if (const SpectateStatusIconGrid* cells = grid.Get())
        for (engine::SceneObject* child : cells->Owner()->Children())
            if (!child->IsDestroying() && child->GetComponent<Spectator_StatusIcon>() != nullptr)
                children.push_back(child);
    std::stable_sort(children.begin(), children.end(), &SpectateStatusIconGrid::Sort);
    std::vector<Spectator_StatusIcon*> icons;
    for (engine::SceneObject* child : children)
        icons.push_back(child->GetComponent<Spectator_StatusIcon>());
    return icons;
}

/*
 * Fills, moves and animates the opponent's card from the record of a player or an animal. _Awake
 * looks the widgets up once and keeps them as Refs; writes to them skip an empty Ref, so a layout
 * lacking one part still shows the rest. SetupEnemy and SetupMonster write the same labels, bars
 * and slots, so each has to undo what the other left. Beside that, _move slides the card and
 * _damage shrinks the red bar, and a new run of either stops the one before. A finished hide
 * empties the item slots, so a card set up during the slide keeps them only if AppearUI stops the
 * slide first.
 */
#include "match/hud/Ingame_EnemyInfo.h"

#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/EnemyInfomationLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/MatchEnumLookups.h"
#include "data/tables/BattleDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/tables/PerkDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ComponentFactory.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/hud/EnemyStatusGrid.h"
#include "match/state/GameContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchEnumExtensions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kEmptySlotAlpha = 0.5f;
constexpr float kWoundBackAlpha = 0.625f;
constexpr int kItemNameLimit = 14;

// A null `from` ends like a missing child: one warning with the path and an empty Ref. Without the
// background, each lookup made through here logs its own line and _Awake still runs to its end.
template <class T> engine::Ref<T> PartOf(engine::SceneObject* from, std::string_view path)
{
    engine::SceneObject* child = from != nullptr ? from->Find(path) : nullptr;
    T* component = child != nullptr ? child->GetComponent<T>() : nullptr;
    if (component == nullptr)
        QeLogger::LogWarning("[Ingame_EnemyInfo] no '{0}' of the expected kind; the card goes without it", path);
    return engine::Ref<T>(component);
}

// The widget is fetched from its Ref at each write, so one that was not found is passed over
// without an error.
template <class T> void SetAlphaOf(const engine::Ref<T>& widget, float alpha)
{
    if (T* alive = widget.Get())
        alive->SetAlpha(alpha);
}

void SetTextOf(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* alive = label.Get())
        alive->SetText(std::move(text));
}

void SetFill(const engine::Ref<engine::ui::UISprite>& bar, float fill)
{
    if (engine::ui::UISprite* alive = bar.Get())
        alive->SetFillAmount(fill);
}

// The animals the card knows: level, weapon text key and rank shown as written.
struct MonsterRow
{
    int32_t level;
    const char* weaponKey;
    const char* rank;
};

// An unlisted class gives nullopt and not a default row, so SetupMonster can tell it apart and
// leave the level and familiarity labels alone. Some classes share a row: 4 and 5 both give level
// 4 and rank C.
std::optional<MonsterRow> MonsterRowOf(int32_t monsterClass)
{
    switch (monsterClass)
    {
    case 1:
    case 2:
        return MonsterRow{2, "부리", "E"};
    case 3:
        return MonsterRow{2, "이빨", "D"};
    case 4:
    case 5:
        return MonsterRow{4, "이빨", "C"};
    case 6:
        return MonsterRow{6, "주먹", "B"};
    case 7:
        return MonsterRow{10, "발톱", "A"};
    case 8:
        return MonsterRow{15, "찌르기", "A+"};
    case 9:
        return MonsterRow{18, "총", "S"};
    default:
        return std::nullopt;
    }
}

// Without a running match the mode is NONE, and SetupMonster looks the animal up under that mode.
PlayMode CurrentPlayMode()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

// The factory is asked first, so RegisterComponents may run more than once: a name already there
// keeps its first registration.
template <class T> void RegisterOnce(const char* name)
{
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

// ---- ItemBox ----

void Ingame_EnemyInfo::ItemBox::Bind(engine::SceneObject* box)
{
    // The language is read only while binding. The tighter spacing and smaller font for Japanese
    // names stay as set here if the language changes later.
    const bool japanese = LocalizationDB::language == SupportLanguage::Japanese;
    for (size_t i = 0; i < kSlotCount; ++i)
    {
        // Index 3 gives "Itembox_03". Its children are the picture, the empty-slot icon, the
        // random mark and the name, and a slot lacking one of them still uses the others.
        const std::string slot = engine::Format("Itembox_{0:00}", i);
        itemTextureList[i] = PartOf<engine::ui::UITexture>(box, slot + "/Texture");
        itemSpriteList[i] = PartOf<engine::ui::UISprite>(box, slot + "/Sprite");
        randomSpriteList[i] = PartOf<engine::ui::UISprite>(box, slot + "/Spr_Rand");
        itemNameList[i] = PartOf<engine::ui::UILabel>(box, slot + "/Label");
        if (engine::ui::UILabel* name = itemNameList[i].Get(); name != nullptr && japanese)
        {
            name->SetSpacing(-2.0f, name->SpacingY());
            name->SetFontSize(14);
        }
    }
}

void Ingame_EnemyInfo::ItemBox::Reset()
{
    // AddItem writes at count, so without this restart the next card's items would go on behind
    // those of the previous one.
    count = 0;
    for (size_t i = 0; i < kSlotCount; ++i)
    {
        if (engine::ui::UITexture* picture = itemTextureList[i].Get())
        {
            picture->Owner()->SetActive(true);
            picture->SetMainTexture(nullptr);
        }
        SetAlphaOf(itemSpriteList[i], 0.0f);
        SetAlphaOf(randomSpriteList[i], 0.0f);
        SetTextOf(itemNameList[i], {});
    }
}

void Ingame_EnemyInfo::ItemBox::SetDefaultItemIcon()
{
    // Reset has to come first: it sets these same icons to alpha 0, so the other order would leave
    // no empty-slot icon visible.
    Reset();
    for (const auto& icon : itemSpriteList)
        SetAlphaOf(icon, kEmptySlotAlpha);
}

void Ingame_EnemyInfo::ItemBox::SetItem(int32_t index, int32_t itemCode)
{
    // AddItem hands over count, so a seventh item arrives as index 6 and is dropped here, with
    // count staying at 6.
    if (index < 0 || index >= static_cast<int32_t>(kSlotCount))
        return;
    const size_t slot = static_cast<size_t>(index);
    engine::ui::UITexture* picture = itemTextureList[slot].Get();
    if (itemCode != 0)
    {
        const ItemData& row = GameDB::TableOf(GameDB::item).Find(itemCode);
        if (picture != nullptr)
            picture->SetMainTexture(row.GetIconTexture());
        SetTextOf(itemNameList[slot], StringUtil::GetAddedFirstNewLine(row.GetDicItemColorName(), kItemNameLimit));
    }
    else
    {
        if (picture != nullptr)
            picture->SetMainTexture(nullptr);
        // This mark is lowered again only by Reset. A real item code does not clear it, and code 0
        // does not clear the name, so a slot that is to change its kind of content needs a Reset
        // first.
        SetAlphaOf(randomSpriteList[slot], 1.0f);
    }
    SetAlphaOf(itemSpriteList[slot], 0.0f);
    // Counts accepted calls, not occupied slots. Equipment is placed by type, so a lone trinket in
    // slot 5 gives a count of 1; count is the next free slot only when items are appended after a
    // Reset.
    ++count;
}

// ---- The card ----

void Ingame_EnemyInfo::RegisterComponents()
{
    RegisterOnce<EnemyStatusGrid>("EnemyStatusGrid");
    RegisterOnce<EnemyStatusIcon>("EnemyStatusIcon");
}

int32_t Ingame_EnemyInfo::EquipmentSlotOf(ItemType type)
{
    switch (type)
    {
    case ItemType::WEAPON:
        return 0;
    case ItemType::HEAD_PROTECTOR:
        return 1;
    case ItemType::CHEST_PROTECTOR:
        return 2;
    case ItemType::ARM_PROTECTOR:
        return 3;
    case ItemType::LEG_PROTECTOR:
        return 4;
    case ItemType::TRINKET:
        return 5;
    default:
        return -1;
    }
}

// The tests are negated "greater than" comparisons because a comparison with NaN is false: a NaN
// health gives 0 and a NaN maximum gives 1. Infinite over infinite is NaN too and becomes 1
// through isfinite. Ordinary values divide and clamp: 30 of 120 gives 0.25, 150 of 120 gives 1.
float Ingame_EnemyInfo::HealthShare(float health, float maxhealth)
{
    if (!(health > 0.0f))
        return 0.0f; // also a NaN health
    if (!(maxhealth > 0.0f))
        return 1.0f;
    const float share = health / maxhealth;
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 1.0f;
}

// A living opponent keeps at least a tenth of the bar, so a nearly dead one still shows some
// green: 1 of 100 gives 0.1 + 0.9 * 0.01 = 0.109, and 50 of 100 gives 0.55. The early return keeps
// that tenth away from a dead one.
float Ingame_EnemyInfo::HealthFill(float health, float maxhealth)
{
    if (!(health > 0.0f))
        return 0.0f;
    return 0.1f + (1.0f - 0.1f) * HealthShare(health, maxhealth);
}

void Ingame_EnemyInfo::ReadProperties(const engine::PropertyReader& read)
{
    Ingame_Panel<Ingame_EnemyInfo>::ReadProperties(read);
    // _Awake passes this template on to the wound grid, so it has to be read before _Awake runs.
    read.Template("templateStatus", templateStatus);
}

void Ingame_EnemyInfo::_Awake()
{
    engine::SceneObject* owner = Owner();
    // The parts below are looked up under this one object. It is also the piece AppearUI slides
    // in, whereas DisappearUI slides the owner above it.
    engine::SceneObject* background = owner != nullptr ? owner->Find("Anchor_R/Spr_MainBG") : nullptr;
    if (background == nullptr)
        QeLogger::LogWarning("[Ingame_EnemyInfo] no 'Anchor_R/Spr_MainBG'; the card shows nothing");
    transEnemyInfoBG = engine::Ref<engine::SceneObject>(background);
    lbEnemyName = PartOf<engine::ui::UILabel>(background, "Obj_EnemyInfo_Status/Obj_Name/Label_Name");
    lbEnemyLevel = PartOf<engine::ui::UILabel>(background, "Obj_EnemyInfo_Status/Obj_Level/Label_Level");
    lbEnemyFamiliarity = PartOf<engine::ui::UILabel>(background, "Obj_EnemyInfo_Status/Obj_Familiarity/Label_Type");
    lbEnemyMasteryRank =
        PartOf<engine::ui::UILabel>(background, "Obj_EnemyInfo_Status/Obj_Familiarity/Label_MasteryRank");
    sprHealthGreenBar = PartOf<engine::ui::UISprite>(background, "Obj_EnemyInfo_Status/Obj_Health/HealthResult");
    sprHealthRedBar = PartOf<engine::ui::UISprite>(background, "Obj_EnemyInfo_Status/Obj_Health/Health");
    sprResearchIcon = PartOf<engine::ui::UISprite>(background, "Obj_EnemyInfo_Status/Obj_Name/ResearchResult");
    tagSlayer = engine::Ref<engine::SceneObject>(background != nullptr ? background->Find("Obj_EnemyInfo_Status/Obj_Slayer")
                                                                     : nullptr);
    statusGrid = PartOf<EnemyStatusGrid>(background, "StatusGrid");
    statusGridBg = PartOf<engine::ui::UISprite>(background, "StatusGridBg");
    if (EnemyStatusGrid* grid = statusGrid.Get())
        grid->Init(templateStatus);
    if (templateStatus == nullptr)
        QeLogger::LogWarning("[Ingame_EnemyInfo] no wound icon template (templateStatus); wounds are not shown");
    itemBox.Bind(background != nullptr ? background->Find("Obj_ItemBox") : nullptr);
}

EnemyStatusGrid* Ingame_EnemyInfo::p_statusGrid() const
{
    return statusGrid.Get();
}

// A missing bar reads 0, the same as an empty one.
float Ingame_EnemyInfo::p_greenFill() const
{
    const engine::ui::UISprite* bar = sprHealthGreenBar.Get();
    return bar != nullptr ? bar->FillAmount() : 0.0f;
}

float Ingame_EnemyInfo::p_redFill() const
{
    const engine::ui::UISprite* bar = sprHealthRedBar.Get();
    return bar != nullptr ? bar->FillAmount() : 0.0f;
}

float Ingame_EnemyInfo::p_redAlpha() const
{
    const engine::ui::UISprite* bar = sprHealthRedBar.Get();
    return bar != nullptr ? bar->Alpha() : 0.0f;
}

void Ingame_EnemyInfo::SetupEnemy(const Varnholt::Model::EnemyInfomation& info)
{
    if (engine::SceneObject* tag = tagSlayer.Get())
        tag->SetActive(info.isSlayer);
    SetupEnemyNickName(info.userNickname);
    SetupEnemyHealthProgress(info.health, info.maxHealth);
    SetupEnemyFamiliarity(WeaponTypeLookups::GetName(static_cast<QeE_WEAPON_TYPE>(info.weaponType)),
                          VeteranGradeExtension::GetColorName(info.veteranGrade));
    SetupEnemyLevel(info.level);
    SetupEnemyWounds(info.woundedTypes);
    // Goes before the equipment, because SetItem hides the empty-slot icon of just the slot it
    // fills. A player without equipment data ends with six half-transparent icons.
    itemBox.SetDefaultItemIcon();
    if (info.equipments)
    {
        for (const Varnholt::Model::FieldItem* item : info.equipments->GetAllItems())
        {
            if (item != nullptr)
                SetEnemyEquipment(*item);
        }
    }
    SetResearchIcon(info);
}

void Ingame_EnemyInfo::SetResearchIcon(const Varnholt::Model::EnemyInfomation& info)
{
    engine::ui::UISprite* icon = sprResearchIcon.Get();
    if (icon == nullptr)
        return;
    const PerkData* perk = Varnholt::Model::EnemyInfomationLookups::GetPerkData(info);
    if (perk == nullptr)
    {
        icon->Owner()->SetActive(false);
        return;
    }
    // An animal's card or a player without a perk may have switched this object off, so it is
    // turned on again before the sprite is chosen.
    icon->Owner()->SetActive(true);
    // The integer division drops the last four digits: a category of 30002 becomes 3 and selects
    // "PerkIcon_03".
    icon->SetSpriteName(engine::Format("PerkIcon_{0:00}", perk->category / 10000));
}

void Ingame_EnemyInfo::SetupMonster(const Varnholt::Model::MonsterInfomation& info)
{
    // The tag may still show from a player's card set up before.
    if (engine::SceneObject* tag = tagSlayer.Get())
        tag->SetActive(false);
    const MonsterData* monster =
        GameDB::monster != nullptr ? GameDB::monster->Find(info.monsterClass, CurrentPlayMode()) : nullptr;
    // There are three outcomes. Without a table row the name, health, wounds, level and
    // familiarity stay as they were; with a table row but no MonsterRow the first three are
    // written; with both, all five are. The item slots are refilled in each case.
    if (monster != nullptr)
    {
        SetupEnemyNickName(monster->GetName());
        SetupEnemyHealthProgress(info.health, info.maxHealth);
        SetupEnemyWounds(std::nullopt);
        if (const std::optional<MonsterRow> row = MonsterRowOf(info.monsterClass))
        {
            SetupEnemyLevel(row->level);
            SetupEnemyFamiliarity(LocalizationDB::Dynamic(row->weaponKey), row->rank);
        }
    }
    else
        QeLogger::LogWarning("[Ingame_EnemyInfo] no animal of class {0} in this mode; the card keeps its texts",
                             info.monsterClass);

    // Reset and not SetDefaultItemIcon, so an animal's unused slots show no empty-slot icon. Known
    // drops go in first and random marks follow at the running count: two drops and a random count
    // of 3 fill slots 0 and 1, then 2, 3 and 4.
    itemBox.Reset();
    if (info.dropItemInfo)
    {
        if (info.dropItemInfo->monsterDropItems)
        {
            for (const Varnholt::Model::FieldItem& item : *info.dropItemInfo->monsterDropItems)
                itemBox.AddItem(item.item);
        }
        for (int32_t i = 0; i < info.dropItemInfo->monsterRandomDropCount; ++i)
            itemBox.SetItem(itemBox.count, 0);
    }
    if (engine::ui::UISprite* icon = sprResearchIcon.Get())
        icon->Owner()->SetActive(false);
}

void Ingame_EnemyInfo::AppearUI()
{
    if (isAppearedUI_EnemyInfo)
        return;
    // Zero is what a finished hide leaves behind. Another alpha, such as one given through
    // SetUIAlpha, is kept.
    if (getAlpha() == 0.0f)
        setPanelAlpha(1.0f);
    isAppearedUI_EnemyInfo = true;
    // A hide still sliding away must not empty the slots of the card set up since.
    _move.Kill();
    // The hide moves the owner and the show moves the background below it, so both need their
    // start positions again: the owner jumps back at once, then the background slides along X.
    // Each keeps its own Z.
    if (engine::SceneObject* owner = Owner())
        owner->SetLocalPosition(engine::Vector3(GlobalConfig::posV2_Init.x, GlobalConfig::posV2_Init.y,
                                                owner->LocalPosition().z));
    engine::SceneObject* card = transEnemyInfoBG.Get();
    if (card == nullptr)
        return;
    card->SetLocalPosition(engine::Vector3(GlobalConfig::posV2_EnemyInfo_BG.x, GlobalConfig::posV2_EnemyInfo_BG.y,
                                           card->LocalPosition().z));
    // With the display cutout setting on, the card comes to rest at a local X of -50 instead of 0.
    const float restX = QeUserConfig::Instance().GetDisplayCutout() ? kCutoutX : 0.0f;
    _move = engine::Tweens::LocalMoveAxis(card, engine::Axis::X, restX, kAppearSeconds);
}

void Ingame_EnemyInfo::DisappearUI()
{
    // Cleared before the slide has ended, so an AppearUI during those 0.3 seconds gets past its
    // early return and brings the card back.
    isAppearedUI_EnemyInfo = false;
    engine::SceneObject* owner = Owner();
    if (owner == nullptr)
        return;
    _move.Kill();
    // The slide may end after the card is gone, so the callback holds a Ref and tests it instead
    // of using `this`.
    engine::Ref<Ingame_EnemyInfo> self(this);
    _move = engine::Tweens::LocalMoveAxis(owner, engine::Axis::X, kHiddenX, kDisappearSeconds);
    _move.OnComplete(
        [self]
        {
            Ingame_EnemyInfo* card = self.Get();
            if (card == nullptr)
                return;
            // Where it slid to the card may still reach into the screen (a wide one more so):
            // away, it is not drawn until it appears again.
            card->setPanelAlpha(0.0f);
            // Releases the pictures; the next set-up resets the slots.
            for (int32_t i = 0; i < static_cast<int32_t>(kSlotCount); ++i)
                card->itemBox.SetItem(i, 0);
        });
}

// Also hides what is left of the red bar, so DamageRoutine has to call this first and raise the
// red alpha afterwards.
void Ingame_EnemyInfo::SetupEnemyHealthProgress(float health, float maxhealth)
{
    SetFill(sprHealthGreenBar, HealthFill(health, maxhealth));
    SetAlphaOf(sprHealthGreenBar, 1.0f);
    SetAlphaOf(sprHealthRedBar, 0.0f);
}

// sigHealth is the health after the hit, so adding the damage gives the health before it. With 40
// left of 100 after a hit of 30, the green bar first shows 70, a fill of 0.73; `before` is 0.7 and
// `after` is 0.4.
void Ingame_EnemyInfo::PlayDamageEffect(float sigHealth, float maxhealth, float damage, float delay)
{
    const float healthBefore = sigHealth + damage;
    // Without a maximum there is nothing to cap the health before the hit at.
    SetupEnemyHealthProgress(maxhealth > 0.0f ? std::min(maxhealth, healthBefore) : healthBefore, maxhealth);
    const float before = HealthShare(healthBefore, maxhealth);
    const float after = sigHealth > 0.0f ? HealthShare(sigHealth, maxhealth) : 0.0f;
    // Two routines running together would both write the same bars, so the old one is stopped
    // before its handle is replaced.
    if (_damage.IsRunning())
        StopRoutine(_damage);
    // A NaN or infinite delay becomes 0, which skips the wait in DamageRoutine.
    _damage = StartRoutine(DamageRoutine(before, after, sigHealth, maxhealth, std::isfinite(delay) ? delay : 0.0f));
}

engine::Routine Ingame_EnemyInfo::DamageRoutine(float before, float after, float sigHealth, float maxhealth,
                                                float delay)
{
    if (delay > 0.0f)
        co_await engine::WaitForSeconds{delay};
    // The green bar drops in one step, to 0.46 for 40 of 100, and only the red one is animated.
    // Red is given the plain health share, without the tenth that HealthFill adds to green.
    SetupEnemyHealthProgress(sigHealth, maxhealth);
    SetFill(sprHealthRedBar, before);
    SetAlphaOf(sprHealthRedBar, 1.0f);
    float t = kDamageSeconds;
    while (t > 0.0f)
    {
        // Linear in the time left: going from 0.7 to 0.4, half a second in gives 0.4 + 0.3 * 0.5 =
        // 0.55.
        SetFill(sprHealthRedBar, after + (before - after) * std::clamp(t / kDamageSeconds, 0.0f, 1.0f));
        co_await engine::NextFrame{};
        t -= static_cast<float>(engine::Time::DeltaTime());
    }
    // The last pass of the loop still had time left, so its fill fell short of the end value; this
    // sets it exactly.
    SetFill(sprHealthRedBar, after);
}

// No list and an empty list mean the same: the back turns transparent and the grid is reset.
// SetupMonster relies on this to clear a player's wounds.
void Ingame_EnemyInfo::SetupEnemyWounds(const std::optional<std::vector<WoundType>>& wounds)
{
    EnemyStatusGrid* grid = statusGrid.Get();
    if (!wounds || wounds->empty())
    {
        SetAlphaOf(statusGridBg, 0.0f);
        if (grid != nullptr)
            grid->Reset();
        return;
    }
    SetAlphaOf(statusGridBg, kWoundBackAlpha);
    std::vector<EnemyStatus> statuses;
    statuses.reserve(wounds->size());
    for (WoundType wound : *wounds)
        statuses.emplace_back(EnemyStatusType::Wound, static_cast<int32_t>(wound));
    if (grid != nullptr)
        grid->SetStatus(statuses);
}

void Ingame_EnemyInfo::SetupEnemyLevel(int32_t level)
{
    SetTextOf(lbEnemyLevel, std::to_string(level));
}

void Ingame_EnemyInfo::SetupEnemyFamiliarity(const std::string& text, const std::string& rank)
{
    SetTextOf(lbEnemyFamiliarity, text);
    SetTextOf(lbEnemyMasteryRank, rank);
}

// Finds the grade in the battle table from the familiarity value, whereas SetupEnemy already has
// the grade in its record. The rank text differs as well: GetName here, GetColorName there.
void Ingame_EnemyInfo::SetupEnemyFamiliarity(int32_t weaponType, float familiarity)
{
    const auto type = static_cast<QeE_WEAPON_TYPE>(weaponType);
    const VeteranGrade grade =
        GameDB::TableOf(GameDB::battle).GetMasteryRankDataByWeaponType(type, familiarity).grade;
    SetupEnemyFamiliarity(WeaponTypeLookups::GetName(type), VeteranGradeExtension::GetName(grade));
}

void Ingame_EnemyInfo::SetEnemyEquipment(const Varnholt::Model::FieldItem& item)
{
    SetEnemyEquipment(static_cast<int32_t>(Varnholt::Model::FieldItemLookups::ItemData(item).itemType()), item.item);
}

void Ingame_EnemyInfo::SetEnemyEquipment(int32_t itemType, int32_t itemCode)
{
    const int32_t slot = EquipmentSlotOf(static_cast<ItemType>(itemType));
    if (slot >= 0)
        itemBox.SetItem(slot, itemCode);
}

void Ingame_EnemyInfo::SetupEnemyNickName(const std::string& nickname)
{
    SetTextOf(lbEnemyName, nickname);
}

void Ingame_EnemyInfo::SetUIAlpha(int32_t alpha)
{
    // The number is converted, not scaled: 1 gives an alpha of 1.0 and 0 gives 0.0, which the next
    // AppearUI raises to 1 again if the card was hidden.
    setPanelAlpha(static_cast<float>(alpha));
}

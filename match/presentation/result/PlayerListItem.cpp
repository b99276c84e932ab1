#include "match/presentation/result/PlayerListItem.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/GlobalConfig.h"
#include "data/lookups/EnemyInfomationLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "match/Ingame.h"
#include "match/WatchSeams.h"
#include "match/hud/HudChildren.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/presentation/result/PlayerInformation.h"
#include "match/presentation/result/ResultDetailItem.h"
#include "match/state/GameContext.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/MatchEnumExtensions.h"
#include "resources/GameShaders.h"

#include <chrono>

namespace
{
namespace M = Varnholt::Model;

constexpr engine::Color kDeadColor = engine::Color::FromRgba32(GlobalConfig::color32_AliveList_1);
constexpr engine::Color kDeadBackColor = engine::Color::FromRgba32(GlobalConfig::color32_AliveList_2);
constexpr engine::Color kNormalColor = engine::Color::FromRgba32(GlobalConfig::color32_AliveList_Init);

// The slots' item types, in slot order.
constexpr std::array<ItemType, PlayerListItem::kEquipmentCount> kSlotTypes{
    ItemType::WEAPON,        ItemType::HEAD_PROTECTOR, ItemType::CHEST_PROTECTOR,
    ItemType::ARM_PROTECTOR, ItemType::LEG_PROTECTOR,  ItemType::TRINKET,
};

template <class T> void SetColorOf(const engine::Ref<T>& widget, const engine::Color& color)
{
    if (T* alive = widget.Get())
        alive->SetColor(color);
}

void SetTextOf(const engine::Ref<engine::ui::UILabel>& label, std::string text)
{
    if (engine::ui::UILabel* alive = label.Get())
        alive->SetText(std::move(text));
}

PlayMode MatchPlayMode()
{
    return Ingame::inst != nullptr ? Ingame::inst->game().p_PlayMode() : PlayMode::NONE;
}

PlayMode ObserverPlayMode()
{
    return WatchSeams::Session().WatchedPlayMode().value_or(PlayMode::NONE);
}

// The potential icon and its first child (the icon's frame).
void SetPotentialLook(engine::ui::UISprite* icon, bool grey)
{
    if (icon == nullptr)
        return;
    icon->SetGrey(grey);
    if (!grey)
        icon->SetColor(engine::Color::White());
    engine::SceneObject* owner = icon->Owner();
    if (owner == nullptr || owner->Children().empty())
        return;
    if (auto* frame = owner->Children().front()->GetComponent<engine::ui::UISprite>())
    {
        frame->SetGrey(grey);
        if (!grey)
            frame->SetColor(engine::Color::White());
    }
}
} // namespace

// ---- Binding ----

void PlayerListItem::Init()
{
    if (init || Owner() == nullptr)
        return;
    init = true;
    const hud_children::Binder bind(*this, "PlayerListItem");
    parentView1 = engine::Ref<engine::SceneObject>(bind.Object("ParentView1"));
    Img = engine::Ref<engine::ui::UITexture>(bind.Get<engine::ui::UITexture>("Spr_CharProfile"));
    Img_BG = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("Spr_CharProfileBG"));
    KillCount = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_KillCount"));
    deadCount = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_DeathCount"));
    assistCount = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_AssistCount"));
    UserLevel = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Label_Level"));
    UserName = engine::Ref<engine::ui::UILabel>(bind.Get<engine::ui::UILabel>("Table/Label_Name"));
    _nameTable = engine::Ref<engine::ui::UITable>(bind.Get<engine::ui::UITable>("Table"));
    _titleSprite = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("Table/Sprite_Title"));
    potentialIcon = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("PotentialIcon"));
    weaponType = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("Icon_Mastery"));
    masteryUI = engine::Ref<MasteryUI>(bind.Get<MasteryUI>("Icon_Mastery_Grade"));
    researchIcon = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("ResearchResult", true));
    myTeamMark = engine::Ref<engine::ui::UISprite>(bind.Get<engine::ui::UISprite>("MyTeamMark"));
    // The picture greys through its material when the row is dimmed.
    if (engine::ui::UITexture* picture = Img.Get())
        picture->SetShaderName(GameShaders::kGray);
    MeetTime.reset();
    ShowMap.clear();
    TempItem = M::FieldItem{};
    for (size_t i = 0; i < kEquipmentCount; ++i)
    {
        equipments[i] = engine::Ref<ResultDetailItem>(
            bind.Get<ResultDetailItem>(engine::Format("ParentView1/Items/Item_{0:00}", i + 1)));
        if (ResultDetailItem* slot = equipments[i].Get())
            slot->Init();
    }
    if (engine::SceneObject* view = parentView1.Get())
        view->SetActive(true);
}

void PlayerListItem::InitConfig()
{
    Init();
    if (engine::ui::UITexture* picture = Img.Get())
        picture->SetMainTexture(CharacterDB::GetProfileSprite(0));
    SetColorOf(UserName, kNormalColor);
    SetColorOf(UserLevel, kNormalColor);
}

// ---- Fills ----

void PlayerListItem::SetInfo(const M::EnemyInfomation* enemy)
{
    if (enemy == nullptr)
    {
        QeLogger::LogError("[AliveListItem.SetInfo] enemy is null");
        if (Owner() != nullptr)
            Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    const PlayMode mode = MatchPlayMode();
    InitConfig();
    SetName(enemy->userNickname);
    SetTitleSprite(GameDB::TableOf(GameDB::product).FindResearcherTitle(enemy->researcherTitleCode));
    SetLevel(enemy->level);
    SetAliveImg(enemy->activeCharacterSkinType);
    SetTeamMark(mode, enemy->teamNumber);
    const FieldTypeDB& areas = GameDB::TableOf(GameDB::fieldType);
    ShowMap = areas.Find(enemy->lastEncounteredFieldType) != nullptr
                  ? areas.GetFieldName(enemy->lastEncounteredFieldType)
                  : std::string();
    SetAliveList(enemy->Dead);
    SetKillCount(mode, enemy->characterKillCount);
    SetDeadCount(mode, enemy->deadCount);
    SetAssistCount(mode, enemy->assistKillCount);
    SetEquipInfo(enemy->equipments ? &*enemy->equipments : nullptr);
    SetResearchIcon(M::EnemyInfomationLookups::GetPerkData(*enemy));
    MeetTime = Now();
    const QeE_WEAPON_TYPE equipped = enemy->equipments
                                         ? M::EquipmentsLookups::GetEquipedWeaponType(*enemy->equipments)
                                         : QeE_WEAPON_TYPE::PUNCH;
    if (engine::ui::UISprite* icon = weaponType.Get())
        icon->SetSpriteName(
            WeaponTypeExtension::GetIconName(static_cast<QeE_WEAPON_TYPE>(enemy->weaponType)));
    if (MasteryUI* badge = masteryUI.Get())
        badge->UpdateRank(enemy->veteranGrade, equipped, 0);
    const std::string potential = M::EnemyInfomationLookups::GetPotentialSprite(*enemy);
    SetPotentialIcon(potential.empty() ? kNoPotentialSprite : potential);
}

void PlayerListItem::SetInfo(const PlayerInformation* player)
{
    if (player == nullptr)
    {
        QeLogger::LogError("[AliveListItem.SetInfo] player is null");
        if (Owner() != nullptr)
            Owner()->SetActive(false);
        return;
    }
    Owner()->SetActive(true);
    const PlayMode mode = ObserverPlayMode();
    InitConfig();
    SetName(player->userNickname);
    SetTitleSprite(GameDB::TableOf(GameDB::product).FindResearcherTitle(player->researcherTitleCode));
    SetLevel(ObserverPlayer::Level(*player));
    SetAliveImg(player->skinType);
    // The observer belongs to no team: every mark reads neutral.
    SetTeamMark(mode, player->teamNumber);
    SetColorOf(myTeamMark, GRAY_COLOR);
    SetAliveList(player->isDead);
    SetKillCount(mode, player->characterKillCount);
    SetDeadCount(mode, player->deadCount);
    SetAssistCount(mode, player->assistKillCount);
    SetEquipInfo(player->equipments ? &*player->equipments : nullptr);
    SetResearchIcon(ObserverPlayer::GetPerkData(*player));
    MeetTime = Now();
    const VeteranGrade grade = player->veteranGrade != VeteranGrade::NONE
                                   ? player->veteranGrade
                                   : ObserverPlayer::GetVeteranGradeByWeaponType(*player);
    SetWeapon(player->weaponType, grade);
    SetPotentialIcon(ObserverPlayer::GetPotentialSprite(*player));
}

void PlayerListItem::SetAliveList(bool dead)
{
    const engine::Color& text = dead ? kDeadColor : kNormalColor;
    SetColorOf(UserName, text);
    SetColorOf(UserLevel, text);
    SetColorOf(KillCount, text);
    SetColorOf(Img, dead ? kDeadColor : engine::Color::White());
    SetColorOf(Img_BG, dead ? kDeadBackColor : kNormalColor);
    SetPotentialLook(potentialIcon.Get(), dead);
}

void PlayerListItem::ChangeItemTexture(int32_t index, const M::FieldItem& item)
{
    if (index < 0 || index >= static_cast<int32_t>(kEquipmentCount))
        return;
    ResultDetailItem* slot = equipments[static_cast<size_t>(index)].Get();
    if (slot != nullptr && slot->GetItemCode() != item.item)
        slot->Set(&item);
}

// ---- Setters ----

std::string PlayerListItem::GetNickName() const
{
    const engine::ui::UILabel* name = UserName.Get();
    return name != nullptr ? name->Text() : std::string();
}

void PlayerListItem::SetName(const std::string& nickname)
{
    SetTextOf(UserName, nickname);
}

void PlayerListItem::SetTitleSprite(const ResearcherTitleType* title)
{
    engine::ui::UITable* table = _nameTable.Get();
    engine::ui::UISprite* sprite = _titleSprite.Get();
    if (table == nullptr || sprite == nullptr)
        return;
    if (title != nullptr && title->p_code > 0)
    {
        sprite->Owner()->SetActive(true);
        sprite->SetSpriteName(title->p_texture);
    }
    else
    {
        sprite->Owner()->SetActive(false);
    }
    table->Reposition();
}

void PlayerListItem::SetLevel(int32_t level)
{
    SetTextOf(UserLevel, level < 1 ? std::string("?") : engine::Format("Lv. {0}", level));
}

void PlayerListItem::SetAliveImg(int32_t skinType)
{
    if (engine::ui::UITexture* picture = Img.Get())
        picture->SetMainTexture(CharacterDB::GetProfileSprite(skinType));
}

void PlayerListItem::SetTeamMark(PlayMode mode, int32_t team)
{
    if (!PlayModeExtension::IsTeamMode(mode) || team == 0)
        SetColorOf(myTeamMark, GRAY_COLOR);
    else
        SetColorOf(myTeamMark, team == 1 ? RED_TEAM_COLOR : BLUE_TEAM_COLOR);
}

void PlayerListItem::SetKillCount(PlayMode mode, int32_t count)
{
    if (PlayModeExtension::IsTeamMode(mode))
    {
        SetTextOf(KillCount, engine::Format("{0}: {1}", LocalizationDB::StringFormat("처치"), count));
        return;
    }
    SetTextOf(KillCount, engine::Format("{0}: {1}", LocalizationDB::StringFormat("플레이어 킬"), count));
    if (engine::ui::UILabel* label = KillCount.Get())
        label->SetDimensions(kKillLabelWidth, label->Height());
}

void PlayerListItem::SetDeadCount(PlayMode mode, int32_t count)
{
    SetTextOf(deadCount, PlayModeExtension::IsTeamMode(mode)
                             ? engine::Format("{0}: {1}", LocalizationDB::StringFormat("사망"), count)
                             : std::string());
}

void PlayerListItem::SetAssistCount(PlayMode mode, int32_t count)
{
    SetTextOf(assistCount, PlayModeExtension::IsTeamMode(mode)
                               ? engine::Format("{0}: {1}", LocalizationDB::StringFormat("도움"), count)
                               : std::string());
}

void PlayerListItem::SetEquipInfo(const M::Equipments* equipped)
{
    for (size_t i = 0; i < kEquipmentCount; ++i)
    {
        const M::FieldItem* item =
            equipped != nullptr ? equipped->GetEquipItem(static_cast<int32_t>(kSlotTypes[i])) : nullptr;
        if (item == nullptr)
        {
            ClearItemTexture(static_cast<int32_t>(i));
            continue;
        }
        TempItem = *item;
        ChangeItemTexture(static_cast<int32_t>(i), TempItem);
    }
}

void PlayerListItem::SetResearchIcon(const PerkData* perk)
{
    engine::ui::UISprite* icon = researchIcon.Get();
    if (icon == nullptr)
        return;
    if (perk == nullptr)
    {
        icon->Owner()->SetActive(false);
        return;
    }
    icon->Owner()->SetActive(true);
    icon->SetSpriteName(perk->GetPerkIconName_Main());
}

void PlayerListItem::ClearItemTexture(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(kEquipmentCount))
        return;
    if (ResultDetailItem* slot = equipments[static_cast<size_t>(index)].Get())
        slot->Clear();
}

void PlayerListItem::UnloadAllAssets()
{
    if (engine::ui::UITexture* picture = Img.Get())
        picture->SetMainTexture(nullptr);
    for (size_t i = 0; i < kEquipmentCount; ++i)
        ClearItemTexture(static_cast<int32_t>(i));
}

// ---- Shared parts ----

void PlayerListItem::SetWeapon(QeE_WEAPON_TYPE type, VeteranGrade grade)
{
    if (engine::ui::UISprite* icon = weaponType.Get())
        icon->SetSpriteName(WeaponTypeExtension::GetIconName(type));
    if (MasteryUI* badge = masteryUI.Get())
        badge->UpdateRank(grade, type, 0);
}

void PlayerListItem::SetPotentialIcon(const std::string& sprite)
{
    if (engine::ui::UISprite* icon = potentialIcon.Get())
        icon->SetSpriteName(sprite);
}

int64_t PlayerListItem::Now()
{
    using std::chrono::duration_cast;
    using std::chrono::milliseconds;
    return duration_cast<milliseconds>(engine::Services::WallClock()->UtcNow().time_since_epoch()).count();
}

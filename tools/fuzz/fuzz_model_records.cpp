// Feeds arbitrary text to the record reader, the first byte choosing the record. A record that
// reads must write back to text that reads again into the same text (the written form is stable),
// and its derived queries must answer without fault however hostile the values. The parsed
// document that records are read from must agree with the ordered tree on every text, and a record
// read through either must come out the same (ParseRoads.h).
#include "ParseRoads.h"
#include "data/lookups/ActionResultLookups.h"
#include "data/lookups/BattleHistoryLookups.h"
#include "data/lookups/CharacterLookups.h"
#include "data/lookups/FieldCharacterLookups.h"
#include "data/lookups/FightInfoLookups.h"
#include "data/lookups/GoodsLookups.h"
#include "engine/json/Record.h"
#include "engine/log/Log.h"
#include "model/records/AccountRecords.h"
#include "model/records/ActionResult.h"
#include "model/records/AttendanceEventRecord.h"
#include "model/records/BattleHistory.h"
#include "model/records/BonusRewardEvent.h"
#include "model/records/Character.h"
#include "model/records/EnemyInfomation.h"
#include "model/records/FieldCharacter.h"
#include "model/records/FightInfo.h"
#include "model/records/Goods.h"
#include "model/records/MiniLeague.h"
#include "model/records/NavPreset.h"
#include "model/records/Notice.h"
#include "model/records/RequestInformation.h"
#include "model/records/TaskSummary.h"
#include "model/records/UpdateInfoSet.h"
#include "model/records/UpgradeLeagueInfo.h"
#include "model/records/User.h"
#include "model/records/VotePhase.h"
#include "net/api/PerkApi.h"
#include "net/api/PickUpApi.h"

#include <cstdlib>
#include <string>
#include <string_view>

using namespace Varnholt::Model;

namespace
{

// Every Query overload calls the derived queries of one record type and drops the results, because
// only a crash or a sanitizer report counts here. RoundTrip picks the overload by the record's
// static type. Ordinary lookup inside that template sees only what is declared above it, so an
// overload added below RoundTrip would be passed over in favour of the empty catch-all.
void Query(Goods& goods)
{
    (void)goods.goodsType();
    (void)goods.subType();
    (void)goods.GetIntSubType();
    (void)GoodsLookups::GetAmount(goods);
    (void)GoodsLookups::GetName(goods);
    (void)GoodsLookups::GetSpriteName(goods);
    (void)goods.GetSpriteAtlasType();
    (void)Goods::CopyOf(goods);
}

void Query(InvenGoods& goods)
{
    // The cast selects the Goods overload. Without it the call would resolve to this same function
    // and recurse without end.
    Query(static_cast<Goods&>(goods));
    (void)goods.IsShowedInInven();
    (void)InvenGoodsLookups::GetAmountText(goods);
    (void)goods.isExpired();
}

void Query(User& user)
{
    (void)user.AdRechargeTime();
    (void)user.IsCarnivorousLeague();
}

void Query(Character& character)
{
    (void)character.GetFinishRevivalUTCTime();
    // The character that was read is copied into a record built here, and createRecord runs before
    // any string is asked for.
    CharacterRecord record;
    record.character = character;
    record.createRecord();
    // Chapters run from -1 to 5, so a negative chapter is asked for as well.
    for (int32_t chapter = -1; chapter < 6; ++chapter)
        (void)CharacterRecordLookups::GetString(record, chapter, 3, "label");
}

void Query(CharacterSkin& skin)
{
    (void)skin.IsSameChracter(skin.characterClass);
}

void Query(UserPotentialSkill& skill)
{
    // This call changes the skill, which is why it is taken by non-const reference and why
    // RoundTrip finishes its text comparisons before querying.
    skill.SetExpiredTime();
}

void Query(BattleHistory& history)
{
    // Both variables start at zero, so they hold defined values whatever the call does with them.
    QeE_WEAPON_TYPE type{};
    float familiarity = 0;
    history.GetTopFamiliarity(type, familiarity);
    (void)BattleHistoryLookups::GetBattleTagInfo(history);
    (void)history.isWin();
}

void Query(BattleRecordDetail& detail)
{
    (void)detail.GetWinPercent();
    (void)detail.GetKillPerGameValue();
    (void)detail.GetAveragePlayTime();
    (void)detail.GetMaysteryRank();
}

void Query(FieldItem& item)
{
    (void)FieldItemLookups::GetFieldCompleteName(item);
    (void)FieldItemLookups::GetFieldActivePoint(item);
    (void)item.GetItemCode();
    (void)item.DeepCopy();
}

void Query(Equipments& equipments)
{
    (void)EquipmentsLookups::GetProjectileQuantity(equipments);
    (void)EquipmentsLookups::LoadableProjectileQuantity(equipments);
    (void)equipments.UseSilencer(Equipments::kSilencer);
    // Each pointer is dereferenced unchecked, so the loop relies on GetAllItems returning no null
    // entries.
    for (const FieldItem* item : equipments.GetAllItems())
        (void)FieldItemLookups::GetFieldActivePoint(*item);
}

void Query(Inventory& bag)
{
    // Each item already in the bag is offered back to that same bag.
    for (const FieldItem& item : bag.FieldItems)
        (void)InventoryLookups::IsAddableItem(bag, item);
    (void)InventoryLookups::GetProjectileQuantity(bag, QeE_WEAPON_TYPE::BOW);
    (void)InventoryLookups::GetSynthesizableItems(bag, nullptr);
}

void Query(FieldCharacter& character)
{
    (void)character.GetTopFamiliarityType();
    (void)character.GetAlignedFamiliarity(QeE_WEAPON_TYPE::BLADE_STAB);
    // The weapon type and the offence value both come from the record, so whatever the text held
    // reaches the setter.
    FieldCharacterLookups::SetFamilarityValue(character, character.myWeaponType, character.CharacterOffence);
    // The inventory and the equipments may both be absent, and each is tested before it is
    // dereferenced. When present they go through their own overloads above.
    if (character.inventory)
        Query(*character.inventory);
    if (character.equipments)
        Query(*character.equipments);
}

void Query(SkillStatus& status)
{
    (void)status.remainDuration();
    (void)status.remainCoolTime();
}

void Query(FightInfo& fight)
{
    (void)FightInfoLookups::GetActionLog(fight);
    (void)FightInfoLookups::CombatSkillCode(fight);
    (void)FightInfoLookups::CastSkillCode(fight);
    (void)FightInfoLookups::weaponDestroyed(fight);
    (void)FightInfoLookups::woundList(fight);
    (void)fight.getAttakerWeaponType();
    for (const FightUnitInfo* side : {fight.attacker(), fight.defender()})
    {
        // Either side of a fight may be null, so a fight with one side still has that side
        // queried.
        if (side == nullptr)
            continue;
        (void)FightUnitInfoLookups::GetAddActionLog(*side);
        (void)FightUnitInfoLookups::GetAddDefenceSkillLog(*side);
        (void)side->isMANLESS_ROBOT();
        // The list itself is optional, apart from being empty, so it is tested before the loop.
        if (side->changedStatList)
        {
            for (const ChangedStat& stat : *side->changedStatList)
                (void)ChangedStatLookups::log(stat);
        }
    }
}

void Query(ActionResult& result)
{
    (void)ActionResultLookups::skillData(result);
    (void)ActionResultLookups::MyFirstAttck(result);
    (void)ActionResultLookups::EnemyFirstAttck(result);
    (void)ActionResultLookups::enemyCast(result);
    if (result.fightInfoList)
    {
        // This function is not a template, so the overloads for nested records have to be declared
        // before it. That is why FightInfo comes earlier than ActionResult.
        for (FightInfo& fight : *result.fightInfoList)
            Query(fight);
    }
    if (result.me)
        Query(*result.me);
    if (result.enemyInformation)
    {
        (void)result.enemyInformation->GetLastTime();
        (void)result.enemyInformation->GetWeaponItem();
        (void)result.enemyInformation->GetCircleSpriteName();
    }
}

void Query(UseFieldSkillResult& result)
{
    // Runs the base queries first. As with InvenGoods, the cast keeps the call from choosing this
    // overload again.
    Query(static_cast<ActionResult&>(result));
    (void)UseFieldSkillResultLookups::activeFieldName(result);
}

void Query(DamagedByUserAttack& attack)
{
    (void)DamagedByUserAttackLookups::myFightResult(attack);
    (void)DamagedByUserAttackLookups::GetEnemyWeaponItemName(attack);
}

void Query(InformationAllNoti& notice)
{
    if (!notice.enemyInfomationList)
        return;
    // A fresh collection for each notice, so no enemy carries over from one input to the next.
    AllEnemyInfomation enemies;
    for (const EnemyInfomation& record : *notice.enemyInfomationList)
    {
        // The pointer refers into the notice's own list, which outlives the collection, so it
        // stays valid to the end of the function.
        enemies.SetEnemyInfoExceptLastEncount(&record);
        (void)record.GetLastTime();
        (void)record.GetWeaponItem();
        (void)record.GetCircleSpriteName();
        // The enemy is marked dead before the lookups, so they run against a collection whose
        // entries have already changed.
        enemies.SetEnemyDie(record.userNickname);
        (void)enemies.GetFieldEnemies(record.lastEncounteredFieldType);
        (void)enemies.GetEnemyInfomation(record.userNumber);
    }
    (void)enemies.GetEnemies(true);
}

void Query(MonsterDebuffResult& result)
{
    (void)result.Index();
    (void)result.isShowEffect();
}

// Catch-all for records without derived queries of their own. Being an exact match, it also beats
// a conversion to a base class: a derived record needs its own overload, or its base queries are
// silently skipped.
template <typename T> void Query(T&) {}

template <typename T> void RoundTrip(std::string_view text)
{
    // Both agreement checks run before the read below, so text that the reader refuses is compared
    // too.
    fuzzroads::CheckParsesAgree(text);
    fuzzroads::CheckReadsAgree<T>(text);
    auto read = engine::json::ReadText<T>(text);
    // A refused text is a normal outcome, not a fault.
    if (!read)
        return;
    // The written form, not the input, is the reference, since the input may differ from it in
    // spacing, for example.
    const std::string written = engine::json::WriteText(read.Value());
    auto again = engine::json::ReadText<T>(written);
    // The failure test has to come first, because the second operand uses the value of the second
    // read.
    if (!again || engine::json::WriteText(again.Value()) != written)
        std::abort();
    // Queries come last because some of them modify the record.
    Query(read.Value());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The initialiser runs once per process, on the first input, before any record is read.
    static const bool quiet = []
    {
        engine::Logger::SetSink(nullptr);
        return true;
    }();
    (void)quiet;
    // An empty input has no selector byte, and size - 1 would wrap round to a huge length.
    if (size == 0)
        return 0;
    // The view copies nothing and has no terminating zero. A one-byte input gives an empty text,
    // which is still tried.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The remainder picks the case: byte 71 gives 71 % 32 = 7, so FriendInformation. Kept inputs
    // depend on these numbers, and reordering the cases would send them to other records.
    switch (data[0] % 32)
    {
    case 0:
        RoundTrip<Goods>(text);
        break;
    case 1:
        RoundTrip<InvenGoods>(text);
        break;
    case 2:
        RoundTrip<User>(text);
        break;
    case 3:
        RoundTrip<Character>(text);
        break;
    case 4:
        RoundTrip<CharacterSkin>(text);
        break;
    case 5:
        RoundTrip<UserPotentialSkill>(text);
        break;
    case 6:
        RoundTrip<UserRecord>(text);
        break;
    case 7:
        RoundTrip<FriendInformation>(text);
        break;
    case 8:
        RoundTrip<BattleHistory>(text);
        break;
    case 9:
        RoundTrip<BattleRecordDetail>(text);
        break;
    case 10:
        RoundTrip<FieldItem>(text);
        break;
    case 11:
        RoundTrip<Equipments>(text);
        break;
    case 12:
        RoundTrip<Inventory>(text);
        break;
    case 13:
        RoundTrip<FieldCharacter>(text);
        break;
    case 14:
        RoundTrip<SkillStatus>(text);
        break;
    case 15:
        RoundTrip<EnemyInfomation>(text);
        break;
    case 16:
        RoundTrip<Spectator::UpdateInfoSet>(text);
        break;
    case 17:
        RoundTrip<MiniLeague>(text);
        break;
    case 18:
        RoundTrip<NavPresetGroup>(text);
        break;
    case 19:
        RoundTrip<RequestInformation>(text);
        break;
    case 20:
        RoundTrip<PickUpApi::PickUpEvent>(text);
        break;
    case 21:
        RoundTrip<PerkApi::PerkPreset>(text);
        break;
    case 22:
        RoundTrip<VotePhase>(text);
        break;
    case 23:
        RoundTrip<FieldCharacterStatus>(text);
        break;
    case 24:
        RoundTrip<FightInfo>(text);
        break;
    case 25:
        RoundTrip<ActionResult>(text);
        break;
    case 26:
        RoundTrip<UseFieldSkillResult>(text);
        break;
    case 27:
        RoundTrip<DamagedByUserAttack>(text);
        break;
    case 28:
        RoundTrip<InformationAllNoti>(text);
        break;
    case 29:
        RoundTrip<MonsterDebuffResult>(text);
        break;
    case 30:
        RoundTrip<ReconResult>(text);
        break;
    // Only remainder 31 lands here, for example from byte 63. A further record needs a larger
    // divisor, which also remaps existing inputs: with 33, byte 32 would move from case 0 to case
    // 32.
    default:
        RoundTrip<monsterGenNotice>(text);
        break;
    }
    return 0;
}

/*
 * Checks fight records in two ways: their JSON form must survive a round trip, and the lookups
 * must derive exact log text, skill codes, wounds and flags from them. The tests build one side
 * with Player or Animal, pair two sides in a FightInfo, and compare the answer with a literal. The
 * fixture names the player "Mira", so the side that carries that nickname decides whether a blow
 * reads as the player's own or an enemy's. Skill, item and monster codes resolve through the small
 * tables the fixture installs, so a code without a row there, such as 9999, stands for unknown
 * data.
 */
#include "FightTables.h"
#include "data/lookups/FightInfoLookups.h"
#include "engine/json/RecordRead.h"
#include "model/RoundTrip.h"

#include <limits>

using namespace fight_test;

namespace
{

using FightLogTest = FightTablesTest;
using E = FightAddtionalEffect;

// Covers the JSON keys of a changed stat, of one side and of a whole fight, then the difference
// between a null side and an absent one, then values of the wrong type.
TEST_F(FightLogTest, RecordsKeepEveryKey)
{
    ExpectRoundTrip<ChangedStat>(R"({"stt":7,"val":3.5})");
    // Non-empty lists and a nested "drr" object are used here, while the fight below has empty
    // lists and a null "drr", so both shapes go through the round trip.
    ExpectRoundTrip<FightUnitInfo>(
        R"({"nn":"Ola","cst":1203,"mon":0,"csl":[{"stt":3,"val":2}],"hsl":[2501,4001],"fae":[4,6],"itm":11101,)"
        R"("wpt":7,"cht":3,"drr":{"drt":11,"kwi":0,"knn":"","klm":7,"dsi":0}})");
    // "dif" is null on purpose: an empty side has to be written back as null, not dropped or
    // turned into a default side.
    ExpectRoundTrip<FightInfo>(
        R"({"aif":{"nn":"Mira","cst":901,"mon":0,"csl":[],"hsl":[],"fae":[],"itm":0,"wpt":0,"cht":1,"drr":null},)"
        R"("dif":null,"fat":2,"frt":1,"tdm":37.9,"tsdm":4.2,"hs":true})");

    // "aif" is null and "dif" is not mentioned at all. The explicit null clears the attacker,
    // while the absent key leaves the defender as the record's constructor made it.
    auto missing = engine::json::ReadText<FightInfo>(R"({"aif":null,"fat":1})");
    ASSERT_TRUE(missing.HasValue());
    EXPECT_EQ(missing.Value().attacker(), nullptr);
    ASSERT_NE(missing.Value().defender(), nullptr) << "an absent side stays the empty one";
    // The list is dereferenced without a check, so a default side must hold a present but empty
    // skill list, not an absent one.
    EXPECT_TRUE(missing.Value().defender()->hitSkillList->empty());
    // "fat" is read as a number; the enumerator's name as a string is an error, not a fallback to
    // a default type.
    EXPECT_TRUE(engine::json::ReadText<FightInfo>(R"({"fat":"Normal"})").IsError());
    // One bad element fails the whole record: 2501 is valid, yet "x" after it makes the read an
    // error instead of a shortened list.
    EXPECT_TRUE(engine::json::ReadText<FightUnitInfo>(R"({"hsl":[2501,"x"]})").IsError());
}

// One blow, then its log line: every attack type from each side, every result type, critical,
// guarded and stamina damage.
TEST_F(FightLogTest, ActionLogLineOfEachAttackAndResult)
{
    // Taken from the item table instead of being spelled out, so the trap line below does not
    // depend on how the item's grade is coloured.
    const std::string glove = GameDB::item->GetColorItemName(kGlove);
    // The enemy's trap line names the weapon, so this side needs an item code; Player leaves that
    // code at its default.
    FightUnitInfo trapper = Player("Ola");
    trapper.attackWeapon = kGlove;
    // CRITICAL sits on the attacking side in both of these; it changes the damage text to the
    // critical wording and adds no text of its own in brackets.
    FightUnitInfo critical = Player("Ola", {}, {E::CRITICAL});
    FightUnitInfo myCritical = Player("Mira", {}, {E::CRITICAL});
    struct Case
    {
        const char* name;
        FightInfo fight;
        // The complete line, colour tags included. The "\\n" in the literals below is a backslash
        // followed by the letter n, two characters, not a line break.
        std::string line;
    };
    // Damage is cut toward zero: 12.9 prints 12, 7.99 prints 7 and stamina 2.5 prints 2. Numbers
    // are tinted FCF967 when Mira attacks and FF4500 when she is hit. The last constructor
    // argument set to false gives the guarded wording, which drops the stamina part even with
    // stamina damage 3. DEAD prints like DAMAGED, NOT_DAMAGED prints Dodge, NOT_ATTACKED prints
    // Miss and NONE prints three question marks, escaped in the source so that they cannot form a
    // trigraph.
    const Case cases[] = {
        {"my plain blow",
         FightInfo(Player("Mira"), Player("Ola"), FightAttackType::Normal, FightResultType::DAMAGED, 12.9f, 0,
                   true),
         "[FEE3AC]Ola[-]를 [FCF967]공격![-] (피해 [FCF967]12[-])"},
        {"my blow on an animal (particle after a final consonant)",
         FightInfo(Player("Mira"), Animal(kBear), FightAttackType::Normal, FightResultType::DEAD, 30, 0,
                   true),
         "[FFFFFF]곰[-]을 [FCF967]공격![-] (피해 [FCF967]30[-])"},
        {"my combat skill",
         FightInfo(Player("Mira", {kCleave}), Player("Ola"), FightAttackType::Combat,
                   FightResultType::DAMAGED, 8, 0, true),
         "[FEE3AC]Ola[-]를 [EE82EE]Cleave[-] [FCF967]공격![-] (피해 [FCF967]8[-])\\n(Mira: "
         "[EE82EE]Cleave[-])"},
        {"my cast",
         FightInfo(Player("Mira", {kFlare}), Player("Ola"), FightAttackType::Skill, FightResultType::DAMAGED,
                   5, 0, true),
         "[FEE3AC]Ola[-]에게 [FF4500]발동![-] (피해 [FCF967]5[-])\\n(Mira: [EE82EE]Flare[-])"},
        {"my trap: no attack text",
         FightInfo(Player("Mira"), Player("Ola"), FightAttackType::Trap, FightResultType::DAMAGED, 5, 0,
                   true),
         " (피해 [FCF967]5[-])"},
        {"no attack type",
         FightInfo(Player("Ola"), Player("Mira"), FightAttackType::None, FightResultType::NONE, 5, 0, true),
         " (\?\?\?)"},
        {"an enemy's plain blow",
         FightInfo(Player("Ola"), Player("Mira"), FightAttackType::Normal, FightResultType::DAMAGED, 7.99f, 0,
                   true),
         "[FEE3AC]Ola[-]의 [FF4500]공격![-] (피해 [FF4500]7[-])"},
        {"an enemy's combat skill",
         FightInfo(Player("Ola", {kSlash}), Player("Mira"), FightAttackType::Combat, FightResultType::DAMAGED,
                   9, 0, true),
         "[FEE3AC]Ola[-]의 [EE82EE]Slash[-] [FF4500]공격![-] (피해 [FF4500]9[-])\\n(Ola: [EE82EE]Slash[-])"},
        {"an enemy's cast",
         FightInfo(Player("Ola", {kEmber}), Player("Mira"), FightAttackType::Skill,
                   FightResultType::NOT_DAMAGED, 0, 0, true),
         "[FEE3AC]Ola[-]의 [FF4500]발동![-] (Dodge)\\n(Ola: [EE82EE]Ember[-])"},
        {"an enemy's trap",
         FightInfo(trapper, Player("Mira"), FightAttackType::Trap, FightResultType::NOT_ATTACKED, 0, 0, true),
         "[FEE3AC]Ola[-]의 " + glove + " [FF4500]발동![-] (Miss)"},
        {"an animal's blow",
         FightInfo(Animal(kBear), Player("Mira"), FightAttackType::Normal, FightResultType::DAMAGED, 15, 2.5f,
                   true),
         "[FFFFFF]곰[-]의 [FF4500]공격![-] (피해 [FF4500]15[-], [FFFFFF]스태미너[-] [FF4500]2[-])"},
        {"my critical hit with stamina damage",
         FightInfo(myCritical, Player("Ola"), FightAttackType::Normal, FightResultType::DAMAGED, 37.9f, 4.2f,
                   true),
         "[FEE3AC]Ola[-]를 [FCF967]공격![-] ([FF4500]치명적 피해[-] [FCF967]37[-], [FFFFFF]스태미너[-] "
         "[FCF967]4[-])"},
        {"an enemy's critical hit",
         FightInfo(critical, Player("Mira"), FightAttackType::Normal, FightResultType::DEAD, 20, 0, true),
         "[FEE3AC]Ola[-]의 [FF4500]공격![-] ([FF4500]치명적 피해[-] [FF4500]20[-])"},
        {"an enemy's guarded blow (no stamina part)",
         FightInfo(Player("Ola"), Player("Mira"), FightAttackType::Normal, FightResultType::DAMAGED, 12, 3,
                   false),
         "[FEE3AC]Ola[-]의 [FF4500]공격![-] (Guard[FF4500] 12[-])"},
        {"my guarded blow",
         FightInfo(Player("Mira"), Player("Ola"), FightAttackType::Normal, FightResultType::DAMAGED, 6.5f, 0,
                   false),
         "[FEE3AC]Ola[-]를 [FCF967]공격![-] (Guard[FCF967] 6[-])"},
        {"no result",
         FightInfo(Player("Mira"), Player("Ola"), FightAttackType::Normal, FightResultType::NONE, 6, 0, true),
         "[FEE3AC]Ola[-]를 [FCF967]공격![-] (\?\?\?)"},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case name
    // tells which line differed.
    for (const Case& c : cases)
        EXPECT_EQ(FightInfoLookups::GetActionLog(c.fight), c.line) << c.name;
}

// Joins the parts the other tests check alone: the blow, then one bracket per side that has
// something to say, the attacker's before the defender's.
TEST_F(FightLogTest, AdditionalTextOfBothSides)
{
    // My combat blow: my skills and my weapon's effects; the enemy's defence skill and wound.
    const FightInfo fight(Player("Mira", {kSlash, kCleave}, {E::CRITICAL, E::EXAUST_WEAPON}),
                          Player("Ola", {kParry}, {E::WOUND_HEAD, E::HALF_BROKEN}), FightAttackType::Combat,
                          FightResultType::DAMAGED, 20.5f, 3, true);
    // Cleave is the named skill because it comes after Slash in the list; the bracket still lists
    // both. 20.5 prints 20. Ola's HALF_BROKEN is missing from the second bracket since weapon
    // effects are told for the player's own side only, while her head wound is shown.
    EXPECT_EQ(FightInfoLookups::GetActionLog(fight),
              "[FEE3AC]Ola[-]를 [EE82EE]Cleave[-] [FCF967]공격![-] ([FF4500]치명적 피해[-] [FCF967]20[-], "
              "[FFFFFF]스태미너[-] [FCF967]3[-])\\n(Mira: [EE82EE]Slash[-], [EE82EE]Cleave[-], weapon spent)"
              "\\n(Ola: [EE82EE]Parry[-], head wound)");
    // A null side is a valid argument and yields empty text.
    EXPECT_EQ(FightInfoLookups::CreateAddLogBuilder(nullptr, true), "");

    // A side with nothing to say adds nothing, not even its bracket.
    const FightInfo plain(Player("Mira"), Player("Ola"), FightAttackType::Normal, FightResultType::DAMAGED, 1,
                          0, true);
    EXPECT_EQ(FightInfoLookups::GetTotalAddActionLog(plain), "");
}

// Effects come first and stat changes after them, joined with a comma and a space; entries without
// text must not leave a stray separator behind.
TEST_F(FightLogTest, EffectAndStatTextOfASide)
{
    struct Case
    {
        const char* name;
        // The nickname matters as much as the lists: the same effect can be shown for Mira and
        // hidden for Ola.
        FightUnitInfo side;
        std::string text;
    };
    // In the stat case 2.9 prints 2, and three of the seven changes vanish: DAMAGE_HEALTH_POINT
    // and RECOVER_STAMINA_POINT have no name, and type 99 is not a known stat. The plus or minus
    // in front and the tint follow the stat type. In the last case UNSHAPENED is hidden on Ola's
    // side, so the stat text must start without a comma.
    const Case cases[] = {
        {"mine: the weak weapon, then the attack decrease (critical has no text)",
         Player("Mira", {}, {E::CRITICAL, E::UNSHAPENED}, {Stat(StatType::DECR_ATTACK_POINT, 3)}),
         "weak weapon, ATK [FF4500]-3[-]"},
        {"an enemy's: its wounds, not its weapon",
         Player("Ola", {}, {E::WOUND_ARM, E::HALF_BROKEN, E::COMPLETE_BROKEN, E::UNSHAPENED, E::WOUND_LEG}),
         "arm wound, leg wound"},
        {"mine: every effect with a text, in order",
         Player("Mira", {}, {E::NONE, E::GUARD_ATTACK, E::HALF_BROKEN, E::WOUND_CHEST, E::COMPLETE_BROKEN}),
         "weapon at risk, chest wound, weapon destroyed"},
        {"named stat changes only, cut toward zero",
         Player("Ola", {}, {},
                {Stat(StatType::INCR_ATTACK_POINT, 2.9f), Stat(StatType::DAMAGE_HEALTH_POINT, 5),
                 Stat(StatType::RECOVER_HEALTH_POINT, 10), Stat(StatType::RECOVER_STAMINA_POINT, 4),
                 Stat(StatType::INCR_DFENSE_POINT, 1), Stat(StatType::DECR_DFENSE_POINT, -4.5f),
                 ChangedStat{99, 1}}),
         "ATK [FCF967]+2[-], Heal [FCF967]+10[-], DEF [FCF967]+1[-], DEF [FF4500]--4[-]"},
        {"stats after an enemy's hidden effect need no leading comma",
         Player("Ola", {}, {E::UNSHAPENED}, {Stat(StatType::DECR_ATTACK_POINT, 1)}), "ATK [FF4500]-1[-]"},
    };
    for (const Case& c : cases)
    {
        // A start value no case expects, so a callback that is never invoked fails the second
        // check instead of passing unnoticed.
        std::string handed = "not called";
        // The text leaves by two ways, as the return value and through the callback. The callback
        // writes to the local by reference, so it has to run before the call returns for the next
        // check to hold.
        EXPECT_EQ(FightUnitInfoLookups::GetAddActionLog(c.side, [&](const std::string& text) { handed = text; }), c.text) << c.name;
        EXPECT_EQ(handed, c.text) << c.name;
    }
    // Resetting the optionals makes the lists absent, which differs from the empty lists Player
    // sets; both have to give empty text.
    FightUnitInfo empty = Player("Mira");
    empty.fightAddtionalEffectList.reset();
    empty.changedStatList.reset();
    EXPECT_EQ(FightUnitInfoLookups::GetAddActionLog(empty), "");
}

// One skill list yields two texts: the attacking one and the defending one choose rows by log
// type, so the side's role in the blow decides which skills are named.
TEST_F(FightLogTest, SkillListsOfBothSides)
{
    // Attacking: every named skill that is not a defence skill, tinted by holder; rows without a
    // name or without a row are left out.
    FightUnitInfo attacker = Player("Ola", {kSlash, kParry, kSnare, kFocus, kBrace, kShell, kMute, 9999});
    // Of eight codes four remain. Parry and Shell log as defence, kMute has an empty name and 9999
    // has no row. Brace stays, although it can be shown as a defence skill too. Character and
    // potential skills are tinted EE82EE, item skills E0FFFF.
    EXPECT_EQ(FightUnitInfoLookups::GetAddSkillsLog(attacker),
              "[EE82EE]Slash[-], [E0FFFF]Snare[-], [EE82EE]Focus[-], [E0FFFF]Brace[-]");

    // Defending: the defence skills; the owner-only one shows on the player's own side only.
    const std::vector<int32_t> guards = {kSlash, kParry, kBrace, kShell};
    // Slash is no defence skill and is dropped. Brace is shown to its owner only, so it is missing
    // for Ola and present for Mira below. Shell has no holder and therefore no tint.
    EXPECT_EQ(FightUnitInfoLookups::GetAddDefenceSkillLog(Player("Ola", guards)), "[EE82EE]Parry[-], Shell");
    EXPECT_EQ(FightUnitInfoLookups::GetAddDefenceSkillLog(Player("Mira", guards)), "[EE82EE]Parry[-], [E0FFFF]Brace[-], Shell");

    // Skill text and effect text joined.
    EXPECT_EQ(FightInfoLookups::CreateAddLogBuilder(&attacker, true),
              "[EE82EE]Slash[-], [E0FFFF]Snare[-], [EE82EE]Focus[-], [E0FFFF]Brace[-]");
    const FightUnitInfo defender = Player("Mira", {kParry}, {E::WOUND_HEAD});
    // The flag picks the skill text: false takes the defence skills, true the attacking ones. The
    // effect text follows in either case.
    EXPECT_EQ(FightInfoLookups::CreateAddLogBuilder(&defender, false), "[EE82EE]Parry[-], head wound");
    EXPECT_EQ(FightInfoLookups::CreateAddLogBuilder(&defender, true), "head wound")
        << "as attacker Parry is no skill of the blow";

    // An absent skill list must be handled by both skill texts, since either can be asked for a
    // side that came without one.
    FightUnitInfo none = Player("Mira");
    none.hitSkillList.reset();
    EXPECT_EQ(FightUnitInfoLookups::GetAddSkillsLog(none), "");
    EXPECT_EQ(FightUnitInfoLookups::GetAddDefenceSkillLog(none), "");
}

// A code is derived from the attacker's hit skills and only for the matching attack type, Combat
// or Skill. Zero, a null row and empty text are the answers when nothing fits.
TEST_F(FightLogTest, CombatAndCastSkillCodes)
{
    // The skills go to the attacker; the defender has none, so a code found here cannot come from
    // the wrong side.
    auto blow = [](FightAttackType type, std::vector<int32_t> skills)
    {
        return FightInfo(Player("Ola", std::move(skills)), Player("Mira"), type, FightResultType::DAMAGED, 1,
                         0, true);
    };

    EXPECT_EQ(FightInfoLookups::CombatSkillCode(blow(FightAttackType::Combat, {kSlash, kCleave})), kCleave) << "the later one";
    // The last entry does not win by position alone: 9999 has no row and Parry is passive, so the
    // choice falls back to Slash.
    EXPECT_EQ(FightInfoLookups::CombatSkillCode(blow(FightAttackType::Combat, {kSlash, kParry, 9999})), kSlash);
    EXPECT_EQ(FightInfoLookups::CombatSkillCode(blow(FightAttackType::Combat, {kCleave, kSnare})), kSnare)
        << "field skills count";
    // Flare logs as a cast but its skill type is FIELD, and the type is what counts for a combat
    // blow. Focus is passive and cannot be chosen.
    EXPECT_EQ(FightInfoLookups::CombatSkillCode(blow(FightAttackType::Combat, {kFocus, kFlare})), kFlare);
    EXPECT_EQ(FightInfoLookups::CombatSkillCode(blow(FightAttackType::Combat, {kParry})), 0);
    // Slash would qualify, but the attack type is Normal, so the list does not matter.
    EXPECT_EQ(FightInfoLookups::CombatSkillCode(blow(FightAttackType::Normal, {kSlash})), 0);
    EXPECT_EQ(FightInfoLookups::CombatSkillName(blow(FightAttackType::Combat, {kCleave})), "Cleave");
    EXPECT_EQ(FightInfoLookups::GetColorCombatSkillName(blow(FightAttackType::Combat, {kCleave})), "[EE82EE]Cleave[-]");
    EXPECT_EQ(FightInfoLookups::CombatSkillData(blow(FightAttackType::Normal, {kCleave})), nullptr);
    // A blow without a combat skill gives plain empty text, not a pair of colour tags around
    // nothing.
    EXPECT_EQ(FightInfoLookups::GetColorCombatSkillName(blow(FightAttackType::Normal, {kCleave})), "");

    // Both Flare (Cast) and Ember (Cast_Effect) qualify, and as with combat skills the later one
    // wins.
    EXPECT_EQ(FightInfoLookups::CastSkillCode(blow(FightAttackType::Skill, {kFlare, kEmber})), kEmber);
    // Order has log type None and qualifies only through its skillId. The answer is still the
    // row's own id, 5002, and the Slash after it is passed over as no cast.
    EXPECT_EQ(FightInfoLookups::CastSkillCode(blow(FightAttackType::Skill, {kOrder, kSlash})), kOrder) << "the skill 13531";
    EXPECT_EQ(FightInfoLookups::CastSkillCode(blow(FightAttackType::Skill, {kSlash})), 0);
    EXPECT_EQ(FightInfoLookups::CastSkillCode(blow(FightAttackType::Combat, {kFlare})), 0);
    // The name is found by skillId: the fixture holds the text under Skill_Name/13531 and has none
    // under 5002.
    EXPECT_EQ(FightInfoLookups::CastSkillName(blow(FightAttackType::Skill, {kOrder})), "Order");
    // Compares addresses: the lookup has to return the table's own row, not a copy of it.
    EXPECT_EQ(FightInfoLookups::CastSkillData(blow(FightAttackType::Skill, {kOrder})), GameDB::skill->Find(kOrder));
    EXPECT_EQ(FightInfoLookups::CastSkillData(blow(FightAttackType::Skill, {})), nullptr);
    EXPECT_EQ(FightInfoLookups::CastSkillName(blow(FightAttackType::Skill, {})), "");
}

// Weapon and wound flags concern the side named "Mira", whether she attacks or defends; isCritical
// is different and looks at the attacker whoever that is.
TEST_F(FightLogTest, FlagsOfThePlayersOwnSide)
{
    auto blow = [](FightUnitInfo attacker, FightUnitInfo defender)
    {
        return FightInfo(std::move(attacker), std::move(defender), FightAttackType::Normal,
                         FightResultType::DAMAGED, 1, 0, true);
    };
    // The two sides carry different weapon effects, so reading the wrong side would swap the two
    // answers below.
    const FightInfo mineBroken =
        blow(Player("Mira", {}, {E::COMPLETE_BROKEN}), Player("Ola", {}, {E::HALF_BROKEN}));
    EXPECT_TRUE(FightInfoLookups::weaponDestroyed(mineBroken));
    EXPECT_FALSE(FightInfoLookups::weaponAlmostBroken(mineBroken)) << "the enemy's risk is not mine";
    // The mirrored fight: Mira defends, so her own HALF_BROKEN counts and Ola's COMPLETE_BROKEN
    // does not.
    const FightInfo hitMe = blow(Player("Ola", {}, {E::COMPLETE_BROKEN, E::CRITICAL}),
                                 Player("Mira", {}, {E::HALF_BROKEN, E::WOUND_LEG, E::WOUND_HEAD}));
    EXPECT_FALSE(FightInfoLookups::weaponDestroyed(hitMe));
    EXPECT_TRUE(FightInfoLookups::weaponAlmostBroken(hitMe));
    EXPECT_TRUE(hitMe.isCritical()) << "the attacker's flag, whoever attacks";
    EXPECT_TRUE(FightInfoLookups::HasWound(hitMe));
    // HALF_BROKEN comes first in the list and is skipped; the wounds keep the order of the
    // effects, leg before head.
    EXPECT_EQ(FightInfoLookups::woundList(hitMe), (std::vector<WoundType>{WoundType::LEG, WoundType::HEAD}));
    // Mira is on neither side here, so wounds and broken weapons of the others must not be
    // reported as hers.
    const FightInfo others = blow(Player("Ola", {}, {E::COMPLETE_BROKEN}), Player("Ida", {}, {E::WOUND_ARM}));
    EXPECT_FALSE(FightInfoLookups::weaponDestroyed(others));
    EXPECT_FALSE(FightInfoLookups::HasWound(others));
    EXPECT_TRUE(FightInfoLookups::woundList(others).empty());

    // A copy, so that dropping the defender leaves mineBroken as it is. The attacker with the
    // destroyed weapon is still there, and the flag turns false all the same.
    FightInfo oneSided = mineBroken;
    oneSided.defenderInfo.reset();
    EXPECT_FALSE(FightInfoLookups::weaponDestroyed(oneSided)) << "both sides are needed";
    EXPECT_FALSE(FightInfoLookups::HasWound(oneSided));

    // Player sets the weapon type to NONE, and the query reports that as PUNCH; a set type such as
    // GUN below is passed through.
    EXPECT_EQ(blow(Player("Mira"), Player("Ola")).getAttakerWeaponType(), QeE_WEAPON_TYPE::PUNCH);
    FightUnitInfo gunner = Player("Ola");
    gunner.weaponType = QeE_WEAPON_TYPE::GUN;
    EXPECT_EQ(blow(gunner, Player("Mira")).getAttakerWeaponType(), QeE_WEAPON_TYPE::GUN);
    EXPECT_TRUE(FightInfoLookups::IsMyDefence(blow(Player("Ola"), Player("Mira"))));
    // The optional nickname replaces the installed player for one call. Seen as Ola the same blow
    // is an attack, and it is no longer a defence.
    EXPECT_TRUE(FightInfoLookups::IsMyAttack(blow(Player("Ola"), Player("Mira")), "Ola"));
    EXPECT_FALSE(FightInfoLookups::IsMyDefence(blow(Player("Ola"), Player("Mira")), "Ola"));
}

// Queries on a single side, without a fight around it: names, weapon, wounds and skill membership.
TEST_F(FightLogTest, ASide)
{
    // An animal has an empty nickname, so its name has to come from the monster table through its
    // class.
    const FightUnitInfo bear = Animal(kBear);
    EXPECT_EQ(FightUnitInfoLookups::GetName(bear), "곰");
    EXPECT_EQ(FightUnitInfoLookups::ColorName(bear), "[FFFFFF]곰[-]");
    EXPECT_FALSE(FightUnitInfoLookups::IsMyInfo(bear));
    EXPECT_TRUE(FightUnitInfoLookups::IsMyInfo(bear, "곰")) << "an animal is named by its class";
    EXPECT_EQ(FightUnitInfoLookups::GetName(Animal(8)), "") << "a class without a row";
    FightUnitInfo ola = Player("Ola");
    EXPECT_EQ(FightUnitInfoLookups::ColorName(ola), "[FEE3AC]Ola[-]");
    ola.attackWeapon = kGlove;
    EXPECT_EQ(FightUnitInfoLookups::WaeponName(ola), GameDB::item->GetColorItemName(kGlove));
    // The comparison above would also hold if both calls returned empty text, so the real item
    // name is checked as well.
    EXPECT_NE(FightUnitInfoLookups::WaeponName(ola).find("Spiked glove"), std::string::npos);

    struct Case
    {
        // nullopt stands for a list that did not come at all; the queries must accept it as well
        // as an empty list.
        std::optional<std::vector<E>> effects;
        std::optional<std::vector<WoundType>> wounds;
    };
    // A side with no wound answers nullopt, never an empty vector, even when its effect list holds
    // other effects. FightInfoLookups::woundList in the test above returns an empty vector in that
    // situation.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {std::vector<E>{}, std::nullopt},
        {std::vector<E>{E::CRITICAL, E::HALF_BROKEN}, std::nullopt},
        {std::vector<E>{E::WOUND_ARM, E::CRITICAL, E::WOUND_HEAD, E::WOUND_CHEST},
         std::vector<WoundType>{WoundType::ARM, WoundType::HEAD, WoundType::CHEST}},
    };
    for (const Case& c : cases)
    {
        FightUnitInfo side = Player("Ola");
        side.fightAddtionalEffectList = c.effects;
        EXPECT_EQ(side.woundList(), c.wounds);
        EXPECT_EQ(side.HasWound(), c.wounds.has_value());
    }

    // 2013 has no row in the skill table, so the answer depends on the code being in the hit list
    // and not on skill data.
    EXPECT_TRUE(Player("Ola", {kSlash, 2013}).isMANLESS_ROBOT());
    EXPECT_FALSE(Player("Ola", {kSlash}).isMANLESS_ROBOT());
    // The unknown 9999 comes first and must be skipped, not end the search. The type has to match
    // exactly: DefenceOnlyMe does not count as Defence in the next check.
    EXPECT_TRUE(FightUnitInfoLookups::IsContainExceptionSkill(Player("Ola", {9999, kBrace}), SkillLogNotiType::DefenceOnlyMe));
    EXPECT_FALSE(FightUnitInfoLookups::IsContainExceptionSkill(Player("Ola", {9999, kBrace}), SkillLogNotiType::Defence));
}

// A side the server left out: the queries answer their empty values with the error line.
TEST_F(FightLogTest, AMissingSideNeverFails)
{
    // Starts from a complete Combat blow with a skill, so the empty answers below come from the
    // missing side and not from missing data.
    FightInfo fight(Player("Ola", {kSlash}), Player("Mira"), FightAttackType::Combat,
                    FightResultType::DAMAGED, 4, 0, true);
    fight.attackerInfo.reset();
    EXPECT_FALSE(FightInfoLookups::IsMyAttack(fight));
    EXPECT_FALSE(FightInfoLookups::IsMyAttack(fight, "Ola"));
    EXPECT_EQ(FightInfoLookups::CombatSkillCode(fight), 0);
    EXPECT_EQ(FightInfoLookups::CastSkillCode(fight), 0);
    EXPECT_EQ(FightInfoLookups::GetColorAttackName(fight), "");
    EXPECT_EQ(FightInfoLookups::GetAttackerSkin(fight), nullptr);
    EXPECT_EQ(FightInfoLookups::attackWaeponName(fight), "");
    EXPECT_FALSE(fight.isCritical());
    // The same fallback as for a side whose weapon type is NONE.
    EXPECT_EQ(fight.getAttakerWeaponType(), QeE_WEAPON_TYPE::PUNCH);
    // Without an attacker the blow is not the player's own, so the enemy's combat sentence is
    // used, with empty text in place of both the name and the skill. The damage 4 is still
    // printed.
    EXPECT_EQ(FightInfoLookups::GetActionLog(fight), "의 [EE82EE][-] [FF4500]공격![-] (피해 [FF4500]4[-])");
    // The error line is part of the behaviour: the empty answers must leave a trace in the log.
    EXPECT_TRUE(logs->Contains("FightInfo:: Error!! attackerInfo is null!"));

    // From here on both sides are missing.
    fight.defenderInfo.reset();
    EXPECT_FALSE(FightInfoLookups::IsMyDefence(fight));
    EXPECT_EQ(FightInfoLookups::GetColorDefenceName(fight), "");
    EXPECT_EQ(FightInfoLookups::GetDefenderSkin(fight), nullptr);
    EXPECT_TRUE(logs->Contains("FightInfo:: Error!! defenderInfo is null!"));
}

// Checks the smallest pieces of the log text on their own, so that a failure here explains broken
// lines in the tests above.
TEST_F(FightLogTest, EffectStatAndColourTexts)
{
    struct Effect
    {
        E effect;
        std::string log;
        WoundType wound;
        // True hides the effect's text on an enemy's side. In the table only the four wounds are
        // false.
        bool onlyMine;
        bool simpleTag;
        std::string tag;
    };
    // The last row casts 42, which names no effect, and expects the same answers as NONE.
    // EXAUST_WEAPON has a log text but no simple tag, so the two texts do not imply each other.
    const Effect effects[] = {
        {E::NONE, "", WoundType::NONE, true, false, ""},
        {E::UNSHAPENED, "weak weapon", WoundType::NONE, true, false, ""},
        {E::HALF_BROKEN, "weapon at risk", WoundType::NONE, true, true, "Weapon at risk!"},
        {E::COMPLETE_BROKEN, "weapon destroyed", WoundType::NONE, true, true, "Weapon destroyed."},
        {E::CRITICAL, "", WoundType::NONE, true, false, ""},
        {E::EXAUST_WEAPON, "weapon spent", WoundType::NONE, true, false, ""},
        {E::WOUND_HEAD, "head wound", WoundType::HEAD, false, true, "Wounded"},
        {E::WOUND_ARM, "arm wound", WoundType::ARM, false, true, "Wounded"},
        {E::WOUND_CHEST, "chest wound", WoundType::CHEST, false, true, "Wounded"},
        {E::WOUND_LEG, "leg wound", WoundType::LEG, false, true, "Wounded"},
        {E::GUARD_ATTACK, "", WoundType::NONE, true, false, ""},
        {static_cast<E>(42), "", WoundType::NONE, true, false, ""},
    };
    for (const Effect& e : effects)
    {
        // Adds the effect's number to failure messages, since the checks below do not say which
        // row they belong to.
        SCOPED_TRACE(static_cast<int>(e.effect));
        EXPECT_EQ(FightAddtionalEffectLookups::GetAddActionLog(e.effect), e.log);
        EXPECT_EQ(FightAddtionalEffectExtension::GetWoundType(e.effect), e.wound);
        EXPECT_EQ(FightAddtionalEffectExtension::OnlyMyLogView(e.effect), e.onlyMine);
        EXPECT_EQ(FightAddtionalEffectExtension::IsViewSimpleTag(e.effect), e.simpleTag);
        EXPECT_EQ(FightAddtionalEffectLookups::SimpleTagText(e.effect), e.tag);
    }

    EXPECT_EQ(StatTypeExtension::GetStatName(StatType::INCR_ATTACK_POINT), "ATK");
    EXPECT_EQ(StatTypeExtension::GetStatName(StatType::DECR_DFENSE_POINT), "DEF");
    EXPECT_EQ(StatTypeExtension::GetStatName(StatType::RECOVER_HEALTH_POINT), "Heal");
    EXPECT_EQ(StatTypeExtension::GetStatName(StatType::RECOVER_STAMINA_POINT), "");
    // The leading space is the separator after an empty name, so a stat without a name still
    // prints its value: 9.7 becomes 9.
    EXPECT_EQ(ChangedStatLookups::log(Stat(StatType::DAMAGE_STAMINA_POINT, 9.7f)), " [FF4500]-9[-]") << "the type has no name";
    EXPECT_EQ(ChangedStatLookups::log(Stat(StatType::NONE, 1)), "");
    // Converting NaN to an integer is undefined in C++, so the value must be caught before the
    // cast; it is printed as 0.
    EXPECT_EQ(ChangedStatLookups::log(Stat(StatType::INCR_ATTACK_POINT, std::numeric_limits<float>::quiet_NaN())),
              "ATK [FCF967]+0[-]");

    // Only Normal and Combat are battle types here; casts and traps are not.
    EXPECT_TRUE(FightAttackTypeExtension::IsBattle(FightAttackType::Normal));
    EXPECT_TRUE(FightAttackTypeExtension::IsBattle(FightAttackType::Combat));
    EXPECT_FALSE(FightAttackTypeExtension::IsBattle(FightAttackType::Skill));
    EXPECT_FALSE(FightAttackTypeExtension::IsBattle(FightAttackType::Trap));

    // 9 names no colour, and the text then comes back without tags instead of being lost.
    const std::pair<ColorType, std::string> colours[] = {{ColorType::Normal, "[C9C9C9]x[-]"},
                                                         {ColorType::UserNickname, "[FEE3AC]x[-]"},
                                                         {ColorType::CharacterSkillName, "[EE82EE]x[-]"},
                                                         {ColorType::ItemSkillName, "[E0FFFF]x[-]"},
                                                         {ColorType::MonsterName, "[FFFFFF]x[-]"},
                                                         {ColorType::Noun, "[FFFFFF]x[-]"},
                                                         {static_cast<ColorType>(9), "x"}};
    for (const auto& [colour, text] : colours)
        EXPECT_EQ(ActionLog::MakeLogColor(colour, "x"), text);
    // A missing value gives empty text rather than an empty pair of tags.
    EXPECT_EQ(ActionLog::MakeLogColor(ColorType::Normal, std::nullopt), "");
    EXPECT_EQ(ActionLog::MakeLogColor(ColorType::Noun, "{0}"), "[FFFFFF]{0}[-]")
        << "a value is never a format";
}

} // namespace

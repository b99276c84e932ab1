// The one-player view's panel about the watched player and the centre stage, against an observer
// session: slots and their amounts, the tags and the wound icons, the craft sparkle, the voice line
// when another player is watched, and the stage's reactions to replayed actions. On the virtual
// clock, from compact layouts.
#include "observer/screens/WatchedPlayerPanel.h"

#include "../WatchedViewFixture.h"
#include "../session/SpectatorFixture.h"
#include "WatchedPanelLayout.h"
#include "data/tables/CharacterDB.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/sound/RecordingSoundEngine.h"
#include "observer/EnemyPlayerActionUI.h"
#include "observer/EnemyPlayerRenderer.h"
#include "observer/TargetPlayerActionUI.h"
#include "observer/TargetPlayerRenderer.h"
#include "observer/WatchedPlayerEffect.h"
#include "observer/screens/DetailStage.h"
#include "observer/screens/SimpleEventEffectUI.h"
#include "observer/screens/WatchedPlayerProfile.h"
#include "observer/screens/WatchedPlayerSlots.h"
#include "observer/screens/WatchedStatusIcon.h"
#include "observer/screens/WatchedStatusIconPanel.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using namespace observer_test;
using nlohmann::json;
using Effect = M::FightAddtionalEffect;

// Layout of one slot with its picture, grade and amount label. `kind` is the slot's component
// type; `slotType` adds the component that says which equipment belongs there. Inventory slots
// pass null, since they are filled by position.
json Slot(int i, const char* kind, const char* slotType = nullptr)
{
    json components = json::array();
    if (slotType != nullptr)
        components.push_back({{"type", "EquipmentSlotType"}, {"SlotType", slotType}});
    components.push_back({{"type", kind}});
    return {{"name", "Slot (" + std::to_string(i) + ")"},
            {"components", components},
            {"children",
             {Part("Texture", "UITexture"),
              {{"name", "Grade"},
               {"components", {{{"type", "UISprite"}}}},
               {"children", {Part("Grade (1)", "UISprite")}}},
              Part("Label", "UILabel")}}};
}

// The life bar component shares its object with the progress bar, and the points are written to
// the child label.
json Bar(const char* name)
{
    return {{"name", name},
            {"components", {{{"type", "UIProgressBar"}}, {{"type", "SpectatePlayerLifeBar"}}}},
            {"children", {Part("Label_Point", "UILabel")}}};
}

// The whole panel as one layout. The child names and the index in names such as "Slot (0)" and
// "Tag_0" follow the order in which the tests address them.
json PanelJson()
{
    json equip = json::array();
    json inven = json::array();
    // The order sets the indexes used below: the weapon is equipment slot 0, the head slot 1.
    const char* types[] = {"WEAPON",        "HEAD_PROTECTOR", "CHEST_PROTECTOR",
                           "ARM_PROTECTOR", "LEG_PROTECTOR",  "TRINKET"};
    for (int i = 0; i < 6; ++i)
    {
        equip.push_back(Slot(i, "SpectatePlayerEquipSlot", types[i]));
        inven.push_back(Slot(i, "SpectatePlayerInventorySlot"));
    }
    // Three tags, so a fourth event while all are showing has to reuse the first.
    json tags = json::array();
    for (int i = 0; i < 3; ++i)
        tags.push_back({{"name", "Tag_" + std::to_string(i)},
                        {"components", {{{"type", "SimpleEventTag"}}}},
                        {"children", {Part("Sprite", "UISprite"), Part("Label", "UILabel")}}});
    // The sparkle does not play on awake and does not loop. It emits for 0.5 seconds and each
    // particle lives 0.3, so it is over after 0.8 at most.
    return {
        {"name", "PlayerUI"},
        {"components", {{{"type", "Spectator_PlayerUI"}}}},
        {"children",
         {{{"name", "Profile"},
           {"components", {{{"type", "SpectatePlayerProfile"}}}},
           {"children", {Part("Nickname", "UILabel"), Part("Level", "UILabel"), Bar("HP"), Bar("ST")}}},
          {{"name", "Equip"}, {"children", equip}},
          {{"name", "Inven"}, {"children", inven}},
          SkillRowJson(2),
          StatusRowJson(),
          {{"name", "EventEffect"}, {"components", {{{"type", "SimpleEventEffectUI"}}}}, {"children", tags}},
          {{"name", "MakeItemEffect"},
           {"components",
            {{{"type", "ParticleSystem"},
              {"duration", 0.5},
              {"loop", false},
              {"playOnAwake", false},
              {"startLifetime", 0.3},
              {"burst", 4}}}}}}}};
}

// `loaded` matters only for guns, whose slot shows loaded rounds in place of the stack's size.
M::FieldItem Item(const char* code, int32_t item, int32_t quantity, int32_t loaded = 0)
{
    M::FieldItem held;
    held.fieldItemCode = code;
    held.item = item;
    held.quantity = quantity;
    held.loadingQuantity = loaded;
    return held;
}

// Runs the panel against a real session of three players with Ash (11) watched. The tests change
// the session's records through Info and then call UpdateUI, which makes the panel read them
// again.
class WatchedPlayerPanelTest : public engine::EngineFixture
{
protected:
    void SetUp() override
    {
        // The shared tables come first, so the item table set below is the one in force. The
        // session and then the panel follow, as the panel reads both.
        UseSpectatorTables();
        // The tests rely on two fields here: "lcc" 6 is the gun's capacity in "4/6", and "igd" is
        // the grade, where 2 on item 52001 is too low for a sparkle and 3 on item 21001 is enough.
        auto items = engine::json::ReadText<ItemDB::Model>(
            R"({"items": [{"cod": 15002, "mtp": 10, "itp": 8, "wpt": 5, "lcc": 6, "igd": 2},
                          {"cod": 31007, "mtp": 10, "itp": 6, "igd": 1}, {"cod": 52001, "mtp": 10, "itp": 13, "igd": 2},
                          {"cod": 21001, "mtp": 10, "itp": 3, "igd": 3}, {"cod": 61001, "mtp": 10, "itp": 12, "igd": 1}]})");
        ASSERT_TRUE(items.HasValue()) << items.ErrorMessage();
        GameDB::item = std::make_shared<const ItemDB>(std::move(items.Value()));
        Spectator::Update(StartData(ThreePlayers()), false);
        ui = Build("PlayerUI", PanelJson())->GetComponent<Spectator_PlayerUI>();
        ASSERT_NE(ui, nullptr);
    }
    void TearDown() override
    {
        Spectator::Destroy();
        DropSpectatorTables();
        // Also drops the item table and the character table that some tests put into GameDB.
        GameDB::Clear();
        engine::EngineFixture::TearDown();
    }
    // Returns the session's own record and no copy, so a write changes what the panel reads next.
    // The number must belong to a player of the session, since the lookup's result is used
    // unchecked.
    static SpectatorPlayerRecord& Info(int64_t userNum)
    {
        return Spectator::inst->context().AllPlayer().GetPlayer(userNum)->info;
    }
    // Inventory slots are read through the equipment slot's type, which offers the amount and the
    // item's number. An index past the last slot throws from at().
    SpectatePlayerEquipSlot* Inven(size_t i) const
    {
        return dynamic_cast<SpectatePlayerEquipSlot*>(ui->p_inventorySlots().at(i).Get());
    }
    SpectatePlayerEquipSlot* Equip(size_t i) const
    {
        return dynamic_cast<SpectatePlayerEquipSlot*>(ui->p_equipmentSlots().at(i).Get());
    }

    Spectator_PlayerUI* ui = nullptr;
};

TEST_F(WatchedPlayerPanelTest, SixSlotsEachShowTheFirstItemsWithTheirAmounts)
{
    SpectatorPlayerRecord& ash = Info(11);
    ash.inventory.emplace();
    // Eight stacks for six slots. A has one piece and B three, to show both ways of writing an
    // amount, and F is the last to fit.
    ash.inventory->FieldItems = {Item("A", 31007, 1), Item("B", 31007, 3), Item("C", 52001, 2),
                                 Item("D", 52001, 1), Item("E", 31007, 1), Item("F", 52001, 5),
                                 Item("G", 31007, 2), Item("H", 52001, 9)};
    ash.equipments.emplace();
    // Four rounds loaded and a quantity of one, so the slot's text tells which of the two it was
    // made from.
    M::FieldItem gun = Item("W", 15002, 1, 4);
    // This flag on the held weapon is what brings up the icon looked for below.
    gun.weaponAlmostBroken = true;
    ash.equipments->equips.Set(static_cast<int32_t>(ItemType::WEAPON), gun);
    ash.characterAbility.emplace();
    // The health is cut to 42 for the text, and the maximum of 0 puts a division by zero within
    // reach of the bar.
    ash.characterAbility->health = 42.7f;
    ash.characterAbility->maxHealth = 0.0f;
    ui->UpdateUI();

    // The last two items are simply not shown; no slot is added for them.
    ASSERT_EQ(ui->p_inventorySlots().size(), 6u);
    EXPECT_EQ(Inven(0)->p_amount(), "") << "a stack of one shows no amount";
    EXPECT_EQ(Inven(1)->p_amount(), "x3");
    EXPECT_EQ(Inven(5)->p_itemNum(), "F") << "the first six of eight";
    EXPECT_EQ(Equip(0)->p_itemNum(), "W");
    EXPECT_EQ(Equip(0)->p_amount(), "4/6") << "the gun's loaded rounds";
    EXPECT_EQ(Equip(1)->p_itemNum(), "") << "no helmet";
    // The weapon's icon appears in the same UpdateUI that fills the slots.
    EXPECT_NE(ui->p_statusIconPanel()->StatusIcon(SpectatorStatusIconPanel::banpa), nullptr);
    SpectatePlayerLifeBar* hp = ui->p_profile()->p_hpBar();
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->p_point(), "42 / 0");
    EXPECT_FLOAT_EQ(hp->p_value(), 0.0f) << "a maximum of 0 gives an empty bar, never NaN";

    // Without an equipment record every equipment slot empties and the weapon icon goes.
    ash.equipments.reset();
    // Two items are left, so slots 2 to 5, filled a moment ago, have to be emptied and not merely
    // skipped.
    ash.inventory->FieldItems.resize(2);
    ui->UpdateUI();
    EXPECT_EQ(Equip(0)->p_itemNum(), "");
    // The picture must go along with the item's number, or the slot would still look filled.
    EXPECT_FALSE(Equip(0)->p_hasPicture());
    EXPECT_EQ(ui->p_statusIconPanel()->StatusIcon(SpectatorStatusIconPanel::banpa), nullptr);
    EXPECT_EQ(Inven(2)->p_itemNum(), "") << "slots past the items are cleared";
}

TEST_F(WatchedPlayerPanelTest, TagsTakeTheFreeTagThenTheNextInTurnAndAWoundAddsItsIconOnce)
{
    SimpleEventEffectUI* strip = ui->p_eventEffectUI();
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->p_tags().size(), 3u);
    ui->ReceiveEventEffect(Effect::CRITICAL);
    // The index of the last tag used is -1 as long as none has been shown.
    EXPECT_EQ(strip->p_lastShowingIdx(), -1) << "a critical hit has no tag";
    EXPECT_TRUE(ui->p_statusIconPanel()->IconsInOrder().empty());

    // No time passes between the seven, so no tag comes free. The first three take tags 0, 1 and
    // 2; from the fourth on the turn goes round and overwrites 0, 1, 2 and 0.
    const Effect seven[] = {Effect::HALF_BROKEN, Effect::WOUND_ARM, Effect::COMPLETE_BROKEN,
                            Effect::WOUND_HEAD,  Effect::WOUND_ARM, Effect::WOUND_LEG,
                            Effect::WOUND_CHEST};
    std::vector<int> used;
    for (Effect effect : seven)
    {
        ui->ReceiveEventEffect(effect);
        used.push_back(strip->p_lastShowingIdx());
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    // Tag 1 first showed an arm wound and shows one again from the fifth effect. Tag 2 went from a
    // broken armour to the leg wound, so its red comes from the later effect.
    EXPECT_EQ(strip->p_tags()[1]->p_spriteName(), SimpleEventTag::RED_SPRITE);
    EXPECT_EQ(strip->p_tags()[2]->p_spriteName(), SimpleEventTag::RED_SPRITE);
    EXPECT_EQ(strip->p_tags()[0]->p_spriteName(), SimpleEventTag::RED_SPRITE) << "the chest wound took tag 0";
    EXPECT_NE(ui->p_statusIconPanel()->WoundIcon(WoundType::ARM), nullptr);
    // Counted by sprite name over the whole row, since WoundIcon returns a single icon and would
    // not reveal a second one.
    size_t arm = 0;
    for (Spectator_StatusIcon* icon : ui->p_statusIconPanel()->IconsInOrder())
        arm += icon->p_spriteName() == "S300050" ? 1 : 0;
    EXPECT_EQ(arm, 1u) << "two arm wounds, one icon";

    // A tag slides in, rests and slides out, then is free again.
    ui->ReceiveEventEffect(Effect::HALF_BROKEN);
    // The seventh effect used tag 0, so the turn is at tag 1. Broken armour paints it blue over
    // the red of the wound.
    SimpleEventTag* tag = strip->p_tags()[1].Get();
    EXPECT_EQ(tag->p_spriteName(), SimpleEventTag::BLUE_SPRITE);
    // Long enough for the slide in, so the tag rests at its place.
    RunFor(0.2);
    EXPECT_NEAR(tag->Owner()->LocalPosition().x, 0.0f, 0.01f);
    EXPECT_TRUE(tag->IsShowing());
    // Together with the 0.2 before, 3.5 seconds have passed and the tag has left by itself.
    RunFor(3.3);
    EXPECT_FALSE(tag->IsShowing());
    EXPECT_NEAR(tag->Owner()->LocalPosition().x, SimpleEventTag::kGoneX, 0.01f);
    // Clear puts the tag at its parked place, which is not where a finished slide leaves it.
    strip->Clear();
    EXPECT_NEAR(tag->Owner()->LocalPosition().x, SimpleEventTag::kParkedX, 0.01f);
}

TEST_F(WatchedPlayerPanelTest, ARareCraftSparklesOnItsSlotUntilTheParticlesEnd)
{
    SpectatorPlayerRecord& ash = Info(11);
    ash.inventory.emplace();
    // The held codes carry a suffix that the craft's name lacks: "HELM" has to find the slot that
    // holds "HELM-7".
    ash.inventory->FieldItems = {Item("NAIL-1", 52001, 1), Item("HELM-7", 21001, 1)};
    ui->UpdateUI();
    engine::ParticleSystem* sparkle = ui->p_makeItemEffect();
    ASSERT_NE(sparkle, nullptr);
    // The slot is found this time, so it is the item's grade that keeps the sparkle away.
    ui->ShowMakeItem("NAIL");
    EXPECT_FALSE(sparkle->Owner()->ActiveSelf()) << "an uncommon item does not sparkle";
    ui->ShowMakeItem("GLOVE");
    EXPECT_FALSE(sparkle->Owner()->ActiveSelf()) << "no slot shows it";
    ui->ShowMakeItem("HELM");
    EXPECT_TRUE(sparkle->Owner()->ActiveSelf());
    // There is one sparkle for the whole panel. It is moved under the slot of the crafted item,
    // here the second.
    EXPECT_EQ(sparkle->Owner()->Parent(), Inven(1)->Owner());
    // More than twice the 0.8 seconds that the particles need, so the effect has ended and the
    // panel has had frames to notice.
    RunFor(2.0);
    EXPECT_FALSE(sparkle->Owner()->ActiveSelf()) << "hidden once its particles have finished";
}

TEST_F(WatchedPlayerPanelTest, AnotherPlayerWatchedClearsTheTagsAndSpeaksItsLine)
{
    SoundRig sound(world);
    auto characters = std::make_shared<CharacterDB>();
    // Two characters with the default skins 101 and 201, one for each player to be watched.
    for (int32_t number : {1, 2})
    {
        CharacterClassData row;
        row.characterNum = number;
        row.defaultSkinCode = number * 100 + 1;
        characters->characterClasses.push_back(row);
    }
    GameDB::character = characters;
    // The event paths carry the character's number, 001 and 002, matching the classes given to Ash
    // and Birch below.
    for (const char* path : {"event:/Character/001.Arden/Arden", "event:/Character/002.Brisa/Brisa"})
        sound.Engine().AddEvent(path);
    Info(11).characterClass = 1;
    Info(12).characterClass = 2;
    // Set before Birch is watched, since the line is chosen by the state the player has when the
    // target changes.
    Info(12).isDead = true;

    // The view opens with the sound manager ready.
    ui->Owner()->SetActive(false);
    sound.ClearLog();
    ui->Owner()->SetActive(true);
    ui->UpdateUI();
    // The enable and the update both see Ash, and together they speak one line.
    ASSERT_EQ(sound.Engine().Starts().size(), 1u);
    // The line is chosen by its place on the event's timeline, so the start position tells which
    // one was spoken.
    EXPECT_EQ(sound.Engine().Starts()[0].timelineMs, 2000) << "START for the living";
    // Gives the strip something to lose, which shows below whether it was cleared.
    ui->ReceiveEventEffect(Effect::WOUND_LEG);
    ui->UpdateUI();
    EXPECT_EQ(ui->p_eventEffectUI()->p_lastShowingIdx(), 0) << "the same player keeps its tags";

    sound.ClearLog();
    // The context only changes its target here; the panel notices on its next UpdateUI.
    ASSERT_TRUE(Spectator::inst->context().ChangeTarget(12, false));
    ui->UpdateUI();
    EXPECT_EQ(ui->p_currentTargetNum(), 12);
    EXPECT_EQ(ui->p_eventEffectUI()->p_lastShowingIdx(), -1);
    ASSERT_FALSE(sound.Engine().Starts().empty());
    // The last start is taken, as the check is on the line spoken for Birch and not on how many
    // sounds came before it.
    EXPECT_EQ(sound.Engine().Starts().back().timelineMs, 8000) << "LOSE for the dead";
}

TEST_F(WatchedPlayerPanelTest, OpeningTheViewSpeaksTheWatchedPlayersLineOnceAndReopeningOnceMore)
{
    SoundRig sound(world);
    auto characters = std::make_shared<CharacterDB>();
    CharacterClassData row;
    row.characterNum = 1;
    row.defaultSkinCode = 101;
    characters->characterClasses.push_back(row);
    GameDB::character = characters;
    sound.Engine().AddEvent("event:/Character/001.Arden/Arden");
    // The class leads to the character row and so to the event's path.
    Info(11).characterClass = 1;
    // The panel has been active since SetUp, so it must be closed first for the next SetActive to
    // count as an opening.
    ui->Owner()->SetActive(false);
    sound.ClearLog();

    // The view opens (its enable) and the frame's first update follows for the same player.
    ui->Owner()->SetActive(true);
    ui->UpdateUI();
    // A second update for the same player must stay silent, as the frame goes on updating while
    // the view is open.
    ui->UpdateUI();
    EXPECT_EQ(sound.Engine().Starts().size(), 1u) << "one line on the first opening";
    EXPECT_EQ(ui->p_currentTargetNum(), 11);

    // Closed and opened again on the same player: the line once more, the update adds none.
    ui->Owner()->SetActive(false);
    ui->Owner()->SetActive(true);
    ui->UpdateUI();
    // The log was not cleared in between, so 2 is one line for each of the two openings.
    EXPECT_EQ(sound.Engine().Starts().size(), 2u);
}

// ---- The centre stage ----

class StageTest : public engine::EngineFixture
{
protected:
    // Built from the inside out: the panel's children, then the renderer on the figure, then the
    // stage on the parent. Each component is added when the parts below it are already there.
    void SetUp() override
    {
        UseSpectatorTables();
        Spectator::Update(StartData(ThreePlayers()), false);
        engine::SceneObject* center = engine::SceneObject::Create("Center");
        for (const char* name : {"Target", "Enemy"})
        {
            engine::SceneObject* figure = engine::SceneObject::Create(name, center);
            // Turned into a string because comparing two character pointers would compare
            // addresses and not the text.
            if (std::string(name) == "Target")
            {
                targetPanel = MakeViewChildren<TargetPlayerActionUI>(figure);
                target = figure->AddComponent<TargetPlayerRenderer>();
            }
            else
            {
                enemyPanel = MakeViewChildren<EnemyPlayerActionUI>(figure);
                enemy = figure->AddComponent<EnemyPlayerRenderer>();
            }
        }
        stage = center->AddComponent<SpectateDetailCenterUI>();
        // One frame lets the components start before a test sends the first action.
        Step();
    }
    void TearDown() override
    {
        Spectator::Destroy();
        DropSpectatorTables();
        engine::EngineFixture::TearDown();
    }
    static S::BattleActionSet Act(const json& wire) { return Action(wire); }

    SpectateDetailCenterUI* stage = nullptr;
    TargetPlayerRenderer* target = nullptr;
    EnemyPlayerRenderer* enemy = nullptr;
    TargetPlayerActionUI* targetPanel = nullptr;
    EnemyPlayerActionUI* enemyPanel = nullptr;
};

TEST_F(StageTest, AnAttackOnAPlayerInAnotherAreaFailsWithoutDamage)
{
    // Ash (11) is in area 3, Cedar (13) in area 5.
    stage->Attack(Act({{"at", 22}, {"a", {{"unm", 11}}}, {"t", {{{"unm", 13}}}}, {"d", 12.5}, {"po", "4"}}));
    // Both figures still move to their meeting places although the blow fails; the difference lies
    // in the animations and the missing damage mark.
    EXPECT_EQ(target->Owner()->LocalPosition().x, SpectatorConfig::TARGET_ENCOUNTER_POS_X);
    EXPECT_EQ(enemy->Owner()->LocalPosition().x, SpectatorConfig::ENEMY_ENCOUNTER_POS_X);
    EXPECT_EQ(target->animator->CurrentState(), "Return");
    EXPECT_EQ(enemy->animator->CurrentState(), "Exit");
    // The action carries 12.5 damage, so the number is held back because of the areas and not for
    // lack of a value.
    EXPECT_FALSE(enemyPanel->damageMark->isActiveDamage);

    // Birch (12) stands beside: the strike lands, the opponent shows the number.
    stage->Attack(Act({{"at", 22}, {"a", {{"unm", 11}}}, {"t", {{{"unm", 12}}}}, {"d", 12.5}, {"po", "4"}}));
    EXPECT_EQ(target->animator->CurrentState(), "Attack");
    EXPECT_EQ(enemy->animator->CurrentState(), "Damage");
    EXPECT_TRUE(enemyPanel->damageMark->isActiveDamage);
    // Ash, the watched player, dealt the blow, and the target's animator is told so by "me".
    EXPECT_TRUE(target->animator->GetBool("me"));
}

TEST_F(StageTest, ASearchMeetingTwoEnemiesShowsNoEncounter)
{
    SpectatePlayerEffect* none = stage->p_effect();
    EXPECT_EQ(none, nullptr) << "this stage has no effects: the lantern's end is called by hand";
    // First a plain meeting by hand, to show that this stage does play one and that its absence
    // later means something.
    stage->Encounter(false, 12);
    EXPECT_EQ(enemyPanel->nameLabel->Text(), "Birch");
    EXPECT_EQ(target->animator->CurrentState(), "Encounter");
    // Takes the figures back to rest. The frames after it let the animators follow before the
    // search starts, or the old "Encounter" state could still be read below.
    stage->AniReset();
    Step();
    Step();
    // Two units in "t": the stage stays at rest (the search's lantern decides nothing then).
    const S::BattleActionSet two = Act(
        {{"at", 11}, {"a", {{"unm", 11}}}, {"po", "3"}, {"pt", "0"}, {"t", {{{"unm", 12}}, {{"mc", 1}}}}});
    EXPECT_EQ(two.Targets().size(), 2u);
    stage->StartSearch(two);
    // A full second, so that a meeting begun with some delay would be seen as well.
    RunFor(1.0);
    EXPECT_EQ(enemy->Owner()->LocalPosition().x, SpectatorConfig::ENEMY_HIDE_POS_X);
    EXPECT_NE(enemy->animator->CurrentState(), "Encounter");
}

TEST_F(StageTest, AFieldSkillOfACharacterPlaysNoAttackAndNoWeaponMotion)
{
    // 1102 is a FIELD skill of a character in the session's tables.
    stage->Attack(Act({{"at", 22}, {"a", {{"unm", 11}}}, {"t", {{{"unm", 12}}}}, {"si", 1102}, {"d", 5}}));
    // Damage and target are both valid here, so the figure stays idle because of the skill alone.
    EXPECT_EQ(target->animator->CurrentState(), "Idle");
    EXPECT_FALSE(enemyPanel->damageMark->isActiveDamage);
    // The same skill with the roles turned round: Birch acts and Ash is hit.
    const S::BattleActionSet hit =
        Act({{"at", 22}, {"a", {{"unm", 12}}}, {"t", {{{"unm", 11}}}}, {"si", 1102}, {"d", 5}});
    // Answered from the action and the tables alone, with no stage involved. Action 82 counts
    // without any skill, while action 22 needs one of kind FIELD, so a plain attack keeps its
    // weapon motion.
    EXPECT_TRUE(SpectateDetailCenterUI::GetNoWeaponMotion(hit));
    EXPECT_TRUE(SpectateDetailCenterUI::GetNoWeaponMotion(Act({{"at", 82}})));
    EXPECT_TRUE(SpectateDetailCenterUI::GetNoWeaponMotion(Act({{"at", 22}, {"si", 2501}})))
        << "an item's FIELD skill is not a potential one either";
    EXPECT_FALSE(SpectateDetailCenterUI::GetNoWeaponMotion(Act({{"at", 22}, {"si", 13510}})))
        << "an EFFECT skill";
    EXPECT_FALSE(SpectateDetailCenterUI::GetNoWeaponMotion(Act({{"at", 22}}))) << "no skill";
    // Being hit is shown all the same. The skill takes away the attacker's motion and the weapon's
    // effect, not the victim's reaction or its number.
    stage->Hit(hit);
    EXPECT_EQ(target->animator->CurrentState(), "Damage");
    // The counterpart of "me" in the attack above: the blow came from another player.
    EXPECT_TRUE(target->animator->GetBool("anyone"));
    EXPECT_TRUE(targetPanel->damageMark->isActiveDamage);
    // Leaves time for an effect that would start late before each one is checked.
    RunFor(0.3);
    for (const auto& effect : target->fx)
        EXPECT_FALSE(effect->IsPlaying()) << "no weapon: no effect";
}

TEST_F(StageTest, ChangingTheWatchedPlayerReskinsTheTargetAndResetsTheStage)
{
    // The first Init takes the watched player from the session, so the second has a number to
    // compare with.
    stage->Init();
    EXPECT_EQ(stage->p_targetUserNum(), 11);
    // Brings an opponent on to the stage, so the reset has a position and a name to undo.
    stage->Encounter(false, 12);
    ASSERT_TRUE(Spectator::inst->context().ChangeTarget(13, false));
    // ChangeTarget leaves the stage as it was; the next Init compares the numbers, 11 against 13,
    // and resets.
    stage->Init();
    EXPECT_EQ(stage->p_targetUserNum(), 13);
    // Position and name change within Init itself, while the animator needs the frames below to
    // reach "Reset".
    EXPECT_EQ(enemy->Owner()->LocalPosition().x, SpectatorConfig::ENEMY_HIDE_POS_X);
    EXPECT_EQ(enemyPanel->nameWidget->Alpha(), 0.0f) << "the opponent's name hidden by the reset";
    Step();
    Step();
    EXPECT_EQ(target->animator->CurrentState(), "Reset");

    // The watched player's death greys the figure.
    stage->Dead();
    EXPECT_TRUE(target->skinRenderer->IsGrayScale());
}

} // namespace

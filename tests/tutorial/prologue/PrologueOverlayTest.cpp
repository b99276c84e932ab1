// The prologue's overlay over the real match screen, on the virtual clock: the scripted character
// and match its creation builds, the prologue without its character class, and steps of the table
// played by touching their highlights: the first search, the dimmed and undimmed highlights, the
// alarms of step 56, the killing blow of step 63 and the analytics of a player who has a nickname.
#include "../../match/session/MatchStartFixture.h"
#include "core/MarketingServices.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/presentation/BattleManager.h"
#include "match/presentation/EffectManager.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "support/SoundRig.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/TutorialComponents.h"
#include "tutorial/prologue/QeTutorialUI_InGameJob.h"
#include "tutorial/prologue/QeTutorialUI_Prologue.h"
#include "ui/kit/KitComponents.h"
#include "ui/widgets/WidgetComponents.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

namespace M = Varnholt::Model;

class PrologueOverlayTest : public match_test::MatchStartFixture
{
protected:
    void SetUp() override
    {
        MatchStartFixture::SetUp();
        RegisterKitComponents();
        RegisterWidgetComponents();
        RegisterTutorialComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/content/tutorial"));
        MarketingServices::Reset();
        // A new player before the account is read: no nickname, and no battle options, so the start
        // request (and the opening its answer plays) stays out of the steps played here.
        QePlayerInfo::ResetInstanceForTests();
        // The areas the prologue names, on the map its match plays.
        FieldTypeDB::Model areas;
        for (int code = 1; code <= 23; ++code)
        {
            FieldTypeData& area = areas.fields.emplace_back();
            area.code = code;
            area.mapType = code == 23 ? MapType::NONE : MapType::TARSK;
        }
        GameDB::fieldType = std::make_shared<const FieldTypeDB>(std::move(areas));
        SetTables(true);
    }
    void TearDown() override
    {
        GameDB::character = nullptr;
        GameDB::item = nullptr;
        GameDB::fieldType = nullptr;
        MarketingServices::Reset();
        MatchStartFixture::TearDown();
    }

    static void SetTables(bool withClass)
    {
        auto characters = std::make_shared<CharacterDB>();
        CharacterClassData other;
        other.characterNum = 1;
        characters->characterClasses.push_back(other);
        if (withClass)
        {
            CharacterClassData prologueClass;
            prologueClass.characterNum = 4;
            prologueClass.defaultSkinCode = 401;
            M::CharacterStat first;
            first.punchFamiliarity = 40.0f;
            first.bladeFamiliarity = 12.0f;
            prologueClass.ability.push_back(first);
            characters->characterClasses.push_back(prologueClass);
        }
        GameDB::character = characters;
        ItemDB::Model model;
        const auto row = [&](int32_t code, ItemType type) -> ItemData&
        {
            ItemData& item = model.items.emplace_back();
            item.code = code;
            item.itemTypeCode = static_cast<int32_t>(type);
            item.itemGrade = ItemGrade::COMMON;
            item.initialBundleQty = 1;
            return item;
        };
        row(11001, ItemType::WEAPON).weaponType = QeE_WEAPON_TYPE::PUNCH;
        row(21008, ItemType::HEAD_PROTECTOR);
        row(22017, ItemType::CHEST_PROTECTOR);
        row(23006, ItemType::ARM_PROTECTOR);
        row(24009, ItemType::LEG_PROTECTOR);
        row(25008, ItemType::TRINKET);
        row(32004, ItemType::STAMINA_FOOD);
        row(31007, ItemType::HEALTH_FOOD);
        for (int32_t found : {51013, 51012, 51010, 51004})
            row(found, ItemType::MATERIAL);
        GameDB::item = std::make_shared<const ItemDB>(std::move(model));
    }

    // The prologue scene's match: the scripted root, the match screen, then the prologue's row.
    void StartPrologue()
    {
        QeTutorialManager::isTutorial = true;
        Ingame::InitScenario();
        EnterLobby();
        EnterMatchScene();
        ASSERT_NE(Ingame_Basic::Instance(), nullptr) << logs->Text();
        Manager().Initialize();
        QeTutorial* row = Manager().GetTutorial(3);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(Manager().Run(row));
        prologue = dynamic_cast<QeTutorialUI_Prologue*>(row->p_tutorialUI());
        ASSERT_NE(prologue, nullptr);
        overlay = engine::Ref<QeTutorialUI_Prologue>(prologue);
        // As the first story's end does: the overlay's panel goes to its base depth, above the match.
        if (prologue->p_isCharacterBuilt())
            prologue->SetStartFunc(nullptr, nullptr, 0.0f);
        actionLog = Ingame::inst->eventManager().OnActionLog.Subscribe(
            [this](AllLogType, std::string message, std::string) { lines.push_back(std::move(message)); });
    }
    static QeTutorialManager& Manager() { return QeTutorialManager::Instance(); }
    PlayerContext& Player() const { return Ingame::inst->player(); }
    QeTutorialUI_TouchBackBG* Catcher() const { return prologue->p_touchBG(); }
    float CatcherAlpha() const { return Catcher()->Background()->Alpha(); }

    // Step n as the story's end or the step before it starts it, its holder shown.
    void Enter(int n)
    {
        prologue->NextStep([this, n] { prologue->RunPrologueStep(n); }, nullptr, 0.0f);
        ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == n; }));
    }
    // The step's highlighted copy of a control (the last one made under the step's holder).
    engine::SceneObject* Copy(const std::string& name) const
    {
        engine::SceneObject* holder = prologue->p_goStep();
        if (holder == nullptr)
            return nullptr;
        const auto found = holder->FindDescendants(name);
        return found.empty() ? nullptr : found.back();
    }
    bool Touch(engine::SceneObject* copy)
    {
        if (copy == nullptr)
            return false;
        if (!engine::ui::UICamera::ClickObject(*copy))
        {
            const auto at = engine::ui::UICamera::ScreenPointOf(*copy);
            std::string hits;
            if (at)
                for (engine::SceneObject* hit : engine::ui::UICamera::RaycastAll(*at))
                {
                    auto* panel = hit->GetComponentInParent<engine::ui::UIPanel>();
                    hits += hit->Name() + "(" + (hit->Parent() ? hit->Parent()->Name() : "") + " " +
                            std::to_string(panel ? panel->Depth() : -1) + ") ";
                }
            ADD_FAILURE() << copy->Name() << " is not reached; hits: " << hits << (at ? "" : "(no point)");
            return false;
        }
        Step(0.0);
        Step(0.0);
        return true;
    }
    // Touches on the catcher until the speech box has ended its queue and the step moved on.
    bool EndBubbles(int step)
    {
        return RunUntil(
            [&]
            {
                if (prologue->p_tableStep() != step)
                    return true;
                if (QeTutorialUI_Dialogue* box = prologue->p_messageBox())
                    box->FinishType();
                return false;
            },
            0.1, 20.0);
    }
    // Game time in frames of 0.05 s (a frame's time is clamped, as an engine's is).
    void Advance(double seconds)
    {
        for (double elapsed = 0.0; elapsed < seconds - 1e-9; elapsed += 0.05)
            Step(0.05);
    }
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const auto& event : MarketingServices::RecordingAttribution()->events)
            names.push_back(event.name);
        return names;
    }

    QeTutorialUI_Prologue* prologue = nullptr;
    engine::Ref<QeTutorialUI_Prologue> overlay;
    std::vector<std::string> lines;
    engine::Subscription actionLog;
};

TEST_F(PrologueOverlayTest, ItsCreationBuildsTheScriptedCharacterAndMatch)
{
    StartPrologue();
    ASSERT_TRUE(prologue->p_isCharacterBuilt());
    const PlayerContext& player = Player();
    ASSERT_TRUE(player.fieldCharacter.has_value());
    EXPECT_EQ(player.GetMyNickname(), "14M-RFT04");
    EXPECT_EQ(player.fieldCharacter->characterClass, 4);
    EXPECT_EQ(player.fieldCharacter->activeCharacterSkinType, 401) << "the class's default skin";
    EXPECT_FLOAT_EQ(player.GetHealth(), 110.0f);
    EXPECT_FLOAT_EQ(player.GetMaxHealth(), 139.0f);
    EXPECT_FLOAT_EQ(player.GetStamina(), 104.0f);
    EXPECT_EQ(player.ability.level, 6);
    EXPECT_FLOAT_EQ(player.fieldCharacter->GetFamiliarity(QeE_WEAPON_TYPE::PUNCH), 70.0f);
    EXPECT_FLOAT_EQ(player.fieldCharacter->GetFamiliarity(QeE_WEAPON_TYPE::BLADE), 12.0f)
        << "the class row's";
    ASSERT_TRUE(player.inventory.has_value());
    EXPECT_EQ(player.inventory->capacity, 6);
    EXPECT_TRUE(player.inventory->HaveItem(32004));
    EXPECT_TRUE(player.inventory->HaveItem(31007));
    ASSERT_TRUE(player.equipments.has_value());
    ASSERT_NE(player.equipments->Weapon(), nullptr);
    EXPECT_EQ(player.equipments->Weapon()->item, 11001);
    EXPECT_EQ(player.equipments->GetAllItems().size(), 6u);

    const GameContext& game = Ingame::inst->game();
    EXPECT_EQ(game.gameStatus, IngameStatus::Idle) << "searches are allowed";
    EXPECT_EQ(game.GetRestrictionFieldStep(), 2);
    for (int area : {8, 9, 11, 13})
        EXPECT_TRUE(game.IsSameFieldStatus(area, M::FieldStatus::Ban)) << area;
    for (int area : {16, 18, 20})
        EXPECT_TRUE(game.IsSameFieldStatus(area, M::FieldStatus::PreBan)) << area;
    const Ingame_Basic* hud = Ingame_Basic::Instance();
    EXPECT_EQ(hud->p_aliveCount(), 4);
    EXPECT_EQ(hud->p_timeText(), "∞");

    EXPECT_EQ(Manager().p_TutorialCode(), QeE_TUTORIAL_CODE::Basic);
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_Prologue::DEFAULT_ALPHA);
    EXPECT_FALSE(Catcher()->SkipButton()->ActiveSelf());
    EXPECT_TRUE(prologue->p_messageBox()->p_dialogueCloseMode());
    EXPECT_NE(prologue->p_goSystemMessage(), nullptr);
    EXPECT_NE(prologue->p_goBlackScreen(), nullptr);
}

// The character is built without its effects' sounds; the first step brings them back, and the
// music and the sounds that are never muted are left alone throughout.
TEST_F(PrologueOverlayTest, TheEffectSoundsAreSilentFromItsCreationUntilItsFirstStep)
{
    SoundRig sound(world);
    StartPrologue();
    EffectManager* effects = EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    EXPECT_TRUE(effects->p_muteSound()) << "muted while the character is built";
    sound.ClearLog();
    effects->OnStartLevelUp();
    effects->OnStartFindItem(ItemGrade::COMMON);
    EXPECT_EQ(sound.StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::SEARCH_ITEM_LOW}))
        << "only the sound that is never muted";

    Enter(1);
    EXPECT_FALSE(effects->p_muteSound());
    sound.ClearLog();
    effects->OnStartLevelUp();
    EXPECT_EQ(sound.StartedEffects(), (std::vector<QeE_SOUND_FX_TYPE>{QeE_SOUND_FX_TYPE::EFFECT_LEVELUP}));
}

// Without class 4 nothing is built or sent; tutorial 3 ends once started and the lobby follows, so
// the next sign-in (no nickname yet) starts the prologue again.
TEST_F(PrologueOverlayTest, WithoutItsCharacterClassItEndsAndGoesToTheLobby)
{
    SetTables(false);
    StartPrologue();
    EXPECT_FALSE(prologue->p_isCharacterBuilt());
    EXPECT_TRUE(!Player().fieldCharacter || Player().fieldCharacter->characterClass != 4);
    EXPECT_NE(Ingame_Basic::Instance()->p_timeText(), "∞") << "the match is left as the scene made it";
    ASSERT_TRUE(RunUntil([&] { return IsLoaded(QeE_GAMESCENE_TYPE::LobbyScene); }));
    EXPECT_FALSE(overlay) << "the overlay is gone";
    EXPECT_NE(Manager().GetTutorial(3)->p_state(), QeE_TUTORIAL_STATE::Running);
    EXPECT_TRUE(logs->Contains(engine::LogLevel::Error, "has no class 4"));
    EXPECT_FALSE(logs->Contains(engine::LogLevel::Info, "/tutorial/startBattle"));
}

TEST_F(PrologueOverlayTest, TheFirstSearchTakesOneTouchAndLiftsTheBlackScreenOnlyThen)
{
    StartPrologue();
    Enter(1);
    engine::SceneObject* area = Copy("SearchCollider");
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(prologue->p_goBlackScreen()->ActiveSelf()) << "dark before the touch";
    EXPECT_TRUE(prologue->p_goSystemMessage()->ActiveSelf());
    Advance(1.0);
    EXPECT_TRUE(prologue->p_goBlackScreen()->ActiveSelf()) << "waiting alone does not lift it";

    ASSERT_TRUE(Touch(area));
    EXPECT_FALSE(prologue->p_goBlackScreen()->ActiveSelf());
    EXPECT_FALSE(prologue->p_goSystemMessage()->ActiveSelf());
    EXPECT_TRUE(prologue->p_isSearching());
    EXPECT_FLOAT_EQ(Player().GetStamina(), 101.0f);
    Step(0.6);
    ASSERT_TRUE(Touch(area)) << "the copy is still there";
    EXPECT_FLOAT_EQ(Player().GetStamina(), 101.0f) << "a second touch during the search does nothing";

    // The search shows its result in the item popup; the next highlight waits for it to be opaque.
    Ingame_ItemPopup* popup = Ingame_ItemPopup::Instance();
    ASSERT_NE(popup, nullptr);
    popup->Owner()->SetActive(true);
    auto* panel = popup->Owner()->GetComponent<engine::ui::UIPanel>();
    ASSERT_NE(panel, nullptr);
    panel->SetAlpha(0.5f);
    Advance(1.0);
    EXPECT_EQ(prologue->p_tableStep(), 1) << "not while the popup fades in";
    panel->SetAlpha(1.0f);
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 2; }));
    EXPECT_FALSE(prologue->p_isSearching());
    EXPECT_NE(Copy("Btn_01"), nullptr) << "step 2 highlights the popup's first button";
    EXPECT_EQ(Events(), (std::vector<std::string>{"Play1FirstSearch"}));
}

// A highlight dims the screen; its touch lets it go back to the nearly invisible catcher unless the
// step keeps it dimmed, as portrait bubbles do. A touch beside the highlight ends no step.
TEST_F(PrologueOverlayTest, AHighlightDimsAndItsTouchLiftsTheDimUnlessTheStepKeepsIt)
{
    StartPrologue();
    Enter(13);
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_TouchBackBG::DEFAULT_ALPHA);
    Catcher()->OnClick();
    Step(0.6);
    EXPECT_EQ(prologue->p_tableStep(), 13) << "the catcher's touch is not the highlight's";
    ASSERT_TRUE(Touch(Copy("Button_02")));
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_Prologue::DEFAULT_ALPHA);
    ASSERT_NE(Ingame_Rest::Instance(), nullptr);
    EXPECT_TRUE(Ingame_Rest::Instance()->IsOpened()) << "the copy's touch is the rest button's too";
}

TEST_F(PrologueOverlayTest, Step24KeepsTheScreenDimmedAfterItsTouch)
{
    StartPrologue();
    Enter(24);
    ASSERT_TRUE(Touch(Copy("Btn_01")));
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_TouchBackBG::DEFAULT_ALPHA);
}

TEST_F(PrologueOverlayTest, APortraitBubbleKeepsTheScreenDimmed)
{
    StartPrologue();
    Enter(20);
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_TouchBackBG::DEFAULT_ALPHA);
    ASSERT_TRUE(EndBubbles(20));
    ASSERT_TRUE(overlay) << logs->Text();
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_TouchBackBG::DEFAULT_ALPHA);
}

TEST_F(PrologueOverlayTest, APlainBubbleLeavesTheCatcherAsItWas)
{
    StartPrologue();
    Enter(3);
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_Prologue::DEFAULT_ALPHA);
    ASSERT_TRUE(EndBubbles(3));
    EXPECT_FLOAT_EQ(CatcherAlpha(), QeTutorialUI_Prologue::DEFAULT_ALPHA);
}

TEST_F(PrologueOverlayTest, TheBubbleKeepsThePositionOfItsFirstMessage)
{
    StartPrologue();
    Enter(3);
    ASSERT_TRUE(prologue->p_setMessageBoxPos());
    const engine::Vector3 first = prologue->p_messageBox()->Owner()->LocalPosition();
    ASSERT_TRUE(EndBubbles(3));
    engine::SceneObject* figure =
        Ingame_Basic::Instance()->Owner()->Find("ProfileObject/Container/SkinRenderer");
    ASSERT_NE(figure, nullptr);
    figure->SetLocalPosition(figure->LocalPosition() + engine::Vector3{120.0f, -40.0f, 0.0f});
    Enter(5);
    const engine::Vector3 second = prologue->p_messageBox()->Owner()->LocalPosition();
    EXPECT_FLOAT_EQ(second.x, first.x);
    EXPECT_FLOAT_EQ(second.y, first.y);
}

TEST_F(PrologueOverlayTest, TheNoisyAlarmLogsAtOnceAndEveryFourSecondsUntilItsStepEnds)
{
    StartPrologue();
    const std::string area = GameDB::fieldType != nullptr ? GameDB::fieldType->GetFieldName(4) : "";
    lines.clear();
    Enter(56);
    ASSERT_EQ(lines.size(), 1u) << "at once";
    EXPECT_NE(lines[0].find(area), std::string::npos) << lines[0];
    Advance(3.9);
    ASSERT_EQ(prologue->p_tableStep(), 56);
    EXPECT_EQ(lines.size(), 1u);
    Advance(0.2);
    EXPECT_EQ(lines.size(), 2u);
    Advance(4.0);
    EXPECT_EQ(lines.size(), 3u);
    const float stamina = Player().GetStamina();
    ASSERT_TRUE(EndBubbles(56));
    EXPECT_FLOAT_EQ(Player().GetStamina(), stamina - 5.0f);
    const size_t logged = lines.size();
    Advance(8.5);
    EXPECT_EQ(lines.size(), logged) << "the step's end stopped the alarm";
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Play1End"), events.end());
}

// A slot's copy is the HUD strip's slot, whose touch opens the item's popup, and the popup's next
// highlight follows.
TEST_F(PrologueOverlayTest, ASlotsCopyOpensItsItemsPopup)
{
    StartPrologue();
    Enter(16);
    engine::SceneObject* slot = Copy("Inven_02");
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(Touch(slot));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 17; }));
    ASSERT_NE(Ingame_ItemPopup::Instance(), nullptr);
    EXPECT_TRUE(Ingame_ItemPopup::Instance()->Owner()->ActiveSelf());
    EXPECT_NE(Copy("Btn_01"), nullptr);
}

// Step 10's move button opens the map, which step 11 waits for before it highlights an area.
TEST_F(PrologueOverlayTest, TheMoveButtonsCopyOpensTheMapAndStep11WaitsForIt)
{
    StartPrologue();
    Enter(10);
    ASSERT_TRUE(Touch(Copy("Button_01")));
    EXPECT_FALSE(Copy("Button_01")->ActiveSelf()) << "step 10 hides its highlight at once";
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 11; }, 0.1, 10.0)) << logs->Text();
    ASSERT_NE(Ingame_MiniMap::Instance(), nullptr);
    EXPECT_TRUE(Ingame_MiniMap::Instance()->Owner()->ActiveSelf());
    EXPECT_NE(Copy("17"), nullptr);
}

// Step 14's rest heals on the casting gauge; the step waits until health is back to 60.
TEST_F(PrologueOverlayTest, TheRestOfStep14HealsAndTheNextStepWaitsForSixty)
{
    StartPrologue();
    Player().AddHealth(-60.0f, 0.0f);
    ASSERT_FLOAT_EQ(Player().GetHealth(), 50.0f);
    Enter(13);
    ASSERT_TRUE(Touch(Copy("Button_02")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 14; }));
    engine::SceneObject* cure = Copy("Box_02");
    ASSERT_NE(cure, nullptr) << "the rest panel's health cure";
    ASSERT_TRUE(Touch(cure));
    EXPECT_TRUE(prologue->p_goSystemMessage()->ActiveSelf()) << "the guide line stays while it heals";
    EXPECT_EQ(prologue->p_tableStep(), 14);
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 15; }, 0.1, 60.0))
        << "health " << Player().GetHealth();
    EXPECT_GE(Player().GetHealth(), 60.0f);
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "Play1FirstMoveHeal"), events.end());
}

// A later search walks as the match's own does and shows its find in the item popup, which the
// next step highlights once it is opaque.
TEST_F(PrologueOverlayTest, TheSearchOfStep19ShowsItsFindAndStep20Follows)
{
    StartPrologue();
    Enter(19);
    ASSERT_TRUE(Touch(Copy("SearchCollider")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 20; }, 0.1, 30.0))
        << "the popup never showed the find";
    EXPECT_TRUE(Ingame_ItemPopup::Instance()->Owner()->ActiveSelf());
}

// Steps 13 to 20 as they follow one another: the rest, the bread from the bag, then the search.
TEST_F(PrologueOverlayTest, FromTheRestThroughTheBreadToTheSecondSearch)
{
    StartPrologue();
    Player().AddHealth(-60.0f, 0.0f);
    Enter(13);
    ASSERT_TRUE(Touch(Copy("Button_02")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 14; }));
    ASSERT_TRUE(Touch(Copy("Box_02")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 15; }, 0.1, 60.0));
    ASSERT_TRUE(EndBubbles(15));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 16; }));
    ASSERT_TRUE(Touch(Copy("Inven_02")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 17; }));
    ASSERT_TRUE(Touch(Copy("Btn_01")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 18; }));
    ASSERT_TRUE(EndBubbles(18));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 19; }));
    ASSERT_TRUE(Touch(Copy("SearchCollider")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 20; }, 0.1, 30.0))
        << "status " << static_cast<int>(Ingame::inst->game().gameStatus) << "\n"
        << logs->Text();
}

// Step 4 waits for nothing: the blow lands, its line is logged and step 5 follows 2 s later.
TEST_F(PrologueOverlayTest, TheEnemysBlowTakesHealthLogsItsLineAndHandsOnAfterTwoSeconds)
{
    StartPrologue();
    lines.clear();
    Enter(4);
    EXPECT_FLOAT_EQ(Player().GetHealth(), 80.0f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("[FEE3AC]14M-RFT02[-]"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("30"), std::string::npos) << lines[0];
    Advance(1.9);
    EXPECT_EQ(prologue->p_tableStep(), 4);
    Advance(0.2);
    EXPECT_EQ(prologue->p_tableStep(), 5);
}

// The first half's last alarm, the gunshot of step 70, names area 7 and ends with its step too.
TEST_F(PrologueOverlayTest, TheGunshotAlarmOfStep70NamesItsAreaAndEndsWithItsStep)
{
    StartPrologue();
    const std::string area = GameDB::fieldType->GetFieldName(7);
    lines.clear();
    Enter(70);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(area), std::string::npos) << lines[0];
    Advance(4.1);
    EXPECT_EQ(lines.size(), 2u);
    ASSERT_TRUE(EndBubbles(70));
    const size_t logged = lines.size();
    Advance(8.5);
    EXPECT_EQ(lines.size(), logged);
}

TEST_F(PrologueOverlayTest, TheKillingBlowOfStep63LeavesThreeAliveAndTheEnemyBelowZero)
{
    StartPrologue();
    ASSERT_NE(prologue->p_job()->AddSearchEnemy(QeTutorialUI_Prologue::ENEMY_NAME, 20.0f), nullptr);
    Enter(63);
    ASSERT_TRUE(Touch(Copy("Button_01")));
    EXPECT_EQ(Ingame_Basic::Instance()->p_aliveCount(), 3);
    BattleManager* battle = BattleManager::Instance();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->p_enemyInfo().has_value());
    EXPECT_FLOAT_EQ(battle->p_enemyInfo()->GetSignedHealth(), -10.0f);
    EXPECT_EQ(Player().ability.level, 6);
    EXPECT_FLOAT_EQ(Player().fieldCharacter->GetFamiliarity(QeE_WEAPON_TYPE::PUNCH), 73.0f);
    EXPECT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 64; }, 0.1, 5.0));
}

// The analytics events go only to a player who still has no nickname: a replay sends none.
TEST_F(PrologueOverlayTest, APlayerWithANicknameSendsNoEvent)
{
    StartPrologue();
    auto named = std::make_shared<M::User>();
    named->userNum = kMe;
    named->nickname = "Wren";
    QePlayerInfo::Instance().UpdateUserData(named);
    Enter(2);
    ASSERT_TRUE(Touch(Copy("Btn_01")));
    ASSERT_TRUE(RunUntil([&] { return prologue->p_tableStep() == 3; }));
    EXPECT_TRUE(Events().empty());
}

} // namespace

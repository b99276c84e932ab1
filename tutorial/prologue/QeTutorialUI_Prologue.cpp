/*
 * Runs the prologue from its first covered screen to the change to the lobby. It builds a scripted
 * character and match, plays an opening and a first story, and then works through a table of
 * numbered steps, where Show puts up what the player must touch or read and Do carries out an
 * action. Both report completion through a Done callback, which is what moves the script on.
 * Callbacks that outlive a call hold an engine::Ref to the overlay and test it before use. The
 * highlight made last is shared between Show and Do through _lastCopy.
 */
#include "tutorial/prologue/QeTutorialUI_Prologue.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/FieldTypeDB.h"
#include "data/tables/ItemDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/ObjectTemplate.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIWidget.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "match/Ingame.h"
#include "match/hud/CastingUI.h"
#include "match/hud/CharInfoEquipItem.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_CharInfo.h"
#include "match/hud/Ingame_CharInfo_Stat.h"
#include "match/hud/Ingame_EnemyInfo.h"
#include "match/hud/Ingame_MiniMap.h"
#include "match/hud/Ingame_Rest.h"
#include "match/hud/InventoryRotate.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/hud/SkillButton.h"
#include "match/items/Ingame_Corpse.h"
#include "match/items/Ingame_ItemPopup.h"
#include "match/items/Ingame_MakeItem.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/EventEffect.h"
#include "match/presentation/effects/BloodEffect.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "model/records/ItemBaseStat.h"
#include "model/records/MatchStartRecords.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/RestApi.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "services/QePluginLogManager.h"
#include "tutorial/QeTutorialManager.h"
#include "tutorial/QeTutorialOpening.h"
#include "tutorial/QeTutorialUI_Dialogue.h"
#include "tutorial/QeTutorialUI_TouchBackBG.h"
#include "tutorial/QeUIT_FadeInOut.h"
#include "tutorial/prologue/QeTutorialUI_InGameJob.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/screens/QeUIG_Door.h"
#include "ui/screens/QeUIManager.h"

#include <cmath>
#include <utility>

namespace M = Varnholt::Model;

namespace
{

using prologue::Act;
using prologue::SearchKind;
using prologue::Wait;

// Accepts null, so the result of a lookup can be passed straight in without a test at each call.
void SetShown(engine::SceneObject* object, bool shown)
{
    if (object != nullptr)
        object->SetActive(shown);
}

// The serial keeps two items of the same code apart: code 32004 with serial 1 becomes
// "prologue-32004-1". Without an item table the item still exists, with a quantity of 1 and its
// default offence and defence.
M::FieldItem MakeItem(int32_t code, int32_t serial)
{
    M::FieldItem item;
    item.item = code;
    item.fieldItemCode = "prologue-" + std::to_string(code) + "-" + std::to_string(serial);
    item.quantity = 1;
    if (GameDB::item != nullptr)
    {
        const ItemData& row = GameDB::item->Find(code);
        // A row whose bundle is 0 still yields one item.
        item.quantity = std::max(1, row.initialBundleQty);
        item.offence = row.baseOffence;
        item.defence = static_cast<float>(row.defence);
    }
    return item;
}

// The panels a step reaches by name, each the owner of the match screen's panel of that kind.
template <class Panel> engine::SceneObject* PanelObject()
{
    Panel* panel = Panel::Instance();
    return panel != nullptr ? panel->Owner() : nullptr;
}

// Null while no match exists; callers test it and skip their change to the player.
PlayerContext* Player()
{
    return Ingame::inst != nullptr ? &Ingame::inst->player() : nullptr;
}

} // namespace

QeTutorialUI_Prologue::QeTutorialUI_Prologue() : _job(std::make_unique<QeTutorialUI_InGameJob>()) {}

// Defined here because the unique_ptr to the job needs the complete QeTutorialUI_InGameJob type
// when it is destroyed, and this file includes it.
QeTutorialUI_Prologue::~QeTutorialUI_Prologue() = default;

// ---- Creation ----

void QeTutorialUI_Prologue::_Awake()
{
    // The cover goes up with no delay or duration before anything is built, so the character and
    // HUD are set up behind it. In this class FadeIn covers the screen and FadeOut uncovers it, as
    // CoverScreen and the Reveal action show.
    QeTutorialManager::Instance().p_TutorialCode(QeE_TUTORIAL_CODE::Basic);
    if (QeUIT_FadeInOut* fade = p_fadeInOut())
        fade->FadeIn(0.0f, 0.0f, nullptr);
    // Has to precede the catcher's setup, which takes its depth from this value: 2900 here puts
    // the catcher at 2899.
    p_maxDepth(2900);
    if (QeTutorialUI_TouchBackBG* catcher = p_touchBG())
    {
        catcher->ActiveSkipButton(false);
        catcher->SetBackgroundAlpha(DEFAULT_ALPHA);
        // The catcher's own depth suits a lobby overlay; over a match it would lie under the HUD's
        // upper panels (the corpse panel, the effects, the tooltips), which would then take the
        // taps meant to end a speech bubble. Just under the overlay it covers the whole match
        // and stays below the highlighted copies.
        if (auto* panel = catcher->Owner()->GetComponent<engine::ui::UIPanel>())
            panel->SetDepth(p_maxDepth() - 1);
    }
    if (QeTutorialUI_Dialogue* box = p_messageBox())
        box->SetDialougeCloseMode();
    // The order matters: Step_SetGameSetting uses Ingame::inst without a test, and it is the
    // character step that makes sure a match exists.
    _characterBuilt = Step_SetCharacterSetting();
    if (_characterBuilt)
        Step_SetGameSetting();
    if (QeUIG_Door* door = QeUIManager::Instance().p_door(); door != nullptr && door->IsActiveDoor())
        door->PlayEnd();
    if (!_characterBuilt)
    {
        // The manager sets the overlay's key and starts it after this hook: the end waits for that.
        engine::Ref<QeTutorialUI_Prologue> self(this);
        SetStartFunc(
            [self]
            {
                if (QeTutorialUI_Prologue* prologue = self.Get())
                    prologue->AbandonWithoutCharacter();
            },
            nullptr, 0.0f);
        return;
    }
    Step_StartPrologueOpening();
}

// Returns false when the character table or the prologue's class in it is missing. By then the
// overlay's own objects have been found and hidden and the match exists, but no character has been
// given to it.
bool QeTutorialUI_Prologue::Step_SetCharacterSetting()
{
    engine::SceneObject* root = Owner();
    _goSystemMessage = QeObjectFinder::FindChild(root, "SystemMessageUI");
    _goBlackScreen = QeObjectFinder::FindChild(root, "BlackScreenUI");
    if (engine::SceneObject* label = QeObjectFinder::FindChild(root, "Label_SystemMessage"))
        _lblSystemMessage = label->GetComponent<engine::ui::UILabel>();
    SetShown(_goSystemMessage.Get(), false);
    SetShown(_goBlackScreen.Get(), false);
    // An existing match is reused; a scenario match is created only when there is none. The rest
    // of this method relies on inst being set from here on.
    if (Ingame::inst == nullptr)
        Ingame::InitScenario();
    Ingame::inst->game().gameStatus = IngameStatus::Idle;

    const CharacterClassData* data =
        GameDB::character != nullptr ? GameDB::character->Find(kCharacterClass) : nullptr;
    if (data == nullptr)
    {
        QeLogger::LogError(
            "[QeTutorialUI_Prologue] the character table has no class {0}: the prologue cannot run",
            kCharacterClass);
        return false;
    }

    M::FieldCharacter character;
    character.characterClass = kCharacterClass;
    character.activeCharacterSkinType = data->defaultSkinCode;
    character.characterGrade = M::CharacterGrade::ONE_STAR;
    character.characterStance = CharacterStance::BATTLE;
    character.characterHealthStatus = M::HealthStatus::NORMAL;
    character.userNickname = MY_NAME;
    character.potentialSkillId = 6001;
    M::CharacterAbility ability;
    M::CharacterStat base;
    // Only the first ability row is read. With an empty list, base keeps its defaults, and those
    // then feed the weapon familiarities below.
    if (!data->ability.empty())
        base = data->ability.front();
    ability.offence = base.offence;
    ability.defence = base.defence;
    ability.exp = 0.0f;
    // Health starts below its maximum, 110 of 139, which leaves 29 points to regain, while stamina
    // starts full at 104 of 104.
    ability.maxHealth = 139.0f;
    ability.inherentMaxHealth = 139.0f;
    ability.health = 110.0f;
    ability.maxStamina = 104.0f;
    ability.inherentMaxStamina = 104.0f;
    ability.stamina = 104.0f;
    ability.offence = 14.0f;
    ability.defence = 19.0f;
    ability.level = 6;
    ability.healthStatus = M::HealthStatus::NORMAL;
    character.characterAbility = ability;
    character.CharacterOffence = 19.0f;
    character.CharacterDefence = 82.0f;
    M::Inventory bag;
    // The capacity matches the six slots the HUD is given by initInventoryItems below; change the
    // two together.
    bag.capacity = 6;
    bag.FieldItems = {MakeItem(32004, 1), MakeItem(31007, 2)};
    character.inventory = bag;
    character.myWeaponType = QeE_WEAPON_TYPE::PUNCH;
    M::Equipments equipments;
    int32_t serial = 10;
    // The item's type code doubles as its equipment slot, and a type of 0 means it cannot be
    // placed. The serial rises only for items that are placed, so the first gets 11 and, with none
    // skipped, the sixth gets 16. That range stays clear of serials 1 and 2 in the bag.
    for (int32_t code : {11001, 21008, 22017, 23006, 24009, 25008})
    {
        const int32_t slot = GameDB::item != nullptr ? GameDB::item->Find(code).itemTypeCode : 0;
        if (slot == 0)
        {
            QeLogger::LogWarning("[QeTutorialUI_Prologue] no item {0} to equip", code);
            continue;
        }
        equipments.equips[slot] = MakeItem(code, ++serial);
    }
    equipments.itemCount = static_cast<int32_t>(equipments.equips.Size());
    character.equipments = equipments;
    std::vector<M::FamiliarityStatus> familiarities;
    const std::pair<QeE_WEAPON_TYPE, float> bases[] = {
        {QeE_WEAPON_TYPE::GUN, base.gunFamiliarity},     {QeE_WEAPON_TYPE::BLADE, base.bladeFamiliarity},
        {QeE_WEAPON_TYPE::THROW, base.throwFamiliarity}, {QeE_WEAPON_TYPE::PUNCH, base.punchFamiliarity},
        {QeE_WEAPON_TYPE::BOW, base.bowFamiliarity},     {QeE_WEAPON_TYPE::BLUNT, base.bluntFamiliarity},
        {QeE_WEAPON_TYPE::STAB, base.stabFamiliarity}};
    for (const auto& [type, value] : bases)
        familiarities.push_back({.weaponType = type, .baseFamiliarity = value, .addFamiliarity = 0.0f});
    // Overrides whatever the character table says for fists, so the scripted fist familiarity
    // starts at 70 even if the class data changes. The other weapon types keep their table values.
    for (M::FamiliarityStatus& status : familiarities)
    {
        if (status.weaponType == QeE_WEAPON_TYPE::PUNCH)
            status.baseFamiliarity = 70.0f;
    }
    character.weaponVeteranGrades = familiarities;
    character.perkIdList = std::vector<int32_t>{10001, 10101, 10201};
    character.woundTypes = std::vector<WoundType>{};

    M::MyInfoData info;
    info.userNick = MY_NAME;
    info.fieldCharacter = character;
    // The match starts with no enemy on record; the scripted enemy lives in the job's map until a
    // search brings it in.
    info.allInformations = std::vector<M::EnemyInfomation>{};
    info.fieldType = 18;
    info.mode = static_cast<int32_t>(PlayMode::TUTORIAL);

    // Only a scenario context takes the character directly. For another kind of player context the
    // cast gives null, and the character arrives through Update alone.
    if (auto* scripted = dynamic_cast<ScenarioPlayerContext*>(&Ingame::inst->player()))
        scripted->SetFieldCharacter(character);
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->ChangeBackGround(18, false);
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
    {
        hud->SetCurMapPlace(18);
        hud->initInventoryItems(6);
    }
    // Building the character plays no effect sounds (its level and rests are set, not earned);
    // the first step switches them back on.
    if (EffectManager* effects = EffectManager::Instance())
        effects->SetMuteSound(true);
    Ingame::inst->Update(info);
    Ingame::inst->Init();
    if (Ingame_Basic* hud = Ingame_Basic::Instance())
    {
        // These calls receive the addresses of local variables, so the HUD must not hold on to the
        // pointers once this method returns.
        hud->UpdateInventory(&bag);
        hud->UpdateEquipments(&equipments);
        hud->InitFieldCharacter(character);
    }
    // Comes after the match has taken the character, because the job reads the player's nickname
    // from the match for its side of a fight.
    _job->Init();
    return true;
}

// Call only after Step_SetCharacterSetting has succeeded. It sets the fields and the number alive,
// closes popups before the static panels open, and prepares the HUD for a match that is led by
// steps instead of a clock.
void QeTutorialUI_Prologue::Step_SetGameSetting()
{
    GameContext& game = Ingame::inst->game();
    game.SetFieldInfo(std::vector<int32_t>{8, 9, 11, 13}, std::vector<int32_t>{16, 18, 20}, {}, 2);
    Ingame_Basic* hud = Ingame_Basic::Instance();
    if (hud != nullptr)
        hud->SetAliveCount(4);

    IngamePanelManager& panels = IngamePanelManager::Instance();
    panels.closeAllPopupPanel();
    if (BloodEffect* blood = BloodEffect::Instance())
        blood->open();
    if (EffectManager* effects = EffectManager::Instance())
        effects->open();
    if (Ingame_EnemyInfo* enemy = Ingame_EnemyInfo::Instance())
        enemy->open();
    if (Ingame_MakeItem* make = Ingame_MakeItem::Instance())
        make->ScrollActive(true);
    if (hud != nullptr)
    {
        hud->SetAlphaNavigator(1.0f);
        hud->SetAlphaInfoCommandPanel(1.0f);
        hud->StopFakeTimer();
        hud->StartGame(false);
    }
    panels.openAllStaticPanel();

    if (PanelStatusIcon* icons = PanelStatusIcon::Instance())
        icons->InitSkillContext();

    if (hud != nullptr)
    {
        hud->InitCharacterSpecialty();
        // The clock shows an endless sign to go with the stopped fake timer above, since the
        // script and not time decides when the match moves on.
        hud->SetTimer("∞");
        if (SkillButton* potential = hud->p_potentialButton())
            potential->SetButttonOpen();
    }
    // The ring gives up its own touch area; the slots that take touches are in the HUD's strip,
    // where FindSlot looks first.
    if (InventoryRotate* ring = InventoryRotate::Instance())
        ring->ActiveCollider(false);
}

// Reached through the start function that _Awake sets when no character could be built. The
// overlay ends before the scene changes, the same order as after the last story.
void QeTutorialUI_Prologue::AbandonWithoutCharacter()
{
    // No request goes out: the account keeps no nickname, so its next sign-in starts here again.
    QeLogger::LogError("[QeTutorialUI_Prologue] the prologue ends without its character; on to the lobby");
    EndTutorial(nullptr);
    QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
}

// Creates the opening on first use and returns the same one afterwards, for as long as the
// reference holds it. Null means the template could not be loaded.
QeTutorialOpening* QeTutorialUI_Prologue::p_tutorialOpening()
{
    if (_tutorialOpening)
        return _tutorialOpening.Get();
    auto layout = QeResourceManager::Instance().LoadPrefab(kOpeningTemplate, QeE_PRELOAD_TYPE::None);
    if (layout == nullptr)
    {
        QeLogger::LogError("[QeTutorialUI_Prologue] the template {0} is missing", kOpeningTemplate);
        return nullptr;
    }
    engine::SceneObject* made =
        layout->Instantiate(Owner(), engine::InstantiateOptions{.name = kOpeningTemplate});
    // The component may already be part of the template; it is added only when the layout comes
    // without it.
    QeTutorialOpening* opening = made->GetComponent<QeTutorialOpening>();
    if (opening == nullptr)
        opening = made->AddComponent<QeTutorialOpening>();
    _tutorialOpening = engine::Ref<QeTutorialOpening>(opening);
    return opening;
}

// Covers the screen, silences the music and reports the start to the server; the opening begins
// inside the answer's callback and not here. The request needs the battle options, so without them
// nothing is sent.
void QeTutorialUI_Prologue::Step_StartPrologueOpening()
{
    if (QeUIT_FadeInOut* fade = p_fadeInOut())
        fade->FadeIn(0.0f, 0.0f, nullptr);
    QeSoundManager::Instance().StopBgm();
    const std::optional<M::BattleOptionParam> options = QeNetworkManager::Instance().GetBattleOption();
    if (!options)
    {
        QeLogger::LogError(
            "[QeTutorialUI_Prologue] no battle options before sign-in; the prologue does not start");
        return;
    }
    // The answer is not examined: the opening follows whatever it says.
    Varnholt::Net::REST::API::REQ_POST_Tutorial_Start(
        kTutorialNum, *options,
        [self = engine::Ref<QeTutorialUI_Prologue>(this)](
            const std::optional<RequestDelegateError>& error,
            const std::shared_ptr<Varnholt::Net::REST::Tutorial::Tutorial_Start>&)
        {
            // The answer comes back later, when the overlay may be gone, so the reference is
            // tested before anything is touched. The inner callback tests it again for the same
            // reason at the opening's end.
            QeTutorialUI_Prologue* prologue = self.Get();
            if (prologue == nullptr)
                return;
            if (error)
                QeLogger::LogWarning("[QeTutorialUI_Prologue] the start of tutorial {0} answered: {1}",
                                     kTutorialNum, error->message);
            if (QeTutorialOpening* opening = prologue->p_tutorialOpening())
                opening->StartOpening(
                    [self]
                    {
                        if (QeTutorialUI_Prologue* owner = self.Get())
                            owner->OnOpeningEnd();
                    });
        });
}

void QeTutorialUI_Prologue::OnOpeningEnd()
{
    engine::Ref<QeTutorialUI_Prologue> self(this);
    StartStory(
        kFirstStory,
        [self]
        {
            if (QeTutorialUI_Prologue* prologue = self.Get())
                prologue->OnFirstStoryEnd();
        },
        true);
    // Reads the stored reference instead of calling p_tutorialOpening, which would create an
    // opening just to hide it. The opening is hidden after StartStory has been called, so it stays
    // up until the story has been started.
    if (QeTutorialOpening* opening = _tutorialOpening.Get())
        opening->SetActive(false);
}

// The uncovering lasts 0.5 and the first step is set with a delay of 1.0, so the match is in full
// view for a moment before the first highlight appears.
void QeTutorialUI_Prologue::OnFirstStoryEnd()
{
    if (QeUIT_FadeInOut* fade = p_fadeInOut())
        fade->FadeOut(0.0f, 0.5f, nullptr);
    engine::Ref<QeTutorialUI_Prologue> self(this);
    auto first = [self]
    {
        if (QeTutorialUI_Prologue* prologue = self.Get())
            prologue->_Step_1();
    };
    SetStartFunc(first, nullptr, 1.0f);
    QeTutorialUI::NextStep(first, nullptr, 1.0f);
}

// ---- The end ----

void QeTutorialUI_Prologue::EndOfPrologue()
{
    engine::Ref<QeTutorialUI_Prologue> self(this);
    StartStory(
        kLastStory,
        [self]
        {
            if (QeTutorialUI_Prologue* prologue = self.Get())
                prologue->OnLastStoryEnd();
        },
        false);
}

void QeTutorialUI_Prologue::OnLastStoryEnd()
{
    SetTrackEvent(static_cast<int32_t>(QePluginLogManager::QeE_EVENT_LOG_TYPE::TutorialNickname));
    // As with the start, the answer is not examined; the lobby follows it.
    Varnholt::Net::REST::API::REQ_GET_Tutorial_Clear(
        kTutorialNum,
        [self = engine::Ref<QeTutorialUI_Prologue>(this)](
            const std::optional<RequestDelegateError>& error,
            const std::shared_ptr<Varnholt::Net::REST::Tutorial::Tutorial_Clear>&)
        {
            if (error)
                QeLogger::LogWarning("[QeTutorialUI_Prologue] the clear of tutorial {0} answered: {1}",
                                     kTutorialNum, error->message);
            // Only ending the overlay depends on it still existing. The scene change stands
            // outside the test, so the player reaches the lobby even if the overlay went away
            // while the request was out.
            if (QeTutorialUI_Prologue* prologue = self.Get())
                prologue->EndTutorial(nullptr);
            QeGameManager::Instance().ChangeScene(QeE_GAMESCENE_TYPE::LobbyScene);
        });
}

// ---- Lookups ----

engine::SceneObject* QeTutorialUI_Prologue::HudObject() const
{
    return PanelObject<Ingame_Basic>();
}

engine::SceneObject* QeTutorialUI_Prologue::p_goSearchCollider()
{
    // The found object is kept between steps. The test asks the reference itself, so an empty one,
    // whether never filled or no longer valid, leads to a new lookup.
    if (!_goSearchCollider)
        _goSearchCollider = FindUI(HudObject(), "SearchCollider");
    return _goSearchCollider.Get();
}

engine::SceneObject* QeTutorialUI_Prologue::p_goItemInfo()
{
    // Cached in the same way; while no popup panel exists the reference stays empty and the next
    // call tries again.
    if (!_goItemInfo)
        _goItemInfo = PanelObject<Ingame_ItemPopup>();
    return _goItemInfo.Get();
}

// Tries the names in the order given and returns the first that exists. A miss is logged under the
// first name and gives null, so a step goes on without the ornament. The list must hold at least
// one name, because the warning reads its first entry.
engine::SceneObject* QeTutorialUI_Prologue::FindDecoration(engine::SceneObject* parent,
                                                           std::initializer_list<const char*> names)
{
    if (parent == nullptr)
        return nullptr;
    for (const char* name : names)
    {
        if (engine::SceneObject* found = QeObjectFinder::FindChild(parent, name))
            return found;
    }
    QeLogger::LogWarning("[QeTutorialUI_Prologue] {0} has no {1} to show", parent->Name(), *names.begin());
    return nullptr;
}

// Turns a name from the step table into an object of the match screen. The row names a panel and a
// child, and the child is sought by path, then by the layout's other name, then by its last path
// part. "FirstAttackBtn", for example, asks the HUD for "CombatCommand/Button_01" and, failing
// that, searches for "Button_01".
engine::SceneObject* QeTutorialUI_Prologue::FindTarget(const std::string& target)
{
    // The controls of the step table, by the names it gives them.
    struct Named
    {
        const char* name;
        engine::SceneObject* (*panel)();
        const char* child;
    };
    // The rows hold functions and not panels. The table is built once, but a panel may open or be
    // replaced later, so each lookup asks for the current one.
    static const Named kTargets[] = {
        {"FirstAttackBtn", &PanelObject<Ingame_Basic>, "CombatCommand/Button_01"},
        {"FieldBtn1", &PanelObject<Ingame_Basic>, "FieldCommand/Button_01"},
        {"FieldBtn2", &PanelObject<Ingame_Basic>, "FieldCommand/Button_02"},
        {"myCharacter", &PanelObject<Ingame_Basic>, "ProfileObject"},
        {"ItemPopup/Btn_01", &PanelObject<Ingame_ItemPopup>, "Btn_01"},
        {"ItemPopup/Btn_03", &PanelObject<Ingame_ItemPopup>, "Btn_03"},
        {"MiniMap/17", &PanelObject<Ingame_MiniMap>, "17"},
        {"MiniMap/15", &PanelObject<Ingame_MiniMap>, "15"},
        {"Rest/Btn_02", &PanelObject<Ingame_Rest>, "Btn_02"},
        {"CharInfo/Equip_1", &PanelObject<Ingame_CharInfo>, "Equip_1"},
        {"MakeItem/Btn_Target", &PanelObject<Ingame_MakeItem>, "Btn_Target"},
        {"Corpse/Inven_04", &PanelObject<Ingame_Corpse>, "Inven_04"},
        {"Corpse/btn_Get", &PanelObject<Ingame_Corpse>, "btn_Get"},
    };
    for (const Named& named : kTargets)
    {
        if (target != named.name)
            continue;
        engine::SceneObject* panel = named.panel();
        const std::string child = named.child;
        if (panel != nullptr && child.find('/') != std::string::npos)
        {
            if (engine::SceneObject* found = QeObjectFinder::FindChildByPath(panel, child))
                return found;
        }
        // Where our layouts name a control otherwise: the corpse's take button with a capital,
        // the rest panel's choices as boxes.
        static const std::pair<const char*, const char*> kLayoutNames[] = {{"btn_Get", "Btn_Get"},
                                                                           {"Btn_02", "Box_02"}};
        for (const auto& [named, laidOut] : kLayoutNames)
        {
            // The other name is tried only when the panel lacks the first. For "Corpse/btn_Get"
            // the child is "btn_Get"; if the corpse panel has no such child, "Btn_Get" is looked
            // for.
            if (panel == nullptr || child != named || QeObjectFinder::FindChild(panel, named) != nullptr)
                continue;
            if (engine::SceneObject* found = QeObjectFinder::FindChild(panel, laidOut))
                return found;
        }
        // The last resort searches by bare name, under the panel if it exists and otherwise under
        // the overlay. A child without a slash is used whole.
        const size_t slash = child.rfind('/');
        return FindUI(panel != nullptr ? panel : Owner(),
                      slash == std::string::npos ? child : child.substr(slash + 1));
    }
    // A name outside the table is a mistake in the script, so the tutorial ends instead of waiting
    // for a touch on nothing. The null returned makes SetTargetFocusUI do nothing.
    QeLogger::LogError("[QeTutorialUI_Prologue] the step names an unknown control {0}", target);
    EndTutorial(nullptr);
    return nullptr;
}

// ---- Highlights ----

void QeTutorialUI_Prologue::KeepOwnTouch(engine::SceneObject* copy, engine::SceneObject* original)
{
    // A tween button's copy starts without handlers: the real control's go first, so the copy's
    // touch does what a touch on the control does before the step's own action.
    auto* copied = copy != nullptr ? copy->GetComponent<TessTweenButton>() : nullptr;
    auto* real = original != nullptr ? original->GetComponent<TessTweenButton>() : nullptr;
    if (copied == nullptr || real == nullptr)
        return;
    // Inserting at the front gives the order: a control with handlers A and B and a copy holding
    // the step's handler S ends up with A, B, S.
    copied->onClick.insert(copied->onClick.begin(), real->onClick.begin(), real->onClick.end());
}

void QeTutorialUI_Prologue::PointAt(engine::SceneObject* copy)
{
    SetCursorUI(copy, 0.0f, 0.0f);
    // The cursor only points here: its own touch area would take the touch meant for the copy.
    RemoveCollider(p_goCusor());
}

// Dims the match, lifts a touchable copy of the target above it, and adds cursor and guide line.
// On a touch the guide line goes, the dimming is lightened unless keepDim is set, and then the
// step's action runs. Returns null when there is no target or no copy could be made.
engine::SceneObject* QeTutorialUI_Prologue::SetTargetFocusUI(engine::SceneObject* target, Action action,
                                                             const std::string& key, bool keepDim)
{
    if (target == nullptr)
        return nullptr;
    if (QeTutorialUI_TouchBackBG* catcher = p_touchBG())
        catcher->SetDefaultAlpha();
    engine::Ref<QeTutorialUI_Prologue> self(this);
    engine::SceneObject* copy = FocusUI(
        target,
        [self, action, keepDim]
        {
            QeTutorialUI_Prologue* prologue = self.Get();
            if (prologue == nullptr)
                return;
            prologue->SetSystemMessage("");
            if (!keepDim)
            {
                if (QeTutorialUI_TouchBackBG* catcher = prologue->p_touchBG())
                    catcher->SetBackgroundAlpha(DEFAULT_ALPHA);
            }
            if (action)
                action();
        },
        E_DIRECTION::None);
    if (copy == nullptr)
        return nullptr;
    KeepOwnTouch(copy, target);
    // A highlighted widget that takes no touch of its own (the portrait) gets an area to touch.
    if (copy->GetComponent<engine::ui::UIBoxCollider>() == nullptr)
    {
        // The area is as large as the widgets the copy contains: bounds of 120 by 80 give a
        // collider of 120 by 80.
        const engine::Rect bounds = engine::ui::CalculateRelativeWidgetBounds(*copy, *copy, true);
        auto* collider = copy->AddComponent<engine::ui::UIBoxCollider>();
        collider->SetSize({bounds.Width(), bounds.Height()});
    }
    SetActiveColliderFocusUI(true);
    PointAt(copy);
    SetSystemMessage(key);
    // Remembered for later actions of the same step, such as ShowEquipWeapon and CopyAtScaleOne,
    // which alter the copy and not the control behind it.
    _lastCopy = copy;
    return copy;
}

engine::SceneObject* QeTutorialUI_Prologue::SetInvenTargetFocusUI(int32_t index, Action action,
                                                                  const std::string& key)
{
    // The slot's name is built from one digit, so index 4 gives "Inven_04"; indexes must stay
    // below 10 to fit the pattern.
    engine::SceneObject* slot = FindSlot("Inven_0" + std::to_string(index));
    if (slot == nullptr)
        return nullptr;
    engine::SceneObject* copy = SetTargetFocusUI(slot, std::move(action), key, false);
    // The copy is set upright whatever tilt the slot itself has.
    if (copy != nullptr)
        copy->SetLocalEulerAngles(engine::Vector3::Zero());
    return copy;
}

// Lifts the crafting title and list for show and makes only the button touchable. The button comes
// last, so it is the copy that the cursor, the guide line and _lastCopy belong to. A missing title
// or list is logged and the button is still highlighted.
void QeTutorialUI_Prologue::SetItemPopupMakeButtonTarget(Action action, const std::string& key, bool keepDim)
{
    engine::SceneObject* popup = p_goItemInfo();
    if (popup == nullptr)
    {
        FindUI(nullptr, "Ingame_ItemPopup");
        return;
    }
    // Our popup keeps its crafting list and its title in one object, "MakeList".
    if (engine::SceneObject* title = FindDecoration(popup, {"Label_MakeItemList"}))
        FocusUI(title, true);
    if (engine::SceneObject* list = FindDecoration(popup, {"MakeItemList", "MakeList"}))
    {
        engine::SceneObject* copy = FocusUI(list, true);
        // The copied panel is sorted by its own depth: a depth of 2910 becomes sorting order 2910,
        // so the two orderings agree.
        if (auto* panel = copy != nullptr ? copy->GetComponent<engine::ui::UIPanel>() : nullptr)
            panel->SetSortingOrder(panel->Depth());
    }
    SetTargetFocusUI(FindUI(popup, "Btn_02"), std::move(action), key, keepDim);
}

void QeTutorialUI_Prologue::SetItemMakePopupHighRankButtonTaget(int32_t index, Action action,
                                                                const std::string& key, bool keepDim)
{
    engine::SceneObject* make = PanelObject<Ingame_MakeItem>();
    // Steps count recipes from 1 and the layout from 0, so index 1 finds "HighRankItem_0".
    engine::SceneObject* recipe =
        FindUI(make != nullptr ? make : Owner(), "HighRankItem_" + std::to_string(index - 1));
    if (recipe == nullptr)
        return;
    // The shift must follow the highlight, because PointAt places the cursor at offset 0, 0 and
    // would undo an earlier one.
    if (SetTargetFocusUI(recipe, std::move(action), key, keepDim) != nullptr)
        SetCursorUIPosition(25.0f, 0.0f);
}

void QeTutorialUI_Prologue::SetItemMakePopupMakeButtonTarget(Action action, const std::string& key,
                                                             bool keepDim)
{
    engine::SceneObject* make = PanelObject<Ingame_MakeItem>();
    if (make == nullptr)
    {
        FindUI(nullptr, "Ingame_MakeItem");
        return;
    }
    // Reuses the table's CopyMakeTree action to lift the tree beside the button. Its Done is empty
    // because this is only part of a step; the step itself is completed by the touch on Btn_Make.
    prologue::Action copyTree;
    copyTree.act = Act::CopyMakeTree;
    Do(copyTree, [] {});
    SetTargetFocusUI(FindUI(make, "Btn_Make"), std::move(action), key, keepDim);
}

// Highlights the search area and ties the step to the search it starts. Meeting an enemy completes
// the step on the touch, while finding an item completes it when the item popup is open. Unlike
// SetTargetFocusUI, it blocks repeated touches itself.
void QeTutorialUI_Prologue::SetSearchUI(SearchKind kind, Action action, const std::string& key)
{
    engine::SceneObject* area = p_goSearchCollider();
    if (area == nullptr)
        return;
    engine::SceneObject* copy = FocusUI(area, true);
    if (copy == nullptr)
        return;
    // The area's collider may be switched off at this moment, and the copy would carry that over;
    // it must be on to take the touch.
    if (auto* own = copy->GetComponent<engine::ui::UIBoxCollider>())
        own->SetEnabled(true);
    if (kind == SearchKind::FristItem)
        SetShown(_goBlackScreen.Get(), true);
    engine::Ref<QeTutorialUI_Prologue> self(this);
    auto touched = [self, kind, action]
    {
        QeTutorialUI_Prologue* prologue = self.Get();
        // The copy stays touchable while a search runs. Without the flag a second tap would cost
        // stamina again and start another wait, completing the step twice.
        if (prologue == nullptr || prologue->_isSearching)
            return;
        prologue->_isSearching = true;
        // A search costs 3 stamina: the starting 104 becomes 101 after the first one.
        prologue->SetStamina(-3.0f);
        SetShown(prologue->p_goCusor(), false);
        prologue->SetSystemMessage("");
        if (kind == SearchKind::Enemy)
        {
            if (action)
                action();
            // There is no popup to wait for in an enemy search, so the flag is lowered straight
            // after the action.
            prologue->_isSearching = false;
            return;
        }
        if (kind == SearchKind::FristItem)
            SetShown(prologue->_goBlackScreen.Get(), false);
        // The flag stays up until the popup is active and fully opaque, and the step's action runs
        // before it is lowered. A tap in between is ignored.
        prologue->StartRoutine(
            prologue->WaitActive(engine::Ref<engine::SceneObject>(prologue->p_goItemInfo()), true,
                                 [self, action]
                                 {
                                     if (action)
                                         action();
                                     if (QeTutorialUI_Prologue* owner = self.Get())
                                         owner->_isSearching = false;
                                 }));
    };
    // The copy keeps the search area's own touch, so the match's search walk starts as well.
    if (auto* button = copy->GetComponent<TessTweenButton>())
    {
        KeepOwnTouch(copy, area);
        // Appended after the area's own handlers have been put in front, so the match's search
        // begins before the script reacts to the touch.
        button->onClick.push_back(touched);
    }
    else
        AddButtonUI(copy, area, touched, false);
    PointAt(copy);
    SetSystemMessage(key);
    _lastCopy = copy;
}

// ---- Speech ----

void QeTutorialUI_Prologue::SetMessageBoxUI(const std::vector<std::string>& messages, Action action)
{
    QeTutorialUI_Dialogue* box = p_messageBox();
    if (box == nullptr)
    {
        // Without a dialogue box nobody could tap the lines away, so the action runs at once and
        // the script goes on.
        if (action)
            action();
        return;
    }
    std::vector<QeTutorialUI_Dialogue::MessageInfo> lines;
    for (const std::string& key : messages)
        lines.push_back({key, "", "", nullptr});
    box->AddMessage(std::move(lines), std::move(action));
    engine::SceneObject* boxObject = box->Owner();
    // The place beside the player's figure is worked out once and reused. If the figure is not
    // there yet, the flag stays false and the next bubble tries again.
    if (!_setMessageBoxPos)
    {
        engine::SceneObject* hud = HudObject();
        engine::SceneObject* figure =
            hud != nullptr ? QeObjectFinder::FindChild(hud, "SkinRenderer") : nullptr;
        if (figure != nullptr)
        {
            // Moving the box to the figure's world position and reading back its local one
            // converts the point into the space of the box's parent, where the offsets below
            // apply.
            boxObject->SetPosition(figure->Position());
            const engine::Vector3 p = boxObject->LocalPosition();
            float w = 0.0f;
            float h = 0.0f;
            if (auto* collider = figure->GetComponent<engine::ui::UIBoxCollider>())
            {
                w = collider->Size().x;
                h = collider->Size().y;
            }
            // Half the figure's size leads from its centre to its upper right corner, then 70 to
            // the right and 50 down. A figure at local -300, 0 with a 200 by 400 collider puts the
            // bubble at -300 + 100 + 70 = -130 and 0 + 200 - 50 = 150.
            _messageBoxPos = {p.x + w / 2.0f + 70.0f, p.y + h / 2.0f - 50.0f, 0.0f};
            _setMessageBoxPos = true;
        }
        else
            QeLogger::LogWarning("[QeTutorialUI_Prologue] no player figure to stand the bubble beside");
    }
    boxObject->SetLocalPosition(_messageBoxPos);
}

// A bubble with the portrait lifted above the dimmed match. Closing it lightens the dimming unless
// keepDim is set, which lets a following step go on with the same backdrop, and then runs the
// action.
void QeTutorialUI_Prologue::SetProfileMessageBoxUI(const std::vector<std::string>& messages, Action action,
                                                   bool keepDim)
{
    if (QeTutorialUI_TouchBackBG* catcher = p_touchBG())
        catcher->SetDefaultAlpha();
    if (engine::SceneObject* hud = HudObject())
        FocusUI(QeObjectFinder::FindChildByPath(hud, "ProfileObject"), true);
    engine::Ref<QeTutorialUI_Prologue> self(this);
    SetMessageBoxUI(messages,
                    [self, action, keepDim]
                    {
                        QeTutorialUI_Prologue* prologue = self.Get();
                        if (prologue != nullptr && !keepDim)
                        {
                            if (QeTutorialUI_TouchBackBG* catcher = prologue->p_touchBG())
                                catcher->SetBackgroundAlpha(DEFAULT_ALPHA);
                        }
                        if (action)
                            action();
                    });
}

void QeTutorialUI_Prologue::SetSystemMessage(const std::string& key)
{
    // An empty key hides the line; the touch handlers use this to take the guide away once it has
    // been followed.
    if (key.empty())
    {
        SetShown(_goSystemMessage.Get(), false);
        return;
    }
    SetShown(_goSystemMessage.Get(), true);
    if (engine::ui::UILabel* label = _lblSystemMessage.Get())
        label->SetText(LocalizationDB::Dynamic(key));
}

// ---- The scripted match ----

void QeTutorialUI_Prologue::ShowEnemyAttack(int32_t damage)
{
    const int32_t skin = 201;
    _job->EnemyAttack(skin, ENEMY_NAME, damage);
    SetHealth(static_cast<float>(-damage));
    if (Ingame::inst == nullptr)
        return;
    const std::string a =
        LocalizationDB::StringFormat("{0}의 [FF4500]공격![-]", "[FEE3AC]" + std::string(ENEMY_NAME) + "[-]");
    // Placeholder 1 is the colour and placeholder 0 the number, so a damage of 12 reads "피해
    // [FF4500]12[-]". The bracketed parts are label markup and must stay paired.
    const std::string b = LocalizationDB::StringFormat("피해 [{1}]{0}[-]", std::to_string(damage), "FF4500");
    Ingame::inst->eventManager().MakeActionLog(AllLogType::LOG, a + " (" + b + ")");
}

// The amount is a change and not a new value: negative for a loss, positive for a gain. SetStamina
// below follows the same rule.
void QeTutorialUI_Prologue::SetHealth(float amount)
{
    if (PlayerContext* player = Player())
        player->AddHealth(amount, 0.0f);
}

void QeTutorialUI_Prologue::SetStamina(float amount)
{
    if (PlayerContext* player = Player())
        player->AddStamina(amount, 0.0f);
}

// Checks at intervals until the object's active state is the wanted one, then runs the action. The
// object must exist when the wait starts, because an empty reference never meets the first
// condition.
engine::Routine QeTutorialUI_Prologue::WaitActive(engine::Ref<engine::SceneObject> object, bool wanted,
                                                  Action action)
{
    const engine::WaitForSeconds interval{kWaitInterval};
    while (true)
    {
        engine::SceneObject* watched = object.Get();
        if (watched != nullptr && watched->ActiveSelf() == wanted)
            break;
        co_await interval;
    }
    // A panel is waited for until it is fully opaque, so a highlight over it copies what shows.
    while (true)
    {
        engine::SceneObject* watched = object.Get();
        auto* panel = watched != nullptr ? watched->GetComponent<engine::ui::UIPanel>() : nullptr;
        // An object without a panel has no opacity to wait for and passes at once, as does one
        // that has gone away since the first loop.
        if (panel == nullptr || panel->Alpha() >= 1.0f)
            break;
        co_await interval;
    }
    if (action)
        action();
}

// Waits until the player's health reaches the given value; equal counts as reached. The test comes
// before the first pause, so a player who already has enough continues without delay.
engine::Routine QeTutorialUI_Prologue::WaitHeali(float health, Action action)
{
    const engine::WaitForSeconds interval{kWaitInterval};
    while (true)
    {
        const PlayerContext* player = Player();
        if (player != nullptr && !(player->GetHealth() < health))
            break;
        co_await interval;
    }
    if (action)
        action();
}

// Repeats a log line and a banner for noise or gunshots. It has no end of its own and runs until
// the StopRoutines action stops it. The field's name is looked up once, and is empty without a
// field table.
engine::Routine QeTutorialUI_Prologue::Alarm(bool noisy)
{
    const engine::WaitForSeconds interval{kAlarmInterval};
    const int32_t area = noisy ? 4 : 7;
    const std::string name =
        GameDB::fieldType != nullptr ? GameDB::fieldType->GetFieldName(area) : std::string();
    while (true)
    {
        if (Ingame::inst != nullptr)
            Ingame::inst->eventManager().MakeActionLog(
                AllLogType::LOG, LocalizationDB::StringFormat(
                                     noisy ? "actionlog/notice/fuss" : "actionlog/notice/gunshot", name));
        if (EventEffect* banner = EventEffect::Instance())
            banner->AddNewEventEffect(noisy ? EventEffectType::NOISY : EventEffectType::GUN_SHOT_SOUND);
        // The pause comes after the announcement, so the first one appears as soon as the routine
        // starts.
        co_await interval;
    }
}

void QeTutorialUI_Prologue::StartNoisyUI()
{
    StartRoutine(Alarm(true));
}

void QeTutorialUI_Prologue::StartGunShotUI()
{
    StartRoutine(Alarm(false));
}

void QeTutorialUI_Prologue::SetTrackEvent(int32_t eventType)
{
    // The plug-in log sends it only while the account has no nickname.
    QePluginLogManager::Instance().TrackEvent_NewUser(
        static_cast<QePluginLogManager::QeE_EVENT_LOG_TYPE>(eventType));
}

engine::SceneObject* QeTutorialUI_Prologue::FindSlot(const std::string& slot)
{
    // Our layout keeps the slot that takes the touch (and shows the item) in the HUD's strip; the
    // rotating ring holds only its frames.
    if (engine::SceneObject* hud = HudObject())
    {
        if (engine::SceneObject* strip = QeObjectFinder::FindChildByPath(hud, "Inventory/InvenScroll"))
        {
            if (engine::SceneObject* found = QeObjectFinder::FindChild(strip, slot))
                return found;
        }
    }
    // Used when the strip or the slot in it is not found: the search goes on in the ring, or in
    // the overlay if there is no ring.
    engine::SceneObject* ring = PanelObject<InventoryRotate>();
    return FindUI(ring != nullptr ? ring : Owner(), slot);
}

// Calls the HUD's own click handler as if the player had touched the slot. The script continues
// only when the item popup is open and opaque, so that a highlight on it can follow.
void QeTutorialUI_Prologue::OpenSlot(const std::string& slot, Done done)
{
    Ingame_Basic* hud = Ingame_Basic::Instance();
    engine::SceneObject* object = FindSlot(slot);
    if (hud == nullptr || object == nullptr)
        return;
    hud->OnClickHaveItem(object);
    StartRoutine(WaitActive(engine::Ref<engine::SceneObject>(p_goItemInfo()), true, std::move(done)));
}

void QeTutorialUI_Prologue::CoverScreen(float duration, Done done)
{
    QeUIT_FadeInOut* fade = p_fadeInOut();
    if (fade == nullptr)
    {
        // With no fade to wait for, done is called here; otherwise the script would stop at this
        // action.
        done();
        return;
    }
    fade->FadeIn(0.0f, duration, std::move(done));
}

// ---- The step table ----

void QeTutorialUI_Prologue::RunPrologueStep(int number)
{
    const prologue::Step* step = prologue::FindStep(number);
    if (step == nullptr)
        return;
    _tableStep = number;
    _lastCopy = nullptr;
    prologue::RunStep(*step, *this);
}

// The step is looked up when the delay has passed and not when it is scheduled, and only if the
// overlay still exists.
void QeTutorialUI_Prologue::GoToStep(int number, float delay)
{
    engine::Ref<QeTutorialUI_Prologue> self(this);
    QeTutorialUI::NextStep(
        [self, number]
        {
            if (QeTutorialUI_Prologue* prologue = self.Get())
                prologue->RunPrologueStep(number);
        },
        nullptr, delay);
}

// Sets up what the step waits for and passes done to it, so this method usually returns long
// before the step is complete. Only Wait::None completes on the spot.
void QeTutorialUI_Prologue::Show(const prologue::Step& step, Done done)
{
    switch (step.wait)
    {
    case Wait::None:
        done();
        return;
    case Wait::Highlight:
    {
        Action touched = done;
        // The portrait has no touch of its own: its highlight opens what its button would.
        if (step.target == "myCharacter")
            touched = [done]
            {
                // The info panel is opened before done, so what follows in the script can find its
                // controls.
                if (Ingame_Basic* hud = Ingame_Basic::Instance())
                    hud->OnClickMyInfo();
                done();
            };
        SetTargetFocusUI(FindTarget(step.target), std::move(touched), step.guide, step.dim);
        return;
    }
    case Wait::Slot:
        SetInvenTargetFocusUI(step.slot, std::move(done), step.guide);
        return;
    case Wait::MakeList:
        SetItemPopupMakeButtonTarget(std::move(done), step.guide, step.dim);
        return;
    case Wait::Recipe:
        // The script points at the first recipe, which the layout calls "HighRankItem_0".
        SetItemMakePopupHighRankButtonTaget(1, std::move(done), step.guide, step.dim);
        return;
    case Wait::Make:
        SetItemMakePopupMakeButtonTarget(std::move(done), step.guide, step.dim);
        return;
    case Wait::Search:
        SetSearchUI(step.search, std::move(done), step.guide);
        return;
    case Wait::Bubble:
        SetMessageBoxUI(step.bubbles, std::move(done));
        return;
    case Wait::PortraitBubble:
        SetProfileMessageBoxUI(step.bubbles, std::move(done), step.dim);
        return;
    case Wait::Story:
        StartStory(step.target, std::move(done), true);
        return;
    }
}

// Carries out one action of a step. Cases that finish at once break and reach the done call at the
// bottom. Cases that take time move done into a wait or a fade and must return, since a moved
// callback must not be called again here.
void QeTutorialUI_Prologue::Do(const prologue::Action& action, Done done)
{
    PlayerContext* player = Player();
    Ingame_Basic* hud = Ingame_Basic::Instance();
    switch (action.act)
    {
    case Act::Event:
        SetTrackEvent(action.number);
        break;
    case Act::UnmuteEffects:
        if (EffectManager* effects = EffectManager::Instance())
            effects->SetMuteSound(false);
        break;
    case Act::AddSearchItem:
        _job->AddSearchItem(action.number);
        break;
    case Act::AddSearchEnemy:
        // A negative number means the enemy keeps the health on file. From 0 upward the number
        // becomes its health, in the filed record too.
        if (action.number >= 0)
            (void)_job->AddSearchEnemy(action.text, static_cast<float>(action.number));
        else
            (void)_job->AddSearchEnemy(action.text);
        break;
    case Act::AttackPrep:
        _job->SetPlayerAttackInfo(action.text, static_cast<float>(action.number), action.flag);
        break;
    case Act::PlayerAttack:
        _job->ShowPlayerAttack();
        break;
    case Act::EnemyAttack:
        ShowEnemyAttack(action.number);
        break;
    case Act::Level:
        if (player != nullptr)
            player->UpdateLevelAndExp(action.number, action.value);
        break;
    case Act::Punch:
        if (player != nullptr)
            player->UpdateFamiliarity(QeE_WEAPON_TYPE::PUNCH, static_cast<float>(action.number));
        break;
    case Act::OffDef:
        // The player's state and the figures on the HUD are separate, so both are given the new
        // values.
        if (player != nullptr)
            player->UpdateOffenceAndDeffence(static_cast<float>(action.number), action.value);
        if (hud != nullptr)
            hud->UpdateBattleAbility(static_cast<float>(action.number), action.value);
        break;
    case Act::WeaponOffence:
        if (player != nullptr && player->equipments)
        {
            // The pointer leads into the player's own equipment, so the weapon worn changes and
            // not a copy of it.
            if (M::FieldItem* weapon = player->equipments->GetEquipItem(M::EnemyInfomation::kWeaponSlot))
                weapon->offence = static_cast<float>(action.number);
        }
        break;
    case Act::Stamina:
        SetStamina(static_cast<float>(action.number));
        break;
    case Act::HideHighlights:
        FocusUIAllHide();
        SetShown(p_goCusor(), false);
        break;
    case Act::WaitMiniMap:
        StartRoutine(WaitActive(engine::Ref<engine::SceneObject>(PanelObject<Ingame_MiniMap>()), true,
                                std::move(done)));
        return;
    case Act::WaitHealth:
        StartRoutine(WaitHeali(static_cast<float>(action.number), std::move(done)));
        return;
    case Act::EndCasting:
        // Closes the casting display and returns the blood effect to its normal state, whatever
        // the health value is at this point.
        if (CastingUI* casting = CastingUI::Instance())
            casting->OnEnd();
        if (BloodEffect* blood = BloodEffect::Instance())
            blood->SetStatus(M::HealthStatus::NORMAL);
        break;
    case Act::GuideLine:
        SetSystemMessage(action.text);
        break;
    case Act::OpenSlot:
        OpenSlot(action.text, std::move(done));
        return;
    case Act::FoundItem:
        if (EffectManager* effects = EffectManager::Instance())
            effects->OnStartFindItem(ItemGrade::RARE);
        break;
    case Act::RotateInventory:
        if (InventoryRotate* ring = InventoryRotate::Instance())
            ring->SetInventoryPosition(action.number);
        break;
    case Act::CopyInfoStatus:
        if (engine::SceneObject* status = FindDecoration(HudObject(), {"CharacterStatus"}))
        {
            engine::SceneObject* copy = FocusUI(status, true);
            if (auto* panel = copy != nullptr ? copy->GetComponent<engine::ui::UIPanel>() : nullptr)
            {
                // The order within the layer follows the panel's depth, and the layer "Top" lifts
                // the copied status above panels on lower layers.
                panel->SetSortingOrder(panel->Depth());
                panel->SetSortingLayerName("Top");
            }
        }
        break;
    case Act::CursorAt:
        // The action's number is the horizontal offset and its value the vertical one.
        SetCursorUIPosition(static_cast<float>(action.number), action.value);
        break;
    case Act::ShowStats:
        if (Ingame_CharInfo* info = Ingame_CharInfo::Instance(); info != nullptr && info->p_stat() != nullptr)
        {
            // Fixed figures for display: the stat panel shows them, while the player's own offence
            // and defence are not touched here.
            std::vector<ItemBaseStat> stats{{ItemBaseAbility::ITEM_AP, 24.0f},
                                            {ItemBaseAbility::ITEM_DP, 63.0f},
                                            {ItemBaseAbility::DMGED_BY_ONHIT, -6.0f}};
            info->p_stat()->UpdateStat(&stats);
        }
        break;
    case Act::ShowEquipWeapon:
        // Works on the highlight made earlier in the same step and does nothing without one. The
        // copied slot is given the weapon explicitly, and its button sprite is hidden in the copy
        // alone.
        if (engine::SceneObject* copy = _lastCopy.Get())
        {
            if (auto* slot = copy->GetComponent<CharInfoEquipItem>();
                slot != nullptr && player != nullptr && player->equipments)
            {
                if (const M::FieldItem* weapon = player->equipments->Weapon())
                    slot->SetItemInfo(*weapon, true);
            }
            SetShown(QeObjectFinder::FindChild(copy, "Spr_Button"), false);
        }
        break;
    case Act::CopyMakeTree:
        if (engine::SceneObject* tree = FindDecoration(PanelObject<Ingame_MakeItem>(), {"MakeTree"}))
        {
            engine::SceneObject* copy = FocusUI(tree, true);
            // Only the copy loses its box; the crafting panel's own tree keeps it.
            if (copy != nullptr)
                SetShown(QeObjectFinder::FindChild(copy, "Box"), false);
        }
        break;
    case Act::FieldInfo:
        if (Ingame::inst != nullptr)
            Ingame::inst->game().SetFieldInfo(std::vector<int32_t>{11, 16, 18, 20},
                                              std::vector<int32_t>{1, 3, 12, 17}, {}, 3);
        break;
    case Act::CopyNavigator:
        if (engine::SceneObject* navigator = PanelObject<Ingame_TreeNavigator>())
        {
            engine::SceneObject* copy = FocusUI(navigator, true);
            // Our navigator calls its list's panel "TreeListPanel".
            if (engine::SceneObject* part =
                    copy != nullptr ? FindDecoration(copy, {"panel", "TreeListPanel"}) : nullptr)
            {
                if (auto* panel = part->GetComponent<engine::ui::UIPanel>())
                {
                    panel->SetSortingOrder(panel->Depth());
                    panel->SetSortingLayerName("Top");
                }
            }
        }
        break;
    case Act::HideCorpseSlot:
    case Act::ShowCorpseSlot:
        // Both actions share this code and the act decides between hiding and showing. The slot
        // named in the text is changed in the corpse panel itself, so it has to happen before a
        // copy is made if the copy should show it.
        if (engine::SceneObject* corpse = PanelObject<Ingame_Corpse>())
            SetShown(QeObjectFinder::FindChild(corpse, action.text), action.act == Act::ShowCorpseSlot);
        break;
    case Act::CopyAtScaleOne:
        if (engine::SceneObject* copy = _lastCopy.Get())
            copy->SetLocalScale(engine::Vector3::One());
        break;
    case Act::AliveCount:
        if (hud != nullptr)
            hud->SetAliveCount(action.number);
        break;
    case Act::StartNoisy:
        StartNoisyUI();
        break;
    case Act::StartGunShot:
        StartGunShotUI();
        break;
    case Act::StopRoutines:
        // Ends the alarms, which would otherwise go on. It also ends a WaitActive or WaitHeali
        // still running, and its Done would then not be called, so use it when no step depends on
        // such a wait.
        StopAllRoutines();
        break;
    case Act::Cover:
        CoverScreen(action.value, std::move(done));
        return;
    case Act::Reveal:
        // The uncovering runs on by itself, first its delay and then its duration, while done is
        // called without waiting for it. Cover differs here: it continues when the screen is
        // covered.
        if (QeUIT_FadeInOut* fade = p_fadeInOut())
            fade->FadeOut(action.after, action.value, nullptr);
        break;
    case Act::Background:
        // The backdrop and the HUD's idea of the current place change together, as they did for
        // field 18 when the character was built.
        if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
            background->ChangeBackGround(action.number, false);
        if (hud != nullptr)
            hud->SetCurMapPlace(action.number);
        break;
    case Act::EndPrologue:
        // Returns without calling done, so nothing more of the table runs while the last story
        // plays.
        EndOfPrologue();
        return;
    }
    done();
}

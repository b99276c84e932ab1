/*
 * Binds the in-match HUD panel to its scene objects, fills it from the match state and keeps it
 * current through event subscriptions. ReadProperties stores the anchor paths, _Awake resolves
 * them together with the buttons and labels, and OnInit later fills the panel and subscribes to
 * the match's event bus. Both event token lists live in the panel and are dropped in _OnDestroy.
 * Widgets are optional: lookups may give null, and the code that uses them checks first. Team
 * modes and other modes share the same layout, and OnInit decides which of the team and navigator
 * views is shown.
 */
#include "core/QeLogger.h"
#include "core/QeUserConfig.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Tweener.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "input/CommandOverlay.h"
#include "match/GuideSeams.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/hud/Ingame_Basic.h"
#include "match/hud/Ingame_Emoji.h"
#include "match/hud/InventoryRotate.h"
#include "match/hud/PanelAllTeamPlayers.h"
#include "match/hud/PanelStatusIcon.h"
#include "match/hud/SkillEffectManager.h"
#include "match/hud/TeamScore.h"
#include "match/items/Ingame_TreeNavigator.h"
#include "match/presentation/EffectManager.h"
#include "match/presentation/SkinRenderer.h"
#include "match/presentation/result/MasteryUI.h"
#include "match/state/GameContext.h"
#include "match/state/IngameEventManager.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/state/QePlayerInfo.h"
#include "services/QeGameManager.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/popup/PopUpControl.h"
#include "ui/widgets/LobbyCustomAnchor.h"

#include <string>

namespace
{
// The team score both teams play to.
constexpr int32_t kTeamGoalScore = 20;


// One row per anchor type, matched by its full text against the AnchorType of a LobbyCustomAnchor.
// ChangeAnchors is the reader.
struct AnchorRow
{
    const char* type;
    // Used for the left and the right anchor alike, so the width comes from the offsets alone:
    // battleAttack with -104 and -4 is -4 - (-104) = 100 pixels wide, whatever the screen width.
    float relative;
    int left;
    int right;
};

// Where each cut-out anchor goes: both horizontal anchors share the relative position and take
// the two pixel offsets.
constexpr AnchorRow kCutoutAnchors[] = {
    {"AliveList", 0, 560, 860},         {"battleAttack", 1, -104, -4},     {"Btn_Navi", 0, -510, -398},
    {"Btn_Team", 0, -396, -266},        {"CharacterStatus", 0, 660, 760},  {"Chatting", 0, 660, 760},
    {"CombatCommand", 1, -251, -149},   {"corpseGet", 0, 378, 478},        {"corpseItem", 0, 386, 486},
    {"EventEffect", 0, 215, 355},       {"Exhaust", 0, -165, 265},         {"fieldBtn", 1, 313, 413},
    {"fullInven", 1, 85, 185},          {"hotWater", 0, 158, 258},         {"hp", 0, -377, 277},
    {"invenCenter", 1, 414, 514},       {"invenSlot1", 1, 363, 464},       {"invenSlot2", 1, 310, 410},
    {"Inventory", 1, -250, -150},       {"LevelUp", 0, 122, 378},          {"make", 0, 176, 276},
    {"makeItemCreate", 0, -325, -225},  {"makeItemSlot", 0, -46, 60},      {"mastery", 0, -328, 228},
    {"MoveButton", 1, 283, 398},        {"navi", 0, -423, -323},           {"naviClose", 0, 431, 531},
    {"naviEn", 0, -347, -247},          {"naviInfo", 0, -387, -287},       {"naviKo", 0, -396, -296},
    {"naviOpen", 0, -235, -185},        {"PotentialButton", 1, 137, 252},  {"ProfileObject", 0, -726, -626},
    {"Rest_HP", 0, 161, 261},           {"Rest_ST", 0, 158, 258},          {"RestButton", 1, 137, 252},
    {"SkillButton", 1, -7, 108},        {"SkinShare_Capture", 0, 88, 158}, {"SkinShare_Share", 0, 88, 158},
    {"sta", 0, -244, -144},             {"StanceButton", 1, 283, 398},     {"stat", 0, -404, 304},
    {"StatAtkArrow", 0, 147, 169},      {"StatAtkLight", 0, 143, 201},     {"StatDfnArrow", 0, 201, 213},
    {"StatDfnLight", 0, 208, 266},      {"StatTwinkle", 0, 165, 239},      {"StatusIcon", 0, 768, 868},
    {"TeamPlayers", 0, -156, -1},       {"TreetNavigator", 0, 170, 270},   {"WarningWeaponMastery", 0, -244, -144},
    {"weapon", 0, -430, -330},          {"wound", 1, 80, 180},
};

// Without a match root the answer is false, so BindInfoCommand then binds chat and emoji as it
// does for an ordinary match.
bool IsAiOrTutorialMatch()
{
    if (Ingame::inst == nullptr)
        return false;
    const PlayMode mode = Ingame::inst->game().p_PlayMode();
    return mode == PlayMode::TUTORIAL || mode == PlayMode::AI;
}

} // namespace

// Paths are relative to the panel's own object. A miss logs a warning and returns null, so callers
// must check the result. Parts that may rightly be absent are looked up with Owner()->Find
// instead, which skips this warning.
engine::SceneObject* Ingame_Basic::FindChild(std::string_view path) const
{
    engine::SceneObject* found = Owner()->Find(path);
    // The layout is expected to carry every path; a HUD without one goes on without that part.
    if (found == nullptr)
        QeLogger::LogWarning("[Ingame_Basic] no child '" + std::string(path) + "'");
    return found;
}

// Null has two causes: the child is missing, which FindChild logs, or the child lacks the
// component, which passes silently. The body sits in this source file, so a widget type needed by
// another unit must be added to the explicit instantiations below or that unit fails to link.
template <class T> T* Ingame_Basic::FindWidget(std::string_view path) const
{
    engine::SceneObject* object = FindChild(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The status block binds its widgets from its own unit.
template engine::ui::UILabel* Ingame_Basic::FindWidget<engine::ui::UILabel>(std::string_view) const;
template engine::ui::UIProgressBar* Ingame_Basic::FindWidget<engine::ui::UIProgressBar>(std::string_view) const;
template engine::ui::UISprite* Ingame_Basic::FindWidget<engine::ui::UISprite>(std::string_view) const;
template MasteryUI* Ingame_Basic::FindWidget<MasteryUI>(std::string_view) const;
template SkinRenderer* Ingame_Basic::FindWidget<SkinRenderer>(std::string_view) const;

// Does nothing for a null object or one without a UIWidget, which lets the SetAlpha... methods at
// the end pass their references on unchecked.
void Ingame_Basic::SetAlpha(engine::SceneObject* object, float alpha)
{
    if (object == nullptr)
        return;
    if (auto* widget = object->GetComponent<engine::ui::UIWidget>())
        widget->SetAlpha(alpha);
}

// Accepts null and objects without a TessTweenButton, so callers can hand over a reference's Get()
// directly.
void Ingame_Basic::SetGrey(engine::SceneObject* object, bool grey)
{
    if (object == nullptr)
        return;
    if (auto* button = object->GetComponent<TessTweenButton>())
        button->GrayScale(grey, true);
}

// Only the paths are kept here; _Awake turns them into components. The result of the read is
// stored as well, because ChangeAnchors needs to tell a list that was not given from one that is
// merely empty.
void Ingame_Basic::ReadProperties(const engine::PropertyReader& read)
{
    Ingame_Panel<Ingame_Basic>::ReadProperties(read);
    std::vector<std::string> paths;
    hasCustomAnchors = read.Strings("customAnchors", paths);
    _customAnchorPaths = std::move(paths);
}

// Finds and wires the parts of the HUD that need no match data. The order matters at both ends:
// the anchor list is filled first because ChangeAnchors, the last step, walks it. Player data
// waits for OnInit.
void Ingame_Basic::_Awake()
{
    // The scene object made the scene's UI before this panel woke.
    SetOption(PanelOptions::Static);
    QeGameManager::Instance().p_modeStatus(QeE_GAME_MODE::PLAYING);
    for (const std::string& path : _customAnchorPaths)
    {
        engine::SceneObject* object = Owner()->Find(path);
        LobbyCustomAnchor* anchor = object != nullptr ? object->GetComponent<LobbyCustomAnchor>() : nullptr;
        // A path that finds nothing still adds an empty entry, so entries stay in step with the
        // configured paths. ChangeAnchors skips the empty ones.
        customAnchors.emplace_back(anchor);
    }

    BindInfoCommand();
    BindCommands();
    _infoInventory = FindChild("Inventory");
    // Slots count from 1, and the full marks start hidden.
    for (int32_t slot = 1; slot <= maxInventoryCount; ++slot)
    {
        // The zero is literal text, not padding: slot 3 gives Inven_03, while slot 10 would give
        // Inven_010. A larger slot count therefore depends on how the layout names its slots.
        const std::string path = "Inventory/InvenSlots/Inven_0" + std::to_string(slot) + "/Spr_InvenFull";
        if (engine::SceneObject* mark = FindChild(path))
            mark->SetActive(false);
    }
    BindCharacterStatus();
    _fieldCommand = FindChild("FieldCommand");
    _combatCommand = FindChild("CombatCommand");
    // The parent of the quick button is kept so that InitButtons can hide the whole group at once.
    if (_fieldCommand)
        _quickAndRememberParent = _fieldCommand->Find("Buttons");
    if (auto* quick = FindWidget<TessTweenButton>("FieldCommand/Buttons/Button_Quick"))
        quick->SetClickCallback(
            []
            {
                // The rotating inventory is looked up at each press rather than captured, so it
                // may appear after this panel wakes or be gone by the time of the press.
                if (InventoryRotate* rotate = InventoryRotate::Instance())
                    rotate->PowerChangeInventoryType();
            });

    // The HUD starts out of battle: the field buttons are on and the combat command's tween is
    // played backwards.
    isBattleStatus = false;
    FieldBtnActive(true);
    if (engine::SceneObject* combat = _combatCommand.Get())
        if (auto* tween = combat->GetComponent<engine::Tweener>())
            tween->PlayReverse();

    // The debuff display is initialised before its handlers are subscribed, so no bus event can
    // reach them ahead of it.
    InitDebuffEffect();
    SubscribeDebuffHandlers();

    // The pop-up object is a sibling of this panel, hence the search from the parent. Its control
    // is registered as the shared instance before InitConnectObject runs, so code reached from
    // there can already find it.
    if (engine::SceneObject* parent = Owner()->Parent())
        if (engine::SceneObject* popUp = parent->Find("PopUp"))
            if (auto* control = popUp->GetComponent<PopUpControl>())
            {
                PopUpControl::inst(control);
                control->InitConnectObject();
            }
    // Sets the skill cut-in up now when the layout has it; otherwise it is looked for on first use.
    if (Owner()->Find("SkillEffect/SkillEffect") != nullptr)
        (void)GetSkillEffectManager();
    ChangeAnchors();
}

// Binds the info bar and the views its buttons switch. Some buttons are looked up twice on
// purpose: as a scene object, to be hidden or greyed later, and as a TessTweenButton, to receive
// the click.
void Ingame_Basic::BindInfoCommand()
{
    _infoCommand = FindChild("InfoCommand");
    _objLeftTime = FindChild("InfoCommand/LeftTime");
    _timeLeft = FindWidget<engine::ui::UILabel>("InfoCommand/LeftTime/Label_Time");
    _lbCurrentPlace = FindWidget<engine::ui::UILabel>("InfoCommand/LeftTime/Label_Place");
    _sirenIcon = FindChild("InfoCommand/LeftTime/SrirenIcon");
    // The click callbacks go through this reference and do nothing when it yields null, so a
    // button may outlive the panel.
    engine::Ref<Ingame_Basic> self(this);
    auto bind = [this, self](std::string_view path, void (Ingame_Basic::*press)())
    {
        // Returns whether the button was found. Chat and emoji keep that answer in a flag; the
        // other calls ignore it, since FindChild has already logged a missing child.
        TessTweenButton* button = FindWidget<TessTweenButton>(path);
        if (button == nullptr)
            return false;
        button->SetClickCallback(
            [self, press]
            {
                if (Ingame_Basic* hud = self.Get())
                    (hud->*press)();
            });
        return true;
    };
    bind("InfoCommand/Buttons/Btn_Alive", &Ingame_Basic::OnClickAliveList);
    bind("InfoCommand/Buttons/Btn_MyInfo", &Ingame_Basic::OnClickMyInfo);
    _aliveCountLabel = FindWidget<engine::ui::UILabel>("InfoCommand/Buttons/Btn_Alive/label");
    // AI and tutorial matches leave chat and emoji without a click handler, and their bound flags
    // are not touched. The mode is read once, while the panel wakes, so a later change of mode
    // would not rebind them.
    if (!IsAiOrTutorialMatch())
    {
        _chatBound = bind("InfoCommand/Buttons/Btn_Chat", &Ingame_Basic::OnClickChat);
        _emojiBound = bind("InfoCommand/Buttons/Emoji/Btn_Emoji", &Ingame_Basic::OnClickEmoji);
    }
    _teamViewButton = FindChild("InfoCommand/Btn_Team");
    bind("InfoCommand/Btn_Team", &Ingame_Basic::OnClickTeamPlayers);
    _navigatorViewButton = FindChild("InfoCommand/Btn_Navi");
    bind("InfoCommand/Btn_Navi", &Ingame_Basic::OnClickNavigator);
    _searchCollider = FindChild("SearchCollider");
    _teamScore = FindChild("TeamScore");
    _teamDesc = FindWidget<engine::ui::UILabel>("TeamDesc/desc");
    _tagSlayer = FindChild("TeamTagSlayer");
    _teamView = FindChild("TeamPlayers");
    _navigatorView = FindChild("TreetNavigator");
}

// Called from both _Awake and OnInit. The empty-list test makes the second call harmless when the
// first one succeeded; when there was no match root yet, the second call does the work. Without
// that test each debuff event would be handled twice.
void Ingame_Basic::SubscribeDebuffHandlers()
{
    if (Ingame::inst == nullptr || !_debuffSubscriptions.empty())
        return;
    IngameEventManager& bus = Ingame::inst->eventManager();
    // These handlers capture the bare panel pointer, so the returned tokens must be kept and then
    // dropped no later than the panel itself.
    _debuffSubscriptions.push_back(
        bus.OnStatusEffectActivated.Subscribe([this](StatusEffectContext* effect) { CheckDebugEffect(effect); }));
    _debuffSubscriptions.push_back(
        bus.OnStatusEffectDeactivated.Subscribe([this](int32_t id) { RemoveDebufMsg(id); }));
    _debuffSubscriptions.push_back(bus.OnFieldStatusActivated.Subscribe(
        [this](const Varnholt::Model::FieldStatusNoti& noti) { CheckFieldDebugEffect(noti); }));
    _debuffSubscriptions.push_back(bus.OnFieldStatusDeactivated.Subscribe(
        [this](const Varnholt::Model::FieldStatusNoti& noti) { RemoveFieldDebufMsg(noti); }));
    _debuffSubscriptions.push_back(
        bus.OnFieldEffectForceDeactivated.Subscribe([this] { RemoveForceFieldDebufMsg(); }));
    _debuffSubscriptions.push_back(bus.OnResetStatus.Subscribe(
        [this](const std::vector<Varnholt::Model::SkillStatus>& skills,
               const std::vector<Varnholt::Model::StatusEffect>& effects) { RemoveMsgAll(skills, effects); }));
}

// Needs a live match root, which OnInit checks before calling. Unlike SubscribeDebuffHandlers it
// has no guard against a second call, which would add a second set of handlers and run each of
// them twice per event.
void Ingame_Basic::SubscribeEvents()
{
    IngameEventManager& bus = Ingame::inst->eventManager();
    auto& s = _subscriptions;
    s.push_back(bus.OnEquipmentsUpdated.Subscribe(
        [this](const Varnholt::Model::Equipments* equipments) { UpdateEquipments(equipments); }));
    s.push_back(bus.OnUpdateInventory.Subscribe(
        [this](const Varnholt::Model::Inventory* inventory) { UpdateInventory(inventory); }));
    s.push_back(bus.OnUpdateCharacterHealth.Subscribe([this](float delta, float current, float max)
                                                      { OnUpdateCharacterHealth(delta, current, max); }));
    s.push_back(bus.OnUpdateCharacterStamina.Subscribe([this](float delta, float current, float max)
                                                       { OnUpdateCharacterStamina(delta, current, max); }));
    s.push_back(bus.OnUpdateCharacterLevelAndExp.Subscribe([this](int32_t level, float exp, bool isLevelUp)
                                                           { OnUpdateCharacterLevelAndExp(level, exp, isLevelUp); }));
    s.push_back(bus.OnUpdateCharacterStance.Subscribe([this](CharacterStance stance) { UpdateCharacterStance(stance); }));
    s.push_back(bus.OnUpdateBattleAbility.Subscribe([this](float offence, float defence)
                                                    { UpdateBattleAbility(offence, defence); }));
    s.push_back(bus.OnUpdateSkillStatus.Subscribe([this](CharacterSkillContext* context) { OnUpdateSkillStatus(context); }));
    s.push_back(bus.OnStartSkillCooltime.Subscribe(
        [this](const SkillData* skill, float cooltime, float initial, int32_t stack, int32_t maxStack)
        { OnStartButtonCooltime(skill, cooltime, initial, stack, maxStack); }));
    s.push_back(bus.OnChangeSkillButton.Subscribe([this](const SkillData* skill, std::string name, std::string icon)
                                                  { OnChangeSkillButton(skill, name, icon); }));
    s.push_back(bus.OnUseItem.Subscribe([this](const ItemData* item, float hp, float st) { ResultUseItem(item, hp, st); }));
    s.push_back(bus.OnUpdateBattle.Subscribe([this] { ReplaceAttackButtons(); }));
    s.push_back(bus.OnUpdateEquipFamiliarity.Subscribe([this](QeE_WEAPON_TYPE type, float familiarity)
                                                       { SetFamiliarity(type, familiarity); }));
    // The field status and status effect events also feed the debuff messages through the other
    // token list. Here they only switch buttons, so a change to one of these events affects two
    // handlers.
    s.push_back(bus.OnFieldStatusActivated.Subscribe(
        [this](const Varnholt::Model::FieldStatusNoti& noti) { DisableRestButton(noti); }));
    s.push_back(bus.OnFieldStatusDeactivated.Subscribe(
        [this](const Varnholt::Model::FieldStatusNoti& noti) { EnableRestButton(noti); }));
    s.push_back(bus.OnFieldEffectForceDeactivated.Subscribe([this] { EnableForceRestButton(); }));
    s.push_back(bus.OnStatusEffectActivated.Subscribe([this](StatusEffectContext* effect) { OnDisableBtn(effect); }));
    s.push_back(bus.OnStatusEffectDeactivated.Subscribe([this](int32_t id) { OnEnableBtn(id); }));
    s.push_back(bus.OnUpdateHealthStatus.Subscribe([this](Varnholt::Model::HealthStatus status) { SetStatus(status); }));
    s.push_back(bus.OnAnimationUpdate.Subscribe([this](std::string clip) { PlayMotion(clip); }));
    s.push_back(bus.OnAnimationSetTrigger.Subscribe([this](std::string name) { PlayTrigger(name); }));
    // A change in the enemy data may move the slayer role, so the tag is worked out again from the
    // player's own entry.
    s.push_back(bus.OnEnemyUpdated.Subscribe([this] { SetSlayer(); }));
}

// Runs the steps that need the match: fill from the current state, subscribe for later changes,
// then arrange the HUD for the play mode. With no match root it stops early, leaving the siren
// icon grey, the remember button off and the match events unsubscribed.
void Ingame_Basic::OnInit()
{
    IngamePanelManager::Instance().deactiveAllPopupPanel();
    QePlayerInfo::Instance().BackKeyStatusInScence = BackKeyStatus::NONE;
    SetGrey(_sirenIcon.Get(), true);
    SetRememberButton(false, 0);
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("[Ingame_Basic] no match root at the first frame: the HUD stays unbound");
        return;
    }
    PlayerContext& player = Ingame::inst->player();
    GameContext& game = Ingame::inst->game();
    // Only a player with a field character outside a scripted guided match is filled from the
    // match state. In the other cases those parts keep what _Awake left until an event updates
    // them.
    const bool fill = player.fieldCharacter.has_value() && !GuidedMatch::isScripted;
    if (fill)
    {
        const auto& inventory = player.fieldCharacter->inventory;
        // A character without an inventory counts as capacity 0, and UpdateInventory receives null
        // instead of a reference to an empty optional.
        initInventoryItems(inventory ? inventory->capacity : 0);
        UpdateInventory(inventory ? &*inventory : nullptr);
    }
    if (EffectManager* effects = EffectManager::Instance())
    {
        effects->StopLantern();
        effects->StopAttackEffect();
    }
    if (Ingame_TreeNavigator* navigator = Ingame_TreeNavigator::Instance())
        navigator->Init();
    if (fill)
    {
        const auto& inventory = player.fieldCharacter->inventory;
        initInventoryItems(inventory ? inventory->capacity : 0);
        UpdateInventory(inventory ? &*inventory : nullptr);
        // Equipments are optional too, and their absence is passed on as null.
        UpdateEquipments(player.equipments ? &*player.equipments : nullptr);
        InitFieldCharacter(*player.fieldCharacter);
        // This getter also serves layouts where the cut-in was not found in _Awake, since it looks
        // again on first use. Null means there is no cut-in to give the skin to.
        if (SkillEffectManager* cutIn = GetSkillEffectManager())
            cutIn->SetCharacter(player.fieldCharacter->activeCharacterSkinType);
        SetStatus(player.fieldCharacter->characterHealthStatus);
    }
    // No handler subscribed here carries the alive count, so the first value has to be set
    // directly.
    SetAliveCount(game.GetAliveCount());
    // A root made after creation missed the debuff handlers; they still come first.
    SubscribeDebuffHandlers();
    // Subscribing comes after the fill, so the starting state is in place before the first event
    // changes it.
    SubscribeEvents();

    if (_teamDesc)
        _teamDesc->SetText("");
    // Sets the team button for either kind of mode, which is why it stands before the early return
    // below.
    InitButtons(game.p_PlayMode());
    if (!PlayModeExtension::IsTeamMode(game.p_PlayMode()))
    {
        if (_teamScore)
            _teamScore->SetActive(false);
        // Selects the navigator view. Its button is then hidden, because with no team view there
        // is nothing to switch between.
        SetButtonTeamNavi(false);
        if (_tagSlayer)
            _tagSlayer->SetActive(false);
        if (_navigatorViewButton)
            _navigatorViewButton->SetActive(false);
        // Without its button the navigator's key hint would name a key beside nothing.
        if (const CommandOverlay* overlay = CommandOverlay::Instance())
            if (engine::ui::UILabel* hint = overlay->GetLabel("navigation"))
                hint->Owner()->SetActive(false);
        return;
    }
    // From here on the match is a team mode: the team view opens first and the navigator waits
    // behind its button.
    SetSlayer();
    SetButtonTeamNavi(true);
    if (_teamScore)
        _teamScore->SetActive(true);
    // The cast gives null when the running game is not a team context. The team view and score
    // object are then still shown, but the scores and the team inventory are not filled in.
    if (const TeamGameContext* team = Ingame::inst->game().Casting<TeamGameContext>())
    {
        if (TeamScore* board = _teamScore ? _teamScore->GetComponent<TeamScore>() : nullptr)
            board->Init(team->GetTeamNumber(), team->GetOtherTeamNumber(), kTeamGoalScore, team->GetMyTeamScore(),
                        team->GetOtherTeamScore());
        if (PanelAllTeamPlayers* teamPanel = PanelAllTeamPlayers::Instance())
            teamPanel->UpdateTeamInventory(team->GetTeamInventory());
    }
}

// Places the status icons again once the panel has opened; without an icon panel there is nothing
// to do.
void Ingame_Basic::OnOpened()
{
    if (PanelStatusIcon* icons = PanelStatusIcon::Instance())
        icons->Reposition();
}

// The handlers hold a bare pointer to this panel, so the tokens must go before it does; otherwise
// a later event would call into a destroyed object.
void Ingame_Basic::_OnDestroy()
{
    // Both lists are tokens: a bus dropped with its root has nothing left to remove.
    _subscriptions.clear();
    _debuffSubscriptions.clear();
}

// Moves the HUD parts to the positions meant for a display with a cut-out. On other displays it
// returns before looking at the list, so a missing anchor list is reported only where it matters.
// Anchors whose type has no row keep their layout position.
void Ingame_Basic::ChangeAnchors()
{
    if (!QeUserConfig::Instance().GetDisplayCutout())
        return;
    if (!hasCustomAnchors)
    {
        QeLogger::LogError("[Ingame_Basic.ChangeAnchors] customAnchors is null");
        return;
    }
    for (const engine::Ref<LobbyCustomAnchor>& entry : customAnchors)
    {
        LobbyCustomAnchor* anchor = entry.Get();
        if (anchor == nullptr)
            continue;
        const std::string& type = anchor->AnchorType;
        // This type sets eight values, which a table row with one relative position and two
        // offsets cannot hold, so it is handled apart.
        if (type == "ActionLog")
        {
            anchor->SetAnchor(0.5f, 0.5f, 0.0f, 0.0f, -50, 50, 80, 180);
            continue;
        }
        // Whole names are compared, case included, so "navi" does not match "naviOpen". The first
        // matching row wins, and a duplicate further down would never be used.
        for (const AnchorRow& row : kCutoutAnchors)
            if (type == row.type)
            {
                // For battleAttack this becomes SetAnchor(1, 1, -104, -4): both sides hang on the
                // same point.
                anchor->SetAnchor(row.relative, row.relative, row.left, row.right);
                break;
            }
    }
}

// The count is stored even when the label is missing. The placeholder takes the number, so 12
// reads "12명", with the Korean counter for people.
void Ingame_Basic::SetAliveCount(int32_t count)
{
    _aliveCount = count;
    if (_aliveCountLabel)
        _aliveCountLabel->SetText(LocalizationDB::StringFormat("{0}명", count));
}

// Blanks the label whatever the flag says and leaves _aliveCount alone. The text returns with the
// next SetAliveCount.
void Ingame_Basic::SetGrayScaleAliveBtn(bool /*flagGray*/)
{
    if (_aliveCountLabel)
        _aliveCountLabel->SetText("");
}

void Ingame_Basic::InitButtons(PlayMode mode)
{
    if (_teamViewButton)
        _teamViewButton->SetActive(PlayModeExtension::IsTeamMode(mode));
    // Both conditions are needed: a tutorial that is not scripted keeps the quick and remember
    // buttons.
    if (mode == PlayMode::TUTORIAL && GuidedMatch::isScripted && _quickAndRememberParent)
        _quickAndRememberParent->SetActive(false);
}

// Called at the start of a team match and again on each enemy update, so it checks the root and
// the mode itself. When the player's own nickname has no entry, the tag stays as it was rather
// than being hidden.
void Ingame_Basic::SetSlayer()
{
    if (Ingame::inst == nullptr || !PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode()))
        return;
    const Varnholt::Model::EnemyInfomation* own =
        Ingame::inst->game().GetEnemyInfomation(Ingame::inst->player().GetMyNickname());
    if (own != nullptr && _tagSlayer)
        _tagSlayer->SetActive(own->isSlayer);
}

// Keeps the two views exclusive: true shows the team list and hides the navigator, false the
// reverse. The button of the open view is in colour and the other one is grey. Change the views
// through this method so that views and buttons stay in step.
void Ingame_Basic::SetButtonTeamNavi(bool isTeamView)
{
    if (_teamView)
        _teamView->SetActive(isTeamView);
    SetGrey(_teamViewButton.Get(), !isTeamView);
    if (_navigatorView)
        _navigatorView->SetActive(!isTeamView);
    SetGrey(_navigatorViewButton.Get(), isTeamView);
}

void Ingame_Basic::OnClickTeamPlayers()
{
    SetButtonTeamNavi(true);
}

// In team modes the team panel's log is cleared before its view is hidden; other modes go straight
// to the switch.
void Ingame_Basic::OnClickNavigator()
{
    if (Ingame::inst != nullptr && PlayModeExtension::IsTeamMode(Ingame::inst->game().p_PlayMode()))
        if (PanelAllTeamPlayers* team = PanelAllTeamPlayers::Instance())
            team->ClearLog();
    SetButtonTeamNavi(false);
}

// The emoji choice is its own panel; the button opens and closes its picker.
void Ingame_Basic::OnClickEmoji()
{
    // Counts the press before the panel is looked up, so presses without an emoji panel count as
    // well.
    ++_emojiClicks;
    if (Ingame_Emoji* emoji = Ingame_Emoji::Instance())
        emoji->OpenSelectEmoji();
    else
        QeLogger::LogWarning("[Ingame_Basic.OnClickEmoji] no emoji panel");
}

// Acts on the widget of the panel's own object, while the setters below each act on one section. A
// section that was not found is skipped by SetAlpha.
void Ingame_Basic::SetAlphaBasicPanel(float alpha)
{
    SetAlpha(Owner(), alpha);
}
void Ingame_Basic::SetAlphaInfoCommandPanel(float alpha)
{
    SetAlpha(_infoCommand.Get(), alpha);
}
void Ingame_Basic::SetAlphaSearchCollider(float alpha)
{
    SetAlpha(_searchCollider.Get(), alpha);
}
void Ingame_Basic::SetAlphaInventory(float alpha)
{
    SetAlpha(_infoInventory.Get(), alpha);
}
void Ingame_Basic::SetAlphaCharacterStatus(float alpha)
{
    SetAlpha(_infoStatus.Get(), alpha);
}
void Ingame_Basic::SetAlphaFieldCommand(float alpha)
{
    SetAlpha(_fieldCommand.Get(), alpha);
}
void Ingame_Basic::SetAlphaCombatCommand(float alpha)
{
    SetAlpha(_combatCommand.Get(), alpha);
}

/*
 * Fills the loadout panel that the game-ready and tournament screens share: the mode title, the
 * help and tip buttons and four choice blocks. Init binds everything once and depends on the
 * screen id, because the two layouts place their buttons differently. UpdateData then reads the
 * play mode from the player state, sets title and buttons by it, passes the refresh to each block
 * and ends with the currency counters. Pieces that were not found stay as empty references, and
 * the later steps skip them.
 */
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "data/text/lookups/PlayModeLookups.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/matchmaking/NormalMatchingModeExt.h"
#include "lobby/matchmaking/QeUIL_GameReady_Booster.h"
#include "lobby/matchmaking/QeUIL_GameReady_Perk.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_Tournament.h"
#include "model/records/LeagueExtension.h"
#include "model/records/PlayMode.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIL_Guide_Popup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

namespace M = Varnholt::Model;

namespace
{

// Accepts a null parent, so lookups can be chained; the failure is logged with "(none)" as the
// parent's name and null is returned.
engine::SceneObject* Child(engine::SceneObject* parent, const char* name)
{
    engine::SceneObject* child = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (child == nullptr)
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("(none)")) +
                           " : " + name);
    return child;
}

// Returns the object's component, adding one if the layout has none. A null object gives null,
// which lets the result of Child be passed straight in.
template <class T> T* ComponentOf(engine::SceneObject* object)
{
    if (object == nullptr)
        return nullptr;
    T* component = object->GetComponent<T>();
    return component != nullptr ? component : object->AddComponent<T>();
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    // Null when the overlay does not exist, is of another type or has no bar; RefreshGoods then
    // does nothing.
    auto* overlay =
        dynamic_cast<QeUIL_LobbyGlobalUI*>(QeUIManager::Instance().FindGlobalUI(QeE_UI_SCENE::G_LobbyGlobalUI));
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

void RefreshGoods()
{
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
}

// The title of a rank match in a promotion series, by the league it is played from; null keeps
// the title as it was.
const char* PromotionTitle(M::League league)
{
    // Each key names the league the series leads to, not the one the player is in: FOX1 gives the
    // Wolf title and BEAR1 the Dragon title. A league not listed here falls to null.
    switch (league)
    {
    case M::League::FOX1:
        return "Promotion_System_Division_Wolf";
    case M::League::WOLF1:
        return "Promotion_System_Division_Lion";
    case M::League::LION1:
        return "Promotion_System_Division_Bear";
    case M::League::BEAR1:
        return "Promotion_System_Division_Dragon";
    default:
        return nullptr;
    }
}

} // namespace

void QeUIL_GameReadySetting::Init(QeE_UI_SCENE scene)
{
    _scene = scene;
    _titleObj = Child(Owner(), "Title");
    engine::SceneObject* label = _titleObj ? Child(_titleObj.Get(), "Label_Title") : nullptr;
    // If the label is missing, _titleLabel stays empty and UpdateModeTitle returns early, while
    // the blocks below are still set up.
    if (label != nullptr)
        _titleLabel = label->GetComponent<engine::ui::UILabel>();
    engine::Ref<QeUIL_GameReadySetting> self(this);
    // Wires one button to one method of the panel. The click handler copies the reference and
    // checks it on each click, so a click after the panel is gone does nothing. The helper may
    // hold self by reference because it is used just within Init.
    auto wire = [&self](engine::SceneObject* parent, const char* name, void (QeUIL_GameReadySetting::*action)())
    {
        return QeUIButton::EventClick(parent, name,
                                      [self, action]
                                      {
                                          if (QeUIL_GameReadySetting* panel = self.Get())
                                              (panel->*action)();
                                      });
    };
    // The tournament layout has its buttons directly under "Title" and has a close button but no
    // help button. The other layout keeps help and tip under the title label. In the tournament
    // case _helpBtnObj therefore stays empty, and UpdateData's call for it has no effect.
    if (scene == QeE_UI_SCENE::L_Tournament)
    {
        _tipBtnObj = wire(_titleObj.Get(), "Btn_Tip", &QeUIL_GameReadySetting::OnClick_Btn_Tip);
        (void)wire(_titleObj.Get(), "Btn_Close", &QeUIL_GameReadySetting::OnClick_Btn_Close);
    }
    else
    {
        _helpBtnObj = wire(label, "Btn_Help", &QeUIL_GameReadySetting::OnClick_Btn_Help);
        _tipBtnObj = wire(label, "Btn_Tip", &QeUIL_GameReadySetting::OnClick_Btn_Tip);
    }
    _matchingSettingObj = Child(Owner(), "MatchingSetting");
    engine::SceneObject* setting = _matchingSettingObj.Get();
    // Without this object there is nowhere to look for the blocks; their references stay empty, so
    // UpdateData still handles the title and the buttons.
    if (setting == nullptr)
        return;
    _perk = ComponentOf<QeUIL_GameReady_Perk>(Child(setting, "Perk"));
    _potential = ComponentOf<QeUIL_GameReady_Potential>(Child(setting, "Potential"));
    _booster = ComponentOf<QeUIL_GameReady_Booster>(Child(setting, "Booster"));
    _supplyBox = ComponentOf<QeUIL_GameReady_SupplyBox>(Child(setting, "SupplyBox"));
    if (QeUIL_GameReady_Perk* perk = _perk.Get())
        perk->Init();
    if (QeUIL_GameReady_Potential* potential = _potential.Get())
        potential->Init();
    if (QeUIL_GameReady_Booster* booster = _booster.Get())
        booster->Init();
    if (QeUIL_GameReady_SupplyBox* supplyBox = _supplyBox.Get())
        supplyBox->Init();
}

void QeUIL_GameReadySetting::UpdateData()
{
    UpdateModeTitle();
    const PlayMode mode = QePlayerInfo::Instance().p_PlayMode;
    SetActive(_helpBtnObj, PlayModeExtension::IsTeamMode(mode));
    // These are the two modes for which OnClick_Btn_Tip has a text. A mode added here needs a
    // branch there too, or its button would do nothing.
    SetActive(_tipBtnObj, mode == PlayMode::NORMAL || mode == PlayMode::TOURNURMENT);
    if (QeUIL_GameReady_Perk* perk = _perk.Get())
        perk->UpdateData();
    if (QeUIL_GameReady_Potential* potential = _potential.Get())
        potential->UpdateData();
    if (QeUIL_GameReady_Booster* booster = _booster.Get())
        booster->UpdateData(this);
    if (QeUIL_GameReady_SupplyBox* supplyBox = _supplyBox.Get())
        supplyBox->UpdateData(this);
    // The refresh stays behind the block updates, so the counters end on the account's amounts
    // whatever the blocks did before.
    RefreshGoods();
}

// Picks the title from the play mode. Most modes have a fixed text key; a rank match also depends
// on a running promotion series, and a tournament on its stage and league border.
void QeUIL_GameReadySetting::UpdateModeTitle()
{
    engine::ui::UILabel* label = _titleLabel.Get();
    if (label == nullptr)
        return;
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const PlayMode mode = player.p_PlayMode;
    switch (mode)
    {
    case PlayMode::HIDDEN:
        label->SetText(LocalizationDB::Dynamic("LOBBY_START_STATUS_03"));
        return;
    case PlayMode::AI:
        label->SetText(LocalizationDB::Dynamic("LOBBY_START_STATUS_06"));
        return;
    case PlayMode::NORMAL:
        label->SetText(LocalizationDB::Dynamic("LOBBY_START_STATUS_02"));
        return;
    case PlayMode::RANK:
    {
        if (!player.p_upgradeLeagueInfo)
        {
            label->SetText(LocalizationDB::Dynamic("LOBBY_START_STATUS_01"));
            return;
        }
        // With no user the league is NONE, which has no promotion key, so the label is left alone.
        // For a user in WOLF1 the key is "Promotion_System_Division_Lion".
        const M::League league = player.p_user() != nullptr ? player.p_user()->league : M::League::NONE;
        if (const char* key = PromotionTitle(league))
            label->SetText(LocalizationDB::Dynamic(key));
        return;
    }
    case PlayMode::TEAM:
        label->SetText(LocalizationDB::Dynamic("LOBBY_START_STATUS_04"));
        return;
    case PlayMode::TEAM_PRIVATE:
        label->SetText(LocalizationDB::Dynamic("LOBBY_START_STATUS_05"));
        return;
    case PlayMode::TOURNURMENT:
    {
        const QeTournamentManager& tournament = QeTournamentManager::Instance();
        // The stage name is localized first and then goes into the label's pattern as its first
        // value, followed by the name of the selected league border.
        const std::string stage =
            LocalizationDB::Dynamic(tournament.IsFinalStage() ? "TOURNAMENT_FINAL" : "TOURNAMENT_PRELIMINARY");
        label->SetText(LocalizationDB::StringFormat("TOURNAMENT_READY_LABEL_01", stage,
                                                    M::LeagueBorderLookups::GetName(
                                                        tournament.p_selectedLeagueBorder())));
        return;
    }
    default:
        // Modes without a case of their own take their name from the lookup table, so a new mode
        // still gets a title.
        label->SetText(PlayModeLookups::GetName(mode));
        return;
    }
}

void QeUIL_GameReadySetting::OnDisable() { RefreshGoods(); }

void QeUIL_GameReadySetting::OnClick_Btn_Help()
{
    if (auto* guide = QeUIPopupManager::Instance().p_guide())
        guide->SetData(QeUIL_Guide_Popup::QeE_TYPE::TeamGuide);
    else
        QeLogger::LogError("[QeUIL_GameReadySetting] the guide popup cannot be made");
}

// Shows a tooltip at the tip button. In normal mode it describes a tier that fits the player's
// league, in a tournament it is a fixed text, and in other modes nothing is shown.
void QeUIL_GameReadySetting::OnClick_Btn_Tip()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    std::string text;
    if (player.p_PlayMode == PlayMode::NORMAL)
    {
        const M::League league = player.p_user() != nullptr ? player.p_user()->league : M::League::NONE;
        const std::vector<M::NormalMatchingMode> tiers = M::LeagueExtension::GetDifficulty(league);
        // This check has to come before back(), which is undefined on an empty vector.
        if (tiers.empty())
        {
            QeLogger::Log("[QeUIL_GameReadySetting] OnClick_Btn_Tip : the league has no normal tiers");
            return;
        }
        // The league may allow several tiers; the last one in the list is the one described. For a
        // list {A, B} the tooltip is about B.
        const M::NormalMatchingMode tier = tiers.back();
        // With the name X, the description Y and the league text Z, the first line reads "X: Y"
        // and Z stands on the second line between the bracket tags.
        text = engine::Format("{0}: {1}\n[4BAFEFFF]{2}[-]", NormalMatchingModeExt::GetName(tier),
                                            NormalMatchingModeExt::GetModeDesc(tier),
                                            NormalMatchingModeExt::GetLeagueDesc(tier));
    }
    else if (player.p_PlayMode == PlayMode::TOURNURMENT)
    {
        text = LocalizationDB::Dynamic("TOURNAMENT_TOOLTIP_03");
    }
    else
    {
        return;
    }
    if (auto* tooltip = QeUIManager::Instance().p_tooltipBox())
        tooltip->ShowMessage(std::string(), text, _tipBtnObj.Get(), E_DIRECTION::BottomLeft);
}

void QeUIL_GameReadySetting::OnClick_Btn_Close()
{
    // Hiding the panel leads to OnDisable, which refreshes the counters, so no refresh is needed
    // here. The tournament screen is told afterwards, when the panel is already inactive.
    Owner()->SetActive(false);
    if (QeUIL_Tournament* screen = QeUIManager::Instance().p_tournament())
        screen->ClosedGameReadySetting();
}

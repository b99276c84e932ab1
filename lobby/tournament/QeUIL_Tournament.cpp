/*
 * Draws the tournament screen from the tournament manager's state and leads the player from
 * choosing a mode to entering match-making. A part being shown calls UpdateData, which draws tier,
 * rank and mode and starts a status routine that rewrites the count-down about once a second. When
 * the participant status changes, that routine asks for a new summary, which ends in a redraw or a
 * change of part. Starting takes two steps: a server check that swaps the information for the
 * game-ready panel, then the start button, which sends the entry over the matching socket. Replies
 * come later, so callbacks look the screen up again through a Ref.
 */
#include "lobby/tournament/QeUIL_Tournament.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeTimer.h"
#include "core/StringUtil.h"
#include "data/lookups/QeTournamentModeLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/WidgetTweens.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBasicSprite.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/matchmaking/MatchingSocket.h"
#include "lobby/matchmaking/QeNetworkManager.h"
#include "lobby/matchmaking/QeUIL_GameReadySetting.h"
#include "lobby/matchmaking/QeUIL_GameReady_Booster.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "lobby/tournament/QeUIL_TournamentParts.h"
#include "lobby/tournament/QeUIL_Tournament_SelectMode_Popup.h"
#include "match/GuideSeams.h"
#include "model/records/LeagueExtension.h"
#include "model/records/PlayMode.h"
#include "model/records/User.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/TournamentApi.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIL_Guide_Popup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <chrono>

namespace
{
namespace M = Varnholt::Model;
using Status = TournamentParticipantStatus;

QeTournamentManager& Manager()
{
    return QeTournamentManager::Instance();
}

// Skips the call when the object's own flag already has the wanted value, so repeated redraws do
// not switch it again. Null is accepted, which lets callers pass in the result of a failed
// look-up.
void SetActive(engine::SceneObject* object, bool active)
{
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

// Works on the scene object that owns the widget, so hiding a label switches off its whole object.
// A Ref that resolves to nothing is ignored.
template <class T> void SetActive(const engine::Ref<T>& widget, bool active)
{
    if (T* found = widget.Get())
        SetActive(found->Owner(), active);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* found = label.Get())
        found->SetText(text);
}

// Searches for the label at every call and keeps no reference, which suits captions that seldom
// change. A null parent is accepted because callers pass in the result of EventClick or FindChild
// directly.
void SetLabel(engine::SceneObject* parent, std::string_view name, const std::string& text)
{
    if (parent == nullptr)
        return;
    if (auto* label = QeObjectFinder::FindComponent<engine::ui::UILabel>(parent, name, false))
        label->SetText(text);
}

void ShowOkBox(const char* key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
}

// Having no current matching UI counts as not matching. Mode changes and entry checks both stop
// here while the matching UI reports that it is waiting.
bool MatchingInProgress()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(true);
}

std::string StageName()
{
    return LocalizationDB::Dynamic(Manager().IsFinalStage() ? "TOURNAMENT_FINAL" : "TOURNAMENT_PRELIMINARY");
}

// The file name of the mode's picture: the featured character's figure, the mage's beast.
const char* PictureOf(int32_t mode)
{
    // A non-null result also permits UpdateMode to use the mode as an index into _modePictures.
    // That array has 5 slots, ending at index 4, so a case for mode 5 needs a longer array as
    // well.
    switch (mode)
    {
    case 1:
        return "CharFull_00101";
    case 2:
        return "CharFull_00901";
    case 3:
        return "MobFull_009";
    case 4:
        return "CharFull_04701";
    default:
        return nullptr;
    }
}

constexpr int64_t kWholeSecond = 1;
int64_t WholeSeconds(std::chrono::system_clock::duration span)
{
    // The cast cuts toward zero: 59.9 seconds gives 59, and -0.4 gives 0. Dividing by
    // kWholeSecond, which is 1, leaves the count unchanged.
    return std::chrono::duration_cast<std::chrono::seconds>(span).count() / kWholeSecond;
}
} // namespace

void QeUIL_Tournament::Register()
{
    QeUIManager& ui = QeUIManager::Instance();
    ui.RegisterSceneUI<QeUIL_Tournament>(QeE_UI_SCENE::L_Tournament, "UIL_Tournament");
    // PartForState is static and reads the manager alone, so the hook can be asked before a screen
    // object exists.
    ui.Hooks().tournamentPart = &QeUIL_Tournament::PartForState;
}

QeE_UI_PART QeUIL_Tournament::PartForState()
{
    QeTournamentManager& manager = Manager();
    const auto& summary = manager.p_summary();
    // An ended tournament, a missing summary and a player who has not taken part all lead to the
    // league cards. This test also guards the next one, which reads the summary without checking
    // it again.
    if (manager.IsEnd() || !summary || !summary->IsParticipated())
        return QeE_UI_PART::L_Tournament_Preliminary;
    // A stage 1 participant whom the manager reports as dropped out goes back to the league cards.
    // The remaining participants get the final part, whatever number their current stage has.
    if (summary->IsParticipated(1) && manager.IsDropOutForPrevStage())
        return QeE_UI_PART::L_Tournament_Preliminary;
    return QeE_UI_PART::L_Tournament_Final;
}

void QeUIL_Tournament::_Awake()
{
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_Tournament> self(this);
    // Turns a member function into a click handler. The handler keeps a Ref instead of a raw
    // pointer and resolves it at click time, so a click that arrives after the screen is gone does
    // nothing.
    const auto on = [self](void (QeUIL_Tournament::*action)())
    {
        return [self, action]
        {
            if (QeUIL_Tournament* screen = self.Get())
                (screen->*action)();
        };
    };
    _tierIconSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(root, "Sprite_TierIcon", false);
    _tierIconBgSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(root, "Sprite_IconBg", false);
    SetLabel(root, "Label_Tier", LocalizationDB::Dynamic("TOURNAMENT_05"));
    // EventClick hands back the button's object. It is kept because the tooltip box is given this
    // object when it opens.
    _toolTipObj = QeUIButton::EventClick(root, "Btn_ToolTip", on(&QeUIL_Tournament::OnClick_Btn_ToolTip));
    SetLabel(QeUIButton::EventClick(root, "Btn_TournamentRank", on(&QeUIL_Tournament::OnClick_Btn_Rank)),
             "Label", LocalizationDB::Dynamic("TOURNAMENT_06"));
    _rankLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_Rank", false);
    _rankPercentLabel = QeObjectFinder::FindComponent<engine::ui::UILabel>(root, "Label_RankPercent", false);
    SetLabel(QeUIButton::EventClick(root, "Btn_TournamentShop", on(&QeUIL_Tournament::OnClick_Btn_Shop)),
             "Label", LocalizationDB::Dynamic("TOURNAMENT_30"));
    if (engine::SceneObject* anchor = QeObjectFinder::FindChild(root, "Anchor_B"))
        (void)QeUIButton::EventClick(anchor, "Btn_Help", on(&QeUIL_Tournament::OnClick_Btn_Help));
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : Anchor_B");

    _rightInfoObj = QeObjectFinder::FindChild(root, "Right_Info");
    if (engine::SceneObject* info = _rightInfoObj.Get())
    {
        // Names and tweens are paired by index. The loop runs over the length of the tween array,
        // so a further crown needs an entry in both.
        const char* crowns[] = {"Texture_Crown_R", "Texture_Crown_L"};
        for (size_t i = 0; i < _crownTweenColors.size(); ++i)
            if (engine::SceneObject* crown = QeObjectFinder::FindChild(info, crowns[i]))
                _crownTweenColors[i] = crown->GetComponent<engine::TweenColor>();
        _statusTitleLabel =
            QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "Label_StatusTitle", false);
        // The background is searched for below the title's own object. Without a title the
        // reference stays empty, and UpdateData then passes over it.
        if (engine::ui::UILabel* title = _statusTitleLabel.Get())
            _statusTitleBgObj = QeObjectFinder::FindChild(title->Owner(), "Sprite_Bg");
        _statusTimeLabel =
            QeObjectFinder::FindComponent<engine::ui::UILabel>(info, "Label_StatusTime", false);
        // The mode widgets are searched for below the button, not below the whole screen. If the
        // button is missing, their references stay empty and UpdateMode skips them one by one.
        if (engine::SceneObject* mode =
                QeUIButton::EventClick(info, "Btn_Mode", on(&QeUIL_Tournament::OnClick_Btn_SelectMode)))
        {
            _modeTitleLabel =
                QeObjectFinder::FindComponent<engine::ui::UILabel>(mode, "Label_ModeTitle", false);
            _modeRewardLabel =
                QeObjectFinder::FindComponent<engine::ui::UILabel>(mode, "Label_ModeReward", false);
            _modeMoneyLabel =
                QeObjectFinder::FindComponent<engine::ui::UILabel>(mode, "Label_ModeTicket", false);
            _modeCharacterTexture =
                QeObjectFinder::FindComponent<engine::ui::UITexture>(mode, "Texture_Character", false);
            _modeCharacterShadowTexture =
                QeObjectFinder::FindComponent<engine::ui::UITexture>(mode, "Texture_Character_BG", false);
            _modeButtonBgSprite =
                QeObjectFinder::FindComponent<engine::ui::UISprite>(mode, "Sprite_ModeBox", false);
            _modeBtnLockObj = QeObjectFinder::FindChild(mode, "Dim");
            _selectModeLabelObj = QeObjectFinder::FindChild(mode, "SelectModeLabel");
            SetLabel(_selectModeLabelObj.Get(), "Label_ModeSelect", LocalizationDB::Dynamic("TOURNAMENT_13"));
        }
        _modeBgSprite = QeObjectFinder::FindComponent<engine::ui::UISprite>(info, "Sprite_ModeBg", false);
    }
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : Right_Info");

    if (engine::SceneObject* setting = QeObjectFinder::FindChild(root, "UIL_GameReadySetting"))
    {
        QeUIL_GameReadySetting* panel = setting->GetComponent<QeUIL_GameReadySetting>();
        // Uses the component the scene object already carries and adds one if there is none, so
        // the object does not end up with two. Init comes here, ahead of the panel's UpdateData,
        // which runs after a successful entry check.
        _gameReadySetting = panel != nullptr ? panel : setting->AddComponent<QeUIL_GameReadySetting>();
        _gameReadySetting->Init(QeE_UI_SCENE::L_Tournament);
    }
    _startBtnObj = QeUIButton::EventClick(root, "Btn_Start", on(&QeUIL_Tournament::OnClick_Btn_Start));
    _partPreliminary =
        FindPart<QeUIL_TournamentPart_Preliminary>(QeE_UI_PART::L_Tournament_Preliminary, "Part_Preliminary");
    _partFinal = FindPart<QeUIL_TournamentPart_Final>(QeE_UI_PART::L_Tournament_Final, "Part_Final");
}

void QeUIL_Tournament::_Start()
{
    Clear();
}

void QeUIL_Tournament::Clear()
{
    // This is the resting state, set at start and again at close: information visible, game-ready
    // panel and start button hidden. Stopping the routines ends the count-down of a closed screen;
    // the next UpdateData starts a new one.
    SetActive(_rightInfoObj.Get(), true);
    SetActive(_modeBtnLockObj.Get(), false);
    SetActive(_gameReadySetting, false);
    SetActive(_startBtnObj.Get(), false);
    StopAllRoutines();
}

void QeUIL_Tournament::UpdateData()
{
    const auto& summary = Manager().p_summary();
    // Without a summary the NONE league supplies the name, so the icon is still set. Icon and
    // background both take this one sprite name.
    const std::string tier =
        M::LeagueBorderExtension::GetSpriteName(summary ? summary->leagueBorder : M::LeagueBorder::NONE);
    for (const auto* sprite : {&_tierIconSprite, &_tierIconBgSprite})
        if (engine::ui::UISprite* found = sprite->Get())
            found->SetSpriteName(tier);
    UpdateRank();
    UpdateMode();
    ++_statusLoopsStarted;
    StartRoutine(UpdateStatus());
    const bool ended = Manager().IsEnd();
    // One flag drives both effects. After the end Play gets true and the title background is
    // hidden; while the tournament runs Play gets false and the background shows.
    for (const auto& tween : _crownTweenColors)
        if (engine::TweenColor* found = tween.Get())
            found->Play(ended);
    SetActive(_statusTitleBgObj.Get(), !ended);
}

void QeUIL_Tournament::UpdateRank()
{
    QeTournamentManager& manager = Manager();
    const auto& summary = manager.p_summary();
    const bool participated = summary && summary->IsParticipated();
    engine::ui::UILabel* rank = _rankLabel.Get();
    // A rank is shown for a participant unless stage 1 is still running. For example, stage 2 with
    // rank 37 prints 37 with its percentage, stage 1 falls through to the dimmed text below, and
    // the same stage 1 after the end prints its rank.
    if (participated && (manager.IsEnd() || summary->stage != 1))
    {
        SetText(_rankLabel,
                LocalizationDB::StringFormat("TOURNAMENT_24", StringUtil::GetNumberToDigit(summary->rank)));
        if (rank != nullptr)
            rank->SetColor(engine::Color::White());
        SetText(_rankPercentLabel,
                LocalizationDB::StringFormat("TOURNAMENT_07", StringUtil::GetNumberToDecimalPlace(
                                                                  summary->GetRankPercent(), 1, false)));
        return;
    }
    // No rank can be shown from here on, so a half-transparent text says why: one key for a player
    // taking part in a running stage 1, another for the other cases. The colour has to be set in
    // both branches because the label keeps the one from the previous draw.
    const bool inStageOne = !manager.IsEnd() && summary && summary->IsParticipated(1);
    SetText(_rankLabel, LocalizationDB::Dynamic(inStageOne ? "TOURNAMENT_07_2" : "TOURNAMENT_07_1"));
    if (rank != nullptr)
        rank->SetColor(engine::Color::White().WithAlpha(0.5f));
    SetText(_rankPercentLabel, "");
}

void QeUIL_Tournament::UpdateMode()
{
    QeTournamentManager& manager = Manager();
    const int32_t mode = static_cast<int32_t>(manager.p_selectedMode());
    using Mode = M::QeTournamentMode;
    SetText(_modeTitleLabel, Mode::GetModeTitle(mode));
    SetText(_modeRewardLabel, Mode::GetModeReward(mode));
    SetText(_modeMoneyLabel, Mode::GetModePrize(mode));
    // Modes outside 1 to 4 have no picture name and keep the texture already shown. For the others
    // the mode is the array index, so slot 0 stays unused. A picture is loaded when its mode is
    // first drawn and then held, so switching back and forth does not load it again; an empty slot
    // is tried again at the next draw.
    if (const char* picture = PictureOf(mode))
    {
        auto& held = _modePictures[static_cast<size_t>(mode)];
        if (!held)
            held = QeResourceManager::Instance().LoadTexture(picture, true);
        for (const auto* texture : {&_modeCharacterTexture, &_modeCharacterShadowTexture})
            if (engine::ui::UITexture* found = texture->Get())
                found->SetMainTexture(held);
    }
    const engine::Vector2 size = Mode::GetWidgetSize_CharacterTexture(mode);
    // The figure and its shadow share size and flip and differ in position alone. The casts drop
    // the fraction, so a width of 512.7 becomes 512.
    const auto place = [&](const engine::Ref<engine::ui::UITexture>& texture, const engine::Vector3& at)
    {
        engine::ui::UITexture* found = texture.Get();
        if (found == nullptr)
            return;
        found->Owner()->SetLocalPosition(at);
        found->SetWidth(static_cast<int>(size.x));
        found->SetHeight(static_cast<int>(size.y));
        found->SetFlip(Mode::GetFlip_CharacterTexture(mode));
    };
    place(_modeCharacterTexture, Mode::GetLocalPos_CharacterTexture(mode));
    place(_modeCharacterShadowTexture, Mode::GetLocalPos_CharacterShadowTexture(mode));
    if (engine::ui::UISprite* bg = _modeBgSprite.Get())
        bg->SetColor(Mode::GetColorForModeBg(mode));
    if (engine::ui::UISprite* box = _modeButtonBgSprite.Get())
        box->SetColor(Mode::GetColorForModeBtnBg(mode));
    SetActive(_selectModeLabelObj.Get(), manager.IsCanSelectMode());
    // The dim covers the button both after the end and while the mode is fixed.
    // OnClick_Btn_SelectMode tests the same two conditions, so the look and the click should be
    // changed together.
    SetActive(_modeBtnLockObj.Get(), manager.IsEnd() || !manager.IsCanSelectMode());
}

void QeUIL_Tournament::WriteStatus(Status status)
{
    QeTournamentManager& manager = Manager();
    // The count-down has a different target in each status: the entry deadline for ENTRY, the end
    // of the stage for PARTICIPATE and the next opening for FINISH. The first two also put the
    // stage name in the title.
    switch (status)
    {
    case Status::ENTRY:
        SetText(_statusTitleLabel, LocalizationDB::StringFormat("TOURNAMENT_02", StageName()));
        SetText(_statusTimeLabel,
                LocalizationDB::StringFormat("TOURNAMENT_02_1",
                                             manager.GetRemainTimeToString_For_EnterDeadLine(false)));
        break;
    case Status::PARTICIPATE:
        SetText(_statusTitleLabel, LocalizationDB::StringFormat("TOURNAMENT_03", StageName()));
        SetText(_statusTimeLabel, LocalizationDB::StringFormat("TOURNAMENT_03_1",
                                                               manager.GetRemainTimeToString_For_EndStage()));
        break;
    case Status::FINISH:
        SetText(_statusTitleLabel, LocalizationDB::Dynamic("TOURNAMENT_04"));
        SetText(_statusTimeLabel,
                LocalizationDB::StringFormat("TOURNAMENT_02_2",
                                             QeTimer::GetTimeToString_AutoUseTwoUnit(
                                                 WholeSeconds(manager.GetRemainTimeForOpen()), false)));
        break;
    }
    SetActive(_statusTimeLabel, true);
}

engine::Routine QeUIL_Tournament::UpdateStatus()
{
    // The routine lives across waits in which the screen may be destroyed. It therefore resolves
    // this Ref again after a wait and does not touch members through the implicit object pointer.
    const engine::Ref<QeUIL_Tournament> self(this);
    // Read once and then fixed for the life of the routine. Started under ENTRY, it writes the
    // entry count-down every second and leaves the loop on the first pass that sees PARTICIPATE.
    // The new status is drawn by a new routine, not by this one.
    const Status started = Manager().GetParticipantStatus();
    while (true)
    {
        QeUIL_Tournament* screen = self.Get();
        if (screen == nullptr)
            co_return;
        if (Manager().GetParticipantStatus() != started)
            break;
        screen->WriteStatus(started);
        co_await engine::WaitForSeconds{1.0f};
    }
    // The request goes out a second after the change is noticed. The screen can disappear during
    // this wait too, hence the check that follows.
    co_await engine::WaitForSeconds{1.0f};
    if (self.Get() == nullptr)
        co_return;
    // A failed request calls nobody back: the loop stays ended until the screen is shown again.
    Manager().RequestApi_Summary(
        [self]
        {
            if (QeUIL_Tournament* screen = self.Get())
                screen->OnSummaryAfterStatusChange();
        });
}

void QeUIL_Tournament::OnSummaryAfterStatusChange()
{
    // The reply may arrive when the player has already moved to another scene. Without this test
    // the ChangeScene below would pull them back to the tournament.
    QeUIManager& ui = QeUIManager::Instance();
    if (ui.p_curUIScene() != QeE_UI_SCENE::L_Tournament)
        return;
    const QeE_UI_PART part = PartForState();
    // With the same part, UpdateData redraws and starts the next status routine, since the one
    // that sent the request has ended. With another part the scene change is enough, because that
    // part calls UpdateData itself when it is shown.
    if (part == p_curPart())
        UpdateData();
    else
        ui.ChangeScene(QeE_UI_SCENE::L_Tournament, part);
}

void QeUIL_Tournament::SetMode(QeE_TOURNAMENT_MODE mode)
{
    // The mode is stored in the manager first, because UpdateMode reads it back from there and
    // takes no argument.
    Manager().p_selectedMode(mode);
    UpdateMode();
}

void QeUIL_Tournament::StartMatching_First(M::LeagueBorder selectedLeague)
{
    // The league must be stored before the check, which builds its request from the manager's
    // selection.
    Manager().p_selectedLeagueBorder(selectedLeague);
    CheckCommonEnterMatchingFlow();
}

void QeUIL_Tournament::StartMatching_Second()
{
    // Sets no league: the check uses the one the manager already holds.
    CheckCommonEnterMatchingFlow();
}

void QeUIL_Tournament::CheckCommonEnterMatchingFlow()
{
    if (MatchingInProgress())
        return;
    QeTournamentManager& manager = Manager();
    const auto& summary = manager.p_summary();
    // The request is built from the manager's current selection. Without a summary the stage is
    // sent as 0. EnterTournamentMatching builds the same three fields again when it enters.
    M::TournamentEnter enter;
    enter.tournamentType = static_cast<int32_t>(manager.p_selectedMode());
    enter.leagueBorder = manager.p_selectedLeagueBorder();
    enter.stage = summary ? summary->stage : 0;
    const engine::Ref<QeUIL_Tournament> self(this);
    // Nothing on the screen changes before the reply arrives, so a check that is not answered
    // leaves the information and the part in place.
    TournamentApi::RequestCheckEnterTournament(
        enter,
        [self](std::shared_ptr<M::TournamentEntry>)
        {
            QeUIL_Tournament* screen = self.Get();
            if (screen == nullptr)
                return;
            QePlayerInfo::Instance().p_PlayMode = PlayMode::TOURNURMENT;
            // The information and the current part make room for the game-ready panel and the
            // start button. ClosedGameReadySetting brings back what is hidden here, so anything
            // else hidden at this point has to be restored there.
            SetActive(screen->_rightInfoObj.Get(), false);
            if (QeUIPart* part = screen->UIPartList[static_cast<int>(screen->p_curPart())].Get())
                part->Show(false);
            if (QeUIL_GameReadySetting* panel = screen->_gameReadySetting.Get())
            {
                SetActive(panel->Owner(), true);
                panel->UpdateData();
            }
            SetActive(screen->_startBtnObj.Get(), true);
            const auto& current = Manager().p_summary();
            // With maxStage 2, a player in stage 1 gets the ordinary caption and the reply ends
            // here. A missing summary or mode setting is treated the same way, so the code below
            // can read both.
            if (!current || !current->modeSetting || current->stage < current->modeSetting->maxStage)
            {
                SetLabel(screen->_startBtnObj.Get(), "Label", LocalizationDB::Dynamic("TOURNAMENT_17"));
                return;
            }
            // The final: the winner of the previous stage starts as its champion.
            if (!current->userEntryList)
                return;
            const int64_t previous = current->modeSetting->maxStage - 1;
            for (const M::TournamentEntry& entry : *current->userEntryList)
                if (entry.stage == previous)
                {
                    SetLabel(screen->_startBtnObj.Get(), "Label",
                             LocalizationDB::Dynamic(entry.ranking == 1 ? "TOURNAMENT_17" : "TOURNAMENT_18"));
                    return;
                }
        });
}

void QeUIL_Tournament::ClosedGameReadySetting()
{
    // Undoes the swap made by the entry check. The visibility of the game-ready panel itself is
    // not touched here.
    SetActive(_rightInfoObj.Get(), true);
    if (QeUIPart* part = UIPartList[static_cast<int>(p_curPart())].Get())
        part->Show(true);
    SetActive(_startBtnObj.Get(), false);
}

void QeUIL_Tournament::OnClick_Btn_Start()
{
    if (QeNetworkManager::Instance().IsActivatedTeamPotential())
        return;
    // The status is read at the click because the entry period can run out while the game-ready
    // panel is open. ENTRY goes on to match-making; the other two explain themselves in a message
    // box.
    switch (Manager().GetParticipantStatus())
    {
    case Status::ENTRY:
        EnterTournamentMatching();
        break;
    case Status::PARTICIPATE:
        ShowOkBox("TOURNAMENT_SP_03");
        break;
    case Status::FINISH:
        ShowOkBox("TOURNAMENT_SP_07");
        break;
    }
}

void QeUIL_Tournament::EnterTournamentMatching()
{
    QeNetworkManager& network = QeNetworkManager::Instance();
    if (network.CheckMatching())
        return;
    // Asked for before anything is registered, so a missing socket stops the flow early. The
    // pointer is not kept: the reply below asks for the socket again instead of carrying it across
    // the wait.
    if (network.CreateMatchingSocket() == nullptr)
        return;
    // This flag is shared outside the screen, so a true value left by an earlier match must not
    // carry over into this one.
    GuidedMatch::isScripted = false;
    if (QeUIL_GameReadySetting* panel = _gameReadySetting.Get())
    {
        // Boosters and supply boxes are registered before the potential skill request goes out.
        // Either section may be absent and is then passed over.
        if (QeUIL_GameReady_Booster* booster = panel->p_booster())
            booster->RegisterBoosters();
        if (QeUIL_GameReady_SupplyBox* supplyBox = panel->p_supplyBox())
            supplyBox->RegisterSupplyBoxs();
    }
    const engine::Ref<QeUIL_Tournament> self(this);
    network.ChangeActivatedPotentialSkill(
        [self]
        {
            // The Ref serves as a sign of life here: if the screen is gone by the time the reply
            // comes, no entry is sent.
            if (self.Get() == nullptr)
                return;
            QePlayerInfo& player = QePlayerInfo::Instance();
            player.ChangeActivatedPerk();
            QeNetworkManager& net = QeNetworkManager::Instance();
            MatchingSocket* socket = net.CreateMatchingSocket();
            const auto option = net.GetBattleOption();
            const auto& user = player.p_user();
            // The user and the option are dereferenced in the call below and the socket carries
            // it, so all three must be present.
            if (socket == nullptr || user == nullptr || !option)
                return;
            QeTournamentManager& manager = Manager();
            // Filled from the manager at reply time, not at click time, so the entry carries the
            // mode, league and stage that hold when it is sent.
            M::TournamentEnter entry;
            entry.tournamentType = static_cast<int32_t>(manager.p_selectedMode());
            entry.leagueBorder = manager.p_selectedLeagueBorder();
            entry.stage = manager.p_summary() ? manager.p_summary()->stage : 0;
            socket->EnterTournamentMatching(user->userNum, user->leaguePoint, *option, entry);
        });
}

void QeUIL_Tournament::OnClick_Btn_ToolTip()
{
    if (QeUIG_ToolTipBox* box = QeUIManager::Instance().p_tooltipBox())
        box->ShowMessageFromGameText("", "TOURNAMENT_TOOLTIP_01", _toolTipObj.Get(),
                                     E_DIRECTION::BottomRight);
}

void QeUIL_Tournament::OnClick_Btn_Rank()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_TournamentRank, QeE_UI_PART::None);
}

void QeUIL_Tournament::OnClick_Btn_Shop()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_TournamentShop, QeE_UI_PART::None);
}

void QeUIL_Tournament::OnClick_Btn_Help()
{
    if (QeUIL_Guide_Popup* guide = QeUIPopupManager::Instance().p_guide())
        guide->SetData(QeUIL_Guide_Popup::QeE_TYPE::TournamentHelp);
    else
        QeLogger::LogError("[QeUIL_Tournament] the guide popup cannot be made");
}

void QeUIL_Tournament::OnClick_Btn_SelectMode()
{
    if (MatchingInProgress())
        return;
    QeTournamentManager& manager = Manager();
    // The order decides which message appears. After the end the player is told so, even if the
    // mode could not be changed either; the message about a fixed mode is kept for a running
    // tournament.
    if (manager.IsEnd())
    {
        ShowOkBox("TOURNAMENT_SP_07");
        return;
    }
    if (!manager.IsCanSelectMode())
    {
        ShowOkBox("TOURNAMENT_SP_13");
        return;
    }
    if (QeUIL_Tournament_SelectMode_Popup* popup = QeUIPopupManager::Instance().p_tournamentSelectMode())
        popup->SetData(std::any{});
    else
        QeLogger::LogError("[QeUIL_Tournament] the mode popup cannot be made");
}

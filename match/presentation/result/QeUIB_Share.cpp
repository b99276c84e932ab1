/*
 * Fills and runs the card a player can share after a match. The result screen leaves the rank and
 * the battle result in two file-level variables, and SetInfo, which the base calls from Show,
 * reads them together with the running match and picks the individual or the team block by play
 * mode. The base drives the rest through overrides: _Awake binds the children, _Show and _Close
 * bracket one showing, and OnUIForCapture and OffUIForCapture swap the controls around a
 * screenshot. Text typed into the input passes the word filter before it reaches the label that
 * ends up in the picture.
 */
#include "match/presentation/result/QeUIB_Share.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "data/GameDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "data/text/SwearWordManager.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "match/Ingame.h"
#include "match/hud/IngamePanelManager.h"
#include "match/presentation/BackGroundMapEffect.h"
#include "match/presentation/SkinRenderer.h"
#include "match/presentation/result/Ingame_Result.h"
#include "match/state/GameContext.h"
#include "match/state/PlayerContext.h"
#include "match/state/TeamGameContext.h"
#include "model/records/BattleResult.h"
#include "model/records/FieldCharacter.h"
#include "model/records/LeagueExtension.h"
#include "ui/screens/QeOverlayChildren.h"

#include <optional>

namespace
{

// Shared by every card of the scene, as the result screen hands them over.
int32_t s_individualRank = 0;
// Empty until SetBattleResult runs. It holds its own copy, so the caller may drop its record
// afterwards. The tournament line in SetIndividualInfo is its one reader and tests it first.
std::optional<Varnholt::Model::BattleResult> s_battleResult;

constexpr float kVictoryBlend = 0.03f;

// Both arguments are text keys, looked up separately and joined as "kind (mode)": texts K and M
// give "K (M)".
std::string RankLine(const char* kind, const char* modeKey)
{
    return LocalizationDB::Dynamic(kind) + " (" + LocalizationDB::Dynamic(modeKey) + ")";
}

} // namespace

void QeUIB_Share::SetIndividualRankData(int32_t rank)
{
    s_individualRank = rank;
}

void QeUIB_Share::SetBattleResult(const Varnholt::Model::BattleResult& result)
{
    s_battleResult = result;
}

int32_t QeUIB_Share::IndividualRank()
{
    return s_individualRank;
}

// Without the result, a tournament card leaves its rank line as it is until SetBattleResult runs
// again.
void QeUIB_Share::ResetForTests()
{
    s_individualRank = 0;
    s_battleResult.reset();
}

// The base's Awake calls this last, after it has bound the buttons, the skin renderer and the QR
// sprite. A child that is not found is not an error here, because the methods that use these
// labels test the reference first.
void QeUIB_Share::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Name", _nameLabel);
    (void)QeOverlayChildren::Find(root, "Sprite_Title", _titleSprite);
    (void)QeOverlayChildren::Find(root, "Sprite_Title_Label", _titleLabelSprite);
    _individualInfoObj = QeOverlayChildren::Child(root, "Individual");
    (void)QeOverlayChildren::Find(root, "Label_RankNumber", _rankNumberLabel);
    (void)QeOverlayChildren::Find(root, "Label_RankBack", _rankBackLabel);
    _teamInfoObj = QeOverlayChildren::Child(root, "Team");
    (void)QeOverlayChildren::Find(root, "Label_Result", _resultLabel);
    (void)QeOverlayChildren::Find(root, "Label_RankInfo", _rankInfoLabel);
    (void)QeOverlayChildren::Find(root, "Label_Msg", _msgLabel);
    _msgInputObj = QeOverlayChildren::Child(root, "Input");
    if (engine::ui::UIInput* input = QeOverlayChildren::Find(root, "Label_Input", _msgInput))
    {
        input->SetDefaultText(LocalizationDB::Dynamic("HV_RESULT_GUIDE_01"));
        // The handler goes through a reference and asks it for the card on each change, so a
        // change that arrives after the card is gone does nothing.
        engine::Ref<QeUIB_Share> self(this);
        _msgInputChanged = input->onChange.Add(
            [self]
            {
                if (QeUIB_Share* card = self.Get())
                    card->OnChangedMsgInputLabel();
            });
    }
}

void QeUIB_Share::Start()
{
    // The base runs first, so the QR sprite and the skin's size are set even for a card that hides
    // on the next line. A card shown before its first Start stays visible, because Show marks it
    // as shown before it activates the object.
    QeUI_Share::Start();
    if (!IsShown())
        Owner()->SetActive(false);
}

// Runs on each Show, after the object is active and before the controls and the message are reset.
// Without a match it logs and leaves the card's earlier contents in place.
void QeUIB_Share::SetInfo()
{
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogError("[QeUIB_Share.SetInfo] there is no match to show");
        return;
    }
    const PlayerContext& player = Ingame::inst->player();
    if (engine::ui::UILabel* name = _nameLabel.Get())
        name->SetText(player.GetMyNickname());
    // Points into the player's own record and is used only during this call. Null means there is
    // no character record; the title is then hidden and the skin is set with activeLive2D off.
    const Varnholt::Model::FieldCharacter* character =
        player.fieldCharacter ? &*player.fieldCharacter : nullptr;
    SetTitleSprite(character != nullptr
                       ? GameDB::TableOf(GameDB::product).FindResearcherTitle(character->researcherTitleCode)
                       : nullptr);
    if (SkinRenderer* renderer = GetSkinRenderer())
        renderer->SetSkin(player.SkinType(), character != nullptr && character->activeLive2D, false, true);

    const PlayMode mode = Ingame::inst->game().p_PlayMode();
    // Each listed mode turns one block on and the other off. A mode not listed here changes
    // neither block nor the rank line.
    switch (mode)
    {
    case PlayMode::HIDDEN:
    case PlayMode::NORMAL:
    case PlayMode::RANK:
    case PlayMode::TOURNURMENT:
        SetIndividualInfo(mode);
        break;
    case PlayMode::TEAM:
    case PlayMode::TEAM_PRIVATE:
        SetTeamInfo(mode);
        break;
    default:
        break;
    }
}

void QeUIB_Share::SetIndividualInfo(PlayMode mode)
{
    QeOverlayChildren::SetActive(_individualInfoObj.Get(), true);
    QeOverlayChildren::SetActive(_teamInfoObj.Get(), false);
    // The number and its ordinal ending are two labels, so both must be set from the same rank.
    if (engine::ui::UILabel* number = _rankNumberLabel.Get())
        number->SetText(std::to_string(s_individualRank));
    if (engine::ui::UILabel* suffix = _rankBackLabel.Get())
        suffix->SetText(StringUtil::GetOrdinalSuffix(s_individualRank));
    // Just rank 1 plays the motion; the initial 0, for a rank that nobody has handed over, does
    // not.
    if (s_individualRank == 1)
    {
        if (SkinRenderer* renderer = GetSkinRenderer())
            renderer->PlayMotion("victory", kVictoryBlend);
    }

    engine::ui::UILabel* line = _rankInfoLabel.Get();
    if (line == nullptr)
        return;
    switch (mode)
    {
    case PlayMode::HIDDEN:
        line->SetText(RankLine("개인전", "HV_SHARE_MODEDETAIL_03"));
        break;
    case PlayMode::NORMAL:
        line->SetText(RankLine("개인전", "HV_SHARE_MODEDETAIL_01"));
        break;
    case PlayMode::RANK:
        line->SetText(RankLine("개인전", "HV_SHARE_MODEDETAIL_02"));
        break;
    // The one mode whose line needs the battle result: it names the league border and whether the
    // stage was the final or a preliminary. Without a stored result the label keeps its text.
    case PlayMode::TOURNURMENT:
        if (s_battleResult)
            line->SetText(LocalizationDB::StringFormat(
                "TOURNAMENT_08", Varnholt::Model::LeagueBorderLookups::GetName(s_battleResult->tournamentleagueBorder),
                LocalizationDB::Dynamic(s_battleResult->tournamentFinalStage ? "TOURNAMENT_FINAL"
                                                                             : "TOURNAMENT_PRELIMINARY")));
        break;
    default:
        break;
    }
}

// Relies on SetInfo having checked that a match exists, since Ingame::inst is used here without a
// test.
void QeUIB_Share::SetTeamInfo(PlayMode mode)
{
    QeOverlayChildren::SetActive(_individualInfoObj.Get(), false);
    QeOverlayChildren::SetActive(_teamInfoObj.Get(), true);
    // Null when the running game is not a team game; the outcome label then keeps its text, as it
    // does for a result other than win, lose or draw. The rank line below is set in either case.
    const TeamGameContext* team = Ingame::inst->game().Casting<TeamGameContext>();
    if (engine::ui::UILabel* result = _resultLabel.Get(); result != nullptr && team != nullptr)
    {
        switch (team->Result())
        {
        case TeamGameContext::TeamResult::WIN:
            result->SetText(LocalizationDB::Dynamic("승리"));
            break;
        case TeamGameContext::TeamResult::LOSE:
            result->SetText(LocalizationDB::Dynamic("패배"));
            break;
        case TeamGameContext::TeamResult::DRAW:
            result->SetText(LocalizationDB::Dynamic("무승부"));
            break;
        default:
            break;
        }
    }
    // A private team match shares its mode text with HIDDEN in the individual block, and a plain
    // team match shares its text with NORMAL.
    if (engine::ui::UILabel* line = _rankInfoLabel.Get())
        line->SetText(
            RankLine("팀대전", mode == PlayMode::TEAM_PRIVATE ? "HV_SHARE_MODEDETAIL_03" : "HV_SHARE_MODEDETAIL_01"));
}

// Comes after OnUIForCapture in the base's Show, so the message label ends up empty and hidden at
// each opening whatever the last showing left in it.
void QeUIB_Share::_Show()
{
    if (engine::ui::UILabel* message = _msgLabel.Get())
    {
        message->SetText("");
        QeOverlayChildren::SetActive(message->Owner(), false);
    }
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->OnBlurForClickedSnsButton(true);
}

// Runs inside the base's Close, before the object is deactivated and before the end callback. It
// undoes the blur that _Show asked for, so the two calls must stay paired.
void QeUIB_Share::_Close()
{
    if (engine::ui::UIInput* input = _msgInput.Get())
        input->SetValue("");
    if (BackGroundMapEffect* background = BackGroundMapEffect::Instance())
        background->OnBlurForClickedSnsButton(false);
    if (Ingame_Result* result = Ingame_Result::Instance())
        IngamePanelManager::Instance().openPanel(result);
    else
        QeLogger::LogWarning("[QeUIB_Share._Close] there is no result screen to return to");
}

// The close button comes through here too, so it is refused under the same condition as the back
// key. Closing in the middle of a capture would end it and delete its file.
bool QeUIB_Share::_OnBack()
{
    if (_calledCaptureScreenshot)
        return false;
    Close();
    return true;
}

// Used both when the card opens and when a capture has its file. The message label returns only if
// it has text, so an empty label does not reappear with the controls.
void QeUIB_Share::OnUIForCapture()
{
    QeUI_Share::OnUIForCapture();
    if (engine::ui::UILabel* message = _msgLabel.Get())
        QeOverlayChildren::SetActive(message->Owner(), !message->Text().empty());
    QeOverlayChildren::SetActive(_msgInputObj.Get(), true);
}

// The input field is a control and leaves the picture, while the message label beside it carries
// the typed text into it.
void QeUIB_Share::OffUIForCapture()
{
    QeUI_Share::OffUIForCapture();
    QeOverlayChildren::SetActive(_msgInputObj.Get(), false);
    // A typed line is part of the picture; an empty one is not.
    if (engine::ui::UILabel* message = _msgLabel.Get(); message != nullptr && message->Text().empty())
        QeOverlayChildren::SetActive(message->Owner(), false);
}

void QeUIB_Share::OnChangedMsgInputLabel()
{
    engine::ui::UIInput* input = _msgInput.Get();
    if (input == nullptr)
        return;
    if (!input->Value().empty() && SwearWordManager::Instance()->IsSwearWordChat(input->Value()))
        input->SetValue("", false);
    // Read again after the filter: a line that was just emptied yields an empty text here, which
    // clears and hides the label as well.
    const std::string& text = input->Value();
    if (engine::ui::UILabel* message = _msgLabel.Get())
    {
        message->SetText(text);
        QeOverlayChildren::SetActive(message->Owner(), !text.empty());
    }
}

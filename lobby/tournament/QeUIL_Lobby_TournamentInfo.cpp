/*
 * Fills the panel of a waiting player from the tournament manager's summary and the localized
 * texts. SetData clears the panel and writes title, mode, reward and standing, while
 * UpdateTournamentInfo writes the two counts separately. Both call Bind first, so they work in
 * either order and before Awake. The standing line and the tooltip rest on the same ranking from
 * the previous stage.
 */
#include "lobby/tournament/QeUIL_Lobby_TournamentInfo.h"

#include "core/QeObjectFinder.h"
#include "core/StringUtil.h"
#include "data/lookups/QeTournamentModeLookups.h"
#include "data/text/LocalizationDB.h"
#include "data/text/lookups/LeagueTextLookups.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "lobby/tournament/QeTournamentManager.h"
#include "model/records/LeagueExtension.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
// Gives null both when the child is missing and when it has no label, so callers need a single
// check.
engine::ui::UILabel* LabelOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root->FindDescendant(name);
    return child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

// The ranking of the player's first entry of the stage before the current one, or 0 when the
// player takes no part or has no such entry.
int32_t PreviousStageRanking(bool& participated)
{
    const auto& summary = QeTournamentManager::Instance().p_summary();
    // Set before any return, because a result of 0 alone does not tell a player who takes no part
    // from a participant without an entry.
    participated = summary && summary->IsParticipated();
    if (!participated || !summary->userEntryList)
        return 0;
    for (const auto& entry : *summary->userEntryList)
        if (entry.stage == static_cast<int64_t>(summary->stage) - 1)
            return entry.ranking;
    return 0;
}
} // namespace

void QeUIL_Lobby_TournamentInfo::Awake()
{
    Bind();
}

void QeUIL_Lobby_TournamentInfo::Bind()
{
    // Awake, SetData and UpdateTournamentInfo all come through here, so the flag keeps the lookups
    // and the click registration to a single run.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* root = Owner();
    _titleLabel = LabelOf(root, "Label_Title");
    _modeLabel = LabelOf(root, "Label_ModeTitle");
    _rewardLabel = LabelOf(root, "Label_ModeReward");
    _userStateLabel = LabelOf(root, "Label_UserState");
    _participantLabel = LabelOf(root, "Label_Participant_Count");
    _prizeLabel = LabelOf(root, "Label_PrizeMoney_Count");
    // Mode numbers start at 1 and array slots at 0: mode 3 finds the child "Mage" and puts it in
    // slot 2. None has no picture.
    for (int32_t mode = 1; mode <= 4; ++mode)
        _modeObjects[mode - 1] = QeObjectFinder::FindChild(
            root, engine::Enum<QeE_TOURNAMENT_MODE>::Name(static_cast<QeE_TOURNAMENT_MODE>(mode)));
    _tooltipBtnObj = QeUIButton::EventClick(root, "Btn_Tooltip", [this] { OnClickTooltip(); });
    // These two captions do not depend on the mode, so they are written once here and Clear leaves
    // them alone.
    if (engine::ui::UILabel* fixed = LabelOf(root, "Label_Participant"))
        fixed->SetText(LocalizationDB::Dynamic("TOURNAMENT_09"));
    if (engine::ui::UILabel* fixed = LabelOf(root, "Label_PrizeMoney"))
        fixed->SetText(LocalizationDB::Dynamic("TOURNAMENT_10"));
}

void QeUIL_Lobby_TournamentInfo::Clear()
{
    // The list holds pointers to the members, so the references themselves are not copied. It
    // includes the two counts, which stay empty after SetData until UpdateTournamentInfo is called
    // again.
    for (const auto* label :
         {&_titleLabel, &_modeLabel, &_rewardLabel, &_userStateLabel, &_participantLabel, &_prizeLabel})
        SetText(*label, std::string());
    for (const auto& picture : _modeObjects)
        if (picture)
            picture->SetActive(false);
    _mode = QeE_TOURNAMENT_MODE::None;
}

void QeUIL_Lobby_TournamentInfo::SetData(QeE_TOURNAMENT_MODE mode)
{
    Bind();
    // Must come before the mode is stored, since Clear sets it back to None. It also hides the
    // previous mode's picture, so at most one is visible.
    Clear();
    _mode = mode;
    const auto number = static_cast<int32_t>(mode);
    // The range check keeps None, which is 0, from indexing slot -1.
    if (number >= 1 && number <= 4 && _modeObjects[number - 1])
        _modeObjects[number - 1]->SetActive(true);

    const QeTournamentManager& manager = QeTournamentManager::Instance();
    // While no tournament runs, IsFinalStage() is false and the title uses the preliminary
    // wording.
    const std::string stage =
        LocalizationDB::Dynamic(manager.IsFinalStage() ? "TOURNAMENT_FINAL" : "TOURNAMENT_PRELIMINARY");
    SetText(_titleLabel,
            LocalizationDB::StringFormat(
                "TOURNAMENT_08",
                Varnholt::Model::LeagueBorderLookups::GetName(manager.p_selectedLeagueBorder()), stage));
    SetText(_modeLabel, Varnholt::Model::QeTournamentMode::GetModeTitle(number));
    SetText(_rewardLabel, Varnholt::Model::QeTournamentMode::GetModeReward(number));

    const std::string key = UserStateKey();
    // This key is formatted with the preliminary stage's name as its argument, while the other
    // keys are shown as plain text. An empty key writes nothing, and the label stays blank from
    // Clear.
    if (key == "TOURNAMENT_USER_STATE_01")
        SetText(_userStateLabel,
                LocalizationDB::StringFormat(key, LocalizationDB::Dynamic("TOURNAMENT_PRELIMINARY")));
    else if (!key.empty())
        SetText(_userStateLabel, LocalizationDB::Dynamic(key));
}

std::string QeUIL_Lobby_TournamentInfo::UserStateKey()
{
    bool participated = false;
    const int32_t ranking = PreviousStageRanking(participated);
    if (!participated)
        return "TOURNAMENT_USER_STATE_04";
    // Rankings 1 to 3 each have their own text. Anything else, including 0 for no entry, gives an
    // empty key.
    switch (ranking)
    {
    case 1:
        return "TOURNAMENT_USER_STATE_01";
    case 2:
        return "TOURNAMENT_USER_STATE_02";
    case 3:
        return "TOURNAMENT_USER_STATE_03";
    default:
        return std::string();
    }
}

void QeUIL_Lobby_TournamentInfo::OnClickTooltip()
{
    QeUIG_ToolTipBox* tooltip = QeUIManager::Instance().p_tooltipBox();
    if (tooltip == nullptr)
        return;
    bool participated = false;
    // Worked out at the click and not remembered from SetData, so the tooltip follows a summary
    // that arrived in between.
    const int32_t ranking = PreviousStageRanking(participated);
    if (!participated)
    {
        tooltip->ShowMessageFromGameText("TOURNAMENT_TOOLTIP_07");
        return;
    }
    // A null key marks a participant outside rankings 1 to 3, for whom no tooltip opens.
    const char* key = ranking == 1   ? "TOURNAMENT_TOOLTIP_04"
                      : ranking == 2 ? "TOURNAMENT_TOOLTIP_05"
                      : ranking == 3 ? "TOURNAMENT_TOOLTIP_06"
                                     : nullptr;
    if (key != nullptr)
        tooltip->ShowMessageFromGameText(key, _tooltipBtnObj.Get(), E_DIRECTION::BottomLeft, 0.0f, 0.0f);
}

void QeUIL_Lobby_TournamentInfo::UpdateTournamentInfo(int32_t count, int64_t totalReward)
{
    // The panel is hidden until a tournament wait shows it, and the counts may come first.
    Bind();
    SetText(_participantLabel, StringUtil::GetNumberToDigit(count));
    SetText(_prizeLabel, StringUtil::GetNumberToDigit(totalReward));
}

#include "lobby/tournament/QeUIL_Lobby_TournamentInfo.h"

#include "core/StringUtil.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

namespace
{
engine::ui::UILabel* LabelOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root->FindDescendant(name);
    return child != nullptr ? child->GetComponent<engine::ui::UILabel>() : nullptr;
}
} // namespace

void QeUIL_Lobby_TournamentInfo::Awake()
{
    Bind();
}

void QeUIL_Lobby_TournamentInfo::Bind()
{
    if (_bound)
        return;
    _bound = true;
    _participantLabel = LabelOf(Owner(), "Label_Participant_Count");
    _prizeLabel = LabelOf(Owner(), "Label_PrizeMoney_Count");
    if (engine::ui::UILabel* fixed = LabelOf(Owner(), "Label_Participant"))
        fixed->SetText(LocalizationDB::Dynamic("TOURNAMENT_09"));
    if (engine::ui::UILabel* fixed = LabelOf(Owner(), "Label_PrizeMoney"))
        fixed->SetText(LocalizationDB::Dynamic("TOURNAMENT_10"));
}

void QeUIL_Lobby_TournamentInfo::UpdateTournamentInfo(int32_t count, int64_t totalReward)
{
    // The strip is hidden until a tournament wait shows it, and the counts may come first.
    Bind();
    if (engine::ui::UILabel* label = _participantLabel.Get())
        label->SetText(StringUtil::GetNumberToDigit(count));
    if (engine::ui::UILabel* label = _prizeLabel.Get())
        label->SetText(StringUtil::GetNumberToDigit(totalReward));
}

/*
 * Fills two labels with the placing and bonus points of a battle result, and keeps a copy of that
 * result. The labels are looked up in _Awake, so SetData shows text only after it has run.
 */
#include "lobby/tournament/QeUIB_Tournament_Win_Panel.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

void QeUIB_Tournament_Win_Panel::_Awake()
{
    AddOption(PanelOptions::OpenableAfterEndGame);
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* rank = root->Find("Rank"))
        _rank = engine::Ref<engine::ui::UILabel>(rank->GetComponent<engine::ui::UILabel>());
    if (engine::SceneObject* point = root->Find("Point"))
        _point = engine::Ref<engine::ui::UILabel>(point->GetComponent<engine::ui::UILabel>());
}

void QeUIB_Tournament_Win_Panel::SetData(const Varnholt::Model::BattleResult& result)
{
    // Stored first, so p_result holds the record even when a label is missing.
    _result = result;
    if (engine::ui::UILabel* rank = _rank.Get())
        rank->SetText(LocalizationDB::StringFormat("{0}위", result.rank));
    if (engine::ui::UILabel* point = _point.Get())
        point->SetText(std::to_string(result.tournamentBonusTP) + " TP");
}

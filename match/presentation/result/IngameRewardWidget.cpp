#include "match/presentation/result/IngameRewardWidget.h"

#include "model/records/BattleResult.h"

engine::Routine IngameRewardWidget::Show()
{
    co_return;
}

engine::Routine IngameRewardWidget::ShowBoster()
{
    co_return;
}

void IngameRewardWidget::Skip()
{
}

void IngameRewardWidget::Clear()
{
}

void IngmeRewardLeft::Init(bool, bool, const Varnholt::Model::BattleResult&)
{
}

void IngmeRewardLeft::SetLeague(Varnholt::Model::League, bool)
{
}

void IngmeRewardLeft::SetAssigningLeague(const Varnholt::Model::BattleResult&, bool)
{
}

void IngameRewardRight::Init(bool, bool, const Varnholt::Model::BattleResult&)
{
}

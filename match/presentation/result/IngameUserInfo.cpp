#include "match/presentation/result/IngameUserInfo.h"

#include "model/records/BattleResult.h"

void IngameUserInfo::Init(bool, const Varnholt::Model::BattleResult&)
{
}

engine::Routine IngameUserInfo::Show()
{
    co_return;
}

void IngameUserInfo::Skip()
{
}

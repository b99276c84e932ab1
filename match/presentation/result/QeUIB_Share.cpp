#include "match/presentation/result/QeUIB_Share.h"

#include "model/records/BattleResult.h"

void QeUIB_Share::SetIndividualRankData(int32_t)
{
}

void QeUIB_Share::SetBattleResult(const Varnholt::Model::BattleResult&)
{
}

void QeUIB_Share::SetInfo()
{
}

void QeUIB_Share::_Awake()
{
}

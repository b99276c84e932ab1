#include "match/presentation/result/Ingame_Result.h"

#include "match/presentation/result/QeUIB_Share.h"

void Ingame_Result::Show()
{
}

void Ingame_Result::ResultTierState(Result_TierState state)
{
    tierState = state;
}

void Ingame_Result::IsRankUp(bool value)
{
    isRankUp = value;
}

void Ingame_Result::SetLeague(Varnholt::Model::League, bool)
{
}

void Ingame_Result::SetEnableButtons()
{
}

void Ingame_Result::ChattingButtonOn()
{
}

QeUIB_Share* Ingame_Result::p_share() const
{
    return nullptr;
}

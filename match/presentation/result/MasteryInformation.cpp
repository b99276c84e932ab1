#include "match/presentation/result/MasteryInformation.h"

#include "core/QeLogger.h"
#include "match/Ingame.h"
#include "match/state/PlayerContext.h"

void MasteryInformation::RefreshMasteryInformation()
{
    if (Ingame::inst == nullptr)
    {
        QeLogger::LogWarning("[MasteryInformation.RefreshMasteryInformation] no match: the familiarity stays");
        return;
    }
    veteranGrade = Ingame::inst->player().GetFamiliarity(weaponType);
}

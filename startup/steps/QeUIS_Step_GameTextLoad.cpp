/*
 * Loads the game text inside a routine, whose pause before End lets frames go on.
 */
#include "startup/steps/QeUIS_Step_GameTextLoad.h"

#include "data/text/LocalizationDB.h"

void QeUIS_Step_GameTextLoad::_Excute()
{
    SetStateUI("Doing load gametext.");
    (void)StartRoutine(LoadRoutine());
}

engine::Routine QeUIS_Step_GameTextLoad::LoadRoutine()
{
    LocalizationDB::GameTextLoad();
    const engine::WaitForSeconds settle{0.5};
    co_await settle;
    End();
}

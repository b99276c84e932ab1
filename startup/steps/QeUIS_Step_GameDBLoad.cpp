/*
 * Starts the table loader and polls it once a frame, copying its progress to the start screen's
 * bar, then ends the step. The screen and its widgets are looked up on each pass and may be null,
 * in which case loading goes on without display.
 */
#include "startup/steps/QeUIS_Step_GameDBLoad.h"

#include "data/GameDBLoader.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "resources/sound/QeSoundManager.h"
#include "startup/steps/QeUIS_StartSceneUI.h"

void QeUIS_Step_GameDBLoad::_Excute()
{
    QeSoundManager::Instance().Init();
    SetStateUI("Doing load game data.");
    (void)StartRoutine(LoadRoutine());
}

engine::Routine QeUIS_Step_GameDBLoad::LoadRoutine()
{
    const engine::WaitForSeconds settle{0.5};
    co_await settle;
    (void)GameDBLoader::Instance()->Load();
    co_await settle;
    if (QeUIS_StartSceneUI* scene = p_scene())
    {
        if (engine::ui::UILabel* down = scene->p_lblDownMessage())
            down->SetText(LocalizationDB::Dynamic(kDownMessage));
        if (engine::ui::UILabel* progress = scene->p_lblProgess())
            progress->SetText(std::string());
    }
    while (true)
    {
        GameDBLoader* loader = GameDBLoader::Instance();
        // Tested before the bar is touched: a loader that is ready already ends the step without
        // waiting another frame.
        if (loader->isInitialized)
            break;
        if (QeUIS_StartSceneUI* scene = p_scene())
        {
            if (engine::ui::UIProgressBar* bar = scene->p_pro())
                bar->SetValue(loader->Progress());
        }
        co_await engine::NextFrame{};
    }
    End();
}

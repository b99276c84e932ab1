#pragma once

#include "core/QeGameManager.h"
#include "support/QuietApiErrorPresenter.h"

#include <utility>
#include <vector>

namespace vhtest
{

// Keeps the boxes it is asked to show and answers the scene question from the game manager, as
// the app's presenter does; carries out nothing else.
class BoxRecorder final : public QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const override
    {
        return QeGameManager::Instance().IsLoadedScene(scene);
    }
};

} // namespace vhtest

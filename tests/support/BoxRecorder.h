#pragma once

#include "services/QeGameManager.h"
#include "support/QuietApiErrorPresenter.h"

#include <string>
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

// Keeps the boxes and the loading overlay's shows ("show <seconds>") and hides, for tests of an
// entry that holds the overlay while it waits for the server.
class LoadingBoxRecorder : public QuietApiErrorPresenter
{
public:
    std::vector<ApiBox> boxes;
    std::vector<std::string> loading;

    void ShowBox(ApiBox box) override { boxes.push_back(std::move(box)); }
    void ShowLoading(double closeTime) override
    {
        loading.push_back("show " + std::to_string(static_cast<int>(closeTime)));
    }
    void HideLoading() override { loading.push_back("hide"); }
    bool IsSceneLoaded(QeE_GAMESCENE_TYPE scene) const override
    {
        return QeGameManager::Instance().IsLoadedScene(scene);
    }
    bool LoadingShown() const { return !loading.empty() && loading.back() != "hide"; }
};

} // namespace vhtest

#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/records/IlvennePassRecords.h"
#include "ui/screens/QeUIScene.h"

#include <cstdint>
#include <optional>

namespace engine::ui
{
class UILabel;
}

// The lobby screen of one season-pass episode (L_IlvennePass_Detail): its number and name, and the story
// button that lists the episode's chapters. Every road into it changes to the screen and then
// calls SetData, which asks the pass manager for the episode and fills the screen from the
// answer; a failed answer goes back to the lobby home. Main thread only.
class QeUIL_IlvennePassDetail : public QeUIScene
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;

    static void Register();

    // Nothing for an episode of 0 or less. isForce asks the server even when the episode is
    // cached.
    void SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isShowVHPassPopup,
                 bool isGoLastStep);
    const std::optional<IlvennePassProgress>& GetCurrentProgress() const { return _bindProgress; }

    // "Btn_Story": the chapter list of the bound episode; nothing before the first answer.
    void OnClickStory();

    void _Awake() override;
    void _ChangeScene(QeE_UI_PART) override;
    void _CloseScene() override {}
    bool _OnBack() override { return false; }

private:
    void Fill(const IlvennePassProgress& progress);

    engine::Ref<engine::ui::UILabel> _episodeLabel;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    std::optional<IlvennePassProgress> _bindProgress;
    // Counts the requests: an answer to an earlier SetData than the last is dropped.
    uint32_t _request = 0;
};

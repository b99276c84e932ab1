#pragma once

#include "engine/runtime/Ref.h"
#include "engine/runtime/Subscription.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "model/records/IlvennePassRecords.h"
#include "ui/screens/QeUIScene.h"

#include <cstdint>
#include <optional>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UITable;
class UITexture;
} // namespace ui
} // namespace engine
class PassOpeningEffect;
class QeUIL_IlvennePassCompensation;

// The lobby screen of one season-pass episode (L_IlvennePass_Detail): the ticket picture, its
// number and name, the notice strip of an expired or cleared episode, the reward track, and the
// story, stop and help buttons; it greets a newly opened episode and a newly bought pass with
// their effects. Every road into it changes to the screen and then calls SetData, which asks the
// pass manager for the episode and fills the screen from the answer; a failed answer goes back to
// the lobby home. While the screen is shown, the manager's refreshes refill it. Main thread only.
class QeUIL_IlvennePassDetail : public QeUIScene
{
public:
    using IlvennePassProgress = Varnholt::Model::IlvennePassProgress;

    static void Register();

    // Nothing for an episode of 0 or less. isForce asks the server even when the episode is
    // cached; isShowVHPassPopup opens the pass offer (or the level purchase) once filled;
    // isGoLastStep scrolls the track to the reached step.
    void SetData(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isShowVHPassPopup,
                 bool isGoLastStep);
    const std::optional<IlvennePassProgress>& GetCurrentProgress() const { return _bindProgress; }
    // The manager's refresh while the screen is shown: SetData without the offer.
    void OnRefresh(int32_t episode, QeE_ILVENNE_PASS_STATUS status, bool isForce, bool isGoLastStep);

    // "Btn_Story": the chapter list of the bound episode; nothing before the first answer.
    void OnClickStory();
    // "Btn_Stop": asks, stops the episode, and goes to the lobby home whatever the answer.
    void OnClickStop();
    // "Btn_Help": the pass guide.
    void OnClickHelp();

    QeUIL_IlvennePassCompensation* p_compensation() const { return _compensation.Get(); }
    PassOpeningEffect* p_openFirstEffect() const { return _openFirstEffect.Get(); }
    engine::SceneObject* p_openPaidEffect() const { return _openPaidEffect.Get(); }
    engine::SceneObject* p_openPremiumPaidEffect() const { return _openPremiumPaidEffect.Get(); }
    engine::SceneObject* p_noticeObject() const { return _noticeObject.Get(); }
    [[nodiscard]] bool p_isRefreshConnected() const { return _refreshToken.IsConnected(); }

    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART) override;
    void _CloseScene() override;
    // Hides the first visible of the opening, VHPass and VHPass+ effects; false when none shows.
    bool _OnBack() override;

private:
    void Fill(const IlvennePassProgress& progress,
              const std::vector<Varnholt::Model::IlvennePassReward>& rewards, QeE_ILVENNE_PASS_STATUS status,
              bool isShowVHPassPopup, bool isGoLastStep);
    void HideEffects();
    void EnsureStarted();

    engine::Ref<engine::ui::UITexture> _characterTexture;
    engine::Ref<engine::ui::UITexture> _shadowTexture;
    engine::Ref<engine::ui::UILabel> _episodeLabel;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _noticeObject;
    engine::Ref<engine::ui::UITable> _expirationTable;
    engine::Ref<engine::ui::UITable> _clearTable;
    engine::Ref<engine::ui::UILabel> _noticeLabel;
    engine::Ref<PassOpeningEffect> _openFirstEffect;
    engine::Ref<engine::SceneObject> _openPaidEffect;
    engine::Ref<engine::SceneObject> _openPremiumPaidEffect;
    engine::Ref<QeUIL_IlvennePassCompensation> _compensation;
    std::optional<IlvennePassProgress> _bindProgress;
    engine::Subscription _refreshToken;
    bool _isStarted = false;
    // Counts the requests: an answer to an earlier SetData than the last is dropped.
    uint32_t _request = 0;
};

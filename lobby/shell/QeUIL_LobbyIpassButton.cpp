/*
 * Looks up the button's widgets once, then redraws them from the pass manager and the wall clock
 * whenever SetData runs. The countdown label calls back into SetData when its time is up, so the
 * block hides without the screen having to ask. A click reads the pass manager again instead of
 * relying on what was last drawn. Drawing and clicking both ask match-making first, and only the
 * click lets it show its popup.
 */
#include "lobby/shell/QeUIL_LobbyIpassButton.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/shell/LobbyStartSeams.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_ExpiredTimeLabel.h"

namespace
{
template <class T> T* ComponentOf(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* child = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return child != nullptr ? child->GetComponent<T>() : nullptr;
}

bool IsWaiting(bool isShowPopup)
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(isShowPopup);
}

// Progress within the episode's current hundred points.
int32_t PointInStep(int32_t point)
{
    // The remainder keeps the sign of the points in C++, so a negative one is lifted into 0 to 99:
    // 250 gives 50, -30 gives 70. A full hundred starts over, so 200 gives 0 and an empty gauge.
    const int32_t rest = point % 100;
    return rest < 0 ? rest + 100 : rest;
}
} // namespace

void QeUIL_LobbyIpassButton::Init()
{
    if (_isInit)
        return;
    // Set before the lookups, so a child that was not found is not searched for again by later
    // SetData calls.
    _isInit = true;
    engine::SceneObject* root = Owner();
    _titleLabel = ComponentOf<engine::ui::UILabel>(root, "Label_Title");
    _activeObject = QeObjectFinder::FindChild(root, "IPass_Activated");
    if (engine::SceneObject* block = _activeObject.Get())
    {
        // Collected once here; sprites put under the block later are not greyed by SetData.
        for (engine::ui::UISprite* sprite : block->GetComponentsInChildren<engine::ui::UISprite>(true))
            _grayUiSpriteList.emplace_back(sprite);
        if (engine::SceneObject* time = QeObjectFinder::FindChild(block, "Label_Time"))
        {
            auto* label = time->GetComponent<QeUIL_ExpiredTimeLabel>();
            _expiredTimeLabel = label != nullptr ? label : time->AddComponent<QeUIL_ExpiredTimeLabel>();
        }
        _progressSlider = ComponentOf<engine::ui::UISlider>(block, "Sprite_GaugeBg");
        _progressCountLabel = ComponentOf<engine::ui::UILabel>(block, "Label_Count");
    }
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : IPass_Activated");
    // Outside the block's branch, so the fixed text and the click work even when IPass_Activated
    // is missing.
    if (auto* fixed = ComponentOf<engine::ui::UILabel>(root, "Label"))
        fixed->SetText(LocalizationDB::Dynamic("LOBBY_SCENE_IPASS_BTN_01"));
    (void)QeUIButton::EventClick(root, [this] { OnClick(); });
    _btn = root->GetComponent<QeUIButton>();
}

void QeUIL_LobbyIpassButton::SetData()
{
    Init();
    const bool waiting = IsWaiting(false);
    // The grey state is applied before the early return below, so it also follows match-making
    // when no episode runs.
    if (QeUIButton* button = _btn.Get())
        button->GrayScale(waiting);
    for (const auto& sprite : _grayUiSpriteList)
        if (sprite)
            sprite->SetGrey(waiting);

    const auto& pass = QeIlvennePassManager::Instance().p_activeIlvennePass;
    // The end must lie strictly after now: at the exact end moment the episode no longer runs. A
    // pass without an end time counts as not running here, though OnClick still opens it.
    const bool running =
        pass && pass->expireDtm && *pass->expireDtm > engine::Services::WallClock()->UtcNow();
    engine::SceneObject* block = _activeObject.Get();
    if (block != nullptr)
        block->SetActive(running);
    if (!running || block == nullptr)
        return;

    if (engine::ui::UILabel* title = _titleLabel.Get())
        title->SetText(
            engine::Format("EP{0}. {1}", pass->episode,
                           LocalizationDB::Dynamic(engine::Format("Ipass/Episode{0}/Title", pass->episode))));
    if (QeUIL_ExpiredTimeLabel* time = _expiredTimeLabel.Get())
    {
        // The callback can fire long after this call, so it holds a Ref and redraws only if that
        // still yields the button.
        engine::Ref<QeUIL_LobbyIpassButton> self(this);
        time->SetTimer(*pass->expireDtm, false, false,
                       [self]
                       {
                           if (QeUIL_LobbyIpassButton* button = self.Get())
                               button->SetData();
                       });
    }
    // With 250 points the gauge is set to 0.5 and the label reads 50/100.
    const int32_t step = PointInStep(pass->point);
    if (engine::ui::UISlider* slider = _progressSlider.Get())
        slider->SetValue(static_cast<float>(step) / 100.0f);
    if (engine::ui::UILabel* count = _progressCountLabel.Get())
        count->SetText(engine::Format("{0}/100", step));
}

void QeUIL_LobbyIpassButton::OnClick()
{
    if (IsWaiting(true))
        return;
    const auto& pass = QeIlvennePassManager::Instance().p_activeIlvennePass;
    if (!pass)
    {
        QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Archive, QeE_UI_PART::None);
        return;
    }
    // Only whether an episode exists is asked: an episode whose end has passed still opens.
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_IlvennePass_Detail, QeE_UI_PART::None);
    LobbyStartSeams::IlvennePassDetail().SetData(pass->episode, QeE_ILVENNE_PASS_STATUS::ACTIVE, false, false,
                                                 true);
}

/*
 * Presents one reward with its icon, title and description, and runs the caller's callback when
 * the popup closes. _SetData fills the widgets and stores the callback in _call; both buttons call
 * Close(), and _Close hands the stored callback over at most once.
 */
#include "ui/screens/QeUIL_RewardPopup.h"

#include "core/QeLogger.h"
#include "data/text/LocalizationDB.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeUIButton.h"

void QeUIL_RewardPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "MessagePivot", _tb);
    (void)QeOverlayChildren::Find(root, "Label_Desc", _lblDesc);
    (void)QeOverlayChildren::Find(root, "Label_Title", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Sprite_RewardIcon", _sprIcon);
    // Both buttons share this handler, whose Ref makes a late click harmless once the popup is
    // gone.
    engine::Ref<QeUIL_RewardPopup> self(this);
    auto close = [self]
    {
        if (QeUIL_RewardPopup* popup = self.Get())
            popup->Close();
    };
    if (engine::SceneObject* ok = QeUIButton::EventClick(root, "BTN_OK", close))
    {
        if (auto* label = ok->GetComponentInChildren<engine::ui::UILabel>(true))
            label->SetText(LocalizationDB::Dynamic("확인"));
    }
    (void)QeUIButton::EventClick(root, "BTN_Close", close);
}

void QeUIL_RewardPopup::_SetData(const std::any& data)
{
    const auto* info = std::any_cast<QeRewardInfo>(&data);
    if (info == nullptr)
    {
        QeLogger::LogError("[QeUIL_RewardPopup] SetData expects a reward");
        // A callback left from an earlier reward is dropped, so closing after bad data does not
        // run it.
        _call = nullptr;
        return;
    }
    _call = info->p_call();
    auto fill = [](engine::ui::UILabel* label, const std::string& text)
    {
        if (label == nullptr)
            return;
        // An empty text hides its label as well as clearing it, and a later reward with text shows
        // it again.
        label->SetText(text);
        QeOverlayChildren::SetActive(label->Owner(), !text.empty());
    };
    fill(_lblDesc.Get(), info->p_desc());
    fill(_lblTitle.Get(), info->p_title());
    if (engine::ui::UISprite* icon = _sprIcon.Get())
    {
        icon->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(info->p_atlasType())));
        icon->SetSpriteName(info->p_sprName());
        // The size is fitted after the atlas and sprite are set, because it depends on the chosen
        // sprite.
        icon->MakePixelPerfect();
    }
    // Arranged last, once it is settled which labels are visible.
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
}

void QeUIL_RewardPopup::_Close()
{
    // The callback is moved out and the member cleared before the call, so a second close finds
    // nothing to run and a callback that stores a new one in _call does not have it wiped
    // afterwards.
    Callback call = std::move(_call);
    _call = nullptr;
    if (call)
        call();
}

#pragma once

#include "engine/runtime/Ref.h"
#include "resources/QeResourceEnums.h"
#include "ui/screens/QeUIPopup.h"

#include <functional>
#include <string>
#include <utility>

namespace engine
{
class SceneObject;
namespace ui
{
class UIGrid;
class UILabel;
class UISprite;
class UITable;
} // namespace ui
} // namespace engine

// The mailbox's popup (template "UIL_MailBox_RewardPopup"): a title, a text, a reward line, an
// icon and one or two buttons. It knows nothing of mails: it shows what it is given and runs the
// callbacks it is handed. Each button runs its callback once and closes the popup; closing a
// one-button popup any other way (the back key, the close button) runs that button's callback,
// so its action is never lost; a two-button popup closed that way runs neither. Main thread only.
class QeUIL_MailBoxRewardPopup : public QeUIPopup
{
public:
    using Callback = std::function<void()>;

    // What the popup shows. Empty texts hide their part; an absent callback hides its button.
    class QeMailBoxRewardInfo
    {
    public:
        QeMailBoxRewardInfo() = default;
        QeMailBoxRewardInfo(std::string title, std::string desc, std::string count, std::string sprName,
                            QeE_ATLAS_TYPE atlasType, Callback call_1 = nullptr, Callback call_2 = nullptr)
            : _title(std::move(title)), _desc(std::move(desc)), _count(std::move(count)),
              _sprName(std::move(sprName)), _atlasType(atlasType), _call_1(std::move(call_1)),
              _call_2(std::move(call_2))
        {
        }
        const std::string& p_title() const { return _title; }
        const std::string& p_desc() const { return _desc; }
        const std::string& p_count() const { return _count; }
        const std::string& p_sprName() const { return _sprName; }
        QeE_ATLAS_TYPE p_atlasType() const { return _atlasType; }
        const Callback& p_call_1() const { return _call_1; }
        const Callback& p_call_2() const { return _call_2; }

    private:
        std::string _title;
        std::string _desc;
        std::string _count;
        std::string _sprName;
        QeE_ATLAS_TYPE _atlasType = QeE_ATLAS_TYPE::None;
        Callback _call_1;
        Callback _call_2;
    };

    void _Awake() override;
    // Takes a QeMailBoxRewardInfo; other data is logged and leaves the popup without actions.
    void _SetData(const std::any& data) override;
    void _Close() override;

    void OnClick_Btn_OK();
    void OnClick_Btn_Cancel();

private:
    void RunButton(Callback& call);

    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UIGrid> _grid;
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<engine::ui::UILabel> _lblCount;
    engine::Ref<engine::ui::UISprite> _sprIcon;
    engine::Ref<engine::SceneObject> _goReward;
    engine::Ref<engine::SceneObject> _goBtnOK;
    engine::Ref<engine::SceneObject> _goBtnCancel;
    Callback _call_1;
    Callback _call_2;
};

#pragma once

#include "engine/runtime/Ref.h"
#include "model/records/QuestProgress.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>

class QeUIButton;
class QeUISlider;
class QuestData;
namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
} // namespace ui
} // namespace engine

// One quest row (template "UIL_Quest_Item"): the reward's icon and amount, the quest's title and
// sentence, where it is played, its progress and a receive button whose text tells the state.
// The row is bound to the manager's own record (a shared pointer in the list), so a redraw after
// an answer shows the record the manager holds. Pooled: _Init may run many times. Main thread only.
class QeUIL_Quest_Item : public QeUIScrollViewItem
{
public:
    using QuestProgress = Varnholt::Model::QuestProgress;

    void _Init() override;
    // Takes a std::shared_ptr<QuestProgress>; anything else is ignored.
    void SetData(const std::any& data) override;
    void OnClick_Btn_Receive() { _OnClick_Btn_Receive(); }

    [[nodiscard]] const std::shared_ptr<QuestProgress>& p_questProgress() const { return _questProgress; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_Quest_Item>(*this);
    }

protected:
    void CommonInit();
    virtual void _UpdateData(const QuestData& row);
    virtual void _UpdateReceiveBtn();
    virtual void _OnClick_Btn_Receive();
    void UpdateData_Progress(const QuestData& row);
    void UpdateTag(const QuestData& row);

    engine::Ref<engine::ui::UISprite> _awardIconSprite;
    engine::Ref<engine::ui::UILabel> _awardCountLabel;
    engine::Ref<engine::SceneObject> _eventTagObj;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::ui::UILabel> _questLabel;
    engine::Ref<engine::ui::UISprite> _tagSprite;
    engine::Ref<QeUISlider> _progressSlider;
    engine::Ref<engine::ui::UILabel> _progressLabel;
    engine::Ref<QeUIButton> _receiveBtn;
    engine::Ref<engine::ui::UILabel> _receiveBtnLabel;
    engine::Ref<engine::SceneObject> _redDotObj;
    engine::Ref<engine::SceneObject> _clearObj;
    std::shared_ptr<QuestProgress> _questProgress;

private:
    bool _wired = false;
};

// A pass quest row (template "UIL_Quest_Ilvenne_Item"): the paid tier's bonus beside the reward
// once the pass is paid, and a question before an unpaid pass tries a paid-pass quest.
class QeUIL_QuestIlvenne_Item : public QeUIL_Quest_Item
{
public:
    void _Init() override;
    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_QuestIlvenne_Item>(*this);
    }

protected:
    void _UpdateData(const QuestData& row) override;
    void _OnClick_Btn_Receive() override;
};

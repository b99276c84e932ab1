#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/event/QeEventPopupBase.h"
#include "model/records/QuestEnums.h"
#include "model/records/QuestProgress.h"

#include <cstdint>
#include <memory>
#include <vector>

class QeUIScrollView;

namespace engine::ui
{
class UILabel;
class UITexture;
} // namespace engine::ui

// The gem-use and vote-spend event tab (filed under SEASON_VOTE; template "UIL_EventPopup_UseGem").
// It carries no attendance record: each time it becomes visible it asks for both quest lists and
// shows the one that is not empty (the later reply when both are) as rows sorted claimable, in
// progress, claimed, expired. Claims go through the lobby quest manager; the tab shows their
// result the next time it becomes visible. Main thread only.
class QeUIL_EventPopup_UseGem : public QeEventPopupBase
{
public:
    using QuestProgress = Varnholt::Model::QuestProgress;
    using QuestRenewalType = Varnholt::Model::QuestRenewalType;

    using QeEventPopupBase::UpdateData;
    // The fixed texts and banner of the event family; other types change nothing.
    void UpdateData(QuestRenewalType type);
    // Sorts and shows the list; a missing or empty list changes nothing.
    void UpdateView(std::vector<QuestProgress> list);
    // Sort factor (GetCompareFactor) ascending, then quest id ascending: <0, 0 or >0.
    static int ProgressCompare(const QuestProgress& x, const QuestProgress& y);

    // The list the rows show (null before the first non-empty reply).
    [[nodiscard]] const std::shared_ptr<std::vector<QuestProgress>>& p_shownList() const { return _shown; }
    [[nodiscard]] QuestRenewalType p_shownType() const { return _shownType; }

protected:
    void Awake() override { Bind(); }
    void OnEnable() override;

private:
    void Bind();
    void OnReply(QuestRenewalType type, const std::vector<QuestProgress>& list);

    bool _bound = false;
    engine::Ref<engine::ui::UITexture> _texBanner;
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblDesc;
    engine::Ref<engine::ui::UILabel> _lblTime;
    engine::Ref<QeUIScrollView> _scr;
    std::shared_ptr<std::vector<QuestProgress>> _shown;
    QuestRenewalType _shownType = QuestRenewalType::NONE;
};

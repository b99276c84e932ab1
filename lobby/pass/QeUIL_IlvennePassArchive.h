#pragma once

#include "engine/runtime/Ref.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "ui/screens/QeUIPopup.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UITexture;
} // namespace ui
} // namespace engine
class QeUIScrollView;
class QeUIL_ExpiredTimeLabel;

// The pass archive (L_IlvennePass_Archive): one row per announced episode the table holds, and a
// closing placeholder row. A row opens its episode's detail screen, or the popup that starts the
// episode for the first time or takes a stopped one up again. Main thread only.
class QeUIL_IlvennePassArchive : public QeUIScene
{
public:
    static constexpr const char* ILVENNE_PASS_ARCHIVE_ITEM_PREFABS = "UIL_IlvennePass_Archive_Item";

    static void Register();

    // The rows of the notices and progress records: notice n belongs to episode n; an episode the
    // table lacks leaves no row; the placeholder (episode 0) closes the list.
    static std::vector<QeArchiveItemInfo>
    BuildRows(const std::vector<Varnholt::Model::Notice>& notices,
              const std::vector<Varnholt::Model::IlvennePassProgress>& progress);

    void _Awake() override;
    // Every showing asks for the notices and the progress list and rebuilds the rows; an error
    // keeps the rows of the previous showing.
    void _ChangeScene(QeE_UI_PART) override;
    bool _OnBack() override { return false; }

    [[nodiscard]] const std::vector<QeArchiveItemInfo>& p_itemInfoList() const { return *_itemInfoList; }
    QeUIScrollView* p_scrollView() const { return _scrollView.Get(); }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassArchive>();
    }

private:
    engine::Ref<QeUIScrollView> _scrollView;
    std::shared_ptr<std::vector<QeArchiveItemInfo>> _itemInfoList =
        std::make_shared<std::vector<QeArchiveItemInfo>>();
    uint32_t _request = 0;
};

// One row of the archive (template "UIL_IlvennePass_Archive_Item"): the episode's picture and
// name, whether it is the running one, cleared or expired, and the time left.
class QeUIL_IlvennePassArchiveItem final : public QeUIScrollViewItem
{
public:
    void _Init() override;
    // Takes a QeArchiveItemInfo; anything else is ignored.
    void SetData(const std::any& data) override;
    void SetData(const QeArchiveItemInfo& info);
    void OnClickItem();

    // For tests: what the row shows now.
    [[nodiscard]] bool IsClearMarkShown() const;
    [[nodiscard]] bool IsClearBackgroundShown() const;
    [[nodiscard]] bool IsExpirationMarkShown() const;
    [[nodiscard]] bool IsExpirationBackgroundShown() const;
    [[nodiscard]] bool IsSelectedShown() const;
    [[nodiscard]] bool IsCounting() const;
    [[nodiscard]] const std::optional<QeArchiveItemInfo>& p_bindItemInfo() const { return _bindItemInfo; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassArchiveItem>();
    }

private:
    engine::Ref<engine::ui::UITexture> _itemTexture;
    engine::Ref<engine::SceneObject> _selectedSprite;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::SceneObject> _conditionObject;
    engine::Ref<engine::SceneObject> _clearBackgroundSprite;
    engine::Ref<engine::SceneObject> _clearMarkSprite;
    engine::Ref<engine::SceneObject> _expirationBackgroundSprite;
    engine::Ref<engine::SceneObject> _expirationMarkSprite;
    engine::Ref<QeUIL_ExpiredTimeLabel> _expiredTimeLabel;
    std::optional<QeArchiveItemInfo> _bindItemInfo;
    bool _isInit = false;
};

// The confirmation of the archive (popup IlvennePassArchive): the episode's picture, name and
// description, and one button that starts the episode for the first time or takes a stopped one
// up again. Only one episode runs at a time: with another running, the button says so and sends
// nothing.
class QeUIL_IlvennePassArchivePopup : public QeUIPopup
{
public:
    // (row, first): first when the episode was never opened.
    using Data = std::pair<QeArchiveItemInfo, bool>;

    void _Awake() override;
    // Takes a Data; anything else is ignored. A row without a ticket closes the popup.
    void _SetData(const std::any& data) override;
    void _Close() override {}
    void OnClickButton();

    [[nodiscard]] bool p_isFirst() const { return _isFirst; }

    std::unique_ptr<engine::Component> Clone() const override
    {
        return std::make_unique<QeUIL_IlvennePassArchivePopup>();
    }

private:
    engine::Ref<engine::ui::UITexture> _texture;
    engine::Ref<engine::ui::UILabel> _titleLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::ui::UILabel> _infoLabel;
    engine::Ref<engine::ui::UILabel> _buttonLabel;
    bool _isFirst = false;
    std::optional<QeArchiveItemInfo> _bindItemInfo;
};

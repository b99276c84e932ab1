#pragma once

#include "engine/json/RecordInfo.h"
#include "engine/runtime/Ref.h"
#include "model/records/AccountRecords.h"
#include "model/records/Goods.h"
#include "ui/screens/QeUIPart.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QeDropDownValue;
class QeUIButton;
class QeUIL_SimpleComboBox;
class QeUIScrollView;
class SkinCollectionData;
struct UserCollectionResult;
namespace engine::ui
{
class UILabel;
class UIProgressBar;
class UISprite;
class UITable;
class UITexture;
} // namespace engine::ui

// The player's theme collections (L_SkinCollection_ThemeCollection): a filtered list of cells,
// claimable first, then in progress, then rewarded (by code within each), the share of complete
// ones, and the tab's red dot while some collection can be claimed. The records are shared by the
// three lists and the cells, so a claim marks one record everywhere. Main thread only.
class QeUIL_SkinCollectionPart_ThemeCollection : public QeUIPart
{
public:
    using UserCollection = Varnholt::Model::UserCollection;
    using CollectionPtr = std::shared_ptr<UserCollection>;

    enum class QeE_SkinFilteringType : int32_t
    {
        ALL = 0,
        Progress = 1,
        Complete = 2,
    };

    // Once, when the screen is made: finds the widgets and wires the buttons and the filter box.
    void Create();
    // With no list yet, asks the server; otherwise returns the filter to ALL when another is
    // chosen. The list is laid out again either way.
    void _ChangePart() override;
    void _ClosePart() override {}
    bool _OnBack() override { return false; }

    void RequestUserCollection();
    // The reply: the lists, the labels, the order, the progress, the filter at ALL, the red dot.
    void OnUserCollection(const UserCollectionResult& result);
    // The filter box's report; a value of another enumeration is logged and ignored.
    void SelectComboBoxItem(const QeDropDownValue& type);
    void ChangeType(QeE_SkinFilteringType type);
    void SortSkinList();
    void SetProgressUI();
    void SetRedDotUI();
    // After a claim of `code` succeeded.
    void CompleteCollectionSkin(int32_t code);
    void OnClick_Btn_Tip();
    void OnClick_Btn_AllCollection();
    void Clear();

    // Claimable 1, in progress 2, rewarded 3 (then by code).
    static bool Compare(const CollectionPtr& x, const CollectionPtr& y);

    [[nodiscard]] const std::vector<CollectionPtr>& p_listAllCollection() const { return _listAllCollection; }
    [[nodiscard]] const std::vector<CollectionPtr>& p_listCompleteCollection() const
    {
        return _listCompleteCollection;
    }
    [[nodiscard]] const std::vector<CollectionPtr>& p_listProgressCollection() const
    {
        return _listProgressCollection;
    }
    [[nodiscard]] const std::vector<int32_t>& p_listReward() const { return _listReward; }
    [[nodiscard]] QeE_SkinFilteringType p_selectTab() const { return _selectTab; }
    [[nodiscard]] QeUIScrollView* p_scrollView() const { return _scr.Get(); }

private:
    void SetUI(const std::vector<CollectionPtr>& list);
    void FillFilter();

    engine::Ref<engine::ui::UIProgressBar> _pro;
    engine::Ref<QeUIScrollView> _scr;
    engine::Ref<engine::SceneObject> _goTip;
    engine::Ref<QeUIL_SimpleComboBox> _comboBox;
    std::vector<CollectionPtr> _listAllCollection;
    std::vector<CollectionPtr> _listCompleteCollection;
    std::vector<CollectionPtr> _listProgressCollection;
    std::vector<int32_t> _listReward;
    QeE_SkinFilteringType _selectTab = QeE_SkinFilteringType::ALL;
    // Until the first reply the filter box has nothing to return to.
    bool _filled = false;
};

// One skin icon of a theme cell: the skin's profile picture, dimmed when not owned.
class QeUIL_SkinCollection_ThemeItemSkinIcon : public engine::Component
{
public:
    void Create();
    void SetUI(int32_t skinCode);
    [[nodiscard]] int32_t p_skinCode() const { return _skinCode; }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    engine::Ref<engine::SceneObject> _goDimd;
    engine::Ref<engine::ui::UITexture> _tex;
    int32_t _skinCode = 0;
};

// One theme collection: its name, up to six of its skins, the server's count against the skin
// count, and the reward with its claim button, or once rewarded the clear mark and the story
// button. The claim follows the server's count only. Main thread only.
class QeUIL_SkinCollection_ThemeItem : public QeUIScrollViewItem
{
public:
    static constexpr int SKIN_MAX_COUNT = 6;

    // The answer of a claim.
    struct CollectionReward
    {
        Varnholt::Model::Goods goods;
        int32_t userCollectionCode = 0;
        VH_JSON_FRIEND_RECORD(CollectionReward, (goods), (userCollectionCode))
        VH_JSON_FRIEND_RECORD_EXTERN(CollectionReward)
    };

    void _Init() override;
    // Takes a shared UserCollection record; anything else leaves the cell unbound.
    void SetData(const std::any& data) override;
    void SetUI();
    void OnClick_Btn_Reward();
    // The claim "/colletions/reward/{userNum}/{code}", sent once (it grants goods).
    void RequestUserCollection();
    void OnClick_Btn_Scenario();

    [[nodiscard]] const std::shared_ptr<Varnholt::Model::UserCollection>& p_data() const { return _data; }
    [[nodiscard]] std::vector<QeUIL_SkinCollection_ThemeItemSkinIcon*> p_listSkins() const;
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void OnReward(const CollectionReward& reward);

    engine::Ref<engine::SceneObject> _goNoti;
    engine::Ref<engine::SceneObject> _goClear;
    engine::Ref<engine::SceneObject> _goScenario;
    engine::Ref<engine::SceneObject> _goReward;
    engine::Ref<engine::ui::UILabel> _lblTitle;
    engine::Ref<engine::ui::UILabel> _lblCount;
    engine::Ref<engine::ui::UILabel> _lblRewardValue;
    engine::Ref<engine::ui::UILabel> _lblGetReward;
    engine::Ref<engine::ui::UISprite> _sprReward;
    engine::Ref<engine::ui::UITable> _tb;
    engine::Ref<engine::ui::UIProgressBar> _pro;
    engine::Ref<QeUIButton> _btnGetReward;
    std::vector<engine::Ref<QeUIL_SkinCollection_ThemeItemSkinIcon>> _listSkins;
    std::shared_ptr<Varnholt::Model::UserCollection> _data;
    const SkinCollectionData* _dbData = nullptr;
    bool _wired = false;
    // A claim is out: a second press waits for its answer.
    bool _claiming = false;
};

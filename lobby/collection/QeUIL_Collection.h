#pragma once

#include "data/tables/QeProductConfig.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "model/records/Goods.h"
#include "ui/screens/QeUIScene.h"
#include "ui/widgets/QeUIScrollViewItem.h"

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QeUIScrollView;
class QeUIL_CollectionItem;

namespace engine
{
class SceneObject;
namespace ui
{
class UILabel;
class UISprite;
class UITexture;
} // namespace ui
} // namespace engine

// The bag's tabs, in the order they stand on screen; NONE while no tab is shown.
enum class QeE_COLLECTION_SORT_TYPE : int32_t
{
    NONE = 0,
    ALL = 1,
    PERIOD = 2,
    ITEM = 3,
    LANTERN = 4,
    VOICE_PACK = 5,
    BGM = 6,
    EMOTICON = 7,
    MATCHING_EFFECT = 8,
    SPECIAL_EFFECT = 9,
};

// One entry of the bag's list, made anew at every rebuild. The goods is the inventory's own
// object, valid until the inventory is next replaced (which rebuilds the list).
struct QeCollectionItemInfo
{
    Varnholt::Model::InvenGoods* invenGoods = nullptr;
    bool isSelected = false;
    engine::Ref<QeUIL_CollectionItem> bindItem;
};

using QeCollectionInfoList = std::vector<std::shared_ptr<QeCollectionItemInfo>>;

// The detail panel beside the bag's list ("ItemInfo"): icon, name, type, amount, description and
// the interaction and sale buttons of the goods shown.
class QeUIL_CollectionItemInfoView
{
public:
    void Init(engine::SceneObject* root);
    void Clear();
    // Null clears the panel.
    void SetData(Varnholt::Model::InvenGoods* invenGoods);
    void OnClickInteractionButton();
    void OnClickSaleButton();
    void UseExperienceTicket();
    void UseNickChangeTicket();
    void ChangeInveGoods();

    // The appliers change the flags of `list` (held goods of one type) and answer the message to
    // show; an empty message means the generic one.
    static std::string SetVoiceTypeItem(const std::vector<Varnholt::Model::InvenGoods*>& list,
                                        const Varnholt::Model::InvenGoods& chosen);
    static std::string SetMonologueTypeItem(const std::vector<Varnholt::Model::InvenGoods*>& list,
                                            const Varnholt::Model::InvenGoods& chosen);
    static std::string SetResearcherTitleTypeItem(const std::vector<Varnholt::Model::InvenGoods*>& list,
                                                  const Varnholt::Model::InvenGoods& chosen);
    static std::string SetMatchingCardTypeItem(const std::vector<Varnholt::Model::InvenGoods*>& list,
                                               const Varnholt::Model::InvenGoods& chosen);

    // "{hours}:{minutes}" without leading zeros.
    static std::string RemainText(std::chrono::system_clock::duration remaining);

    const Varnholt::Model::InvenGoods* p_bindInvenGoods() const { return _bindInvenGoods; }
    engine::SceneObject* Root() const { return _root.Get(); }

private:
    void SetDimensions(bool isSprite);
    void ShowIcon(const Varnholt::Model::InvenGoods& goods);
    void RequestMembershipText(const Varnholt::Model::InvenGoods& goods);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::ui::UILabel> _typeLabel;
    engine::Ref<engine::ui::UISprite> _iconSprite;
    engine::Ref<engine::ui::UITexture> _iconTexture;
    engine::Ref<engine::ui::UILabel> _nameLabel;
    engine::Ref<engine::ui::UILabel> _amountLabel;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::SceneObject> _saleButton;
    engine::Ref<engine::SceneObject> _interactionButton;
    engine::Ref<engine::ui::UILabel> _interactionLabel;
    engine::Ref<engine::ui::UILabel> _saleLabel;
    Varnholt::Model::InvenGoods* _bindInvenGoods = nullptr;
    // Bumped at every bind, so a late reply can tell whether its goods is still the one shown.
    std::shared_ptr<uint64_t> _bindGeneration = std::make_shared<uint64_t>(0);
    int _spriteWidth = 0, _spriteHeight = 0, _textureWidth = 0, _textureHeight = 0;
};

// The bag (L_Collection, template "UIL_Collection"): the goods the player owns, filtered by tab
// and sorted, one chosen at a time and shown in the detail panel. Rebuilt from the inventory at
// every replacement while open. Main thread only.
class QeUIL_Collection : public QeUIScene
{
public:
    void _Awake() override;
    void _Start() override;
    void _ChangeScene(QeE_UI_PART partType) override;
    void _CloseScene() override;
    bool _OnBack() override { return false; }

    void SetData(QeE_COLLECTION_SORT_TYPE sortType);
    void OnRefresh();
    void FilteringCollection(QeE_COLLECTION_SORT_TYPE sortType);
    void OnClickTabButton(QeE_COLLECTION_SORT_TYPE sortType);
    void SetNoData(bool isActive, QeE_COLLECTION_SORT_TYPE sortType);
    void ClearSelectItem();
    void OnSelectItem(QeUIL_CollectionItem* cell);
    // Scrolls at once to the row of the first entry whose subtype names the product and, 0.25 s
    // later, hands the cell's object to the callback; nothing for a product the bag lacks.
    void MoveScrollView(ProductName targetProduct, std::function<void(engine::SceneObject*)> callback);

    // The goods the bag lists, sorted (the herbivore league keeps its rank-point boosters).
    static std::vector<Varnholt::Model::InvenGoods*>
    BuildCacheList(std::vector<Varnholt::Model::InvenGoods>& owned, bool herbivoreLeague);
    // Lower sorts first; not a stable order.
    static bool DefaultSortOrder(const Varnholt::Model::InvenGoods& x, const Varnholt::Model::InvenGoods& y);
    static bool IsShownIn(QeE_COLLECTION_SORT_TYPE sortType, const Varnholt::Model::InvenGoods& goods);

    const QeCollectionInfoList& p_infoList() const { return _infoList; }
    QeE_COLLECTION_SORT_TYPE p_selectedSortType() const { return _selectedSortType; }
    QeUIL_CollectionItem* p_selectedItem() const { return _selectedItem.Get(); }
    QeUIL_CollectionItemInfoView& p_infoView() { return _collectionItemInfoView; }

private:
    engine::Routine CallBackLater(size_t index, std::function<void(engine::SceneObject*)> callback);

    engine::Ref<engine::SceneObject> _tabGrid;
    engine::Ref<engine::ui::UILabel> _noDataLabel;
    engine::Ref<QeUIScrollView> _scrollView;
    QeUIL_CollectionItemInfoView _collectionItemInfoView;
    QeCollectionInfoList _infoList;
    engine::Ref<QeUIL_CollectionItem> _selectedItem;
    QeE_COLLECTION_SORT_TYPE _selectedSortType = QeE_COLLECTION_SORT_TYPE::NONE;
    engine::Subscription _onUpdateInven;
    engine::Routine _moveRoutine;
    bool _started = false;
};

// One cell of the bag's list (template "UIL_CollectionItem").
class QeUIL_CollectionItem : public QeUIScrollViewItem
{
public:
    void _Init() override;
    void SetData(const std::any& data) override;
    void Clear();
    void SetSelected(bool selected);
    void OnClickItem();
    static void PlayCharacterSound(const Varnholt::Model::InvenGoods& goods);
    static void PlayAnnounceSound(const Varnholt::Model::InvenGoods& goods);

    QeCollectionItemInfo* p_bindItemInfo() const { return _bindItemInfo.get(); }
    std::unique_ptr<engine::Component> Clone() const override;

private:
    void SetDimensions(bool isSprite);
    void SetItemTypeIcon(Varnholt::Model::GoodsType goodsType);

    engine::Ref<engine::ui::UISprite> _itemSprite;
    engine::Ref<engine::ui::UITexture> _itemTexture;
    engine::Ref<engine::ui::UISprite> _typeIconSprite;
    engine::Ref<engine::ui::UILabel> _descLabel;
    engine::Ref<engine::SceneObject> _selected;
    int _defaultWidth = 0, _defaultHeight = 0;
    std::shared_ptr<QeCollectionItemInfo> _bindItemInfo;
    bool _wired = false;
};

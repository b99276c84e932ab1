/*
 * Shows the player's goods as a tabbed grid with a detail panel. The inventory's list is filtered
 * and sorted into pointers, each pointer is wrapped in a shared entry, and the current tab's
 * entries go to the scroll view. A cell that binds an entry writes itself back into it, which is
 * how the screen gets from goods to cell when it selects one. The panel acts on the selected goods
 * by changing inventory flags or spending a ticket and sending a request. An inventory update
 * rebuilds the entries through OnRefresh, since they point into the inventory's own storage.
 */
#include "lobby/collection/QeUIL_Collection.h"

#include "core/QeLogger.h"
#include "core/QeTimer.h"
#include "data/GameDB.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "model/records/User.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiEndpointRequest.h"
#include "net/api/CharacterApi.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/InvenApi.h"
#include "net/api/MembershipApi.h"
#include "net/api/RequestDelegate.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeAnnounceVoice.h"
#include "resources/sound/QeSoundManager.h"
#include "services/QeGameManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace M = Varnholt::Model;
using M::GoodsType;
using M::InvenGoods;
using Sort = QeE_COLLECTION_SORT_TYPE;

namespace
{
// Ties a tab's sort type to its button object and its text key. A new tab needs a row here and a
// case in IsShownIn.
struct TabInfo
{
    Sort sortType;
    const char* object;
    const char* textKey;
};
// The matching-effect tab carries the text key ending in 09, the special-effect tab the one in 08.
constexpr TabInfo kTabs[] = {
    {Sort::ALL, "BTN_All", "MYBAG_TAB_01"},
    {Sort::PERIOD, "BTN_Period", "MYBAG_TAB_02"},
    {Sort::ITEM, "BTN_Item", "MYBAG_TAB_03"},
    {Sort::LANTERN, "BTN_Lantern", "MYBAG_TAB_04"},
    {Sort::VOICE_PACK, "BTN_VoicePack", "MYBAG_TAB_05"},
    {Sort::BGM, "BTN_Bgm", "MYBAG_TAB_06"},
    {Sort::EMOTICON, "BTN_Emoticon", "MYBAG_TAB_07"},
    {Sort::MATCHING_EFFECT, "BTN_MatchingEffect", "MYBAG_TAB_09"},
    {Sort::SPECIAL_EFFECT, "BTN_SpecialEffect", "MYBAG_TAB_08"},
};

// Passed to ShowLoading for the membership request; the reply hides the indicator itself, on
// success and on error.
constexpr double kLoadingSeconds = 10.0;

// Null means the type has no tab, as with NONE; FilteringCollection treats that as an invalid
// choice.
const TabInfo* TabOf(Sort sortType)
{
    for (const TabInfo& tab : kTabs)
        if (tab.sortType == sortType)
            return &tab;
    return nullptr;
}

// A label that the layout lacks is skipped, so callers needn't check their references.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

QeUIG_MessageBox* Box()
{
    return QeUIManager::Instance().p_messageBox();
}

// Borrowed and possibly null, so callers test it before use.
QeInvenManager* Inventory()
{
    return QePlayerInfo::Instance().p_invenManager().get();
}

// Borrowed from the table's owner and null while no table is loaded. Callers fetch it when they
// need it and don't store it.
const ProductDB* Products()
{
    return GameDB::product.get();
}
const CharacterDB* Characters()
{
    return GameDB::character.get();
}

// Goes from the goods' sub type to the voice row, then from the row's skin code to the character
// class. A gap at either step gives null.
const CharacterClassData* VoiceOwner(const InvenGoods& goods)
{
    const ProductDB* products = Products();
    const CharacterVoiceType* row =
        products != nullptr ? products->FindCharacterVoice(goods.subType()) : nullptr;
    if (row == nullptr || Characters() == nullptr)
        return nullptr;
    return Characters()->FindClassDataBySkinType(row->p_skinCode, true);
}

// The icon of goods: the thumbnail texture for the cosmetic kinds, the announcer's texture, or
// the goods' sprite. Answers whether a sprite was set.
bool SetIcon(const InvenGoods& goods, engine::ui::UISprite* sprite, engine::ui::UITexture* texture)
{
    using Varnholt::Resource::GoodsResource;
    const GoodsType type = goods.goodsType();
    // These kinds take their picture from thumbnail metadata, while ANNOUNCE uses its own metadata
    // type; both end up in the texture widget.
    const bool thumbnail = type == GoodsType::LANTERN || type == GoodsType::CHARACTER_VOICE ||
                           type == GoodsType::EMOTICON || type == GoodsType::BGM ||
                           type == GoodsType::EXPERIENCE_SKIN || type == GoodsType::MONOLOGUE ||
                           type == GoodsType::MATCHING_CARD;
    if (thumbnail || type == GoodsType::ANNOUNCE)
    {
        std::shared_ptr<engine::TextureAsset> picture;
        if (thumbnail)
        {
            if (auto meta = GoodsExtend::ResourceMeta<Varnholt::Resource::QeThumbnailGoodsResource>(goods))
                picture = meta->GetThumTexture();
        }
        else if (auto meta = GoodsExtend::ResourceMeta<Varnholt::Resource::QeAnnounceGoodsResource>(goods))
            picture = meta->GetThumTexture();
        // A missing picture is logged, but the null is still handed to the texture widget, which
        // may hold the picture of the goods shown before.
        if (picture == nullptr)
            QeLogger::LogError("[QeUIL_Collection] no thumbnail for " + goods.goodsCode.value_or(""));
        if (texture != nullptr)
            texture->SetMainTexture(std::move(picture));
        // The answer tells SetDimensions which of the two widgets to show, so it must be false
        // even when the picture is missing.
        return false;
    }
    if (sprite != nullptr)
    {
        // The atlas is addressed by the name of its enum value, so renaming an enumerator would
        // change which atlas is requested.
        sprite->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(goods.GetSpriteAtlasType())));
        sprite->SetSpriteName(M::GoodsLookups::GetSpriteName(goods));
    }
    return true;
}

// Shows the sprite or the texture at its natural size, then scales it to fit the stored box by
// its longer side.
void Fit(engine::ui::UIWidget* shown, engine::ui::UIWidget* hidden, int boxWidth, int boxHeight)
{
    // Sprite and texture share one place, so the unused one is switched off before the other is
    // shown.
    if (hidden != nullptr)
        QeOverlayChildren::SetActive(hidden->Owner(), false);
    if (shown == nullptr)
        return;
    QeOverlayChildren::SetActive(shown->Owner(), true);
    // Goes back to the picture's natural size first; otherwise a reused widget would be scaled
    // from the size that the last picture left behind.
    shown->MakePixelPerfect();
    const int width = shown->Width();
    const int height = shown->Height();
    // Guards the division below and leaves a widget without a measurable size as it is.
    if (width <= 0 || height <= 0)
        return;
    // The longer side decides, and equal sides use the height. In a 100 by 100 box, a 200 by 50
    // picture gets factor 0.5 and becomes 100 by 25; a 50 by 200 picture becomes 25 by 100.
    // Smaller pictures are enlarged the same way.
    const double factor =
        width > height ? static_cast<double>(boxWidth) / width : static_cast<double>(boxHeight) / height;
    shown->SetDimensions(static_cast<int>(std::floor(factor * width)),
                         static_cast<int>(std::floor(factor * height)));
}

// Returns pointers into the inventory's own list, so a write through them changes the held goods.
// They last until that list is replaced or resized.
std::vector<InvenGoods*> HeldOfType(GoodsType type)
{
    std::vector<InvenGoods*> list;
    if (Inventory() == nullptr)
        return list;
    for (InvenGoods& goods : Inventory()->GetInvenGoodsList())
        if (goods.goodsType() == type)
            list.push_back(&goods);
    return list;
}

// Takes the first match in inventory order, or null when none is held. The result points into the
// inventory's list and has to be used at once or copied.
InvenGoods* FirstHeld(GoodsType type, const std::string& subType)
{
    if (Inventory() == nullptr)
        return nullptr;
    for (InvenGoods& goods : Inventory()->GetInvenGoodsList())
        if (goods.goodsType() == type && goods.subType() == subType)
            return &goods;
    return nullptr;
}

// The membership text: the description's {0} the gems, {1} the time to midnight; a text that
// does not format is shown as it is.
std::string Describe(const std::string& format, int32_t gems, const std::string& remain)
{
    // Particles are fixed after the values are filled in, because the right Korean particle
    // depends on the sound that ends the word before it.
    const std::array<engine::FormatArg, 2> args{engine::FormatArg(gems), engine::FormatArg(remain)};
    return engine::FixKoreanParticles(engine::TryFormatList(format, args).value_or(format));
}

// Pads to at least two digits and cuts nothing: 3 gives "03" and a four-digit year keeps all its
// digits.
std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A use or sale of an owned ticket, confirmed first; the reply replaces the inventory.
void SpendTicket(bool sell, const InvenGoods& ticket)
{
    const std::string text =
        LocalizationDB::Dynamic(sell ? "HV_EXPERIENCE_SKIN_03" : "HV_EXPERIENCE_SKIN_05");
    const std::string ok = LocalizationDB::Dynamic(sell ? "HV_EXPERIENCE_SKIN_04" : "HV_EXPERIENCE_SKIN_06");
    QeUIG_MessageBox* box = Box();
    if (box == nullptr)
        return;
    // The box is answered later, when the inventory may have replaced its list, so the callbacks
    // carry a copy of the ticket and no reference to it.
    const InvenGoods copy = ticket;
    box->ShowCustomMessage(
        text, ok, LocalizationDB::Dynamic("취소"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
        [sell, copy](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
        {
            // No request goes out before the player confirms; any other answer ends here with the
            // inventory untouched.
            if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                return;
            (void)RequestDelegate::request<InvenApi::InvenResult>(
                sell ? InvenApi::SellInven(copy) : InvenApi::UseInven(copy),
                [sell](const std::optional<RequestDelegateError>& error,
                       std::shared_ptr<InvenApi::InvenResult> result)
                {
                    // A failed request is logged and leaves the held goods as they were.
                    if (error)
                    {
                        QeLogger::LogError("[QeUIL_CollectionItemInfoView] " + error->message);
                        return;
                    }
                    if (QeUIG_MessageBox* done = Box())
                        done->ShowMessage(
                            LocalizationDB::Dynamic(sell ? "HV_EXPERIENCE_SKIN_13" : "HV_EXPERIENCE_SKIN_14"),
                            QeE_MESSAGE_BOX_TYPE::OK);
                    // The list is moved out of the reply, so the reply's own list must not be read
                    // afterwards. A reply without a list leaves the inventory alone.
                    if (result != nullptr && result->invenGoodsList && Inventory() != nullptr)
                        Inventory()->Replace(std::move(*result->invenGoodsList));
                    // Using a ticket, unlike selling one, also asks for the character skins again.
                    if (!sell)
                        CharacterApi::RequestAllCharacterSkinList(nullptr);
                });
        });
}
} // namespace

// ---- the screen ----

void QeUIL_Collection::_Awake()
{
    // Looks the widgets up by object name; a missing one leaves its reference empty, which the
    // later calls tolerate.
    engine::SceneObject* root = Owner();
    if (engine::SceneObject* grid = QeOverlayChildren::Child(root, "Grid_Tab"))
        _tabGrid = engine::Ref<engine::SceneObject>(grid);
    (void)QeOverlayChildren::Find(root, "Label_NoData", _noDataLabel);
    (void)QeOverlayChildren::Find(root, "ScrollView", _scrollView);
    // The panel is a plain member and no component, so the screen has to hand it its root object.
    // Init logs a null root.
    _collectionItemInfoView.Init(QeOverlayChildren::Child(root, "ItemInfo"));
}

void QeUIL_Collection::_Start()
{
    // _ChangeScene calls this itself if the screen opens first, and the flag keeps the tab
    // handlers from being added twice.
    if (_started)
        return;
    _started = true;
    engine::SceneObject* root = Owner();
    // Handlers hold a checked reference and not the bare this, so a click after the screen is gone
    // does nothing.
    const engine::Ref<QeUIL_Collection> self(this);
    for (const TabInfo& tab : kTabs)
    {
        const Sort sortType = tab.sortType;
        engine::SceneObject* button = QeUITabButton::EventClick(
            QeE_TOOGLE_GROUP::L_Collection, root, tab.object,
            [self, sortType]
            {
                if (QeUIL_Collection* bag = self.Get())
                    bag->OnClickTabButton(sortType);
            },
            QeE_SOUND_FX_TYPE::UI_BTN);
        // A layout without this button loses that one tab; the others are still set up.
        if (button == nullptr)
            continue;
        const std::string text = LocalizationDB::Dynamic(tab.textKey);
        // Both states of the tab carry their own label, so the text is written twice to read the
        // same whether selected or not.
        QeUIManager::Instance().SetUILabel(button, "Label_Selected", text, false);
        QeUIManager::Instance().SetUILabel(button, "Label_UnSelected", text, false);
    }
    if (QeUIScrollView* view = _scrollView.Get())
    {
        // The scroll view makes its cells from this template. Without it the error is logged and
        // the tabs still work.
        if (auto cell =
                QeResourceManager::Instance().LoadPrefab("UIL_CollectionItem", QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
        else
            QeLogger::LogError("[QeUIL_Collection] the cell template UIL_CollectionItem is missing");
    }
}

void QeUIL_Collection::_ChangeScene(QeE_UI_PART)
{
    // The template and the tab handlers must be in place before SetData fills the view.
    if (!_started)
        _Start();
    const engine::Ref<QeUIL_Collection> self(this);
    QeInvenManager* inventory = Inventory();
    // The subscription is kept in a member until _CloseScene clears it. It's made before the
    // request below so that the reply can reach OnRefresh.
    if (inventory != nullptr)
        _onUpdateInven = inventory->AddOnUpdateInven(
            [self]
            {
                if (QeUIL_Collection* bag = self.Get())
                    bag->OnRefresh();
            });
    // Forgetting the last visit makes the first goods the selection and lets OnRefresh fall back
    // to the ALL tab.
    _selectedItem = {};
    _selectedSortType = Sort::NONE;
    // With a forced refresh pending, the held list isn't drawn. The screen is filled when the
    // update callback runs OnRefresh, which reads NONE as ALL.
    if (inventory != nullptr && inventory->p_isInstantForceRefresh())
    {
        InvenApi::RequestInven(nullptr);
        return;
    }
    SetData(Sort::ALL);
}

void QeUIL_Collection::_CloseScene()
{
    // Drops the inventory subscription, so updates that come while the screen is closed don't
    // rebuild it.
    _onUpdateInven = {};
    _selectedItem = {};
    _selectedSortType = Sort::NONE;
    // Lets go of the delayed callback that MoveScrollView may have started.
    _moveRoutine = {};
    // Ends the sample sounds that clicking a cell may have started.
    QeSoundManager::Instance().StopAnnounce();
    QeSoundManager::Instance().StopVoice();
}

// Works in three steps: leave out hidden goods while collecting sort keys, sort the keys, then
// strip them down to pointers. The pointers refer into owned, which must outlive the result and
// keep its size.
std::vector<InvenGoods*> QeUIL_Collection::BuildCacheList(std::vector<InvenGoods>& owned,
                                                          bool herbivoreLeague)
{
    // What DefaultSortOrder reads of each goods, worked out once per goods rather than once per
    // comparison (a voice's skin is a look-up in the voice table): the order is the same.
    struct Keyed
    {
        InvenGoods* goods;
        GoodsType type;
        bool period;
        engine::json::Instant expiry;
        int32_t skin;
    };
    // Goods carry their sub type as text, so the enum value is turned into its name once and
    // compared as a string.
    const std::string rankPoint(engine::Enum<M::BoosterType>::Name(M::BoosterType::RANKPOINT));
    const ProductDB* products = Products();
    // Goods without an expiry count as lasting longest, which puts them behind the dated ones of
    // their type.
    const auto never = engine::json::Instant::max();
    std::vector<Keyed> keyed;
    keyed.reserve(owned.size());
    for (InvenGoods& goods : owned)
    {
        const GoodsType type = goods.goodsType();
        // Rank point boosters are listed for herbivore league players and left out for others;
        // other boosters go on to the next test.
        if ((type == GoodsType::BOOSTER || type == GoodsType::BOOSTER_DURATION) && !herbivoreLeague &&
            goods.subType() == rankPoint)
            continue;
        if (!goods.IsShowedInInven() || type == GoodsType::POTENTIAL_SKILL)
            continue;
        // Stays 0 for other kinds and for a voice without a row in the product table.
        int32_t skin = 0;
        if (type == GoodsType::CHARACTER_VOICE)
        {
            const CharacterVoiceType* row =
                products != nullptr ? products->FindCharacterVoice(goods.subType()) : nullptr;
            skin = row != nullptr ? row->p_skinCode : 0;
        }
        keyed.push_back({&goods, type, goods.IsPeriodCategory(), goods.expireDtm.value_or(never), skin});
    }
    // The type decides first, and the later keys compare goods of one type. The rules must match
    // DefaultSortOrder step by step, so change both together. Goods with equal keys may come out
    // in any order, because std::sort isn't stable.
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& x, const Keyed& y)
              {
                  if (x.type != y.type)
                      return M::GoodsTypeExtension::InvenCompareTo(x.type, y.type) < 0;
                  if (x.period)
                      return x.expiry < y.expiry;
                  if (x.type == GoodsType::LANTERN || x.type == GoodsType::BGM)
                      return x.goods->num < y.goods->num;
                  if (x.type == GoodsType::CHARACTER_VOICE)
                      return x.skin < y.skin;
                  return x.goods->amount < y.goods->amount;
              });
    std::vector<InvenGoods*> list;
    list.reserve(keyed.size());
    for (const Keyed& entry : keyed)
        list.push_back(entry.goods);
    return list;
}

// Answers whether x comes strictly before y, so equal goods give false both ways, as a sort needs.
// Unlike the keyed sort in BuildCacheList, it looks up the voice rows at each comparison.
bool QeUIL_Collection::DefaultSortOrder(const InvenGoods& x, const InvenGoods& y)
{
    const GoodsType type = x.goodsType();
    if (type != y.goodsType())
        return M::GoodsTypeExtension::InvenCompareTo(type, y.goodsType()) < 0;
    // Timed goods go by expiry, the soonest first; one without an expiry goes last.
    if (x.IsPeriodCategory())
    {
        const auto never = engine::json::Instant::max();
        return x.expireDtm.value_or(never) < y.expireDtm.value_or(never);
    }
    if (type == GoodsType::LANTERN || type == GoodsType::BGM)
        return x.num < y.num;
    if (type == GoodsType::CHARACTER_VOICE)
    {
        const ProductDB* products = Products();
        const auto skin = [products](const InvenGoods& goods)
        {
            const CharacterVoiceType* row =
                products != nullptr ? products->FindCharacterVoice(goods.subType()) : nullptr;
            return row != nullptr ? row->p_skinCode : 0;
        };
        return skin(x) < skin(y);
    }
    // What remains goes by amount, the smallest first: 3 pieces come before 10 of the same type.
    return x.amount < y.amount;
}

// The tabs aren't exclusive: a lantern shows under ALL and LANTERN, and under PERIOD too if it
// counts as a period goods.
bool QeUIL_Collection::IsShownIn(Sort sortType, const InvenGoods& goods)
{
    switch (sortType)
    {
    case Sort::ALL:
        return true;
    case Sort::PERIOD:
        return goods.IsPeriodCategory();
    case Sort::ITEM:
        return goods.IsItemCategory();
    case Sort::LANTERN:
        return goods.goodsType() == GoodsType::LANTERN;
    case Sort::VOICE_PACK:
        return goods.goodsType() == GoodsType::CHARACTER_VOICE;
    case Sort::BGM:
        return goods.goodsType() == GoodsType::BGM;
    case Sort::EMOTICON:
        return goods.goodsType() == GoodsType::EMOTICON;
    case Sort::MATCHING_EFFECT:
        return goods.IsMatchingEffectCategory();
    case Sort::SPECIAL_EFFECT:
        return goods.IsSpecialEffectCategory();
    // NONE shows nothing. It's listed by name, with no default case, so that a compiler can warn
    // about a sort type left out.
    case Sort::NONE:
        break;
    }
    return false;
}

void QeUIL_Collection::SetData(Sort sortType)
{
    // Takes the place of a missing inventory, because BuildCacheList needs a list to refer to. It
    // yields no entries, so the empty-list text appears.
    std::vector<InvenGoods> none;
    QeInvenManager* inventory = Inventory();
    const std::vector<InvenGoods*> cache =
        BuildCacheList(inventory != nullptr ? inventory->GetInvenGoodsList() : none,
                       QePlayerInfo::Instance().IsHerbivoreLeague());
    _infoList.clear();
    _infoList.reserve(cache.size());
    for (InvenGoods* goods : cache)
    {
        // A rebuild makes new entries, so selection flags start clear and no cell is linked until
        // the scroll view binds one.
        auto info = std::make_shared<QeCollectionItemInfo>();
        info->invenGoods = goods;
        _infoList.push_back(std::move(info));
    }
    // Marks the tab's button as active. The filter is called separately below, so a type without a
    // tab still reaches its error path.
    if (const TabInfo* tab = TabOf(sortType))
        (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Collection, tab->object);
    FilteringCollection(sortType);
}

void QeUIL_Collection::OnRefresh()
{
    // Keeps the player on the current tab when the inventory changes; NONE, as after opening,
    // becomes ALL.
    SetData(_selectedSortType == Sort::NONE ? Sort::ALL : _selectedSortType);
}

void QeUIL_Collection::OnClickTabButton(Sort sortType)
{
    // A click on the open tab is ignored, which leaves the scroll position and the selection
    // alone.
    if (sortType != _selectedSortType)
        FilteringCollection(sortType);
}

void QeUIL_Collection::FilteringCollection(Sort sortType)
{
    // An unknown type ends in the empty state but is still remembered as the current one.
    if (TabOf(sortType) == nullptr)
    {
        QeLogger::LogError("[QeUIL_Collection.FilteringCollection] findList is Null");
        SetNoData(true, sortType);
        _selectedSortType = sortType;
        return;
    }
    // A new list on the heap, handed to the scroll view as shared. Its entries are the same
    // objects as in _infoList, so a flag set through one is seen through the other.
    auto found = std::make_shared<QeCollectionInfoList>();
    for (const auto& info : _infoList)
        if (IsShownIn(sortType, *info->invenGoods))
            found->push_back(info);
    // The tab is recorded here too, so a refresh that brings in matching goods fills this tab.
    if (found->empty())
    {
        SetNoData(true, sortType);
        _selectedSortType = sortType;
        return;
    }
    // Shows the list and the panel again and empties the panel; the selection at the end fills it.
    SetNoData(false, Sort::NONE);
    // Remembers the cell that was chosen before the list is rebuilt.
    QeUIL_CollectionItem* chosen = _selectedItem.Get();
    ClearSelectItem();
    // Must come before the selection: cells write themselves into bindItem when they're bound, and
    // the first entry's cell is read from there below.
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(std::shared_ptr<const QeCollectionInfoList>(found), false);
    // A refresh of the same tab keeps the chosen cell, and a change of tab takes the first entry.
    // If that entry has no cell yet, OnSelectItem gets null and selects nothing.
    if (chosen != nullptr && sortType == _selectedSortType)
        OnSelectItem(chosen);
    else
        OnSelectItem(found->front()->bindItem.Get());
    // Set last, because the test above compares with the tab shown before.
    _selectedSortType = sortType;
}

void QeUIL_Collection::SetNoData(bool isActive, Sort sortType)
{
    // The key ends in the sort type's number with two digits, so a type with value 3 would read
    // MYBAG_EMPTY_03. Reordering the enum would change the texts.
    if (isActive)
        SetText(_noDataLabel,
                LocalizationDB::Dynamic("MYBAG_EMPTY_" + TwoDigits(static_cast<int>(sortType))));
    QeOverlayChildren::SetActive(_noDataLabel, isActive);
    QeOverlayChildren::SetActive(_scrollView, !isActive);
    QeOverlayChildren::SetActive(_collectionItemInfoView.Root(), !isActive);
    // Runs in both directions. It also raises the panel's bind number, so a membership reply still
    // under way is dropped.
    _collectionItemInfoView.Clear();
}

// Takes the highlight off the chosen cell and clears the flag on all entries, including those
// without a cell. _selectedItem keeps its value until OnSelectItem sets it.
void QeUIL_Collection::ClearSelectItem()
{
    if (QeUIL_CollectionItem* cell = _selectedItem.Get())
        cell->SetSelected(false);
    for (const auto& info : _infoList)
        info->isSelected = false;
}

void QeUIL_Collection::OnSelectItem(QeUIL_CollectionItem* cell)
{
    // Null is a normal input here, as an entry may have no cell yet; a cell that was never bound
    // is refused as well.
    if (cell == nullptr || cell->p_bindItemInfo() == nullptr)
        return;
    QeUIL_CollectionItem* before = _selectedItem.Get();
    // On a move to another cell the flags of all entries are rewritten. Cells are reused, so an
    // old flag would bring the highlight back when its entry is bound again.
    if (before != nullptr && before != cell)
    {
        before->SetSelected(false);
        const InvenGoods* goods = cell->p_bindItemInfo()->invenGoods;
        for (const auto& info : _infoList)
            info->isSelected = info->invenGoods == goods;
    }
    _selectedItem = engine::Ref<QeUIL_CollectionItem>(cell);
    // The flag lives in the entry as well as on the cell, so the highlight returns when the entry
    // is bound to a cell again.
    cell->p_bindItemInfo()->isSelected = true;
    _collectionItemInfoView.SetData(cell->p_bindItemInfo()->invenGoods);
    cell->SetSelected(true);
}

void QeUIL_Collection::MoveScrollView(ProductName targetProduct,
                                      std::function<void(engine::SceneObject*)> callback)
{
    const std::string name(engine::Enum<ProductName>::Name(targetProduct));
    // Searches the whole unfiltered list, so the index matches what's on screen while the ALL tab
    // is open. The first goods with that sub type wins; without one, nothing scrolls and the
    // callback isn't called.
    for (size_t i = 0; i < _infoList.size(); ++i)
    {
        if (_infoList[i]->invenGoods->subType() != name)
            continue;
        // Integer division turns the entry index into a scroll position: entries 10 to 14 all give
        // 2.
        if (QeUIScrollView* view = _scrollView.Get())
            view->MoveToItemPos(static_cast<int>(i / 5), false, 4.0f);
        // Keeping the routine in a member lets _CloseScene drop it; a later call replaces it.
        _moveRoutine = StartRoutine(CallBackLater(i, std::move(callback)));
        return;
    }
}

// Both parameters are taken by value, so they live in the coroutine's own frame across the wait.
engine::Routine QeUIL_Collection::CallBackLater(size_t index,
                                                std::function<void(engine::SceneObject*)> callback)
{
    co_await engine::WaitForSeconds{0.25f};
    // The list may have been rebuilt or become shorter during the wait, so the index is checked
    // again before use.
    if (index < _infoList.size() && callback)
    {
        QeUIL_CollectionItem* cell = _infoList[index]->bindItem.Get();
        // The callback gets null when the entry has no cell at that moment, and must allow for it.
        callback(cell != nullptr ? cell->Owner() : nullptr);
    }
}

// ---- one cell ----

void QeUIL_CollectionItem::_Init()
{
    engine::SceneObject* self = Owner();
    (void)QeOverlayChildren::Find(self, "Sprite_Item", _itemSprite);
    (void)QeOverlayChildren::Find(self, "Texture_Item", _itemTexture);
    (void)QeOverlayChildren::Find(self, "Sprite_TypeIcon", _typeIconSprite);
    (void)QeOverlayChildren::Find(self, "Label_Desc", _descLabel);
    if (engine::SceneObject* selected = QeOverlayChildren::Child(self, "Selected"))
        _selected = engine::Ref<engine::SceneObject>(selected);
    // The layout size is read before Fit changes it. It becomes the box for sprite and texture
    // alike.
    if (engine::ui::UISprite* sprite = _itemSprite.Get())
    {
        _defaultWidth = sprite->Width();
        _defaultHeight = sprite->Height();
    }
    // Keeps a second _Init from adding a second click handler to the same object.
    if (!_wired)
    {
        _wired = true;
        const engine::Ref<QeUIL_CollectionItem> me(this);
        (void)QeUIButton::EventClick(self,
                                     [me]
                                     {
                                         if (QeUIL_CollectionItem* cell = me.Get())
                                             cell->OnClickItem();
                                     });
    }
}

// The member-wise copy would still point at the original's widgets and entry, so these are emptied
// until the copy's own _Init and SetData. Clearing _wired lets the copy add its own click handler;
// the stored box size is kept.
std::unique_ptr<engine::Component> QeUIL_CollectionItem::Clone() const
{
    auto copy = std::make_unique<QeUIL_CollectionItem>(*this);
    copy->_itemSprite = {};
    copy->_itemTexture = {};
    copy->_typeIconSprite = {};
    copy->_descLabel = {};
    copy->_selected = {};
    copy->_bindItemInfo = {};
    copy->_wired = false;
    return copy;
}

// Hides what a reused cell may still show from its last goods; SetSelected and SetItemTypeIcon
// turn it on again where needed.
void QeUIL_CollectionItem::Clear()
{
    QeOverlayChildren::SetActive(_typeIconSprite, false);
    QeOverlayChildren::SetActive(_selected.Get(), false);
}

// Changes the visible mark alone. The entry's isSelected flag is the caller's task.
void QeUIL_CollectionItem::SetSelected(bool selected)
{
    QeOverlayChildren::SetActive(_selected.Get(), selected);
}

void QeUIL_CollectionItem::SetData(const std::any& data)
{
    Clear();
    // The data must hold exactly a pointer to a const shared_ptr of the entry. The pointer form of
    // any_cast gives null for another type and doesn't throw, and each level is then tested in
    // turn.
    const auto* entry = std::any_cast<const std::shared_ptr<QeCollectionItemInfo>*>(&data);
    if (entry == nullptr || *entry == nullptr || **entry == nullptr || (**entry)->invenGoods == nullptr)
        return;
    // Shares ownership of the entry, so it lives on in the cell even after the screen drops its
    // list.
    _bindItemInfo = **entry;
    const InvenGoods& goods = *_bindItemInfo->invenGoods;
    QeOverlayChildren::SetActive(_itemSprite, false);
    SetText(_descLabel, M::InvenGoodsLookups::GetAmountText(goods));
    const bool isSprite = SetIcon(goods, _itemSprite.Get(), _itemTexture.Get());
    SetDimensions(isSprite);
    const GoodsType type = goods.goodsType();
    // The corner icon belongs to goods drawn as a texture, announcers excepted; for the rest it
    // stays hidden by Clear.
    if (!isSprite && type != GoodsType::ANNOUNCE)
        SetItemTypeIcon(type);
    SetSelected(_bindItemInfo->isSelected);
    // The link back from entry to cell, used for the first selection of a tab and for the delayed
    // callback of MoveScrollView.
    _bindItemInfo->bindItem = engine::Ref<QeUIL_CollectionItem>(this);
}

void QeUIL_CollectionItem::SetDimensions(bool isSprite)
{
    engine::ui::UIWidget* sprite = _itemSprite.Get();
    engine::ui::UIWidget* texture = _itemTexture.Get();
    // Picture and thumbnail share the sprite's box, unlike in the detail panel, where each has its
    // own.
    Fit(isSprite ? sprite : texture, isSprite ? texture : sprite, _defaultWidth, _defaultHeight);
}

void QeUIL_CollectionItem::SetItemTypeIcon(GoodsType goodsType)
{
    engine::ui::UISprite* icon = _typeIconSprite.Get();
    if (icon == nullptr)
        return;
    // Voices and monologues have an icon; a null name for other types leads to the branch that
    // hides it.
    const char* name = goodsType == GoodsType::CHARACTER_VOICE ? "Lobby_Icon_Voicepack"
                       : goodsType == GoodsType::MONOLOGUE     ? "Lobby_Icon_Monologue"
                                                               : nullptr;
    if (name == nullptr)
    {
        QeOverlayChildren::SetActive(icon->Owner(), false);
        return;
    }
    icon->SetAtlasName(std::string(engine::Enum<QeE_ATLAS_TYPE>::Name(QeE_ATLAS_TYPE::LobbyUI)));
    icon->SetSpriteName(name);
    QeOverlayChildren::SetActive(icon->Owner(), true);
}

void QeUIL_CollectionItem::PlayCharacterSound(const InvenGoods& goods)
{
    // Comes before the type test, so a click on any goods silences the voice sample still playing.
    QeSoundManager::Instance().StopVoice();
    if (goods.goodsType() != GoodsType::CHARACTER_VOICE)
        return;
    const ProductDB* products = Products();
    const CharacterVoiceType* row =
        products != nullptr ? products->FindCharacterVoice(goods.subType()) : nullptr;
    const CharacterClassData* owner = VoiceOwner(goods);
    // The sample needs both the voice row for its sound name and the character class for its
    // number; without either, nothing plays.
    if (row == nullptr || owner == nullptr)
        return;
    QeSoundManager::Instance().PlayVoice(QeE_VOICE_TYPE::CHARACTER, owner->characterNum,
                                         QeE_CHARACTER_SITUATION::SELECT, row->p_soundName, false);
}

void QeUIL_CollectionItem::PlayAnnounceSound(const InvenGoods& goods)
{
    const ProductDB* products = Products();
    if (products == nullptr)
        return;
    // Stays empty when no voice can be made from the product row, and then nothing plays.
    std::optional<QeAnnounceVoice> voice;
    if (goods.goodsType() == GoodsType::MONOLOGUE)
        voice = QeAnnounceVoice::Of(products->FindMonologue(goods.subType()));
    else if (goods.goodsType() == GoodsType::ANNOUNCE)
        voice = QeAnnounceVoice::Of(products->FindAnnounce(goods.subType()));
    else
        return;
    if (voice)
        QeSoundManager::Instance().PlayLobbyAnnounce(voice, QeE_ANNOUNCE_VOICE_TYPE::alarm_game_select);
}

void QeUIL_CollectionItem::OnClickItem()
{
    if (_bindItemInfo == nullptr || _bindItemInfo->invenGoods == nullptr)
        return;
    // Both calls are made for each click and sort out the type themselves, so at most one starts a
    // sample.
    PlayCharacterSound(*_bindItemInfo->invenGoods);
    PlayAnnounceSound(*_bindItemInfo->invenGoods);
    // The samples play even if the screen manager has no bag screen; the selection is then left
    // out.
    if (QeUIL_Collection* bag = QeUIManager::Instance().p_collectionUI())
        bag->OnSelectItem(this);
}

// ---- the detail panel ----

void QeUIL_CollectionItemInfoView::Init(engine::SceneObject* root)
{
    // Without a root the references stay empty, and the panel's other methods then skip the
    // widgets.
    if (root == nullptr)
    {
        QeLogger::LogError("[QeUIL_CollectionItemInfoView] the panel ItemInfo is missing");
        return;
    }
    _root = engine::Ref<engine::SceneObject>(root);
    (void)QeOverlayChildren::Find(root, "Label_Type", _typeLabel);
    (void)QeOverlayChildren::Find(root, "Sprite_Icon", _iconSprite);
    (void)QeOverlayChildren::Find(root, "Texture_Icon", _iconTexture);
    (void)QeOverlayChildren::Find(root, "Label_Name", _nameLabel);
    (void)QeOverlayChildren::Find(root, "Label_Amount", _amountLabel);
    (void)QeOverlayChildren::Find(root, "Label_Desc", _descLabel);
    // The label is searched from the button and not from the panel, because both buttons have a
    // child named "Label".
    if (engine::SceneObject* sale = QeOverlayChildren::Child(root, "Button_Sale"))
    {
        _saleButton = engine::Ref<engine::SceneObject>(sale);
        (void)QeOverlayChildren::Find(sale, "Label", _saleLabel);
    }
    if (engine::SceneObject* use = QeOverlayChildren::Child(root, "Button_Interaction"))
    {
        _interactionButton = engine::Ref<engine::SceneObject>(use);
        (void)QeOverlayChildren::Find(use, "Label", _interactionLabel);
    }
    SetText(_saleLabel, LocalizationDB::Dynamic("HV_EXPERIENCE_SKIN_02"));
    // The panel lives as long as the screen, which the screen manager never destroys while the
    // lobby stands; the handlers still check that the panel's object exists.
    const engine::Ref<engine::SceneObject> panel = _root;
    if (engine::SceneObject* sale = _saleButton.Get())
        (void)QeUIButton::EventClick(sale,
                                     [this, panel]
                                     {
                                         if (panel.Get() != nullptr)
                                             OnClickSaleButton();
                                     });
    if (engine::SceneObject* use = _interactionButton.Get())
        (void)QeUIButton::EventClick(use,
                                     [this, panel]
                                     {
                                         if (panel.Get() != nullptr)
                                             OnClickInteractionButton();
                                     });
    // Records both layout sizes before the first Fit overwrites them; they're the boxes that
    // SetDimensions scales into.
    if (engine::ui::UISprite* sprite = _iconSprite.Get())
    {
        _spriteWidth = sprite->Width();
        _spriteHeight = sprite->Height();
    }
    if (engine::ui::UITexture* texture = _iconTexture.Get())
    {
        _textureWidth = texture->Width();
        _textureHeight = texture->Height();
    }
}

void QeUIL_CollectionItemInfoView::Clear()
{
    SetText(_typeLabel, "");
    SetText(_nameLabel, "");
    SetText(_amountLabel, "");
    SetText(_descLabel, "");
    if (engine::ui::UISprite* sprite = _iconSprite.Get())
        sprite->SetSpriteName("");
    // The buttons check this pointer, so after Clear a click has no goods to act on.
    _bindInvenGoods = nullptr;
    // Marks the former binding as outdated. SetData starts with Clear, so each goods shown gets a
    // new number, even if it's the same goods again.
    ++*_bindGeneration;
}

std::string QeUIL_CollectionItemInfoView::RemainText(std::chrono::system_clock::duration remaining)
{
    // The cast drops the seconds: 2 hours, 15 minutes and 40 seconds is 135 minutes, which gives
    // "2:15". Neither part is padded.
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count();
    return std::to_string(minutes / 60) + ":" + std::to_string(minutes % 60);
}

void QeUIL_CollectionItemInfoView::SetDimensions(bool isSprite)
{
    engine::ui::UIWidget* sprite = _iconSprite.Get();
    engine::ui::UIWidget* texture = _iconTexture.Get();
    if (isSprite)
        Fit(sprite, texture, _spriteWidth, _spriteHeight);
    else
        Fit(texture, sprite, _textureWidth, _textureHeight);
}

void QeUIL_CollectionItemInfoView::RequestMembershipText(const InvenGoods& goods)
{
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    // The weak pointer lets the reply see whether the counter still exists, and the copied number
    // whether the panel still shows the same goods. If the request left at 4 and the player picks
    // another goods, the counter is past 4 and the reply is dropped.
    const std::weak_ptr<uint64_t> generation = _bindGeneration;
    const uint64_t bound = *_bindGeneration;
    // Read now, as the goods may have been replaced by the time the reply arrives.
    const std::string format = M::GoodsLookups::GetDesc(goods);
    const engine::Ref<engine::SceneObject> panel = _root;
    (void)RequestDelegate::request<MembershipApi::ResultAvailableGem>(
        MembershipApi::GetAvailableGem(),
        [this, panel, generation, bound, format](const std::optional<RequestDelegateError>& error,
                                                 std::shared_ptr<MembershipApi::ResultAvailableGem> result)
        {
            // Comes before the early returns, so the indicator goes away on errors and outdated
            // replies too.
            IApiErrorPresenter::Current().HideLoading();
            if (error)
            {
                QeLogger::LogError("[QeUIL_CollectionItemInfoView] " + error->message);
                return;
            }
            // A reply that arrives after another goods was chosen must not describe that one.
            const auto alive = generation.lock();
            // The lock is tested before the counter is read, and members are touched after these
            // tests alone.
            if (alive == nullptr || *alive != bound || panel.Get() == nullptr || result == nullptr)
                return;
            SetText(_descLabel, Describe(format, result->availableGem,
                                         RemainText(QeTimer::GetRemainingTimeUntilMidnightInKst())));
        });
}

void QeUIL_CollectionItemInfoView::SetData(InvenGoods* invenGoods)
{
    // Empties the labels first, since some branches below leave one unwritten, and makes earlier
    // membership requests outdated.
    Clear();
    if (invenGoods == nullptr)
        return;
    _bindInvenGoods = invenGoods;
    const InvenGoods& goods = *invenGoods;
    const GoodsType type = goods.goodsType();
    // SetIcon fills one widget and its answer goes straight to SetDimensions, which shows that
    // widget and hides the other. The picture must be set first because Fit measures it.
    SetDimensions(SetIcon(goods, _iconSprite.Get(), _iconTexture.Get()));
    SetText(_nameLabel, M::GoodsLookups::GetName(goods));
    // This membership's description needs the gem count from the server, so the label stays blank
    // until the reply fills it.
    if (goods.subType() == engine::Enum<M::MembershipType>::Name(M::MembershipType::EXPERT_RESEARCH_SUPPORT))
        RequestMembershipText(goods);
    else if (type == GoodsType::EXPERIENCE_SKIN)
        SetText(_descLabel, LocalizationDB::StringFormat(
                                "GoodsDesc/EXPERIENCE_SKIN",
                                Characters() != nullptr ? Characters()->GetSkinName(goods.GetIntSubType())
                                                        : std::string(),
                                M::InvenGoodsLookups::GetAmountText(goods)));
    else
        SetText(_descLabel, M::GoodsLookups::GetDesc(goods));
    SetText(_typeLabel, M::GoodsTypeLookups::GetName(type));
    // Lasting goods show no amount, counted goods show their number, and the rest show an expiry
    // date if they have one.
    switch (M::GoodsTypeExtension::GetAmountType(type))
    {
    case M::AmountType::PERSIST:
        break;
    case M::AmountType::COUNT:
        SetText(_amountLabel, M::InvenGoodsLookups::GetAmountText(goods));
        break;
    default:
        if (goods.expireDtm)
        {
            // Splits the instant into whole days and the time since midnight. An expiry on 5 March
            // at 07:09 ends in "-03-05 07:09". No time zone is applied here.
            const auto day = std::chrono::floor<std::chrono::days>(*goods.expireDtm);
            const std::chrono::year_month_day date{day};
            const std::chrono::hh_mm_ss time{
                std::chrono::floor<std::chrono::minutes>(*goods.expireDtm - day)};
            SetText(_amountLabel, LocalizationDB::Dynamic("만료일") + ": " + TwoDigits(int(date.year())) +
                                      "-" + TwoDigits(int(unsigned(date.month()))) + "-" +
                                      TwoDigits(int(unsigned(date.day()))) + " " +
                                      TwoDigits(int(time.hours().count())) + ":" +
                                      TwoDigits(int(time.minutes().count())));
        }
        break;
    }
    // Decides whether the button is there at all; text and state are worked out for goods that can
    // be used or applied.
    const bool interaction = goods.IsInteractionGoods();
    QeOverlayChildren::SetActive(_interactionButton.Get(), interaction);
    if (interaction)
    {
        std::string key;
        bool enabled = true;
        // Grey is kept apart from enabled because a monologue in use looks grey and can still be
        // clicked, which takes it off.
        bool grey = false;
        switch (type)
        {
        case GoodsType::EXPERIENCE_TICKET:
            key = "HV_EXPERIENCE_SKIN_01";
            enabled = !goods.isActivated;
            break;
        case GoodsType::MONOLOGUE:
            grey = goods.isActivated;
            [[fallthrough]];
        case GoodsType::RESEARCHER_TITLE:
            key = goods.isActivated ? "Lobby_LUI/Common/Unequip" : "Lobby_LUI/Common/Apply";
            break;
        case GoodsType::CHANGE_TICKET:
            key = "사용";
            break;
        // For the remaining kinds an active goods is marked as in use and its button is disabled.
        default:
            key = goods.isActivated ? "적용중" : "Lobby_LUI/Common/Apply";
            enabled = !goods.isActivated;
            break;
        }
        SetText(_interactionLabel, LocalizationDB::Dynamic(key));
        if (engine::SceneObject* button = _interactionButton.Get())
            if (auto* uiButton = button->GetComponent<QeUIButton>())
            {
                uiButton->Enable(enabled);
                uiButton->GrayScale(grey || !enabled);
            }
    }
    // Uses the same condition as OnClickSaleButton; if another kind is to be sold, both have to
    // change.
    QeOverlayChildren::SetActive(_saleButton.Get(), type == GoodsType::EXPERIENCE_TICKET);
}

void QeUIL_CollectionItemInfoView::OnClickInteractionButton()
{
    if (_bindInvenGoods == nullptr)
    {
        QeLogger::LogError("[QeUIL_CollectionItemInfoView.OnClickButton] _bindInvenButton is Null");
        return;
    }
    // Tickets are spent or open a popup, while other goods have their active flag changed and
    // saved.
    switch (_bindInvenGoods->goodsType())
    {
    case GoodsType::EXPERIENCE_TICKET:
        UseExperienceTicket();
        return;
    case GoodsType::CHANGE_TICKET:
        UseNickChangeTicket();
        return;
    default:
        ChangeInveGoods();
        return;
    }
}

void QeUIL_CollectionItemInfoView::UseExperienceTicket()
{
    // Looks the ticket up in the inventory by sub type, so what's spent is the first one held of
    // that kind, not necessarily the bound entry.
    const InvenGoods* ticket = _bindInvenGoods != nullptr
                                   ? FirstHeld(GoodsType::EXPERIENCE_TICKET, _bindInvenGoods->subType())
                                   : nullptr;
    if (ticket == nullptr)
    {
        QeLogger::LogError("[LobbyCollectionViewInven.OnChange] changeGoods is Null");
        return;
    }
    SpendTicket(false, *ticket);
}

void QeUIL_CollectionItemInfoView::OnClickSaleButton()
{
    // Tests the type again, although the button is hidden for other goods.
    if (_bindInvenGoods == nullptr || _bindInvenGoods->goodsType() != GoodsType::EXPERIENCE_TICKET)
        return;
    const InvenGoods* ticket = FirstHeld(GoodsType::EXPERIENCE_TICKET, _bindInvenGoods->subType());
    if (ticket == nullptr)
    {
        QeLogger::LogError("[QeUIL_CollectionItemInfoView.OnClickSaleButton] changeGoods is Null");
        return;
    }
    SpendTicket(true, *ticket);
}

void QeUIL_CollectionItemInfoView::UseNickChangeTicket()
{
    if (_bindInvenGoods == nullptr)
    {
        QeLogger::LogError("[QeUIL_CollectionItemInfoView.ShowNickChangePopup] _bindInvenGoods is Null");
        return;
    }
    // With none left, the click does nothing and logs nothing.
    if (_bindInvenGoods->amount <= 0)
        return;
    auto* popup = QeUIPopupManager::Instance().p_nickChange<QeUIPopup>();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_CollectionItemInfoView.ShowNickChangePopup] no nickname popup");
        return;
    }
    // std::any is read back by its exact type, so the cast to a const pointer fixes what the popup
    // has to ask for.
    popup->SetData(std::any(static_cast<const InvenGoods*>(_bindInvenGoods)));
}

std::string QeUIL_CollectionItemInfoView::SetVoiceTypeItem(const std::vector<InvenGoods*>& list,
                                                           const InvenGoods& chosen)
{
    const CharacterClassData* owner = VoiceOwner(chosen);
    // An empty answer makes ChangeInveGoods use its general message.
    if (owner == nullptr)
        return {};
    for (InvenGoods* goods : list)
    {
        const CharacterClassData* other = VoiceOwner(*goods);
        // Touches voices of the same character alone. If a character holds one active and one idle
        // voice and the idle one is chosen, the two swap, while other characters keep theirs.
        if (other != nullptr && other->characterNum == owner->characterNum)
            goods->isActivated = goods->subType() == chosen.subType();
    }
    return LocalizationDB::StringFormat("{0}의 목소리가 {1}(으)로 변경되었습니다.", owner->Name(),
                                        M::GoodsLookups::GetName(chosen));
}

std::string QeUIL_CollectionItemInfoView::SetMonologueTypeItem(const std::vector<InvenGoods*>& list,
                                                               const InvenGoods& chosen)
{
    const ProductDB* products = Products();
    const MonologueType* row = products != nullptr ? products->FindMonologue(chosen.subType()) : nullptr;
    if (row == nullptr)
        return {};
    bool wasActive = false;
    // Without a character class for the monologue's skin no flag changes, and the message is the
    // one for applying.
    if (Characters() != nullptr &&
        Characters()->FindClassDataBySkinType(row->p_characterSkinType, true) != nullptr)
    {
        for (InvenGoods* goods : list)
        {
            const MonologueType* other = products->FindMonologue(goods->subType());
            // One monologue can be active per character class, so those of other classes are left
            // alone.
            if (other == nullptr || other->p_characterClass != row->p_characterClass)
                continue;
            if (goods->subType() == row->p_type)
            {
                // The old state is noted before the flip, as it picks the message: a monologue
                // that was on has just been taken off.
                wasActive = goods->isActivated;
                goods->isActivated = !goods->isActivated;
            }
            else
                goods->isActivated = false;
        }
    }
    return LocalizationDB::Dynamic(wasActive ? "MONOLOGUE_UNEQUIP" : "MONOLOGUE_APPLY");
}

std::string QeUIL_CollectionItemInfoView::SetResearcherTitleTypeItem(const std::vector<InvenGoods*>& list,
                                                                     const InvenGoods& chosen)
{
    const ProductDB* products = Products();
    const ResearcherTitleType* row =
        products != nullptr ? products->FindResearcherTitle(chosen.subType()) : nullptr;
    if (row == nullptr)
        return {};
    bool anyActive = false;
    for (InvenGoods* goods : list)
    {
        // The chosen title flips and the others go off. Choosing the active title leaves none
        // active, and choosing an idle one leaves that one alone.
        goods->isActivated = goods->subType() == chosen.subType() ? !goods->isActivated : false;
        anyActive = anyActive || goods->isActivated;
    }
    // Keeps the player record in step with the flags, with code 0 for no title; the share card
    // reads its title from this record.
    if (const auto& user = QePlayerInfo::Instance().p_user())
        user->researcherTitleCode = anyActive ? row->p_code : 0;
    return LocalizationDB::Dynamic(anyActive ? "Lobby_LUI/Common/Popup_Apply"
                                             : "Lobby_LUI/Common/Popup_Unequip");
}

std::string QeUIL_CollectionItemInfoView::SetMatchingCardTypeItem(const std::vector<InvenGoods*>& list,
                                                                  const InvenGoods& chosen)
{
    for (InvenGoods* goods : list)
        goods->isActivated = goods->subType() == chosen.subType() ? !goods->isActivated : false;
    const ProductDB* products = Products();
    if (const MatchingCardType* row =
            products != nullptr ? products->FindMatchingCard(chosen.subType()) : nullptr)
        if (const auto& user = QePlayerInfo::Instance().p_user())
            user->matchingCardCode = row->p_code;
    return LocalizationDB::Dynamic("MATCHING_CARD_POPUP_APPLY_01");
}

void QeUIL_CollectionItemInfoView::ChangeInveGoods()
{
    if (_bindInvenGoods == nullptr)
    {
        QeLogger::LogError("[QeUIL_CollectionItemInfoView.ChangeInvenGoods] _bindInvenGoods is Null");
        return;
    }
    // The bound goods is the inventory's own and may change below: work from a copy.
    const InvenGoods chosen = *_bindInvenGoods;
    const GoodsType type = chosen.goodsType();
    // These point into the inventory, so the handlers below change the held goods directly, before
    // the request is sent.
    const std::vector<InvenGoods*> list = HeldOfType(type);
    std::string message;
    switch (type)
    {
    case GoodsType::CHARACTER_VOICE:
        message = SetVoiceTypeItem(list, chosen);
        break;
    case GoodsType::MONOLOGUE:
        message = SetMonologueTypeItem(list, chosen);
        break;
    case GoodsType::RESEARCHER_TITLE:
        message = SetResearcherTitleTypeItem(list, chosen);
        break;
    case GoodsType::MATCHING_CARD:
        message = SetMatchingCardTypeItem(list, chosen);
        break;
    // For other kinds the chosen goods becomes the active one and the rest of its type goes off;
    // choosing it again doesn't take it off.
    default:
        for (InvenGoods* goods : list)
            goods->isActivated = goods->subType() == chosen.subType();
        break;
    }
    // Covers the kinds without a handler and the handlers that found no product row.
    if (message.empty())
        message = LocalizationDB::StringFormat("{0}(이)가 {1}(으)로 변경되었습니다.",
                                               M::GoodsTypeLookups::GetName(type),
                                               M::GoodsLookups::GetName(chosen));
    // Confirms that the chosen goods is still held; otherwise no request is sent.
    const InvenGoods* changeGoods = nullptr;
    for (const InvenGoods* goods : list)
        if (goods->subType() == chosen.subType())
        {
            changeGoods = goods;
            break;
        }
    if (changeGoods == nullptr)
    {
        QeLogger::LogError("[LobbyCollectionViewInven.OnChange] chageGoods is Null");
        return;
    }
    // The file name is looked up now and copied into the callback, which then needs no product
    // table. It stays empty for other kinds.
    std::string bgm;
    if (type == GoodsType::BGM && Products() != nullptr)
        if (const BgmType* row = Products()->FindBGM(chosen.subType()))
            bgm = row->p_fileName;
    // Copies all held goods of the type with their new flags, so goods that were switched off are
    // saved along with the chosen one.
    std::vector<InvenGoods> body;
    body.reserve(list.size());
    for (const InvenGoods* goods : list)
        body.push_back(*goods);
    // The callback holds copies and no reference to the panel, so it still works if the screen has
    // closed by then.
    InvenApi::RequestSaveInven(body,
                               [message, bgm](const std::shared_ptr<InvenApi::InvenResult>&)
                               {
                                   if (QeUIG_MessageBox* box = Box())
                                       box->ShowMessage(message, QeE_MESSAGE_BOX_TYPE::OK);
                                   QeSoundManager::Instance().PlayFx(QeE_SOUND_FX_TYPE::ITEM_EQUIP);
                                   if (!bgm.empty())
                                       QeSoundManager::Instance().PlayBgm(bgm);
                               });
}

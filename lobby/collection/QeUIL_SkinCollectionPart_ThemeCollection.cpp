/*
 * Fetches the user's theme collections, sorts them into all, complete and in-progress lists, shows
 * one list in a scroll view and lets a finished theme's reward be claimed. Entering the part
 * requests the data while its list is empty; the reply fills the lists, the progress display, the
 * filter box and the red dot, in that order. Lists and cells share the same record objects, so a
 * claim marked on a record shows wherever that record is held. A cell sends the claim itself and
 * then hands the collection code back to the part, which sorts, counts and shows the current list
 * anew.
 */
#include "lobby/collection/QeUIL_SkinCollectionPart_ThemeCollection.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CollectionDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/json/Record.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "lobby/GuideSeams.h"
#include "lobby/characters/QeSkinCollectionManager.h"
#include "lobby/collection/QeUIL_SkinCollection.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shell/QeUIL_SimpleComboBox.h"
#include "net/api/ApiEndpoint.h"
#include "net/api/IApiErrorPresenter.h"
#include "net/api/RequestDelegate.h"
#include "net/api/UserApi.h"
#include "resources/QeResourceManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIL_DropDown_Item.h"
#include "ui/widgets/QeUIScrollView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

VH_JSON_RECORD_INSTANTIATE(QeUIL_SkinCollection_ThemeItem::CollectionReward)

namespace M = Varnholt::Model;
using Filter = QeUIL_SkinCollectionPart_ThemeCollection::QeE_SkinFilteringType;

namespace
{

// The claim grants goods: a lost answer may have been applied, so it is sent once.
constexpr ApiEndpoint<QeUIL_SkinCollection_ThemeItem::CollectionReward> kCollectionReward{
    ApiMethod::GET, "/colletions/reward/{0}/{1}", 0, {}, ApiRepeat::Spending};

// Handed to ShowLoading by both requests of this source, the list and the claim.
constexpr double kLoadingSeconds = 10.0;

struct FilterChoice
{
    Filter type;
    const char* key;
};
// The entries appear in the drop-down in this order, since FillFilter walks the array from front
// to back.
constexpr std::array<FilterChoice, 3> comboBoxItemList{{
    {Filter::ALL, "COLLECTION_THEME_FILTER_01"},
    {Filter::Progress, "COLLECTION_THEME_FILTER_02"},
    {Filter::Complete, "COLLECTION_THEME_FILTER_03"},
}};

// The table row of a collection code. Callers test for null, so a code without a row has to stay
// harmless to them.
const SkinCollectionData* RowOf(int32_t code)
{
    return GameDB::TableOf(GameDB::collection).GetSkinCollectionData(code);
}

// True while a reward waits to be claimed: the row exists, nothing was claimed yet and the value
// has reached the number of skins. With four skins, a value of 4 gives true and 3 gives false;
// once rewarded it is false again.
bool IsAnyReward(const M::UserCollection& collection)
{
    const SkinCollectionData* row = RowOf(collection.collection);
    return row != nullptr && !collection.rewarded &&
           collection.value >= static_cast<int32_t>(row->characterSkinTypes.size());
}

// The sort rank of a record: 1 for a waiting reward, 2 for one still in progress, 3 for one
// already claimed. Claimed is tested first because IsAnyReward is false for it too and would rank
// it 2.
int GetCompare(const M::UserCollection& collection)
{
    if (collection.rewarded)
        return 3;
    return IsAnyReward(collection) ? 1 : 2;
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// Looks the child up by name on each call, for labels the callers keep no reference to. A missing
// child or label component is passed over silently.
void SetLabel(engine::SceneObject* root, std::string_view name, const std::string& text)
{
    if (engine::SceneObject* object = QeOverlayChildren::Child(root, name))
        if (auto* label = object->GetComponent<engine::ui::UILabel>())
            label->SetText(text);
}

// The share of a count as a 32-bit float with up to seven significant digits ("33.33333", "50",
// "0"); none of none is 0, so an empty account shows no "nan".
std::string PercentText(size_t part, size_t whole)
{
    // Multiplying before dividing keeps the product an exact integer, so only the conversion and
    // the quotient round. 1 of 8 becomes 100 / 8 and prints "12.5", as %g drops trailing zeros.
    const float percent = whole == 0 ? 0.0f : static_cast<float>(part * 100) / static_cast<float>(whole);
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.7g", static_cast<double>(percent));
    return buffer;
}

// Null when the part is null or its scene is another kind of screen; callers then skip their step.
QeUIL_SkinCollection* ScreenOf(const QeUIPart* part)
{
    return part != nullptr ? dynamic_cast<QeUIL_SkinCollection*>(part->p_scene()) : nullptr;
}

QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

} // namespace

// ---- The theme part ----

void QeUIL_SkinCollectionPart_ThemeCollection::Create()
{
    engine::SceneObject* root = Owner();
    // The click handlers hold this reference instead of a bare this and test it when they run, so
    // a click after the part is gone does nothing.
    const engine::Ref<QeUIL_SkinCollectionPart_ThemeCollection> self(this);
    _goTip = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Button_Tip",
                                                                     [self]
                                                                     {
                                                                         if (auto* part = self.Get())
                                                                             part->OnClick_Btn_Tip();
                                                                     }));
    (void)QeUIButton::EventClick(root, "Button_AllCollection",
                                 [self]
                                 {
                                     if (auto* part = self.Get())
                                         part->OnClick_Btn_AllCollection();
                                 });
    (void)QeOverlayChildren::Find(root, "Slider", _pro);
    if (QeUIScrollView* view = QeOverlayChildren::Find(root, "ScrollView", _scr))
    {
        // Without the template the part still finishes its setup; the error goes to the log and
        // the view is left without a cell prefab.
        if (auto cell = QeResourceManager::Instance().LoadPrefab("UIL_SkinCollection_ThemeItem",
                                                                 QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
        else
            QeLogger::LogError("[QeUIL_SkinCollectionPart_ThemeCollection] the cell template "
                               "UIL_SkinCollection_ThemeItem is missing");
    }
    if (QeUIL_SimpleComboBox* box = QeOverlayChildren::Find(root, "DropDownBox", _comboBox))
        box->Init(true);
}

// Fills the filter box with the three choices and routes a selection to SelectComboBoxItem. Runs
// after the lists are filled and sorted, because choosing a type hands the view a copy of a list.
void QeUIL_SkinCollectionPart_ThemeCollection::FillFilter()
{
    QeUIL_SimpleComboBox* box = _comboBox.Get();
    // A layout without the box still shows something: the full list, unfiltered.
    if (box == nullptr)
    {
        ChangeType(Filter::ALL);
        return;
    }
    std::vector<QeUIL_SimpleComboBox::DropDownData> entries;
    // Each entry carries the enum value itself, not an index, and SelectComboBoxItem checks that
    // type when the value comes back.
    for (const FilterChoice& choice : comboBoxItemList)
        entries.push_back({QeDropDownValue(choice.type), LocalizationDB::Dynamic(choice.key)});
    const engine::Ref<QeUIL_SkinCollectionPart_ThemeCollection> self(this);
    box->SetData(
        entries,
        [self](QeDropDownValue value)
        {
            if (auto* part = self.Get())
                part->SelectComboBoxItem(value);
        },
        true, engine::ui::TextAlignment::Left, 0);
}

void QeUIL_SkinCollectionPart_ThemeCollection::_ChangePart()
{
    // An empty list stands for "not loaded". Clear therefore makes the next visit request again,
    // and an account whose reply held no collection asks on each visit.
    if (_listAllCollection.empty())
        RequestUserCollection();
    else if (_selectTab != Filter::ALL)
        FillFilter();
    if (QeUIScrollView* view = _scr.Get())
        view->RePosition();
}

// Empties the view, puts up the loading overlay and asks the manager for the collections. The
// reply arrives later in OnUserCollection, and until then the member lists keep what they held.
void QeUIL_SkinCollectionPart_ThemeCollection::RequestUserCollection()
{
    if (QeUIScrollView* view = _scr.Get())
        view->ClearData();
    const std::shared_ptr<QeSkinCollectionManager> manager = QeSkinCollectionManager::Current();
    // This exit comes before ShowLoading, so no overlay is left standing when there is no manager
    // to answer.
    if (!manager)
    {
        QeLogger::LogError("[QeUIL_SkinCollectionPart_ThemeCollection] no collection manager");
        return;
    }
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    const engine::Ref<QeUIL_SkinCollectionPart_ThemeCollection> self(this);
    // A request that could not be sent reaches only the failure action: the overlay goes there too.
    manager->RequestSkinCollection(
        [self](const std::shared_ptr<UserCollectionResult>& result)
        {
            // The part may be gone by the time the reply comes, and the result may be null; either
            // way the reply is dropped.
            if (auto* part = self.Get(); part != nullptr && result)
                part->OnUserCollection(*result);
        },
        [] { IApiErrorPresenter::Current().HideLoading(); });
}

void QeUIL_SkinCollectionPart_ThemeCollection::OnUserCollection(const UserCollectionResult& result)
{
    // A second reply (the tab left and entered before the first came back) replaces the lists.
    _listAllCollection.clear();
    _listCompleteCollection.clear();
    _listProgressCollection.clear();
    _listReward.clear();
    // Every entry goes into the full list and into exactly one of the other two. Complete means
    // claimed or claimable, so of ten themes with two claimed and one waiting, three are complete
    // and seven in progress, and _listReward holds one code.
    for (const M::UserCollection& entry : result.userCollectionList)
    {
        // One shared record per entry: the lists hold pointers to it, so setting rewarded through
        // one list is seen through the other.
        auto record = std::make_shared<M::UserCollection>(entry);
        _listAllCollection.push_back(record);
        const bool claimable = IsAnyReward(*record);
        if (claimable)
            _listReward.push_back(record->collection);
        if (record->rewarded || claimable)
            _listCompleteCollection.push_back(record);
        else
            _listProgressCollection.push_back(record);
    }
    engine::SceneObject* root = Owner();
    SetLabel(root, "Label_Title", LocalizationDB::Dynamic("COLLECTION_LEFT_TITLE"));
    SetLabel(root, "Label_Progress", LocalizationDB::Dynamic("COLLECTION_LEFT_01"));
    SetLabel(root, "Label_AllCollection", LocalizationDB::Dynamic("COLLECTION_LEFT_WALLPAPER_BTN_01"));
    // Sorting precedes FillFilter, as the view gets a copy of the list and would not notice a
    // later sort.
    SortSkinList();
    SetProgressUI();
    _filled = true;
    FillFilter();
    SetRedDotUI();
}

void QeUIL_SkinCollectionPart_ThemeCollection::SelectComboBoxItem(const QeDropDownValue& type)
{
    // A value of another type is logged and ignored; the list on show and _selectTab stay as they
    // are.
    if (!type.Is<Filter>())
    {
        QeLogger::LogError("[QeUIL_SkinCollectionPart_ThemeCollection.SelectComboBoxItem] type not same.");
        return;
    }
    ChangeType(type.As<Filter>());
}

void QeUIL_SkinCollectionPart_ThemeCollection::ChangeType(Filter type)
{
    switch (type)
    {
    case Filter::Complete:
        SetUI(_listCompleteCollection);
        break;
    case Filter::Progress:
        SetUI(_listProgressCollection);
        break;
    case Filter::ALL:
        SetUI(_listAllCollection);
        break;
    }
    // Remembered so that CompleteCollectionSkin can show the same list again after a claim and
    // _ChangePart can tell whether a filter was active.
    _selectTab = type;
}

void QeUIL_SkinCollectionPart_ThemeCollection::SetUI(const std::vector<CollectionPtr>& list)
{
    // The vector is copied but its pointers are shared. Cells thus read live records, while a
    // changed order or membership reaches the view only through another call of SetUI.
    if (QeUIScrollView* view = _scr.Get())
        view->SetData(std::make_shared<const std::vector<CollectionPtr>>(list), false);
}

// Orders by rank first, then by ascending collection code. Code 5 claimed, code 7 claimable and
// code 3 in progress sort to 7, 3, 5. It reads the rewarded flag, so a record must be marked
// before sorting, never during it.
bool QeUIL_SkinCollectionPart_ThemeCollection::Compare(const CollectionPtr& x, const CollectionPtr& y)
{
    const int cx = GetCompare(*x);
    const int cy = GetCompare(*y);
    if (cx != cy)
        return cx < cy;
    return x->collection < y->collection;
}

// Run after a fill and after each claim. The in-progress list is left in reply order; its records
// all share rank 2.
void QeUIL_SkinCollectionPart_ThemeCollection::SortSkinList()
{
    std::stable_sort(_listAllCollection.begin(), _listAllCollection.end(), Compare);
    std::stable_sort(_listCompleteCollection.begin(), _listCompleteCollection.end(), Compare);
}

// Complete themes against all themes. With 3 of 10 the bar stands at 0.3 and the labels read
// "3/10" and "30%". A claim leaves these numbers alone, since a claimable theme already counted as
// complete.
void QeUIL_SkinCollectionPart_ThemeCollection::SetProgressUI()
{
    const size_t complete = _listCompleteCollection.size();
    const size_t total = _listAllCollection.size();
    // The test for zero avoids 0 / 0, which would hand the bar a NaN when the account has no
    // collections.
    if (engine::ui::UIProgressBar* bar = _pro.Get())
        bar->SetValue(total == 0 ? 0.0f : static_cast<float>(complete) / static_cast<float>(total), false);
    engine::SceneObject* root = Owner();
    SetLabel(root, "Label_Count", std::to_string(complete) + "/" + std::to_string(total));
    SetLabel(root, "Label_Percentage", PercentText(complete, total) + "%");
}

void QeUIL_SkinCollectionPart_ThemeCollection::SetRedDotUI()
{
    // The dot stays on as long as one unclaimed code is left in _listReward.
    if (QeUIL_SkinCollection* screen = ScreenOf(this))
        screen->SetRedDotUI(QeE_UI_PART::L_SkinCollection_ThemeCollection, !_listReward.empty());
}

// Brings the part in line with a granted claim. The steps depend on each other: the flag is set
// before the sort reads it, the code leaves _listReward before the red dot is decided, and the
// view gets its list last.
void QeUIL_SkinCollectionPart_ThemeCollection::CompleteCollectionSkin(int32_t code)
{
    const auto mark = [code](std::vector<CollectionPtr>& list)
    {
        // Searches by code rather than by the cell's pointer. If a second reply replaced the
        // records while the claim was under way, the record now in the lists is still the one
        // marked.
        const auto found =
            std::find_if(list.begin(), list.end(),
                         [code](const CollectionPtr& entry) { return entry->collection == code; });
        if (found != list.end())
            (*found)->rewarded = true;
    };
    mark(_listAllCollection);
    mark(_listCompleteCollection);
    // The code can be absent, for example when the lists were cleared before the claim was
    // answered; erase must not be given end().
    if (const auto found = std::find(_listReward.begin(), _listReward.end(), code);
        found != _listReward.end())
        _listReward.erase(found);
    SortSkinList();
    SetProgressUI();
    SetRedDotUI();
    ChangeType(_selectTab);
    if (const std::shared_ptr<QeSkinCollectionManager> manager = QeSkinCollectionManager::Current())
        manager->RemoveSkinCollectionList(code);
}

void QeUIL_SkinCollectionPart_ThemeCollection::OnClick_Btn_Tip()
{
    if (QeUIG_ToolTipBox* tooltip = QeUIManager::Instance().p_tooltipBox())
        tooltip->ShowMessageFromGameText("COLLECTION_LEFT_TITLE_TOOLTIP_01", _goTip.Get(),
                                         E_DIRECTION::BottomRight, 0.0f, 0.0f);
}

void QeUIL_SkinCollectionPart_ThemeCollection::OnClick_Btn_AllCollection()
{
    if (QeUIL_SkinCollection* screen = ScreenOf(this))
        screen->ShowShare();
}

// Drops the lists and the view's data, which makes the next _ChangePart request afresh. A cell or
// a running claim that holds a record keeps it alive on its own.
void QeUIL_SkinCollectionPart_ThemeCollection::Clear()
{
    _listAllCollection.clear();
    _listCompleteCollection.clear();
    _listProgressCollection.clear();
    _listReward.clear();
    if (QeUIScrollView* view = _scr.Get())
        view->ClearData();
}

// ---- A skin icon of a cell ----

std::unique_ptr<engine::Component> QeUIL_SkinCollection_ThemeItemSkinIcon::Clone() const
{
    // Copies no references or data: the new icon has to find its own children through Create
    // instead of pointing at those of its source.
    return std::make_unique<QeUIL_SkinCollection_ThemeItemSkinIcon>();
}

void QeUIL_SkinCollection_ThemeItemSkinIcon::Create()
{
    engine::SceneObject* root = Owner();
    _goDimd = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_Dimd"));
    (void)QeOverlayChildren::Find(root, "Texture_Skin", _tex);
}

void QeUIL_SkinCollection_ThemeItemSkinIcon::SetUI(int32_t skinCode)
{
    _skinCode = skinCode;
    if (engine::ui::UITexture* texture = _tex.Get())
        texture->SetMainTexture(CharacterDB::GetProfileSprite(skinCode));
    const std::shared_ptr<QeSkinCollectionManager> manager = QeSkinCollectionManager::Current();
    // Without a manager ownership can't be confirmed, so the skin is dimmed like one not owned.
    QeOverlayChildren::SetActive(_goDimd.Get(), !(manager && manager->IsHaveSkin(skinCode)));
}

// ---- A theme cell ----

std::unique_ptr<engine::Component> QeUIL_SkinCollection_ThemeItem::Clone() const
{
    // A blank component; the copy wires itself to its own children in _Init.
    return std::make_unique<QeUIL_SkinCollection_ThemeItem>();
}

void QeUIL_SkinCollection_ThemeItem::_Init()
{
    // SetData calls _Init on each bind. Without this guard every bind would clone another set of
    // icons into the table and register the clicks again.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    auto object = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };
    object(_goNoti, "Sprite_RedDot");
    object(_goClear, "Sprite_Clear");
    object(_goReward, "Reward");
    (void)QeOverlayChildren::Find(root, "Label_ThemaName", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Label_Gauge", _lblCount);
    (void)QeOverlayChildren::Find(root, "Label_RewardValue", _lblRewardValue);
    (void)QeOverlayChildren::Find(root, "Label_GetReward", _lblGetReward);
    (void)QeOverlayChildren::Find(root, "Sprite_Reward", _sprReward);
    (void)QeOverlayChildren::Find(root, "Table", _tb);
    (void)QeOverlayChildren::Find(root, "Slider", _pro);
    const engine::Ref<QeUIL_SkinCollection_ThemeItem> self(this);
    // If the button is missing, _btnGetReward stays empty, and the code that greys it or asks for
    // its grey state passes over it.
    if (engine::SceneObject* claim = QeUIButton::EventClick(root, "Button_Get",
                                                            [self]
                                                            {
                                                                if (auto* cell = self.Get())
                                                                    cell->OnClick_Btn_Reward();
                                                            }))
        _btnGetReward = engine::Ref<QeUIButton>(claim->GetComponent<QeUIButton>());
    _goScenario =
        engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, "Scenario",
                                                                [self]
                                                                {
                                                                    if (auto* cell = self.Get())
                                                                        cell->OnClick_Btn_Scenario();
                                                                }));
    SetLabel(root, "Label_Scenario", LocalizationDB::Dynamic("시나리오"));

    engine::SceneObject* icon = QeOverlayChildren::Child(root, "SkinIcon");
    engine::ui::UITable* table = _tb.Get();
    // The cell already counts as wired here, so a layout lacking the icon or the table keeps an
    // empty icon list and is not tried again.
    if (icon == nullptr || table == nullptr)
        return;
    // Builds the full set of icons once, as children of the table; SetData later only switches
    // them on or off.
    for (int i = 0; i < SKIN_MAX_COUNT; ++i)
    {
        engine::SceneObject* copy =
            icon->Clone(table->Owner(), {.name = "SkinIcon_" + std::to_string(i), .active = true});
        auto* component = copy->GetComponent<QeUIL_SkinCollection_ThemeItemSkinIcon>();
        // The cloned object may or may not bring the component along. Both cases end with one
        // component, on which Create must run before SetUI can find its texture and dim.
        if (component == nullptr)
            component = copy->AddComponent<QeUIL_SkinCollection_ThemeItemSkinIcon>();
        component->Create();
        _listSkins.emplace_back(component);
    }
    // Hides the pattern once it is copied, so that it is not shown beside its copies.
    icon->SetActive(false);
    table->Reposition();
}

std::vector<QeUIL_SkinCollection_ThemeItemSkinIcon*> QeUIL_SkinCollection_ThemeItem::p_listSkins() const
{
    std::vector<QeUIL_SkinCollection_ThemeItemSkinIcon*> icons;
    for (const auto& icon : _listSkins)
        if (auto* live = icon.Get())
            icons.push_back(live);
    return icons;
}

void QeUIL_SkinCollection_ThemeItem::SetData(const std::any& data)
{
    // Makes sure the references and icons exist, even if the data arrives before the view has
    // initialised the cell.
    _Init();
    const std::shared_ptr<M::UserCollection>* record = DataAs<std::shared_ptr<M::UserCollection>>(data);
    // No usable record unbinds the cell: SetUI, the claim and the scenario click each test _data
    // and do nothing.
    if (record == nullptr || !*record)
    {
        _data.reset();
        _dbData = nullptr;
        return;
    }
    // Shares the record with the part's lists instead of copying it. The row beside it is a plain
    // pointer that the cell does not own.
    _data = *record;
    _dbData = RowOf(_data->collection);
    if (_dbData == nullptr)
        return;
    const std::vector<int32_t>& skins = _dbData->characterSkinTypes;
    // The loop is bound by the icons, not the skins. A row with three skins shows icons 0 to 2 and
    // hides the rest; skins beyond the last icon get no picture but still count in the total.
    for (size_t i = 0; i < _listSkins.size(); ++i)
    {
        QeUIL_SkinCollection_ThemeItemSkinIcon* icon = _listSkins[i].Get();
        if (icon == nullptr)
            continue;
        const bool shown = i < skins.size();
        QeOverlayChildren::SetActive(icon->Owner(), shown);
        if (shown)
            icon->SetUI(skins[i]);
    }
    // Comes after the icons were switched, so the layout follows the ones now shown.
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
    // A row without goods falls back to default goods. The expression yields a temporary, and
    // binding it to a const reference keeps it alive to the end of the function.
    const M::Goods& goods = _dbData->goods ? *_dbData->goods : M::Goods();
    if (engine::ui::UISprite* sprite = _sprReward.Get())
        sprite->SetSpriteName(Varnholt::Model::GoodsLookups::GetSpriteName(goods));
    SetText(_lblRewardValue, Varnholt::Model::GoodsLookups::GetAmount(goods));
    SetText(_lblTitle, LocalizationDB::Dynamic("COLLECTION_THEME/NAME/" + std::to_string(_data->collection)));
    SetUI();
}

// Paints only what depends on progress and claim state, so a claim's reply can refresh the cell
// without binding it again. With value 3 of 4 it shows "3 / 4", a bar at 0.75 and a grey button;
// at 4 of 4 the button has colour and the red dot is on; once claimed the bar is full and the
// scenario entry replaces the reward.
void QeUIL_SkinCollection_ThemeItem::SetUI()
{
    if (!_data || _dbData == nullptr)
        return;
    const int32_t n = static_cast<int32_t>(_dbData->characterSkinTypes.size());
    const int32_t v = _data->value;
    const bool rewarded = _data->rewarded;
    QeOverlayChildren::SetActive(_goClear.Get(), rewarded);
    QeOverlayChildren::SetActive(_goScenario.Get(), rewarded);
    QeOverlayChildren::SetActive(_goReward.Get(), !rewarded);
    if (engine::ui::UILabel* count = _lblCount.Get())
        QeOverlayChildren::SetActive(count->Owner(), !rewarded);
    if (!rewarded)
        SetText(_lblCount, std::to_string(v) + " / " + std::to_string(n));
    if (engine::ui::UIProgressBar* bar = _pro.Get())
        bar->SetValue(rewarded ? 1.0f : (n == 0 ? 0.0f : static_cast<float>(v) / static_cast<float>(n)),
                      false);
    // The same threshold as in IsAnyReward, which fills _listReward. The two have to change
    // together, or a cell's dot and the tab's dot would disagree.
    const bool claimable = !rewarded && v >= n;
    SetText(_lblGetReward, LocalizationDB::Dynamic(claimable ? "보상받기" : "진행중"));
    QeOverlayChildren::SetActive(_goNoti.Get(), claimable);
    // The grey state is more than a look: OnClick_Btn_Reward reads it to refuse the tap.
    if (QeUIButton* button = _btnGetReward.Get())
        button->GrayScale(!rewarded && v < n);
}

void QeUIL_SkinCollection_ThemeItem::OnClick_Btn_Reward()
{
    if (QeUIButton* button = _btnGetReward.Get(); button != nullptr && button->IsGrayScale())
        return;
    RequestUserCollection();
}

// Sends the reward claim for the bound record; the list request of the same name belongs to the
// part.
void QeUIL_SkinCollection_ThemeItem::RequestUserCollection()
{
    // One claim at a time per cell: taps made before the answer are ignored. The flag belongs to
    // the cell, not the record, so binding other data does not lift it.
    if (!_data || _claiming)
        return;
    _claiming = true;
    IApiErrorPresenter::Current().ShowLoading(kLoadingSeconds);
    const engine::Ref<QeUIL_SkinCollection_ThemeItem> self(this);
    // Keeps the claimed record itself, because _data may point to another collection when the
    // answer comes.
    const std::shared_ptr<M::UserCollection> record = _data;
    const engine::Routine waiter = RequestDelegate::request<CollectionReward>(
        kCollectionReward.Send({record->userNum, record->collection}), false,
        [self, record](const std::optional<RequestDelegateError>& error,
                       std::shared_ptr<CollectionReward> result)
        {
            // The overlay goes first, before the cell is tested, so it is removed even if the cell
            // no longer exists.
            IApiErrorPresenter::Current().HideLoading();
            QeUIL_SkinCollection_ThemeItem* cell = self.Get();
            if (cell != nullptr)
                cell->_claiming = false;
            // On failure the record stays unclaimed; the flag was cleared above, so the player can
            // tap again.
            if (error || !result)
            {
                QeLogger::LogError("[QeUIL_SkinCollection_ThemeItem.RequestUserCollection] " +
                                   (error ? error->message : std::string("no result")));
                return;
            }
            record->rewarded = true;
            // The pooled cell may show another collection by now; the record is marked either way.
            if (cell != nullptr && cell->_data == record)
                cell->SetUI();
            // Needs only a living cell, not the same record: the reply names the collection, so
            // the part and the popup can be updated from a cell that was bound anew.
            if (cell != nullptr)
                cell->OnReward(*result);
        });
    // No valid routine came back, so the flag and the overlay set above are undone here; otherwise
    // the cell would refuse later claims.
    if (!waiter.IsValid())
    {
        _claiming = false;
        IApiErrorPresenter::Current().HideLoading();
    }
}

void QeUIL_SkinCollection_ThemeItem::OnReward(const CollectionReward& reward)
{
    // This gives the view a list again, which may bind this very cell to another record. The steps
    // below therefore read only the reply, not _data.
    if (QeUIL_SkinCollection* screen = QeUIManager::Instance().p_skinCollection())
        if (QeUIL_SkinCollectionPart_ThemeCollection* part = screen->p_partThemeCollection())
            part->CompleteCollectionSkin(reward.userCollectionCode);
    if (QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward())
    {
        // The amount is filled in first and the particles are settled on the finished text. An
        // amount of 100 enters that step as "100개_를 얻었습니다.".
        const std::string text = engine::FixKoreanParticles(
            LocalizationDB::StringFormat("{0}개_를 얻었습니다.", reward.goods.amount));
        popup->SetData(
            QeUIL_RewardPopup::QeRewardInfo(text, Varnholt::Model::GoodsLookups::GetSpriteName(reward.goods),
                                            reward.goods.GetSpriteAtlasType()));
    }
    // Runs whether or not the screen or the popup was there, as the goods have been granted either
    // way.
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
}

void QeUIL_SkinCollection_ThemeItem::OnClick_Btn_Scenario()
{
    // SetUI shows the scenario object only for a claimed collection, so the claim state is not
    // tested again here.
    if (_data)
        LobbyGuideSeams::Stories().PlayThemeStory(_data->collection);
}

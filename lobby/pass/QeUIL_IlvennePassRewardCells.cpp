/*
 * Fills the columns of a reward track and answers taps on their cells. A column receives one info
 * record, finds its widgets on first use, then hands each row with its received record to the free
 * or the paid cell. The cells keep copies of what they were given, and a tap is decided from those
 * copies: it previews the goods, plays a story chapter, or asks the pass manager for the reward,
 * whose callback shows the result. Widgets have to be found before data is set, because the
 * setters skip a widget they do not hold.
 */
#include "lobby/pass/QeUIL_IlvennePassRewardCells.h"

#include "data/lookups/GoodsLookups.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/text/Format.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIDragScrollView.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/GuideSeams.h"
#include "lobby/pass/PassFind.h"
#include "lobby/pass/QeIlvennePassManager.h"
#include "lobby/pass/QeUIL_IlvennePassVHPassPopup.h"
#include "resources/IAtlas.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <charconv>

namespace
{

using Varnholt::Model::Goods;
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;

// Reads the number at the start of the sub type without throwing: "1203" gives 1203 and "12a"
// gives 12. Text that does not start with a number, or a number too large for int32_t, leaves the
// 0 set below.
int32_t SkinCode(const Goods& goods)
{
    int32_t code = 0;
    const std::string& sub = goods.subType();
    (void)std::from_chars(sub.data(), sub.data() + sub.size(), code);
    return code;
}

void ShowItemReview(const Goods& goods)
{
    if (QeUIL_IlvennePassItemReviewPopup* popup = QeUIPopupManager::Instance().p_ilvennePassItemReview())
        popup->SetData(goods);
    else
        QeLogger::LogError("[QeUIL_IlvennePassReward] no item review popup");
}

void ShowDescription(const Goods& goods)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(GoodsLookups::GetDesc(goods), GoodsLookups::GetName(goods),
                         QeE_MESSAGE_BOX_TYPE::OK);
}

// The amount comes before the name here, so 100 of a goods named Gold reads "100 Gold"; the text
// for a received reward puts the name first.
void ShowAmount(const Goods& goods)
{
    if (QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward())
        popup->SetData(QeUIL_RewardPopup::QeRewardInfo(
            engine::Format("{0} {1}", goods.amount, GoodsLookups::GetName(goods)),
            GoodsLookups::GetSpriteName(goods), goods.GetSpriteAtlasType()));
    else
        QeLogger::LogError("[QeUIL_IlvennePassReward] no reward popup");
}

// The received reward in the reward popup: a character or skin by its name on the character-pack
// icon, anything else by its name and amount on its own icon.
void ShowReceivedReward(const Goods& goods)
{
    QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_IlvennePassReward] no reward popup");
        return;
    }
    const GoodsType type = goods.goodsType();
    if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::CHARACTER)
    {
        // The particle fix has to run on the finished sentence, because the Korean particle that
        // fits depends on the last sound of the name just inserted.
        popup->SetData(
            QeUIL_RewardPopup::QeRewardInfo(engine::FixKoreanParticles(LocalizationDB::StringFormat(
                                                "상품을받았습니다", GoodsLookups::GetName(goods))),
                                            "Lobby_Shop_Characterpack_Icon", QeE_ATLAS_TYPE::LobbyUI_4th));
        return;
    }
    // Name and amount are joined first so that they fill the sentence's one placeholder together;
    // the particle fix then sees the amount as the word before the particle.
    const std::string named =
        engine::Format("{0} {1}", GoodsLookups::GetName(goods), GoodsLookups::GetAmount(goods));
    popup->SetData(QeUIL_RewardPopup::QeRewardInfo(
        engine::FixKoreanParticles(LocalizationDB::StringFormat("상품을받았습니다", named)),
        GoodsLookups::GetSpriteName(goods), goods.GetSpriteAtlasType()));
}

// Shared by both ways into a chapter: the replay of a received one and the callback of a
// successful request.
void StartChapter(int32_t episode, int32_t step)
{
    LobbyGuideSeams::Stories().PlayPassStory(episode, step);
}

// Reads the object's own active flag, and an object that was not found counts as not shown. The
// state queries of the cells rest on this, so they report what the last SetData switched on rather
// than a separately kept flag.
bool IsShown(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* target = object.Get();
    return target != nullptr && target->ActiveSelf();
}

} // namespace

// ---- Entries and previews ----

QeIlvennePassRewardEntry QeIlvennePassRewardEntry::Of(const Goods& goods)
{
    // The icon is a local result, so its name and texture can be moved out; the goods is copied
    // because the caller keeps its own.
    QeIlvennePassManager::RewardIcon icon = QeIlvennePassManager::GetIlvennePassRewardIcon(goods);
    QeIlvennePassRewardEntry entry;
    entry.spriteName = std::move(icon.spriteName);
    // The atlas is kept by its own handle: the component behind it is only valid for this frame.
    if (icon.spriteAtlas != nullptr)
        entry.atlas = icon.spriteAtlas->Atlas();
    entry.texture = std::move(icon.texture);
    entry.goods = goods;
    return entry;
}

void QeIlvennePassGoodsPreview::Show(const Goods& goods)
{
    switch (goods.goodsType())
    {
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
    case GoodsType::BGM:
        ShowItemReview(goods);
        break;
    case GoodsType::POTENTIAL_SKILL:
    case GoodsType::BOOSTER:
    case GoodsType::SUPPLY_BOX:
        ShowDescription(goods);
        break;
    case GoodsType::ASSET:
        ShowAmount(goods);
        break;
    // Types without a case, such as ILVENNE_PASS_STORY and LIVE2D_SKIN, end here, so a tap on one
    // that is out of reach or locked opens no preview.
    default:
        break;
    }
}

void QeIlvennePassGoodsPreview::ShowReceived(const Goods& goods)
{
    // A received animated-skin ticket has become its skin; the ticket itself shows nothing more.
    if (goods.goodsType() == GoodsType::LIVE2D_SKIN_TICKET)
        return;
    Show(goods);
}

// ---- The free cell ----

void QeUIL_IlvennePassReward::Init(engine::ui::UIScrollView* scrollView)
{
    // The lookup and the click registration run once per cell; a second registration would handle
    // one tap twice. The drag target below is outside this guard, so a later call can still change
    // the scroll view.
    if (!_isInit)
    {
        _isInit = true;
        engine::SceneObject* root = Owner();
        _rewardSprite = pass_ui::ComponentUnder<engine::ui::UISprite>(root, "Sprite_Goods");
        _nameLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label");
        _checkObject = pass_ui::ObjectUnder(root, "Sprite_Check");
        _dimmedObject = pass_ui::ObjectUnder(root, "Sprite_Dim");
        _getObject = pass_ui::ObjectUnder(root, "Sprite_Get");
        // The handler keeps a Ref and resolves it at each click instead of holding a bare pointer,
        // so a click with no cell behind it is dropped. The call is virtual: the paid cell
        // registers through this same code and still gets its own OnClickReward.
        const engine::Ref<QeUIL_IlvennePassReward> self(this);
        (void)QeUIButton::EventClick(root,
                                     [self]
                                     {
                                         if (QeUIL_IlvennePassReward* cell = self.Get())
                                             cell->OnClickReward();
                                     });
        if (engine::ui::UISprite* sprite = _rewardSprite.Get())
            sprite->SetSpriteName("");
    }
    // Dragging a cell scrolls the track.
    if (scrollView != nullptr)
        if (auto* drag = Owner()->GetComponent<engine::ui::UIDragScrollView>())
            drag->SetScrollView(scrollView);
}

void QeUIL_IlvennePassReward::SetData(const std::optional<IlvennePassReward>& reward,
                                      const IlvennePassData* data, bool isRewardOpen, bool isProgressPaid)
{
    if (data == nullptr)
        return;
    if (data->goods)
    {
        // Virtual call: in a paid cell this reaches the override that can show a texture and the
        // grade frame.
        SetRewardIcon(*data->goods);
        if (engine::ui::UILabel* label = _nameLabel.Get())
            label->SetText(GoodsLookups::GetIlvennePassDetail(*data->goods));
    }
    // The dim follows reach alone. A step that is reached but whose paid row is not bought is
    // therefore undimmed, and the paid cell's lock tells the difference.
    pass_ui::SetActive(_dimmedObject, !isRewardOpen);
    // The check needs a record that is also flagged as rewarded, while the mark below needs no
    // record at all, so the two cannot be on together.
    pass_ui::SetActive(_checkObject, reward.has_value() && reward->rewarded);
    // Three conditions for the mark: step reached, nothing received, and the row either free or
    // bought. With a reached step, no record and no purchase, a free row (paid false) gives true
    // and a paid row gives false.
    pass_ui::SetActive(_getObject, isRewardOpen && !reward.has_value() && (isProgressPaid || !data->paid));
    // Record, row and reach are kept for the tap, which comes long after this call. The row is
    // copied because the pointer belongs to the caller and may point into a short-lived info
    // record.
    _bindPassReward = reward;
    _bindPassData = *data;
    _isRewardOpen = isRewardOpen;
}

// Turns the sprite's object back on, since the paid cell switches it off while a texture is shown.
// Without an atlas the sprite keeps the one it already has and just changes its name.
void QeUIL_IlvennePassReward::ShowSprite(const std::string& spriteName,
                                         const std::shared_ptr<const engine::ui::UIAtlas>& atlas)
{
    engine::ui::UISprite* sprite = _rewardSprite.Get();
    if (sprite == nullptr)
        return;
    sprite->Owner()->SetActive(true);
    if (atlas)
        sprite->SetAtlas(atlas);
    sprite->SetSpriteName(spriteName);
}

void QeUIL_IlvennePassReward::SetRewardIcon(const Goods& goods)
{
    if (_rewardSprite.Get() == nullptr)
        return;
    const QeIlvennePassRewardEntry entry = QeIlvennePassRewardEntry::Of(goods);
    ShowSprite(entry.spriteName, entry.atlas);
}

// Story rows need their own path because their reward is a chapter to play, not goods to present.
// A cell that has not been bound to a row with goods ignores the tap.
void QeUIL_IlvennePassReward::OnClickReward()
{
    if (!_bindPassData || !_bindPassData->goods)
        return;
    if (_bindPassData->goods->goodsType() == GoodsType::ILVENNE_PASS_STORY)
        OnClickIlvenneStoryItem();
    else
        OnClickDefaultItem();
}

void QeUIL_IlvennePassReward::OnClickIlvenneStoryItem()
{
    if (!_bindPassData)
        return;
    const IlvennePassData& row = *_bindPassData;
    // The order of the checks matters: reach first, then receipt, and the request last, so no
    // request is sent for a step that is out of reach or already received.
    if (!_isRewardOpen)
    {
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessageFromGameText("HV_APS_2", QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    // A chapter already received starts at once, without another request.
    if (_bindPassReward)
    {
        StartChapter(row.episode, row.step);
        return;
    }
    // Copied out of the row because the callback runs after the answer arrives, when this cell may
    // already be bound to another step. The chapter starts only if the request brought no error.
    const int32_t episode = row.episode;
    const int32_t step = row.step;
    QeIlvennePassManager::Instance().RequestReward(
        episode, step, row.paid,
        [episode, step](std::optional<IlvennePassReward>, std::optional<RequestDelegateError> error)
        {
            if (!error)
                StartChapter(episode, step);
        });
}

void QeUIL_IlvennePassReward::OnClickDefaultItem()
{
    if (!_bindPassData || !_bindPassData->goods)
        return;
    const IlvennePassData& row = *_bindPassData;
    // A copy for the callback below, which shows this goods even if the cell has been given
    // another row in the meantime. The callback does not touch the cell at all.
    const Goods goods = *row.goods;
    if (!_isRewardOpen)
    {
        // Out of reach, the tap still shows what the step holds, but sends no request.
        ShowBlockPopup(goods);
        return;
    }
    if (_bindPassReward)
    {
        QeIlvennePassGoodsPreview::ShowReceived(goods);
        return;
    }
    QeIlvennePassManager::Instance().RequestReward(
        row.episode, row.step, row.paid,
        [goods](std::optional<IlvennePassReward>, std::optional<RequestDelegateError> error)
        {
            if (!error)
                ShowReceivedReward(goods);
        });
}

bool QeUIL_IlvennePassReward::IsChecked() const
{
    return IsShown(_checkObject);
}

bool QeUIL_IlvennePassReward::IsDimmed() const
{
    return IsShown(_dimmedObject);
}

bool QeUIL_IlvennePassReward::IsGettable() const
{
    return IsShown(_getObject);
}

std::string QeUIL_IlvennePassReward::Caption() const
{
    const engine::ui::UILabel* label = _nameLabel.Get();
    return label != nullptr ? label->Text() : std::string();
}

// ---- The paid cell ----

void QeUIL_IlvennePassPaidReward::Init(engine::ui::UIScrollView* scrollView)
{
    // Has to be read before the base call, which sets the flag both classes share. Read afterwards
    // it would be true even on the first run, and the widgets below would never be looked up.
    const bool first = !_isInit;
    QeUIL_IlvennePassReward::Init(scrollView);
    if (!first)
        return;
    engine::SceneObject* root = Owner();
    _rewardTexture = pass_ui::ComponentUnder<engine::ui::UITexture>(root, "Texture_Goods");
    _lockObject = pass_ui::ObjectUnder(root, "Sprite_Lock");
    _unLockAnimator = pass_ui::ComponentUnder<engine::Animator>(root, "UnlockAnimation");
    _skinGradeBgSprite = pass_ui::ComponentUnder<engine::ui::UISprite>(root, "Sprite_Bg_SkinGrade");
    _skinGradeLineSprite = pass_ui::ComponentUnder<engine::ui::UISprite>(root, "Sprite_Bg_SkinGrade_Line");
}

void QeUIL_IlvennePassPaidReward::SetData(const std::optional<IlvennePassReward>& reward,
                                          const IlvennePassData* data, bool isRewardOpen, bool isProgressPaid)
{
    // Repeats the base check because the base returns silently: without it, a missing row would
    // leave the cell's content alone but still change the lock.
    if (data == nullptr)
        return;
    QeUIL_IlvennePassReward::SetData(reward, data, isRewardOpen, isProgressPaid);
    // The lock depends on the purchase alone, so a step can be reached and locked, or bought and
    // still dimmed.
    pass_ui::SetActive(_lockObject, !isProgressPaid);
}

void QeUIL_IlvennePassPaidReward::SetRewardIcon(const Goods& goods)
{
    const QeIlvennePassRewardEntry entry = QeIlvennePassRewardEntry::Of(goods);
    // A texture takes precedence over a sprite. Each branch switches the other widget off, since
    // the same cell may have shown the other kind for its previous row.
    if (entry.texture)
    {
        if (engine::ui::UISprite* sprite = _rewardSprite.Get())
            sprite->Owner()->SetActive(false);
        if (engine::ui::UITexture* texture = _rewardTexture.Get())
        {
            texture->Owner()->SetActive(true);
            texture->SetMainTexture(entry.texture);
        }
    }
    else
    {
        if (engine::ui::UITexture* texture = _rewardTexture.Get())
            texture->Owner()->SetActive(false);
        ShowSprite(entry.spriteName, entry.atlas);
    }
    // The frame is decided separately from the picture, so it applies to textures and sprites
    // alike. Goods that are not a character or skin have to switch it off, or the frame of an
    // earlier row would remain.
    switch (goods.goodsType())
    {
    case GoodsType::CHARACTER:
    case GoodsType::CHARACTER_SKIN:
    case GoodsType::LIVE2D_SKIN:
    case GoodsType::LIVE2D_SKIN_TICKET:
        SetSkinGradeSprite(SkinCode(goods), goods.goodsType());
        break;
    default:
        pass_ui::SetActiveOf(_skinGradeBgSprite, false);
        pass_ui::SetActiveOf(_skinGradeLineSprite, false);
        break;
    }
}

// Background and line are switched together by one grade test. The animated flag goes into that
// test and into both sprite lookups, so they agree on which variant of the skin is meant.
void QeUIL_IlvennePassPaidReward::SetSkinGradeSprite(int32_t skinCode, GoodsType goodsType)
{
    const bool animated = goodsType == GoodsType::LIVE2D_SKIN || goodsType == GoodsType::LIVE2D_SKIN_TICKET;
    const bool shown = CharacterDB::IsSkinGradeOverCommon(skinCode, animated);
    pass_ui::SetActiveOf(_skinGradeBgSprite, shown);
    pass_ui::SetActiveOf(_skinGradeLineSprite, shown);
    // Hidden frames keep their old sprite names; the names are set again before the next time they
    // are seen.
    if (!shown)
        return;
    if (engine::ui::UISprite* sprite = _skinGradeBgSprite.Get())
        sprite->SetSpriteName(CharacterDB::GetSkinGradeBgSprite(skinCode, animated));
    if (engine::ui::UISprite* sprite = _skinGradeLineSprite.Get())
        sprite->SetSpriteName(CharacterDB::GetSkinGradeLineSprite(skinCode, animated));
}

void QeUIL_IlvennePassPaidReward::OnClickReward()
{
    // Locked: only a look at what the pass would give; nothing is asked of the server.
    if (IsLocked())
    {
        if (_bindPassData && _bindPassData->goods)
            ShowBlockPopup(*_bindPassData->goods);
        return;
    }
    // Unlocked, the paid cell behaves like the free one, including the checks for reach and
    // receipt.
    QeUIL_IlvennePassReward::OnClickReward();
}

void QeUIL_IlvennePassPaidReward::PlayUnLockAnimation()
{
    engine::Animator* animator = _unLockAnimator.Get();
    if (animator == nullptr)
        return;
    // The object is switched on before Play is called, so the animation starts on an active object
    // even if the template has it switched off.
    animator->Owner()->SetActive(true);
    animator->Play("Unlock", -1, 0.0f);
}

bool QeUIL_IlvennePassPaidReward::IsLocked() const
{
    return IsShown(_lockObject);
}

engine::Animator* QeUIL_IlvennePassPaidReward::p_unLockAnimator() const
{
    return _unLockAnimator.Get();
}

// ---- The step column ----

void QeUIL_IlvennePassStepItem::_Init()
{
    // SetData calls this before each fill, so the guard keeps the lookups and the setup of both
    // cells to the first one.
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    // The plain label and the selection's label share a name: each is taken by its own path.
    if (engine::SceneObject* label = root->Find("Label_Lv"))
        _levelLabel = engine::Ref<engine::ui::UILabel>(label->GetComponent<engine::ui::UILabel>());
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : Label_Lv");
    _selectedObject = pass_ui::ObjectUnder(root, "Selected");
    // Searched under the selection mark rather than the root, which is what tells this label from
    // the plain one of the same name.
    if (engine::SceneObject* selected = _selectedObject.Get())
        _selectedLevelLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(selected, "Label_Lv");
    engine::ui::UIScrollView* view = ScrollView();
    if (engine::SceneObject* free = pass_ui::Find(root, "Btn_FreeItem"))
        _normalReward = engine::Ref<QeUIL_IlvennePassReward>(free->GetComponent<QeUIL_IlvennePassReward>());
    if (engine::SceneObject* paid = pass_ui::Find(root, "Btn_VHItem"))
        _paidReward =
            engine::Ref<QeUIL_IlvennePassPaidReward>(paid->GetComponent<QeUIL_IlvennePassPaidReward>());
    // Both cells are set up here, before data can reach them, and are given the list's scroll view
    // so that a drag starting on a cell moves the track.
    if (QeUIL_IlvennePassReward* cell = _normalReward.Get())
        cell->Init(view);
    if (QeUIL_IlvennePassPaidReward* cell = _paidReward.Get())
        cell->Init(view);
}

// Resets just the column's own mark and plain number. The selection's number needs no reset
// because it is hidden with its mark, and the cells are refilled by SetData.
void QeUIL_IlvennePassStepItem::Clear()
{
    pass_ui::SetActive(_selectedObject, false);
    if (engine::ui::UILabel* label = _levelLabel.Get())
        label->SetText("");
}

void QeUIL_IlvennePassStepItem::SetData(const std::any& data)
{
    if (const QeIlvennePassItemInfo* info = DataAs<QeIlvennePassItemInfo>(data))
        SetData(*info);
}

void QeUIL_IlvennePassStepItem::SetData(const QeIlvennePassItemInfo& info)
{
    // Widgets first, then the reset: Clear works through the references found by _Init and would
    // do nothing on a new column without them.
    _Init();
    Clear();
    _step = info.step;
    const std::string step = std::to_string(info.step);
    // The number goes into one of two labels. Step 7 as the selected step shows "7" inside the
    // mark while the plain label stays as Clear left it; otherwise the plain label shows "7" and
    // the mark is off.
    if (info.isSelected)
    {
        pass_ui::SetActive(_selectedObject, true);
        if (engine::ui::UILabel* label = _selectedLevelLabel.Get())
            label->SetText(step);
    }
    else if (engine::ui::UILabel* label = _levelLabel.Get())
        label->SetText(step);
    if (QeUIL_IlvennePassPaidReward* cell = _paidReward.Get())
    {
        // A step without its paid row shows no paid cell.
        cell->Owner()->SetActive(info.paidData.has_value());
        cell->SetData(info.paidReward, info.paidData ? &*info.paidData : nullptr, info.isRewardOpen,
                      info.isProgressPaid);
    }
    if (QeUIL_IlvennePassReward* cell = _normalReward.Get())
        cell->SetData(info.normalReward, info.normalData ? &*info.normalData : nullptr, info.isRewardOpen,
                      info.isProgressPaid);
    // Comes after the paid cell has been switched on and filled, so the animation plays over the
    // state that follows the purchase.
    if (info.isUnlock)
        PlayUnLockAnimation();
}

void QeUIL_IlvennePassStepItem::PlayUnLockAnimation()
{
    if (QeUIL_IlvennePassPaidReward* cell = _paidReward.Get())
        cell->PlayUnLockAnimation();
}

// ---- The goods cell ----

void QeUIL_IlvennePassRewardItem::StandaloneInit()
{
    // Reached both through _Init and from StandaloneSetData, so a cell used outside a list needs
    // no separate setup call; the guard keeps the click from being registered twice.
    if (_isInit)
        return;
    _isInit = true;
    engine::SceneObject* root = Owner();
    _descLabel = pass_ui::ComponentUnder<engine::ui::UILabel>(root, "Label");
    _goodsTexture = pass_ui::ComponentUnder<engine::ui::UITexture>(root, "Texture_Goods");
    _goodsSprite = pass_ui::ComponentUnder<engine::ui::UISprite>(root, "Sprite_Goods");
    const engine::Ref<QeUIL_IlvennePassRewardItem> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_IlvennePassRewardItem* cell = self.Get())
                                         cell->OnClickItem();
                                 });
}

void QeUIL_IlvennePassRewardItem::SetData(const std::any& data)
{
    if (const QeIlvennePassRewardEntry* entry = DataAs<QeIlvennePassRewardEntry>(data))
        StandaloneSetData(*entry);
}

void QeUIL_IlvennePassRewardItem::Clear()
{
    // Both pictures go off before each fill, so the fill has to switch on just the one it uses.
    pass_ui::SetActiveOf(_goodsTexture, false);
    pass_ui::SetActiveOf(_goodsSprite, false);
}

void QeUIL_IlvennePassRewardItem::StandaloneSetData(const QeIlvennePassRewardEntry& entry)
{
    StandaloneInit();
    Clear();
    // The sprite name alone decides between the two widgets: an entry that has a name shows the
    // sprite even if it also carries a texture.
    if (entry.spriteName.empty())
    {
        if (engine::ui::UITexture* texture = _goodsTexture.Get())
        {
            texture->Owner()->SetActive(true);
            texture->SetMainTexture(entry.texture);
        }
    }
    else if (engine::ui::UISprite* sprite = _goodsSprite.Get())
    {
        sprite->Owner()->SetActive(true);
        if (entry.atlas)
            sprite->SetAtlas(entry.atlas);
        sprite->SetSpriteName(entry.spriteName);
    }
    if (engine::ui::UILabel* label = _descLabel.Get())
        label->SetText(GoodsLookups::GetIlvennePassDetail(entry.goods));
    // Kept as a copy for the tap, so the entry may go away after this call. Until the first fill
    // there is no goods and a tap does nothing.
    _bindGoods = entry.goods;
}

void QeUIL_IlvennePassRewardItem::OnClickItem()
{
    if (_bindGoods)
        QeIlvennePassGoodsPreview::Show(*_bindGoods);
}

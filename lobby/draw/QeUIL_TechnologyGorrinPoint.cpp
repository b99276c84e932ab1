/*
 * Joins two things that run at their own pace: a draw's reply from the server and the cards'
 * animations. SetData starts a watcher routine and the purchase; TakeResults stores the reply; a
 * click or a skip then hands single entries to the cards. A card moves from BlockTouch through
 * Ready and Open to ShowReward, and the watchers poll these states before they announce the reward
 * and bring up the OK button. _drawSerial ties a reply to the draw that asked for it, so it must
 * rise whenever a draw starts or is cleared.
 */
#include "lobby/draw/QeUIL_TechnologyGorrinPoint.h"

#include "core/QeLogger.h"
#include "core/StringUtil.h"
#include "data/GoodsResource.h"
#include "data/lookups/GoodsLookups.h"
#include "data/text/LocalizationDB.h"
#include "engine/anim/Animator.h"
#include "engine/assets/TextureAsset.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/draw/RouletteGoodsGradeExtend.h"
#include "lobby/widgets/GorrinsPoint_Touch.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/UserApi.h"
#include "resources/IAtlas.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeUIG_Loading.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>

namespace
{
using Varnholt::Model::Goods;
using Varnholt::Model::GoodsLookups;
using Varnholt::Model::GoodsType;
using Varnholt::Model::ProvideResult;
using Item = QeUIL_TechnologyGorrinPoint_Item;
using GachaType = QeUIL_TechnologyGorrinPoint::QeE_GACHA_TYPE;

// The goods a result shows: its draw goods, else the plain goods it may carry instead.
std::optional<Goods> GoodsOf(const ProvideResult& result)
{
    // Only the Goods part is copied into the optional. Grade and refund are lost here and have to
    // be read from result.rouletteGoods.
    if (result.rouletteGoods)
        return static_cast<const Goods&>(*result.rouletteGoods);
    if (result.goods)
        return *result.goods;
    return std::nullopt;
}

bool IsPotential(const std::optional<Goods>& goods)
{
    return goods && goods->goodsType() == GoodsType::POTENTIAL_SKILL;
}

// "SS" and "S" share one look. Any other text, including the empty string passed for plain goods,
// falls through to Normal.
GorrinsPoint_Touch::Grade TouchGrade(const std::string& grade)
{
    if (grade == "SS" || grade == "S")
        return GorrinsPoint_Touch::Grade::Grade_S;
    if (grade == "A")
        return GorrinsPoint_Touch::Grade::Grade_A;
    if (grade == "B")
        return GorrinsPoint_Touch::Grade::Grade_B;
    return GorrinsPoint_Touch::Grade::Normal;
}

void SetShown(engine::SceneObject* object, bool shown)
{
    // Acts only on a real change, so repeated calls do not switch the object again; a null object
    // is ignored.
    if (object != nullptr && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

template <class T> void SetShown(const engine::Ref<T>& component, bool shown)
{
    if (T* widget = component.Get())
        SetShown(widget->Owner(), shown);
}

void PlayFx(QeE_SOUND_FX_TYPE fx)
{
    QeSoundManager::Instance().PlayFx(fx);
}

// The length of the state the layer plays now; an animator without that layer waits nothing.
float CurrentLength(engine::Animator* animator, int layer)
{
    // Layers count from zero: with one layer, asking for layer 1 gives 0 seconds, so a card
    // without the duplicate layer skips that wait.
    if (animator == nullptr || layer >= animator->LayerCount())
        return 0.0f;
    return animator->ClipLength(layer);
}

// Searches all levels below the root. A missing object is logged and gives null, which ends up as
// an empty Ref; a missing component is added.
template <class T> T* FindIn(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* found = root != nullptr ? root->FindDescendant(name) : nullptr;
    if (found == nullptr)
    {
        QeLogger::LogError("Not found child in " + (root != nullptr ? root->Name() : std::string("null")) +
                           " : " + std::string(name));
        return nullptr;
    }
    T* component = found->GetComponent<T>();
    return component != nullptr ? component : found->AddComponent<T>();
}
} // namespace

// ---- One card ----

void QeUIL_TechnologyGorrinPoint_Item::Awake()
{
    // A second run would look everything up again and register the click handler twice.
    if (_awoken)
        return;
    _awoken = true;
    engine::SceneObject* self = Owner();
    // The card's picture lives on its child of the card's own name: the animator and the glow.
    engine::SceneObject* art = nullptr;
    for (engine::SceneObject* child : self->Children())
        if (child->Name() == self->Name())
            art = child;
    if (art == nullptr)
        QeLogger::LogError("Not found child in " + self->Name() + " : " + self->Name());
    else
    {
        if (auto* animator = art->GetComponent<engine::Animator>())
            _animator = engine::Ref<engine::Animator>(animator);
        if (auto* touch = art->GetComponent<GorrinsPoint_Touch>())
            _touch = engine::Ref<GorrinsPoint_Touch>(touch);
    }
    _goodsTexture = engine::Ref<engine::ui::UITexture>(FindIn<engine::ui::UITexture>(self, "Texture_Skin"));
    _goodsPotentialSprite =
        engine::Ref<engine::ui::UISprite>(FindIn<engine::ui::UISprite>(self, "Sprite_Potential"));
    _goodsItemSprite = engine::Ref<engine::ui::UISprite>(FindIn<engine::ui::UISprite>(self, "Sprite_Item"));
    _goodsNameLabel = engine::Ref<engine::ui::UILabel>(FindIn<engine::ui::UILabel>(self, "Label_Name"));
    _refundLabel = engine::Ref<engine::ui::UILabel>(FindIn<engine::ui::UILabel>(self, "Label_GRPCount"));
    // The click is registered with the sound NONE because PlaySounds supplies the card's sounds.
    // The Ref lets a late click find that the card has gone.
    const engine::Ref<QeUIL_TechnologyGorrinPoint_Item> me(this);
    (void)QeUIButton::EventClick(
        self,
        [me]
        {
            if (QeUIL_TechnologyGorrinPoint_Item* card = me.Get())
                card->OnClick_Btn();
        },
        QeE_SOUND_FX_TYPE::NONE);
}

// Turns the card back to its covered start for the next draw; the scene calls it for each card on
// entry. Routines are stopped first, because a CheckAnimState left over from the last draw could
// otherwise set ShowReward on a card that has just been reset.
void QeUIL_TechnologyGorrinPoint_Item::Init()
{
    StopAllRoutines();
    SetShown(_goodsTexture, false);
    SetShown(_goodsPotentialSprite, false);
    SetShown(_goodsItemSprite, false);
    if (engine::ui::UILabel* label = _goodsNameLabel.Get())
        label->SetText("");
    if (engine::ui::UILabel* label = _refundLabel.Get())
        label->SetText("");
    // The card refuses clicks while the start animation plays, since SelectItem accepts only
    // Ready; WaitForStart lifts the block.
    _state = QeE_STATE::BlockTouch;
    if (engine::Animator* animator = _animator.Get())
    {
        // A trigger that was set but not yet consumed would stay pending and play the duplicate
        // effect on the next reveal.
        animator->ResetTrigger("Duplication");
        animator->Play("GorrinsPoint_Start", 0, 0.0f);
        // Layer 1 carries the duplicate effect over the card's main animation, and a card with a
        // single layer does without it.
        if (animator->LayerCount() > 1)
            animator->Play("GorrinsPoint_Duplication_Off", 1, 0.0f);
    }
    (void)StartRoutine(WaitForStart());
}

engine::Routine QeUIL_TechnologyGorrinPoint_Item::WaitForStart()
{
    // Without an animator the length is 0, so the card still becomes Ready instead of staying
    // blocked.
    co_await engine::WaitForSeconds{CurrentLength(_animator.Get(), 0)};
    ChangeState_Ready();
}

void QeUIL_TechnologyGorrinPoint_Item::ChangeState_Ready()
{
    _state = QeE_STATE::Ready;
}

void QeUIL_TechnologyGorrinPoint_Item::OnClick_Btn()
{
    // The card does not open itself: the scene holds the results and decides whether this card may
    // open and with which entry.
    if (QeUIL_TechnologyGorrinPoint* scene = QeUIManager::Instance().p_technologyGorrinPointUI())
        scene->SelectItem(this);
}

// Fills the widgets first and starts the animation afterwards, so the face is complete when it
// turns up. It relies on Init having hidden the three pictures and emptied both labels, because it
// only switches on what this result needs.
void QeUIL_TechnologyGorrinPoint_Item::SetData(const ProvideResult& result, bool playSound, bool isSkip)
{
    const std::optional<Goods> goods = GoodsOf(result);
    if (goods)
    {
        const GoodsType type = goods->goodsType();
        if (type == GoodsType::CHARACTER_SKIN || type == GoodsType::LIVE2D_SKIN)
        {
            if (engine::ui::UITexture* texture = _goodsTexture.Get())
            {
                const auto meta = GoodsExtend::ResourceMeta(*goods);
                texture->SetMainTexture(meta != nullptr ? meta->GetTexture("") : nullptr);
                SetShown(texture->Owner(), true);
            }
            if (engine::ui::UILabel* label = _goodsNameLabel.Get())
                label->SetText(GoodsLookups::GetName(*goods));
        }
        else
        {
            // Potential skills have a separate sprite widget; whatever is neither a skin nor a
            // potential uses the item sprite.
            engine::ui::UISprite* sprite =
                type == GoodsType::POTENTIAL_SKILL ? _goodsPotentialSprite.Get() : _goodsItemSprite.Get();
            if (sprite != nullptr)
            {
                // The potential sprite keeps the atlas it already has. Other goods may come from
                // different atlases, so theirs is set before the sprite name that refers to it.
                if (type != GoodsType::POTENTIAL_SKILL)
                {
                    IAtlas* atlas = GoodsLookups::GetSpriteAtlas(*goods);
                    sprite->SetAtlas(atlas != nullptr ? atlas->Atlas() : nullptr);
                }
                sprite->SetSpriteName(GoodsLookups::GetSpriteName(*goods));
                SetShown(sprite->Owner(), true);
            }
            if (engine::ui::UILabel* label = _goodsNameLabel.Get())
                label->SetText(GoodsLookups::GetNameWithAmount(*goods));
        }
    }
    else
        QeLogger::LogError("[QeUIL_TechnologyGorrinPoint_Item] a result without goods");
    // Plain goods carry no refund and count as 0. A duplicate with refund 0 shows "0", while a
    // card that is no duplicate leaves the label empty as Init set it.
    const int32_t refund = result.rouletteGoods ? result.rouletteGoods->refundGrp : 0;
    if (result.isDuplication)
        if (engine::ui::UILabel* label = _refundLabel.Get())
            label->SetText(refund == 0 ? std::string("0") : StringUtil::GetNumberToDigit(refund));
    if (GorrinsPoint_Touch* touch = _touch.Get())
        touch->p_grade(
            TouchGrade(result.rouletteGoods ? result.rouletteGoods->rouletteGoodsGrade.grade : ""));
    (void)StartRoutine(CheckAnimState(result.isDuplication, isSkip));
    // A skip opens several cards at once and passes true for the first only, so the same sounds do
    // not pile up.
    if (playSound)
        (void)StartRoutine(PlaySounds(isSkip));
}

// Holds the card in Open until its clips have played and only then reports ShowReward, the state
// the scene's watchers wait for. With a touch clip of 2 s, a turned face of 1 s and a duplicate
// effect of 0.5 s, that comes after 3.5 s and three frame waits; a skipped card that is no
// duplicate waits for its one clip.
engine::Routine QeUIL_TechnologyGorrinPoint_Item::CheckAnimState(bool isDuplicate, bool isSkip)
{
    _state = QeE_STATE::Open;
    if (engine::Animator* animator = _animator.Get())
        animator->Play(isSkip ? "GorrinsPoint_Skip" : "GorrinsPoint_Touch", 0, 0.0f);
    // The animator needs a frame to enter the state just asked for; without it the length read
    // next could belong to the clip before.
    co_await engine::NextFrame{};
    co_await engine::WaitForSeconds{CurrentLength(_animator.Get(), 0)};
    if (!isSkip)
    {
        // The touch animation moves on to the card's turned face, which plays out too.
        co_await engine::NextFrame{};
        co_await engine::WaitForSeconds{CurrentLength(_animator.Get(), 0)};
    }
    if (isDuplicate)
    {
        PlayFx(QeE_SOUND_FX_TYPE::GORRIN_POINT_CARD_CLOSE);
        if (engine::Animator* animator = _animator.Get())
            animator->SetTrigger("Duplication");
        co_await engine::NextFrame{};
        // Measured on layer 1, where the duplicate effect plays; layer 0 still holds the card's
        // face.
        co_await engine::WaitForSeconds{CurrentLength(_animator.Get(), 1)};
    }
    _state = QeE_STATE::ShowReward;
}

// Runs beside CheckAnimState on fixed times of its own: after a touch the impact comes at 1.5 +
// 1.255 = 2.755 s and the last sound at 3.655 s, after a skip at 0 and 0.9 s. The delays do not
// follow the clip lengths, so a change to the animation needs a matching change here.
engine::Routine QeUIL_TechnologyGorrinPoint_Item::PlaySounds(bool isSkip)
{
    if (!isSkip)
    {
        PlayFx(QeE_SOUND_FX_TYPE::GORRIN_POINT_CARD_PROGRESS);
        co_await engine::WaitForSeconds{1.5f};
        PlayFx(QeE_SOUND_FX_TYPE::GORRIN_POINT_CARD_UNLOCK);
        co_await engine::WaitForSeconds{1.255f};
    }
    PlayFx(QeE_SOUND_FX_TYPE::GORRIN_POINT_CARD_IMPACT);
    co_await engine::WaitForSeconds{0.9f};
    PlayFx(QeE_SOUND_FX_TYPE::GORRIN_POINT_CARD_SHOW);
}

// ---- The scene ----

void QeUIL_TechnologyGorrinPoint::_Awake()
{
    engine::SceneObject* root = Owner();
    // Emptied first, so that a second run does not list the cards twice. The order found here
    // decides which result a card shows in a draw of six: card i takes entry i.
    _items.clear();
    for (Item* card : root->GetComponentsInChildren<Item>(true))
        _items.emplace_back(card);
    if (_items.empty())
        QeLogger::LogError("[QeUIL_TechnologyGorrinPoint] the layout holds no card");
    if (engine::SceneObject* skip = root->FindDescendant("Button_Skip"))
    {
        _skipBtn = engine::Ref<engine::SceneObject>(skip);
        if (engine::SceneObject* label = skip->FindDescendant("Label"))
            if (auto* widget = label->GetComponent<engine::ui::UILabel>())
                _skipLabel = engine::Ref<engine::ui::UILabel>(widget);
        // One handler serves both roles of the button; OnClick_Btn_Skip tells Skip from OK by
        // _isAllShow.
        const engine::Ref<QeUIL_TechnologyGorrinPoint> me(this);
        (void)QeUIButton::EventClick(skip,
                                     [me]
                                     {
                                         if (QeUIL_TechnologyGorrinPoint* scene = me.Get())
                                             scene->OnClick_Btn_Skip();
                                     });
        if (auto* button = skip->GetComponent<QeUIButton>())
            _skipButton = engine::Ref<QeUIButton>(button);
    }
    else
        QeLogger::LogError("Not found child in " + root->Name() + " : Button_Skip");
}

// Clears the scene a single time. Clear stops the routines and raises the serial, so a repeat
// during a draw would drop that draw's reply.
void QeUIL_TechnologyGorrinPoint::_Start()
{
    if (_started)
        return;
    _started = true;
    Clear();
}

std::vector<QeUIL_TechnologyGorrinPoint_Item*> QeUIL_TechnologyGorrinPoint::p_items() const
{
    std::vector<Item*> cards;
    // A card that has gone stays in the list as null, so positions keep matching _items and
    // callers must test each pointer.
    for (const auto& card : _items)
        cards.push_back(card.Get());
    return cards;
}

void QeUIL_TechnologyGorrinPoint::_ChangeScene(QeE_UI_PART)
{
    for (const auto& card : _items)
        if (Item* item = card.Get())
            item->Init();
}

void QeUIL_TechnologyGorrinPoint::_CloseScene()
{
    // The flag has to be read before Clear resets it. The list is requested once on leaving,
    // however many potentials the draws brought.
    if (_isExistPotentialSkill)
        UserApi::RequestPotentialList(nullptr);
    Clear();
}

// True holds the player in the scene, false lets the back key act. The key is held from the moment
// results are stored until the OK button shows. In a single draw _isAllShow is already true once
// the card is picked, so the button's visibility is tested as well.
bool QeUIL_TechnologyGorrinPoint::_OnBack()
{
    const bool okShown = _skipBtn && _skipBtn->ActiveSelf();
    if (_isAllShow && okShown)
        return false;
    // No result yet: the draw may have been refused or failed, so the way back stays open.
    if (_roulletResultList.empty())
        return false;
    return true;
}

// Leaves the scene as if no draw had been made, both at its start and when it closes. The cards
// are not touched here; their Init runs on the next entry.
void QeUIL_TechnologyGorrinPoint::Clear()
{
    StopAllRoutines();
    SetShown(_skipBtn.Get(), false);
    _roulletResultList.clear();
    _isAllShow = false;
    _isExistPotentialSkill = false;
    _gachaType = QeE_GACHA_TYPE::Free;
    _rouletteProduct.reset();
    // A reply still under way belongs to a draw the scene no longer shows.
    ++_drawSerial;
}

// Starts a draw: the old one's routines and results go first, then the watcher for this type
// starts, then the request is sent. The potential flag is left as it is, so a potential from an
// earlier draw still refreshes the list on closing.
void QeUIL_TechnologyGorrinPoint::SetData(QeE_GACHA_TYPE gachaType, const Varnholt::Model::Product& product)
{
    StopAllRoutines();
    _roulletResultList.clear();
    _isAllShow = false;
    // Must rise before PurchaseGacha copies it. If it goes from 4 to 5, a late reply that carries
    // 4 no longer matches and cannot fill the new draw's cards.
    ++_drawSerial;
    _rouletteProduct = product;
    _gachaType = gachaType;
    if (gachaType == QeE_GACHA_TYPE::Six)
    {
        // ShowOKButton may have changed this label in the draw before, so its text is set again.
        if (engine::ui::UILabel* label = _skipLabel.Get())
            label->SetText("Skip All");
        (void)StartRoutine(CheckAllItemForGachaSix());
    }
    else
        (void)StartRoutine(CheckItemStateForGachaOne());
    PurchaseGacha(gachaType);
    PlayFx(QeE_SOUND_FX_TYPE::GORRIN_POINT_START);
}

void QeUIL_TechnologyGorrinPoint::PurchaseGacha(QeE_GACHA_TYPE gachaType)
{
    // Copied by value at the time of the request; the member may have moved on by the time the
    // reply comes.
    const uint64_t serial = _drawSerial;
    const engine::Ref<QeUIL_TechnologyGorrinPoint> me(this);
    // The free draw uses its own request and needs neither the stored product nor the loading
    // overlay. A null reply is dropped, which leaves the result list empty and the back key
    // working.
    if (gachaType == QeE_GACHA_TYPE::Free)
    {
        UserApi::RequestFreeGrpRoulette(
            [me, serial](std::shared_ptr<ProvideResult> result)
            {
                if (result == nullptr)
                    return;
                // The single result is wrapped in a list of one, so free and paid draws share
                // TakeResults.
                std::vector<ProvideResult> results{*result};
                // When the scene has gone, the skin that was won is still applied to the player's
                // data.
                if (QeUIL_TechnologyGorrinPoint* scene = me.Get())
                    scene->TakeResults(serial, std::move(results), false, result->characterSkin);
                else if (result->characterSkin)
                    QePlayerInfo::Instance().ChangeCharacterSkinData(*result->characterSkin);
            });
        return;
    }
    PurchaseRoulette(
        [me, serial, gachaType](const QePurchaseManager::PurchaseResultPtr& result)
        {
            if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
                loading->Show(false);
            if (result == nullptr || !result->provideResult)
            {
                QeLogger::LogError("[PurchaseRoulette] result is Null");
                return;
            }
            const ProvideResult& provided = *result->provideResult;
            QeUIL_TechnologyGorrinPoint* scene = me.Get();
            if (scene == nullptr)
                return;
            // A single paid card reads its skin at the reply's top level, six cards in each entry.
            const bool six = gachaType == QeE_GACHA_TYPE::Six;
            scene->TakeResults(serial, provided.results, six, six ? std::nullopt : provided.characterSkin);
        });
}

void QeUIL_TechnologyGorrinPoint::PurchaseRoulette(QePurchaseManager::PurchaseCallback callback)
{
    // Without a product the callback is never called, so the check comes before the loading
    // overlay that the callback would hide.
    if (!_rouletteProduct)
    {
        QeLogger::LogError("[PurchaseRoulette] no product");
        return;
    }
    if (QeUIG_Loading* loading = QeUIManager::Instance().p_loading())
        loading->Show(true, 10.0f);
    QePurchaseManager::Instance().Purchase(&*_rouletteProduct, std::move(callback), true);
}

// Works in two parts. What was won goes into the player's data whatever the serial says, because
// it belongs to the player even if the scene has moved on; only the part that feeds the cards
// depends on the serial.
void QeUIL_TechnologyGorrinPoint::TakeResults(uint64_t serial, std::vector<ProvideResult> results,
                                              bool everyEntry,
                                              const std::optional<Varnholt::Model::CharacterSkin>& topSkin)
{
    QePlayerInfo& player = QePlayerInfo::Instance();
    const std::shared_ptr<QeInvenManager>& inventory = player.p_invenManager();
    bool potential = false;
    // Only a draw of six handles each entry: a list of six gives 6 with everyEntry and min(1, 6) =
    // 1 without. An empty list gives 0, so results[i] is never read out of range.
    const size_t entries = everyEntry ? results.size() : std::min<size_t>(1, results.size());
    for (size_t i = 0; i < entries; ++i)
    {
        const ProvideResult& entry = results[i];
        if (entry.invenGoods)
        {
            if (inventory != nullptr)
                inventory->Update(*entry.invenGoods, true);
            // A draw of six recognises a potential by the inventory goods of the entry, the other
            // draws by the goods the card shows.
            if (everyEntry && entry.invenGoods->goodsType() == GoodsType::POTENTIAL_SKILL)
                potential = true;
        }
        if (!everyEntry && IsPotential(GoodsOf(entry)))
            potential = true;
        if (everyEntry && entry.characterSkin)
            player.ChangeCharacterSkinData(*entry.characterSkin);
    }
    if (topSkin)
        player.ChangeCharacterSkinData(*topSkin);
    if (serial != _drawSerial)
    {
        QeLogger::Log("[QeUIL_TechnologyGorrinPoint] a draw's reply came after its reveal was left");
        // This early return skips the flag that _CloseScene reads, so the potential list is
        // requested right here.
        if (potential)
            UserApi::RequestPotentialList(nullptr);
        return;
    }
    _isExistPotentialSkill = _isExistPotentialSkill || potential;
    // Storing the list is what opens the cards to the player: SelectItem refuses while it is
    // empty, and _OnBack starts to hold the key.
    _roulletResultList = std::move(results);
}

// Compares for exactly this state, so a card already in Open does not count as Ready. Cards that
// have gone are passed over, and with no cards at all the answer is true.
bool QeUIL_TechnologyGorrinPoint::AllIn(Item::QeE_STATE state) const
{
    for (const auto& card : _items)
        if (Item* item = card.Get(); item != nullptr && item->p_state() != state)
            return false;
    return true;
}

// Gate for each click on a card: the card must be Ready, the reveal not yet marked as complete,
// and the reply stored. A click before the reply is ignored and can be repeated.
void QeUIL_TechnologyGorrinPoint::SelectItem(Item* card)
{
    if (card == nullptr || card->p_state() != Item::QeE_STATE::Ready || _isAllShow)
        return;
    if (_roulletResultList.empty())
        return;
    if (_gachaType != QeE_GACHA_TYPE::Six)
    {
        // Set before the card opens, so that in a single draw no second card can be picked. The
        // chosen card shows the first entry wherever it lies.
        _isAllShow = true;
        card->SetData(_roulletResultList.front(), true, false);
        return;
    }
    // The card's position in _items is the index of its result. A card that is not found gives an
    // index equal to the size, which the check below turns away, as it does when the reply has
    // fewer entries than there are cards.
    const auto found = std::find_if(_items.begin(), _items.end(),
                                    [card](const engine::Ref<Item>& held) { return held.Get() == card; });
    const size_t index = static_cast<size_t>(found - _items.begin());
    if (found == _items.end() || index >= _roulletResultList.size())
    {
        QeLogger::LogError("[QeUIL_TechnologyGorrinPoint] no result for card " + std::to_string(index));
        return;
    }
    card->SetData(_roulletResultList[index], true, false);
}

void QeUIL_TechnologyGorrinPoint::OnClick_Btn_Skip()
{
    if (_isAllShow)
    {
        // The button has become OK.
        if (_skipBtn && _skipBtn->ActiveSelf())
            OnClick_Btn_Close();
        return;
    }
    // Disabled until ShowOKButton enables it again, so the button cannot be pressed while the
    // cards are still opening.
    if (QeUIButton* button = _skipButton.Get())
        button->Enable(false);
    bool first = true;
    for (size_t i = 0; i < _items.size(); ++i)
    {
        Item* card = _items[i].Get();
        // Cards the player has opened by hand are no longer Ready and play on undisturbed. If
        // cards 0 and 2 of six are open, the skip opens 1, 3, 4 and 5, and card 1 alone plays the
        // sounds.
        if (card == nullptr || card->p_state() != Item::QeE_STATE::Ready || i >= _roulletResultList.size())
            continue;
        card->SetData(_roulletResultList[i], first, true);
        first = false;
    }
}

// Ends the reveal in both kinds of draw. With _isAllShow set, the next press of the same button
// closes the scene, and _OnBack lets the key through.
void QeUIL_TechnologyGorrinPoint::ShowOKButton()
{
    SetShown(_skipBtn.Get(), true);
    if (QeUIButton* button = _skipButton.Get())
        button->Enable(true);
    _isAllShow = true;
    if (engine::ui::UILabel* label = _skipLabel.Get())
        label->SetText(LocalizationDB::Dynamic("확인"));
}

void QeUIL_TechnologyGorrinPoint::OnClick_Btn_Close()
{
    QeUIManager::Instance().ChangeScene(QeE_UI_SCENE::L_Technology, QeE_UI_PART::L_Technology_GorrinPoint);
}

// Watches a draw in which a single card is opened, so one card in ShowReward is enough. Until then
// it polls once a frame, however long the player takes; the StopAllRoutines in Clear or in a new
// SetData ends it.
engine::Routine QeUIL_TechnologyGorrinPoint::CheckItemStateForGachaOne()
{
    for (;;)
    {
        co_await engine::WaitForEndOfFrame{};
        const bool shown = std::any_of(_items.begin(), _items.end(),
                                       [](const engine::Ref<Item>& card)
                                       { return card && card->p_state() == Item::QeE_STATE::ShowReward; });
        if (shown)
            break;
    }
    PlayFx(QeE_SOUND_FX_TYPE::GORRINPOINT_CARD_REWARD);
    const engine::Ref<QeUIL_TechnologyGorrinPoint> me(this);
    // Given to the popup as its callback, so the OK button comes up through the popup's answer.
    // The Ref covers a scene that has gone by then.
    auto done = [me]
    {
        if (QeUIL_TechnologyGorrinPoint* scene = me.Get())
            scene->ShowOKButton();
    };
    const std::optional<Goods> goods =
        _roulletResultList.empty() ? std::nullopt : GoodsOf(_roulletResultList.front());
    QeUIL_RewardPopup* popup = QeUIPopupManager::Instance().p_reward();
    // With no popup to answer, the callback is run directly; otherwise the OK button would never
    // appear and the player could not leave.
    if (popup == nullptr || !goods)
    {
        QeLogger::LogError("[QeUIL_TechnologyGorrinPoint] no reward popup for the drawn goods");
        done();
        co_return;
    }
    // The particle can be settled only after the name is in place, since it depends on the name's
    // last sound: 을 follows a consonant and 를 a vowel.
    const std::string text = engine::FixKoreanParticles(LocalizationDB::StringFormat(
        "{0}(을)를 보상으로 받았습니다", GoodsLookups::GetNameWithAmount(*goods)));
    popup->SetData(QeUIL_RewardPopup::QeRewardInfo(text, GoodsLookups::GetSpriteName(*goods),
                                                   goods->GetSpriteAtlasType(), done));
}

engine::Routine QeUIL_TechnologyGorrinPoint::CheckAllItemForGachaSix()
{
    // The skip button waits until the start animation of each card is over, because
    // OnClick_Btn_Skip passes over cards that are not yet Ready.
    while (!AllIn(Item::QeE_STATE::Ready))
        co_await engine::NextFrame{};
    SetShown(_skipBtn.Get(), true);
    co_await engine::WaitForSeconds{1.0f};
    // Cards opened by hand and by skip both end in ShowReward, so this one wait covers any mixture
    // of the two.
    while (!AllIn(Item::QeE_STATE::ShowReward))
        co_await engine::NextFrame{};
    PlayFx(QeE_SOUND_FX_TYPE::GORRINPOINT_CARD_REWARD);
    const engine::Ref<QeUIL_TechnologyGorrinPoint> me(this);
    // The OK button appears once the message is answered, so the player sees the notice before the
    // scene can be closed.
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessage(LocalizationDB::Dynamic("고린포인트 뽑기 보상이 모두 지급되었습니다."),
                         QeE_MESSAGE_BOX_TYPE::OK,
                         [me](QeE_MESSAGE_BOX_CONFIRM_TYPE)
                         {
                             if (QeUIL_TechnologyGorrinPoint* scene = me.Get())
                                 scene->ShowOKButton();
                         });
}

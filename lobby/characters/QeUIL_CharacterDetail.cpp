/*
 * Runs the lobby screen for one character: picture, skins, skills, price, entry and revival
 * buttons. Selecting a class sets _selectedClass, refreshes the product catalogue, sorts the
 * roster, requests the skins, and then OnSkins paints the picture, strip and stat panel before
 * UpdateCharacterInfo derives the buttons. The steps are joined by callbacks that hold an
 * engine::Ref to the screen and carry the class they were started for, so a late reply is dropped
 * when the screen is gone or another class is selected. Purchases, revivals and skin activation
 * store their result in QePlayerInfo first and then select the class again, because the widgets
 * read the shared roster rather than copies.
 */
#include "lobby/characters/QeUIL_CharacterDetail.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "core/QeUserConfig.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/QeProductConfig.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/platform/WallClock.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/KoreanParticles.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "lobby/characters/QeUIL_CharacterDetail_Recover_Ani_Popup.h"
#include "lobby/characters/QeUIL_CharacterDetail_SkillTooltip.h"
#include "lobby/characters/QeUIL_CharacterDetail_Skin.h"
#include "lobby/characters/QeUIL_CharacterDetail_Stat.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "lobby/characters/QeUIL_Share.h"
#include "lobby/matchmaking/QeUIL_MatchingUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI.h"
#include "lobby/shell/QeUIL_LobbyGlobalUI_NaviBar.h"
#include "lobby/shop/QeUIL_Purchase_Popup.h"
#include "lobby/shop/QeUIL_Simple_Purchase_Popup.h"
#include "match/presentation/Live2DScripts.h"
#include "match/presentation/SkinRenderer.h"
#include "model/records/LeagueExtension.h"
#include "model/records/PurchaseMethod.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "model/state/QePurchaseManager.h"
#include "net/api/CharacterApi.h"
#include "net/api/UserApi.h"
#include "resources/sound/QeSoundEnums.h"
#include "resources/sound/QeSoundManager.h"
#include "services/AdManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIL_RewardPopup.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace M = Varnholt::Model;
using Situation = QeE_CHARACTER_SITUATION;
using RecoverStatus = QeUIL_CharacterDetail::QeE_RECOVER_PRODUCT_STATUS;

namespace
{

// The inventory belongs to QePlayerInfo and can be absent, so callers test the pointer before they
// ask for a membership or a voice pack.
const QeInvenManager* Inven()
{
    return QePlayerInfo::Instance().p_invenManager().get();
}

// The order matters: entries 0 and 1 are the classic pair, 2 and 3 the team pair, and index % 2
// leads from a team button to its classic counterpart in the skill index methods.
constexpr const char* kSkillButtons[4] = {"Button_ClassicSkill_First", "Button_ClassicSkill_Second",
                                          "Button_TeamSkill_First", "Button_TeamSkill_Second"};
// The situations a touch on the character can voice. _Awake copies them into _voiceGroup, where
// they are shuffled, so this order is only the starting one. OnClick_Btn_Character uses the
// literal 6 for this length, so both must change together.
constexpr std::array<Situation, 6> kVoiceGroup{Situation::ABILITY, Situation::LOSE,  Situation::MEET,
                                               Situation::SELECT,  Situation::START, Situation::WIN};

// A label that was not found in the layout is skipped, so callers need not test their references
// first.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* shown = label.Get())
        shown->SetText(text);
}

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    QeOverlayChildren::SetActive(object.Get(), shown);
}

// TRIAL does not count as owned. A trial character can be entered, but it has no share button and
// a click on a skin takes the path for classes the player lacks.
bool IsOwned(const M::Character& character)
{
    return character.characterPurchaseType == M::CharacterPurchaseType::FREE ||
           character.characterPurchaseType == M::CharacterPurchaseType::PURCHASED;
}

// A product's price as the catalogue holds it, written as a float prints: no fraction when whole.
std::string PriceText(float price)
{
    // The bound keeps the cast within int64_t and sends infinity to the general path, and NaN
    // fails the equality. So 1200.0 gives "1200", while 4.99 goes on to to_chars.
    if (std::floor(price) == price && std::fabs(price) < 1e9f)
        return std::to_string(static_cast<int64_t>(price));
    // to_chars writes the shortest text that reads back as the same float, which fits in 32
    // characters, but no terminating zero. The string is therefore built from the end pointer it
    // returns.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, price);
    return std::string(buffer, written.ptr);
}

// A trial runs only while its end lies strictly after the current UTC time. A trial skin without
// an end time counts as not running.
bool IsRunningTrial(const M::CharacterSkin& skin)
{
    return skin.skinEnableType == M::SkinEnableType::EXPERIENCE && skin.enableDtm &&
           *skin.enableDtm - engine::Services::WallClock()->UtcNow() >
               std::chrono::system_clock::duration::zero();
}

// True while the player waits for a match; without a matching UI the answer is no. Handlers that
// would change the entry, spend gold, share or play an advert return early on it.
bool IsMatchingWaiting()
{
    QeUIL_MatchingUI* matching = QeUIL_MatchingUI::Current();
    return matching != nullptr && matching->IsWaiting(true);
}

// Null when either the lobby overlay or its bar is absent, so each caller tests the result.
QeUIL_LobbyGlobalUI_NaviBar* NaviBar()
{
    QeUIL_LobbyGlobalUI* overlay = QeUIManager::Instance().p_lobbyGlobalUI();
    return overlay != nullptr ? overlay->p_lobbyNaviBar() : nullptr;
}

void PlaySound(QeE_SOUND_FX_TYPE type)
{
    QeSoundManager::Instance().PlayFx(type);
}

// Takes a text key, not finished text. Without a message box nothing is shown and the caller goes
// on.
void ShowMessage(const std::string& key)
{
    if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
        box->ShowMessageFromGameText(key, QeE_MESSAGE_BOX_TYPE::OK);
}

} // namespace

// ---- Lifecycle ----

QeUIL_CharacterDetail::QeUIL_CharacterDetail()
    : CharacterDetailSelectionSource(CharacterDetailSelection{
          .detailCharacters = [this]() -> const std::vector<M::Character>& { return p_characters(); },
          .selectedClassData = [this] { return p_selectedCharacterClassData(); },
          .ownsSelectedClass = [this] { return IsHaveCharacterForSelectedCharacter(); },
          .characterStatusOf = [this](int characterClass) { return GetEnterCharacterStatus(characterClass); },
          .skinStrip = [this] { return p_characterDetailSkin(); },
      })
{
}

// Finds the widgets by their object names and wires the clicks. A name that is missing from the
// layout leaves its reference empty, and the later methods test for that, so a layout lacking one
// part still works with the rest. Renaming an object in the layout needs the same change here.
void QeUIL_CharacterDetail::_Awake()
{
    _voiceGroup = kVoiceGroup;
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    // Turns a member function into a click callback. The inner lambda copies the reference and the
    // method pointer, since it outlives this call, and it resolves the reference at each click so
    // that a destroyed screen is not called.
    auto on = [self](void (QeUIL_CharacterDetail::*method)())
    {
        return [self, method]
        {
            if (QeUIL_CharacterDetail* screen = self.Get())
                (screen->*method)();
        };
    };
    auto object = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };

    if (engine::SceneObject* skin = QeOverlayChildren::Child(root, "Skin"))
    {
        // The strip, stat panel, dead mark and skill tooltip are added to their objects when the
        // layout does not carry them already. The renderer and share parts are only fetched, so
        // those two can stay empty.
        auto* strip = skin->GetComponent<QeUIL_CharacterDetail_Skin>();
        _characterDetailSkin = strip != nullptr ? strip : skin->AddComponent<QeUIL_CharacterDetail_Skin>();
    }
    if (engine::SceneObject* renderer = QeOverlayChildren::Child(root, "UIL_SkinRenderer"))
    {
        // The whole picture is a click target. It has no button sound, because
        // OnClick_Btn_Character answers with a motion and a voice.
        _skinRenderer = renderer->GetComponent<SkinRenderer>();
        (void)QeUIButton::EventClick(renderer, on(&QeUIL_CharacterDetail::OnClick_Btn_Character),
                                     QeE_SOUND_FX_TYPE::NONE);
    }
    if (engine::SceneObject* share = QeOverlayChildren::Child(root, "UIL_Share"))
        _share = share->GetComponent<QeUIL_Share>();
    if (engine::SceneObject* stat = QeOverlayChildren::Child(root, "Stat"))
    {
        auto* part = stat->GetComponent<QeUIL_CharacterDetail_Stat>();
        _stat = part != nullptr ? part : stat->AddComponent<QeUIL_CharacterDetail_Stat>();
    }
    if (engine::SceneObject* mark = QeOverlayChildren::Child(root, "DeadMark"))
    {
        auto* deadMark = mark->GetComponent<QeUIL_DeadMark>();
        _deadMark = deadMark != nullptr ? deadMark : mark->AddComponent<QeUIL_DeadMark>();
    }
    if (engine::SceneObject* tooltip = QeOverlayChildren::Child(root, "SkillTooltip"))
    {
        auto* part = tooltip->GetComponent<QeUIL_CharacterDetail_SkillTooltip>();
        _skillTooltip = part != nullptr ? part : tooltip->AddComponent<QeUIL_CharacterDetail_SkillTooltip>();
    }
    object(_detailView, "DetailView");
    _prevButton = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Button_PrevCharacter", on(&QeUIL_CharacterDetail::OnClick_Btn_PrevCharacter)));
    _nextButton = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Button_NextCharacter", on(&QeUIL_CharacterDetail::OnClick_Btn_NextCharacter)));
    object(_freeTrial, "Sprite_FreeTrial");
    object(_purchase, "Purchase");
    // The price widgets are searched for below this object, so it has to be resolved first.
    if (engine::SceneObject* purchase = _purchase.Get())
    {
        (void)QeOverlayChildren::Find(purchase, "Label_PurchaseTitle", _purchaseTitle);
        (void)QeOverlayChildren::Find(purchase, "Label_Gold", _goldLabel);
        (void)QeOverlayChildren::Find(purchase, "Label_Gem", _gemLabel);
        (void)QeUIButton::EventClick(purchase, "Button_PurchaseGold",
                                     on(&QeUIL_CharacterDetail::OnClick_Btn_PurchaseGold));
        (void)QeUIButton::EventClick(purchase, "Button_PurchaseGem",
                                     on(&QeUIL_CharacterDetail::OnClick_Btn_PurchaseGem));
    }
    _skinInfoButton = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Button_SkinInformation", on(&QeUIL_CharacterDetail::OnClick_Btn_SkinInformantion)));
    object(_skinTooltip, "SkinTooltip");
    if (engine::SceneObject* tooltip = _skinTooltip.Get())
    {
        (void)QeOverlayChildren::Find(tooltip, "Label_SkinName", _skinTooltipName);
        (void)QeOverlayChildren::Find(tooltip, "Label_Desc", _skinTooltipDesc);
    }
    for (int i = 0; i < 4; ++i)
    {
        // Each callback captures its own i by value, as the loop variable is gone by the time of a
        // click. The index also selects the matching entry in _skillIcons.
        _skillButtons[i] =
            engine::Ref<engine::SceneObject>(QeUIButton::EventClick(root, kSkillButtons[i],
                                                                    [self, i]
                                                                    {
                                                                        if (auto* screen = self.Get())
                                                                            screen->ShowSkillTooltip(i);
                                                                    }));
        // The icon sprite is looked up beneath the button under the same name as the button.
        if (engine::SceneObject* button = _skillButtons[i].Get())
            (void)QeOverlayChildren::Find(button, kSkillButtons[i], _skillIcons[i]);
    }
    _shareButton = engine::Ref<engine::SceneObject>(
        QeUIButton::EventClick(root, "Button_Share", on(&QeUIL_CharacterDetail::OnClick_Btn_Share)));
    (void)QeOverlayChildren::Find(root, "Grid_Buttons", _buttonGrid);
    _revivalAds = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Button_Revival_Ads", on(&QeUIL_CharacterDetail::OnClick_Btn_RevivalAds)));
    if (engine::SceneObject* ads = _revivalAds.Get())
    {
        // The title needs its text only once, so the label stays a local here, while the count
        // label changes with the player's adverts and is kept as a field.
        engine::Ref<engine::ui::UILabel> title;
        if (QeOverlayChildren::Find(ads, "Label_Title", title) != nullptr)
            title->SetText(LocalizationDB::Dynamic("부활"));
        (void)QeOverlayChildren::Find(ads, "Label_Count", _revivalAdsCount);
    }
    _revivalGold = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Button_Revival_Gold", on(&QeUIL_CharacterDetail::OnClick_Btn_RevivalGold)));
    if (engine::SceneObject* gold = _revivalGold.Get())
    {
        engine::Ref<engine::ui::UILabel> title;
        if (QeOverlayChildren::Find(gold, "Label_Title", title) != nullptr)
            title->SetText(LocalizationDB::Dynamic("부활"));
        (void)QeOverlayChildren::Find(gold, "Label_Price", _revivalGoldPrice);
        (void)QeOverlayChildren::Find(gold, "Sprite_Gold", _revivalGoldIcon);
    }
    _entry = engine::Ref<engine::SceneObject>(
        QeUIButton::EventClick(root, "Button_Entry", on(&QeUIL_CharacterDetail::OnClick_Btn_Entry)));
    if (engine::SceneObject* entry = _entry.Get())
        (void)QeOverlayChildren::Find(entry, "Label_Title", _entryTitle);
    _skinPurchase = engine::Ref<engine::SceneObject>(QeUIButton::EventClick(
        root, "Button_SkinPurchase", on(&QeUIL_CharacterDetail::OnClick_Btn_SkinPurchase)));
    if (engine::SceneObject* buy = _skinPurchase.Get())
    {
        engine::Ref<engine::ui::UILabel> title;
        if (QeOverlayChildren::Find(buy, "Label_PurchaseTitle", title) != nullptr)
            title->SetText(LocalizationDB::Dynamic("구매하기"));
    }
    _parts = engine::Ref<engine::SceneObject>(
        QeUIButton::EventClick(root, "Button_Parts", on(&QeUIL_CharacterDetail::OnClick_Btn_Parts)));
    // The mark that shows switched-off parts sits under the button, so it disappears together with
    // it.
    if (engine::SceneObject* parts = _parts.Get())
        _partsOff = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(parts, "Sprite_PartsOff"));
    object(_skinRemainTime, "SkinExperienceRemainTime");
    if (engine::SceneObject* remain = _skinRemainTime.Get())
        (void)QeOverlayChildren::Find(remain, "Label_RemainTime", _skinRemainTimeLabel);
}

// Relies on the references filled in _Awake. Clearing first keeps layout defaults from being seen
// before a character has been selected.
void QeUIL_CharacterDetail::_Start()
{
    Clear();
    QeUIManager& ui = QeUIManager::Instance();
    if (ui.p_isPadScreen())
    {
        // The picture and the dead mark get the same two values, so that the mark keeps its fit
        // over the picture on pad screens.
        if (SkinRenderer* renderer = _skinRenderer.Get())
            ui.PadSkinSize(renderer->Owner(), 1.4f, 100.0f);
        if (QeUIL_DeadMark* mark = _deadMark.Get())
            ui.PadSkinSize(mark->Owner(), 1.4f, 100.0f);
    }
}

// Restores the normal view in case the screen was left while the share view had hidden it. The
// strip also learns which skin the entered character wears, since the entry may have changed
// elsewhere.
void QeUIL_CharacterDetail::_ChangeScene(QeE_UI_PART)
{
    Show(_detailView, true);
    if (QeUIL_Share* share = _share.Get())
        QeOverlayChildren::SetActive(share->Owner(), false);
    if (QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get())
        if (const auto& entry = QePlayerInfo::Instance().p_enterCharacter)
            strip->p_entrySkinType(entry->activeCharacterSkinType);
    // The advert manager revives through this screen while it is the one shown.
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    // The handler calls RecoverCharacter, which picks its request by the value of
    // _recoverProductStatus when the advert is over. OnClick_Btn_RevivalAds sets that value before
    // the advert starts.
    if (AdManager* ads = AdManager::inst())
        ads->SetRecoverHandler(
            [self]
            {
                if (QeUIL_CharacterDetail* screen = self.Get())
                    screen->RecoverCharacter();
            });
}

void QeUIL_CharacterDetail::_CloseScene()
{
    Clear();
}

// Offers the back action to the share view, but only while that is visible. In all other cases the
// result is false, meaning this screen has not used the action.
bool QeUIL_CharacterDetail::_OnBack()
{
    QeUIL_Share* share = _share.Get();
    return share != nullptr && share->Owner()->ActiveInHierarchy() && share->_OnBack();
}

// Puts the widgets into the state for "nothing selected": arrows on, everything that depends on a
// character off. _selectedClass is left alone, so closing the screen does not forget the
// selection.
void QeUIL_CharacterDetail::Clear()
{
    Show(_prevButton, true);
    Show(_nextButton, true);
    Show(_freeTrial, false);
    Show(_purchase, false);
    Show(_skinInfoButton, false);
    Show(_skinTooltip, false);
    Show(_shareButton, false);
    Show(_skinPurchase, false);
    Show(_entry, false);
    Show(_revivalAds, false);
    Show(_revivalGold, false);
    Show(_skinRemainTime, false);
    if (QeUIL_CharacterDetail_SkillTooltip* tooltip = _skillTooltip.Get())
        QeOverlayChildren::SetActive(tooltip->Owner(), false);
    if (QeUIL_Share* share = _share.Get())
        QeOverlayChildren::SetActive(share->Owner(), false);
}

// ---- Views ----

const CharacterClassData* QeUIL_CharacterDetail::p_selectedCharacterClassData() const
{
    // Class 0 stands for no selection and is answered without a table lookup. Callers must expect
    // null before the first SelectCharacter.
    return _selectedClass == 0 ? nullptr : GameDB::TableOf(GameDB::character).Find(_selectedClass);
}

// Returns the player's own roster, not a copy. The static empty vector gives the reference
// something to refer to when there is no roster. InitCharacters reorders the same vector, so do
// not hold elements or positions across a selection.
const std::vector<M::Character>& QeUIL_CharacterDetail::p_characters() const
{
    static const std::vector<M::Character> none;
    const auto& characters = QePlayerInfo::Instance().p_characters;
    return characters ? *characters : none;
}

// Null means that the roster has no record of the selected class, which is a normal case: the
// screen can show a class the account lacks. The pointer leads into the shared roster and is good
// only until that is sorted or changed.
const M::Character* QeUIL_CharacterDetail::SelectedCharacter() const
{
    for (const M::Character& character : p_characters())
        if (character.characterClass == _selectedClass)
            return &character;
    return nullptr;
}

// The position follows the order made by InitCharacters, so it is searched for each time instead
// of stored. -1 means that the class is not in the roster.
int QeUIL_CharacterDetail::SelectedIndex() const
{
    const auto& characters = p_characters();
    for (size_t i = 0; i < characters.size(); ++i)
        if (characters[i].characterClass == _selectedClass)
            return static_cast<int>(i);
    return -1;
}

bool QeUIL_CharacterDetail::IsHaveCharacterForSelectedCharacter() const
{
    const M::Character* character = SelectedCharacter();
    return character != nullptr && IsOwned(*character);
}

// Works for whichever class is passed, not just for the entered character. A class outside the
// roster gives NONE, which differs from DEAD, so the revival widgets stay hidden for it.
M::CharacterStatus QeUIL_CharacterDetail::GetEnterCharacterStatus(int characterClass) const
{
    for (const M::Character& character : p_characters())
        if (character.characterClass == characterClass)
            return character.characterStatus;
    return M::CharacterStatus::NONE;
}

// ---- Selection ----

void QeUIL_CharacterDetail::SetSelectedCharacterClassData(int characterClass)
{
    // An unknown class leaves the old selection in place, so a selection made here has a row in
    // the character table.
    if (GameDB::TableOf(GameDB::character).Find(characterClass) == nullptr)
    {
        QeLogger::LogError("[QeUIL_CharacterDetail] no class {0} in the character table; the selection stays",
                           characterClass);
        return;
    }
    _selectedClass = characterClass;
}

// The usual way to change or refresh the shown character. updateEnterCharacter travels through
// both requests and takes effect in OnSkins, where the character becomes the player's entry.
// isPlayVoice acts at once. Selecting the current class again is allowed and serves to reload it
// after a purchase, a revival or a skin change.
void QeUIL_CharacterDetail::SelectCharacter(int selectedCharacterClass, bool updateEnterCharacter,
                                            bool isPlayVoice)
{
    // Tested before the picture is cleared, so that an unknown class leaves the screen as it was.
    if (GameDB::TableOf(GameDB::character).Find(selectedCharacterClass) == nullptr)
    {
        QeLogger::LogError("[QeUIL_CharacterDetail] no class {0} in the character table; the selection stays",
                           selectedCharacterClass);
        return;
    }
    // The new picture comes only after two replies. Clearing now keeps the previous character from
    // being seen under the new selection.
    if (SkinRenderer* renderer = _skinRenderer.Get())
        renderer->ClearSkin();
    SetSelectedCharacterClassData(selectedCharacterClass);
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    // The class is copied into the callbacks, because _selectedClass may hold another one when
    // they run.
    const int characterClass = _selectedClass;
    // The catalogue comes first, since both the roster order and the price labels ask it for
    // promotions.
    QeProductManager::Instance().UpdateAllProduct(
        [self, updateEnterCharacter, characterClass](const std::shared_ptr<ProductApi::ProductAllResult>&)
        {
            if (QeUIL_CharacterDetail* screen = self.Get())
                screen->SetData(updateEnterCharacter, characterClass);
        });
    if (isPlayVoice)
        PlayVoice(Situation::SELECT);
}

// The voice pack is looked up per class, and when there is no inventory an empty pack name is
// passed instead.
void QeUIL_CharacterDetail::PlayVoice(Situation situation)
{
    QeSoundManager::Instance().PlayVoice(
        QeE_VOICE_TYPE::CHARACTER, _selectedClass, situation,
        (Inven() != nullptr ? Inven()->GetVoicePack(_selectedClass) : std::string()), false);
}

// Second step of a selection. If class 3 is selected and then class 5 before the catalogue
// answers, the call for 3 stops at the test below and only the call for 5 requests skins.
void QeUIL_CharacterDetail::SetData(bool updateEnterCharacter, int characterClass)
{
    // A later selection has taken over while the catalogue answered.
    if (characterClass != _selectedClass)
    {
        QeLogger::Log("[QeUIL_CharacterDetail] the catalogue of class {0} came after class {1} was selected",
                      characterClass, _selectedClass);
        return;
    }
    // Sorts the roster now that the promotions are current, and before OnSkins takes pointers into
    // it.
    InitCharacters();
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    CharacterApi::RequestCharacterSkinList(
        characterClass,
        [self, characterClass, updateEnterCharacter](std::shared_ptr<CharacterApi::SkinsResult> result)
        {
            QeUIL_CharacterDetail* screen = self.Get();
            // A failed request ends the chain here, so the strip, stat panel and buttons are not
            // updated.
            if (screen == nullptr || result == nullptr)
                return;
            // The list is moved out of the shared result, so result->skins must not be read after
            // this line.
            screen->OnSkins(characterClass, updateEnterCharacter, std::move(result->skins));
        });
}

// Last step of a selection. The order counts: the strip must know its selected skin and its skin
// list before UpdateCharacterInfo, whose helpers look the selected skin up in the strip.
void QeUIL_CharacterDetail::OnSkins(int characterClass, bool updateEnterCharacter,
                                    std::vector<M::CharacterSkin> skins)
{
    // Nothing stops a second selection while the first's replies travel: a reply for a class no
    // longer selected would show the wrong character's skins.
    if (characterClass != _selectedClass)
    {
        QeLogger::Log("[QeUIL_CharacterDetail] dropped the skins of class {0}: class {1} is selected",
                      characterClass, _selectedClass);
        return;
    }
    const CharacterClassData* row = p_selectedCharacterClassData();
    if (row == nullptr)
        return;
    // The default skin is shown without Live2D, whatever the reply says about it. Only another
    // active skin takes its activeLive2D flag, and when the reply does not list that skin the flag
    // stays false.
    int shownSkin = row->defaultSkinCode;
    bool live2D = false;
    const M::Character* character = SelectedCharacter();
    if (character != nullptr && character->activeCharacterSkinType != row->defaultSkinCode)
    {
        shownSkin = character->activeCharacterSkinType;
        for (const M::CharacterSkin& skin : skins)
            if (skin.characterSkinType == shownSkin)
                live2D = skin.activeLive2D;
    }
    // A class the player lacks counts as NORMAL, so its picture is not shown in grey.
    const M::CharacterStatus status =
        character != nullptr ? character->characterStatus : M::CharacterStatus::NORMAL;
    SetCharacterTexture(shownSkin, live2D, status);
    QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get();
    // Only a character in the roster can become the entry. The strip's entry skin is changed with
    // it, so the two agree.
    if (updateEnterCharacter && character != nullptr)
    {
        QePlayerInfo::Instance().UpdateEnterCharacter(*character);
        if (strip != nullptr)
            strip->p_entrySkinType(shownSkin);
    }
    // Set on each selection, because the buy and information buttons read it from the strip at the
    // end of this method.
    if (strip != nullptr)
        strip->p_selectedSkinType(shownSkin);
    if (QeUIL_CharacterDetail_Stat* stat = _stat.Get())
        stat->SetData(row);
    if (strip != nullptr)
    {
        if (character != nullptr)
            strip->SetData(character, std::move(skins));
        else
        {
            // A class the account lacks: its default skin as a living character of type NONE.
            M::Character stranger;
            // This record lives only until the end of the block, so the pointer handed to the
            // strip is good only during the call.
            stranger.characterClass = characterClass;
            stranger.activeCharacterSkinType = row->defaultSkinCode;
            stranger.characterStatus = M::CharacterStatus::NORMAL;
            strip->SetData(&stranger, std::move(skins));
        }
    }
    UpdateCharacterInfo();
}

// Rebuilds the promotion list and sorts the player's roster in place. Everything else that reads
// the roster sees the new order, and the arrow buttons step through it.
void QeUIL_CharacterDetail::InitCharacters()
{
    // Emptied first, so that a promotion which has ended does not keep lifting its character in
    // the order.
    _promotionDic.clear();
    auto& characters = QePlayerInfo::Instance().p_characters;
    if (!characters)
        return;
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    const QeProductManager& catalogue = QeProductManager::Instance();
    for (const M::Character& character : *characters)
    {
        // Owned characters are skipped, since a promotion matters only for a class that can still
        // be bought. Trial characters can be bought and stay in.
        if (character.characterPurchaseType != M::CharacterPurchaseType::NONE &&
            character.characterPurchaseType != M::CharacterPurchaseType::TRIAL)
            continue;
        // Only the gem product counts here. A promotion on the gold product alone shows in the
        // price label but does not move the character forward.
        if (const M::Product* product =
                products.FindCharacter(character.characterClass, M::PurchaseMethod::GEM))
            if (const M::Promotion* promotion = catalogue.GetPromotion(product->productId))
                _promotionDic[character.characterClass] = *promotion;
    }
    // Purchase types with a value of 2 or more fall into one group. Two characters with values 2
    // and 3 therefore tie here and are ordered by the later keys.
    const auto cap = [](const M::Character& c)
    { return std::min(static_cast<int>(c.characterPurchaseType), 2); };
    // Compares group, promotion, grade, rank plays and finally the class number. Within one group
    // a grade 3 character on promotion comes before a grade 5 one without, and of two equal grades
    // the one with more rank plays leads. The ascending class number settles the remaining ties,
    // so the order does not depend on the order in which the records arrived.
    std::stable_sort(characters->begin(), characters->end(),
                     [&](const M::Character& a, const M::Character& b)
                     {
                         if (cap(a) != cap(b))
                             return cap(a) > cap(b);
                         const bool pa = _promotionDic.contains(a.characterClass);
                         const bool pb = _promotionDic.contains(b.characterClass);
                         if (pa != pb)
                             return pa;
                         if (a.characterGrade != b.characterGrade)
                             return a.characterGrade > b.characterGrade;
                         if (a.rankPlayCount != b.rankPlayCount)
                             return a.rankPlayCount > b.rankPlayCount;
                         return a.characterClass < b.characterClass;
                     });
}

// Stores the record before anything is painted, because the methods below read the roster again
// instead of taking this argument. The roster is not sorted again here.
void QeUIL_CharacterDetail::UpdateSelectedCharacter(const M::Character& character)
{
    QePlayerInfo::Instance().ChangeCharacterData(character);
    if (QeUIL_CharacterDetail_Stat* stat = _stat.Get())
        stat->SetData(p_selectedCharacterClassData());
    UpdateCharacterInfo();
}

// Ignores its argument. Sorts and repaints from the roster already held, without requesting the
// catalogue or the skins, so the picture and the strip keep what they show.
void QeUIL_CharacterDetail::SetDataRequestCharacters(int)
{
    InitCharacters();
    if (QeUIL_CharacterDetail_Stat* stat = _stat.Get())
        stat->SetData(p_selectedCharacterClassData());
    UpdateCharacterInfo();
}

// ---- The rule-driven widgets ----

void QeUIL_CharacterDetail::UpdateCharacterInfo()
{
    // The next touch starts a new round of voices and shuffles them. The rest of the method
    // derives each widget from the roster and the strip, so it can be called again after a change
    // to either.
    _playSoundCount = 0;
    const M::Character* character = SelectedCharacter();
    if (QeUIL_CharacterDetail_Stat* stat = _stat.Get())
        stat->UpdateSkinName();
    SetData_CharacterPuchase(character);
    UpdateSkillIcons();
    SetDeadFlag(character);
    UpdatePrevAndNextCharacterBtn();
    // Must precede SetRecoverButton below, which shows a gold price or the free label according to
    // this status.
    UpdateRecoverProductStatus();
    const bool trial =
        character != nullptr && character->characterPurchaseType == M::CharacterPurchaseType::TRIAL;
    Show(_freeTrial, trial);
    Show(_shareButton, character != nullptr && IsOwned(*character));
    // A dead character has no entry button, as it must be revived first. Otherwise the button is
    // shown: enabled when the character could replace the current entry, disabled when it is the
    // entry already or when the player does not hold it. Trial characters may be entered.
    if (GetEnterCharacterStatus(_selectedClass) == M::CharacterStatus::DEAD)
        Show(_entry, false);
    else if (character != nullptr && character->characterPurchaseType != M::CharacterPurchaseType::NONE)
    {
        const auto& entry = QePlayerInfo::Instance().p_enterCharacter;
        if (entry && entry->characterClass == _selectedClass)
            SetEntryButton("출전중", false);
        else
            SetEntryButton("출전하기", true);
    }
    else
        SetEntryButton("출전불가", false);
    // Passes false because the grid is laid out once at the end, after the last button has been
    // shown or hidden.
    SetSkinBuyButton(false);
    SetRecoverButton(character);
    UpdateSkinInfoButton();
    RepositionButtons();
}

// A missing record is handled like type NONE, so a class the account lacks gets the purchase
// panel. Owned characters hide the panel, and trial ones keep it because they can still be bought.
void QeUIL_CharacterDetail::SetData_CharacterPuchase(const M::Character* character)
{
    const M::CharacterPurchaseType type =
        character != nullptr ? character->characterPurchaseType : M::CharacterPurchaseType::NONE;
    QeUIL_CharacterDetail_Stat* stat = _stat.Get();
    switch (type)
    {
    case M::CharacterPurchaseType::FREE:
    case M::CharacterPurchaseType::PURCHASED:
        Show(_purchase, false);
        if (stat != nullptr)
            stat->UpdateData_Promotion();
        break;
    case M::CharacterPurchaseType::TRIAL:
        UpdateData_Purchase();
        if (stat != nullptr)
            stat->UpdateData_FreeTrial();
        break;
    case M::CharacterPurchaseType::NONE:
        UpdateData_Purchase();
        break;
    }
}

// The default skin's name serves as the character's name. It has to be filled in before the
// particle is fixed, since the choice between 을 and 를 depends on the final syllable of the word
// before it. The confirmation popup uses the same sentence.
std::string QeUIL_CharacterDetail::PurchaseTitle() const
{
    const CharacterClassData* row = p_selectedCharacterClassData();
    const std::string name = LocalizationDB::CharacterSkinName(row != nullptr ? row->defaultSkinCode : 0);
    return engine::FixKoreanParticles(LocalizationDB::StringFormat("{0}(을)를 구매하시겠습니까?", name));
}

void QeUIL_CharacterDetail::UpdateData_Purchase()
{
    Show(_purchase, true);
    SetText(_purchaseTitle, PurchaseTitle());
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    // Each price is a product of its own, so a class can be sold for gems, for gold or for both,
    // and each has its own promotion.
    for (const M::PurchaseMethod method : {M::PurchaseMethod::GEM, M::PurchaseMethod::GOLD})
    {
        const M::Product* product = products.FindCharacter(_selectedClass, method);
        if (product == nullptr)
            continue;
        std::string text = PriceText(product->price);
        // With a promotion the old price is struck through and the sale price follows: 1000
        // reduced to 800 gives "[s]1000[/s] 800". PurchaseCharacter passes this label text on to
        // the popup, so the markup goes with it.
        if (const M::Promotion* promotion = QeProductManager::Instance().GetPromotion(product->productId))
            text = "[s]" + text + "[/s] " + std::to_string(promotion->getSalePrice(*product));
        SetText(method == M::PurchaseMethod::GOLD ? _goldLabel : _gemLabel, text);
    }
}

std::vector<int> QeUIL_CharacterDetail::SkillIds() const
{
    std::vector<int> ids;
    // A missing skill is written as 0 instead of being left out, so that positions in the list
    // remain the skill slots.
    for (const SkillData* skill : GameDB::TableOf(GameDB::character).FindSkillData(_selectedClass))
        ids.push_back(skill != nullptr ? skill->id : 0);
    return ids;
}

std::vector<int> QeUIL_CharacterDetail::SkillActivateTypes() const
{
    std::vector<int> types;
    // A missing skill gets type -1 and keeps its place. The positions chosen from this list are
    // used to index the list of FindSkillData, so the two must stay the same length.
    for (const SkillData* skill : GameDB::TableOf(GameDB::character).FindSkillData(_selectedClass))
        types.push_back(skill != nullptr ? static_cast<int>(skill->skillActivateType()) : -1);
    return types;
}

// Chooses the skill whose icon a button shows, or -1 for none. The classic buttons 0 and 1 show
// their own skill. A team button shows its own only if that exists and has the same type as its
// classic partner, and otherwise repeats the partner. With types {1, 2, 1}, button 2 shows skill
// 2, while button 3 has no skill of its own and shows skill 1.
int QeUIL_CharacterDetail::IconSkillIndex(int index, const std::vector<int>& types)
{
    const int count = static_cast<int>(types.size());
    int shown = index;
    if (index >= 2)
        shown = index < count && types[index] == types[index % 2] ? index : index % 2;
    // Catches short lists: with one skill, button 3 falls back to 1, which is not below 1, so the
    // result is -1.
    return shown < count ? shown : -1;
}

// Chooses the skill a button's tooltip explains, or -1 for none. It is not the same mapping as
// IconSkillIndex, so their results are not interchangeable. With four skills each button has its
// own, and with fewer than three a team button repeats its classic partner.
int QeUIL_CharacterDetail::TooltipSkillIndex(int index, const std::vector<int>& types)
{
    const int count = static_cast<int>(types.size());
    int shown = index;
    if (index >= 2)
    {
        if (count == 4)
            shown = index;
        else if (count == 3)
            shown = index == 2 ? (types[0] == types[2] ? 2 : 0) : (types[1] == types[2] ? 2 : 1);
        else
            shown = index % 2;
    }
    return shown < count ? shown : -1;
}

void QeUIL_CharacterDetail::UpdateSkillIcons()
{
    const std::vector<const SkillData*> skills =
        GameDB::TableOf(GameDB::character).FindSkillData(_selectedClass);
    // Built from the same table query as the skills above, so an index that is valid for one list
    // is valid for the other.
    const std::vector<int> types = SkillActivateTypes();
    for (int i = 0; i < 4; ++i)
    {
        engine::ui::UISprite* icon = _skillIcons[i].Get();
        if (icon == nullptr)
            continue;
        const int shown = IconSkillIndex(i, types);
        // A button without a skill gets an empty sprite name, so that the icon of the previous
        // character does not remain.
        icon->SetSpriteName(shown >= 0 && skills[shown] != nullptr ? skills[shown]->GetIconSprite()
                                                                   : std::string());
    }
}

void QeUIL_CharacterDetail::ShowSkillTooltip(int index)
{
    const std::vector<const SkillData*> skills =
        GameDB::TableOf(GameDB::character).FindSkillData(_selectedClass);
    if (skills.empty())
    {
        QeLogger::LogWarning("Character SkillList is Empty!!");
        return;
    }
    QeUIL_CharacterDetail_SkillTooltip* tooltip = _skillTooltip.Get();
    // The tooltip's button toggles it: a second press of any skill button while it shows hides it.
    if (tooltip != nullptr && tooltip->Owner()->ActiveSelf() && tooltip->p_shownButton() == index)
    {
        // Reached only when the pressed button is the one whose tooltip is open. Another button
        // goes on below and fills the open tooltip with its own skill.
        QeOverlayChildren::SetActive(tooltip->Owner(), false);
        return;
    }
    const int shown = TooltipSkillIndex(index, SkillActivateTypes());
    // The index is tested before it is used, and TooltipSkillIndex has already kept it below the
    // number of skills.
    if (tooltip == nullptr || shown < 0 || skills[shown] == nullptr)
        return;
    // The icon's position is relative to its button, so adding the button's own position gives a
    // point in the space of the button's parent. A button at (100, -40) with an icon at (5, 3)
    // puts the tooltip at (105, -37).
    engine::Vector3 at{};
    if (engine::ui::UISprite* icon = _skillIcons[index].Get())
        at = icon->Owner()->LocalPosition();
    if (engine::SceneObject* button = _skillButtons[index].Get())
        at = at + button->LocalPosition();
    tooltip->SetData(*skills[shown], at.x, at.y);
    // Remembered for the toggle test at the next press.
    tooltip->p_shownButton(index);
}

// Shows death in two ways, as a grey picture and as a mark that counts to the revival time. Both
// are also set back here, because they may still show the state of the character selected before.
void QeUIL_CharacterDetail::SetDeadFlag(const M::Character* character)
{
    SkinRenderer* renderer = _skinRenderer.Get();
    QeUIL_DeadMark* mark = _deadMark.Get();
    if (character == nullptr || character->characterPurchaseType == M::CharacterPurchaseType::NONE)
    {
        if (mark != nullptr)
            mark->Reset();
        if (renderer != nullptr)
            renderer->GrayScale(false);
        return;
    }
    const bool dead = GetEnterCharacterStatus(character->characterClass) == M::CharacterStatus::DEAD;
    if (renderer != nullptr)
        renderer->GrayScale(dead);
    if (mark == nullptr)
        return;
    // A dead character without a revival time stays grey but gets no countdown.
    const std::optional<engine::json::Instant> revival = character->GetFinishRevivalUTCTime();
    if (!dead || !revival)
    {
        mark->Reset();
        return;
    }
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    // The callback keeps the class number and not the pointer, since the roster may be sorted or
    // changed before the time is up.
    const int characterClass = character->characterClass;
    mark->StartDeadMark(*revival,
                        [self, characterClass]
                        {
                            // When the time is up the roster is changed here directly: the
                            // character becomes NORMAL and its number becomes the user's active
                            // one. This happens even if the screen is gone, because only the
                            // widgets further down need it. The user request follows, so that the
                            // stored user takes what the server returns.
                            QePlayerInfo& player = QePlayerInfo::Instance();
                            if (player.p_characters)
                                for (M::Character& revived : *player.p_characters)
                                    if (revived.characterClass == characterClass)
                                    {
                                        revived.characterStatus = M::CharacterStatus::NORMAL;
                                        if (player.p_user())
                                            player.p_user()->activeCharacterNum = revived.characterNum;
                                    }
                            player.RevivalCharacter(characterClass);
                            UserApi::RequestModify(
                                [self](std::shared_ptr<UserApi::ModifyResult> result)
                                {
                                    // Without a result the stored user stays as it is, and the
                                    // widgets are still repainted from the roster changed above.
                                    if (result)
                                        QePlayerInfo::Instance().UpdateUserData(
                                            std::make_shared<M::User>(result->user));
                                    QeUIL_CharacterDetail* screen = self.Get();
                                    if (screen == nullptr)
                                        return;
                                    screen->UpdateCharacterInfo();
                                    if (QeUIL_DeadMark* shownMark = screen->_deadMark.Get())
                                        shownMark->Reset();
                                    if (SkinRenderer* shown = screen->_skinRenderer.Get())
                                        shown->GrayScale(false);
                                });
                        });
}

// With five characters, index 0 hides the left arrow and index 4 the right one. A class outside
// the roster has index -1, which hides both, since there is no neighbour to step to.
void QeUIL_CharacterDetail::UpdatePrevAndNextCharacterBtn()
{
    const int index = SelectedIndex();
    const int count = static_cast<int>(p_characters().size());
    Show(_prevButton, index > 0);
    Show(_nextButton, index >= 0 && index < count - 1);
}

// Revival is free in the herbivore league or with the REVIVE membership, and otherwise costs gold.
// It overwrites the status completely, including an advert choice.
void QeUIL_CharacterDetail::UpdateRecoverProductStatus()
{
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const bool herbivore = player.p_user() && M::LeagueExtension::IsHerbivoreLeague(player.p_user()->league);
    _recoverProductStatus =
        herbivore || (Inven() != nullptr && Inven()->HasMembership(M::MembershipType::REVIVE))
            ? RecoverStatus::Revival_Free
            : RecoverStatus::Revival_Gold;
}

// Takes the untranslated key. A disabled button stays visible and shows its text as a state, so a
// caller that wants no button must hide it itself.
void QeUIL_CharacterDetail::SetEntryButton(const std::string& key, bool enabled)
{
    Show(_entry, true);
    SetText(_entryTitle, LocalizationDB::Dynamic(key));
    if (engine::SceneObject* entry = _entry.Get())
        if (auto* button = entry->GetComponent<QeUIButton>())
            button->Enable(enabled);
}

std::string QeUIL_CharacterDetail::RemainTimeText(std::chrono::system_clock::duration remaining)
{
    using namespace std::chrono;
    // From one day up the text gives days and hours: 50 hours become 2 days and 2 hours, because
    // the remainder after whole days is 2 hours.
    if (remaining >= days(1))
        return LocalizationDB::StringFormat("{0}일 {1}시간 남음", duration_cast<days>(remaining).count(),
                                            duration_cast<hours>(remaining % days(1)).count());
    // Below a day it gives hours and minutes: 90 minutes become 1 hour and 30 minutes, and 30
    // seconds still read as 0 hours and 0 minutes.
    if (remaining > milliseconds(0))
        return LocalizationDB::StringFormat("{0}시간 {1}분 남음", duration_cast<hours>(remaining).count(),
                                            duration_cast<minutes>(remaining % hours(1)).count());
    // Zero and negative durations end here and read as "no limit", so a caller that means
    // "expired" has to test for that itself.
    return LocalizationDB::Dynamic("무기한");
}

// Offers the skin under trial for purchase, together with its remaining time. Both widgets are
// hidden first, so a condition that fails on the way leaves them off. A caller that lays out the
// grid itself passes false.
void QeUIL_CharacterDetail::SetSkinBuyButton(bool reposition)
{
    Show(_skinPurchase, false);
    Show(_skinRemainTime, false);
    const M::Character* character = SelectedCharacter();
    QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get();
    if (character != nullptr && IsOwned(*character) && strip != nullptr)
    {
        const M::CharacterSkin* skin = strip->FindSkin(strip->p_selectedSkinType());
        if (skin != nullptr && !skin->owned && skin->skinEnableType == M::SkinEnableType::EXPERIENCE)
        {
            // A trial without an end time counts as having no time left, so it gets neither the
            // button nor the text.
            const auto remaining = skin->enableDtm
                                       ? *skin->enableDtm - engine::Services::WallClock()->UtcNow()
                                       : std::chrono::system_clock::duration::zero();
            // One tick of the clock is the smallest positive duration, so this asks for any time
            // left at all.
            if (remaining >= std::chrono::system_clock::duration(1))
            {
                Show(_skinPurchase, true);
                Show(_skinRemainTime, true);
                SetText(_skinRemainTimeLabel, RemainTimeText(remaining));
            }
        }
    }
    if (reposition)
        RepositionButtons();
}

// Only a dead character that the player holds or has on trial gets revival buttons. One button
// serves both the gold and the free revival, with just its text and icon changed.
void QeUIL_CharacterDetail::SetRecoverButton(const M::Character* character)
{
    if (character == nullptr || character->characterPurchaseType == M::CharacterPurchaseType::NONE ||
        GetEnterCharacterStatus(character->characterClass) != M::CharacterStatus::DEAD)
    {
        Show(_revivalGold, false);
        Show(_revivalAds, false);
        return;
    }
    Show(_revivalGold, true);
    if (_recoverProductStatus == RecoverStatus::Revival_Gold)
    {
        const M::Product* product = GameDB::TableOf(GameDB::product).FindCharacterRecover();
        if (product == nullptr)
            return;
        SetText(_revivalGoldPrice, PriceText(product->price));
        if (engine::ui::UISprite* icon = _revivalGoldIcon.Get())
            icon->SetSpriteName("Common_Icon_Gold");
    }
    else if (_recoverProductStatus == RecoverStatus::Revival_Free)
    {
        SetText(_revivalGoldPrice, LocalizationDB::Dynamic("무료"));
        if (engine::ui::UISprite* icon = _revivalGoldIcon.Get())
            icon->SetSpriteName("Common_Icon_Ampoule");
    }
    // This only starts a request. The advert button follows when the reply comes, so the grid is
    // laid out now and once more then.
    SetRecoverAdsButton();
    RepositionButtons();
}

// The number of adverts left is part of the user record, so that is fetched anew before the button
// is painted. When the request fails the button is still set from the user data already held.
void QeUIL_CharacterDetail::SetRecoverAdsButton()
{
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    UserApi::RequestModify(
        [self](std::shared_ptr<UserApi::ModifyResult> result)
        {
            if (result)
                QePlayerInfo::Instance().UpdateUserData(std::make_shared<M::User>(result->user));
            if (QeUIL_CharacterDetail* screen = self.Get())
                screen->ApplyRecoverAdsButton();
        });
}

void QeUIL_CharacterDetail::ApplyRecoverAdsButton()
{
    // The answer may come after the character was revived or another one selected.
    const M::Character* character = SelectedCharacter();
    if (character == nullptr || character->characterPurchaseType == M::CharacterPurchaseType::NONE ||
        GetEnterCharacterStatus(character->characterClass) != M::CharacterStatus::DEAD)
        return;
    const QePlayerInfo& player = QePlayerInfo::Instance();
    const std::shared_ptr<M::User>& user = player.p_user();
    // Where revival is free there is nothing to gain from an advert, so the button is hidden, here
    // for the league and below for the membership.
    if (user && M::LeagueExtension::IsHerbivoreLeague(user->league))
        Show(_revivalAds, false);
    else
    {
        Show(_revivalAds, !(Inven() != nullptr && Inven()->HasMembership(M::MembershipType::REVIVE)));
        // adViewCount holds the adverts left, not those seen. With 3 the label reads "3 / 10" and
        // the button works; with 0 it shows the time until the next one and is disabled. Without a
        // user record the count is 0 and the time is zero.
        const int remaining = user ? user->adViewCount : 0;
        bool enabled = true;
        if (remaining < 1)
        {
            SetText(_revivalAdsCount,
                    RemainTimeText(user ? user->AdRechargeTime() : std::chrono::system_clock::duration{}));
            enabled = false;
        }
        else
            SetText(_revivalAdsCount, LocalizationDB::StringFormat("{0} / 10", remaining));
        if (engine::SceneObject* ads = _revivalAds.Get())
            if (auto* button = ads->GetComponent<QeUIButton>())
                button->Enable(enabled);
    }
    RepositionButtons();
}

// The information tooltip is for skins the player can wear now, owned or in a running trial. The
// default skin has no such button. Without a strip the selected skin is unknown and the button is
// left alone.
void QeUIL_CharacterDetail::UpdateSkinInfoButton()
{
    QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get();
    if (strip == nullptr)
        return;
    const M::CharacterSkin* skin = strip->FindSkin(strip->p_selectedSkinType());
    if (skin != nullptr && (skin->owned || IsRunningTrial(*skin)))
        Show(_skinInfoButton, !GameDB::TableOf(GameDB::character).IsDefaultSkin(strip->p_selectedSkinType()));
    else
        Show(_skinInfoButton, false);
}

// Has to follow each change in which grid buttons are visible, so that they take their new places.
void QeUIL_CharacterDetail::RepositionButtons()
{
    if (engine::ui::UIGrid* grid = _buttonGrid.Get())
        grid->Reposition();
}

void QeUIL_CharacterDetail::SetCharacterTexture(int skin, bool live2D, M::CharacterStatus status)
{
    SkinRenderer* renderer = _skinRenderer.Get();
    if (renderer == nullptr)
        return;
    // The skin must be set first, because the render type asked for below and the model searched
    // for parts belong to the skin just set.
    renderer->SetSkin(skin, live2D, false, true);
    renderer->GrayScale(status == M::CharacterStatus::DEAD);
    // The parts switch belongs to a shown deformable model with optional parts.
    if (!live2D || renderer->GetSkinRenderType() != SkinRenderer::SkinRenderType::LIVE2D)
    {
        Show(_parts, false);
        return;
    }
    engine::SceneObject* models = renderer->Live2DSkin();
    Live2D_Effect* effect = models != nullptr ? models->GetComponentInChildren<Live2D_Effect>() : nullptr;
    if (!QeUserConfig::Instance().GetLive2DOption() || effect == nullptr)
        return;
    // Kept for OnClick_Btn_Parts, which switches the parts on this same effect.
    _partsEffect = effect;
    if (!effect->parts_check)
    {
        Show(_parts, false);
        return;
    }
    Show(_parts, true);
    const std::shared_ptr<engine::IPreferences> preferences = engine::Services::Preferences();
    // The player's choice is stored under the model's cha_num. Only a stored "Off" shows the mark,
    // so a model without a stored choice counts as having its parts on.
    Show(_partsOff, preferences != nullptr && preferences->HasKey(effect->cha_num) &&
                        preferences->GetString(effect->cha_num) == "Off");
}

// ---- Skins, entry and purchases ----

void QeUIL_CharacterDetail::SelectCharacterSkin(int skinType)
{
    // A click only previews a usable skin. The server hears of it when the entry button is
    // pressed, so the strip's selected skin can differ from the character's active one. Skins that
    // are neither owned nor in a running trial open the purchase popup.
    QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get();
    if (strip == nullptr)
        return;
    const M::CharacterSkin* clicked = strip->FindSkin(skinType);
    const M::CharacterSkin* current = strip->FindSkin(strip->p_selectedSkinType());
    // The trial of the skin now worn may have ended while the screen was open. In that case the
    // click is not carried out, and the character is put back into its default skin instead.
    if (current != nullptr && !current->owned && current->skinEnableType == M::SkinEnableType::EXPERIENCE &&
        !IsRunningTrial(*current))
    {
        ChangeSkin(true);
        return;
    }
    const M::Character* character = SelectedCharacter();
    const CharacterClassData* row = p_selectedCharacterClassData();
    if (character != nullptr && IsOwned(*character))
    {
        if (clicked != nullptr && (clicked->owned || IsRunningTrial(*clicked)))
        {
            strip->p_selectedSkinType(skinType);
            SetCharacterTexture(skinType, clicked->activeLive2D, character->characterStatus);
            if (character->characterStatus == M::CharacterStatus::DEAD)
                Show(_entry, false);
            const auto& entry = QePlayerInfo::Instance().p_enterCharacter;
            // Only the entered, living character gets its button changed here. Wearing another
            // skin than the active one offers a skin change, and going back to the active one
            // shows it as entered again. For other characters the button already offers entry,
            // which takes the skin along.
            if (entry && entry->characterClass == character->characterClass &&
                character->characterStatus != M::CharacterStatus::DEAD)
            {
                if (character->activeCharacterSkinType != skinType)
                    SetEntryButton("스킨 변경", true);
                else
                    SetEntryButton("출전중", false);
            }
            SetRecoverButton(character);
            UpdateSkinInfoButton();
            if (QeUIL_CharacterDetail_Stat* stat = _stat.Get())
                stat->UpdateSkinName();
        }
        else
            OpenPurchasePopup(skinType);
        // Run after both branches, since the selected skin may have changed. It also lays out the
        // grid for the buttons set above.
        SetSkinBuyButton(true);
        // A selection that arrives while the strip is rebuilding does not start another update on
        // top of it.
        if (!strip->CheckAllExperianceSkin() && !strip->p_isRebuilding())
            strip->UpdateSkins(skinType);
        return;
    }
    // From here on the player does not own the character. A skin can be owned without it, but it
    // cannot be worn, so a message is shown instead of a preview.
    if (clicked != nullptr && clicked->owned)
    {
        ShowMessage("캐릭터를 보유하고 있지 않습니다");
        return;
    }
    // The default skin is not sold on its own, so a click on it does nothing.
    if (row != nullptr && skinType != row->defaultSkinCode)
        OpenPurchasePopup(skinType);
}

void QeUIL_CharacterDetail::OpenPurchasePopup(int skinType)
{
    QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get();
    if (strip == nullptr)
        return;
    // Stored before the popup opens, because OnPurchasedSkin reads it back to find out which skin
    // was bought.
    strip->p_purchaseSkinType(skinType);
    QeUIL_Purchase_Popup* popup = QeUIPopupManager::Instance().p_purchase();
    if (popup == nullptr)
    {
        QeLogger::LogError("[QeUIL_CharacterDetail] no buy dialog for skin {0}", skinType);
        return;
    }
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    QeUIL_Purchase_Popup::PopupData data;
    data.skinList = strip->p_characterSkins();
    data.skinType = skinType;
    // The purchase result itself is not used. The callback works from the stored skin and then
    // reloads the list from the server.
    data.purchasedCallback = [self](const QePurchaseManager::PurchaseResultPtr&)
    {
        if (QeUIL_CharacterDetail* screen = self.Get())
            screen->OnPurchasedSkin();
    };
    popup->SetData(std::move(data));
}

// Finds the class from the bought skin, not from the current selection, so the screen moves to the
// owner of the new skin even if another class was selected meanwhile. The selection requests the
// skin list again, and the new skin shows up in it.
void QeUIL_CharacterDetail::OnPurchasedSkin()
{
    QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get();
    if (strip == nullptr)
        return;
    const CharacterSkinData* row =
        GameDB::TableOf(GameDB::character).FindSkinData(strip->p_purchaseSkinType());
    if (row == nullptr)
        return;
    for (const M::Character& character : p_characters())
        if (character.characterClass == row->p_characterClass())
        {
            // Copied first, since the reference points into the roster that the next call changes.
            // Returning straight after the selection also keeps the loop from going on over a
            // changed roster.
            const M::Character copy = character;
            QePlayerInfo::Instance().ChangeCharacterData(copy);
            SelectCharacter(copy.characterClass, false, true);
            return;
        }
}

void QeUIL_CharacterDetail::OnClick_Btn_SkinPurchase()
{
    // The button is visible only while a trial skin is selected, so the selected skin is the one
    // to buy.
    if (QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get())
        OpenPurchasePopup(strip->p_selectedSkinType());
}

void QeUIL_CharacterDetail::OnClick_Btn_Entry()
{
    if (IsMatchingWaiting())
        return;
    // The strip marks the new entry skin at once, while the roster follows when the server has
    // answered.
    if (QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get())
        strip->p_entrySkinType(strip->p_selectedSkinType());
    ChangeSkin(false);
}

// Activates a skin on the server and makes its character the entry. With true it uses the class's
// default skin, with false the one selected in the strip. The skin code alone is sent.
void QeUIL_CharacterDetail::ChangeSkin(bool isDefaultSkin)
{
    const M::Character* found = SelectedCharacter();
    QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get();
    if (found == nullptr || strip == nullptr)
        return;
    // Class and skin are copied before the request, since the roster record and the selected skin
    // may change while it is under way.
    const int characterClass = found->characterClass;
    const int skin = isDefaultSkin ? GameDB::TableOf(GameDB::character).GetDefaultSkinType(characterClass)
                                   : strip->p_selectedSkinType();
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    CharacterApi::RequestCharacterActivate(
        skin,
        [self, characterClass, skin](std::shared_ptr<CharacterApi::ActivateResult>)
        {
            QePlayerInfo& player = QePlayerInfo::Instance();
            if (player.p_characters)
                for (M::Character& character : *player.p_characters)
                    if (character.characterClass == characterClass)
                    {
                        // The roster is brought up to date even when the screen has gone, because
                        // other screens read it and the entry record as well.
                        character.activeCharacterSkinType = skin;
                        const M::Character entry = character;
                        player.UpdateEnterCharacter(entry);
                    }
            UserApi::RequestModify(
                [self, characterClass](std::shared_ptr<UserApi::ModifyResult>)
                {
                    if (QeUIL_CharacterDetail* screen = self.Get())
                        screen->SelectCharacter(characterClass, false, false);
                    ShowMessage("스킨 변경 및 출전 캐릭 변경 성공");
                    PlaySound(QeE_SOUND_FX_TYPE::UI_BTN_READY);
                });
        });
}

void QeUIL_CharacterDetail::OnClick_Btn_PurchaseGold()
{
    PurchaseCharacter(M::PurchaseMethod::GOLD);
}

void QeUIL_CharacterDetail::OnClick_Btn_PurchaseGem()
{
    PurchaseCharacter(M::PurchaseMethod::GEM);
}

// Opens the confirmation and buys only from its callback. The class is copied now, so the purchase
// is for the character shown when the popup opened, and the product is looked up when the player
// confirms.
void QeUIL_CharacterDetail::PurchaseCharacter(M::PurchaseMethod method)
{
    QeUIL_Simple_Purchase_Popup* popup = QeUIPopupManager::Instance().p_simplePurchase();
    if (popup == nullptr)
        return;
    const engine::ui::UILabel* priceLabel =
        (method == M::PurchaseMethod::GOLD ? _goldLabel : _gemLabel).Get();
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    const int characterClass = _selectedClass;
    QeUIL_Simple_Purchase_Popup::PopupData data;
    data.message = PurchaseTitle();
    data.atlas = std::string(QeProductConfig::ATLAS_LOBBY_UI_4th);
    data.purchaseMethod = method;
    data.spriteName = "Lobby_Shop_Characterpack_Icon";
    // The popup repeats the text of the price label, so a struck-through old price and its sale
    // price look the same in both places.
    data.price = priceLabel != nullptr ? priceLabel->Text() : std::string();
    data.callback = [self, characterClass, method]
    {
        const M::Product* product = GameDB::TableOf(GameDB::product).FindCharacter(characterClass, method);
        QePurchaseManager::Instance().Purchase(
            product,
            [self](const QePurchaseManager::PurchaseResultPtr& result)
            {
                QeUIL_CharacterDetail* screen = self.Get();
                // The granted character is optional at several levels, so each one is tested
                // before the record is used.
                if (screen == nullptr || result == nullptr || !result->provideResult ||
                    !result->provideResult->character)
                {
                    QeLogger::LogError("[QeUIL_CharacterDetail] the purchase granted no character");
                    return;
                }
                screen->UpdatePurchasedCharacter(*result->provideResult->character);
            },
            true);
    };
    popup->SetData(std::move(data));
}

void QeUIL_CharacterDetail::UpdatePurchasedCharacter(const M::Character& character)
{
    // Stored before the selection at the end, so that the class already counts as owned when the
    // widgets are derived.
    QePlayerInfo::Instance().ChangeCharacterData(character);
    PlaySound(QeE_SOUND_FX_TYPE::UI_BTN_READY);
    if (QeUIL_RewardPopup* reward = QeUIPopupManager::Instance().p_reward())
    {
        // Without the pack's row the pack's own icon stands in.
        const ProductMeta& meta = QeProductConfig::MetaFind(ProductName::CHARACTER_PACK);
        // An empty product id means that no row was found. An atlas name that matches no enum
        // value also falls back to LobbyUI_4th.
        const bool known = !meta.productId.empty();
        const QeE_ATLAS_TYPE atlas =
            known ? engine::Enum<QeE_ATLAS_TYPE>::FromName(meta.atlas).value_or(QeE_ATLAS_TYPE::LobbyUI_4th)
                  : QeE_ATLAS_TYPE::LobbyUI_4th;
        reward->SetData(QeUIL_RewardPopup::QeRewardInfo(
            LocalizationDB::Dynamic("캐릭터를 구매했습니다."),
            known ? meta.resourceName : "Lobby_Shop_Characterpack_Icon", atlas));
    }
    SelectCharacter(character.characterClass, false, true);
}

// ---- Revival ----

void QeUIL_CharacterDetail::OnClick_Btn_RevivalGold()
{
    if (IsMatchingWaiting())
        return;
    // Derived again, because an earlier press of the advert button may have left Revival_Free_Ad
    // behind, which would turn this press into an advert.
    UpdateRecoverProductStatus();
    Recover();
}

void QeUIL_CharacterDetail::OnClick_Btn_RevivalAds()
{
    // Set before Recover, which chooses its text by it. Whether the player is waiting for a match
    // is tested only after the confirmation, in StartRecoverCharacter.
    _recoverProductStatus = RecoverStatus::Revival_Free_Ad;
    Recover();
}

// Opens the confirmation for the kind of revival held in _recoverProductStatus. Nothing is spent
// here: the callback leads to StartRecoverCharacter, which reads the status again.
void QeUIL_CharacterDetail::Recover()
{
    QeUIL_Simple_Purchase_Popup* popup = QeUIPopupManager::Instance().p_simplePurchase();
    if (popup == nullptr || _recoverProductStatus == RecoverStatus::None)
        return;
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    QeUIL_Simple_Purchase_Popup::PopupData data;
    data.atlas = std::string(QeProductConfig::ATLAS_LOBBY_UI_4th);
    data.purchaseMethod = M::PurchaseMethod::GOLD;
    data.spriteName = "Common_Icon_ArsBe";
    data.callback = [self]
    {
        if (QeUIL_CharacterDetail* screen = self.Get())
            screen->StartRecoverCharacter();
    };
    const std::string desc = LocalizationDB::Dynamic("Lobby_RUI/Recovery_PopUp/Desc");
    switch (_recoverProductStatus)
    {
    case RecoverStatus::Revival_Gold:
        data.message = desc;
        // Without a revive product there is no price: the confirmation shows its OK button.
        if (const M::Product* product = GameDB::TableOf(GameDB::product).FindCharacterRecover())
            data.price = PriceText(product->price);
        break;
    // A free revival leaves the price as it is by default.
    case RecoverStatus::Revival_Free:
        data.message = desc;
        break;
    case RecoverStatus::Revival_Free_Ad:
    {
        const std::shared_ptr<M::User>& user = QePlayerInfo::Instance().p_user();
        // This is the number of adverts left. Without a user record it is 0, and the recharge text
        // is left out.
        const int count = user ? user->adViewCount : 0;
        const std::string countText =
            LocalizationDB::StringFormat("광고를 시청합니다.\\n남은 지원 횟수 : {0}회", count);
        // An advert recharges only while the count is below the maximum, so with a full count the
        // message has no second line.
        if (user && user->adViewCount < user->maxAdViewCount)
        {
            using namespace std::chrono;
            const auto recharge = user->AdRechargeTime();
            std::string rechargeText;
            // Uses the largest unit that fits: 3900 seconds read as 1 hour and 5 minutes, 90
            // seconds as 1 minute and 45 seconds as seconds. Each unit has its own text key.
            if (recharge >= hours(1))
                rechargeText =
                    LocalizationDB::StringFormat("몇시간뒤충전", duration_cast<hours>(recharge).count(),
                                                 duration_cast<minutes>(recharge % hours(1)).count());
            else if (recharge >= minutes(1))
                rechargeText =
                    LocalizationDB::StringFormat("몇분뒤충전", duration_cast<minutes>(recharge).count());
            else
                rechargeText =
                    LocalizationDB::StringFormat("몇초뒤충전", duration_cast<seconds>(recharge).count());
            data.message = "[FFFFFF]" + countText + "\n" + rechargeText + "[-]";
        }
        else
            data.message = "[FFFFFF]" + countText + "[-]";
        break;
    }
    case RecoverStatus::None:
        return;
    }
    popup->SetData(std::move(data));
}

// Runs after the confirmation. Gold and free revivals go straight to the server. An advert is only
// started here, and the handler set in _ChangeScene calls RecoverCharacter afterwards.
void QeUIL_CharacterDetail::StartRecoverCharacter()
{
    switch (_recoverProductStatus)
    {
    case RecoverStatus::Revival_Gold:
    case RecoverStatus::Revival_Free:
        RecoverCharacter();
        break;
    case RecoverStatus::Revival_Free_Ad:
        // Asked again at this point, because a wait for a match may have begun while the popup was
        // open.
        if (IsMatchingWaiting())
            return;
        if (AdManager* ads = AdManager::inst())
            ads->Play();
        break;
    case RecoverStatus::None:
        break;
    }
}

// Sends the request that fits the status: one for gold and free revivals, another that reports the
// advert and revives with it. The class is the one selected at this moment.
void QeUIL_CharacterDetail::RecoverCharacter()
{
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    const int characterClass = _selectedClass;
    if (_recoverProductStatus == RecoverStatus::Revival_Gold ||
        _recoverProductStatus == RecoverStatus::Revival_Free)
    {
        CharacterApi::RequestCharacterRecover(characterClass,
                                              [self](std::shared_ptr<CharacterApi::RecoverResult> result)
                                              {
                                                  QeUIL_CharacterDetail* screen = self.Get();
                                                  // This reply may come without a character, so that
                                                  // is tested as well. The advert reply below holds it
                                                  // by value.
                                                  if (screen != nullptr && result && result->character)
                                                      screen->SuccessRecoverCharacter(*result->character);
                                              });
    }
    else if (_recoverProductStatus == RecoverStatus::Revival_Free_Ad)
    {
        UserApi::RequestAdView(characterClass,
                               [self](std::shared_ptr<UserApi::AdResult> result)
                               {
                                   QeUIL_CharacterDetail* screen = self.Get();
                                   if (screen != nullptr && result)
                                       screen->SuccessRecoverCharacter(result->character);
                               });
    }
}

// Common end of both requests. The record is stored first, then the class is selected with true,
// so the revived character becomes the entry once its skins have arrived. No voice is played.
void QeUIL_CharacterDetail::SuccessRecoverCharacter(const M::Character& character)
{
    QePlayerInfo::Instance().ChangeCharacterData(character);
    SelectCharacter(character.characterClass, true, false);
    // The animation popup needs no data, so it gets an empty value.
    if (QeUIPopup* popup = QeUIPopupManager::Instance().p_characterRecoverAni<QeUIPopup>())
        popup->SetData(std::any());
    // The revival may have cost gold, so the bar reads the goods again.
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->GoodsListRefresh();
    // An advert may have been used up, so the user is fetched again. ApplyRecoverAdsButton leaves
    // the button alone if the character is alive by then.
    SetRecoverAdsButton();
}

// ---- Touch, share, arrows, tooltips ----

void QeUIL_CharacterDetail::OnClick_Btn_Character()
{
    if (SkinRenderer* renderer = _skinRenderer.Get())
        renderer->PlayMotion_Touch();
    // The voices are shuffled at the start of a round of six. Swapping only changes the order, so
    // each situation is heard once before one can repeat. Selecting or repainting a character also
    // begins a new round.
    if (_playSoundCount == 0)
    {
        std::shared_ptr<engine::IRandom> random = engine::Services::Random();
        // Both positions index a group of six, so the number drawn must lie between 0 and 5.
        for (size_t i = 0; i < _voiceGroup.size(); ++i)
            std::swap(_voiceGroup[i], _voiceGroup[static_cast<size_t>(random->Range(0, 6))]);
    }
    PlayVoice(_voiceGroup[static_cast<size_t>(_playSoundCount)]);
    // Goes back to 0 after the sixth voice, which keeps the index in range and brings on the next
    // shuffle.
    if (++_playSoundCount >= 6)
        _playSoundCount = 0;
}

// Hides the bar and the detail view so that only the share view is seen. The callback brings both
// back, and the bar returns even if this screen no longer exists, since it belongs to the whole
// lobby.
void QeUIL_CharacterDetail::OnClick_Btn_Share()
{
    if (IsMatchingWaiting())
        return;
    QeUIL_Share* share = _share.Get();
    if (share == nullptr)
        return;
    if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
        bar->UIActive(false);
    Show(_detailView, false);
    const engine::Ref<QeUIL_CharacterDetail> self(this);
    share->Show(
        [self]
        {
            if (QeUIL_CharacterDetail* screen = self.Get())
                Show(screen->_detailView, true);
            if (QeUIL_LobbyGlobalUI_NaviBar* bar = NaviBar())
                bar->UIActive(true);
        });
}

void QeUIL_CharacterDetail::OnClick_Btn_PrevCharacter()
{
    StepCharacter(-1);
}

void QeUIL_CharacterDetail::OnClick_Btn_NextCharacter()
{
    StepCharacter(1);
}

// Moves through the sorted roster without wrapping round. At index 0 a step of -1 is clamped back
// to 0, equals the current index and does nothing, and the same holds at the other end.
void QeUIL_CharacterDetail::StepCharacter(int step)
{
    const auto& characters = p_characters();
    const int index = SelectedIndex();
    if (characters.empty() || index < 0)
        return;
    const int target = std::clamp(index + step, 0, static_cast<int>(characters.size()) - 1);
    if (target == index)
        return;
    // Copied out before the selection, because the roster behind the reference can be sorted once
    // that runs.
    const int characterClass = characters[static_cast<size_t>(target)].characterClass;
    SelectCharacter(characterClass, false, true);
    // Sets the arrows at once instead of waiting for the replies. They are set again at the end of
    // the selection, when the order may have changed.
    UpdatePrevAndNextCharacterBtn();
}

void QeUIL_CharacterDetail::OnClick_Btn_SkinInformantion()
{
    // The button toggles its tooltip.
    if (_skinTooltip && _skinTooltip->ActiveSelf())
    {
        Show(_skinTooltip, false);
        return;
    }
    if (QeUIL_CharacterDetail_Skin* strip = _characterDetailSkin.Get())
        ShowSkinTooltip(strip->p_selectedSkinType());
}

void QeUIL_CharacterDetail::ShowSkinTooltip(int skinType)
{
    Show(_skinTooltip, true);
    char code[16];
    // The keys use the skin code padded to five digits, so skin 120 asks for
    // "Concept/Skin_Name/00120" and "skinDesc_00120". The buffer has room for any int.
    std::snprintf(code, sizeof code, "%05d", skinType);
    SetText(_skinTooltipName, LocalizationDB::Dynamic(std::string("Concept/Skin_Name/") + code));
    SetText(_skinTooltipDesc, LocalizationDB::Dynamic(std::string("skinDesc_") + code));
}

void QeUIL_CharacterDetail::OnClick_Btn_Parts()
{
    Live2D_Effect* effect = _partsEffect.Get();
    // The reference is filled by SetCharacterTexture when a shown Live2D model carries the effect,
    // so it can be empty here.
    if (effect == nullptr)
    {
        QeLogger::Log("[QeUIL_CharacterDetail] the parts switch has no deformable model to switch");
        return;
    }
    // The mark shows the state the switch leaves: off when the parts were on.
    Show(_partsOff, effect->parts_switch);
    // Comes after the mark has been set, because the line above needs the state from before the
    // switch.
    effect->Parts_Switch();
}

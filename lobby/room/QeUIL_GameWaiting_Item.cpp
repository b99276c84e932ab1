/*
 * Drives one player card of the waiting room, from finding its child objects to painting a player
 * on it and answering taps. Init has to run before the rest, because the other methods work
 * through the references it fills; a child the layout lacks is logged there and later skipped.
 * SetData keeps its own copy of the player's record and paints from that, while the perk icon and
 * the arrow's direction are set through separate calls. A join can play a shrinking stamp effect,
 * and the card takes taps only once that has ended. A tap leads to a confirmed kick request, and
 * the arrow changes the side in the screen's shared roster, not in the card's copy.
 */
#include "lobby/room/QeUIL_GameWaiting_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/CosmeticTypes.h"
#include "data/tables/PerkDB.h"
#include "data/tables/ProductDB.h"
#include "data/tables/SkillDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/runtime/Time.h"
#include "engine/text/Format.h"
#include "engine/ui/Material.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/room/QeUIL_GameWaiting.h"
#include "match/session/Ingame_Socket.h"
#include "model/records/PlayMode.h"
#include "model/state/QePlayerInfo.h"
#include "net/api/ApiConstants.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeE_SOUND_FX_TYPE.h"
#include "ui/kit/TessTextureHelper.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace M = Varnholt::Model;

namespace
{

constexpr const char* kMaskShader = "Unlit/Transparent Masked";
constexpr const char* kMaskTexture = "256";
constexpr const char* kDefaultBackground = "GoodsTex_Thum_LobbyRoom";
// Both sides are non-zero, which leaves 0 for a player without a side: SetData hides the team
// group for that value.
constexpr int32_t kRed = 1;
constexpr int32_t kBlue = 2;

// A null parent counts as not found, so when a group is missing the lookups beneath it fail too,
// each with its own log line, and Init still runs to its end.
template <class T> engine::Ref<T> Find(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (object == nullptr)
    {
        QeLogger::LogError("Not found child in {0} : {1}", parent != nullptr ? parent->Name() : std::string(), name);
        return {};
    }
    // A scene object is no component of itself, so it is returned directly instead of through
    // GetComponent. Only a missing object is logged; an object without the wanted component passes
    // without a log line.
    if constexpr (std::is_same_v<T, engine::SceneObject>)
        return engine::Ref<T>(object);
    else
        return engine::Ref<T>(object->GetComponent<T>());
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active)
{
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* target = label.Get())
        target->SetText(text);
}

void SetSprite(const engine::Ref<engine::ui::UISprite>& sprite, std::string name)
{
    if (engine::ui::UISprite* target = sprite.Get())
        target->SetSpriteName(std::move(name));
}

std::string LocalNickname()
{
    const auto& user = QePlayerInfo::Instance().p_user();
    return user != nullptr ? user->nickname : std::string();
}

} // namespace

QeUIL_GameWaiting* QeUIL_GameWaiting_Item::Screen() const
{
    return QeUIManager::Instance().p_gameWaitingUI<QeUIL_GameWaiting>();
}

// Takes the number before the first dot: "12.3.1" gives 12, and "7", having no dot, gives 7. An
// empty version falls back to the default season without a log line, unlike one that cannot be
// read.
int32_t QeUIL_GameWaiting_Item::SeasonOf(const std::string& clientVersion)
{
    if (clientVersion.empty())
        return kDefaultSeason;
    const std::string_view major = std::string_view(clientVersion).substr(0, clientVersion.find('.'));
    int32_t season = 0;
    const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), season);
    // The whole part before the dot has to be digits the parser consumed. "3a.1" stops at the "a"
    // and ".5" has nothing before its dot, so both end in the default season, as does a number too
    // large for 32 bits.
    if (major.empty() || error != std::errc() || end != major.data() + major.size())
    {
        // A build whose version says no season shows the default season's frames.
        QeLogger::LogError("[QeUIL_GameWaiting_Item] no season in the client version \"{0}\"", clientVersion);
        return kDefaultSeason;
    }
    return season;
}

void QeUIL_GameWaiting_Item::Init()
{
    engine::SceneObject* card = Owner();
    _collider2D = Find<engine::ui::UIBoxCollider>(card, card->Name());
    _backgroundTexture = Find<engine::ui::UITexture>(card, "Texture_Bg");
    _seasonObj = Find<engine::SceneObject>(card, "Season");
    // Searched below its group and not below the card, so the group must be resolved first; the
    // same holds for the potential, perk, title and team groups.
    _seasonFrameSprite = Find<engine::ui::UISprite>(_seasonObj.Get(), "Sprite_SeasonFrame");
    _seasonEffectSprite = Find<engine::ui::UISprite>(_seasonObj.Get(), "Sprite_SeasonEffect");
    _userNameLabel = Find<engine::ui::UILabel>(card, "Label_UserName");
    _characterTexture = Find<engine::ui::UITexture>(card, "Texture_Character");
    _potentialObj = Find<engine::SceneObject>(card, "Potential");
    _potentialIconSprite = Find<engine::ui::UISprite>(_potentialObj.Get(), "Sprite_PotentialIcon");
    _perkObj = Find<engine::SceneObject>(card, "Perk");
    _perkIconSprite = Find<engine::ui::UISprite>(_perkObj.Get(), "Sprite_PerkIcon");
    _tournamentTitleObj = Find<engine::SceneObject>(card, "TournamentTitle");
    _tournamentTitleSprite = Find<engine::ui::UISprite>(_tournamentTitleObj.Get(), "Sprite_TournamentTitle");
    _tournamentTitleNameSprite = Find<engine::ui::UISprite>(_tournamentTitleObj.Get(), "Sprite_TournamentTitle_Name");
    _skinNameLabel = Find<engine::ui::UILabel>(card, "Label_SkinName");
    _riggedSpriteObj = Find<engine::SceneObject>(card, "Sprite_Live2D");
    _teamObj = Find<engine::SceneObject>(card, "Team");
    _teamChangeBtnObj = Find<engine::SceneObject>(_teamObj.Get(), "Btn_ChangeTeam");
    _teamChangeBtnTriangleSprite = Find<engine::ui::UISprite>(_teamChangeBtnObj.Get(), "Sprite_Triangle");

    // Every card draws its picture through a material of its own: the crop floats differ per card.
    if (engine::ui::UITexture* picture = _characterTexture.Get())
    {
        auto material = std::make_shared<engine::Material>("Masked " + card->Name(), kMaskShader);
        material->SetTexture("_Mask", QeResourceManager::Instance().LoadTexture2D(kMaskTexture, true));
        picture->SetMaterial(std::move(material));
    }
    if (engine::SceneObject* arrow = _teamChangeBtnObj.Get())
    {
        // The handler holds a reference, not a bare pointer, and looks the card up at the time of
        // the click, so a click that comes after the card is gone does nothing.
        engine::Ref<QeUIL_GameWaiting_Item> self(this);
        (void)QeUIButton::EventClick(arrow, [self] {
            if (QeUIL_GameWaiting_Item* item = self.Get())
                item->OnClick_Btn_ChangeTeam();
        });
    }
    // Clear reads this flag before it touches the scale and the per-frame step.
    _isInitialised = true;
    // The effect's per-frame step runs only while an effect does.
    SetUpdateWanted(false);
}

// A null record leaves the card as it is, with its former player still shown; emptying a card is
// the work of Clear.
void QeUIL_GameWaiting_Item::SetData(const M::Character* character)
{
    if (character == nullptr)
        return;
    // The card works on a copy, so later changes to the caller's record do not show until SetData
    // is called again.
    _character = *character;
    _hasCharacter = true;
    SetText(_userNameLabel, _character.userNickname);
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    SetTitle(products.FindResearcherTitle(_character.researcherTitleCode));
    SetMatchingCard(products.FindMatchingCard(_character.matchingCardCode));
    SetPicture(_character.activeCharacterSkinType);
    SetText(_skinNameLabel,
            GameDB::TableOf(GameDB::character).GetMatchingSkinName(_character.activeCharacterSkinType));
    SetPotential(_character);
    SetActive(_teamObj, _character.teamNumber != 0);
    SetSeason(_character);
    _isOwner = _character.host;
}

void QeUIL_GameWaiting_Item::SetPicture(int32_t skinType)
{
    // Hidden before the picture is checked, so the rigged figure goes away even on a card that has
    // no picture widget.
    SetActive(_riggedSpriteObj, false);
    engine::ui::UITexture* picture = _characterTexture.Get();
    if (picture == nullptr)
        return;
    picture->SetMainTexture(CharacterDB::GetSkinTexture(skinType, false));
    const CharacterCropRect crop = CharacterDB::GetMatchingCharacterRect(skinType);
    const engine::Rect cut = engine::Rect::FromMinSize({crop.x, crop.y}, {crop.width, crop.height});
    // The same rectangle goes to the texture and to the mask's shader values. Changing one without
    // the other would shift the mask against the visible cut-out.
    picture->SetUVRect(cut);
    // The mask follows the cut-out of the picture.
    TessTextureHelper::UpdateMaskingShaderProperties(picture, cut);
}

// Takes the record by mutable reference because a player without a potential skill gets the
// default id written in. SetData passes the card's copy, so the caller's record keeps its 0.
void QeUIL_GameWaiting_Item::SetPotential(M::Character& character)
{
    if (character.potentialSkillId == 0)
        character.potentialSkillId = kDefaultPotentialSkillId;
    SetActive(_potentialObj, true);
    const SkillData* skill = GameDB::TableOf(GameDB::skill).Find(character.potentialSkillId);
    SetSprite(_potentialIconSprite, skill != nullptr ? skill->GetIconSprite() : std::string());
}

// Frames exist here for borders 1 to 5 outside tournament mode. Border 2 shows its frame without a
// glow, border 4 shows both, and 0 or 6 hides the whole group. Without a screen the mode counts as
// no tournament.
void QeUIL_GameWaiting_Item::SetSeason(const M::Character& character)
{
    const QeUIL_GameWaiting* screen = Screen();
    const bool tournament = screen != nullptr && screen->p_playMode() == PlayMode::TOURNURMENT;
    const int32_t border = character.leagueBorder;
    if (tournament || border < 1 || border > 5)
    {
        SetActive(_seasonObj, false);
        return;
    }
    SetActive(_seasonObj, true);
    const int32_t season = SeasonOf(ApiConstants::AppClientVersion());
    SetSprite(_seasonFrameSprite, engine::Format("Season{0:00}_Frame_{1}", season, border));
    engine::ui::UISprite* glow = _seasonEffectSprite.Get();
    if (glow == nullptr)
        return;
    // Only the upper borders glow; the lower ones keep the sprite and hide it by alpha.
    if (border >= 3)
    {
        glow->SetAlpha(1.0f);
        glow->SetSpriteName(engine::Format("Season{0:00}_Bg_{1}", season, border));
    }
    else
        glow->SetAlpha(0.0f);
}

// The card has room for one perk, so only the first id of the list decides the icon. A null list
// and an empty one both hide the group.
void QeUIL_GameWaiting_Item::SetPerkIcon(const std::vector<int32_t>* perkIdList)
{
    if (perkIdList == nullptr || perkIdList->empty())
    {
        SetActive(_perkObj, false);
        return;
    }
    SetActive(_perkObj, true);
    if (const PerkData* perk = GameDB::TableOf(GameDB::perk).GetPerkData(perkIdList->front()))
        SetSprite(_perkIconSprite, perk->GetPerkIconName_Main());
}

void QeUIL_GameWaiting_Item::SetTitle(const ResearcherTitleType* title)
{
    if (title == nullptr || title->p_code < 1)
    {
        SetActive(_tournamentTitleObj, false);
        return;
    }
    SetActive(_tournamentTitleObj, true);
    SetSprite(_tournamentTitleSprite, title->p_texture);
    SetSprite(_tournamentTitleNameSprite, title->GetTitleLabelSpriteName());
}

void QeUIL_GameWaiting_Item::SetMatchingCard(const MatchingCardType* card)
{
    // Two steps can end in the default background: no valid card at all, or a card whose
    // background type the product table does not know.
    if (card == nullptr || card->p_code <= 0)
    {
        SetBackground(kDefaultBackground);
        return;
    }
    const BackgroundType* background = GameDB::TableOf(GameDB::product).FindBackground(card->p_backgroundType);
    SetBackground(background != nullptr ? "GoodsTex_Thum_" + background->p_texture : std::string(kDefaultBackground));
}

void QeUIL_GameWaiting_Item::SetBackground(const std::string& textureName)
{
    if (engine::ui::UITexture* background = _backgroundTexture.Get())
        background->SetMainTexture(QeResourceManager::Instance().LoadTexture(textureName, false));
}

// The number kept here, not the one in the copied record, decides which side the arrow's click
// moves the player to. It therefore has to be set again whenever the side shown changes.
void QeUIL_GameWaiting_Item::SetTeam(int32_t teamNumber)
{
    _teamNumber = teamNumber;
    if (engine::ui::UISprite* arrow = _teamChangeBtnTriangleSprite.Get())
        arrow->SetFlip(teamNumber == kRed ? engine::ui::Flip::Vertically : engine::ui::Flip::Nothing);
}

// Can be called before Init: the empty references make the calls on the children do nothing, and
// the flag check guards the rest. The tap handler stays wired, but with no character on the card
// OnClick_Btn returns at once.
void QeUIL_GameWaiting_Item::Clear()
{
    SetActive(_seasonObj, false);
    SetActive(_potentialObj, false);
    SetActive(_perkObj, false);
    SetActive(_tournamentTitleObj, false);
    SetActive(_riggedSpriteObj, false);
    SetActive(_teamObj, false);
    SetActive(_teamChangeBtnObj, false);
    SetText(_userNameLabel, std::string());
    SetText(_skinNameLabel, std::string());
    if (engine::ui::UITexture* picture = _characterTexture.Get())
        picture->SetMainTexture(nullptr);
    _hasCharacter = false;
    _needJoinEffect = false;
    _isOwner = false;
    if (_isInitialised)
    {
        // A join effect cut short would leave the card enlarged, so the scale goes back to 1 here.
        SetScale(1.0f);
        SetUpdateWanted(false);
    }
}

// Only the latest player to join gets the effect. A card without it is tappable at once, while one
// with it is wired by EndJoinEffect when the shrinking is over.
void QeUIL_GameWaiting_Item::ShowJoinEffect(bool isLastJoin)
{
    if (!isLastJoin)
    {
        WireTap();
        return;
    }
    SetScale(2.0f);
    _join_effect_startTime = engine::Time::GameTime();
    _needJoinEffect = true;
    SetUpdateWanted(true);
}

void QeUIL_GameWaiting_Item::Update()
{
    if (!_needJoinEffect)
    {
        SetUpdateWanted(false);
        return;
    }
    const double elapsed = engine::Time::GameTime() - _join_effect_startTime;
    if (elapsed >= _JOIN_EFFECT_DURATION)
    {
        EndJoinEffect();
        return;
    }
    // Shrinks evenly from 2 to 1: halfway through the duration the scale is 2 - 0.5 = 1.5. The
    // check above ends the effect at the full duration, so the scale never drops below 1 here.
    SetScale(2.0f - static_cast<float>(elapsed / _JOIN_EFFECT_DURATION));
}

void QeUIL_GameWaiting_Item::EndJoinEffect()
{
    _needJoinEffect = false;
    SetUpdateWanted(false);
    // The last frame before the end rarely lands exactly on the duration, so the final scale is
    // set outright.
    SetScale(1.0f);
    WireTap();
    if (QeUIL_GameWaiting* screen = Screen())
        screen->PlaySound(QeE_SOUND_FX_TYPE::WAITROOM_STAMP);
}

void QeUIL_GameWaiting_Item::SetScale(float scale)
{
    Owner()->SetLocalScale(engine::Vector3{scale, scale, scale});
}

// Runs after each join on a card that is reused for other players; the flag keeps the click from
// being registered more than once.
void QeUIL_GameWaiting_Item::WireTap()
{
    if (_isTapWired)
        return;
    _isTapWired = true;
    engine::Ref<QeUIL_GameWaiting_Item> self(this);
    (void)QeUIButton::EventClick(Owner(), [self] {
        if (QeUIL_GameWaiting_Item* item = self.Get())
            item->OnClick_Btn();
    });
}

// Asked twice for one kick, at the tap and again at the answer, so it reads the live screen state
// and caches nothing. The mode must allow kicks, and where it requires an owner the local player
// must be that owner. One's own card is refused, and so is any kick once the start was clicked,
// the countdown runs or the match has started.
bool QeUIL_GameWaiting_Item::IsAvailableBan(const std::string& nickname) const
{
    const QeUIL_GameWaiting* screen = Screen();
    if (screen == nullptr)
        return false;
    const PlayMode mode = screen->p_playMode();
    if (!PlayModeExtension::IsAvailableBan(mode))
        return false;
    if (PlayModeExtension::IsNecessaryCheckingOwner(mode) && !screen->p_isOwner())
        return false;
    if (nickname == LocalNickname() || screen->p_isClickedStart())
        return false;
    const QeE_STATE state = screen->p_waitRoomStatus();
    return state != QeE_STATE::COUNT_DOWN && state != QeE_STATE::START;
}

// Switches only the arrow. It sits inside the team group, so it stays invisible while SetData has
// that group hidden for a player without a side.
void QeUIL_GameWaiting_Item::ActiveChangeTeamBtn(bool isActive)
{
    SetActive(_teamChangeBtnObj, isActive);
}

void QeUIL_GameWaiting_Item::EnableBtn(bool isEnable)
{
    if (engine::ui::UIBoxCollider* tap = _collider2D.Get())
        tap->SetEnabled(isEnable);
}

void QeUIL_GameWaiting_Item::OnClick_Btn()
{
    if (!_hasCharacter || !IsAvailableBan(_character.userNickname))
        return;
    QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox();
    if (box == nullptr)
    {
        QeLogger::LogError("[QeUIL_GameWaiting_Item] no message box to ask for the kick");
        return;
    }
    engine::Ref<QeUIL_GameWaiting_Item> self(this);
    // Copied because the card may be cleared or given to another player while the box is open; the
    // request must name the player the question was about.
    const std::string nickname = _character.userNickname;
    box->ShowMessage(LocalizationDB::StringFormat("{0}(을)를 강퇴하시겠습니까?", nickname),
                     LocalizationDB::Dynamic("알림"), QeE_MESSAGE_BOX_TYPE::OK_CANCEL,
                     [self, nickname](QeE_MESSAGE_BOX_CONFIRM_TYPE answer)
                     {
                         if (answer != QeE_MESSAGE_BOX_CONFIRM_TYPE::OK)
                             return;
                         // The room may have moved on while the box was open: the rule is asked
                         // again, and the server judges the request.
                         QeUIL_GameWaiting_Item* item = self.Get();
                         Ingame_Socket* socket = Ingame_Socket::Instance();
                         if (item != nullptr && socket != nullptr && item->IsAvailableBan(nickname))
                             socket->UserBan(nickname);
                     });
}

void QeUIL_GameWaiting_Item::OnClick_Btn_ChangeTeam()
{
    QeUIL_GameWaiting* screen = Screen();
    if (screen == nullptr || !_hasCharacter)
        return;
    // Blue goes to red, and anything else goes to blue, a card whose side was never set included.
    const int32_t target = _teamNumber == kBlue ? kRed : kBlue;
    // The roster's records are shared: the side changes where the room keeps the player.
    const auto& roster = screen->p_joinedUserCharacters();
    const auto player = std::find_if(roster.begin(), roster.end(), [&](const auto& entry)
                                     { return entry != nullptr && entry->userNum == _character.userNum; });
    const auto onTarget = std::count_if(roster.begin(), roster.end(), [&](const auto& entry)
                                        { return entry != nullptr && entry->teamNumber == target; });
    // A side holds at most five: with four players there the move goes through, with five it is
    // refused. A player who has meanwhile left the roster is not found, and nothing changes.
    if (player == roster.end() || onTarget > 4)
        return;
    (*player)->teamNumber = target;
    // Lays the cards out again from the changed roster. Nothing is sent to the server from here.
    screen->InitUserListAtJoinRoom(roster, screen->ShownCells());
}

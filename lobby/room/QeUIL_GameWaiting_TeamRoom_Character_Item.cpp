/*
 * Fills one cell of a character list from a Character record and passes taps to the pick part
 * above it. _Init has to run first: it finds the widgets by child name and keeps them as Refs, and
 * code here that uses a widget directly checks Get() first, because a missing child leaves an
 * empty Ref. SetData stores its own copy of the record, then pushes it into the picture, stars,
 * focus frame and skin-grade frame; the tap handler and the getters read that copy. The selection
 * itself lives in the pick part, and the cell only compares its class with it.
 */
#include "lobby/room/QeUIL_GameWaiting_TeamRoom_Character_Item.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/room/QeUIL_GameWaitingPart_TeamRoom.h"
#include "lobby/room/TeamRoomCellLook.h"
#include "model/state/QeProductManager.h"
#include "ui/widgets/QeUIButton.h"

namespace M = Varnholt::Model;

namespace
{

// A missing child is logged and gives an empty Ref. A child that exists but lacks the component is
// not logged here. The parent must not be null, since the log line reads its name.
template <class T> engine::Ref<T> Find(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* child = QeObjectFinder::FindChild(parent, name);
    if (child == nullptr)
    {
        QeLogger::LogError("Not found child in " + parent->Name() + " : " + std::string(name));
        return {};
    }
    return engine::Ref<T>(child->GetComponent<T>());
}

engine::Ref<engine::SceneObject> FindObject(engine::SceneObject* parent, std::string_view name)
{
    // Unlike Find, this keeps the object itself, because the focus frame and the dead mark are
    // only switched on and off as a whole.
    engine::SceneObject* child = QeObjectFinder::FindChild(parent, name);
    if (child == nullptr)
        QeLogger::LogError("Not found child in " + parent->Name() + " : " + std::string(name));
    return engine::Ref<engine::SceneObject>(child);
}

} // namespace

std::unique_ptr<engine::Component> QeUIL_GameWaiting_TeamRoom_Character_Item::Clone() const
{
    auto copy = std::make_unique<QeUIL_GameWaiting_TeamRoom_Character_Item>(*this);
    // The copied record is dropped so that a new cell starts empty: its getters return 0 and a tap
    // does nothing until SetData runs.
    copy->_character.reset();
    return copy;
}

void QeUIL_GameWaiting_TeamRoom_Character_Item::_Init()
{
    engine::SceneObject* owner = Owner();
    // The click handler holds a Ref instead of a raw this, and its null check turns a tap into a
    // no-op once the cell is gone.
    engine::Ref<QeUIL_GameWaiting_TeamRoom_Character_Item> self(this);
    (void)QeUIButton::EventClick(owner,
                                 [self]
                                 {
                                     if (QeUIL_GameWaiting_TeamRoom_Character_Item* cell = self.Get())
                                         cell->OnClick_Btn();
                                 });
    _skinTexture = Find<engine::ui::UITexture>(owner, "Texture_Skin");
    _nameLabel = Find<engine::ui::UILabel>(owner, "Label_Name");
    _gradeGrid = Find<engine::ui::UIGrid>(owner, "Grid_Grade");
    _focusObj = FindObject(owner, "Sprite_Focus");
    _deadMark = FindObject(owner, "Sprite_DeadMark");
    // The mark's caption is the same for every character, so it is set once here; SetSkin later
    // only toggles the object around it.
    if (engine::SceneObject* mark = _deadMark.Get())
        if (auto* label = mark->GetComponentInChildren<engine::ui::UILabel>(true))
            label->SetText(LocalizationDB::Dynamic("사망"));
    _skinGradeBgSprite = Find<engine::ui::UISprite>(owner, "Sprite_Bg_SkinGrade");
    _skinGradeLineSprite = Find<engine::ui::UISprite>(owner, "Sprite_Bg_SkinGrade_Line");
    // Must follow the _skinTexture lookup above, as it works on the picture found there.
    TeamRoomCellLook::MakeMaskedPicture(_skinTexture.Get());
}

void QeUIL_GameWaiting_TeamRoom_Character_Item::SetData(const std::any& data)
{
    // DataAs gives null for data that is not a Character; the cell then keeps showing its previous
    // record.
    const M::Character* character = DataAs<M::Character>(data);
    if (character == nullptr)
        return;
    // Stored before the widgets are filled, because UpdateSkinGradeSprite below takes its skin
    // from _character and not from a parameter.
    _character = *character;
    if (engine::ui::UILabel* name = _nameLabel.Get())
        name->SetText(GameDB::TableOf(GameDB::character).GetCharacterName(character->characterClass));
    SetSkin(character->activeCharacterSkinType,
            character->characterPurchaseType != M::CharacterPurchaseType::NONE,
            character->characterStatus == M::CharacterStatus::DEAD);
    SetCharacterGrade(static_cast<int32_t>(character->characterGrade));
    // Focus is worked out again on each fill, so a cell that gets another character does not keep
    // the old frame. Without a pick part above, the cell is unfocused.
    const QeUIL_GameWaitingPart_TeamRoom* pick = Pick();
    OnFocus(pick != nullptr && pick->p_enterCharacterClass == character->characterClass);
    UpdateSkinGradeSprite();
}

void QeUIL_GameWaiting_TeamRoom_Character_Item::SetSkin(int32_t activeSkinType, bool isOwn, bool isDead)
{
    engine::ui::UITexture* picture = _skinTexture.Get();
    TeamRoomCellLook::ShowSkin(picture, activeSkinType);
    // An unowned character keeps its dead mark as it was: only an owned one can be dead.
    if (isOwn)
    {
        if (picture != nullptr)
            picture->SetGrey(isDead);
        if (engine::SceneObject* mark = _deadMark.Get())
            mark->SetActive(isDead);
    }
    else if (picture != nullptr)
        picture->SetGrey(true);
}

void QeUIL_GameWaiting_TeamRoom_Character_Item::SetCharacterGrade(int32_t grade)
{
    engine::ui::UIGrid* grid = _gradeGrid.Get();
    if (grid == nullptr)
        return;
    const std::vector<engine::SceneObject*> stars = grid->Owner()->Children();
    // With five stars and grade 3, indexes 0 to 2 are shown and 3 and 4 hidden. Grade 0 hides them
    // all, and a grade above the number of stars shows them all.
    for (size_t index = 0; index < stars.size(); ++index)
        stars[index]->SetActive(static_cast<int32_t>(index) < grade);
    // Laid out again only after the stars are switched, so that the grid works from the new set of
    // visible stars.
    grid->Reposition();
}

void QeUIL_GameWaiting_TeamRoom_Character_Item::OnFocus(bool isFocus)
{
    if (engine::SceneObject* focus = _focusObj.Get())
        focus->SetActive(isFocus);
}

void QeUIL_GameWaiting_TeamRoom_Character_Item::UpdateSkinGradeSprite()
{
    // Uses the stored record's skin, so a direct call to SetSkin with another skin does not change
    // what this frame shows.
    const int32_t skin = GetActiveSkinType();
    const bool animated = QeProductManager::Instance().IsActiveLive2D(skin);
    TeamRoomCellLook::ShowSkinGrade(_skinGradeBgSprite.Get(), _skinGradeLineSprite.Get(), skin, animated);
}

int32_t QeUIL_GameWaiting_TeamRoom_Character_Item::GetChracterClass() const
{
    // 0 stands for "no record yet", as in the two getters below.
    return _character ? _character->characterClass : 0;
}

int32_t QeUIL_GameWaiting_TeamRoom_Character_Item::GetActiveSkinType() const
{
    return _character ? _character->activeCharacterSkinType : 0;
}

int32_t QeUIL_GameWaiting_TeamRoom_Character_Item::GetCharacterGrade() const
{
    return _character ? static_cast<int32_t>(_character->characterGrade) : 0;
}

void QeUIL_GameWaiting_TeamRoom_Character_Item::OnClick_Btn()
{
    // The empty check has to come first, since the other two conditions read through _character.
    if (!_character || _character->characterPurchaseType == M::CharacterPurchaseType::NONE ||
        _character->characterStatus == M::CharacterStatus::DEAD)
        return;
    // The cell hands itself over and leaves its own focus frame alone; the frame changes through
    // OnFocus.
    if (QeUIL_GameWaitingPart_TeamRoom* pick = Pick())
        pick->SelectCharacter(this);
}

QeUIL_GameWaitingPart_TeamRoom* QeUIL_GameWaiting_TeamRoom_Character_Item::Pick() const
{
    return Owner()->GetComponentInParent<QeUIL_GameWaitingPart_TeamRoom>(true);
}

bool QeUIL_GameWaiting_TeamRoom_Character_Item::p_isFocused() const
{
    // Reads the frame's own active flag, so it tells what the cell shows, not what the pick part
    // has chosen.
    const engine::SceneObject* focus = _focusObj.Get();
    return focus != nullptr && focus->ActiveSelf();
}

bool QeUIL_GameWaiting_TeamRoom_Character_Item::p_isDeadMarkShown() const
{
    const engine::SceneObject* mark = _deadMark.Get();
    return mark != nullptr && mark->ActiveSelf();
}

bool QeUIL_GameWaiting_TeamRoom_Character_Item::p_isGrey() const
{
    // Grey alone does not tell why: SetSkin greys both an unowned and a dead character.
    const engine::ui::UITexture* picture = _skinTexture.Get();
    return picture != nullptr && picture->IsGrey();
}

int32_t QeUIL_GameWaiting_TeamRoom_Character_Item::p_shownGrade() const
{
    const engine::ui::UIGrid* grid = _gradeGrid.Get();
    if (grid == nullptr)
        return 0;
    // Counts the stars switched on, which can differ from GetCharacterGrade: a record of grade 6
    // in a grid of five stars gives 5 here.
    int32_t shown = 0;
    for (const engine::SceneObject* star : grid->Owner()->Children())
        shown += star->ActiveSelf() ? 1 : 0;
    return shown;
}

/*
 * Fills one reusable roster cell from a character record and opens the detail screen when it is
 * pressed. Each SetData wires the cell if needed, blanks it, and then switches on what the new
 * character calls for, so the later steps can rely on every mark starting hidden. Ownership, tags
 * and the entry character are read from the shared product and player state at that moment; the
 * cell does not follow later changes to them. The exception is a dead character's countdown, which
 * calls back into the cell when it ends.
 */
#include "lobby/characters/QeUIL_Character_Item.h"

#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "lobby/characters/QeUIL_CharacterDetail.h"
#include "lobby/characters/QeUIL_DeadMark.h"
#include "model/state/QePlayerInfo.h"
#include "model/state/QeProductManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace M = Varnholt::Model;

namespace
{

void Show(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    QeOverlayChildren::SetActive(object.Get(), shown);
}

} // namespace

// The copy starts blank: no child references, no data and not wired. Its first _Init therefore
// looks up its own children instead of sharing those of the cell it was cloned from.
std::unique_ptr<engine::Component> QeUIL_Character_Item::Clone() const
{
    return std::make_unique<QeUIL_Character_Item>();
}

void QeUIL_Character_Item::_Init()
{
    // SetData calls _Init each time, so this guard keeps a reused cell from registering its click
    // handler again and repeating the child lookups.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    // The handler holds a Ref and asks it for the cell at each click, so a click that arrives
    // after the cell is gone does nothing.
    const engine::Ref<QeUIL_Character_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_Character_Item* cell = self.Get())
                                         cell->OnClick_Btn();
                                 });
    auto object = [root](engine::Ref<engine::SceneObject>& ref, std::string_view name)
    { ref = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, name)); };
    object(_live, "Sprite_Live");
    object(_new, "Sprite_New");
    object(_update, "Sprite_Update");
    object(_easy, "Sprite_Easy");
    object(_discount, "Sprite_Discount");
    object(_have, "Have");
    object(_notHave, "NotHave");
    (void)QeOverlayChildren::Find(root, "Grid_Star", _stars);
    (void)QeOverlayChildren::Find(root, "Texture_Character", _texture);
    (void)QeOverlayChildren::Find(root, "Label_CharacterName", _name);
    object(_freeTrial, "Sprite_FreeTrial");
    if (engine::SceneObject* mark = QeOverlayChildren::Child(root, "Sprite_DeadMark"))
    {
        // A mark component already on the template's object is reused; one is added only when it
        // is absent, so the object does not end up with two countdowns.
        auto* deadMark = mark->GetComponent<QeUIL_DeadMark>();
        _deadMark = deadMark != nullptr ? deadMark : mark->AddComponent<QeUIL_DeadMark>();
    }
    object(_selected, "Sprite_Selected");
    (void)QeOverlayChildren::Find(root, "Sprite_Bg_SkinGrade", _gradeBg);
    (void)QeOverlayChildren::Find(root, "Sprite_Bg_SkinGrade_Line", _gradeLine);
}

// Returns the cell to its empty look before reuse. Whatever SetData switches on under a condition
// must be undone here, or it would show on the next character placed in the cell.
void QeUIL_Character_Item::Clear()
{
    if (engine::ui::UITexture* texture = _texture.Get())
    {
        texture->SetGrey(false);
        texture->SetMainTexture(nullptr);
    }
    if (engine::ui::UILabel* name = _name.Get())
        name->SetText(std::string());
    Show(_have, false);
    Show(_notHave, false);
    if (_stars)
        QeOverlayChildren::SetActive(_stars->Owner(), false);
    // Also drops the countdown's callback, so the previous character's revival does not report to
    // a cell that has moved on.
    if (QeUIL_DeadMark* mark = _deadMark.Get())
        mark->Reset();
    Show(_selected, false);
    Show(_live, false);
    Show(_new, false);
    Show(_update, false);
    Show(_easy, false);
    Show(_discount, false);
    Show(_freeTrial, false);
    if (_gradeBg)
        QeOverlayChildren::SetActive(_gradeBg->Owner(), false);
    if (_gradeLine)
        QeOverlayChildren::SetActive(_gradeLine->Owner(), false);
    // With no data held, OnClick_Btn ignores presses.
    _data.reset();
}

void QeUIL_Character_Item::SetData(const std::any& data)
{
    // Wiring comes first because Clear and everything after it work through the references found
    // there.
    _Init();
    Clear();
    const CharacterData* cell = DataAs<CharacterData>(data);
    if (cell == nullptr)
        return;
    _data = *cell;
    const M::Character& character = cell->character;
    const QeProductManager& catalogue = QeProductManager::Instance();
    const auto& owned = catalogue.GetOwnCharacterList();
    // Ownership is matched by class, not by characterNum, so a roster record counts as owned when
    // the player has a character of that class.
    const bool isOwn =
        std::any_of(owned.begin(), owned.end(),
                    [&](const M::Character& c) { return c.characterClass == character.characterClass; });
    const int skin = character.activeCharacterSkinType;
    if (engine::ui::UITexture* texture = _texture.Get())
        texture->SetMainTexture(CharacterDB::GetProfileSprite(skin));
    if (engine::ui::UILabel* name = _name.Get())
        name->SetText(GameDB::TableOf(GameDB::character).GetCharacterName(character.characterClass));
    const bool live2D = catalogue.IsActiveLive2D(skin);
    Show(_live, isOwn && live2D);
    Show(_have, isOwn);
    Show(_notHave, !isOwn);
    const bool trial = character.characterPurchaseType == M::CharacterPurchaseType::TRIAL;
    Show(_freeTrial, trial);
    engine::ui::UIGrid* stars = _stars.Get();
    const int grade = static_cast<int>(character.characterGrade);
    // Only an owned character gets stars; for others the row stays hidden as Clear left it. Grade
    // 3 shows children 0, 1 and 2 and hides the rest, while a trial character or a grade above 5
    // hides the whole row.
    if (isOwn && stars != nullptr)
    {
        const bool shown = grade <= 5 && !trial;
        QeOverlayChildren::SetActive(stars->Owner(), shown);
        if (shown)
        {
            engine::SceneObject* grid = stars->Owner();
            for (size_t i = 0; i < grid->ChildCount(); ++i)
                QeOverlayChildren::SetActive(grid->Child(i), static_cast<int>(i) < grade);
            // Laid out after the children are switched, so that the grid arranges the new set of
            // stars.
            stars->Reposition();
        }
    }
    const std::optional<engine::json::Instant> revival = character.GetFinishRevivalUTCTime();
    // Both the DEAD status and a revival instant are needed; a dead character without an instant
    // is drawn like a living one, as there is nothing to count down to.
    if (character.characterStatus == M::CharacterStatus::DEAD && revival)
    {
        if (engine::ui::UITexture* texture = _texture.Get())
            texture->SetGrey(true);
        if (stars != nullptr)
            QeOverlayChildren::SetActive(stars->Owner(), false);
        if (QeUIL_DeadMark* mark = _deadMark.Get())
        {
            const engine::Ref<QeUIL_Character_Item> self(this);
            const int characterClass = character.characterClass;
            mark->StartDeadMark(*revival,
                                [self, characterClass]
                                {
                                    // The player state is told first, whether or not the cell
                                    // still exists. The cell is then looked up and its class
                                    // compared, because it may be gone, empty or showing another
                                    // character by the time that call returns.
                                    QePlayerInfo::Instance().RevivalCharacter(characterClass);
                                    QeUIL_Character_Item* item = self.Get();
                                    if (item == nullptr || !item->_data ||
                                        item->_data->character.characterClass != characterClass)
                                        return;
                                    // Updates the cell's own copy of the record, which would
                                    // otherwise still say DEAD.
                                    item->_data->character.characterStatus = M::CharacterStatus::NORMAL;
                                    if (engine::ui::UITexture* texture = item->_texture.Get())
                                        texture->SetGrey(false);
                                });
        }
    }
    const M::NewProductLeagueType league = QePlayerInfo::Instance().IsHerbivoreLeague()
                                               ? M::NewProductLeagueType::HERBIVOROUS
                                               : M::NewProductLeagueType::CARNIVOROUS;
    // At most one of these three tags is shown, in this order: a character tagged both EASY and
    // NEW gets only the easy mark. The discount mark below is independent and can appear beside
    // any of them.
    if (catalogue.IsCheckCharacterTag(character, M::NewProductType::EASY, league))
        Show(_easy, true);
    else if (catalogue.IsCheckCharacterTag(character, M::NewProductType::UPDATED, league))
        Show(_update, true);
    else if (catalogue.IsCheckCharacterTag(character, M::NewProductType::NEW, league))
        Show(_new, true);
    Show(_discount, cell->promotion.has_value());
    const auto& user = QePlayerInfo::Instance().p_user();
    // Compared by characterNum, unlike the ownership test above, and left off when no user is
    // loaded.
    Show(_selected, user && user->activeCharacterNum == character.characterNum);
    const bool frame = CharacterDB::IsSkinGradeOverCommon(skin, live2D);
    if (_gradeBg)
        QeOverlayChildren::SetActive(_gradeBg->Owner(), frame);
    if (_gradeLine)
        QeOverlayChildren::SetActive(_gradeLine->Owner(), frame);
    if (frame)
    {
        // Sprite names are set only when the frame is shown; otherwise the old names stay on the
        // hidden sprites.
        if (engine::ui::UISprite* bg = _gradeBg.Get())
            bg->SetSpriteName(CharacterDB::GetSkinGradeBgSprite(skin, live2D));
        if (engine::ui::UISprite* line = _gradeLine.Get())
            line->SetSpriteName(CharacterDB::GetSkinGradeLineSprite(skin, live2D));
    }
}

void QeUIL_Character_Item::OnClick_Btn()
{
    if (!_data)
        return;
    // Copied before the scene change, so nothing after it has to read the cell's data again.
    const int characterClass = _data->character.characterClass;
    QeUIManager& ui = QeUIManager::Instance();
    ui.SetReservationScene();
    ui.ChangeScene(QeE_UI_SCENE::L_Character_Detail, QeE_UI_PART::None);
    // The detail screen is fetched only after the change to its scene and told the class last; if
    // there is none, the selection is skipped.
    if (QeUIL_CharacterDetail* detail = ui.p_characterDetailUI())
        detail->SelectCharacter(characterClass, false, true);
}

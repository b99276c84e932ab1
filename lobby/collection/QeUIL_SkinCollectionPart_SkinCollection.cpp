/*
 * Builds the list of non-default skins with one sublist per grade, shows one of them in a scroll
 * view and previews the selected skin. _ChangePart fills the lists when they are empty, refreshes
 * the entries and calls SetUI, which drops the selection. The first cell to receive data then
 * selects itself through SetSkinViewUI, and that fills the preview. The part remembers the
 * selection by entry number as well as by cell, because cells are given new entries over time.
 * Entry numbers start at 1, and 0 means nothing is selected.
 */
#include "lobby/collection/QeUIL_SkinCollectionPart_SkinCollection.h"

#include "core/QeLogger.h"
#include "data/GameDB.h"
#include "data/tables/CharacterDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/tables/ProductDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/platform/Random.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "match/presentation/Live2DScripts.h"
#include "match/presentation/SkinRenderer.h"
#include "model/state/QeInvenManager.h"
#include "model/state/QePlayerInfo.h"
#include "resources/QeResourceManager.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <map>

using Grade = CharacterSkinData::QeE_GRADE;
using Situation = QeE_CHARACTER_SITUATION;

namespace
{

// A label that was not found in Create is skipped quietly.
void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// "[ffb156]{owned}[-] / {total}".
std::string CountText(const std::vector<QeSkinCollectionData>& list)
{
    // With 3 owned entries of 10 the text is "[ffb156]3[-] / 10". Entries are counted, not skins,
    // so a skin listed twice counts twice.
    const auto owned = std::count_if(list.begin(), list.end(),
                                     [](const QeSkinCollectionData& entry) { return entry.p_isHaveSkin(); });
    return "[ffb156]" + std::to_string(owned) + "[-] / " + std::to_string(list.size());
}

struct GradeTab
{
    const char* object;
    Grade grade;
};
// "Tab_C" lists the Common skins, gathered like the other grades; the all tab lists everything.
constexpr GradeTab kGradeTabs[] = {
    {"Tab_C", Grade::Common}, {"Tab_UC", Grade::Uncommon}, {"Tab_R", Grade::Rare},
    {"Tab_E", Grade::Epic},   {"Tab_L", Grade::Legend},    {"Tab_All", Grade::None},
};

} // namespace

std::array<int32_t, 6>& QeUIL_SkinCollectionPart_SkinCollection::VoiceOrder()
{
    // A function-local static returned by reference: it is set up on the first call, shared by all
    // instances of the part, and keeps its shuffled order between calls and visits.
    static std::array<int32_t, 6> voiceGroup{
        static_cast<int32_t>(Situation::ABILITY), static_cast<int32_t>(Situation::LOSE),
        static_cast<int32_t>(Situation::MEET),    static_cast<int32_t>(Situation::SELECT),
        static_cast<int32_t>(Situation::START),   static_cast<int32_t>(Situation::WIN)};
    return voiceGroup;
}

void QeUIL_SkinCollectionPart_SkinCollection::Create()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Count", _lblCount);
    (void)QeOverlayChildren::Find(root, "Label_SkinName", _lblSkinName);
    (void)QeOverlayChildren::Find(root, "Sprite_SkinViewBg", _sprSkinViewBG);
    (void)QeOverlayChildren::Find(root, "Sprite_SkinViewBg_02", _sprSkinViewBG_2);
    // The object searched here lies under the renderer and is where SetSkinViewUI looks for the
    // running effect. The "Sprite_Live2D" object found next is merely the marker switched on for
    // animated entries.
    if (SkinRenderer* renderer = QeOverlayChildren::Find(root, "UIL_SkinRenderer", _renderer))
        _goLive2D = engine::Ref<engine::SceneObject>(QeObjectFinder::FindChild(renderer->Owner(), "Live2D"));
    _goSkinViewLive2D = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_Live2D"));
    // Captured by the button callbacks, which check it before touching the part.
    const engine::Ref<QeUIL_SkinCollectionPart_SkinCollection> self(this);
    for (const GradeTab& tab : kGradeTabs)
    {
        const Grade grade = tab.grade;
        (void)QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_SkinCollectionSkinCollection, root, tab.object,
                                        [self, grade]
                                        {
                                            auto* part = self.Get();
                                            if (part == nullptr)
                                                return;
                                            // Grade::None belongs to the all tab and takes the
                                            // full list; the other tabs pick theirs through
                                            // p_listGradeSkin.
                                            if (grade == Grade::None)
                                                part->SetUI(part->_listAllGradeSkin);
                                            else
                                                part->SetUI(std::shared_ptr<const Entries>(
                                                    part->_listAllGradeSkin, &part->p_listGradeSkin(grade)));
                                        });
    }
    (void)QeUIButton::EventClick(root, "Tex_RendererSkin",
                                 [self]
                                 {
                                     if (auto* part = self.Get())
                                         part->OnClick_Btn_CharacterView();
                                 });
    if (QeUIScrollView* view = QeOverlayChildren::Find(root, "ScrollView", _scr))
    {
        if (auto cell = QeResourceManager::Instance().LoadPrefab("UIL_SkinCollection_SkinItem",
                                                                 QeE_PRELOAD_TYPE::None))
            view->SetPrefab(std::shared_ptr<const engine::ObjectTemplate>(std::move(cell)));
        else
            QeLogger::LogError("[QeUIL_SkinCollectionPart_SkinCollection] the cell template "
                               "UIL_SkinCollection_SkinItem is missing");
    }
}

const QeUIL_SkinCollectionPart_SkinCollection::Entries&
QeUIL_SkinCollectionPart_SkinCollection::p_listGradeSkin(Grade grade) const
{
    // Returns a reference to a list that is refilled and emptied in place, so its contents change
    // with SetSkinDB and Clear. Grades without a list of their own, None included, fall back to
    // the full list.
    switch (grade)
    {
    case Grade::Common:
        return *_listCGradeSkin;
    case Grade::Uncommon:
        return *_listUCGradeSkin;
    case Grade::Rare:
        return *_listRGradeSkin;
    case Grade::Epic:
        return *_listEGradeSkin;
    case Grade::Legend:
        return *_listLGradeSkin;
    default:
        return *_listAllGradeSkin;
    }
}

void QeUIL_SkinCollectionPart_SkinCollection::_ChangePart()
{
    // The full list stands for all six: they are filled and cleared together, so if it has entries
    // the others are up to date too.
    if (_listAllGradeSkin->empty())
    {
        SetSkinDB();
        // Must come before SetUI, which counts the owned entries for the label.
        RefreshList();
    }
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_SkinCollectionSkinCollection, "Tab_All");
    // Entering the part shows everything and drops the former selection, even when the lists were
    // kept.
    SetUI(_listAllGradeSkin);
    if (QeUIScrollView* view = _scr.Get())
        view->RePosition();
}

void QeUIL_SkinCollectionPart_SkinCollection::SetSkinDB()
{
    const ProductDB& products = GameDB::TableOf(GameDB::product);
    const IlvennePassDB& pass = GameDB::TableOf(GameDB::ilvennePass);
    Entries made;
    // Incremented before use, so the first entry gets 1 and none gets 0, the value that marks an
    // empty selection.
    int32_t index = 0;
    for (const CharacterSkinData& skin : GameDB::TableOf(GameDB::character).GetCharacterSkinList())
    {
        if (skin.p_defaultSkin())
            continue;
        made.emplace_back(++index, skin, false);
        // A skin can give up to three entries: the plain one, one more if the product table has a
        // ticket for it and one more if the pass table does. They share the skin code but get
        // separate numbers, for example 1, 2 and 3, which is how the selection tells them apart.
        if (skin.p_existLive2D() && products.IsSkinWithTicket(skin.p_skinCode()))
            made.emplace_back(++index, skin, true);
        if (skin.p_existLive2D() && pass.IsSkinWithTicket(skin.p_skinCode()))
            made.emplace_back(++index, skin, true);
    }
    // Grouped by class in the order the table first names each; by grade within a group, equal
    // grades in table order.
    std::vector<int32_t> classOrder;
    std::map<int32_t, Entries> groups;
    for (QeSkinCollectionData& entry : made)
    {
        const int32_t characterClass = entry.p_data().p_characterClass();
        // Tested before groups[] is used, since that operator creates the missing group. The
        // separate order list is needed because std::map runs by key: classes met as 5, 2, 5 are
        // kept as 5, 2, where the map alone would give 2, 5.
        if (!groups.contains(characterClass))
            classOrder.push_back(characterClass);
        groups[characterClass].push_back(std::move(entry));
    }
    Entries all, uc, r, e, l, c;
    for (int32_t characterClass : classOrder)
    {
        Entries& group = groups[characterClass];
        std::stable_sort(group.begin(), group.end(),
                         [](const QeSkinCollectionData& a, const QeSkinCollectionData& b)
                         { return a.p_grade() < b.p_grade(); });
        for (const QeSkinCollectionData& entry : group)
        {
            // Entries are copied into the full list and into their grade's list, which is why
            // RefreshList has to go through all six.
            all.push_back(entry);
            switch (entry.p_grade())
            {
            case Grade::Uncommon:
                uc.push_back(entry);
                break;
            case Grade::Rare:
                r.push_back(entry);
                break;
            case Grade::Epic:
                e.push_back(entry);
                break;
            case Grade::Legend:
                l.push_back(entry);
                break;
            case Grade::Common:
                c.push_back(entry);
                break;
            // An entry of any other grade appears in the full list alone.
            default:
                break;
            }
        }
    }
    *_listAllGradeSkin = std::move(all);
    *_listUCGradeSkin = std::move(uc);
    *_listRGradeSkin = std::move(r);
    *_listEGradeSkin = std::move(e);
    *_listLGradeSkin = std::move(l);
    *_listCGradeSkin = std::move(c);
}

void QeUIL_SkinCollectionPart_SkinCollection::RefreshList()
{
    // The shared pointers are copied into the loop, not the lists, so the refresh changes the
    // entries the part really holds.
    for (const auto& list : {_listAllGradeSkin, _listUCGradeSkin, _listRGradeSkin, _listEGradeSkin,
                             _listLGradeSkin, _listCGradeSkin})
        for (QeSkinCollectionData& entry : *list)
            entry.RefreshData();
}

void QeUIL_SkinCollectionPart_SkinCollection::SetUI(const std::shared_ptr<const Entries>& list)
{
    // The selection has to be emptied before the view gets its data: a cell being filled selects
    // itself only if it finds no selected cell and number 0.
    _selectSkinItem = engine::Ref<QeUIL_SkinCollection_Item>();
    _selectSkinItemIndex = 0;
    SetText(_lblCount, CountText(*list));
    if (QeUIScrollView* view = _scr.Get())
        view->SetData(list, false);
}

void QeUIL_SkinCollectionPart_SkinCollection::SetSkinViewUI(QeUIL_SkinCollection_Item* item)
{
    if (item == nullptr || !item->p_data())
        return;
    const QeSkinCollectionData& entry = *item->p_data();
    // Picking the shown entry again stops here, so the renderer does not load it a second time.
    // The numbers are compared instead of skin codes because the plain and the animated entry of a
    // skin share the code.
    if (_selectSkinItemIndex != 0 && _selectSkinItemIndex == entry.p_index())
        return;
    // The former cell may be gone, or may be this same cell filled with another entry; in both
    // cases there is nothing to switch off.
    if (QeUIL_SkinCollection_Item* previous = _selectSkinItem.Get(); previous != nullptr && previous != item)
        previous->SelectUI(false);
    _selectSkinItem = engine::Ref<QeUIL_SkinCollection_Item>(item);
    _selectSkinItemIndex = entry.p_index();
    // Code and class are stored apart from the cell, so a tap on the preview still finds the right
    // voice after the cell has been reused.
    _selectSkinItemCode = entry.p_data().p_skinCode();
    _selectSkinItemCharacterClass = entry.p_data().p_characterClass();
    const bool animated = entry.IsLive2DEntry();
    SetText(_lblSkinName, LocalizationDB::CharacterSkinName(_selectSkinItemCode));
    const std::string background = CharacterDB::GetSkinGradeBigBgSprite(entry.p_grade());
    if (engine::ui::UISprite* bg = _sprSkinViewBG.Get())
        bg->SetSpriteName(background);
    if (engine::ui::UISprite* bg = _sprSkinViewBG_2.Get())
        bg->SetSpriteName(background);
    if (SkinRenderer* renderer = _renderer.Get())
    {
        renderer->ClearSkin();
        renderer->SetSkin(_selectSkinItemCode, animated, false, true);
    }
    QeOverlayChildren::SetActive(_goSkinViewLive2D.Get(), animated);
    // Forgotten on each new selection, so a plain skin does not keep the effect of the animated
    // one shown before it.
    _riggedEffect = engine::Ref<Live2D_Effect>();
    if (!animated)
        return;
    // Runs after SetSkin has set up the renderer. Inactive children are passed over, and the
    // search ends at the first active child that has an effect in its hierarchy.
    if (engine::SceneObject* live = _goLive2D.Get())
        for (size_t i = 0; i < live->ChildCount(); ++i)
        {
            engine::SceneObject* child = live->Child(i);
            if (child == nullptr || !child->ActiveSelf())
                continue;
            if (auto* effect = child->GetComponentInChildren<Live2D_Effect>())
            {
                _riggedEffect = engine::Ref<Live2D_Effect>(effect);
                effect->PartsOnOff(true);
                break;
            }
        }
}

void QeUIL_SkinCollectionPart_SkinCollection::OnClick_Btn_CharacterView()
{
    if (SkinRenderer* renderer = _renderer.Get())
        renderer->PlayMotion_Touch();
    std::array<int32_t, 6>& order = VoiceOrder();
    // Reshuffled at the start of each round. The array holds six different situations and swapping
    // only reorders them, so a round of six taps plays each once; the last of one round may still
    // come first in the next.
    if (_playSoundCount == 0)
    {
        engine::IRandom& random = *engine::Services::Random();
        for (int i = 0; i < 6; ++i)
            std::swap(order[i], order[random.Range(0, 6)]);
    }
    const QeInvenManager* inven = QePlayerInfo::Instance().p_invenManager().get();
    QeSoundManager::Instance().PlayVoice(
        QeE_VOICE_TYPE::CHARACTER, _selectSkinItemCharacterClass,
        static_cast<Situation>(order[_playSoundCount]),
        inven != nullptr ? inven->GetVoicePack(_selectSkinItemCharacterClass) : std::string(), false);
    // Counts 0 to 5 and wraps: after the sixth tap, (5 + 1) % 6 is 0, which triggers the next
    // shuffle.
    _playSoundCount = (_playSoundCount + 1) % 6;
}

void QeUIL_SkinCollectionPart_SkinCollection::Clear()
{
    // The vectors are emptied but the shared pointers stay set, as the other methods dereference
    // them unchecked. An empty full list is also the sign for _ChangePart to build the data again.
    for (const auto& list : {_listAllGradeSkin, _listUCGradeSkin, _listRGradeSkin, _listEGradeSkin,
                             _listLGradeSkin, _listCGradeSkin})
        list->clear();
    _selectSkinItem = engine::Ref<QeUIL_SkinCollection_Item>();
    // Back to 0 so that the first cell filled on the next visit selects itself. The voice round is
    // not reset and goes on where it stopped.
    _selectSkinItemIndex = 0;
    if (SkinRenderer* renderer = _renderer.Get())
        renderer->DeleteTexture();
    if (QeUIScrollView* view = _scr.Get())
        view->ClearData();
}

// ---- A skin cell ----

std::unique_ptr<engine::Component> QeUIL_SkinCollection_Item::Clone() const
{
    // Gives a blank cell on purpose: copied references would point at this cell's children, and a
    // copied _wired would stop _Init from finding the new ones.
    return std::make_unique<QeUIL_SkinCollection_Item>();
}

QeUIL_SkinCollectionPart_SkinCollection* QeUIL_SkinCollection_Item::Part() const
{
    // Climbs from the owner's parent to the nearest object carrying the part. A cell outside such
    // a hierarchy, or without an owner, gets null, and its callers then leave the part alone.
    for (engine::SceneObject* up = Owner() != nullptr ? Owner()->Parent() : nullptr; up != nullptr;
         up = up->Parent())
        if (auto* part = up->GetComponent<QeUIL_SkinCollectionPart_SkinCollection>())
            return part;
    return nullptr;
}

void QeUIL_SkinCollection_Item::_Init()
{
    // Called for each SetData, but the button must be hooked up once.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    const engine::Ref<QeUIL_SkinCollection_Item> self(this);
    (void)QeUIButton::EventClick(root, "Button",
                                 [self]
                                 {
                                     if (auto* cell = self.Get())
                                         cell->OnClick_Btn_Select();
                                 });
    (void)QeOverlayChildren::Find(root, "Textur_Skin", _texSkin);
    (void)QeOverlayChildren::Find(root, "Sprite_Grade", _sprGrade);
    (void)QeOverlayChildren::Find(root, "Sprite_GradeLine", _sprGradeLine);
    (void)QeOverlayChildren::Find(root, "Sprite_Live2D", _sprLive2D);
    _goDisble = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_Dimd"));
    _goSelect = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Sprite_SelectedLine"));
}

void QeUIL_SkinCollection_Item::SetData(const std::any& data)
{
    // Makes sure the widgets are found even if nobody initialised the cell beforehand.
    _Init();
    const QeSkinCollectionData* entry = DataAs<QeSkinCollectionData>(data);
    if (entry == nullptr)
    {
        // An empty entry makes later clicks return early, and SetSkinViewUI ignores such a cell as
        // well.
        _data.reset();
        return;
    }
    _data = *entry;
    // A reused cell may still wear the highlight of its former entry. It is taken off first and
    // put back at the end if the new entry is the selected one.
    SelectUI(false);
    const int32_t skinCode = entry->p_data().p_skinCode();
    if (engine::ui::UITexture* texture = _texSkin.Get())
        texture->SetMainTexture(CharacterDB::GetProfileSprite(skinCode));
    // Common skins have no grade frame: both sprites are hidden and their names are left
    // untouched.
    const bool frame = entry->p_grade() != Grade::Common;
    QeOverlayChildren::SetActive(_sprGrade, frame);
    QeOverlayChildren::SetActive(_sprGradeLine, frame);
    if (frame)
    {
        if (engine::ui::UISprite* grade = _sprGrade.Get())
            grade->SetSpriteName(CharacterDB::GetSkinGradeBgSprite(entry->p_grade()));
        if (engine::ui::UISprite* line = _sprGradeLine.Get())
            line->SetSpriteName(CharacterDB::GetSkinGradeLineSprite(entry->p_grade()));
    }
    QeOverlayChildren::SetActive(_sprLive2D, entry->p_data().p_existLive2D());
    // Whether the marker shows depends on the skin, whether it is grey on the entry, so two
    // entries of one skin can look different.
    if (engine::ui::UISprite* live = _sprLive2D.Get())
        live->SetGrey(entry->p_isSkinWithLive2dTicket());
    QeOverlayChildren::SetActive(_goDisble.Get(), !entry->p_isHaveSkin());
    QeUIL_SkinCollectionPart_SkinCollection* part = Part();
    if (part == nullptr)
        return;
    // Both conditions are needed. When the selected cell is gone but its number remains, something
    // is still selected, and a newly filled cell must not take its place. _data is already set
    // here, as the selection reads it.
    if (part->p_selectSkinItem() == nullptr && part->p_selectSkinItemIndex() == 0)
        OnClick_Btn_Select();
    // Brings the highlight back when the selected entry arrives in a different cell after
    // scrolling.
    if (part->p_selectSkinItemIndex() == entry->p_index())
        SelectUI(true);
}

void QeUIL_SkinCollection_Item::OnClick_Btn_Select()
{
    if (!_data)
        return;
    // The part goes first, as it takes the highlight off the former cell. If this entry is already
    // on show the part returns early, and the line after it still leaves the cell highlighted.
    if (QeUIL_SkinCollectionPart_SkinCollection* part = Part())
        part->SetSkinViewUI(this);
    SelectUI(true);
}

void QeUIL_SkinCollection_Item::SelectUI(bool on)
{
    QeOverlayChildren::SetActive(_goSelect.Get(), on);
}

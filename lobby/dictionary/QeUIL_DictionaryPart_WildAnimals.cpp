/*
 * Builds a grid of animal buttons and the popup that a button opens, both fed from the monster
 * table. A button hands over only a class number; the popup then looks up two rows for it, the
 * TARSK row that gives the animal its identity and the row of the map being viewed, which may be
 * absent. Opening and the arrows go through ChangeData, which accepts a class only if it has a
 * TARSK row, while the tabs go straight to SetUI to redraw the same class for the other map. The
 * drop cells receive their entries through the scroll view.
 */
#include "lobby/dictionary/QeUIL_DictionaryPart_WildAnimals.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/ItemDB.h"
#include "data/tables/MonsterDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/reflect/Enum.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "model/records/Goods.h"
#include "resources/sound/QeSoundManager.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIG_ToolTipBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/screens/QeUIPopupManager.h"
#include "ui/widgets/QeE_TOOGLE_GROUP.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"
#include "ui/widgets/QeUITabButton.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

namespace M = Varnholt::Model;

namespace
{

void SetText(const engine::Ref<engine::ui::UILabel>& label, const std::string& text)
{
    if (engine::ui::UILabel* widget = label.Get())
        widget->SetText(text);
}

// The number is padded to at least three digits and never cut: class 7 gives "MobFull_007", class
// 1234 gives "MobFull_1234".
std::string FullPictureName(int32_t monsterClass)
{
    char name[32];
    std::snprintf(name, sizeof(name), "MobFull_%03d", monsterClass);
    return name;
}

// The area sprites of a small map: every sprite below it named by a code of 1 or more (the first
// one of a code counts).
void CollectAreaSprites(engine::SceneObject* root, std::map<int32_t, engine::Ref<engine::ui::UISprite>>& map)
{
    if (root == nullptr)
        return;
    for (size_t i = 0; i < root->ChildCount(); ++i)
    {
        engine::SceneObject* child = root->Child(i);
        if (child == nullptr)
            continue;
        if (auto* sprite = child->GetComponent<engine::ui::UISprite>())
        {
            const std::string& name = child->Name();
            int32_t code = 0;
            // The whole name has to be a number: "12" gives 12, while "12a" stops at the letter,
            // so end falls short of the name's end and the sprite is left out. Leading zeros are
            // accepted, so "03" and "3" are the same code.
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), code);
            if (error == std::errc() && end == name.data() + name.size() && code >= 1 && !map.contains(code))
                map.emplace(code, engine::Ref<engine::ui::UISprite>(sprite));
        }
        // The search goes down into each child whether or not it has a sprite itself, and a child
        // is recorded before its own descendants, which decides the first one of a code.
        CollectAreaSprites(child, map);
    }
}

// Both the colour and the grey flag are set in either direction, so a call fully undoes the one
// before it and the sprites can be relit for each animal.
void Light(const engine::Ref<engine::ui::UISprite>& ref, bool lit)
{
    if (engine::ui::UISprite* sprite = ref.Get())
    {
        sprite->SetColor(lit ? engine::Color{} : engine::Color::Grey());
        sprite->SetGrey(!lit);
    }
}

} // namespace

// ---- The part ----

void QeUIL_DictionaryPart_WildAnimals::Create()
{
    (void)QeOverlayChildren::Find(Owner(), "Grid", _grid);
}

void QeUIL_DictionaryPart_WildAnimals::_ChangePart()
{
    if (_built)
        return;
    // The flag is set before the lookups below, so the body runs at most once, even when it
    // returns early.
    _built = true;
    engine::SceneObject* root = Owner();
    engine::SceneObject* template_ = QeOverlayChildren::Child(root, "WildAnimalsItem");
    if (template_ == nullptr)
        return;
    // The template stays hidden and serves only for cloning; this is why each clone is made with
    // active set to true.
    template_->SetActive(false);
    const std::vector<const MonsterData*> rows =
        GameDB::TableOf(GameDB::monster).FindClassAll(MapType::TARSK);
    if (rows.empty())
    {
        QeLogger::LogError("MonsterClassData List is null");
        return;
    }
    engine::ui::UIGrid* grid = _grid.Get();
    if (grid == nullptr)
        return;
    // The click handlers hold a Ref and test it before use instead of keeping a bare this. They
    // also keep the row pointer, so the rows of the monster table have to stay in place as long as
    // the buttons can be clicked.
    const engine::Ref<QeUIL_DictionaryPart_WildAnimals> self(this);
    QeUIManager& ui = QeUIManager::Instance();
    for (const MonsterData* row : rows)
    {
        engine::SceneObject* made = template_->Clone(
            grid->Owner(), {.name = "WildAnimalsItem_" + std::to_string(row->monsterClass), .active = true});
        made->SetLocalPosition({});
        (void)ui.SetUILabel(made, "Label_CharacterName", row->GetName(), false);
        if (engine::ui::UITexture* picture =
                ui.CreateTexture(made, "Texture_Character", FullPictureName(row->monsterClass)))
            picture->SetUVRect(row->GetTextureUVRect());
        (void)QeUIButton::EventClick(made,
                                     [self, row]
                                     {
                                         if (auto* part = self.Get())
                                             part->OnClick_Btn_Monster(row);
                                     });
    }
    // One layout pass after the loop places all the clones, which were each made at the local
    // origin.
    grid->Reposition();
}

void QeUIL_DictionaryPart_WildAnimals::OnClick_Btn_Monster(const MonsterData* data)
{
    if (data == nullptr)
        return;
    if (QeUIL_Dictionary_WildAnimalsPopup* popup = QeUIPopupManager::Instance().p_mobDetail())
        popup->SetData(data->monsterClass);
}

// ---- A drop cell ----

std::unique_ptr<engine::Component> QeUIL_Dictionary_WildAnimalsPopup_Item::Clone() const
{
    // The clone is a fresh component and not a copy of the members. Its _wired flag starts false,
    // so it binds to the widgets of its own cell instead of pointing at those of the source.
    return std::make_unique<QeUIL_Dictionary_WildAnimalsPopup_Item>();
}

void QeUIL_Dictionary_WildAnimalsPopup_Item::_Init()
{
    // SetData calls this each time a cell is filled, and the flag keeps a reused cell from getting
    // a further click handler each time.
    if (_wired)
        return;
    _wired = true;
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Texture_Icon", _texIcon);
    (void)QeOverlayChildren::Find(root, "Spr_RandomIcon", _sprIcon);
    (void)QeOverlayChildren::Find(root, "Label_Figure", _lblName);
    const engine::Ref<QeUIL_Dictionary_WildAnimalsPopup_Item> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (auto* cell = self.Get())
                                         cell->OnClick_Btn_Info();
                                 });
    _textSelect = LocalizationDB::Dynamic("DICTIONARY_WILDMONSTER_INFO_01");
    _textRandom = LocalizationDB::Dynamic("DICTIONARY_WILDMONSTER_INFO_02");
}

void QeUIL_Dictionary_WildAnimalsPopup_Item::SetData(const std::any& data)
{
    _Init();
    const InfoItemData* info = DataAs<InfoItemData>(data);
    if (info == nullptr)
    {
        _data.reset();
        return;
    }
    _data = *info;
    // The item pointer alone picks the look of the cell. With an item, the icon shows and the
    // tooltip text is the item's name; without one, the random sprite shows and the tooltip text
    // is the string prepared in SetDropList.
    const bool item = info->p_itemData != nullptr;
    QeOverlayChildren::SetActive(_sprIcon, !item);
    QeOverlayChildren::SetActive(_texIcon, item);
    // The null texture drops the picture left from an earlier use of the cell.
    if (engine::ui::UITexture* icon = _texIcon.Get())
        icon->SetMainTexture(item ? info->p_itemData->GetIconTexture() : nullptr);
    SetText(_lblName, item ? _textSelect : _textRandom);
    _contents = item ? info->p_itemData->GetItemName() : info->p_typeContents;
}

void QeUIL_Dictionary_WildAnimalsPopup_Item::OnClick_Btn_Info()
{
    if (QeUIG_ToolTipBox* tooltip = QeUIManager::Instance().p_tooltipBox())
        tooltip->ShowMessage(std::string(), _contents, Owner(), E_DIRECTION::Top, 0.0f, 0.0f);
}

// ---- The popup ----

void QeUIL_Dictionary_WildAnimalsPopup::_Awake()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Name", _lblName);
    (void)QeOverlayChildren::Find(root, "Label_Health", _lblHealth);
    (void)QeOverlayChildren::Find(root, "Label_Offence", _lblOffence);
    (void)QeOverlayChildren::Find(root, "Label_Defence", _lblDefence);
    (void)QeOverlayChildren::Find(root, "Label_MobContents", _lblDesc);
    (void)QeOverlayChildren::Find(root, "Label_AreaDesc", _lblAreaDesc);
    (void)QeOverlayChildren::Find(root, "Texture_Mob", _texMob);
    (void)QeOverlayChildren::Find(root, "ScrollView_Item", _scr);
    _goTarsk = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Tarsk"));
    _goRovev = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Rovev"));
    if (engine::SceneObject* cell = QeOverlayChildren::Child(root, "WildAnimalsItem"))
    {
        // The component is added only when the cell lacks one, and before SetPrefab, so that the
        // view receives a prefab that already carries it.
        if (cell->GetComponent<QeUIL_Dictionary_WildAnimalsPopup_Item>() == nullptr)
            (void)cell->AddComponent<QeUIL_Dictionary_WildAnimalsPopup_Item>();
        cell->SetActive(false);
        if (QeUIScrollView* view = _scr.Get())
            view->SetPrefab(cell);
    }
    const engine::Ref<QeUIL_Dictionary_WildAnimalsPopup> self(this);
    // Turns a member function into a click handler that does nothing once the Ref no longer yields
    // the popup; the arrows and the tabs share it.
    const auto click = [self](void (QeUIL_Dictionary_WildAnimalsPopup::*action)())
    {
        return [self, action]
        {
            if (auto* popup = self.Get())
                (popup->*action)();
        };
    };
    (void)QeUIButton::EventClick(root, "Button_Left",
                                 click(&QeUIL_Dictionary_WildAnimalsPopup::OnClick_Btn_Left));
    (void)QeUIButton::EventClick(root, "Button_Right",
                                 click(&QeUIL_Dictionary_WildAnimalsPopup::OnClick_Btn_Rigth));
    QeUIManager& ui = QeUIManager::Instance();
    if (engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Dictionary_MobArea, root, "Tab_Classic",
                                      click(&QeUIL_Dictionary_WildAnimalsPopup::OnClick_Tab_Classic)))
        (void)ui.SetUILabel(tab, "Label", std::string("LOBBY_START_MULTI_NAME_01"), true);
    if (engine::SceneObject* tab =
            QeUITabButton::EventClick(QeE_TOOGLE_GROUP::L_Dictionary_MobArea, root, "Tab_Team",
                                      click(&QeUIL_Dictionary_WildAnimalsPopup::OnClick_Tab_Tab_Team)))
        (void)ui.SetUILabel(tab, "Label", std::string("LOBBY_START_MULTI_NAME_02"), true);
    (void)ui.SetUILabel(root, "Label_Area", std::string("출몰지역"), true);
    (void)ui.SetUILabel(root, "Label_Item", std::string("DICTIONARY_WILDMONSTER_INFO_TITLE_01"), true);
    // _type starts as TARSK, so the count and the highest class are taken from the island rows.
    // The two differ when the numbering has gaps: classes 1, 2 and 5 give a count of 3 and a
    // highest class of 5.
    const std::vector<const MonsterData*> island = GameDB::TableOf(GameDB::monster).FindClassAll(_type);
    _monsterCount = static_cast<int>(island.size());
    _lastClass = 0;
    for (const MonsterData* row : island)
        _lastClass = std::max(_lastClass, row->monsterClass);
    CollectAreaSprites(_goTarsk.Get(), _dicMapTarsk);
    CollectAreaSprites(_goRovev.Get(), _dicMapRovev);
}

void QeUIL_Dictionary_WildAnimalsPopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it does not
    // convert: the caller must pack exactly an int32_t.
    const int32_t* mobClass = std::any_cast<int32_t>(&data);
    if (mobClass == nullptr || *mobClass == 0)
        return;
    // An animal opened from outside starts on the TARSK map, whichever map was viewed last.
    ChangeData(*mobClass, MapType::TARSK);
    (void)QeUITabButton::ActiveTabButtonUI(QeE_TOOGLE_GROUP::L_Dictionary_MobArea, "Tab_Classic");
}

void QeUIL_Dictionary_WildAnimalsPopup::ChangeData(int32_t mobClass, MapType type)
{
    // The lookup comes before any member is changed, so a refused class leaves _orgData, _data and
    // _index agreeing with what is on screen.
    const MonsterData* island = GameDB::TableOf(GameDB::monster).Find(mobClass, MapType::TARSK);
    // A class without an island row has nothing to show the page with; the page stays as it was.
    if (island == nullptr)
    {
        QeLogger::LogError("[QeUIL_Dictionary_WildAnimalsPopup] no island row of class " +
                           std::to_string(mobClass));
        return;
    }
    _orgData = island;
    SetUI(_orgData->monsterClass, type);
    // SetUI has just set _data and _index, so this has to follow it. The sound plays only if the
    // animal has a row for the chosen map; switching tabs calls SetUI directly and stays silent.
    if (_data != nullptr)
        QeSoundManager::Instance().PlayMonsterSound(_index, QeE_CHARACTER_SITUATION::MEET, false);
}

void QeUIL_Dictionary_WildAnimalsPopup::SetUI(int32_t mobClass, MapType type)
{
    // _orgData is set only by ChangeData, so a tab clicked before any animal was shown does
    // nothing.
    if (_orgData == nullptr)
        return;
    _data = GameDB::TableOf(GameDB::monster).Find(mobClass, type);
    _type = type;
    _index = mobClass;
    QeUIManager::Instance().CreateTexture(_texMob.Get(), FullPictureName(_orgData->monsterClass));
    SetText(_lblName, _orgData->GetName());
    SetText(_lblDesc, _orgData->GetDesc());
    // Without a row for this map the stats fall back to the island row, so the labels never keep
    // the numbers of the previous animal.
    const MonsterData& stats = _data != nullptr ? *_data : *_orgData;
    SetText(_lblOffence, std::to_string(stats.attack));
    SetText(_lblDefence, std::to_string(stats.defence));
    SetText(_lblHealth, std::to_string(stats.health));
    const auto& areas = type == MapType::TARSK ? _dicMapTarsk : _dicMapRovev;
    // Everything is lit first because the sprites still carry the last animal's state; the
    // branches below then grey all of them, some, or none.
    for (const auto& [code, sprite] : areas)
        Light(sprite, true);
    // Reads the _data assigned above, and runs before the early return so that an animal absent
    // from this map also gets its list replaced, by an empty one.
    SetDropList();
    QeOverlayChildren::SetActive(_goTarsk.Get(), type == MapType::TARSK);
    QeOverlayChildren::SetActive(_goRovev.Get(), type == MapType::ROVEV);
    if (_data == nullptr)
    {
        for (const auto& [code, sprite] : areas)
            Light(sprite, false);
        SetText(_lblAreaDesc, LocalizationDB::Dynamic("출현하지 않음"));
        return;
    }
    const std::string place = _data->monsterPlaceDesc();
    // Several fields give the wording for one place out of many, a single field the plain one.
    // With none, the place description stands alone and the whole map stays lit.
    const size_t fields = _data->appearFieldTypes.size();
    if (fields > 1)
        SetText(_lblAreaDesc, LocalizationDB::StringFormat("중에 한 곳에서 출현", place));
    else if (fields == 1)
        SetText(_lblAreaDesc, LocalizationDB::StringFormat("에 출현", place));
    else
        SetText(_lblAreaDesc, place);
    if (fields == 0)
        return;
    for (const auto& [code, sprite] : areas)
    {
        // The map keys are the codes read from the sprite names, compared here with the row's
        // field types: types 2 and 5 leave sprites 2 and 5 lit and grey the others.
        const bool appears = std::find(_data->appearFieldTypes.begin(), _data->appearFieldTypes.end(),
                                       code) != _data->appearFieldTypes.end();
        Light(sprite, appears);
    }
}

void QeUIL_Dictionary_WildAnimalsPopup::SetDropList()
{
    // A new list is made on each call and shared with the view, so the entries being shown are
    // replaced as a whole and not edited in place.
    auto list = std::make_shared<std::vector<QeUIL_Dictionary_WildAnimalsPopup_Item::InfoItemData>>();
    if (_data != nullptr)
    {
        const ItemDB& items = GameDB::TableOf(GameDB::item);
        for (const int32_t code : _data->fixedDropItem)
        {
            // Bound by reference because the cell keeps the item's address; a local copy would
            // leave that pointer dangling. A code of 0 in the result marks an item that was not
            // found.
            const ItemData& item = items.Find(code);
            list->push_back({item.code != 0 ? &item : nullptr, std::string()});
        }
        if (!_data->supplyBoxTypes.empty())
        {
            // All supply boxes share one cell at the end of the list. The line break goes before
            // each text except the first, so boxes A and B give "A\nB".
            std::string boxes;
            for (const M::SupplyBoxType box : _data->supplyBoxTypes)
            {
                if (box == M::SupplyBoxType::NONE)
                    continue;
                const std::string text = LocalizationDB::Dynamic(
                    "MonsterView/Item/" + std::string(engine::Enum<M::SupplyBoxType>::Name(box)));
                boxes += (boxes.empty() ? "" : "\n") + text;
            }
            list->push_back({nullptr, boxes});
        }
    }
    if (QeUIScrollView* view = _scr.Get())
    {
        view->SetData(
            std::shared_ptr<const std::vector<QeUIL_Dictionary_WildAnimalsPopup_Item::InfoItemData>>(list),
            false);
        view->RePosition();
    }
}

void QeUIL_Dictionary_WildAnimalsPopup::Step(int direction)
{
    // The ring runs from 1 to the highest island class; classes without an island row are passed
    // over, so a gap in the numbering neither stops the ring nor hides the classes after it.
    const int32_t last = std::max<int32_t>(_monsterCount, _lastClass);
    if (last <= 0)
        return;
    int32_t next = _index;
    const MonsterDB& table = GameDB::TableOf(GameDB::monster);
    // At most one full turn is made, so the loop ends even if no class has a row. With classes 1,
    // 2 and 5 the ring ends at 5: a step right from 2 passes 3 and 4 and lands on 5, and the next
    // one wraps to 1.
    for (int32_t tries = 0; tries < last; ++tries)
    {
        next += direction;
        if (next < 1)
            next = last;
        else if (next > last)
            next = 1;
        if (table.Find(next, MapType::TARSK) != nullptr)
        {
            ChangeData(next, _type);
            return;
        }
    }
}

void QeUIL_Dictionary_WildAnimalsPopup::OnClick_Btn_Left()
{
    Step(-1);
}

void QeUIL_Dictionary_WildAnimalsPopup::OnClick_Btn_Rigth()
{
    Step(+1);
}

void QeUIL_Dictionary_WildAnimalsPopup::OnClick_Tab_Classic()
{
    // Clicking the tab already in view does not redraw the page.
    if (_type != MapType::TARSK)
        SetUI(_index, MapType::TARSK);
}

void QeUIL_Dictionary_WildAnimalsPopup::OnClick_Tab_Tab_Team()
{
    // The class is kept even if it has no ROVEV row; SetUI then shows the island stats, a grey map
    // and no drops.
    if (_type != MapType::ROVEV)
        SetUI(_index, MapType::ROVEV);
}

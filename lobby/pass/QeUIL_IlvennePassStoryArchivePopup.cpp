/*
 * Lists the story chapters of one pass episode and plays the one that is tapped. Given the
 * player's progress, the popup picks the story rows out of the pass table, numbers them, marks
 * which are open by comparing points, and hands the list to its scroll view. Each row widget
 * copies what it needs from its entry, and a tap then either starts the chapter or explains which
 * step is still needed. The widgets are looked up in _Awake and _Init, which therefore have to run
 * before the data arrives.
 */
#include "lobby/pass/QeUIL_IlvennePassStoryArchivePopup.h"

#include "core/QeLogger.h"
#include "core/QeObjectFinder.h"
#include "data/GameDB.h"
#include "data/tables/IlvennePassDB.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "lobby/GuideSeams.h"
#include "lobby/pass/IlvennePassStoryTexts.h"
#include "ui/screens/QeE_MESSAGE_BOX_TYPE.h"
#include "ui/screens/QeUIG_MessageBox.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/QeUIScrollView.h"

namespace
{

// A missing child is logged and gives an empty Ref, so callers test Get() before use. A child that
// exists but lacks the component is not logged here.
template <class T> engine::Ref<T> ComponentUnder(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (object == nullptr)
    {
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("?")) +
                           " : " + std::string(name));
        return {};
    }
    return engine::Ref<T>(object->GetComponent<T>());
}

engine::Ref<engine::SceneObject> ObjectUnder(engine::SceneObject* parent, std::string_view name)
{
    engine::SceneObject* object = parent != nullptr ? QeObjectFinder::FindChild(parent, name) : nullptr;
    if (object == nullptr)
        QeLogger::LogError("Not found child in " + (parent != nullptr ? parent->Name() : std::string("?")) +
                           " : " + std::string(name));
    return engine::Ref<engine::SceneObject>(object);
}

} // namespace

// ---- One chapter ----

void QeUIL_IlvennePassStoryItem::_Init()
{
    // Rows are initialised again before each binding; the widgets are found and wired once.
    if (_chapterLabel.Get() != nullptr)
        return;
    engine::SceneObject* root = Owner();
    _dimmedObject = ObjectUnder(root, "Sprite_Dim");
    _arrowObject = ObjectUnder(root, "Sprite_Arrow");
    _chapterLabel = ComponentUnder<engine::ui::UILabel>(root, "Label_Chapter");
    _titleLabel = ComponentUnder<engine::ui::UILabel>(root, "Label_Title");
    // The click resolves the row through a Ref, so it is dropped when there is no row behind it.
    // What it opens comes from the fields of the latest binding, which is why one registration
    // serves all later bindings.
    const engine::Ref<QeUIL_IlvennePassStoryItem> self(this);
    (void)QeUIButton::EventClick(root,
                                 [self]
                                 {
                                     if (QeUIL_IlvennePassStoryItem* row = self.Get())
                                         row->OnClickItem();
                                 });
}

void QeUIL_IlvennePassStoryItem::SetData(const std::any& data)
{
    const QeIlvennePassStoryEntry* entry = DataAs<QeIlvennePassStoryEntry>(data);
    // Data of another type leaves the row's texts and its bound chapter as they were.
    if (entry == nullptr)
        return;
    // Dim and arrow are opposites: a closed chapter is dimmed and has no arrow, an open one the
    // reverse.
    if (engine::SceneObject* dim = _dimmedObject.Get())
        dim->SetActive(!entry->isOpen);
    if (engine::SceneObject* arrow = _arrowObject.Get())
        arrow->SetActive(entry->isOpen);
    if (engine::ui::UILabel* chapter = _chapterLabel.Get())
        chapter->SetText(LocalizationDB::StringFormat("ILVENNEPASS_STORY_COLLECTION_01", entry->chapter));
    if (engine::ui::UILabel* title = _titleLabel.Get())
        title->SetText(IlvennePassStoryTexts::ChapterTitle(entry->episode, entry->step));
    _bindEpisode = entry->episode;
    _bindStep = entry->step;
    _isOpen = entry->isOpen;
}

void QeUIL_IlvennePassStoryItem::OnClickItem()
{
    // A closed chapter still answers the tap, with a message built from its step number, and does
    // not reach the story player.
    if (!_isOpen)
    {
        if (QeUIG_MessageBox* box = QeUIManager::Instance().p_messageBox())
            box->ShowMessage(LocalizationDB::StringFormat("ILVENNEPASS_SP_02", _bindStep),
                             QeE_MESSAGE_BOX_TYPE::OK);
        return;
    }
    // Episode and step have to be positive to name a chapter; a zero or negative value ends the
    // tap without a message.
    if (_bindEpisode <= 0 || _bindStep <= 0)
        return;
    LobbyGuideSeams::Stories().PlayPassStory(_bindEpisode, _bindStep);
}

std::unique_ptr<engine::Component> QeUIL_IlvennePassStoryItem::Clone() const
{
    return std::make_unique<QeUIL_IlvennePassStoryItem>(*this);
}

// ---- The chapter list ----

std::vector<QeIlvennePassStoryEntry>
QeUIL_IlvennePassStoryArchivePopup::Entries(const IlvennePassProgress& progress)
{
    std::vector<QeIlvennePassStoryEntry> entries;
    // Rows are taken in the order the table returns them, and that order fixes the chapter
    // numbers.
    for (const IlvennePassData* row : GameDB::TableOf(GameDB::ilvennePass).GetEpisodeData(progress.episode))
    {
        // Steps with no goods or with another kind of reward are skipped and do not use up a
        // chapter number.
        if (row == nullptr || !row->goods ||
            row->goods->goodsType() != Varnholt::Model::GoodsType::ILVENNE_PASS_STORY)
            continue;
        // The chapter is the count of entries so far plus one, not the step: story rows at steps
        // 5, 10 and 15 become chapters 1, 2 and 3. Reaching the points exactly is enough, so a row
        // at 300 is open with 300 points and closed with 299.
        entries.push_back({.episode = progress.episode,
                           .step = row->step,
                           .chapter = static_cast<int32_t>(entries.size()) + 1,
                           .isOpen = progress.point >= row->point});
    }
    return entries;
}

void QeUIL_IlvennePassStoryArchivePopup::_Awake()
{
    engine::SceneObject* root = Owner();
    _titleLabel = ComponentUnder<engine::ui::UILabel>(root, "Label_Title");
    _descLabel = ComponentUnder<engine::ui::UILabel>(root, "Label_Desc");
    _scrollView = ComponentUnder<QeUIScrollView>(root, "ScrollView");
    SetCloseButton("Btn_Close");
}

void QeUIL_IlvennePassStoryArchivePopup::_SetData(const std::any& data)
{
    // The pointer form of any_cast gives null for another type instead of throwing, and the popup
    // then keeps its content. The result points into the passed data and is used only within this
    // call.
    const IlvennePassProgress* progress = std::any_cast<IlvennePassProgress>(&data);
    if (progress == nullptr)
        return;
    *_infoList = Entries(*progress);
    // The list is refilled before this call, so the view is given the entries of the current
    // episode.
    if (QeUIScrollView* view = _scrollView.Get())
        view->SetData(_infoList, true);
    if (engine::ui::UILabel* title = _titleLabel.Get())
        title->SetText(IlvennePassStoryTexts::EpisodeTitle(progress->episode));
    // The text key is built from the episode number: episode 3 looks up
    // "GoodsDesc/TICKET/ILVENNE_PASS_3", so a new episode needs its own text under that pattern.
    if (engine::ui::UILabel* desc = _descLabel.Get())
        desc->SetText(
            LocalizationDB::Dynamic(engine::Format("GoodsDesc/TICKET/ILVENNE_PASS_{0}", progress->episode)));
}

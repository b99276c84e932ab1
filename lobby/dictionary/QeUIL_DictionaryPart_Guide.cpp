/*
 * Builds the guide part and the background-story part, both of which list title buttons that open
 * a page view. A part's Create finds its widgets and readies its view; the first _ChangePart
 * clones the buttons from a template, and later visits keep them. A button hands its index or its
 * text to the view, which shows itself, cancels a fill in progress and starts a routine that fills
 * pooled blocks and then lays out the table. Back closes an open view first. The two halves use
 * separate classes but share the helpers at the top.
 */
#include "lobby/dictionary/QeUIL_DictionaryPart_Guide.h"

#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UITable.h"
#include "engine/ui/UITexture.h"
#include "ui/screens/QeOverlayChildren.h"
#include "ui/screens/QeUIManager.h"
#include "ui/widgets/QeUIButton.h"

namespace
{

// Gets the component or adds it. Null passes through, so the result of a failed child lookup can
// be handed in directly, as both Create methods do.
template <class T> T* Own(engine::SceneObject* object)
{
    if (object == nullptr)
        return nullptr;
    T* component = object->GetComponent<T>();
    return component != nullptr ? component : object->AddComponent<T>();
}

// Clones into an active object whatever the template's state, and puts it at the parent's origin;
// the container's Reposition has to place it afterwards.
engine::SceneObject* CloneUnder(engine::SceneObject* source, engine::SceneObject* parent,
                                const std::string& name)
{
    engine::SceneObject* made = source->Clone(parent, {.name = name, .active = true});
    made->SetLocalPosition({});
    return made;
}

// Lays out whichever container the object carries: a UIGrid if there is one, otherwise a UITable,
// otherwise nothing happens.
void Reposition(engine::SceneObject* grid)
{
    if (grid == nullptr)
        return;
    if (auto* layout = grid->GetComponent<engine::ui::UIGrid>())
        layout->Reposition();
    else if (auto* table = grid->GetComponent<engine::ui::UITable>())
        table->Reposition();
}

// Shows a text in a label, the label hidden when there is none.
void ShowText(const engine::Ref<engine::ui::UILabel>& ref, const std::string& text)
{
    engine::ui::UILabel* label = ref.Get();
    if (label == nullptr)
        return;
    label->SetText(text);
    QeOverlayChildren::SetActive(label->Owner(), !text.empty());
}

// An empty name drops the picture and hides the object, so a reused block keeps no image from its
// last page. Any other name is loaded through the UI manager and shown.
void ShowPicture(const engine::Ref<engine::ui::UITexture>& ref, const std::string& name)
{
    engine::ui::UITexture* texture = ref.Get();
    if (texture == nullptr)
        return;
    if (name.empty())
        texture->SetMainTexture(nullptr);
    else
        QeUIManager::Instance().CreateTexture(texture, name);
    QeOverlayChildren::SetActive(texture->Owner(), !name.empty());
}

} // namespace

// ---- Guide blocks and page view ----

void QeUIL_Dictionary_GuideDetailView_Item::Init()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Title", _lblTitle);
    (void)QeOverlayChildren::Find(root, "Label_Content", _lblContents);
    (void)QeOverlayChildren::Find(root, "Texture", _texImage);
    // The block's table sits on the block's own object, unlike the view's, which is a named child.
    // It may be absent, and Show then skips the layout.
    _tb = engine::Ref<engine::ui::UITable>(root->GetComponent<engine::ui::UITable>());
}

// Replaces the block's contents. An empty string hides that piece, so three empty strings blank
// the block. Stopping the previous routine keeps an older Show from running on beside the new one.
void QeUIL_Dictionary_GuideDetailView_Item::SetData(std::string title, std::string contents,
                                                    std::string iconName)
{
    StopAllRoutines();
    (void)StartRoutine(Show(std::move(title), std::move(contents), std::move(iconName)));
}

// The strings come by value so that the coroutine's frame owns them after SetData has returned.
engine::Routine QeUIL_Dictionary_GuideDetailView_Item::Show(std::string title, std::string contents,
                                                            std::string iconName)
{
    ShowText(_lblTitle, title);
    ShowText(_lblContents, contents);
    ShowPicture(_texImage, iconName);
    // The table is laid out a frame after the pieces were shown or hidden, and is looked up again
    // because it may have gone during the wait.
    co_await engine::NextFrame{};
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
}

void QeUIL_Dictionary_GuideDetailView::Init()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "ScrollView", _scr);
    (void)QeOverlayChildren::Find(root, "Table", _tb);
    const engine::Ref<QeUIL_Dictionary_GuideDetailView> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Close",
                                 [self]
                                 {
                                     if (auto* view = self.Get())
                                         view->Close();
                                 });
    if (engine::SceneObject* block = QeOverlayChildren::Child(root, "GuideItem"))
    {
        _goOrgItem = engine::Ref<engine::SceneObject>(block);
        (void)Own<QeUIL_Dictionary_GuideDetailView_Item>(block);
        block->SetActive(false);
    }
    // The view starts hidden; ShowRuleGuide and ShowGuide turn it on, and _OnBack reads this state
    // to tell whether a page is open.
    root->SetActive(false);
}

void QeUIL_Dictionary_GuideDetailView::CreateItem()
{
    engine::SceneObject* template_ = _goOrgItem.Get();
    engine::ui::UITable* table = _tb.Get();
    if (template_ == nullptr || table == nullptr)
        return;
    // The suffix is the pool size before the add, so the first block is GuideItem_0 and name and
    // position agree.
    engine::SceneObject* made =
        CloneUnder(template_, table->Owner(), "GuideItem_" + std::to_string(_listGuideItem.size()));
    auto* block = Own<QeUIL_Dictionary_GuideDetailView_Item>(made);
    // Init comes after cloning so that the block binds its own labels and not the template's.
    block->Init();
    _listGuideItem.emplace_back(block);
}

// number is the button's zero-based position in the rule list. A running routine is stopped first,
// since it may be waiting to fill the same blocks with another page.
void QeUIL_Dictionary_GuideDetailView::ShowRuleGuide(int number)
{
    Owner()->SetActive(true);
    StopAllRoutines();
    (void)StartRoutine(RuleBook(number));
}

void QeUIL_Dictionary_GuideDetailView::ShowGuide(std::string title, std::string contents)
{
    Owner()->SetActive(true);
    StopAllRoutines();
    (void)StartRoutine(SingleBlock(std::move(title), std::move(contents)));
}

void QeUIL_Dictionary_GuideDetailView::Close()
{
    // The blocks stay in the pool for the next page; closing hands them empty contents instead of
    // destroying them.
    for (const auto& block : _listGuideItem)
        if (auto* live = block.Get())
            live->SetData({}, {}, {});
    Owner()->SetActive(false);
}

// Table first, then the scroll view, so that the scroll position is reset against the new layout.
void QeUIL_Dictionary_GuideDetailView::Relayout()
{
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
    if (engine::ui::UIScrollView* scroll = _scr.Get())
        scroll->ResetPosition();
}

// Shows one rule page. The titles decide how many blocks are used, and a missing page or image
// counts as empty. With 3 titles, 2 pages and 5 pooled blocks, block 2 gets its title without
// text, and blocks 3 and 4 are blanked.
engine::Routine QeUIL_Dictionary_GuideDetailView::RuleBook(int number)
{
    const std::vector<std::string> titles = LocalizationDB::GetRuleBookTitles(number);
    const std::vector<std::string> images = LocalizationDB::GetRuleBookImages(number);
    const std::vector<std::string> pages = LocalizationDB::GetRuleBookPages(number);
    while (_listGuideItem.size() < titles.size() && _goOrgItem)
        CreateItem();
    // New blocks get a frame before they are filled; the second wait below puts the view's layout
    // after the filling.
    co_await engine::NextFrame{};
    for (size_t i = 0; i < _listGuideItem.size(); ++i)
    {
        // A block may have gone during the wait. It is skipped rather than erased, so the others
        // still match their titles by index.
        QeUIL_Dictionary_GuideDetailView_Item* block = _listGuideItem[i].Get();
        if (block == nullptr)
            continue;
        if (i < titles.size())
            block->SetData(titles[i], i < pages.size() ? pages[i] : std::string(),
                           i < images.size() ? images[i] : std::string());
        else
            block->SetData({}, {}, {});
    }
    co_await engine::NextFrame{};
    Relayout();
}

// Shows a guide in the first block alone. The pool may hold more blocks from a rule page, so they
// are all blanked before the first is filled; the reverse order would wipe the new text.
engine::Routine QeUIL_Dictionary_GuideDetailView::SingleBlock(std::string title, std::string contents)
{
    if (_listGuideItem.empty())
        CreateItem();
    for (const auto& block : _listGuideItem)
        if (auto* live = block.Get())
            live->SetData({}, {}, {});
    if (!_listGuideItem.empty())
        if (auto* first = _listGuideItem.front().Get())
            first->SetData(title, contents, {});
    co_await engine::NextFrame{};
    Relayout();
}

// ---- The guide part ----

void QeUIL_DictionaryPart_Guide::Create()
{
    engine::SceneObject* root = Owner();
    _goOrgBtnGuideItem = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Btn_GuideItem"));
    _gdRule = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Grid_Rule"));
    _gdGuide = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Grid_Guide"));
    if (auto* view = Own<QeUIL_Dictionary_GuideDetailView>(QeOverlayChildren::Child(root, "GuideDetailView")))
    {
        _detialView = engine::Ref<QeUIL_Dictionary_GuideDetailView>(view);
        view->Init();
    }
}

void QeUIL_DictionaryPart_Guide::_ChangePart()
{
    // Builds once: a second visit would otherwise clone another set of buttons beside the first.
    // The titles and guide texts therefore stay those read on the first visit.
    if (_built)
        return;
    _built = true;
    engine::SceneObject* root = Owner();
    QeUIManager& ui = QeUIManager::Instance();
    (void)ui.SetUILabel(root, "Label_Rule", std::string("lobby_scenario/main_menu/faq"), true);
    (void)ui.SetUILabel(root, "Label_Guide", std::string("lobby_scenario/main_menu/beginner"), true);
    _listRuleTitle = LocalizationDB::GetScenerioSelect(RULE_TITLE_KEY);
    _listGuideTitle = LocalizationDB::GetScenerioSelect(GUIDE_TITLE_KEY);
    engine::SceneObject* template_ = _goOrgBtnGuideItem.Get();
    // The handlers capture the view's Ref, not this part, and test it at tap time, so a button
    // without a view does nothing.
    const engine::Ref<QeUIL_Dictionary_GuideDetailView> view = _detialView;
    if (template_ != nullptr)
    {
        for (size_t i = 0; i < _listRuleTitle.size() && _gdRule; ++i)
        {
            engine::SceneObject* made = CloneUnder(template_, _gdRule.Get(), "Btn_Rule_" + std::to_string(i));
            (void)ui.SetUILabel(made, "Label", _listRuleTitle[i], false);
            // The position in the title list doubles as the rule page number: button 2 asks for
            // page 2.
            const int number = static_cast<int>(i);
            (void)QeUIButton::EventClick(made,
                                         [view, number]
                                         {
                                             if (auto* page = view.Get())
                                                 page->ShowRuleGuide(number);
                                         });
        }
        for (size_t i = 0; i < _listGuideTitle.size() && _gdGuide; ++i)
        {
            engine::SceneObject* made =
                CloneUnder(template_, _gdGuide.Get(), "Btn_Guide_" + std::to_string(i));
            (void)ui.SetUILabel(made, "Label", _listGuideTitle[i], false);
            // Unlike a rule page, a guide's text is read now and copied into the handler with its
            // title. Guide 2 uses the text found under "2".
            const std::string title = _listGuideTitle[i];
            const std::string text = LocalizationDB::GetGuideText(std::to_string(i));
            (void)QeUIButton::EventClick(made,
                                         [view, title, text]
                                         {
                                             if (auto* page = view.Get())
                                                 page->ShowGuide(title, text);
                                         });
        }
        // Hidden after both loops, since rule and guide buttons share this template; the clones
        // are made active and stay visible.
        template_->SetActive(false);
    }
    Reposition(_gdRule.Get());
    Reposition(_gdGuide.Get());
}

// Returns true when it closed an open page and false when there was none to close, so the caller
// can tell whether the press was used.
bool QeUIL_DictionaryPart_Guide::_OnBack()
{
    QeUIL_Dictionary_GuideDetailView* view = _detialView.Get();
    if (view == nullptr || !view->Owner()->ActiveSelf())
        return false;
    view->Close();
    return true;
}

// ---- Background blocks and page view ----

void QeUIL_Dictionary_ResearchBackgroundDetailView_Item::Init()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "Label_Content", _lblContents);
    (void)QeOverlayChildren::Find(root, "Texture", _texImage);
    _tb = engine::Ref<engine::ui::UITable>(root->GetComponent<engine::ui::UITable>());
}

// A page here is either text or a picture, so Chapter passes one of the two empty and that piece
// is hidden.
void QeUIL_Dictionary_ResearchBackgroundDetailView_Item::SetData(std::string contents, std::string iconName)
{
    StopAllRoutines();
    (void)StartRoutine(Show(std::move(contents), std::move(iconName)));
}

engine::Routine QeUIL_Dictionary_ResearchBackgroundDetailView_Item::Show(std::string contents,
                                                                         std::string iconName)
{
    ShowText(_lblContents, contents);
    ShowPicture(_texImage, iconName);
    co_await engine::NextFrame{};
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
}

void QeUIL_Dictionary_ResearchBackgroundDetailView::Init()
{
    engine::SceneObject* root = Owner();
    (void)QeOverlayChildren::Find(root, "ScrollView", _scr);
    (void)QeOverlayChildren::Find(root, "Table", _tb);
    const engine::Ref<QeUIL_Dictionary_ResearchBackgroundDetailView> self(this);
    (void)QeUIButton::EventClick(root, "Btn_Close",
                                 [self]
                                 {
                                     if (auto* view = self.Get())
                                         view->Close();
                                 });
    // The template carries the block component and stays hidden; CreateItem clones it and runs
    // Init on the clone.
    if (engine::SceneObject* block = QeOverlayChildren::Child(root, "ResearchBackground_Item"))
    {
        _goOrgItem = engine::Ref<engine::SceneObject>(block);
        (void)Own<QeUIL_Dictionary_ResearchBackgroundDetailView_Item>(block);
        block->SetActive(false);
    }
    root->SetActive(false);
}

void QeUIL_Dictionary_ResearchBackgroundDetailView::CreateItem()
{
    engine::SceneObject* template_ = _goOrgItem.Get();
    engine::ui::UITable* table = _tb.Get();
    if (template_ == nullptr || table == nullptr)
        return;
    engine::SceneObject* made = CloneUnder(
        template_, table->Owner(), "ResearchBackground_Item_" + std::to_string(_listGuideItem.size()));
    auto* block = Own<QeUIL_Dictionary_ResearchBackgroundDetailView_Item>(made);
    block->Init();
    _listGuideItem.emplace_back(block);
}

void QeUIL_Dictionary_ResearchBackgroundDetailView::ShowResearchBackground(int number)
{
    // Turned on here because Init and Close leave the view hidden. A chapter still waiting to fill
    // is stopped so that its pages do not land among the new ones.
    Owner()->SetActive(true);
    StopAllRoutines();
    (void)StartRoutine(Chapter(number));
}

void QeUIL_Dictionary_ResearchBackgroundDetailView::Close()
{
    for (const auto& block : _listGuideItem)
        if (auto* live = block.Get())
            live->SetData({}, {});
    Owner()->SetActive(false);
}

// Shows a story chapter with block i taking page i, so the reading order is the order of the page
// list.
engine::Routine QeUIL_Dictionary_ResearchBackgroundDetailView::Chapter(int number)
{
    const std::vector<std::string> pages = LocalizationDB::GetBackGroundStoryText(number);
    while (_listGuideItem.size() < pages.size() && _goOrgItem)
        CreateItem();
    co_await engine::NextFrame{};
    for (size_t i = 0; i < pages.size() && i < _listGuideItem.size(); ++i)
    {
        QeUIL_Dictionary_ResearchBackgroundDetailView_Item* block = _listGuideItem[i].Get();
        if (block == nullptr || pages[i].empty())
            continue;
        // A page containing the marker text is taken as a picture name and passed on whole; any
        // other is shown as text. A page is not split, so text beside the marker would become part
        // of the name.
        if (pages[i].find(IMAGE_CONTAIN_TEXT) != std::string::npos)
            block->SetData({}, pages[i]);
        else
            block->SetData(pages[i], {});
    }
    // The view is laid out a frame after the blocks were filled, and the scroll position is reset
    // last, once the table has its new layout.
    co_await engine::NextFrame{};
    if (engine::ui::UITable* table = _tb.Get())
        table->Reposition();
    if (engine::ui::UIScrollView* scroll = _scr.Get())
        scroll->ResetPosition();
}

// ---- The background part ----

void QeUIL_DictionaryPart_ResearchBackground::Create()
{
    engine::SceneObject* root = Owner();
    _grid = engine::Ref<engine::SceneObject>(QeOverlayChildren::Child(root, "Grid_Button"));
    if (auto* view = Own<QeUIL_Dictionary_ResearchBackgroundDetailView>(
            QeOverlayChildren::Child(root, "ResearchBackgroundDetail")))
    {
        _detialView = engine::Ref<QeUIL_Dictionary_ResearchBackgroundDetailView>(view);
        view->Init();
    }
}

void QeUIL_DictionaryPart_ResearchBackground::_ChangePart()
{
    // The buttons are made on the first visit and kept; without this test a return to the part
    // would add a second set.
    if (_built)
        return;
    _built = true;
    engine::SceneObject* root = Owner();
    QeUIManager& ui = QeUIManager::Instance();
    (void)ui.SetUILabel(root, "Label_ResearchBackground", std::string("lobby_scenario/main_menu/background"),
                        true);
    engine::SceneObject* template_ = QeOverlayChildren::Child(root, "Button");
    if (template_ == nullptr || !_grid)
        return;
    const std::vector<std::string> titles = LocalizationDB::GetScenerioSelect("background");
    const engine::Ref<QeUIL_Dictionary_ResearchBackgroundDetailView> view = _detialView;
    for (size_t i = 0; i < titles.size(); ++i)
    {
        engine::SceneObject* made = CloneUnder(template_, _grid.Get(), "Button_" + std::to_string(i));
        (void)ui.SetUILabel(made, "Label", titles[i], false);
        // Copied into the handler as the chapter number, counted from 0, so Button_0 opens chapter
        // 0.
        const int number = static_cast<int>(i);
        (void)QeUIButton::EventClick(made,
                                     [view, number]
                                     {
                                         if (auto* page = view.Get())
                                             page->ShowResearchBackground(number);
                                     });
    }
    // Hide the template once the clones exist, then arrange them, since CloneUnder leaves them all
    // at the origin.
    template_->SetActive(false);
    Reposition(_grid.Get());
}

bool QeUIL_DictionaryPart_ResearchBackground::_OnBack()
{
    // A missing or hidden view leaves the press unhandled; an open one is closed and the press
    // counts as used.
    QeUIL_Dictionary_ResearchBackgroundDetailView* view = _detialView.Get();
    if (view == nullptr || !view->Owner()->ActiveSelf())
        return false;
    view->Close();
    return true;
}

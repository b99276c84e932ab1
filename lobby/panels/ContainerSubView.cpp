/*
 * Finds the view's tab and binds the tab's select and deselect to the view's shown state. The tab
 * is looked up lazily by ResolveTab, which Init and Show share. The active flag gates Show and
 * Close, so the OnShow and OnClose hooks run once per change, however often the tab reports.
 */
#include "lobby/panels/ContainerSubView.h"

#include "core/QeLogger.h"
#include "data/tables/ProductRows.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIRect.h"
#include "ui/kit/TessTabButton.h"

TessTabButton* ContainerSubView::ResolveTab()
{
    // The template's path is resolved on first use: the owning panel may wire its sub-views
    // before they ever wake.
    if (!tab && !_tabPath.empty() && Owner() != nullptr)
    {
        if (engine::SceneObject* object = engine::ui::ResolveObjectPath(*Owner(), _tabPath))
            tab = engine::Ref<TessTabButton>(object->GetComponent<TessTabButton>());
        // Cleared whether or not the look-up found anything, so the path is tried once per read.
        _tabPath.clear();
    }
    return tab.Get();
}

void ContainerSubView::Init()
{
    TessTabButton* button = ResolveTab();
    if (button == nullptr)
    {
        QeLogger::LogError("{0}'s tab is null", Name());
        return;
    }
    // The handlers hold a Ref, not this, so a tab that outlives the view calls nothing.
    engine::Ref<ContainerSubView> self(this);
    button->onSelect.emplace_back(
        [self]
        {
            if (ContainerSubView* view = self.Get())
                view->Show();
        });
    button->onDeselect.emplace_back(
        [self]
        {
            if (ContainerSubView* view = self.Get())
                view->Close();
        });
    OnInit();
}

void ContainerSubView::Show()
{
    TessTabButton* button = ResolveTab();
    if (button == nullptr || active)
        return;
    // Set before the push: a select raised by PushButton re-enters Show and returns at the guard
    // above.
    active = true;
    button->PushButton();
    OnShow();
}

void ContainerSubView::Close()
{
    if (!active)
        return;
    active = false;
    OnClose();
}

void ContainerSubView::ReadProperties(const engine::PropertyReader& read)
{
    engine::Component::ReadProperties(read);
    read.String("tab", _tabPath);
    read.Enum("containerRouletteType", _containerRouletteType);
}

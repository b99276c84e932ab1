/*
 * Keeps a strip of tabs in which one is selected, and animates the change from one to the next.
 * InitDepthSettingAndXPos must run first, since it fills the tab list and the flags that the other
 * methods index. SelectTab then finds the tab by type, marks it, and has SetActiveTab and
 * SetDeAtvieTab recolour and move the new and the old tab, through the Slide routine or directly.
 * arrTabActiveInfo carries the memory of which tab was selected before, and isDoingAni locks out
 * selections while the new tab moves.
 */
#include "lobby/widgets/Lobby_Tab_Control.h"

#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UISprite.h"

// Only the depths carry over. The tab list, flags and lock start at their defaults, so a copy
// needs its own InitDepthSettingAndXPos call.
Lobby_Tab_Control::Lobby_Tab_Control(const Lobby_Tab_Control& other)
    : engine::Component(other), tabFrontDepth(other.tabFrontDepth), tabBackDepth(other.tabBackDepth)
{
}

void Lobby_Tab_Control::ReadProperties(const engine::PropertyReader& read)
{
    read.Int("tabFrontDepth", tabFrontDepth);
    read.Int("tabBackDepth", tabBackDepth);
}

void Lobby_Tab_Control::OnEnable()
{
    deAtiveTabNumb = 0;
}

// Gives null for an index past the end, so callers need just one null test before they use a tab.
engine::SceneObject* Lobby_Tab_Control::Tab(size_t index) const
{
    return index < arrTabBtn.size() ? arrTabBtn[index].Get() : nullptr;
}

engine::ui::UISprite* Lobby_Tab_Control::SpriteOf(engine::SceneObject* tab)
{
    return tab != nullptr ? tab->GetComponentInChildren<engine::ui::UISprite>(true) : nullptr;
}

// Changes x and keeps y. The z is either kept or set to 0 as zeroZ asks.
void Lobby_Tab_Control::PlaceX(engine::SceneObject* tab, float x, bool zeroZ)
{
    if (tab == nullptr)
        return;
    const engine::Vector3 at = tab->LocalPosition();
    tab->SetLocalPosition({x, at.y, zeroZ ? 0.0f : at.z});
}

bool Lobby_Tab_Control::ControlActive() const
{
    return Owner() != nullptr && Owner()->ActiveInHierarchy();
}

void Lobby_Tab_Control::InitDepthSettingAndXPos(int nFrontDepth, int nBackDepth, engine::SceneObject* obj)
{
    tabFrontDepth = nFrontDepth;
    tabBackDepth = nBackDepth;
    activeColor = ACTIVE_COLOR;
    deactiveColor = DEACTIVE_COLOR;
    arrTabBtn.clear();
    if (obj == nullptr)
    {
        engine::Logger::Write(engine::LogLevel::Warning, "[Lobby_Tab_Control] no tab container given");
        arrTabActiveInfo.clear();
        return;
    }
    for (engine::SceneObject* child : obj->Children())
        arrTabBtn.emplace_back(child);
    // All flags start false even though tab 0 is drawn as selected. The first selection still
    // deselects tab 0, because deAtiveTabNumb is 0 by default and after enabling, and
    // SetDeAtvieTab falls back on it when it finds no flag.
    arrTabActiveInfo.assign(arrTabBtn.size(), false);
    for (size_t i = 0; i < arrTabBtn.size(); ++i)
    {
        engine::SceneObject* tab = Tab(i);
        const bool first = i == 0;
        if (engine::ui::UISprite* sprite = SpriteOf(tab))
        {
            sprite->SetColor(first ? activeColor : deactiveColor);
            sprite->SetDepth(first ? tabFrontDepth : tabBackDepth);
        }
        PlaceX(tab, first ? ACTIVE_POSITION_X : DEACTIVE_POSITION_X, true);
    }
}

void Lobby_Tab_Control::SelectTab(const std::string& szSelectdTab_Type)
{
    engine::Logger::Write(engine::LogLevel::Debug, "[SelectTab] " + szSelectdTab_Type);
    // A selection made during the slide is dropped, not queued.
    if (isDoingAni)
        return;
    isDoingAni = true;
    for (size_t i = 0; i < arrTabBtn.size(); ++i)
    {
        engine::SceneObject* tab = Tab(i);
        if (tab == nullptr)
            continue;
        // "Tab_Shop_Skin" gives the type "Skin", and a name without "_" is compared whole. If
        // several tabs match, the last one becomes the active number. If none does, the active
        // number stays as it was.
        const std::string& name = tab->Name();
        const size_t cut = name.rfind('_');
        const std::string type = cut == std::string::npos ? name : name.substr(cut + 1);
        if (type == szSelectdTab_Type)
        {
            actvieTabNumb = static_cast<uint8_t>(i);
            arrTabActiveInfo[i] = true;
        }
    }
    if (ControlActive())
        StartRoutine(SelectSequence());
    else
    {
        // SetDeAtvieTab must come after the new number is stored, because it treats every other
        // flagged tab as the old one.
        SetActiveTab();
        SetDeAtvieTab();
    }
}

engine::Routine Lobby_Tab_Control::SelectSequence()
{
    // The new tab starts first and the old one follows DESELECT_DELAY later, so the two slides
    // overlap.
    SetActiveTab();
    co_await engine::WaitForSeconds{DESELECT_DELAY};
    SetDeAtvieTab();
}

void Lobby_Tab_Control::SetActiveTab()
{
    engine::SceneObject* tab = Tab(actvieTabNumb);
    if (tab == nullptr)
    {
        // No slide will run to release the lock, so it is released here. Otherwise every later
        // selection would be ignored.
        isDoingAni = false;
        return;
    }
    engine::ui::UISprite* sprite = SpriteOf(tab);
    if (sprite != nullptr)
        sprite->SetColor(activeColor);
    if (ControlActive())
        StartRoutine(Slide(engine::Ref<engine::SceneObject>(tab), tab->LocalPosition().x, true));
    else
    {
        PlaceX(tab, ACTIVE_POSITION_X, true);
        if (sprite != nullptr)
            sprite->SetDepth(tabFrontDepth);
        isDoingAni = false;
    }
}

void Lobby_Tab_Control::SetDeAtvieTab()
{
    for (size_t i = 0; i < arrTabBtn.size(); ++i)
    {
        // Example: with tab 2 selected, choosing tab 1 leaves flags 1 and 2 set. The loop clears
        // flag 2 and stores 2 as the tab to deselect, so only flag 1 remains.
        if (i != actvieTabNumb && arrTabActiveInfo[i])
        {
            arrTabActiveInfo[i] = false;
            deAtiveTabNumb = static_cast<uint8_t>(i);
        }
    }
    // Happens when tab 0 is chosen while it is still the initial selection: there is no old tab to
    // move.
    if (deAtiveTabNumb == actvieTabNumb)
        return;
    engine::SceneObject* tab = Tab(deAtiveTabNumb);
    if (tab == nullptr)
        return;
    engine::ui::UISprite* sprite = SpriteOf(tab);
    if (sprite != nullptr)
        sprite->SetColor(deactiveColor);
    if (ControlActive())
        StartRoutine(Slide(engine::Ref<engine::SceneObject>(tab), tab->LocalPosition().x, false));
    else
    {
        PlaceX(tab, DEACTIVE_POSITION_X, false);
        if (sprite != nullptr)
            sprite->SetDepth(tabBackDepth);
    }
}

// Counts x itself from the given start and places the tab once per frame. A selected tab starting
// at 410 goes 430, 450, 460 and then straight to 420, four frames in all. A deselected tab
// starting at 420 goes 440, 460, 440, 420, 410, five frames.
engine::Routine Lobby_Tab_Control::Slide(engine::Ref<engine::SceneObject> tab, float x, bool selected)
{
    // Out to the turning point, where the selected tab comes to the front and the other goes back.
    while (true)
    {
        co_await engine::NextFrame{};
        // The tab can be destroyed during the wait, so the reference is tested after each one
        // before it is used.
        if (!tab)
            co_return;
        x += SLIDE_STEP;
        if (x < SLIDE_OUT_X)
        {
            PlaceX(tab.Get(), x, false);
            continue;
        }
        PlaceX(tab.Get(), SLIDE_OUT_X, false);
        if (engine::ui::UISprite* sprite = SpriteOf(tab.Get()))
            sprite->SetDepth(selected ? tabFrontDepth : tabBackDepth);
        break;
    }
    // Drops any overshoot. From 410 the count reaches 470, and the way back would otherwise be
    // measured from there.
    x = SLIDE_OUT_X;
    // And back in: the selected tab a step past the turn onto its place, the other all the way.
    const float stopAbove = selected ? SLIDE_OUT_X - SLIDE_STEP : DEACTIVE_POSITION_X;
    while (true)
    {
        co_await engine::NextFrame{};
        if (!tab)
            co_return;
        x -= SLIDE_STEP;
        if (x > stopAbove)
        {
            PlaceX(tab.Get(), x, false);
            continue;
        }
        PlaceX(tab.Get(), selected ? ACTIVE_POSITION_X : DEACTIVE_POSITION_X, false);
        // Only the selected tab's slide releases the lock. The old tab may still be moving when
        // the next selection is accepted.
        if (selected)
            isDoingAni = false;
        break;
    }
}

const engine::NamedCallTable* Lobby_Tab_Control::NamedCalls() const
{
    static const engine::NamedCallTable table{{engine::NamedCall("SelectTab", &Lobby_Tab_Control::SelectTab)}};
    return &table;
}

/*
 * Shows a character's perks as icons and opens a description box for the one that is tapped. Bind
 * looks up the widgets once and wires each button to ShowToolTip; SetData stores the ids and
 * paints the icons, and ShowToolTip reads those same ids to fill, place and size the box. WatchTap
 * then runs frame by frame until a press hides the box. Widgets are held as weak references and
 * tested before use, so an incomplete layout shows less.
 */
#include "match/hud/Ingame_CharInfo_Research.h"

#include "data/GameDB.h"
#include "data/tables/PerkDB.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Services.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/Format.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/kit/TessTweenButton.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// A null start object, an absent child and an absent component all end in an empty Ref, so callers
// can chain lookups without testing each step.
template <class T> engine::Ref<T> WidgetAt(engine::SceneObject* from, std::string_view path)
{
    engine::SceneObject* child = from != nullptr ? from->Find(path) : nullptr;
    return engine::Ref<T>(child != nullptr ? child->GetComponent<T>() : nullptr);
}

// Returns null when there is no list, the list is too short or the table is not loaded. With one
// id in the list, index 1 gives null and the caller skips that perk.
const PerkData* PerkAt(const std::optional<std::vector<int32_t>>& ids, size_t index)
{
    if (!ids || index >= ids->size() || !GameDB::perk)
        return nullptr;
    return GameDB::perk->GetPerkData((*ids)[index]);
}

void SetSprite(const engine::Ref<engine::ui::UISprite>& sprite, std::string name)
{
    if (engine::ui::UISprite* alive = sprite.Get())
        alive->SetSpriteName(std::move(name));
}

constexpr const char* kTitleFormat = "[E46820FF]{0}[-]";
} // namespace

void Ingame_CharInfo_Research::Awake()
{
    Bind();
}

void Ingame_CharInfo_Research::Bind()
{
    // SetData and ShowToolTip also call Bind, so either may run before Awake. The flag keeps a
    // repeat call from wiring the buttons again.
    if (_bound)
        return;
    _bound = true;
    engine::SceneObject* owner = Owner();
    researchAchievement_icon_sprite = WidgetAt<engine::ui::UISprite>(owner, "Sprite_ResearchAchievement");
    engine::Ref<Ingame_CharInfo_Research> self(this);
    for (int32_t i = 0; i < kIconCount; ++i)
    {
        // The two-digit format turns i = 0 into "Achievement_01"; names count from 1, the arrays
        // and ShowToolTip from 0.
        engine::SceneObject* button = owner->Find(engine::Format("Achievement_{0:00}", i + 1));
        achievement_buttons[static_cast<size_t>(i)] = engine::Ref<engine::SceneObject>(button);
        achievement_icon_sprites[static_cast<size_t>(i)] = WidgetAt<engine::ui::UISprite>(button, "Sprite_Icon");
        if (TessTweenButton* tween = button != nullptr ? button->GetComponent<TessTweenButton>() : nullptr)
            tween->SetClickCallback(
                [self, i]
                {
                    if (Ingame_CharInfo_Research* research = self.Get())
                        research->ShowToolTip(i);
                });
    }
    info_tr = engine::Ref<engine::SceneObject>(owner->Find("Info"));
    info_label = WidgetAt<engine::ui::UILabel>(info_tr.Get(), "ContentsLabel");
    _infoTitleLabel = WidgetAt<engine::ui::UILabel>(info_tr.Get(), "TitleLabel");
    _sprBG = WidgetAt<engine::ui::UISprite>(info_tr.Get(), "Sprite_Bg");
    if (engine::SceneObject* box = info_tr.Get())
        box->SetActive(false);
}

void Ingame_CharInfo_Research::SetData(const std::optional<std::vector<int32_t>>& ids)
{
    Bind();
    perkIds = ids;
    if (!ids || ids->empty())
        return;
    // A perk missing from the list or the table keeps the icon it had.
    if (const PerkData* special = PerkAt(ids, 0))
    {
        SetSprite(researchAchievement_icon_sprite, special->GetPerkIconName_Main());
        SetSprite(achievement_icon_sprites[0], special->GetPerkIconName_Speical());
    }
    // Entry 0 is the special perk, painted above on two sprites, so the normal ones start at 1.
    for (size_t i = 1; i < static_cast<size_t>(kIconCount); ++i)
        if (const PerkData* normal = PerkAt(ids, i))
            SetSprite(achievement_icon_sprites[i], normal->GetPerkIconName_Normal());
}

void Ingame_CharInfo_Research::ShowToolTip(int32_t index)
{
    Bind();
    if (!perkIds || perkIds->empty())
        return;
    // At most one watcher may run. One left from an earlier box could take this same tap as its
    // closing press and hide the box being opened.
    if (_tapWatch.IsRunning())
        StopRoutine(_tapWatch);
    if (index == showing_info_index)
    {
        showing_info_index = -1;
        return;
    }
    // PerkAt checks against the list's length, not the button count: with five ids, index 3 would
    // find a perk yet run past the three-element achievement_buttons.
    if (index < 0 || index >= kIconCount)
        return;
    const PerkData* perk = PerkAt(perkIds, static_cast<size_t>(index));
    if (perk == nullptr)
        return;
    showing_info_index = index;
    engine::SceneObject* box = info_tr.Get();
    if (box != nullptr)
    {
        if (const engine::SceneObject* icon = achievement_buttons[static_cast<size_t>(index)].Get())
            box->SetLocalPosition(icon->LocalPosition());
        box->SetActive(true);
    }
    const bool special = index == 0;
    engine::ui::UILabel* title = _infoTitleLabel.Get();
    engine::ui::UILabel* text = info_label.Get();
    if (title != nullptr)
        title->SetText(engine::Format(kTitleFormat,
                                      special ? perk->GetPerkTitle_Special() : perk->GetPerkTitle_Normal()));
    if (text != nullptr)
        text->SetText(special ? perk->GetPerkDesc_Special() : perk->GetPerkDesc_Normal());
    // Measured after both texts are set, since the wider one decides the width. A text of 120.3
    // and a title of 80 give 121 + 25 = 146; rounding up keeps the last fraction of a glyph
    // inside.
    if (engine::ui::UISprite* background = _sprBG.Get())
    {
        const float textWidth = text != nullptr ? text->PrintedSize().x : 0.0f;
        const float titleWidth = title != nullptr ? title->PrintedSize().x : 0.0f;
        background->SetWidth(static_cast<int>(std::ceil(std::max(textWidth, titleWidth))) + kBackgroundMargin);
    }
    _tapWatch = StartRoutine(WatchTap());
}

engine::Routine Ingame_CharInfo_Research::WatchTap()
{
    // The tap that opened the box is this frame's; only a later one closes it.
    co_await engine::NextFrame{};
    for (;;)
    {
        // The input service is fetched anew each frame; while there is none, the routine just
        // keeps waiting.
        const std::shared_ptr<engine::InputState> input = engine::Services::Input();
        if (input != nullptr && input->PrimaryPointerPressedThisFrame())
        {
            if (engine::SceneObject* box = info_tr.Get())
                box->SetActive(false);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool Ingame_CharInfo_Research::p_infoShown() const
{
    const engine::SceneObject* box = info_tr.Get();
    return box != nullptr && box->ActiveSelf();
}

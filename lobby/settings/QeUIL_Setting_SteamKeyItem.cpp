/*
 * Fills one key row and runs its selection toggle. Awake finds the labels, the frame and the
 * button, and later calls reach them through refs that are checked at each use, so a missing part
 * is skipped. The frame's active flag is the only record of the selection: Selected writes it and
 * isSelected reads it. A click either clears that flag or goes out through the callback kept by
 * SetData.
 */
#include "lobby/settings/QeUIL_Setting_SteamKeyItem.h"

#include "core/QeObjectFinder.h"
#include "data/text/LocalizationDB.h"
#include "engine/runtime/SceneObject.h"
#include "engine/text/ColorText.h"
#include "engine/ui/Color.h"
#include "engine/ui/UILabel.h"
#include "lobby/settings/QeUIL_Setting_Steam.h"
#include "ui/widgets/QeUIButton.h"

namespace
{
engine::ui::UILabel* LabelIn(engine::SceneObject* root, std::string_view name)
{
    engine::SceneObject* object = root != nullptr ? QeObjectFinder::FindChild(root, name) : nullptr;
    return object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
}
} // namespace

void QeUIL_Setting_SteamKeyItem::Awake()
{
    engine::SceneObject* owner = Owner();
    _lblTitle = LabelIn(owner, "Label_Title");
    _lblKey = LabelIn(owner, "Label_Key");
    _goFrame = QeObjectFinder::FindChild(owner, "Sprite_Frame");
    // Without a frame the row can't be selected: isSelected stays false and each click goes to the
    // callback.
    if (engine::SceneObject* frame = _goFrame.Get())
    {
        if (engine::ui::UILabel* contents = LabelIn(frame, "Label_Contents"))
            contents->SetText(LocalizationDB::Dynamic("단축키를 입력하세요."));
        // Hidden from the start, because an active frame would make the new row count as selected.
        frame->SetActive(false);
    }
    // The handler holds a Ref instead of a bare this, so a click that comes when the row is gone
    // finds null and does nothing.
    engine::Ref<QeUIL_Setting_SteamKeyItem> self(this);
    QeUIButton::EventClick(
        owner, "Btn_Edit",
        [self]
        {
            if (QeUIL_Setting_SteamKeyItem* item = self.Get())
                item->OnClick_Btn_Edit();
        },
        QeE_SOUND_FX_TYPE::UI_BTN);
}

void QeUIL_Setting_SteamKeyItem::SetData(const std::string& catagory, const std::string& title,
                                         const std::string& code, Callback call)
{
    _catagory = catagory;
    _call = std::move(call);
    if (engine::ui::UILabel* label = _lblTitle.Get())
        label->SetText(title);
    SetKey(code);
}

void QeUIL_Setting_SteamKeyItem::SetKey(const std::string& key)
{
    const std::string shown = RenameKeyCode(key);
    if (engine::ui::UILabel* label = _lblKey.Get())
        label->SetText(shown);
}

void QeUIL_Setting_SteamKeyItem::Selected(bool isSelected)
{
    if (engine::SceneObject* frame = _goFrame.Get())
        frame->SetActive(isSelected);
}

bool QeUIL_Setting_SteamKeyItem::isSelected() const
{
    const engine::SceneObject* frame = _goFrame.Get();
    return frame != nullptr && frame->ActiveSelf();
}

void QeUIL_Setting_SteamKeyItem::OnClick_Btn_Edit()
{
    if (isSelected())
    {
        // Letting go happens without _call, so the page gets no callback for it.
        Selected(false);
        return;
    }
    if (_call)
        _call(this);
}

// Has a side effect besides its result: it recolours the key label, so call it just for the key
// this row is to show.
std::string QeUIL_Setting_SteamKeyItem::RenameKeyCode(const std::string& code)
{
    if (engine::ui::UILabel* label = _lblKey.Get())
    {
        // Compares the full code, before any shortening below.
        const bool unassigned = code == QeUIL_Setting_Steam::UnassignedKey();
        label->SetColor(unassigned ? engine::Color::FromRgba32(*engine::ParseHexColor("eb3d3e"))
                                   : engine::Color::White());
    }
    constexpr std::string_view kDigitPrefix = "Alpha";
    // "Alpha7" gives "7". One character is kept, so a longer tail is cut, and a bare "Alpha" gives
    // an empty text; the start index can't pass the end of the string, so substr doesn't throw.
    if (const size_t at = code.find(kDigitPrefix); at != std::string::npos)
        return code.substr(at + kDigitPrefix.size(), 1);
    return code;
}

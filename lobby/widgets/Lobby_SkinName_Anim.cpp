/*
 * Works out how far a label overhangs its place and gives that distance to the two end points and
 * the position tween. Awake finds the label and end points from the stored paths. Init and
 * Init_Observer then run the same Setup and differ only in the half width of the place. Call
 * either again after the label's width changes, because nothing here watches it.
 */
#include "lobby/widgets/Lobby_SkinName_Anim.h"

#include "engine/anim/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/runtime/PropertyReader.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"

Lobby_SkinName_Anim::Lobby_SkinName_Anim(const Lobby_SkinName_Anim& other)
    : engine::Component(other), _labelPath(other._labelPath), _fromPath(other._fromPath), _toPath(other._toPath)
{
}

void Lobby_SkinName_Anim::ReadProperties(const engine::PropertyReader& read)
{
    read.String("skinName_Label", _labelPath);
    read.String("from", _fromPath);
    read.String("to", _toPath);
}

void Lobby_SkinName_Anim::Awake()
{
    if (!skinName_Label && !_labelPath.empty())
        if (engine::SceneObject* found = Owner()->Find(_labelPath))
            skinName_Label = found->GetComponent<engine::ui::UILabel>();
    if (!from && !_fromPath.empty())
        from = Owner()->Find(_fromPath);
    if (!to && !_toPath.empty())
        to = Owner()->Find(_toPath);
}

void Lobby_SkinName_Anim::Init()
{
    Setup(skinName_width_half);
}

void Lobby_SkinName_Anim::Init_Observer()
{
    Setup(place_width_half);
}

void Lobby_SkinName_Anim::Setup(float placeHalf)
{
    engine::ui::UILabel* label = skinName_Label.Get();
    if (label == nullptr || !from || !to)
    {
        engine::Logger::Write(engine::LogLevel::Warning, "[Lobby_SkinName_Anim] label or end points missing");
        return;
    }
    // Half widths are compared because the motion is symmetric about 0. A label 200 wide in the 78
    // place gives 100 - 78 = 22, so the ends are +22 and -22 and the duration is 2.2 s. A width of
    // 160 gives 2, which is under MIN_GAP_SIZE and becomes 0, as does the negative gap of a label
    // that fits.
    float gap = static_cast<float>(label->Width()) * 0.5f - placeHalf;
    if (gap < MIN_GAP_SIZE)
        gap = 0.0f;
    from->SetLocalPosition({gap, 0.0f, 0.0f});
    to->SetLocalPosition({-gap, 0.0f, 0.0f});
    if (auto* tween = GetComponent<engine::TweenPosition>())
    {
        // The tween takes its ends from the two objects, so they must have been moved first.
        tween->SetFrom(from->LocalPosition());
        tween->SetTo(to->LocalPosition());
        tween->SetDuration(gap * 0.1);
    }
}

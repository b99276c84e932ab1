#pragma once

#include "engine/anim/KeyframeAnimation.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "match/hud/SkillEffectManager.h"

#include <string>

namespace match_test
{

// The main HUD's skill cut-in as its layout has it, at "SkillEffect/SkillEffect" below `hud`:
// the manager on the animated object, its name label at "border/Label" and the portrait at
// "cutscene/render". For fixtures whose HUD is a bare object.
class SkillCutInRig
{
public:
    explicit SkillCutInRig(engine::SceneObject* hud)
    {
        engine::SceneObject* holder = engine::SceneObject::Create("SkillEffect", hud);
        _object = engine::SceneObject::Create("SkillEffect", holder);
        _animation = _object->AddComponent<engine::KeyframeAnimation>();
        _animation->SetPlayAutomatically(false);
        engine::KeyframeClip clip;
        clip.name = "cutin";
        clip.length = 1.5f;
        _animation->AddClip(clip);
        _label = engine::SceneObject::Create("Label", engine::SceneObject::Create("border", _object))
                     ->AddComponent<engine::ui::UILabel>();
        _portrait = engine::SceneObject::Create("render", engine::SceneObject::Create("cutscene", _object))
                        ->AddComponent<engine::ui::UITexture>();
        _manager = _object->AddComponent<SkillEffectManager>();
    }

    SkillEffectManager* Manager() const { return _manager; }
    engine::KeyframeAnimation* Animation() const { return _animation; }
    engine::ui::UITexture* Portrait() const { return _portrait; }
    // The name shown, markup included.
    const std::string& Shown() const { return _label->Text(); }
    // How many times the cut-in was started.
    int Plays() const { return _animation->PlayCount(); }

private:
    engine::SceneObject* _object = nullptr;
    engine::KeyframeAnimation* _animation = nullptr;
    engine::ui::UILabel* _label = nullptr;
    engine::ui::UITexture* _portrait = nullptr;
    SkillEffectManager* _manager = nullptr;
};

} // namespace match_test

#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <string>

class SkinRenderer;
namespace engine::ui
{
class UILabel;
}

// Switches a preview scene between the match renderer ("Ingame", with the renderer
// "SkinRenderer") and a preview object ("Preview"), the button's label "ButtonLabel" naming the
// shown side, and plays named motions on the renderer "InSkinRenderer" (blend 0).
class TestZone_PreviewSwitch : public engine::Component
{
public:
    void OnClickSwitch();
    void Play_Idle() { Play("Idle"); }
    void Play_Touch() { Play("touch"); }
    void Play_Surprise() { Play("E_surprise"); }
    void Play_Success() { Play("E_success"); }
    void Play_Failed() { Play("E_failed"); }
    void Play_Attack() { Play("attack"); }
    void Play_Damaged() { Play("damage"); }
    void Play_Rest() { Play("E_rest"); }
    void Play_Victory() { Play("victory"); }

protected:
    void Start() override;

private:
    void Play(const std::string& state);
    void ShowIngame(bool ingame);

    engine::Ref<engine::SceneObject> Ingame;
    engine::Ref<engine::SceneObject> Preview;
    engine::Ref<engine::ui::UILabel> button_label;
    engine::Ref<SkinRenderer> inskinRenderer;
    engine::Ref<SkinRenderer> skinRenderer;
};

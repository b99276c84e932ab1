/*
 * Toggles a test scene between two views and sends motion names to a character renderer. Start and
 * OnClickSwitch both go through ShowIngame, which keeps the objects and the label in step. The
 * current side is not stored but read back from the active flag of Ingame.
 */
#include "devtools/testscenes/TestZone_PreviewSwitch.h"

#include "devtools/testscenes/TestSceneParts.h"
#include "engine/ui/UILabel.h"
#include "match/presentation/SkinRenderer.h"

void TestZone_PreviewSwitch::Start()
{
    engine::SceneObject* root = Owner();
    Ingame = test_scene::Child(root, "Ingame");
    Preview = test_scene::Child(root, "Preview");
    button_label = test_scene::ComponentOf<engine::ui::UILabel>(root, "ButtonLabel");
    inskinRenderer = test_scene::ComponentOf<SkinRenderer>(root, "InSkinRenderer");
    skinRenderer = test_scene::ComponentOf<SkinRenderer>(root, "SkinRenderer");
    const engine::Ref<TestZone_PreviewSwitch> self(this);
    using T = TestZone_PreviewSwitch;
    const std::pair<const char*, void (T::*)()> buttons[] = {
        {"Btn_Switch", &T::OnClickSwitch}, {"Btn_Idle", &T::Play_Idle},
        {"Btn_Touch", &T::Play_Touch},     {"Btn_Surprise", &T::Play_Surprise},
        {"Btn_Success", &T::Play_Success}, {"Btn_Failed", &T::Play_Failed},
        {"Btn_Attack", &T::Play_Attack},   {"Btn_Damaged", &T::Play_Damaged},
        {"Btn_Rest", &T::Play_Rest},       {"Btn_Victory", &T::Play_Victory}};
    // The init-capture copies the member pointer into the closure, which outlives this local
    // table; before C++20 a structured binding could not be captured by its plain name.
    for (const auto& [name, click] : buttons)
        test_scene::Bind(root, name,
                         [self, click = click]
                         {
                             if (T* zone = self.Get())
                                 (zone->*click)();
                         });
    // Puts both sides and the label into a known state, whatever active flags the scene was laid
    // out with.
    ShowIngame(true);
}

void TestZone_PreviewSwitch::OnClickSwitch()
{
    // An active Ingame gives ShowIngame(false), an inactive or missing one ShowIngame(true).
    const engine::SceneObject* ingame = Ingame.Get();
    ShowIngame(!(ingame != nullptr && ingame->ActiveSelf()));
}

void TestZone_PreviewSwitch::ShowIngame(bool ingame)
{
    test_scene::SetActive(Ingame.Get(), ingame);
    if (SkinRenderer* renderer = skinRenderer.Get())
        renderer->Owner()->SetActive(ingame);
    test_scene::SetActive(Preview.Get(), !ingame);
    if (engine::ui::UILabel* label = button_label.Get())
        label->SetText(ingame ? "Ingame" : "Preview");
}

void TestZone_PreviewSwitch::Play(const std::string& state)
{
    // Motions go to inskinRenderer, not to the skinRenderer that ShowIngame shows and hides.
    if (SkinRenderer* renderer = inskinRenderer.Get())
        renderer->PlayMotion(state, 0.0f);
}

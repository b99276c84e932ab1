#pragma once

#include "core/QeGlobalObject.h"
#include "engine/anim/AnimComponents.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/ui/UIEventTrigger.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "model/TextRows.h"
#include "resources/IAtlas.h"
#include "resources/ResourceComponents.h"
#include "support/SoundRig.h"
#include "ui/ScreenFrameworkFixture.h"
#include "ui/kit/KitComponents.h"
#include "ui/kit/TessTweenButton.h"
#include "ui/popup/PopUpControl.h"
#include "ui/popup/PopupComponents.h"
#include "ui/screens/OverlayComponents.h"
#include "ui/screens/QeUISceneSwitch.h"

#include <memory>
#include <string>
#include <vector>

// The older popup as the game ships it: its layout and part templates from the repository's
// assets folder (as the app's built-in bundle finds them), the lobby and in-match atlases, the real loading
// overlay, the button texts and a recording sound engine.
class PopupFixture : public ScreenFrameworkFixture
{
public:
    std::shared_ptr<const engine::ui::UIAtlas> Atlas(QeE_ATLAS_TYPE type)
    {
        IAtlas* atlas = Resources().LoadAtlas(type);
        return atlas != nullptr ? atlas->Atlas() : nullptr;
    }
    static engine::Color Rgb(int r, int g, int b)
    {
        return engine::Color::FromRgba32(
            engine::Rgba32{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255});
    }

protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        engine::RegisterAnimComponents();
        RegisterOverlayComponents();
        RegisterResourceComponents();
        RegisterKitComponents();
        RegisterPopupComponents();
        AddTemplate("UIG_Loading.prefab",
                    {{"components", {{{"type", "QeUIG_Loading"}}}},
                     {"children",
                      {{{"name", "Sprite_BlackBG"}, {"components", {{{"type", "UISprite"}}}}},
                       {{"name", "Sprite_Bar"}, {"components", {{{"type", "UISprite"}}}}}}}});
        // Pictures of 128 x 64 and 64 x 64 in both atlases.
        const nlohmann::json sprites = {{{"name", "Icon_Wide"}, {"rect", {0, 0, 128, 64}}},
                                        {{"name", "Icon_Small"}, {"rect", {0, 64, 64, 64}}}};
        for (const char* atlas : {"LobbyUI", "IngameUI_1st"})
            AddTemplate(std::string(atlas) + ".prefab",
                        {{"components",
                          {{{"type", "QeUIAtlas"}, {"atlas", {{"name", atlas}, {"sprites", sprites}}}}}}});
        Register();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"확인", "OK"}, {"취소", "Cancel"}, {"구매하기", "Buy"}, {"변경", "Change"}});
        sound = std::make_unique<SoundRig>(world);
        tokens = ConnectScreenFramework();
        engine::SceneObject::Create("Global")->AddComponent<QeGlobalObject>();
        Step();
    }
    void TearDown() override
    {
        PopUpControl::ResetInstanceForTests();
        TessTweenButton::ResetStaticsForTests();
        tokens.clear();
        sound.reset();
        texts.reset();
        ScreenFrameworkFixture::TearDown();
    }

    // Enters the scene and makes the popup there as its screen does.
    PopUpControl* MakePopup(QeE_GAMESCENE_TYPE scene)
    {
        if (scene == QeE_GAMESCENE_TYPE::LobbyScene)
            EnterLobby();
        else
            EnterScene(scene);
        return AttachPopup(nullptr);
    }
    // Makes the popup under `parent` (a root of the scene when null) in the scene loaded now.
    PopUpControl* AttachPopup(engine::SceneObject* parent)
    {
        auto layout = Resources().LoadPrefab("PopUp", QeE_PRELOAD_TYPE::None);
        if (layout == nullptr)
            return nullptr;
        auto* popup = layout->Instantiate(parent)->GetComponent<PopUpControl>();
        PopUpControl::inst(popup);
        popup->InitConnectObject();
        return popup;
    }

    static engine::SceneObject* Find(PopUpControl* popup, const std::string& path)
    {
        return popup->Owner()->Find(path);
    }
    // The live children of a slot (those destroyed at this frame's end left out).
    static std::vector<engine::SceneObject*> Live(engine::SceneObject* slot)
    {
        std::vector<engine::SceneObject*> live;
        for (engine::SceneObject* child : slot->Children())
            if (!child->IsDestroying())
                live.push_back(child);
        return live;
    }
    static std::vector<std::string> Names(const std::vector<engine::SceneObject*>& objects)
    {
        std::vector<std::string> names;
        for (engine::SceneObject* object : objects)
            names.push_back(object->Name());
        return names;
    }
    static engine::ui::UILabel* LabelOf(engine::SceneObject* object, const std::string& path = {})
    {
        engine::SceneObject* target = path.empty() ? object : object->Find(path);
        return target != nullptr ? target->GetComponent<engine::ui::UILabel>() : nullptr;
    }
    static engine::ui::UISprite* SpriteOf(engine::SceneObject* object, const std::string& path = {})
    {
        engine::SceneObject* target = path.empty() ? object : object->Find(path);
        return target != nullptr ? target->GetComponent<engine::ui::UISprite>() : nullptr;
    }
    // A tap as the toolkit reports it: the click of a tween button or of an event trigger.
    static void Tap(engine::SceneObject* object)
    {
        if (auto* button = object->GetComponent<TessTweenButton>())
            button->OnClick();
        else if (auto* trigger = object->GetComponent<engine::ui::UIEventTrigger>())
            trigger->OnClick();
    }
    void PassFade() { RunFor(0.25); }

    std::unique_ptr<ScopedTextRows> texts;
    std::unique_ptr<SoundRig> sound;
    std::vector<engine::Subscription> tokens;
    std::vector<std::string> calls;
};

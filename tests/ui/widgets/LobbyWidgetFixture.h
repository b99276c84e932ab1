#pragma once

#include "../ScreenFrameworkFixture.h"
#include "engine/assets/DirectoryAssetSource.h"
#include "engine/runtime/SceneObject.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UILabel.h"
#include "model/TextRows.h"
#include "ui/widgets/QeUIButton.h"
#include "ui/widgets/WidgetComponents.h"

#include <memory>
#include <string>

// The lobby's shared widgets as the game ships them: the screen framework of a lobby, the
// templates of the repository's assets folder (as the app's built-in bundle finds them) and
// small text rows whose texts show which key was looked up and with what.
class LobbyWidgetFixture : public ScreenFrameworkFixture
{
protected:
    void SetUp() override
    {
        ScreenFrameworkFixture::SetUp();
        RegisterWidgetComponents();
        Resources().AddBundle(
            std::make_shared<engine::DirectoryAssetSource>(std::string(VH_SOURCE_DIR) + "/assets"));
        texts = std::make_unique<ScopedTextRows>(std::initializer_list<std::pair<std::string, std::string>>{
            {"입력", "Enter"},
            {"취소", "Cancel"},
            {"확인", "OK"},
            {"몇일남음", "{0}d"},
            {"몇시간남음", "{0}h"},
            {"몇분남음", "{0}m"},
            {"몇초남음", "{0}s"},
            {"코드 유효시간: {0}", "Valid for {0}"},
            {"만료", "expired"},
            {"{0} 남음", "{0} left"},
            {"HV_CM_061", "just now"},
            {"HV_CM_062", "{0} min ago"},
            {"HV_CM_063", "{0} h ago"},
            {"HV_CM_064", "{0} d ago"},
            {"HV_NICKNAME_01", "Researcher {0}"}});
        EnterLobby();
    }
    void TearDown() override
    {
        texts.reset();
        ScreenFrameworkFixture::TearDown();
    }

    static engine::SceneObject* In(engine::Component* component, const std::string& name)
    {
        return component->Owner()->FindDescendant(name);
    }
    static std::string Text(engine::Component* component, const std::string& name)
    {
        engine::SceneObject* object = In(component, name);
        auto* label = object != nullptr ? object->GetComponent<engine::ui::UILabel>() : nullptr;
        return label != nullptr ? label->Text() : "<no label " + name + ">";
    }
    static bool Shown(engine::Component* component, const std::string& name)
    {
        engine::SceneObject* object = In(component, name);
        return object != nullptr && object->ActiveSelf();
    }
    // A tap on the game button, then past its repeat guard.
    void Click(engine::Component* component, const std::string& name)
    {
        In(component, name)->GetComponent<QeUIButton>()->OnClick();
        RunFor(0.6);
    }

    std::unique_ptr<ScopedTextRows> texts;
};

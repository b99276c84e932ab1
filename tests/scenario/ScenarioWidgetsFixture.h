/*
 * Builds the scenario widgets by hand, without templates, for tests whose jobs act on them.
 * ScenarioFixture::SetUp calls BuildWidgets before it adds the manager, so the parts exist when
 * the manager's methods look them up by name. The pointers kept here refer to components that
 * belong to the scene objects and are of use only while those exist.
 */
#pragma once

#include "ScenarioFixture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "scenario/ScreenCapture.h"
#include "scenario/UITexturePool.h"
#include "scenario/ui/DialogueWidgets.h"
#include "scenario/ui/ScenarioTypewriter.h"

namespace vhtest
{

// The scenario layer as the match scene holds it: the talking widgets with their named parts, the
// picture pool with its capture on "ImgPool", and the markers "ObjectPosition/Center" (at 0, 0)
// and "ObjectPosition/Left" (at -300, 50). The pool's screen is 1280 x 720 around its origin.
class ScenarioWidgetsFixture : public ScenarioFixture
{
protected:
    // In each talking widget the named parts come first and the widget component last, so the
    // parts are in place whenever the component looks for them.
    void BuildWidgets(engine::SceneObject& scenario) override
    {
        auto* dialogueObject = Child(scenario, "Dialogue");
        Label(*dialogueObject, "Label_Name");
        Child(*dialogueObject, "Spr_CharProfile")->AddComponent<engine::ui::UISprite>();
        Child(*dialogueObject, "Tex_CharProfile")->AddComponent<engine::ui::UITexture>();
        // The text sits one level deeper than the name, and DialogueText relies on this path. The
        // typewriter shares the object with its label.
        auto* dialogueText = Label(*Child(*dialogueObject, "Scroll View"), "Label_Text");
        dialogueText->Owner()->AddComponent<ScenarioUI::ScenarioTypewriter>();
        dialogue = dialogueObject->AddComponent<ScenarioUI::DialogueUI>();

        auto* conversationObject = Child(scenario, "Conversation");
        Label(*conversationObject, "Label_Name");
        Child(*conversationObject, "Spr_NameLine")->AddComponent<engine::ui::UISprite>();
        Child(*conversationObject, "Spr_Arrow")->AddComponent<engine::ui::UISprite>();
        Label(*Child(*conversationObject, "Scroll View"), "Label_Text")
            ->Owner()
            ->AddComponent<ScenarioUI::ScenarioTypewriter>();
        conversation = conversationObject->AddComponent<ScenarioUI::ConversationUI>();

        auto* choicesObject = Child(scenario, "Choices");
        // Gives paths such as "Choices/Select_03/Label_Name", the same as in the shipped stage.
        for (const char* name : {"Select_01", "Select_02", "Select_03"})
            Label(*Child(*choicesObject, name), "Label_Name");
        choices = choicesObject->AddComponent<ScenarioUI::ChoiceUI>();

        auto* poolObject = Child(scenario, "ImgPool");
        capture = poolObject->AddComponent<ScreenCapture>();
        pool = poolObject->AddComponent<UITexturePool>();
        // Two opposite corners: 640 - (-640) = 1280 wide and 360 - (-360) = 720 high.
        pool->SetScreenCorners({-640.0f, 360.0f, 0.0f}, {640.0f, -360.0f, 0.0f});

        auto* markers = Child(scenario, "ObjectPosition");
        Child(*markers, "Center");
        Child(*markers, "Left")->SetLocalPosition({-300.0f, 50.0f, 0.0f});
    }

    static engine::SceneObject* Child(engine::SceneObject& parent, const char* name)
    {
        return engine::SceneObject::Create(name, &parent);
    }
    // Returns the label and not its object; callers that add more components go through Owner().
    static engine::ui::UILabel* Label(engine::SceneObject& parent, const char* name)
    {
        return Child(parent, name)->AddComponent<engine::ui::UILabel>();
    }
    // Looks the label up on each call and needs `dialogue`, so it works only after SetUp.
    std::string DialogueText() const
    {
        return dialogue->Owner()->Find("Scroll View/Label_Text")->GetComponent<engine::ui::UILabel>()->Text();
    }

    ScenarioUI::DialogueUI* dialogue = nullptr;
    ScenarioUI::ConversationUI* conversation = nullptr;
    ScenarioUI::ChoiceUI* choices = nullptr;
    UITexturePool* pool = nullptr;
    ScreenCapture* capture = nullptr;
};

} // namespace vhtest

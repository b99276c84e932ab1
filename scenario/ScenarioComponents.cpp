/*
 * Ties component types to the text names under which the component factory knows them. The public
 * function runs through a fixed list, and each entry passes a helper that skips names already
 * present, so a repeated call adds nothing.
 */
#include "scenario/ScenarioComponents.h"

#include "engine/runtime/ComponentFactory.h"
#include "scenario/ScenarioManager.h"
#include "scenario/ScreenCapture.h"
#include "scenario/UITexturePool.h"
#include "scenario/debug/ScenarioDebugger.h"
#include "scenario/ui/DialogueWidgets.h"
#include "scenario/ui/GuidanceWidgets.h"
#include "scenario/ui/NicknameCreationWidget.h"
#include "scenario/ui/ScenarioTypewriter.h"

namespace
{
template <class T> void RegisterOnce(const char* name)
{
    // The check is by name alone: if another type already holds the name, that registration stays
    // and T is not added.
    if (!engine::ComponentFactory::Contains(name))
        (void)engine::ComponentFactory::Register<T>(name);
}
} // namespace

void RegisterScenarioComponents()
{
    // The names are plain strings, so renaming a class does not change them.
    RegisterOnce<Scenario::ScenarioManager>("Scenario.ScenarioManager");
    RegisterOnce<UITexturePool>("UITexturePool");
    RegisterOnce<ScreenCapture>("ScreenCapture");
    RegisterOnce<ScenarioUI::DialogueUI>("ScenarioUI.DialogueUI");
    RegisterOnce<ScenarioUI::ConversationUI>("ScenarioUI.ConversationUI");
    RegisterOnce<ScenarioUI::ChoiceUI>("ScenarioUI.ChoiceUI");
    RegisterOnce<ScenarioUI::ScenarioTypewriter>("ScenarioUI.ScenarioTypewriter");
    RegisterOnce<ScenarioUI::ExplainUI>("ScenarioUI.ExplainUI");
    RegisterOnce<ScenarioUI::AdviceUI>("ScenarioUI.AdviceUI");
    RegisterOnce<ScenarioUI::IntroduceUI>("ScenarioUI.IntroduceUI");
    RegisterOnce<ScenarioUI::AssertUI>("ScenarioUI.AssertUI");
    RegisterOnce<ScenarioDebugger>("ScenarioDebugger");
    RegisterOnce<Scenario::ScenarioTest>("Scenario.ScenarioTest");
    RegisterOnce<ScenarioUI::CreateNicknameUI>("ScenarioUI.CreateNicknameUI");
}

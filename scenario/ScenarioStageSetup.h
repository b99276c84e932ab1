#pragma once

#include "engine/runtime/Component.h"

namespace engine
{
class SceneObject;
}

// Sets up the scenario layer of a scene that plays scenarios. In the match scene it waits for the
// layer's object "Scenario" (made by the match screen's scenario template), puts the widgets'
// template under it ("Dialogue", "Conversation", "Choices", "ImgPool" with the picture pool and
// capture, "ObjectPosition/..." markers) and then the scenario manager on it, which finds those
// widgets as it starts; a development build adds the debugger and a fragment runner. In the lobby
// and the prologue (where a player without a nickname lands) of a development build it makes a
// bare manager with a debugger, so that a developer can load a scene with a scenario; a bare
// manager leaves the list of scenarios for the next scene alone. Main thread only.
class ScenarioStageSetup : public engine::Component
{
public:
    enum class Kind
    {
        Match,
        Lobby,
    };
    static constexpr const char* kStageTemplate = "UIB_ScenarioStage";
    // How many frames the match scene waits for its "Scenario" object before giving up.
    static constexpr int kWaitFrames = 600;

    Kind kind = Kind::Match;

    // Attaches the stage to that object at once.
    static void BuildMatchStage(engine::SceneObject& scenario);
    static void BuildLobbyStage(engine::SceneObject& parent);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<ScenarioStageSetup>(*this); }

protected:
    void Update() override;

private:
    int _frames = 0;
};

#pragma once

#include "core/SupportLanguage.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine
{
class SceneObject;
}

// The opening of the prologue: the film in the player's language ("Tutorial_Scene01"), then the
// voiced talk ("Tutorial_Scene02"), a skip button ("SkipButton") that asks first, and the end
// reported to the prologue through the callback. The root of the template "Tutorial_Opening".
// The film's and the talk's animations set the pace: their receivers (QeOpeningSceneEvent)
// switch from the film to the talk and end the opening. The end is reported once per
// StartOpening: a skip confirmed after the talk ended by itself only logs, so that the prologue
// starts its story once. Main thread only.
class QeTutorialOpening : public engine::Component
{
public:
    using Callback = std::function<void()>;

    // Shows the opening and plays the film in the player's language, with the opening music.
    void StartOpening(Callback callback);
    // 2 switches from the film to the talk; any other scene only writes the trace.
    void NextScene(int targetScene);
    void SetActive(bool isActive);
    // Asks whether to skip, above the opening; nothing pauses meanwhile.
    void OnClickSkipButton();
    // Stops every story sound and reports the end (once per StartOpening); hides nothing.
    void EndStoryScene();

    // The film's state for a text language: "korean", "japanese", else "english".
    [[nodiscard]] static std::string FilmState(SupportLanguage language);

    [[nodiscard]] engine::SceneObject* p_scene_1() const { return _scene_1.Get(); }
    [[nodiscard]] engine::SceneObject* p_scene_2() const { return _scene_2.Get(); }
    [[nodiscard]] bool p_endReported() const { return _endReported; }

    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::SceneObject> _scene_1;
    engine::Ref<engine::SceneObject> _scene_2;
    Callback _bindCallback;
    bool _endReported = false;
};

// The talk object's six warning labels, filled from the text table when it is made.
class QeTutorialOpening_Scene02 : public engine::Component
{
public:
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;
};

// The animation events of a scene object of the opening: NextStep(2) moves the film on to the
// talk, EndOpening() ends the opening. It serves the opening on its parent, so it sits on a
// direct child of the opening's root.
class QeOpeningSceneEvent : public engine::Component
{
public:
    void NextStep(int targetScene);
    void EndOpening();

    const engine::NamedCallTable* NamedCalls() const override;
    std::unique_ptr<engine::Component> Clone() const override;

protected:
    void Awake() override;

private:
    engine::Ref<QeTutorialOpening> _tutorialOpening;
};

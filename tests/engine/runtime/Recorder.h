#pragma once

#include "engine/runtime/Component.h"

#include <string>
#include <vector>

namespace runtime_test
{

// Writes "<label>.<Hook>" for every lifecycle hook into a shared journal.
class Recorder : public engine::Component
{
public:
    Recorder(std::vector<std::string>* journal, std::string label)
        : _journal(journal), _label(std::move(label))
    {
    }

    void Note(const std::string& what) { _journal->push_back(_label + "." + what); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    std::vector<std::string>* _journal;
    std::string _label;
};

// A component with nothing of its own, to host routines and timed calls.
class Host : public engine::Component
{
};

} // namespace runtime_test

#pragma once

#include "core/SingletonSceneObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::vn
{
class Script;
class ScriptPlayer;
class StateManager;
} // namespace engine::vn

// Plays the tool scene's script on the visual-novel engine for the episode tool, after merging a
// downloaded text table ("L10n_..." in the persistent data's "assetbundles") when the tool's
// localisation is on. The script is the scene's (its template's "scriptAsset", a ".quil" text);
// the file names the tool sets are kept for its log only. Main thread only.
class IlvenneStoryPlayer : public SingletonSceneObject<IlvenneStoryPlayer>
{
public:
    static IlvenneStoryPlayer* inst() { return Instance(); }

    std::string scriptFileName;
    std::string scriptFilePath;
    engine::Ref<engine::vn::StateManager> stateManager;
    engine::Ref<engine::vn::ScriptPlayer> scriptPlayer;
    std::shared_ptr<engine::vn::Script> script;
    int episode = 0;
    int step = 0;

    // Starts ScriptPlay as a routine of this player.
    void PlayScript();
    engine::Routine ScriptPlay();
    // Starts the engine's initialisation without waiting for it.
    void InitQuilNovel();
    engine::Routine StartIlvenneStory();
    void CloseScrpt() { scriptFileName.clear(); }

    // The origin's text lines put into the form's places: command and comment lines ("@", ";")
    // of the form stay; each other form line takes the origin's next line (an empty one once the
    // origin has run out). None (logged) when the result and the form do not line up.
    static std::optional<std::string> ReformScriptLocalization(const std::string& origin,
                                                               const std::string& form);

    void ReadProperties(const engine::PropertyReader& read) override;

private:
    std::string _scriptAsset;
};

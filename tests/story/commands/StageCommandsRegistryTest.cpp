/*
 * Checks that the command registry creates the right class for each listed sound and stage
 * command, and that undoing a command that never ran leaves the stage as it was. One table drives
 * both checks, and a single dump taken before the loop is the reference for all rows.
 */
#include "StageFixture.h"
#include "engine/vn/StageDump.h"

#include <cctype>

namespace
{

using StageCommandsRegistry = StageFixture;

// Every sound and stage command by its script name and by its class name, in any letter case; and
// taking one back (a story rolled back) changes nothing on stage.
TEST_F(StageCommandsRegistry, EveryCommandIsFoundByNameAndItsUndoChangesNothing)
{
    struct Case
    {
        const char* script;
        const char* className;
    };
    // A new command needs a row here with both of its names; a base repeats its class name in both
    // columns.
    const Case cases[] = {
        {"playBgmSound", "QePlayBgmSound"},
        {"stopBgmSound", "QeStopBgmSound"},
        {"playSound", "QePlaySound"},
        {"stopSound", "QeStopSound"},
        {"playVoiceSound", "QePlayVoiceSound"},
        {"_playBgmSound", "IlvennePlayBGM"},
        {"_stopBgmSound", "IlvenneStopBGM"},
        {"_playSound", "IlvennePlaySound"},
        {"_stopSound", "IlvenneStopSound"},
        {"_playVoiceSound", "IlvennePlayVoice"},
        {"_focus", "IlvenneFocus"},
        {"_focusNone", "IlvenneFocusNone"},
        {"focus", "QeFocus"},
        {"focusNone", "QeFocusNone"},
        {"_monologue", "IlvenneMonologue"},
        {"monologue", "QeMonologue"},
        {"_fadeEffect", "IlvenneFadeEffect"},
        {"fadeEffect", "QeFadeEffect"},
        {"_siren", "IlvenneSiren"},
        {"siren", "QeSiren"},
        {"cameraEffect", "QeCameraEffect"},
        {"cutsceneEffect", "QeCutSceneEffectCommand"},
        {"activeBack", "QeActiveBackgrounds"},
        {"eyeBlink", "QeEyeBlinkCommand"},
        {"playCustomEffect", "QePlayCustomEffect"},
        {"prefabs", "QeCustomTemplatesCommand"},
        {"stopCustomEffect", "QeStopCustomEffect"},
        // The bases, by their class names only.
        {"QeSoundCommand", "QeSoundCommand"},
        {"IlvenneSoundCommand", "IlvenneSoundCommand"},
        {"IlvenneFocusCommand", "IlvenneFocusCommand"},
        {"QeBackgroundMoveEffectCommand", "QeBackgroundMoveEffectCommand"},
    };
    // Puts a background and a character on stage, so that the dump has something an undo could
    // disturb.
    Stage("@back B3 time:0\n@char Arden.default time:0\n");
    const std::string before = engine::vn::DumpStage();
    auto& registry = engine::vn::CommandRegistry::Instance();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        std::string upper = c.script;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        // For example "_siren", "_SIREN" and "IlvenneSiren" must all give an IlvenneSiren.
        for (const std::string& name : {std::string(c.script), upper, std::string(c.className)})
        {
            auto command = registry.Create(name);
            // Stops the test here, since the next check would dereference a null command.
            ASSERT_NE(command, nullptr) << name;
            EXPECT_EQ(command->ClassName(), c.className) << name;
        }
        // A fresh command, neither bound to parameters nor executed, so Undo must cope with having
        // nothing to take back.
        registry.Create(c.script)->Undo();
        EXPECT_EQ(engine::vn::DumpStage(), before);
    }
}

} // namespace

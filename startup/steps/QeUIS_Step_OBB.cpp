/*
 * Runs the expansion-file check as a one-time look in _Excute followed, if the file is missing, by
 * polling in Update. _Excute ends the step itself when nothing has to be fetched; otherwise it
 * keeps the folder and raises _startOBB, without which Update does nothing.
 */
#include "startup/steps/QeUIS_Step_OBB.h"

#include "core/ExpansionFiles.h"
#include "core/QeLogger.h"
#include "engine/runtime/Time.h"

#include <optional>

void QeUIS_Step_OBB::_Excute()
{
    QeLogger::Log("<===========================> OBB Step 1");
    _startOBB = false;
    const std::shared_ptr<IExpansionFiles> platform = ExpansionFiles::Get();
    if (!platform->UsesExpansionFiles())
    {
        // Nothing comes after the install here: the main file counts as present.
        QeLogger::Log("[QeUIS_Step_OBB] this platform keeps no expansion files");
        QeLogger::Log("<===========================> OBB Step 3-2");
        End();
        return;
    }
    const std::optional<std::string> folder = platform->ExpansionFilePath();
    if (!folder)
    {
        QeLogger::LogError("External storage is not available!");
        return;
    }
    _folder = *folder;
    QeLogger::Log("<===========================> OBB Step 2 : " + _folder);
    if (platform->GetMainOBBPath(_folder))
    {
        QeLogger::Log("<===========================> OBB Step 3-2");
        End();
        return;
    }
    QeLogger::Log("<===========================> OBB Step 3-1");
    platform->FetchOBB(_folder);
    _downTimeCheck = 1.0f;
    _startOBB = true;
}

void QeUIS_Step_OBB::Update()
{
    if (!_startOBB)
        return;
    // The look comes on the first frame that takes the countdown below zero: with frames of 0.25 s
    // it reaches 0 on the fourth and looks on the fifth.
    _downTimeCheck -= static_cast<float>(engine::Time::DeltaTime());
    if (_downTimeCheck >= 0.0f)
        return;
    _downTimeCheck = 1.0f;
    if (!ExpansionFiles::Get()->GetMainOBBPath(_folder))
        return;
    // Cleared before End, so later frames cannot end the step again.
    _startOBB = false;
    End();
}

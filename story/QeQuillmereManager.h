#pragma once

#include "core/QeSingleton.h"
#include "services/QeGameManager.h"

// The story host: which kind of story was played last. The story runners set it when a story
// starts; the lobby reads it once loaded (a pass story reopens its pass episode) and puts it back
// to NONE. Main thread only.
class QeQuillmereManager : public QeSingleton<QeQuillmereManager>
{
public:
    [[nodiscard]] QeE_StoryType p_currentStoryType() const { return _currentStoryType; }
    void p_currentStoryType(QeE_StoryType type) { _currentStoryType = type; }

private:
    friend class QeSingleton<QeQuillmereManager>;
    QeQuillmereManager() = default;

    QeE_StoryType _currentStoryType = QeE_StoryType::NONE;
};

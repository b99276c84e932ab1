#include "match/state/IngameProgress.h"

void IngameProgress::Destroy()
{
    if (IngameProgress* progress = Existing())
        engine::DestroyImmediate(progress->Owner());
}

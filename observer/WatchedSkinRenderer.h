#pragma once

#include "match/presentation/IngameSkinRenderer.h"

// The figures' picture on the observer's centre stage: the match's skin renderer as it stands,
// named apart so that the stage's layouts say which picture they carry.
class SpectateSkinRenderer : public IngameSkinRenderer
{
public:
};

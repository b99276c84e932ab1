#pragma once

#include "engine/runtime/Component.h"

// Marks an object of the lobby background viewer's layout; it carries no behaviour of its own.
class QeUIL_BackgroundViewerItem : public engine::Component
{
};

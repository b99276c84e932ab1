#pragma once

#include "core/QeAttribute.h"
#include "core/QeE_SoundManagerType.h"

// The tag of a sound channel class: the kind of channel it is.
class QeSoundManagerAttribute final : public QeAttribute
{
public:
    explicit QeSoundManagerAttribute(QeE_SoundManagerType type_) : type(type_) {}

    QeE_SoundManagerType type;
};

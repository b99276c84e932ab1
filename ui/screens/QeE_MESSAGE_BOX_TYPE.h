#pragma once

#include "engine/reflect/Enum.h"

#include <cstdint>
#include <functional>
#include <string>

// The kind of a message box: which buttons it shows and whether it is an error box (a type whose
// name contains "ERROR"), which the back key cannot dismiss.
VH_ENUM(QeE_MESSAGE_BOX_TYPE, int32_t, OK = 0, CANCEL = 1, OK_CANCEL = 2, YES_NO = 3, PURCHASE_RETRY_OK = 4,
        ERROR_YES_NO = 5, ERROR_OK = 6, ERROR_OK_CANCEL = 7, None = 8)

// The answer given to a box's handler.
VH_ENUM(QeE_MESSAGE_BOX_CONFIRM_TYPE, int32_t, OK = 0, CANCEL = 1, ERROR_OK = 2)

using Callback_MESSAGE_BOX = std::function<void(QeE_MESSAGE_BOX_CONFIRM_TYPE)>;

// Whether the type's member name contains `part` ("ERROR", "YES_NO", "CANCEL", ...).
inline bool MessageBoxTypeNameContains(QeE_MESSAGE_BOX_TYPE type, std::string_view part)
{
    return engine::Enum<QeE_MESSAGE_BOX_TYPE>::Name(type).find(part) != std::string_view::npos;
}

// One message for a box, shown or waiting in the box's queue.
struct QeMessageBoxInfo
{
    virtual ~QeMessageBoxInfo() = default;

    std::string message;
    std::string titleMessage;
    std::string textOK;     // empty: the default label of the type
    std::string textCancel; // empty: the default label of the type
    QeE_MESSAGE_BOX_TYPE type = QeE_MESSAGE_BOX_TYPE::None;
    Callback_MESSAGE_BOX handler;
    int customDepth = 1500; // panel depth and sorting order of the plain box
    std::string customSortingLayer = "Default";
};

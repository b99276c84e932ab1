#pragma once

#include "ui/screens/QeUIG_MessageBox.h"

// The start scene's copy of the message box: every box of the start-up shows on the start screen,
// always in the sorting layer "Top", above whatever the start screen draws; depth and sorting
// order still come from the box information.
class QeUIS_MessageBox : public QeUIG_MessageBox
{
public:
    static constexpr const char* kSortingLayer = "Top";

protected:
    void _ShowMessage(const std::shared_ptr<QeMessageBoxInfo>& info) override;
};

#pragma once

// Registers the sign-in step's component kind ("QeUIS_Step_Login") for layouts; a second call
// changes nothing.
void RegisterLoginComponents();

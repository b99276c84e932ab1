#pragma once

// Registers the developer tools' component kinds that object templates may name: the operator
// popup, and the tool and test scenes' scripts. Safe to call again.
void RegisterDevtoolsComponents();

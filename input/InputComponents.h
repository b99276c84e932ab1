#pragma once

// Registers the component kinds of the key and back-key control with the component factory
// (again after a reset changes nothing).
void RegisterInputComponents();

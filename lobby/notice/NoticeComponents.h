#pragma once

// Registers the component kinds of the promotion notice popup. Once at start-up; again is
// harmless.
void RegisterNoticeComponents();

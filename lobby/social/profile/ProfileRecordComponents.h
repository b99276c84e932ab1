#pragma once

// Registers the component kinds of the profile's records: the radar, the league tables, the rank
// record, recent games and season statistics tabs with their rows, and the record detail and
// season review popups.
void RegisterProfileRecordComponents();

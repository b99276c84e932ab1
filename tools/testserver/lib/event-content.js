'use strict';
// The attendance, first-purchase and gem-use events a new account is given under
// --first-visit-content (lib/first-visit-content.js).
// filled by the notice/event routes

function seedFirstVisitEvents(account, now) { // eslint-disable-line no-unused-vars
}

module.exports = { seedFirstVisitEvents };

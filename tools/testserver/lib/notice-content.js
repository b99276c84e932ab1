'use strict';
// The promotion notices a new account is given under --first-visit-content (lib/first-visit-content.js).
// filled by the notice/event routes

function seedFirstVisitNotices(account, now) { // eslint-disable-line no-unused-vars
}

module.exports = { seedFirstVisitNotices };

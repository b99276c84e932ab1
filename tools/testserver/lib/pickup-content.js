'use strict';
// The content set "pickup" a new account is given with --content pickup (or the control's content
// list, see content-sets.js and game-lobby.js): a confirmed pick-up draw event in progress for the
// draw screen's pick-up tab, pulled through GET /event/pickup/{eventId} (lib/pickup-draw.js):
//
//   - event 11, begun a day ago, ending in a week, its picture content/server/Promotion/Korean/
//     pickup_banner_1.png with that file's hash;
//   - ten goods in slots 1 to 10 with grades and base chances adding up to 1: two lanterns, gold,
//     gems and credit, and three skins, the legend skin "4-102" the main prize (0.01);
//   - a price in gems for each of the ten pulls, 100 rising to 600 (3,300 in all), no pull made;
//   - at least 5,000 gems, enough for every pull.
//
// The event goes first in the summary's list, which the client reads the first of; a set that
// gave events before (first-visit) keeps its own behind it.

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const MINUTE = 60 * 1000;
const DAY = 24 * 60 * MINUTE;
const EVENT_ID = 11;
const GEMS = 5000;
const PICTURE = 'pickup_banner_1.png';
const PICTURES = path.join(__dirname, '..', '..', '..', 'content', 'server', 'Promotion', 'Korean');

// Slot, goods, amount, grade and its refund credit, base chance.
const BOARD = [
  [1, '19-LANTERN_MOON_01', 1, 'B', 5, 0.14],
  [2, '1-GOLD', 500, 'C', 3, 0.14],
  [3, '19-LANTERN_STAR_01', 1, 'B', 5, 0.12],
  [4, '1-GEM', 50, 'C', 3, 0.12],
  [5, '1-GOLD', 1000, 'B', 5, 0.12],
  [6, '4-901', 1, 'A', 20, 0.1],
  [7, '1-CREDIT', 100, 'D', 1, 0.1],
  [8, '1-GOLD', 300, 'D', 1, 0.1],
  [9, '4-103', 1, 'S', 50, 0.05],
  [10, '4-102', 1, 'SS', 100, 0.01],
];
const PRICES = [100, 150, 200, 250, 300, 350, 400, 450, 500, 600];

function pictureHash(name) {
  try {
    return crypto.createHash('sha1').update(fs.readFileSync(path.join(PICTURES, name))).digest('hex');
  } catch {
    return '';
  }
}

function pickUpEvent(now) {
  return {
    eid: EVENT_ID, pmtd: PRICES.map(() => 3), pri: PRICES, bdtm: now - DAY, edtm: now + 7 * DAY,
    gl: BOARD.map(([idx, c, a, grd, crd, prb]) => ({ idx, gra: { grd, crd }, prb, rwd: { c, a } })),
    baimg: PICTURE, baihs: pictureHash(PICTURE), bigimg: PICTURE, bigihs: pictureHash(PICTURE),
  };
}

function pickUpContent(lobby, account, now) {
  lobby.lobby = lobby.lobby ?? {};
  const summary = lobby.lobby;
  summary.pickUpEvents = [pickUpEvent(now), ...(summary.pickUpEvents ?? []).filter((e) => e.eid !== EVENT_ID)];
  summary.userPickUpEvents = (summary.userPickUpEvents ?? []).filter((r) => r.eid !== EVENT_ID);
  lobby.user = { ...(lobby.user ?? {}) };
  lobby.user.gem = Math.max(Number(lobby.user.gem ?? 0), GEMS);
  return lobby;
}

module.exports = { pickUpContent, EVENT_ID, BOARD, PRICES };

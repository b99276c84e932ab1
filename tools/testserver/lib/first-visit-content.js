'use strict';
// The content set "first-visit" a new account is given with --content first-visit (or the
// control's content list, see content-sets.js and game-lobby.js): what the lobby's opening chain and its banner strip
// and offer lists read, with its times counted from `now` (epoch milliseconds):
//
//   - unreceived rewards sent on while away (the summary's isExistExpiredReward), so the chain
//     shows its reward note;
//   - 27 days of dormancy counted (dormantAccountDays), in the warning range of 26 to 29 days;
//   - two confirmed pick-up draw events in progress: the first ends in two days, the second in
//     five hours (each with its banner picture, content/server/Promotion/Korean/pickup_banner_N.png,
//     and that file's hash);
//   - promotions with end times: the horse league-up pack (began an hour ago, ends in a day) and
//     the three daily packs (began two hours ago, end in six hours); the fox league-up pack's
//     promotion has no end, so it is never listed;
//   - 500 gems, enough to buy the horse pack at its sale price (210 of 300) from its offer page;
//   - the notices (lib/notice-content.js), the events (lib/event-content.js) and the mails
//     (lib/game-mail.js) of a first visit.
//
// firstVisitContent(lobby, account, now) changes the account's lobby in place (made from the
// defaults by game-lobby.js) and returns it.

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { seedFirstVisitNotices } = require('./notice-content');
const { seedFirstVisitEvents } = require('./event-content');
const { seedFirstVisitMails } = require('./game-mail');

const MINUTE = 60 * 1000;
const HOUR = 60 * MINUTE;
const DAY = 24 * HOUR;

// The warning range of the dormancy note is 26 to 29 days.
const DORMANCY_DAYS = 27;
// More than the horse pack's sale price, so that its offer page can sell it.
const GEMS = 500;

// The pick-up pictures, as the web-resource server serves them under --game-content (the client
// asks for them in Korean): the project's content/server/Promotion/Korean.
const PICTURES = path.join(__dirname, '..', '..', '..', 'content', 'server', 'Promotion', 'Korean');

// The SHA-1 the client checks a downloaded picture against; empty when the file is not there.
function pictureHash(name) {
  try {
    return crypto.createHash('sha1').update(fs.readFileSync(path.join(PICTURES, name))).digest('hex');
  } catch {
    return '';
  }
}

function pickUpEvent(eventId, start, end, picture) {
  return {
    eid: eventId, pmtd: [3], pri: [300], bdtm: start, edtm: end, gl: [],
    baimg: picture, baihs: pictureHash(picture), bigimg: picture, bigihs: pictureHash(picture),
  };
}

function firstVisitContent(lobby, account, now) {
  const summary = lobby.lobby;
  summary.isExistExpiredReward = true;
  summary.dormantAccount = false;
  summary.dormantAccountDays = DORMANCY_DAYS;
  summary.pickUpEvents = [
    pickUpEvent(1, now - DAY, now + 2 * DAY, 'pickup_banner_1.png'),
    pickUpEvent(2, now - HOUR, now + 5 * HOUR, 'pickup_banner_2.png'),
  ];
  summary.userPickUpEvents = summary.userPickUpEvents ?? [];

  let promotionId = 900;
  const promotion = (pid, begin, end, discount) => ({
    pt: 1, pmd: ++promotionId, pid, dpc: discount, bgd: begin, ...(end === null ? {} : { edt: end }),
  });
  lobby.user = { ...(lobby.user ?? {}), gem: GEMS };
  lobby.promotions = [
    ...(lobby.promotions ?? []),
    promotion('league_up_horse', now - HOUR, now + DAY, 30),
    promotion('league_up_fox', now - HOUR, null, 20),
    promotion('daily_pack_a', now - 2 * HOUR, now + 6 * HOUR, 0),
    promotion('daily_pack_b', now - 2 * HOUR, now + 6 * HOUR, 0),
    promotion('daily_pack_c', now - 2 * HOUR, now + 6 * HOUR, 0),
  ];

  seedFirstVisitNotices(account, now);
  seedFirstVisitEvents(account, now);
  seedFirstVisitMails(account, now);
  return lobby;
}

module.exports = { firstVisitContent, DORMANCY_DAYS, GEMS };

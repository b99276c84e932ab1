'use strict';
// The content set "pass" a new account is given with --content pass (or the control's content
// list, see content-sets.js and game-lobby.js): what the season pass's detail screen and its story
// chapters read, with its times counted from `now` (epoch milliseconds):
//
//   - a running episode 1 of 1,250 points, not paid, two weeks left: the lobby summary's active
//     pass, which the pass routes (game-pass.js) answer as the account's record of episode 1, so
//     the story chapter of step 10 (1,000 points) is open and the one of step 30 is not.
//
// passContent(lobby, account, now) changes the account's lobby in place and returns it.

const HOUR = 60 * 60 * 1000;
const DAY = 24 * HOUR;

function passContent(lobby, account, now) {
  lobby.lobby.activeIlvennePass = {
    userNum: account.userNum, episode: 1, point: 1250, status: 1, paid: false,
    createDtm: now - 7 * DAY, updateDtm: now - HOUR, expireDtm: now + 14 * DAY,
  };
  return lobby;
}

module.exports = { passContent };

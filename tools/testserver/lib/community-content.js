'use strict';
// The "community" content set (`--content community`, content-sets.js): the community screen's
// friends, requests and invitation. The set makes the account a carnivore player of WOLF3 (3,400
// rank points, its ten carnivore games played: placed), as the profile set does, and gives it,
// beside the four friends every account starts with (lib/game-community.js):
//
//   - two friend requests, from "Rook" (a minute ago) and "Saffa" (an hour and a half ago);
//   - an invitation from the friend "Ilse" into her team room "ILSE-<userNum>" (mode TEAM, 40),
//     which her scripted members hold on the match-making server from when the invitation is
//     first listed: Ilse, its owner, greets every player who joins ("Welcome to my room!") in the
//     room chat;
//   - a sent request to "Tamsin";
//   - six recommended players: "Umber", "Vale", "Wick" and "Yarrow" (whose friend list is full:
//     a request to them answers 10155), and two the screen leaves out: "Odo" (a friend already)
//     and "Saffa" (who sent the player a request);
//   - "Zinnia", a player of no list, found only by searching her nickname.
//
// game-community.js reads the lists from lobby.communityContent when the account's lists are
// first made.

const clock = require('./run-clock');

const WOLF3 = 33;
const MINUTE = 60 * 1000;
const ILSE = 900111;

const player = (funm, nnm, leg, lrp, extra = {}) => ({ funm, nnm, leg, lrp, bat: false, rlv: 8, fav: false, fpt: 0,
  rtc: 0, lastLoginAgoMs: 30 * MINUTE, ...extra });

function communityContent(lobby, account, now = clock.now()) {
  lobby.user = { ...(lobby.user ?? {}), leg: WOLF3, lrp: 3400 };
  lobby.lobby = { ...(lobby.lobby ?? {}), carnivorousTenPlay: 10 };
  const me = account.userNum;
  const roomKey = `ILSE-${me}`;
  const rook = player(900121, 'Rook', 29, 2900);
  const saffa = player(900122, 'Saffa', 9, 900, { bat: true });
  const tamsin = player(900123, 'Tamsin', 31, 3100);
  const recommends = [
    player(900131, 'Umber', 30, 3000, { lastLoginAgoMs: 3 * MINUTE }),
    player(900132, 'Vale', 14, 1400),
    player(900133, 'Wick', 36, 3650, { lastLoginAgoMs: 2 * 60 * MINUTE }),
    player(900134, 'Yarrow', 28, 2800, { friendsFull: true }),
    player(900112, 'Odo', 27, 2710, { bat: true }),
    saffa,
  ];
  const request = (index, from, agoMs) => ({ index, sun: from.funm, run: me, requestType: 1, mode: 0, rstr: '',
    nickname: '', senderNickname: from.nnm, league: from.leg, isBatch: from.bat, researcherTitleCode: 0, region: '',
    agoMs });
  lobby.communityContent = {
    received: [
      request(501, rook, MINUTE),
      request(502, saffa, 90 * MINUTE),
      { index: 503, sun: ILSE, run: me, requestType: 2, mode: 40, rstr: roomKey, nickname: '', senderNickname: 'Ilse',
        league: 12, isBatch: false, researcherTitleCode: 0, region: '', agoMs: 30 * 1000 },
    ],
    sent: [{ index: 601, sun: me, run: tamsin.funm, requestType: 1, mode: 0, rstr: '', nickname: tamsin.nnm,
      senderNickname: '', league: tamsin.leg, isBatch: false, researcherTitleCode: 0, region: '', agoMs: 3 * 60 * MINUTE }],
    recommends,
    players: [rook, saffa, tamsin, player(900141, 'Zinnia', 34, 3450)],
    rooms: [{ roomKey, members: [{ nickname: 'Ilse', userNum: ILSE, rankPoint: 1240, chat: 'Welcome to my room!' }] }],
    nextIndex: 1000,
  };
  return lobby;
}

module.exports = { communityContent };

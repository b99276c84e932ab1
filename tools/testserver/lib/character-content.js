'use strict';
// The content set "characters" a new account is given with --content characters (or the control's
// content list, see content-sets.js and game-lobby.js): a roster and a character detail screen with
// something in every state, timed from `now` (epoch milliseconds):
//
//   - class 1 (Arden): FREE, the entry character, alive; its skins: 101 owned, 102 sold for gems,
//     103 sold for gold (a limited skin), 104 sold only for tournament points;
//   - class 9 (Iriel): PURCHASED, dead for ten minutes (it revives by itself 50 minutes after
//     `now`); its skins: 901 owned, 902 a trial that ran out a day ago;
//   - class 47: TRIAL; its skins: 4701, and 4702 on trial for three more days;
//   - class 31: NONE, sold for gold and for gems, the gem product with a 20 % promotion; skin 3101.
//
// The account plays in a carnivore league (FOX5), so a revival costs the revive product's gold; it
// has 1,000 gems, three advert revivals of ten left and its last revival 30 minutes ago.
//
// characterContent(lobby, account, now) changes the account's lobby in place (made from the
// defaults by game-lobby.js) and returns it.

const MINUTE = 60 * 1000;
const DAY = 24 * 60 * MINUTE;

// Purchase types and statuses as the client reads them.
const NONE = 0;
const TRIAL = 1;
const FREE = 2;
const PURCHASED = 3;
const NORMAL = 1;
const DEAD = 3;
// A skin's enable type: a trial skin.
const EXPERIENCE = 2;

function characterContent(lobby, account, now) {
  const unm = account.userNum;
  const character = (index, cls, cpt, extra = {}) => ({
    cnm: unm * 100 + index, unm, cls, crd: cpt === NONE || cpt === TRIAL ? 0 : 2, ast: cls * 100 + 1,
    cpt, ctt: NORMAL, rpc: 0, ...extra,
  });
  lobby.characters = [
    character(1, 1, FREE, { rpc: 12 }),
    character(2, 9, PURCHASED, { ctt: DEAD, ddm: now - 10 * MINUTE, rpc: 4 }),
    character(3, 47, TRIAL),
    character(4, 31, NONE),
  ];
  lobby.activeCharacterNum = lobby.characters[0].cnm;

  const skin = (cls, ckt, own, extra = {}) => ({ unm, cls, ckt, own, live: false, ps: 0, setp: 1, ...extra });
  lobby.skins = [
    skin(1, 101, true),
    skin(1, 102, false, { ps: 101 }),
    skin(1, 103, false),
    skin(1, 104, false),
    skin(9, 901, true),
    skin(9, 902, false, { setp: EXPERIENCE, edtm: now - DAY }),
    skin(47, 4701, false),
    skin(47, 4702, false, { setp: EXPERIENCE, edtm: now + 3 * DAY }),
    skin(31, 3101, false),
  ];
  // What the catalogue names as owned: the owned and trial characters, the owned skins.
  lobby.ownCharacters = lobby.characters.filter((c) => c.cpt !== NONE);
  lobby.ownSkins = lobby.skins.filter((s) => s.own);

  lobby.promotions = [
    ...(lobby.promotions ?? []),
    { pt: 1, pmd: 3101, pid: 'char_31_gem', dpc: 20, bgd: now - DAY, edt: now + 7 * DAY },
  ];

  lobby.user = {
    ...(lobby.user ?? {}), gem: 1000, leg: 26, rvn: 3, mrn: 10, let: now - 30 * MINUTE,
  };
  return lobby;
}

module.exports = { characterContent };

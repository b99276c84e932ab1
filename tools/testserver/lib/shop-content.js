'use strict';
// The content set "shop" a new account is given with --content shop (or the control's content
// list, see content-sets.js and game-lobby.js): what the promotion of the character detail screen
// needs to show and do something:
//
//   - two owned boosts (goods "12-CHARACTER_EXP_25", amount 2);
//   - class 1 (Arden) PURCHASED at one star with 50 of its 100 adaptation, alive (made when the
//     account lacks it; under --content characters it is that set's entry character).
//
// shopContent(lobby, account, now) changes the account's lobby in place (made from the defaults
// by game-lobby.js) and returns it.

const TICKET_BOOST = '12-CHARACTER_EXP_25';
const PURCHASED = 3;
const ONE_STAR = 1;
const NORMAL = 1;

function shopContent(lobby, account) {
  const unm = account.userNum;
  const inventory = (lobby.invenGoodsList ?? []).filter((goods) => goods.c !== TICKET_BOOST);
  inventory.push({ n: unm * 100 + 90, un: unm, c: TICKET_BOOST, a: 2, ia: false });
  lobby.invenGoodsList = inventory;

  lobby.characters = lobby.characters ?? [];
  let arden = lobby.characters.find((c) => Number(c.cls) === 1);
  if (arden === undefined) {
    arden = { cnm: unm * 100 + lobby.characters.length + 1, unm, cls: 1, ast: 101, rpc: 0 };
    lobby.characters.push(arden);
  }
  Object.assign(arden, { cpt: PURCHASED, crd: ONE_STAR, ehx: 50, ctt: NORMAL, ddm: null });
  if (Array.isArray(lobby.ownCharacters) && !lobby.ownCharacters.includes(arden)) {
    lobby.ownCharacters = [...lobby.ownCharacters.filter((c) => Number(c.cls) !== 1), arden];
  }
  return lobby;
}

module.exports = { shopContent };

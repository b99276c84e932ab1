'use strict';
// The content set "shop" a new account is given with --content shop (or the control's content
// list, see content-sets.js and game-lobby.js): the shop's featured tab, skin and voice-pack tabs
// with something in every state, timed from `now` (epoch milliseconds):
//
//   - new products: a special-period product (the daily gold) in its period, a new product (the
//     character 31 for gems) in its period and one (the nickname ticket) whose period has ended;
//   - promotions: the character 31 gem product at 20 % (from the characters set, ending in a week)
//     and its gold product at 15 % without an end; the Arden gem skin 102 at 10 % without an end and
//     the Iriel gem skin 902 at 30 % ending in two days;
//   - the daily gold bought today (its cell shows it bought, and the server's history holds it);
//   - the voice pack of Arden's second skin held, Davra's for gems and Iriel's for gold on sale.
//
// shopContent(lobby, account, now) changes the account's lobby in place and returns it. It goes
// with the characters set (the roster it sells skins and voices of); without it the tabs list
// what the account happens to own.
//
// promotionContent(lobby, account) at the end gives the account what the promotion of the character
// detail screen needs to show and do something: two owned boosts (goods "12-CHARACTER_EXP_25",
// amount 2), and class 1 (Arden) PURCHASED at one star with 50 of its 100 adaptation, alive (made
// when the account lacks it; under --content characters it is that set's entry character).

const MINUTE = 60 * 1000;
const DAY = 24 * 60 * MINUTE;

function shopContent(lobby, account, now) {
  const unm = account.userNum;
  lobby.newProduct = [
    ...(lobby.newProduct ?? []),
    { pid: 'daily_gold_1000', ty: 3, lt: 0, cdt: now - DAY, bdt: now - DAY, edt: now + 3 * DAY },
    { pid: 'char_31_gem', ty: 1, lt: 0, cdt: now - DAY, bdt: now - DAY, edt: now + 5 * DAY },
    { pid: 'nickname_ticket', ty: 1, lt: 0, cdt: now - 9 * DAY, bdt: now - 9 * DAY, edt: now - 2 * DAY },
  ];
  lobby.promotions = [
    ...(lobby.promotions ?? []),
    { pt: 1, pmd: 3102, pid: 'char_31_gold', dpc: 15, bgd: now - DAY },
    { pt: 1, pmd: 102, pid: 'skin_102', dpc: 10, bgd: now - DAY },
    { pt: 1, pmd: 902, pid: 'skin_902', dpc: 30, bgd: now - 2 * DAY, edt: now + 2 * DAY },
  ];
  const bought = { usn: unm, pid: 'daily_gold_1000', ldt: now - MINUTE };
  lobby.purchaseHistories = [...(lobby.purchaseHistories ?? []), bought];
  lobby.lobby = { ...(lobby.lobby ?? {}), todaysPurchaseHistory: [bought] };
  lobby.invenGoodsList = [
    ...(lobby.invenGoodsList ?? []),
    { c: '20-VOICE_ARDEN_02', a: 1, ia: false, n: unm * 100 + 51, un: unm },
  ];
  return lobby;
}

const TICKET_BOOST = '12-CHARACTER_EXP_25';
const PURCHASED = 3;
const ONE_STAR = 1;
const NORMAL = 1;

function promotionContent(lobby, account) {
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

module.exports = { shopContent, promotionContent };

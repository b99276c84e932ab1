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
// promotionContent(lobby) at the end gives the account two boosts and a purchased character at 50
// of its grade's 100 adaptation, for the character detail screen's promotion.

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

// Two boosts, and the first purchased character (else the first one) at 50 of the one-star
// grade's 100 adaptation.
function promotionContent(lobby, account) {
  const unm = account.userNum;
  lobby.invenGoodsList = [
    ...(lobby.invenGoodsList ?? []).filter((goods) => goods.c !== '12-CHARACTER_EXP_25'),
    { c: '12-CHARACTER_EXP_25', a: 2, ia: false, n: unm * 100 + 52, un: unm },
  ];
  const characters = lobby.characters ?? [];
  const PURCHASED = 3;
  const chosen = characters.find((c) => c.cpt === PURCHASED) ?? characters[0];
  if (chosen !== undefined) {
    chosen.crd = 1;
    chosen.ehx = 50;
  }
  return lobby;
}

module.exports = { shopContent, promotionContent };

'use strict';
// The goods of a guided tutorial's row (the game content's metaData/tutorial.json) credited to an
// account's lobby when the tutorial is won (lib/game-lobby.js's clearTutorial): gold and gems
// raise the user record's balances ("gld", "gem"), every other goods code goes into the bag as
// one entry of its own (202's nickname change ticket, "33-NICKNAME_CHANGE_TICKET", which the
// lobby's nickname guide then shows in the collection), or adds to the entry of that code the bag
// holds already.

const CURRENCIES = { '1-GOLD': 'gld', '1-GEM': 'gem' };

// Changes `lobby` in place; returns the balances that changed ({gld, gem}).
function creditTutorialGoods(lobby, userNum, goodsList) {
  const gains = {};
  const bag = lobby.invenGoodsList ?? [];
  for (const goods of goodsList ?? []) {
    const code = String(goods?.c ?? '');
    const amount = Number(goods?.a ?? 0);
    if (code === '' || !Number.isFinite(amount) || amount <= 0) continue;
    const key = CURRENCIES[code];
    if (key) {
      gains[key] = (gains[key] ?? 0) + amount;
      continue;
    }
    const held = bag.find((g) => g.c === code);
    if (held) {
      held.a = Number(held.a ?? 0) + amount;
      continue;
    }
    const n = Math.max(userNum * 100, ...bag.map((g) => Number(g.n ?? 0))) + 1;
    bag.push({ c: code, a: amount, n, un: userNum, ia: false });
  }
  lobby.invenGoodsList = bag;
  const changed = {};
  for (const [key, amount] of Object.entries(gains)) changed[key] = Number(lobby.user?.[key] ?? 0) + amount;
  lobby.balances = { ...(lobby.balances ?? {}), ...changed };
  lobby.user = { ...(lobby.user ?? {}), ...changed };
  return changed;
}

module.exports = { creditTutorialGoods };

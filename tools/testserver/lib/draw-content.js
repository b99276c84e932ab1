'use strict';
// The content set "draws" a new account is given with --content draws (or the control's content
// list, see content-sets.js and game-lobby.js): the draw screen and its exchanges with something to
// show and buy:
//
//   - on sale: every product of the game content's product table except the pass draw's (whose
//     draw is off schedule), so the season draw of one and of eleven goods, the mileage and the
//     credit products (the mileage exchange a goods of each cosmetic kind the buy dialog shows);
//   - 5,000 gems, 1,000 mileage and 800 credit;
//   - the bag's goods: one of each kind the bag applies, uses or explains (BAG_GOODS).
//
// A purchase of a draw product (goods "15-SEASON_ROULETTE" or "15-ILVENNE_ROULETTE", the amount
// the number of goods) answers `results` drawn from the draw's table (the table's "roulettes") in a
// fixed order: each account walks its table's lines in turn, one line a goods, from where its last
// draw stopped. A goods the account owns already (an owned skin, or one drawn before) is a
// duplicate: it gives the line grade's credit times `creditBonusRate` (1.5 for the legend grades
// "SS" and "S", else 1; rounded up) instead; other goods are added (a skin owned, gold to the
// balance). See drawResults.

const fs = require('fs');
const path = require('path');

const LEGEND = ['SS', 'S'];

// The game content's draw tables, read once.
let contentRoulettes = null;
function roulettesOf(dir) {
  if (contentRoulettes === null) {
    const file = dir ? path.join(dir, 'metaData', 'product.json') : null;
    contentRoulettes = file && fs.existsSync(file) ? (JSON.parse(fs.readFileSync(file, 'utf8')).roulettes ?? []) : [];
  }
  return contentRoulettes;
}

function allProductIds(dir) {
  const file = dir ? path.join(dir, 'metaData', 'product.json') : null;
  if (!file || !fs.existsSync(file)) return [];
  const products = JSON.parse(fs.readFileSync(file, 'utf8')).products ?? [];
  return products.filter((p) => !String(p.gs?.c ?? '').startsWith('15-ILVENNE_ROULETTE')).map((p) => p.pid);
}

// The bag's goods of the draws set: one of each kind the bag applies, uses or explains (a lantern,
// a voice pack, a monologue, a researcher title, an experience ticket, a nickname ticket and the
// expert membership of thirty days), numbered after the account's goods, none applied. The client
// adds its own default goods (number 0) beside them.
const BAG_GOODS = [
  ['19-LANTERN_STAR_01', 1], ['20-VOICE_ARDEN_02', 1], ['29-MONO_ARDEN_01', 1], ['31-TITLE_NOVICE', 1],
  ['27-102', 1], ['33-NICKNAME_CHANGE_TICKET', 1], ['11-EXPERT_RESEARCH_SUPPORT', 30],
];

function bagGoods(lobby, account, now) {
  const held = lobby.invenGoodsList ?? [];
  const unm = account.userNum;
  let n = Math.max(unm * 100, ...held.map((g) => Number(g.n ?? 0)));
  const made = BAG_GOODS.map(([c, a]) => ({
    n: ++n, un: unm, c, a, ia: false, ...(c.startsWith('11-') ? { ed: now + 30 * 24 * 60 * 60 * 1000 } : {}),
  }));
  lobby.invenGoodsList = [...held, ...made];
}

function drawContent(lobby, account, now, options = {}) {
  lobby.productIds = allProductIds(options.gameContent);
  lobby.user = { ...(lobby.user ?? {}), gem: 5000, ma: 1000, cd: 800 };
  lobby.drawCursor = {};
  pointDrawContent(lobby);
  bagGoods(lobby, account, now);
  return lobby;
}

// Whether the draw product's goods is a season or pass draw: its draw kind, else null.
function drawKindOf(product) {
  const [type, kind] = String(product?.gs?.c ?? '').split('-');
  return type === '15' && (kind === 'SEASON_ROULETTE' || kind === 'ILVENNE_ROULETTE') ? kind : null;
}

// The results of one draw of `product` for the lobby `state`: [{rgs, rdp, cbr}], or null when the
// product is no season or pass draw or its table is empty. `grant(goods)` adds a goods to the
// account; `credit(amount)` adds credit.
function drawResults(state, product, dir, grant, credit) {
  const kind = drawKindOf(product);
  if (kind === null) return null;
  const table = roulettesOf(dir).find((row) => row.t === kind);
  const lines = table?.pmf ?? [];
  if (lines.length === 0) return null;
  state.drawCursor = state.drawCursor ?? {};
  state.drawn = state.drawn ?? [];
  let cursor = Number(state.drawCursor[kind] ?? 0);
  const results = [];
  for (let i = 0; i < Math.max(1, Number(product.gs.a ?? 1)); ++i) {
    const goods = lines[cursor % lines.length].key;
    cursor += 1;
    const [type, subType] = String(goods.c).split('-');
    const owned = state.drawn.includes(goods.c) ||
      ((type === '4' || type === '5') && (state.skins ?? []).some((s) => String(s.ckt) === subType && s.own));
    const unique = type !== '1';
    const duplicate = unique && owned;
    const rate = LEGEND.includes(goods.rgg?.grd) ? 1.5 : 1;
    if (duplicate) {
      credit(Math.ceil(Number(goods.rgg?.crd ?? 0) * rate));
    } else {
      grant(goods);
      if (unique) state.drawn.push(goods.c);
    }
    results.push({ rgs: goods, rdp: duplicate, cbr: duplicate ? rate : 1 });
  }
  state.drawCursor[kind] = cursor % lines.length;
  return results;
}

// ---- The point draw ----
//
// The point draw's goods come from the table "GORRINPOINT_ROULETTE" in the same fixed order, one
// line a card: a product whose goods is "15-GORRINPOINT" (the amount the number of cards), bought
// with points, and the free card of "/users/freeGrpRoulette". A duplicate (an owned skin, or a
// unique goods drawn before) refunds its line's "rfg" in points instead of being granted; each
// entry carries what its grant changed (the skin "cs", or the bag's goods "igs").
//
// The free card waits on a per-account timer: a lobby's `remainFreeGrpRouletteTime` (seconds, set
// by the lobby controls) starts it when first read, "/users/remainFreeGrpRouletteTime" answers the
// whole seconds left, rounded up, and the free draw restarts it for `freeGrpRouletteSeconds` (a
// day unless the lobby says otherwise). A test's lobby may script the free cards instead:
// `freeGrpRouletteResults`, a list of entries answered in turn. `--content draws` starts new
// accounts with the free card waiting (the timer at 0) and 1,200 points.

const POINT_KIND = 'GORRINPOINT_ROULETTE';
const FREE_DRAW_SECONDS = 24 * 60 * 60;

function isPointDraw(product) {
  return String(product?.gs?.c ?? '') === '15-GORRINPOINT';
}

// `count` entries of the point draw's table for the lobby `state`, or null when the table is
// empty. `grant(goods)` adds a goods and may answer the fields it changed; `refund(points)` pays
// a duplicate back.
function pointDrawResults(state, count, dir, grant, refund) {
  const lines = roulettesOf(dir).find((row) => row.t === POINT_KIND)?.pmf ?? [];
  if (lines.length === 0) return null;
  state.drawCursor = state.drawCursor ?? {};
  state.drawn = state.drawn ?? [];
  let cursor = Number(state.drawCursor[POINT_KIND] ?? 0);
  const results = [];
  for (let i = 0; i < Math.max(1, count); ++i) {
    const goods = lines[cursor % lines.length].key;
    cursor += 1;
    const [type, subType] = String(goods.c).split('-');
    const unique = type !== '1';
    const owned = state.drawn.includes(goods.c) ||
      ((type === '4' || type === '5') && (state.skins ?? []).some((s) => String(s.ckt) === subType && s.own));
    const duplicate = unique && owned;
    let changed = {};
    if (duplicate) {
      refund(Number(goods.rfg ?? 0));
    } else {
      changed = grant(goods) ?? {};
      if (unique) state.drawn.push(goods.c);
    }
    results.push({ rgs: goods, rdp: duplicate, cbr: 1, ...changed });
  }
  state.drawCursor[POINT_KIND] = cursor % lines.length;
  return results;
}

// The whole seconds until the lobby's free card, 0 when it waits; a newly set
// `remainFreeGrpRouletteTime` starts the timer from `now`.
function freeDrawRemain(state, now) {
  if (state.remainFreeGrpRouletteTime !== undefined) {
    state.freeDrawDeadline = now + Number(state.remainFreeGrpRouletteTime) * 1000;
    delete state.remainFreeGrpRouletteTime;
  }
  if (state.freeDrawDeadline === undefined) return 0;
  return Math.max(0, Math.ceil((state.freeDrawDeadline - now) / 1000));
}

// The free card: {ProvideResult: {prt: [entry]}, lastFreeGrpRouletteDtm}, the timer restarted; null
// while the timer runs, undefined when there is nothing to draw.
function freeDraw(state, dir, now, grant, refund) {
  if (freeDrawRemain(state, now) > 0) return null;
  let results;
  if (Array.isArray(state.freeGrpRouletteResults)) {
    const next = state.freeGrpRouletteResults.shift();
    results = next === undefined ? null : [next];
  } else {
    results = pointDrawResults(state, 1, dir, grant, refund);
  }
  if (results === null) return undefined;
  state.freeDrawDeadline = now + Number(state.freeGrpRouletteSeconds ?? FREE_DRAW_SECONDS) * 1000;
  return { ProvideResult: { prt: results }, lastFreeGrpRouletteDtm: now };
}

// The draws content set's point draw: the free card waiting at once, and 1,200 points.
function pointDrawContent(lobby) {
  lobby.remainFreeGrpRouletteTime = 0;
  lobby.user = { ...(lobby.user ?? {}), gpn: 1200 };
  return lobby;
}

module.exports = {
  drawContent, drawResults, drawKindOf, isPointDraw, pointDrawResults, freeDrawRemain, freeDraw, pointDrawContent,
};

'use strict';
// The confirmed pick-up draw's pull (GET /event/pickup/{eventId}, answered by lib/game-lobby.js
// from the player's lobby summary: `lobby.pickUpEvents` and `lobby.userPickUpEvents`, by their
// short keys). Each pull:
//
//   - costs the price of its number (`pri[n]` in the currency `pmtd[n]`, n the slots won so far;
//     cut to a whole number), taken from the balance; too little: cod 9302;
//   - wins the next slot not yet won in slot order ("idx"), the main prize (the lowest "prb")
//     kept for the last pull, so each slot is won once;
//   - gives the slot's goods: gold, gems or credit ("1-GOLD", "1-GEM", "1-CREDIT") to the balance,
//     a skin ("4-", "5-") owned, any other goods added to the inventory (answered as "igs"); a goods
//     the player owns already (a skin owned, or an inventory goods held) is a duplicate, refunded
//     with its grade's credit ("gra.crd") instead;
//   - answers {userPickUpEvent: {eid, rlst}, provideResult: {gs, prt: [{rgs, rdp, cbr, igs | cs}]},
//     userPickUpLastIndex: the slot won}, the balances it changed in the currency headers; the pull
//     that wins the last slot ends the event for the player: its answer has no userPickUpEvent and
//     the event and its record leave the summary.
//
// Refusals: 9300 no such event, 9305 the event has ended ("edtm", epoch milliseconds or a date
// text, not after now), 9306 every slot won, 9307 no price or currency for the pull's number.

// The user record's key and the currency header's name of each purchase method that costs one.
const CURRENCIES = {
  2: ['gld', 'GOLD'], 3: ['gem', 'GEM'], 4: ['gpn', 'GORRINPOINT'], 6: ['cd', 'CREDIT'], 7: ['ma', 'MILEAGE'],
  8: ['em', 'EXPERIMENT_MEMORY'], 9: ['tp', 'TOURNAMENT_POINT'],
};
// The assets a won goods adds to a balance, by its sub type.
const ASSETS = { GOLD: ['gld', 'GOLD'], GEM: ['gem', 'GEM'], CREDIT: ['cd', 'CREDIT'] };

function timeOf(value) {
  if (typeof value === 'number') return value;
  const parsed = new Date(value ?? NaN).getTime();
  return Number.isFinite(parsed) ? parsed : NaN;
}

// One pull of `eventId` for the lobby `state` at `now`. `io` gives the lobby module's means:
// spend(key, amount) -> {ok, balance} (a negative amount adds), grantSkin(goods) -> {cs},
// refuse(cod, msg) throws the route's refusal. Returns {rst, headers}.
function pickUpPull(state, eventId, now, io) {
  state.lobby = state.lobby ?? {};
  const summary = state.lobby;
  const events = summary.pickUpEvents ?? [];
  const event = events.find((e) => String(e.eid) === String(eventId));
  if (event === undefined) io.refuse(9300, `no pick-up event ${eventId}`);
  if (!(timeOf(event.edtm) > now)) io.refuse(9305, `the pick-up event ${eventId} has ended`);
  summary.userPickUpEvents = summary.userPickUpEvents ?? [];
  const record = summary.userPickUpEvents.find((r) => String(r.eid) === String(event.eid));
  const won = [...(record?.rlst ?? [])];
  const slots = [...(event.gl ?? [])].sort((a, b) => Number(a.idx) - Number(b.idx));
  const left = slots.filter((g) => !won.includes(Number(g.idx)));
  if (left.length === 0) io.refuse(9306, `every slot of ${eventId} is won`);
  const n = won.length;
  const method = (event.pmtd ?? [])[n];
  const price = (event.pri ?? [])[n];
  if (method === undefined || price === undefined) io.refuse(9307, `no price for pull ${n + 1}`);

  const headers = {};
  const currency = CURRENCIES[Number(method)];
  if (currency !== undefined) {
    const [key, name] = currency;
    const spent = io.spend(key, Math.trunc(Number(price)));
    if (!spent.ok) io.refuse(9302, `not enough ${name}`);
    headers[`X-Vh-${name}`] = String(spent.balance);
  }

  // The main prize stays on the board until it is the only goods left.
  const main = slots.reduce((low, g) => (Number(g.prb) < Number(low.prb) ? g : low), slots[0]);
  const next = left.find((g) => g !== main) ?? main;
  won.push(Number(next.idx));

  const reward = next.rwd ?? {};
  const [type, subType] = String(reward.c ?? '').split('-');
  const grade = next.gra ?? {};
  const result = { rgs: { ...reward, rgg: grade, slm: false, rfg: 0 }, rdp: false, cbr: 1 };
  const inventory = state.invenGoodsList ?? [];
  const skinOwned = () => (state.skins ?? []).some((s) => String(s.ckt) === subType && s.own);
  if (type === '1') {
    const asset = ASSETS[subType];
    if (asset !== undefined) {
      const [key, name] = asset;
      headers[`X-Vh-${name}`] = String(io.spend(key, -Number(reward.a ?? 0)).balance);
    }
  } else if ((type === '4' || type === '5') ? skinOwned() : inventory.some((g) => g.c === reward.c)) {
    result.rdp = true;
    headers['X-Vh-CREDIT'] = String(io.spend('cd', -Number(grade.crd ?? 0)).balance);
  } else if (type === '4' || type === '5') {
    Object.assign(result, io.grantSkin(reward));
  } else {
    const number = Math.max((state.user?.unm ?? 0) * 100, ...inventory.map((g) => Number(g.n ?? 0))) + 1;
    const entry = { n: number, un: state.user?.unm ?? 0, c: reward.c, a: Number(reward.a ?? 1), ia: false };
    state.invenGoodsList = [...inventory, entry];
    result.igs = entry;
  }

  const finished = won.length >= slots.length;
  if (finished) {
    summary.pickUpEvents = events.filter((e) => e !== event);
    summary.userPickUpEvents = summary.userPickUpEvents.filter((r) => r !== record);
  } else if (record !== undefined) {
    record.rlst = won;
  } else {
    summary.userPickUpEvents.push({ eid: event.eid, rlst: won });
  }
  const rst = {
    provideResult: { gs: reward, prt: [result] },
    userPickUpLastIndex: Number(next.idx),
  };
  if (!finished) rst.userPickUpEvent = { eid: event.eid, rlst: won };
  return { rst, headers };
}

module.exports = { pickUpPull };

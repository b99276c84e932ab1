'use strict';
// The first class tutorial's match (201) played from what the client sends, for the guided match
// of lib/queued-match.js. The match begins in area 23 with one potential skill; the answers:
//
//   shiftField {typeCode}      the player moves there ("me" with the new "cft"); refused (4040)
//                              for an unknown or the same area; the first move also ends the
//                              AI players' fall on a timer (the match's own timeline)
//   useFieldSkill {skillId}    the potential skill: used, then cooling down ("skillStatus" with
//                              "rco" and "me" whose "sbl" lists it so); another skill: 4060
//   search                     in turn: 11001, 22007, 52003, 52002 (a found item, "itemList"),
//                              then nothing; once "ready2Find" called an AI player, the search
//                              meets the first one called and still alive (result type 3)
//   takeFieldItem {fieldItemCode}   a found item: equipment goes into "eqp", materials into
//                              "ivn"; an unknown code: 4050
//   makeNewItem {materialItemCodeA, materialItemCodeB, targetItemCode}   a recipe of the match
//                              (22007 + 52003 = 22020, 11001 + 52002 = 11019) whose materials the
//                              player holds: they go, the made item lands in the bag; else 4070
//   useInventoryItem {fieldItemCode}   an equipment of the bag is worn (what its slot held goes
//                              back into the bag); anything else: 4100
//   takeEnemyItem {fieldItemCode}   an item of a corpse goes into the bag; another: 4051
//   ready2Find {userNum}       an AI player of the match is called (the next search meets it)
//   attackFieldCharacter {enemyUserNick}   a met, living AI player falls at the first blow: its
//                              corpse items in the answer, "dead" to the player, and after the
//                              last one "win"; another: 4080
//   everythingLocation         the AI players with their "ded"
// Everything else is left to the template.

const POW_CAMP = 23;
const AREAS = new Set([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23]);
const MATERIAL = new Set([52002, 52003]);
const FINDS = [11001, 22007, 52003, 52002];
const RECIPES = [
  { a: 22007, b: 52003, made: 22020 },
  { a: 11001, b: 52002, made: 11019 },
];
// The equipment slot of each equipment of the match (the item table's "itp").
const SLOTS = { 11001: 8, 11019: 8, 22007: 2, 22020: 2 };
// What the first opponent leaves in its corpse.
const CORPSE = [{ itm: 31007, bqt: 1 }];

const refused = (code, msg) => ({ code, msg });
const clone = (value) => JSON.parse(JSON.stringify(value));

// startData: the match's start data ("fieldCharacter", "allInformations"); userNum: the player's.
function firstClassPlay(startData, { potentialSkill, aiNumbers }) {
  const me = clone(startData.fieldCharacter ?? {});
  me.cft = me.cft ?? POW_CAMP;
  const equips = [];
  const items = [];
  const found = new Map();
  let finds = 0;
  let made = 0;
  const ai = (startData.allInformations ?? [])
    .filter((i) => aiNumbers.includes(Number(i.unb)))
    .map((i) => ({ info: i, called: false, met: false, dead: false }));
  let onFirstMove = () => {};

  const meNow = () => ({
    ...me,
    // Worn items by slot, as the client reads them.
    eqp: { itc: equips.length, eqp: Object.fromEntries(equips.map((e) => [String(SLOTS[e.itm] ?? 0), { ...e }])) },
    ivn: { cpc: 8, fos: items.map((e) => ({ ...e })) },
  });
  const holding = (itm) => equips.find((e) => e.itm === itm) ?? items.find((e) => e.itm === itm);
  const take = (list, itm) => {
    const at = list.findIndex((e) => e.itm === itm);
    if (at >= 0) list.splice(at, 1);
    return at >= 0;
  };
  // A worn item in the same slot goes back into the bag.
  const wear = (item) => {
    const at = equips.findIndex((e) => SLOTS[e.itm] === SLOTS[item.itm]);
    if (at >= 0) items.push(...equips.splice(at, 1));
    equips.push(item);
  };
  const enemyOf = (a, hea) => ({
    unn: a.info.unn, unb: a.info.unb, ast: a.info.ast, hea, sht: hea, mha: a.info.mha ?? 100, lef: me.cft, lvl: 1,
    wpt: 1,
  });
  const alive = () => ai.filter((a) => !a.dead);

  function shiftField(param) {
    const area = Number(param.typeCode);
    if (!AREAS.has(area) || area === me.cft) return refused(4040, 'no way to that area');
    me.cft = area;
    const first = onFirstMove;
    onFirstMove = () => {};
    first();
    return { result: { shiftFieldCoolTime: 0, me: meNow() } };
  }

  function useFieldSkill(param) {
    const skillId = Number(param.skillId);
    const status = (me.sbl ?? []).find((s) => s.ski === skillId);
    if (skillId !== potentialSkill || status === undefined) return refused(4060, 'no such skill');
    if (status.rco > 0) return refused(4061, 'the skill is cooling down');
    status.isa = false;
    status.rco = status.ict || 60;
    return { result: { skillStatus: { ...status }, me: meNow() } };
  }

  function search() {
    const next = ai.find((a) => a.called && !a.dead && !a.met) ?? ai.find((a) => a.called && !a.dead);
    if (next !== undefined && finds >= FINDS.length) {
      next.met = true;
      return {
        result: { searchResultType: 3, enemyNickname: next.info.unn, enemyInformation: enemyOf(next, 100), me: meNow() },
      };
    }
    if (finds >= FINDS.length) return { result: { searchResultType: 0, me: meNow() } };
    const itm = FINDS[finds];
    finds += 1;
    const fin = `tutorial-${itm}`;
    found.set(fin, itm);
    return { result: { searchResultType: 7, itemList: [{ fin, itm, bqt: 1 }], me: meNow() } };
  }

  function takeFieldItem(param) {
    const fin = String(param.fieldItemCode);
    const itm = found.get(fin);
    if (itm === undefined) return refused(4050, 'no such item here');
    found.delete(fin);
    if (MATERIAL.has(itm)) items.push({ fin, itm, bqt: 1 });
    else wear({ fin, itm, bqt: 1 });
    return { result: { me: meNow() } };
  }

  function makeNewItem(param) {
    const a = Number(param.materialItemCodeA);
    const b = Number(param.materialItemCodeB);
    const target = Number(param.targetItemCode);
    const recipe = RECIPES.find((r) => r.made === target && ((r.a === a && r.b === b) || (r.a === b && r.b === a)));
    if (recipe === undefined || !holding(recipe.a) || !holding(recipe.b)) return refused(4070, 'those cannot be made into it');
    for (const material of [recipe.a, recipe.b]) if (!take(equips, material)) take(items, material);
    made += 1;
    // A made item lands in the bag; the player wears it from there.
    items.push({ fin: `made-${made}`, itm: recipe.made, bqt: 1 });
    const result = { inventory: { cpc: 8, fos: items.map((e) => ({ ...e })) }, me: meNow() };
    return { result };
  }

  function useInventoryItem(param) {
    const fin = String(param.fieldItemCode);
    const at = items.findIndex((e) => e.fin === fin);
    if (at < 0 || SLOTS[items[at].itm] === undefined) return refused(4100, 'nothing of the bag to wear');
    wear(items.splice(at, 1)[0]);
    return { result: { inventory: { cpc: 8, fos: items.map((e) => ({ ...e })) }, me: meNow() } };
  }

  // What lies in the corpses of the fallen, by its field item code.
  const corpseItems = new Map();
  function takeEnemyItem(param) {
    const fin = String(param.fieldItemCode);
    const item = corpseItems.get(fin);
    if (item === undefined) return refused(4051, 'no such item in the corpse');
    corpseItems.delete(fin);
    items.push({ ...item });
    return { result: { inventory: { cpc: 8, fos: items.map((e) => ({ ...e })) }, me: meNow() } };
  }

  function ready2Find(param) {
    const called = ai.find((a) => Number(a.info.unb) === Number(param.userNum));
    if (called === undefined || called.dead) return refused(4090, 'no such AI player');
    called.called = true;
    return { result: {} };
  }

  function attack(param) {
    const target = ai.find((a) => a.info.unn === param.enemyUserNick);
    if (target === undefined || !target.met || target.dead) return refused(4080, 'nobody to attack');
    target.dead = true;
    me.ckc = (me.ckc ?? 0) + 1;
    const left = alive().length;
    const notifications = [{
      method: 'dead', delayMs: 50,
      param: {
        leftUserCount: left + 1,
        deathInformations: [{ nnm: target.info.unn, knn: me.unn, cst: target.info.ast, drr: { drt: 3, knn: me.unn } }],
      },
    }];
    if (left === 0) notifications.push({ method: 'win', delayMs: 300, param: { userNick: me.unn } });
    const corpse = target === ai[0] ? CORPSE.map((c, i) => ({ fin: `corpse-${i + 1}`, ...c })) : [];
    for (const item of corpse) corpseItems.set(item.fin, item);
    return {
      result: {
        enemyNickname: target.info.unn, enemyInformation: enemyOf(target, 0),
        fightInfoList: [{ aif: { nn: me.unn, wpt: 7, cht: 1 }, dif: { nn: target.info.unn, wpt: 1, cht: 1 }, fat: 1, frt: 1, tdm: 100, hs: true }],
        items: corpse, me: meNow(),
      },
      notifications,
    };
  }

  function everythingLocation(scripted) {
    const listed = clone(scripted?.result ?? {});
    listed.meLocation = me.cft;
    listed.enemyInformations = ai.map((a) => ({ ...enemyOf(a, a.dead ? 0 : 100), ded: a.dead }));
    return { ...(scripted ?? {}), result: listed };
  }

  function answer(envelope, scripted) {
    const param = envelope.param && typeof envelope.param === 'object' ? envelope.param : {};
    switch (envelope.method) {
      case 'shiftField': return shiftField(param);
      case 'useFieldSkill': return useFieldSkill(param);
      case 'search': return search();
      case 'takeFieldItem': return takeFieldItem(param);
      case 'makeNewItem': return makeNewItem(param);
      case 'useInventoryItem': return useInventoryItem(param);
      case 'takeEnemyItem': return takeEnemyItem(param);
      case 'ready2Find': return ready2Find(param);
      case 'attackFieldCharacter': return attack(param);
      case 'everythingLocation': return everythingLocation(scripted);
      default: return undefined;
    }
  }

  return {
    answer,
    onFirstMove: (job) => {
      onFirstMove = job;
    },
    describe: () => ({ area: me.cft, equips: equips.map((e) => e.itm), items: items.map((e) => e.itm), ai: ai.map((a) => ({ unn: a.info.unn, called: a.called, dead: a.dead })) }),
  };
}

module.exports = { firstClassPlay, POW_CAMP };

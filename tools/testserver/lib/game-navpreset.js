'use strict';
// The game server's crafting-navigator presets, as API envelopes {"cod", "msg", "eac", "rst"}, the
// groups in the records' wire keys (group: gid, un, gn, gnm, ps; preset: pid, gid, sn, itm):
//
//   GET  {prefix}/navpreset                   {newRequestArrived: false, navPresetGroups}
//   POST {prefix}/navpreset/preset            body: a preset. With a "pid" the group's preset of that
//        id takes the item (an unknown id: cod 9311); with "pid" 0 the slot's preset, when the slot
//        has one, is replaced by a new one, else a new preset joins the group. A preset written with
//        item 0 stays in its group (an emptied slot). Answers as GET /navpreset.
//   GET  {prefix}/navpreset/group/add/{name}  a new group named by the (decoded) path segment, at
//        the next position, bought for the price of product "NPE00" + the number of groups (from
//        `prices`, else the game content's product table); {navPresetGroup}. Five groups already:
//        cod 9312; too little gold: cod 9313 (nothing spent).
//   GET  {prefix}/navpreset/group/reset/{gid} the group's presets emptied: {navPresetGroup}
//   POST {prefix}/navpreset/group             body: a group; the group of its "gid" takes its "gnm":
//        {navPresetGroup}
// An unknown group: cod 9310; a body that is no JSON object, or a slot outside 0-7: cod 400. A
// purchase spends the player's gold: the lobby module's user record when that module answers the
// request (game-lobby's spendCurrency), else the `gold` the set-up gave (none: free); its answer
// carries the balance left in the currency header "X-Vh-GOLD".
//
// Silent until POST /__control/game/navpreset {prefix = "/api", file, navPresetGroups, gold, prices}
// sets it up (a reset makes it silent again): the groups of `navPresetGroups`, else of the JSON
// file `file` (a path, or a name under scenarios/), else of scenarios/navpreset.json, the fixture:
// an empty first group, a nameless group holding a preset of item 7102 (meant for the other map)
// and an empty slot (item 0), and a third group. {fromAccounts: true} (or starting the server with
// --signin) answers every signed-in player (none: cod 9061) from groups of their own, which start
// as the one nameless group an account comes with.
//   POST /__control/game/navpreset/fail {status | cod (msg, eac) | destroy, times = 1 (0: all)}
//        fails the next requests: that HTTP status, an error envelope, or a cut connection.
//   GET /__control/game/navpreset    {"requests": [{seq, method, url, session, body}], "groups"}:
//        every request in order ("session" the raw "X-Vh-Session" header, null when absent;
//        "body" the parsed body of a POST), and the groups now (of the set-up, not the accounts').
// Requests also show in the ordinary request log (`responder` "navpreset").

const fs = require('fs');
const path = require('path');
const { sendJson, parseObject, nextFailure, sendFailure } = require('./http-io');

const scenarioDir = path.join(__dirname, '..', 'scenarios');
const defaultContent = path.join(__dirname, '..', '..', '..', 'content', 'server');
const MAX_GROUPS = 5;
const SLOTS = 8;

function readGroups(file) {
  const resolved = path.isAbsolute(file) ? file : path.join(scenarioDir, file);
  const value = JSON.parse(fs.readFileSync(resolved, 'utf8'));
  if (!value || !Array.isArray(value.navPresetGroups)) throw new Error(`${file}: navPresetGroups expected`);
  return value.navPresetGroups;
}

// Product id -> price of the content's product table (empty when it cannot be read).
function catalogueOf(dir) {
  try {
    const table = JSON.parse(fs.readFileSync(path.join(dir, 'metaData', 'product.json'), 'utf8'));
    return Object.fromEntries((table.products ?? []).map((product) => [product.pid, product.pri]));
  } catch {
    return {};
  }
}

class Refusal {
  constructor(cod, msg) {
    this.cod = cod;
    this.msg = msg;
  }
}

function send(res, rst, { cod = 200, msg = '', headers = {} } = {}) {
  const body = { cod, msg, eac: 0 };
  if (rst !== undefined) body.rst = rst;
  const bytes = Buffer.from(JSON.stringify(body), 'utf8');
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': bytes.length, ...headers });
  res.end(bytes);
}

function install(context) {
  const startup = context.args ?? {};
  let config = null;
  let failures = [];
  let requests = [];

  function startFromCommandLine() {
    config = startup.signin || startup.signinState ? { prefix: '/api', fromAccounts: true, accounts: new Map() } : null;
  }
  function reset() {
    startFromCommandLine();
    failures = [];
    requests = [];
  }
  reset();
  context.onReset(reset);

  const catalogue = () => catalogueOf(startup.gameContent ?? defaultContent);

  // The groups the request works on: the set-up's, or the signed-in account's (made on first use);
  // undefined for a request without a signed-in account.
  function groupsFor(req) {
    if (!config.fromAccounts) return config.groups;
    const account = context.signedInAccount ? context.signedInAccount(req) : undefined;
    if (account === undefined || account === null) return undefined;
    let groups = config.accounts.get(account.userNum);
    if (groups === undefined) {
      groups = [{ gid: account.userNum * 10 + 1, un: account.userNum, gn: 0, gnm: '', ps: [] }];
      config.accounts.set(account.userNum, groups);
    }
    return groups;
  }

  const groupOf = (groups, gid) => {
    const found = groups.find((group) => group.gid === gid);
    if (found === undefined) throw new Refusal(9310, `no group ${gid}`);
    if (!Array.isArray(found.ps)) found.ps = [];
    return found;
  };
  const nextPresetId = (groups) =>
    1 + groups.reduce((top, group) => Math.max(top, ...(group.ps ?? []).map((preset) => Number(preset.pid) || 0)), 0);
  const objectBody = (body) => {
    const value = parseObject(body);
    if (value === null) throw new Refusal(400, 'a JSON object expected');
    return value;
  };

  // Spends gold for a purchase: the balance left, or null when nothing keeps a balance.
  function spendGold(req, price) {
    if (context.spendCurrency) {
      const spent = context.spendCurrency(req, 'gld', price);
      if (spent !== undefined) {
        if (!spent.ok) throw new Refusal(9313, 'not enough gold');
        return spent.balance;
      }
    }
    if (!Number.isFinite(config.gold)) return null;
    if (config.gold < price) throw new Refusal(9313, 'not enough gold');
    config.gold -= price;
    return config.gold;
  }

  const routes = [
    ['GET', /^\/navpreset$/, (groups) => ({ newRequestArrived: false, navPresetGroups: groups })],
    ['POST', /^\/navpreset\/preset$/, (groups, req, body) => {
      const preset = objectBody(body);
      const group = groupOf(groups, Number(preset.gid));
      const slot = Number(preset.sn);
      if (!Number.isInteger(slot) || slot < 0 || slot >= SLOTS) throw new Refusal(400, `no slot ${preset.sn}`);
      const item = Number(preset.itm) || 0;
      const pid = Number(preset.pid) || 0;
      if (pid !== 0) {
        const own = group.ps.find((entry) => Number(entry.pid) === pid);
        if (own === undefined) throw new Refusal(9311, `no preset ${pid}`);
        own.sn = slot;
        own.itm = item;
      } else {
        const written = { pid: nextPresetId(groups), gid: group.gid, sn: slot, itm: item };
        const at = group.ps.findIndex((entry) => entry.sn === slot);
        if (at >= 0) group.ps[at] = written;
        else group.ps.push(written);
      }
      return { newRequestArrived: false, navPresetGroups: groups };
    }],
    ['GET', /^\/navpreset\/group\/add\/([^/]*)$/, (groups, req, body, [segment]) => {
      let name;
      try {
        name = decodeURIComponent(segment);
      } catch {
        throw new Refusal(400, 'the name is not percent-encoded');
      }
      if (groups.length >= MAX_GROUPS) throw new Refusal(9312, 'five groups already');
      const productId = `NPE00${groups.length}`;
      const price = Math.trunc(Number((config.prices ?? {})[productId] ?? catalogue()[productId] ?? 0));
      const balance = spendGold(req, price);
      const owner = groups.length > 0 ? groups[0].un : 0;
      const group = {
        gid: groups.reduce((top, entry) => Math.max(top, entry.gid), 0) + 1, un: owner, gn: groups.length, gnm: name, ps: [],
      };
      groups.push(group);
      return { rst: { navPresetGroup: group }, headers: balance === null ? {} : { 'X-Vh-GOLD': String(balance) } };
    }],
    ['GET', /^\/navpreset\/group\/reset\/([^/]*)$/, (groups, req, body, [gid]) => {
      const group = groupOf(groups, Number(gid));
      group.ps = [];
      return { navPresetGroup: group };
    }],
    ['POST', /^\/navpreset\/group$/, (groups, req, body) => {
      const named = objectBody(body);
      const group = groupOf(groups, Number(named.gid));
      group.gnm = String(named.gnm ?? '');
      return { navPresetGroup: group };
    }],
  ];

  context.addResponder((req, res, body) => {
    if (config === null) return false;
    const url = req.url.split('?')[0];
    if (!url.startsWith(`${config.prefix}/navpreset`)) return false;
    const rest = url.slice(config.prefix.length);
    let found;
    for (const [method, pattern, answer] of routes) {
      const match = method === req.method ? pattern.exec(rest) : null;
      if (match) {
        found = { answer, params: match.slice(1) };
        break;
      }
    }
    if (found === undefined) return false;
    const session = Object.entries(req.headers).find(([name]) => name.toLowerCase() === 'x-vh-session');
    requests.push({
      seq: requests.length + 1, method: req.method, url: req.url, session: session ? session[1] : null,
      body: req.method === 'POST' ? parseObject(body) : null,
    });
    const failure = nextFailure(failures);
    if (failure) {
      sendFailure(failure, req, res);
      return 'navpreset';
    }
    const groups = groupsFor(req);
    if (groups === undefined) {
      send(res, null, { cod: 9061, msg: 'session expired' });
      return 'navpreset';
    }
    try {
      const answer = found.answer(groups, req, body, found.params);
      if (answer && answer.rst !== undefined && answer.headers !== undefined) send(res, answer.rst, { headers: answer.headers });
      else send(res, answer);
    } catch (error) {
      if (!(error instanceof Refusal)) throw error;
      send(res, undefined, { cod: error.cod, msg: error.msg });
    }
    return 'navpreset';
  });

  context.addControl('POST', 'game/navpreset', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'navpreset: JSON object expected' });
    const prefix = String(definition.prefix ?? '/api');
    failures = [];
    requests = [];
    if (definition.fromAccounts === true) {
      config = { prefix, fromAccounts: true, accounts: new Map(), prices: definition.prices };
      return sendJson(res, 200, {});
    }
    let groups;
    try {
      groups = Array.isArray(definition.navPresetGroups)
        ? definition.navPresetGroups
        : readGroups(String(definition.file ?? 'navpreset.json'));
    } catch (error) {
      return sendJson(res, 400, { error: `navpreset: ${error.message}` });
    }
    const gold = definition.gold === undefined ? undefined : Number(definition.gold);
    config = { prefix, groups: JSON.parse(JSON.stringify(groups)), gold, prices: definition.prices };
    return sendJson(res, 200, { groups: groups.length });
  });
  context.addControl('POST', 'game/navpreset/fail', (req, res, body) => {
    const failure = parseObject(body.length ? body : Buffer.from('{}'));
    if (failure === null) return sendJson(res, 400, { error: 'navpreset/fail: JSON object expected' });
    const times = Number(failure.times ?? 1);
    if (!Number.isInteger(times) || times < 0) {
      return sendJson(res, 400, { error: 'navpreset/fail: times must be a whole number, 0 or more' });
    }
    failures.push({ ...failure, times, left: times });
    return sendJson(res, 200, { failures: failures.length });
  });
  context.addControl('GET', 'game/navpreset', (req, res) => {
    sendJson(res, 200, { requests, groups: config && !config.fromAccounts ? config.groups : [] });
  });
}

module.exports = { name: 'game-navpreset', install };

'use strict';
// The game server's static-data routes: the version map GET {prefix}/metaData/hash/ and each
// table GET {prefix}/metaData/{key}/, both as API envelopes {"cod": 200, "msg": "", "eac": 0,
// "rst": ...}. Each server instance holds one meta store, so a test can run one instance as the
// API base (the version map) and another as the meta-data base (the tables).
//
//   POST /__control/game/meta          {prefix, versions: {key: stamp}, tables: {key: rst},
//                                       tablesDir}   replaces the store; tablesDir is a folder
//                                       whose <key>.json files are table payloads (the rst)
//   POST /__control/game/meta/fail     {route: "hash" | key, status, cod, msg, eac, close, hold,
//                                       times}       the next `times` (default 1, 0 = always)
//                                       requests of the route fail: with the HTTP status, with the
//                                       envelope code, by a closed connection, or held (no answer
//                                       until released)
//   POST /__control/game/meta/release  {route, count} answers the held requests (of one route, or
//                                       all; the oldest `count` of them, or every one), each as the
//                                       route answers now
//   GET  /__control/game/meta/held     {"held": [{route, url}, ...]}
// Requests show in the ordinary request log (their routeId is null, `responder` is "meta").
//
// Started with --game-content DIR, the store starts (and a reset restores it) as the folder
// DIR/metaData under the prefix "/api", each table's version stamp taken from its file's MD5, so
// a changed table is downloaded again and an unchanged one comes from the client's cache.

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { sendJson, readJson } = require('./http-io');

function emptyStore() {
  return { prefix: '', versions: {}, tables: {}, failures: [], held: [] };
}

function envelope(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

function sendBody(res, status, body) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length });
  res.end(body);
}

function readTablesDir(dir) {
  const tables = {};
  for (const name of fs.readdirSync(dir)) {
    if (!name.endsWith('.json')) continue;
    tables[name.slice(0, -'.json'.length)] = JSON.parse(fs.readFileSync(path.join(dir, name), 'utf8'));
  }
  return tables;
}

// A stamp per table file: the first 28 bits of its MD5, a number the client keeps as text.
function stampsOf(dir) {
  const versions = {};
  for (const name of fs.readdirSync(dir)) {
    if (!name.endsWith('.json')) continue;
    const digest = crypto.createHash('md5').update(fs.readFileSync(path.join(dir, name))).digest('hex');
    versions[name.slice(0, -'.json'.length)] = parseInt(digest.slice(0, 7), 16);
  }
  return versions;
}

function install(context) {
  const startup = context.args || {};
  const fromCommandLine = () => {
    const store = emptyStore();
    if (!startup.gameContent) return store;
    const dir = path.join(startup.gameContent, 'metaData');
    store.prefix = '/api';
    store.tables = readTablesDir(dir);
    store.versions = stampsOf(dir);
    return store;
  };
  let store = fromCommandLine();
  context.onReset(() => {
    for (const held of store.held) held.res.destroy();
    store = fromCommandLine();
  });

  // The route name of a request ("hash" or a table key), or undefined when it is not ours.
  function routeOf(req) {
    if (req.method !== 'GET') return undefined;
    const url = req.url.split('?')[0];
    const base = `${store.prefix}/metaData/`;
    if (!url.startsWith(base) || !url.endsWith('/')) return undefined;
    const name = decodeURIComponent(url.slice(base.length, -1));
    if (name === 'hash') return 'hash';
    return name.length > 0 && !name.includes('/') ? name : undefined;
  }

  function answerNow(route, res) {
    if (route === 'hash') return sendBody(res, 200, envelope(store.versions));
    if (!(route in store.tables)) return sendBody(res, 200, envelope(undefined, { cod: 404, msg: 'no table' }));
    return sendBody(res, 200, envelope(store.tables[route]));
  }

  function takeFailure(route) {
    const failure = store.failures.find((f) => f.route === route && f.remaining !== 0);
    if (failure && failure.remaining > 0) failure.remaining -= 1;
    return failure;
  }

  context.addResponder((req, res) => {
    const route = routeOf(req);
    if (route === undefined) return false;
    const failure = takeFailure(route);
    if (!failure) {
      answerNow(route, res);
    } else if (failure.hold) {
      store.held.push({ route, url: req.url, res });
    } else if (failure.close) {
      req.socket.destroy();
    } else if (failure.status !== undefined) {
      sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
    } else {
      sendBody(res, 200, envelope(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
    }
    return 'meta';
  });


  context.addControl('POST', 'game/meta', (req, res, body) => {
    const definition = readJson(body);
    for (const held of store.held) held.res.destroy();
    store = emptyStore();
    store.prefix = definition.prefix ?? '';
    store.versions = definition.versions ?? {};
    store.tables = definition.tablesDir ? readTablesDir(definition.tablesDir) : {};
    Object.assign(store.tables, definition.tables ?? {});
    sendJson(res, 200, { tables: Object.keys(store.tables) });
  });
  context.addControl('POST', 'game/meta/fail', (req, res, body) => {
    const definition = readJson(body);
    if (typeof definition.route !== 'string') return sendJson(res, 400, { error: 'meta/fail: route expected' });
    const times = definition.times ?? 1;
    store.failures.push({ ...definition, remaining: times === 0 ? -1 : times });
    sendJson(res, 200, {});
  });
  context.addControl('POST', 'game/meta/release', (req, res, body) => {
    const definition = readJson(body);
    let release = store.held.filter((h) => definition.route === undefined || h.route === definition.route);
    if (definition.count !== undefined) release = release.slice(0, definition.count);
    store.held = store.held.filter((h) => !release.includes(h));
    for (const held of release) if (!held.res.destroyed) answerNow(held.route, held.res);
    sendJson(res, 200, { released: release.length });
  });
  context.addControl('GET', 'game/meta/held', (req, res) => {
    sendJson(res, 200, { held: store.held.map(({ route, url }) => ({ route, url })) });
  });
}

module.exports = { name: 'meta-data', install };

'use strict';
// The game server's crafting-navigator presets, as API envelopes {"cod", "msg", "eac", "rst"}:
//
//   GET {prefix}/navpreset   answers {"newRequestArrived": false, "navPresetGroups": [...]}, the
//        groups in the records' wire keys (group: gid, un, gn, gnm, ps; preset: pid, gid, sn, itm).
//
// Silent until POST /__control/game/navpreset {prefix = "/api", file, navPresetGroups} sets it up
// (a reset makes it silent again): the groups of `navPresetGroups`, else of the JSON file `file`
// (a path, or a name under scenarios/), else of scenarios/navpreset.json, the fixture: an empty
// first group, a nameless group holding a preset of item 7102 (meant for the other map) and an
// empty slot (item 0), and a third group.
//   POST /__control/game/navpreset/fail {status | cod (msg, eac) | destroy, times = 1 (0: all)}
//        fails the next requests: that HTTP status, an error envelope, or a cut connection.
//   GET /__control/game/navpreset    {"requests": [{seq, url, session}]}: every request in order,
//        "session" the raw "X-Vh-Session" header (null when absent).
// Requests also show in the ordinary request log (`responder` "navpreset").

const fs = require('fs');
const path = require('path');
const { sendJson, sendEnvelope, parseObject, nextFailure, sendFailure } = require('./http-io');

const scenarioDir = path.join(__dirname, '..', 'scenarios');

function readGroups(file) {
  const resolved = path.isAbsolute(file) ? file : path.join(scenarioDir, file);
  const value = JSON.parse(fs.readFileSync(resolved, 'utf8'));
  if (!value || !Array.isArray(value.navPresetGroups)) throw new Error(`${file}: navPresetGroups expected`);
  return value.navPresetGroups;
}

function install(context) {
  let config = null;
  let failures = [];
  let requests = [];

  function reset() {
    config = null;
    failures = [];
    requests = [];
  }
  reset();
  context.onReset(reset);

  context.addResponder((req, res) => {
    if (config === null || req.method !== 'GET') return false;
    if (req.url.split('?')[0] !== `${config.prefix}/navpreset`) return false;
    const session = Object.entries(req.headers).find(([name]) => name.toLowerCase() === 'x-vh-session');
    requests.push({ seq: requests.length + 1, url: req.url, session: session ? session[1] : null });
    const failure = nextFailure(failures);
    if (failure) sendFailure(failure, req, res);
    else sendEnvelope(res, 200, { newRequestArrived: false, navPresetGroups: config.groups });
    return 'navpreset';
  });

  context.addControl('POST', 'game/navpreset', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'navpreset: JSON object expected' });
    let groups;
    try {
      groups = Array.isArray(definition.navPresetGroups)
        ? definition.navPresetGroups
        : readGroups(String(definition.file ?? 'navpreset.json'));
    } catch (error) {
      return sendJson(res, 400, { error: `navpreset: ${error.message}` });
    }
    config = { prefix: String(definition.prefix ?? '/api'), groups };
    failures = [];
    requests = [];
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
    sendJson(res, 200, { requests });
  });
}

module.exports = { name: 'game-navpreset', install };

'use strict';
// The game server's friend request, as an API envelope {"cod", "msg", "eac", "rst"}:
//
//   GET {prefix}/community/friend/add/{userNum}/{friendNum}
//        answers {"newRequestArrived": false, "userRequestList": []}, or the error code scripted
//        for that friend number (the refusals: 10152 already friends, 10155 the other's list is
//        full, 10156 no more requests, 10158 the other refuses requests, 10159 sent already,
//        10162 oneself), without "rst".
//
// Silent until POST /__control/game/friend {prefix = "/api", codes: {"<friendNum>": cod}} sets it
// up (a reset makes it silent again). GET /__control/game/friend answers {"requests": [{seq,
// userNum, friendNum}]}, every request in arrival order. Requests also show in the ordinary
// request log (`responder` "community").

const { sendJson, sendEnvelope, parseObject, routeParams } = require('./http-io');

const ROUTE = '/community/friend/add/{userNum}/{friendNum}';

function install(context) {
  let config = null;
  let requests = [];

  function reset() {
    config = null;
    requests = [];
  }
  reset();
  context.onReset(reset);

  context.addResponder((req, res) => {
    if (config === null || req.method !== 'GET') return false;
    const url = req.url.split('?')[0];
    if (!url.startsWith(config.prefix)) return false;
    const params = routeParams(ROUTE, url.slice(config.prefix.length).split('/'));
    if (params === undefined) return false;
    requests.push({ seq: requests.length + 1, userNum: params.userNum, friendNum: params.friendNum });
    const cod = config.codes[params.friendNum];
    if (cod !== undefined && cod !== 200) sendEnvelope(res, cod, undefined, 'refused', 0);
    else sendEnvelope(res, 200, { newRequestArrived: false, userRequestList: [] });
    return 'community';
  });

  context.addControl('POST', 'game/friend', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'friend: JSON object expected' });
    const codes = definition.codes ?? {};
    if (codes === null || typeof codes !== 'object' || Array.isArray(codes)
      || Object.values(codes).some((cod) => typeof cod !== 'number')) {
      return sendJson(res, 400, { error: 'friend: codes must map friend numbers to numbers' });
    }
    config = { prefix: String(definition.prefix ?? '/api'), codes };
    requests = [];
    return sendJson(res, 200, { codes: Object.keys(codes).length });
  });
  context.addControl('GET', 'game/friend', (req, res) => sendJson(res, 200, { requests }));
}

module.exports = { name: 'game-community', install };

'use strict';
// The game server's own answers: every API answer is the JSON envelope
// {"cod": code, "msg": message, "eac": error action, "rst": results}, and every API request
// carries the session header "X-Vh-Session" (Base64 of the session JSON).
//
//   POST /__control/game/envelope   {method, path | pathPrefix, cod, msg, eac, rst, status,
//                                    contentType, times, stallSeconds}
//        registers a route answering that envelope (keys left out are left out of the body;
//        contentType defaults to "application/json; charset=utf-8"); answers {"id": n}.
//   GET  /__control/game/sessions   {"sessions": [{seq, method, url, header, session}, ...]}
//        the session header of every request received, raw and decoded (null when absent or
//        not Base64 of JSON).

const { sendJson } = require('./http-io');

function envelopeBody(definition) {
  const envelope = {};
  for (const key of ['cod', 'msg', 'eac', 'rst']) {
    if (definition[key] !== undefined) envelope[key] = definition[key];
  }
  return JSON.stringify(envelope);
}

function decodeSession(value) {
  if (typeof value !== 'string') return null;
  try {
    return JSON.parse(Buffer.from(value, 'base64').toString('utf8'));
  } catch {
    return null;
  }
}

function install(context) {
  context.addControl('POST', 'game/envelope', (req, res, body) => {
    let definition;
    try {
      definition = JSON.parse(body.toString('utf8'));
    } catch {
      return sendJson(res, 400, { error: 'envelope: JSON object expected' });
    }
    const route = {
      method: definition.method,
      path: definition.path,
      pathPrefix: definition.pathPrefix,
      status: definition.status,
      times: definition.times,
      stallSeconds: definition.stallSeconds,
      headers: [['Content-Type', definition.contentType ?? 'application/json; charset=utf-8']],
      body: definition.rawBody ?? envelopeBody(definition),
    };
    for (const key of Object.keys(route)) if (route[key] === undefined) delete route[key];
    try {
      sendJson(res, 200, { id: context.routes.add(route) });
    } catch (error) {
      sendJson(res, 400, { error: String(error.message) });
    }
  });
  context.addControl('GET', 'game/sessions', (req, res) => {
    const sessions = context.log.entries.map((entry) => {
      const pair = entry.headers.find(([name]) => name.toLowerCase() === 'x-vh-session');
      const header = pair ? pair[1] : null;
      return { seq: entry.seq, method: entry.method, url: entry.url, header, session: decodeSession(header) };
    });
    sendJson(res, 200, { sessions });
  });
}

module.exports = { name: 'game-api', install };

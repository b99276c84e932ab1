'use strict';
// Small helpers shared by the HTTP handler and the control API.

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    req.on('data', (c) => chunks.push(c));
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

function sendJson(res, status, value) {
  const text = Buffer.from(JSON.stringify(value), 'utf8');
  res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': text.length });
  res.end(text);
}

// A game API answer: the envelope {cod, msg, eac, rst?} with HTTP status 200, as the game's
// server answers every request it understands.
function sendEnvelope(res, cod, rst, msg = '', eac = 0) {
  const body = { cod, msg, eac };
  if (rst !== undefined) body.rst = rst;
  const bytes = Buffer.from(JSON.stringify(body), 'utf8');
  res.writeHead(200, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': bytes.length });
  res.end(bytes);
}

// The body as a JSON object, or null when it is not one.
function parseObject(body) {
  try {
    const value = JSON.parse(body.toString('utf8'));
    return value !== null && typeof value === 'object' && !Array.isArray(value) ? value : null;
  } catch {
    return null;
  }
}

// A control call's body as JSON; an empty body is {}. Throws on text that is not JSON, which the
// control API answers as a bad request.
function readJson(body) {
  return JSON.parse(body.toString('utf8') || '{}');
}

// The path parameters when `segments` (a path split at "/") fits the route pattern ("/a/{n}/b"):
// literal parts must match, a "{name}" part takes one non-empty segment, percent-decoded; undefined
// when the path does not fit.
function routeParams(pattern, segments) {
  const parts = pattern.split('/');
  if (parts.length !== segments.length) return undefined;
  const params = {};
  for (let i = 0; i < parts.length; i += 1) {
    if (parts[i].startsWith('{')) {
      if (segments[i] === '') return undefined;
      params[parts[i].slice(1, -1)] = decodeURIComponent(segments[i]);
    } else if (parts[i] !== segments[i]) {
      return undefined;
    }
  }
  return params;
}

// The next scripted failure of a route's queue, or null. A failure with `times` 0 answers every
// request from then on; one with `left` answers that many requests, then leaves the queue.
function nextFailure(failures) {
  while (failures.length > 0) {
    const failure = failures[0];
    if (failure.times === 0) return failure;
    if (failure.left > 0) {
      failure.left -= 1;
      if (failure.left === 0) failures.shift();
      return failure;
    }
    failures.shift();
  }
  return null;
}

// Answers a request with a scripted failure: a dropped connection, a bare HTTP status, or the
// API's envelope with an error code.
function sendFailure(failure, req, res) {
  if (failure.destroy) return req.socket.destroy();
  if (failure.status !== undefined) {
    const bytes = Buffer.from('failed', 'utf8');
    res.writeHead(failure.status, { 'Content-Type': 'text/plain', 'Content-Length': bytes.length });
    return res.end(bytes);
  }
  return sendEnvelope(res, failure.cod ?? 500, undefined, failure.msg ?? 'failed', failure.eac ?? 0);
}

// The answer bytes of the scripted game routes: the envelope {cod, msg, eac, rst?}, "rst" left out
// when it is null.
function envelopeBytes(rst, { cod = 200, msg = '', eac = 0 } = {}) {
  const body = { cod, msg, eac };
  if (rst !== undefined && rst !== null) body.rst = rst;
  return Buffer.from(JSON.stringify(body), 'utf8');
}

function sendBody(res, status, body) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': body.length });
  res.end(body);
}

// The route of `routes` (each [method, pattern, ...]) the request names under `prefix`, as
// {route, pattern, params}; undefined when none fits. `skip(route)` passes a route over.
function findRoute(req, prefix, routes, skip = () => false) {
  const url = req.url.split('?')[0];
  if (!url.startsWith(prefix + '/')) return undefined;
  const segments = url.slice(prefix.length).split('/');
  for (const route of routes) {
    const [method, pattern] = route;
    if (method !== req.method || skip(route)) continue;
    const params = routeParams(pattern, segments);
    if (params !== undefined) return { route, pattern, params };
  }
  return undefined;
}

// Scripted route failures are {route, remaining, ...the answer}, "remaining" -1 for always: the
// first one of the route still in force, with one use taken; undefined when there is none.
function takeFailure(failures, pattern) {
  const failure = failures.find((f) => f.route === pattern && f.remaining !== 0);
  if (failure && failure.remaining > 0) failure.remaining -= 1;
  return failure;
}

// A control call scripting a failure: {route, times (1; 0 = always), status | cod, msg, eac | hold};
// a route that `routes` does not hold is answered 400, naming the call.
function scriptFailure(res, body, failures, routes, call) {
  const definition = readJson(body);
  if (!routes.some(([, pattern]) => pattern === definition.route)) {
    return sendJson(res, 400, { error: `${call}: unknown route` });
  }
  const times = definition.times ?? 1;
  failures.push({ ...definition, remaining: times === 0 ? -1 : times });
  return sendJson(res, 200, {});
}

// Answers a request with its scripted failure: a cut connection (destroy), no answer (kept in `held` until a reset destroys
// it), a bare HTTP status, or the envelope (as the route module writes it) with an error code.
function answerFailure(res, failure, held, envelope = envelopeBytes) {
  if (failure.hold) {
    held.push(res);
  } else if (failure.destroy) {
    // The connection cut before any answer: the request's effect is unknown to the client.
    res.socket?.destroy();
  } else if (failure.status !== undefined) {
    sendBody(res, failure.status, Buffer.from('failed', 'utf8'));
  } else {
    sendBody(res, 200, envelope(null, { cod: failure.cod ?? 500, msg: failure.msg ?? 'failed', eac: failure.eac ?? 0 }));
  }
}

// A request's JSON body, null when it is empty. A body that is not JSON is answered with the
// envelope code 400 and gives undefined.
function readOptions(res, body) {
  if (body.length === 0) return null;
  try {
    return JSON.parse(body.toString('utf8'));
  } catch {
    sendBody(res, 200, envelopeBytes(null, { cod: 400, msg: 'the body is not JSON' }));
    return undefined;
  }
}

module.exports = {
  readBody,
  sendJson,
  sendEnvelope,
  parseObject,
  readJson,
  routeParams,
  nextFailure,
  sendFailure,
  envelopeBytes,
  sendBody,
  findRoute,
  takeFailure,
  scriptFailure,
  answerFailure,
  readOptions,
};

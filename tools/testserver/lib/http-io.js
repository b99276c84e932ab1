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

module.exports = { readBody, sendJson, sendEnvelope, parseObject, readJson, routeParams, nextFailure, sendFailure };

'use strict';
// The latency report the client posts when a match starts, as an API envelope
// {"cod", "msg", "eac", "rst"}:
//
//   POST {prefix}/user/latency   the body is the client's report; answers cod 200 without "rst"
//
// Answers under "/api" from the start; POST /__control/match/latency {prefix, cod, msg, status}
// changes the prefix or makes every answer an error envelope (cod) or a plain HTTP status.
//   GET /__control/match/latency    {"requests": [{seq, body, raw}]} in arrival order, "body" the
//        parsed report (null when not JSON).
// A reset clears the requests and goes back to answering 200 under "/api". Requests also show in
// the ordinary request log (`responder` "latency").

const { sendJson, sendEnvelope, parseObject } = require('./http-io');

function install(context) {
  let config;
  let requests;

  function reset() {
    config = { prefix: '/api' };
    requests = [];
  }
  reset();
  context.onReset(reset);

  context.addResponder((req, res, body) => {
    if (req.method !== 'POST' || req.url.split('?')[0] !== `${config.prefix}/user/latency`) return false;
    requests.push({ seq: requests.length + 1, body: parseObject(body), raw: body.toString('utf8') });
    if (config.status !== undefined) {
      const bytes = Buffer.from('failed', 'utf8');
      res.writeHead(config.status, { 'Content-Type': 'text/plain', 'Content-Length': bytes.length });
      res.end(bytes);
    } else if (config.cod !== undefined && config.cod !== 200) {
      sendEnvelope(res, config.cod, undefined, config.msg ?? 'failed', 0);
    } else {
      sendEnvelope(res, 200, undefined);
    }
    return 'latency';
  });

  context.addControl('POST', 'match/latency', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'latency: JSON object expected' });
    config = {
      prefix: String(definition.prefix ?? '/api'),
      cod: definition.cod,
      msg: definition.msg,
      status: definition.status,
    };
    requests = [];
    return sendJson(res, 200, { prefix: config.prefix });
  });
  context.addControl('GET', 'match/latency', (req, res) => sendJson(res, 200, { requests }));
}

module.exports = { name: 'match-start', install };

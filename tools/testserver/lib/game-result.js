'use strict';
// The game server's match result route, as API envelopes {"cod", "msg", "eac", "rst"}:
//
//   POST {prefix}/battle/result   the body is the client's latency report; answers
//        {"battleResult": {...}} from the scripted answers.
//
// Silent until POST /__control/game/result {prefix = "/api", answers: [answer, ...]} sets it up
// (a reset makes it silent again). Answers are used in order, one per request; the last repeats.
//   answer fields (all optional):
//     battleResult           the result record ({} when left out)
//     noResult: true         cod 200 without "rst"
//     nullResult: true       cod 200 with "rst": {"battleResult": null}
//     cod, msg, eac          an error envelope (no "rst")
//     status                 this HTTP status with a plain-text body instead of an envelope
//     destroy: true          cut the connection without an answer
//     delayMs                wait this long before answering
//   GET /__control/game/result    {"requests": [{seq, body, raw, session}]}: every request in
//        arrival order, "body" the parsed report (null when not JSON), "session" the raw
//        "X-Vh-Session" header (null when absent).
// Requests also show in the ordinary request log (`responder` "result").

const { sendJson, sendEnvelope, parseObject } = require('./http-io');

function install(context) {
  let config = null;
  let served = 0;
  let requests = [];

  function reset() {
    config = null;
    served = 0;
    requests = [];
  }
  reset();
  context.onReset(reset);

  function nextAnswer() {
    const answers = config.answers;
    if (answers.length === 0) return {};
    const answer = answers[Math.min(served, answers.length - 1)];
    served += 1;
    return answer;
  }

  function play(answer, req, res) {
    if (answer.destroy) return req.socket.destroy();
    if (answer.status !== undefined) {
      const bytes = Buffer.from('failed', 'utf8');
      res.writeHead(answer.status, { 'Content-Type': 'text/plain', 'Content-Length': bytes.length });
      return res.end(bytes);
    }
    if (answer.cod !== undefined && answer.cod !== 200) {
      return sendEnvelope(res, answer.cod, undefined, answer.msg ?? 'failed', answer.eac ?? 0);
    }
    if (answer.noResult) return sendEnvelope(res, 200, undefined);
    if (answer.nullResult) return sendEnvelope(res, 200, { battleResult: null });
    return sendEnvelope(res, 200, { battleResult: answer.battleResult ?? {} });
  }

  context.addResponder((req, res, body) => {
    if (config === null || req.method !== 'POST') return false;
    if (req.url.split('?')[0] !== `${config.prefix}/battle/result`) return false;
    const session = Object.entries(req.headers).find(([name]) => name.toLowerCase() === 'x-vh-session');
    requests.push({
      seq: requests.length + 1,
      body: parseObject(body),
      raw: body.toString('utf8'),
      session: session ? session[1] : null,
    });
    const answer = nextAnswer();
    if (answer.delayMs) setTimeout(() => play(answer, req, res), answer.delayMs);
    else play(answer, req, res);
    return 'result';
  });

  context.addControl('POST', 'game/result', (req, res, body) => {
    const definition = parseObject(body.length ? body : Buffer.from('{}'));
    if (definition === null) return sendJson(res, 400, { error: 'result: JSON object expected' });
    const answers = definition.answers ?? [];
    if (!Array.isArray(answers) || answers.some((a) => a === null || typeof a !== 'object')) {
      return sendJson(res, 400, { error: 'result: answers must be a list of objects' });
    }
    config = { prefix: String(definition.prefix ?? '/api'), answers };
    served = 0;
    requests = [];
    return sendJson(res, 200, { answers: answers.length });
  });
  context.addControl('GET', 'game/result', (req, res) => {
    sendJson(res, 200, { requests });
  });
}

module.exports = { name: 'game-result', install };

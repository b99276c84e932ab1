'use strict';
// The match a queue found, played on this server's match socket for the account that joins it: a
// connection whose first "joinMatchedRoom" carries a seat key given to a signed-in player
// (lib/seat-entry.js) is answered from a scenario of its own, made from a template in which
// "$userNum", "$nickname" and "$roomKey" stand for the account's number and nickname and the
// joined room's key (in a team room's match also "$mateNum" and "$mateNick": the team-mate in the
// third seat, another player of the team room, else "Corvo"). Other connections go on with the
// match socket's shared scenario; lib/room-play.js shares a team room's pick between its players.
//
// On from the start when the server is started with --signin (as scripts/run starts it), with
// scenarios/queued-normal.json for a queue's match: the room opens and counts down, "ready2Move"
// starts play, a "search" meets the enemy "Bram", the first "attackFieldCharacter" kills him and
// the "win" notice follows; and scenarios/queued-team.json for a team room's ("T-<n>"): the team
// pick with "Brisk" (the scripted member) and "Corvo" against three, the start once the player is
// ready, a "search" that meets "Dace", whose killing ends in "winTeam" for the player's team; and
// scenarios/queued-tournament.json for a tournament entry's ("TN-<n>"): the queue's match in mode 50.
//
// With --countdown-seconds S a queue's match sends a second "startGame" S seconds after the first,
// which ends the waiting room's count-down there (the room otherwise counts down on its own, as a
// player at scripts/run sees it); roads set it short.
//
// POST /__control/match/queued  {file (a path, or a name under scenarios/) | scenario, teamFile |
//                                off: true} replaces a template (or turns the play off); a reset
//                                goes back to the command line's
// GET  /__control/match/queued  {active, file, teamFile, plays: [{conn, userNum, nickname, roomKey,
//                                rejoined}], live: [{userNum, roomKey, conns}]}
//
// While a match is under way (from its "joinMatchedRoom" to its win or the player's "leftRoom",
// "gameExit" or "runaway"), the running-match look-up (GET /api/battle/running/request,
// lib/game-signin.js) answers it, and a "reJoinRoom" {userNum} on a new connection goes on with
// the match's own script and counters: "reJoinRoom" answers the match's start data and "ready2Move"
// that the match runs.
// A guided match: a "createTutorialRoom" on a seat that "/tutorial/startBattle/{n}" gave
// (lib/game-gameplay.js) plays scenarios/tutorial-<n>.json for that account (201, 202, 301): after
// "startRoom" the start with the tutorial's number and AI players named after their classes
// ("AI_HALVI"), one of them dead; "everythingLocation" lists them, "ready2Find", "useSiren" and
// "saveTutorialStep" are answered, and the win follows a few seconds after "ready2Move". The win
// marks the number cleared on the account and gives the goods of its row in the game content's
// metaData/tutorial.json (lib/game-lobby.js).
// Requests are recorded by the match socket as usual (GET /__control/match/received).

const fs = require('fs');
const path = require('path');
const { sendJson, readJson } = require('./http-io');
const { seatOwners } = require('./seat-entry');
const { firstClassPlay } = require('./first-class-play');
const clock = require('./run-clock');

const SCENARIOS = path.join(__dirname, '..', 'scenarios');
const DEFAULT_TEMPLATES = { queue: 'queued-normal.json', team: 'queued-team.json', tournament: 'queued-tournament.json' };
// The scripted team-mate of a team room's match when the room had no second player.
const CORVO = { userNum: 503, nickname: 'Corvo' };

function readTemplate(file) {
  const scenario = JSON.parse(fs.readFileSync(file, 'utf8'));
  if (scenario === null || typeof scenario !== 'object' || typeof scenario.methods !== 'object') {
    throw new Error(`${file}: a scenario {"methods": {...}} expected`);
  }
  return scenario;
}

// The placeholders ("$name") of `values` inside a longer string, the longest first so that
// "$enemyNum" is not read as "$enemy" followed by "Num".
function placeholderPattern(values) {
  const names = Object.keys(values).map((k) => k.slice(1)).sort((a, b) => b.length - a.length);
  return new RegExp(`\\$(${names.join('|')})`, 'g');
}

// The template with its placeholders filled: a string that is a placeholder takes the value's type
// (the user number stays a number); placeholders inside longer strings are replaced as text.
function personalise(value, values, pattern = placeholderPattern(values)) {
  if (typeof value === 'string') {
    if (Object.hasOwn(values, value)) return values[value];
    return value.replace(pattern, (whole) => String(values[whole]));
  }
  if (Array.isArray(value)) return value.map((v) => personalise(v, values, pattern));
  if (value !== null && typeof value === 'object') {
    // Keys too: maps keyed by user number.
    return Object.fromEntries(Object.entries(value).map(([k, v]) => [String(personalise(k, values, pattern)), personalise(v, values, pattern)]));
  }
  return value;
}

// The start data of a scenario's match: the parameter of the first "startGame" it pushes.
function startDataOf(scenario) {
  for (const listed of Object.values(scenario.methods)) {
    for (const answer of Array.isArray(listed) ? listed : [listed]) {
      const note = (answer.notifications || []).find((n) => n.method === 'startGame');
      if (note) return note.param;
    }
  }
  return undefined;
}

// The template with a second "startGame" after the first one that its "joinMatchedRoom" pushes,
// `seconds` later: the waiting room, counting down since the first, starts the match at once.
function withCountdown(template, seconds) {
  const joined = template.methods.joinMatchedRoom;
  if (joined === undefined) return template;
  const shorten = (answer) => {
    const notes = answer.notifications || [];
    const first = notes.find((n) => n.method === 'startGame');
    if (first === undefined) return answer;
    const end = { ...first, delayMs: (first.delayMs || 0) + Math.round(seconds * 1000) };
    return { ...answer, notifications: [...notes, end] };
  };
  const methods = { ...template.methods, joinMatchedRoom: Array.isArray(joined) ? joined.map(shorten) : shorten(joined) };
  return { ...template, methods };
}

// A guided match's play after "ready2Move": its notifications from the first one that waits a
// second or more on are taken out of the answer and given times from the answer on, so that they
// are pushed when due without holding back the answers to the overlay's requests meanwhile (a
// connection answers its requests one at a time, and an answer's notifications go with it).
function splitTimeline(methods) {
  const ready = methods.ready2Move;
  if (ready === undefined || Array.isArray(ready)) return [];
  const notes = ready.notifications || [];
  const cut = notes.findIndex((n) => (n.delayMs || 0) >= 1000);
  if (cut < 0) return [];
  let at = notes.slice(0, cut).reduce((sum, n) => sum + (n.delayMs || 0), 0);
  const timeline = notes.slice(cut).map((n) => {
    at += n.delayMs || 0;
    const { delayMs, ...note } = n;
    return { at, note };
  });
  methods.ready2Move = { ...ready, notifications: notes.slice(0, cut) };
  return timeline;
}

function install(context) {
  const startup = context.args ?? {};
  const load = (name) => {
    const file = fs.existsSync(name) ? name : path.join(SCENARIOS, name);
    return { file, template: readTemplate(file) };
  };
  const fromCommandLine = () => (startup.signin || startup.signinState
    ? { queue: load(DEFAULT_TEMPLATES.queue), team: load(DEFAULT_TEMPLATES.team),
      tournament: load(DEFAULT_TEMPLATES.tournament) } : null);
  let play = fromCommandLine();
  let plays = [];
  context.onReset(() => {
    play = fromCommandLine();
    plays = [];
  });

  // Matches under way, by user number: {script, battle, conns}. The running-match look-up answers
  // with the battle until the match ends (its win or the player's leave), so a client whose
  // connection dropped reconnects into it: "reJoinRoom" on a new connection goes on with the same
  // script and counters, answered with the start data of the match.
  const live = new Map();
  const endLive = (userNum) => {
    live.delete(userNum);
    if (context.setLiveBattle) context.setLiveBattle(userNum, null);
  };
  context.onReset(() => live.clear());

  function rejoinScript(c, envelope) {
    const userNum = envelope.param ? envelope.param.userNum : undefined;
    const match = live.get(userNum) ?? reviveGuidedMatch(c, userNum);
    if (match === undefined) return undefined;
    match.conns.push(c.conn);
    plays.push({ conn: c.conn, userNum, nickname: match.nickname, roomKey: match.battle.roomKey, rejoined: true });
    const { methods } = match.script.scenario;
    return {
      scenario: {
        methods: {
          ...methods,
          // A guided match answers where the player got to: its number and the last saved step.
          reJoinRoom: methods.reJoinRoom ?? {
            result: match.tutorialNum
              ? { ...(match.startData ?? {}), tutorialNum: match.tutorialNum, tutorialStep: match.tutorialStep ?? 0, tutorialCleared: false }
              : match.startData ?? {},
          },
          // Back into a match that runs: no second countdown.
          ready2Move: { result: { wasStarted: true } },
        },
        default: match.script.scenario.default,
      },
      used: match.script.used,
    };
  }

  // Plays a guided match's timeline on the connection that asked "ready2Move"; the win ends the
  // match as an answer's win does.
  function playTimeline(c, userNum, match) {
    if (!match.timeline || match.timelineStarted) return;
    match.timelineStarted = true;
    match.timers = [];
    for (const { at, note } of match.timeline) {
      const timer = clock.setTimeout(() => {
        if (live.get(userNum) !== match || !c.open) return;
        if (context.matchPush) context.matchPush(c, note);
        if (['win', 'winTeam'].includes(note.method)) {
          if (context.clearTutorial) context.clearTutorial(userNum, match.tutorialNum);
          keepGuidedMatch(userNum, match, null);
          endLive(userNum);
        }
      }, at);
      timer.unref();
      match.timers.push(timer);
    }
  }

  // A guided match whose template names a play ("play": {"kind": "first-class", ...}) answers the
  // player's moves, finds, crafts and fights from what the client sends (lib/first-class-play.js);
  // the player's first move ends the timeline's AI deaths, which only stand in for a player who
  // does not play the steps.
  function guidedPlayOf(scenario, match) {
    const wanted = scenario.play;
    if (!wanted || wanted.kind !== 'first-class') return undefined;
    const guided = firstClassPlay(startDataOf(scenario) ?? {}, {
      potentialSkill: Number(wanted.potentialSkill), aiNumbers: (wanted.ai ?? []).map(Number),
    });
    guided.onFirstMove(() => {
      match.timelineStarted = true;
      for (const timer of match.timers ?? []) clock.clearTimeout(timer);
      match.timers = [];
    });
    return guided;
  }
  context.guidedAnswer = (c, envelope, scripted) => {
    for (const match of live.values()) {
      if (match.guided && match.conns.includes(c.conn)) return match.guided.answer(envelope, scripted);
    }
    return undefined;
  };

  context.matchAnswered = (c, envelope, taken) => {
    for (const [userNum, match] of live) {
      if (!match.conns.includes(c.conn)) continue;
      if (match.tutorialNum && envelope.method === 'ready2Move') playTimeline(c, userNum, match);
      const won = (taken.notifications || []).some((n) => ['win', 'winTeam'].includes(n.method));
      const ends = won || ['leftRoom', 'gameExit', 'runaway'].includes(envelope.method);
      // A guided match keeps its last saved step on the account, so that a client that left it
      // (its process quit) is sent back into it at the next start and resumes there.
      if (match.tutorialNum && envelope.method === 'saveTutorialStep' && (taken.code ?? 200) === 200) {
        const step = Number(envelope.param?.tutorialStep);
        if (Number.isInteger(step)) keepGuidedMatch(userNum, match, step);
      }
      if (match.tutorialNum && ends) keepGuidedMatch(userNum, match, null);
      // A guided match's win marks its number cleared and gives its row's goods.
      if (won && match.tutorialNum && context.clearTutorial) context.clearTutorial(userNum, match.tutorialNum);
      if (ends) endLive(userNum);
    }
  };

  // The guided match an account left, on the account (and so in the state file): its number,
  // room, seat and last saved step; null once the match ended.
  function keepGuidedMatch(userNum, match, step) {
    const account = context.accountByNum ? context.accountByNum(userNum) : undefined;
    if (account === undefined) return;
    if (step === null) {
      account.guidedMatch = null;
    } else {
      match.tutorialStep = step;
      account.guidedMatch = {
        tutorialNum: match.tutorialNum, tutorialStep: step, roomKey: match.battle.roomKey,
        battleSeatKey: match.battle.battleSeatKey, nickname: match.nickname,
      };
    }
    if (context.saveAccounts) context.saveAccounts();
  }

  // A guided match this server did not start (the account's, from an earlier run): made again from
  // its template, as it was, for the rejoin.
  function reviveGuidedMatch(c, userNum) {
    const account = context.accountByNum ? context.accountByNum(userNum) : undefined;
    const left = account?.guidedMatch;
    if (!left) return undefined;
    const file = path.join(SCENARIOS, `tutorial-${left.tutorialNum}.json`);
    if (!fs.existsSync(file)) return undefined;
    const nickname = left.nickname ?? account.user?.nnm ?? '';
    const scenario = personalise(readTemplate(file), { $userNum: userNum, $nickname: nickname, $roomKey: left.roomKey });
    const timeline = splitTimeline(scenario.methods);
    const script = { scenario: { methods: scenario.methods, default: scenario.default ?? { code: 200 } }, used: new Map() };
    const battle = {
      isStarted: true, battleHost: `ws://${c.host}/match/${left.roomKey}`, isChatRestricted: false, roomKey: left.roomKey,
      battleSeatKey: left.battleSeatKey,
    };
    const match = {
      script, battle, nickname, conns: [], startData: startDataOf(scenario), tutorialNum: left.tutorialNum,
      tutorialStep: left.tutorialStep, timeline,
    };
    match.guided = guidedPlayOf(scenario, match);
    live.set(userNum, match);
    return match;
  }

  // A "createTutorialRoom" on a seat the tutorial start gave plays scenarios/tutorial-<number>.json.
  function tutorialScript(c, envelope) {
    const param = envelope.param ?? {};
    const owner = seatOwners(context).get(param.battleSeatKey);
    if (owner === undefined || !owner.tutorialNum) return undefined;
    const file = path.join(SCENARIOS, `tutorial-${owner.tutorialNum}.json`);
    if (!fs.existsSync(file)) return undefined;
    const roomKey = `TUTORIAL-${String(param.battleSeatKey).replace(/^tseat-/, '')}`;
    const scenario = personalise(readTemplate(file), {
      $userNum: owner.userNum, $nickname: owner.nickname, $roomKey: roomKey,
    });
    plays.push({ conn: c.conn, userNum: owner.userNum, nickname: owner.nickname, roomKey, tutorialNum: owner.tutorialNum });
    const timeline = splitTimeline(scenario.methods);
    const script = { scenario: { methods: scenario.methods, default: scenario.default ?? { code: 200 } }, used: new Map() };
    const battle = {
      isStarted: true, battleHost: `ws://${c.host}/match/${roomKey}`, isChatRestricted: false, roomKey,
      battleSeatKey: param.battleSeatKey,
    };
    const match = {
      script, battle, nickname: owner.nickname, conns: [c.conn], startData: startDataOf(scenario),
      tutorialNum: owner.tutorialNum, timeline,
    };
    match.guided = guidedPlayOf(scenario, match);
    live.set(owner.userNum, match);
    return script;
  }

  context.matchScriptFor = (c, envelope) => {
    if (play !== null && envelope.method === 'reJoinRoom') return rejoinScript(c, envelope);
    if (play !== null && envelope.method === 'createTutorialRoom') return tutorialScript(c, envelope);
    if (play === null || envelope.method !== 'joinMatchedRoom') return undefined;
    const param = envelope.param ?? {};
    const owner = seatOwners(context).get(param.battleSeatKey);
    if (owner === undefined) return undefined;
    const roomKey = typeof param.roomKey === 'string' ? param.roomKey : '';
    // A team room's match ("T-<n>", lib/matching-play.js) plays the team template.
    const team = roomKey.startsWith('T-');
    // --countdown-seconds ends a queue's count-down early; a team room's match starts from its pick.
    // A tournament entry's match ("TN-<n>") plays the tournament template: the queue's match in
    // mode 50.
    const tournament = roomKey.startsWith('TN-');
    const { template: listed } = team ? play.team : tournament ? play.tournament : play.queue;
    const template = !team && typeof startup.countdownSeconds === 'number'
      ? withCountdown(listed, startup.countdownSeconds) : listed;
    // The team-mate in the third seat: another player of the team room who joins the same match
    // (lib/matching-play.js), else the scripted "Corvo".
    const members = team && context.teamMatches ? context.teamMatches.get(roomKey) ?? [] : [];
    const mate = members.find((m) => !m.scripted && m.userNum !== owner.userNum);
    const scenario = personalise(template, {
      $userNum: owner.userNum, $nickname: owner.nickname, $roomKey: roomKey,
      $mateNum: mate ? mate.userNum : CORVO.userNum, $mateNick: mate ? mate.nickname : CORVO.nickname,
    });
    plays.push({ conn: c.conn, userNum: owner.userNum, nickname: owner.nickname, roomKey });
    const script = {
      scenario: { methods: scenario.methods, default: scenario.default ?? { code: 200 } },
      used: new Map(),
    };
    const battle = {
      isStarted: true, battleHost: `ws://${c.host}/match/${roomKey}`, isChatRestricted: false, roomKey,
      battleSeatKey: param.battleSeatKey,
    };
    live.set(owner.userNum, { script, battle, nickname: owner.nickname, conns: [c.conn], startData: startDataOf(scenario) });
    if (context.setLiveBattle) context.setLiveBattle(owner.userNum, battle);
    return script;
  };

  context.addControl('POST', 'match/queued', (req, res, body) => {
    const definition = readJson(body);
    if (definition.off === true) {
      play = null;
      return sendJson(res, 200, {});
    }
    const next = play ?? { queue: load(DEFAULT_TEMPLATES.queue), team: load(DEFAULT_TEMPLATES.team),
      tournament: load(DEFAULT_TEMPLATES.tournament) };
    if (definition.scenario && typeof definition.scenario.methods === 'object') {
      next.queue = { file: null, template: definition.scenario };
    } else if (typeof definition.file === 'string') {
      next.queue = load(definition.file);
    }
    if (typeof definition.teamFile === 'string') next.team = load(definition.teamFile);
    play = next;
    return sendJson(res, 200, {});
  });
  context.addControl('GET', 'match/queued', (req, res) =>
    sendJson(res, 200, {
      active: play !== null, file: play?.queue.file ?? null, teamFile: play?.team.file ?? null, plays,
      live: [...live].map(([userNum, m]) => ({ userNum, roomKey: m.battle.roomKey, conns: m.conns })),
    }));
}

module.exports = { name: 'queued-match', install, personalise };

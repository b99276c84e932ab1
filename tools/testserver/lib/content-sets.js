'use strict';
// The content sets a new account can be given, by name: `--content NAME,...` on the command line
// (beside --signin), or `content: [NAME, ...]` in the control's game/lobby calls (game-lobby.js).
// Each row of SETS is a set's name, its line of help (scripts/run --help prints them) and what fills
// it. Each set fills what one screen shows; "all" names every set at once. A later screen that needs an
// account with something to show adds its set here, under its name, and nothing else.
//
//   characters   lib/character-content.js: the roster and the character detail screen (a free
//                entry character, a dead one, a trial one and one for sale; skins in every state;
//                a carnivore league, 1,000 gems, advert revivals)
//   lobby        lib/lobby-content.js: something in every lobby block (a dead character reviving in
//                a minute, buffs, a pass episode, a mini league, a tournament, a streamer room, a
//                gem event)
//   pass         lib/pass-content.js: the pass detail screen and its story chapters (a running
//                episode 1 of 1,250 points that the pass routes answer too)
//   quests       lib/quest-content.js: quests of every family for the quest screen (some cleared,
//                the weekly awards, pass quests of both tiers, growth quests by league) and a
//                running unpaid episode 1 of 150 points, which the quest routes answer and clear;
//                a finished episode 2 and 2,100 Experiment Memory for the season pass's purchases
//   tutorial     lib/tutorial-content.js: the basic training cleared, so the first guided
//                match is offered
//   draws        lib/draw-content.js: the draw screen and its exchanges (the draw and exchange
//                products on sale, 5,000 gems, 1,000 mileage, 800 credit; draws answered from
//                their tables in a fixed order)
//   shop         lib/shop-content.js: the shop's featured, skin and voice-pack tabs (new and
//                special products with periods, character and skin promotions with and without
//                an end, a daily product bought today, voice packs held and for sale), and two
//                boosts with a character at 50 of 100 adaptation for its promotion
//   first-visit  lib/first-visit-content.js: what the lobby's first visit shows (notices, events,
//                rewards sent on, a dormancy count, pick-up events and promotions, 500 gems)
//   pickup       lib/pickup-content.js: the draw screen's confirmed pick-up tab (an event of ten
//                goods in progress, no pull made, a gem price per pull, at least 5,000 gems),
//                pulled through /event/pickup/{eventId}
//   collections  lib/collections-content.js: the skin collections computed from the account (with
//                "characters": one complete and unclaimed, one rewarded, two unfinished)
//   tournament   lib/tournament-content.js: a WOLF-border carnivore with 5,000 tournament points
//                in a live two-stage tournament whose first stage began a minute before its
//                first request; its entry plays a won mode-50 match
//   profile      lib/profile-content.js: the profile screen (a WOLF3 carnivore of twelve carnivore
//                games, half way to researcher level 2, a nickname change ticket for the
//                nickname routes)
//   community    lib/community-content.js: the community screen (a WOLF3 carnivore with two friend
//                requests, a team-room invitation from the friend "Ilse" into a room her scripted
//                members hold, a sent request, six recommendations of which two are left out, one
//                with a full friend list)
//                and lib/minileague-content.js: the ranking and the mini league (3,400 rank points
//                among 150 ranked players with ties, honour lists of the past seasons, a mini
//                league free to join whose group of ten ends 10 s after the join,
//                --mini-league-seconds S, and whose reward gives gems)
//
// Sets are applied in this table's order, whatever order they were named in, so that a set that
// sets a balance of its own (first-visit's gems) decides it the same way every time.

const { lobbyContent } = require('./lobby-content');
const { firstVisitContent } = require('./first-visit-content');
const { characterContent } = require('./character-content');
const { collectionsContent } = require('./collections-content');
const { passContent } = require('./pass-content');
const { tutorialContent } = require('./tutorial-content');
const { drawContent } = require('./draw-content');
const { pickUpContent } = require('./pickup-content');
const { questContent } = require('./quest-content');
const { shopContent, promotionContent } = require('./shop-content');
const { tournamentContent } = require('./tournament-content');
const { profileContent } = require('./profile-content');
const { communityContent } = require('./community-content');
const { miniLeagueContent } = require('./minileague-content');

// The characters set replaces the account's characters, so it comes first: the lobby set's dead
// entry character and first-visit's gems hold with it too.
const SETS = [
  ['characters', 'the roster and character detail screen: characters and skins in every state', characterContent],
  ['lobby', 'something in every lobby block: a dead character reviving in a minute, buffs, a pass, a mini league', lobbyContent],
  ['pass', 'a running pass episode whose first story chapter is open', passContent],
  // After the pass set, whose running episode it keeps.
  ['quests', 'quests of every family and a running unpaid pass episode', questContent],
  ['tutorial', 'the basic training cleared, the first guided match offered', tutorialContent],
  ['shop', 'the shop\'s tabs with periods and promotions, a daily product bought, two boosts', (lobby, account, now) => promotionContent(shopContent(lobby, account, now), account)],
  ['first-visit', 'the lobby\'s first visit: notices, events, rewards, a dormancy count, pick-up events', firstVisitContent],
  ['draws', 'the draw screen\'s season draw and its exchanges on sale, with gems, mileage and credit', drawContent],
  ['pickup', 'the draw screen\'s confirmed pick-up tab: an event of ten goods, gems for its pulls', pickUpContent],
  ['collections', 'with characters: the skin collections, one complete and unclaimed, one rewarded', collectionsContent],
  // After the characters set, whose league it replaces.
  ['tournament', 'a WOLF-border carnivore in a live two-stage tournament whose entry plays a won match', tournamentContent],
  // After the characters and tournament sets, whose league it replaces.
  ['profile', 'a WOLF3 carnivore with records and a nickname change ticket for the profile screen', profileContent],
  // After the profile set, whose league it sets the same way; the ranking's rank points and mini
  // league after the friends.
  ['community', 'friend requests, an invitation into Ilse\'s team room, the ranking and a mini league', (lobby, account, now, options) => miniLeagueContent(communityContent(lobby, account, now, options), account, now, options)],
];

const NAMES = SETS.map(([name]) => name);

// One line a set, "name  what it gives", for the help (server.js --list-content).
function contentHelp() {
  const width = Math.max(...NAMES.map((name) => name.length)) + 2;
  return [...SETS.map(([name, help]) => name.padEnd(width) + help), 'all'.padEnd(width) + 'every set at once'];
}

// The set names of a list ("lobby,first-visit", or an array of names), in table order, without
// repeats; "all" stands for every set. Throws on an unknown or empty name.
function contentNames(list) {
  const given = Array.isArray(list) ? list : String(list).split(',');
  const wanted = new Set();
  for (const raw of given) {
    const name = String(raw).trim();
    if (name === 'all') {
      for (const known of NAMES) wanted.add(known);
    } else if (NAMES.includes(name)) {
      wanted.add(name);
    } else {
      throw new Error(`content: no set "${name}" (the sets: ${NAMES.join(', ')}, or all)`);
    }
  }
  return NAMES.filter((name) => wanted.has(name));
}

// Gives the account's lobby (made from the defaults by game-lobby.js) the named sets, timed from
// `now` (epoch milliseconds), and returns it. `options` are the command line's timing options of
// the sets ({revivalSeconds} for "lobby", {gameContent} for "draws").
function applyContent(names, lobby, account, now, options = {}) {
  for (const [name, , apply] of SETS) {
    if (names.includes(name)) apply(lobby, account, now, options);
  }
  return lobby;
}

module.exports = { contentNames, applyContent, contentHelp, CONTENT_SETS: NAMES };

// The browser build in Debian's Chromium: it loads cleanly, draws the start screen, plays with the thumb,
// keeps its save across visits and stops while hidden. Every wait counts the game's own frames.
import assert from 'node:assert/strict';
import { after, afterEach, before, describe, it } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  afterFrames, cssPoint, dump, evaluateWithoutGesture, launch, openGame, phone, pixelAt, platform, serve,
  storedFiles, touchPath, until, watchProblems,
} from './harness.mjs';

const build = process.env.SKYRAID_WEB_BUILD ?? fileURLToPath(new URL('../../build-web', import.meta.url));
// Canvas units (1080 x 1920, origin bottom-left) of what the tests touch, as the layouts place them.
const claimDayOne = [225, 1071];
const startButton = [540, 420];
const rateNow = [540, 610];

let server;
let browser;

// Taps the first day's card once its panel has popped in, and waits for its 500 gold.
async function claimDayOneGold(page) {
  await afterFrames(page, 20);
  await touchPath(page, [cssPoint(page, claimDayOne)]);
  return until(page, (s) => s.game.gold === 1000, "the first day's 500 gold paid");
}
before(async () => {
  server = await serve(build);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// A fresh install's first minute: the daily reward, the start screen, a tap and a drag.
describe('a first visit', () => {
  let game;
  before(async () => {
    game = await openGame(browser, server.url, { query: 'fixed-steps&seed=7' });
  });
  after(() => game?.context.close());

  it('loads without a console error and starts with the daily reward', async () => {
    const state = await afterFrames(game.page, 5);
    assert.deepEqual(game.problems, []);
    assert.deepEqual(state.buttons, ['Receive_day']);
    assert.equal(state.game.level, 1);
  });

  it('keeps the sound off until the first touch, then starts it', async () => {
    const before = await evaluateWithoutGesture(game.page, 'skyraid.page().audio');
    assert.equal(before, 'off');
    const state = await claimDayOneGold(game.page);
    assert.ok(state.buttons.includes('Start_button'), JSON.stringify(state.buttons));
    assert.equal((await platform(game.page)).audio, 'running');
    // The mixer's sound keeps flowing to Web Audio, a second of it at 44100 frames a second.
    const flowing = await afterFrames(game.page, 5).then(() => platform(game.page));
    await game.page.waitForFunction((frames) => window.skyraid.page().audio_frames > frames + 44100,
      flowing.audio_frames, { timeout: 30000 });
  });

  it('shows the start screen: sky at the top, the orange start button where the layout puts it', async () => {
    await afterFrames(game.page, 30);
    const sky = await pixelAt(game.page, { x: 180, y: 4 });
    // The start screen dims the sky behind it, but it stays clearly blue.
    assert.ok(sky[2] > sky[0] + 40 && sky[2] > sky[1] + 20, `sky at the top is blue: ${sky}`);
    const button = await pixelAt(game.page, cssPoint(game.page, startButton));
    const [r, g, b] = button;
    assert.ok(r > 200 && g > 70 && g < 170 && b < 90, `the start button is orange: ${button}`);
  });

  it('starts the level on a tap of the button, and a drag upwards climbs', async () => {
    await touchPath(game.page, [cssPoint(game.page, startButton)]);
    const flying = await until(game.page, (s) => s.game.game_start, 'the level started');
    const start = cssPoint(game.page, [540, 700]);
    const path = [0, 1, 2, 3, 4, 5, 6].map((step) => ({ x: start.x, y: start.y - step * 25 }));
    await touchPath(game.page, path);
    const climbed = await afterFrames(game.page, 10);
    assert.ok(climbed.player.position[1] > flying.player.position[1] + 0.5,
      `height ${flying.player.position[1]} -> ${climbed.player.position[1]}`);
    assert.deepEqual(game.problems, []);
  });
});

describe('the page', () => {
  // Whatever a test opened is closed after it, passed or failed, so a failure never leaves a browser running.
  const opened = [];
  afterEach(async () => {
    for (const thing of opened.splice(0)) await thing.close().catch(() => {});
  });

  it('refuses calls before the game has started, and has its manifest and icon', async () => {
    const context = await browser.newContext(phone);
    opened.push(context);
    const page = await context.newPage();
    const problems = watchProblems(page);
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    const refusal = await page.evaluate(() => {
      try {
        window.skyraid.dump();
        return 'answered';
      } catch (error) {
        return error.message;
      }
    });
    assert.match(refusal, /not started yet/);
    const manifest = await (await page.request.get(server.url + 'manifest.webmanifest')).json();
    assert.equal(manifest.orientation, 'portrait');
    assert.equal(manifest.display, 'fullscreen');
    assert.ok((await page.request.get(server.url + manifest.icons[0].src)).ok());
    await page.waitForFunction(() => window.skyraid.ready, null, { timeout: 60000 });
    const cover = await page.evaluate(() => ({
      shown: getComputedStyle(document.getElementById('cover')).display != 'none',
      bar: document.getElementById('fill').style.width,
    }));
    assert.deepEqual(cover, { shown: false, bar: '100%' });
    assert.deepEqual(problems, []);
  });

  it('says so in words when the browser has no WebGL 2, and loads nothing more', async () => {
    const plain = await launch({ webgl: false });
    opened.push(plain);
    const page = await plain.newPage();
    const problems = watchProblems(page);
    const requests = [];
    page.on('request', (request) => requests.push(new URL(request.url()).pathname));
    await page.goto(server.url);
    await page.waitForFunction(() => document.getElementById('cover').classList.contains('failed'));
    assert.match(await page.textContent('#message'), /needs WebGL 2/);
    assert.deepEqual(requests.filter((path) => path.startsWith('/skyraid.')), [], 'the game is not downloaded');
    assert.equal(await page.evaluate(() => window.skyraid.ready), false);
    assert.deepEqual(problems, []);
  });

  it('takes the mouse as the first finger on a desktop browser', async () => {
    const desktop = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 };
    const game = await openGame(browser, server.url, { query: 'fixed-steps', device: desktop });
    opened.push(game.context);
    await afterFrames(game.page, 20);
    const claim = cssPoint(game.page, claimDayOne);
    await game.page.mouse.click(claim.x, claim.y);
    await until(game.page, (s) => s.game.gold === 1000, "the first day's 500 gold paid");
    assert.deepEqual(game.problems, []);
  });

  it('keeps the saved gold and level across a reload', async () => {
    const game = await openGame(browser, server.url, { query: 'fixed-steps&level=3' });
    opened.push(game.context);
    const { storage_synced: syncedBefore } = await platform(game.page);
    await claimDayOneGold(game.page);
    await game.page.waitForFunction(
      (synced) => {
        const facts = window.skyraid.page();
        return facts.storage_synced > synced && !facts.storage_syncing;
      },
      syncedBefore, { timeout: 60000 });
    await game.page.goto(server.url + '?fixed-steps');
    await game.page.waitForFunction(() => window.skyraid.ready, null, { timeout: 60000 });
    const state = await dump(game.page);
    assert.equal(state.game.gold, 1000);
    assert.equal(state.game.level, 3);
    assert.deepEqual(state.buttons.includes('Receive_day'), false, 'the day was claimed already');
    assert.deepEqual(game.problems, []);
  });

  it('keeps a broken save aside in the browser\'s storage and starts afresh', async () => {
    const game = await openGame(browser, server.url, { query: 'fixed-steps' });
    opened.push(game.context);
    await claimDayOneGold(game.page);
    await game.page.waitForFunction(() => {
      const facts = window.skyraid.page();
      return facts.storage_synced > 0 && !facts.storage_syncing;
    });
    // Away from the game, on a page of the same origin, the stored save is replaced by a torn one.
    await game.page.goto(server.url + 'icon.svg');
    await storedFiles(game.page, '/skyraid', { path: '/skyraid/player01.json', text: '{"gold": 99' });
    await game.page.goto(server.url + '?fixed-steps');
    await game.page.waitForFunction(() => window.skyraid.ready, null, { timeout: 60000 });
    const state = await dump(game.page);
    assert.equal(state.game.gold, 500, 'a fresh game');
    await game.page.waitForFunction(() => !window.skyraid.page().storage_syncing);
    await game.page.goto(server.url + 'icon.svg');
    const files = await storedFiles(game.page, '/skyraid');
    assert.ok(files.includes('/skyraid/player01.json'), files.join(' '));
    assert.ok(files.some((file) => /^\/skyraid\/player01\.json\.bad-\d+$/.test(file)), files.join(' '));
    // The bare icon page asks for the site's favicon, which the game never uses.
    assert.deepEqual(game.problems.filter((line) => !line.includes('favicon.ico')), []);
  });

  // Headless Chromium keeps every tab visible, whichever is in front; the page's own visibility change, sent
  // without a user's gesture, stands in for the phone's home button.
  it('pauses while hidden, sound included, and plays on when shown again', async () => {
    const game = await openGame(browser, server.url, { query: 'fixed-steps' });
    opened.push(game.context);
    await claimDayOneGold(game.page);
    const hidden = await evaluateWithoutGesture(game.page, `new Promise((done) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
      const frame = skyraid.dump().frame;
      setTimeout(() => done({ frame, later: skyraid.dump().frame, facts: skyraid.page() }), 500);
    })`);
    assert.equal(hidden.facts.paused, true);
    assert.equal(hidden.facts.audio, 'suspended');
    assert.equal(hidden.later, hidden.frame, 'no frame while hidden');
    await evaluateWithoutGesture(game.page, `
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));`);
    const shown = await afterFrames(game.page, 3);
    assert.ok(shown.frame > hidden.frame);
    const facts = await platform(game.page);
    assert.equal(facts.paused, false);
    assert.equal(facts.audio, 'running');
    assert.deepEqual(game.problems, []);
  });

  it('opens the store listing in a new tab from the rating prompt', async () => {
    const context = await browser.newContext(phone);
    opened.push(context);
    await context.addInitScript(() => {
      window.openedTabs = [];
      window.open = (...args) => { window.openedTabs.push(args); return null; };
    });
    const game = await openGame(browser, server.url, { query: 'fixed-steps&level=4', context });
    opened.push(game.context);
    const prompt = await afterFrames(game.page, 20);
    assert.deepEqual(prompt.buttons, ['PinGoogle', 'Ping_close']);
    await touchPath(game.page, [cssPoint(game.page, rateNow)]);
    await until(game.page, (s) => !s.buttons.includes('PinGoogle'), 'the prompt answered');
    const tabs = await game.page.evaluate(() => window.openedTabs);
    assert.deepEqual(tabs, [['https://play.google.com/store/apps/details?id=com.skyraid.arcade', '_blank', 'noopener']]);
    assert.deepEqual(game.problems, []);
  });

  it('vibrates through the Vibration API while the bot plays', async () => {
    const context = await browser.newContext(phone);
    opened.push(context);
    await context.addInitScript(() => {
      window.vibrations = [];
      navigator.vibrate = (pattern) => { window.vibrations.push(pattern); return true; };
    });
    const game = await openGame(browser, server.url, { query: 'fixed-steps&autopilot&seed=3', context });
    opened.push(game.context);
    await game.page.waitForFunction(() => window.skyraid.page().vibrations > 0, null, { timeout: 120000, polling: 100 });
    assert.equal((await game.page.evaluate(() => window.vibrations))[0], 40);
    assert.deepEqual(game.problems, []);
  });
});

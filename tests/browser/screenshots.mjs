// Screenshots of the browser build, to look at as a player would: the start screen, a level in flight and an
// end screen, each at phone size (390 x 844 CSS pixels at pixel ratio 3) and at 540 x 960.
// Usage: node tests/browser/screenshots.mjs WEB_BUILD_FOLDER OUT_FOLDER
//
// The game plays in a small viewport, where software drawing is quick, and the page is switched to each
// size only for the shot: the canvas follows the page's size and pixel ratio at the next frame.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterFrames, cssPoint, launch, openGame, serve, touchPath, until } from './harness.mjs';

const [webBuild, outFolder] = process.argv.slice(2);
if (!webBuild || !outFolder) {
  console.error('usage: node tests/browser/screenshots.mjs WEB_BUILD_FOLDER OUT_FOLDER');
  process.exit(2);
}
const sizes = [
  { name: '390x844@3', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: '540x960', width: 540, height: 960, deviceScaleFactor: 1 },
];
const playing = { width: 270, height: 480, deviceScaleFactor: 1 };

async function setSize(session, size) {
  await session.send('Emulation.setDeviceMetricsOverride', { ...size, mobile: true });
}

// The moment shot at every size; the game goes on at the small size between shots.
async function shootAll(page, session, moment) {
  for (const size of sizes) {
    await setSize(session, size);
    await afterFrames(page, 3);
    const file = join(outFolder, `${moment}-${size.name}.png`);
    // Chromium's own capture, at the size just set: Playwright's would put its viewport back first.
    const { data } = await session.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(file, Buffer.from(data, 'base64'));
    console.log(file);
  }
  await setSize(session, playing);
}

mkdirSync(outFolder, { recursive: true });
const server = await serve(webBuild);
const browser = await launch();
try {
  const device = { viewport: { width: playing.width, height: playing.height }, deviceScaleFactor: 1,
    hasTouch: true, isMobile: true };
  const { page } = await openGame(browser, server.url, { query: 'fixed-steps&seed=5', device });
  const session = await page.context().newCDPSession(page);
  await afterFrames(page, 20);
  await touchPath(page, [cssPoint(page, [225, 1071])]);
  await until(page, (s) => s.buttons.includes('Start_button'), 'the start screen');
  await afterFrames(page, 30);
  await shootAll(page, session, 'start');

  await touchPath(page, [cssPoint(page, [540, 420])]);
  await until(page, (s) => s.game.game_start, 'the level started');
  // A little climb, then the fighter flies on untouched until it meets an obstacle.
  const from = cssPoint(page, [540, 700]);
  await touchPath(page, [0, 1, 2, 3].map((step) => ({ x: from.x, y: from.y - step * 10 })));
  await afterFrames(page, 90);
  await shootAll(page, session, 'flight');

  await until(page, (s) => s.buttons.includes('Replay') || s.buttons.includes('Next'), 'the end screen', 6000);
  await afterFrames(page, 60);
  await shootAll(page, session, 'end');
} finally {
  await browser.close();
  await server.close();
}

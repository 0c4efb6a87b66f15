// The browser build's speed figures, printed, never asserted: the logic of a level-90 frame in the page
// against the same frames in a native headless run, the time from navigation until the page takes a touch,
// and what the page downloads. Usage: node tests/browser/speed.mjs NATIVE_SKYRAID WEB_BUILD_FOLDER
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, phone, platform, serve } from './harness.mjs';

const [nativeProgram, webBuild] = process.argv.slice(2);
if (!nativeProgram || !webBuild) {
  console.error('usage: node tests/browser/speed.mjs NATIVE_SKYRAID WEB_BUILD_FOLDER');
  process.exit(2);
}
// The level-90 frames measured: after the bot has claimed the day and started the level, 600 frames of
// flight, steering, firing and racing, the same seed in both.
const warmFrames = 120;
const measuredFrames = 600;
const levelQuery = 'level=90&autopilot&seed=90&fixed-steps';
const runs = 3;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A headless run's wall time, start-up and level build included; the difference of two lengths leaves the
// frames alone.
function nativeRunMs(frames) {
  const folder = mkdtempSync(join(tmpdir(), 'skyraid-speed-'));
  const started = process.hrtime.bigint();
  execFileSync(nativeProgram, ['--headless', '--level', '90', '--autopilot', '--seed', '90', '--frames',
    String(frames), '--data-dir', folder], { stdio: 'ignore' });
  const elapsed = Number(process.hrtime.bigint() - started) / 1e6;
  rmSync(folder, { recursive: true, force: true });
  return elapsed;
}

function nativeFrameMs() {
  const perFrame = [];
  for (let run = 0; run < runs; ++run) {
    perFrame.push((nativeRunMs(warmFrames + measuredFrames) - nativeRunMs(warmFrames)) / measuredFrames);
  }
  return median(perFrame);
}

async function pageFrameMs(browser, base) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(`${base}?${levelQuery}`);
  const atFrame = (frame) =>
    page.waitForFunction((f) => window.skyraid.ready && window.skyraid.dump().frame >= f, frame,
      { timeout: 300000, polling: 20 });
  await atFrame(warmFrames);
  const start = { facts: await platform(page), frame: (await page.evaluate(() => window.skyraid.dump())).frame };
  await atFrame(warmFrames + measuredFrames);
  const end = { facts: await platform(page), frame: (await page.evaluate(() => window.skyraid.dump())).frame };
  await context.close();
  return (end.facts.logic_ms - start.facts.logic_ms) / (end.frame - start.frame);
}

async function interactiveMs(browser, base) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.skyraid.ready, null, { timeout: 60000 });
  const result = await page.evaluate(() => ({
    readyAfterMs: window.skyraid.readyAfterMs,
    bytes: performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
      .reduce((total, entry) => total + entry.encodedBodySize, 0),
  }));
  await context.close();
  return result;
}

const server = await serve(webBuild);
const browser = await launch();
try {
  const native = nativeFrameMs();
  const page = await pageFrameMs(browser, server.url);
  const loads = [];
  for (let run = 0; run < runs; ++run) loads.push(await interactiveMs(browser, server.url));
  const ratio = page / native;
  console.log(`level-90 frame logic: ${page.toFixed(3)} ms in the page, ${native.toFixed(3)} ms native: ` +
    `${ratio.toFixed(2)} times (goal: under 3)`);
  console.log(`time to interactive: ${median(loads.map((l) => l.readyAfterMs)).toFixed(0)} ms from navigation ` +
    `(median of ${runs}; goal: under 2000)`);
  console.log(`download: ${(loads[0].bytes / 1e6).toFixed(2)} MB (${loads[0].bytes} bytes; goal: under 15 MB)`);
} finally {
  await browser.close();
  await server.close();
}

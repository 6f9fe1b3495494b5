// The browser version in headless Chromium: serves build-web/ on 127.0.0.1, loads the page, checks that
// the main menu is drawn, presses Play with the keyboard and checks that the match clock runs; then a
// second visit with the same browser profile finds the first one's progress. Usage: node smoke.mjs
// BUILD_WEB_DIR [SHOT_DIR]. Prints the figures it measured.
import { createServer } from 'node:http';
import { readFile, writeFile, mkdtemp, rm } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { tmpdir } from 'node:os';
import { Browser } from './browser.mjs';

const [pageDir, shotDir] = process.argv.slice(2);
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
let failures = 0, checks = 0;
const check = (ok, what) => {
  checks++;
  console.log(`${ok ? 'ok' : 'FAILED'}: ${what}`);
  if (!ok) failures++;
};

const server = createServer(async (request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  const file = path === '/' ? 'index.html' : path;
  try {
    const body = await readFile(join(pageDir, file));
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404);
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

/// Share of the pixels in the box whose colour `test` accepts.
function share(shot, [x0, y0, x1, y1], test) {
  let hits = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const i = (y * shot.width + x) * 4;
      if (test(shot.pixels[i], shot.pixels[i + 1], shot.pixels[i + 2])) hits++;
    }
  return hits / ((x1 - x0) * (y1 - y0));
}
function differs(a, b, [x0, y0, x1, y1]) {
  let changed = 0;
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const i = (y * a.width + x) * 4;
      if (Math.abs(a.pixels[i] - b.pixels[i]) + Math.abs(a.pixels[i + 1] - b.pixels[i + 1]) + Math.abs(a.pixels[i + 2] - b.pixels[i + 2]) > 60) changed++;
    }
  return changed;
}
const save = async (name, shot) => shotDir && writeFile(join(shotDir, name), shot.png);
const menuReady = (text) => text.includes("loading scene 'Game'");
const prefsLine = (text) => /opened '\/save\/prefs\.db' with \d+ keys/.test(text);

const profile = await mkdtemp(join(tmpdir(), 'vb-profile-'));
try {
  const browser = await Browser.launch({ profile });
  try {
    const started = Date.now();
    await browser.open(url);
    await browser.waitForConsole(menuReady, 120000);
    const toMenu = Date.now() - started;
    await sleep(3000); // the menu's entrance animation
    const menu = await browser.screenshot();
    await save('web-menu.png', menu);
    console.log(`figure: time to the menu ${toMenu} ms`);
    check(menu.width === 1280 && menu.height === 720, `the page is 1280x720 (${menu.width}x${menu.height})`);
    const colours = new Set();
    for (let i = 0; i < menu.pixels.length; i += 4 * 97) colours.add(menu.pixels.readUInt32BE(i) >> 8);
    check(colours.size > 300, `the menu is a picture, not a blank canvas (${colours.size} colours sampled)`);
    const green = share(menu, [400, 480, 880, 640], (r, g, b) => g > r + 60 && g > b + 60);
    check(green > 0.15, `the green Play button is in the lower middle (${(green * 100).toFixed(0)}% of its place)`);

    // Enter puts the focus on the first control and a second Enter presses it: Play.
    await browser.pressKey('Enter', 'Enter', 13);
    await sleep(400);
    await browser.pressKey('Enter', 'Enter', 13);
    await browser.waitForConsole((text) => text.includes('"Round_Started"'), 30000);
    await sleep(3000);
    const clockBox = [540, 20, 740, 100];
    const first = await browser.screenshot();
    await sleep(2500);
    const second = await browser.screenshot();
    await save('web-match.png', second);
    check(differs(first, second, clockBox) > 30, 'the match clock moves');
    const frames = await browser.evaluate(`new Promise((resolve) => {
      const times = []; let last = performance.now();
      const step = (now) => { times.push(now - last); last = now; times.length < 240 ? requestAnimationFrame(step) : resolve(times); };
      requestAnimationFrame(step);
    })`);
    frames.sort((a, b) => a - b);
    const mean = frames.reduce((sum, t) => sum + t, 0) / frames.length;
    console.log(`figure: frame time in a match mean ${mean.toFixed(1)} ms, p95 ${frames[Math.floor(frames.length * 0.95)].toFixed(1)} ms`);
    // The canvas follows the window: the game sees the new size and draws at it.
    await browser.send('Emulation.setDeviceMetricsOverride', { width: 960, height: 540, deviceScaleFactor: 1, mobile: false });
    await sleep(1500);
    const size = await browser.evaluate("[document.getElementById('canvas').width, document.getElementById('canvas').height]");
    check(size[0] === 960 && size[1] === 540, `the canvas follows the window to 960x540 (${size.join('x')})`);
    await sleep(1500); // the browser copies the saved progress to its storage between frames
  } finally {
    await browser.close();
  }

  // A second visit with the same profile reads back what the first one saved.
  const again = await Browser.launch({ profile });
  try {
    await again.open(url);
    const line = await again.waitForConsole(prefsLine, 120000);
    const keys = Number(line.match(/with (\d+) keys/)[1]);
    check(keys > 0, `a second visit finds the first one's progress (${keys} keys)`);
  } finally {
    await again.close();
  }
} finally {
  server.close();
  await rm(profile, { recursive: true, force: true });
}
console.log(`${checks - failures} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);

// The browser build played in headless Chromium (a software GPU), from the page a user opens:
//   node tools/web/browser-test.mjs SITE_URL [SHOT.png]
// SITE_URL is the served site (tools/web/serve.mjs). Checks:
//  0. the page without a query (a fresh profile, ads as a player gets them) boots to the
//     "Loading" screen and goes on to "MainMenu";
// then, in one browser profile, the chapter with its ads off, so nothing covers what is read:
//  1. the chapter boots to its first frame, within 3 s of the page starting to load; a first run
//     opens on the tutorial, which is read through with its NEXT button as a player would;
//  2. the frame read back from the game, and the page's own picture of the canvas, have the
//     classroom's colours where the classroom has them;
//  3. a click on THROW throws the held paper ball into the teacher: the hit is counted
//     (analytics) and paid (coins);
//  4. the coins, a saved setting, are there again after a reload (IndexedDB), and a finger on
//     THROW scores as the mouse did;
//  5. nothing was written to the console as an error, and no request failed.
// puppeteer-core comes from npm (scripts/test installs it); PUPPETEER_DIR says where.
import { createRequire } from 'node:module';
import { writeFileSync } from 'node:fs';

const require = createRequire(`${process.env.PUPPETEER_DIR || '.'}/`);
const puppeteer = require('puppeteer-core');

const [siteUrl, shotPath] = process.argv.slice(2);
if (!siteUrl) {
  console.error('usage: node browser-test.mjs SITE_URL [SHOT.png]');
  process.exit(2);
}
const W = 1280, H = 720;
// The chapter, not whatever boot scene the game opens on; seeded, so the class sits the same way;
// no ads, so no consent question or house ad sits over the pixels the checks read.
const gameUrl = new URL('?scene=Chapter%201&seed=1&ads=off', siteUrl).href;
const dataDir = '/persistent/prankgame';

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

// Places on the 1280x720 chapter view at its first seconds that nothing walks through, with the
// colour each must be near (0-255 RGB) and how near. Top-left origin, as the page counts.
const places = [
  { name: 'the blackboard', x: 560, y: 340, rgb: [33, 62, 49], tol: 24 },
  { name: 'the blackboard, left', x: 380, y: 300, rgb: [33, 62, 49], tol: 24 },
  { name: 'the THROW button', x: 1060, y: 540, rgb: [250, 115, 56], tol: 30 },
  { name: 'the anger panel', x: 250, y: 118, rgb: [68, 64, 68], tol: 24 },
  { name: 'the ceiling', x: 560, y: 40, rgb: [100, 103, 110], tol: 30 },
];

function near(px, rgb, tol) {
  return Math.abs(px[0] - rgb[0]) <= tol && Math.abs(px[1] - rgb[1]) <= tol && Math.abs(px[2] - rgb[2]) <= tol;
}

function checkPlaces(label, image) {
  places.forEach((p, i) => {
    const px = image.samples[i];
    check(near(px, p.rgb, p.tol), `${label}: ${p.name} at ${p.x},${p.y} is near rgb(${p.rgb}) (got rgb(${px}))`);
  });
}

const consoleErrors = [];
function watch(page) {
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
    if (process.env.BROWSER_TEST_VERBOSE) console.log(`  [${m.type()}] ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleErrors.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => consoleErrors.push(`request failed: ${r.url()}`));
}

async function boot(page, url = gameUrl) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs, { timeout: 60000 });
  return page.evaluate(() => Module.firstFrameMs);
}

// The renderer's last frame, through the game: its size and the RGB at the given places.
async function readFrame(page, points = []) {
  return page.evaluate((pts) => {
    const w = Module._malloc(8);
    const ptr = Module._prank_read_frame(w, w + 4);  // RGBA, top row first
    const width = Module.HEAP32[w >> 2], height = Module.HEAP32[(w >> 2) + 1];
    Module._free(w);
    if (!ptr) return null;
    const at = (x, y) => Array.from(Module.HEAPU8.subarray(ptr + (y * width + x) * 4, ptr + (y * width + x) * 4 + 3));
    return { width, height, samples: pts.map((p) => at(p.x, p.y)) };
  }, points);
}

// What the page shows: a screenshot, decoded by the browser itself, sampled at the places.
async function readScreen(page, points) {
  const png = await page.screenshot({ encoding: 'base64' });
  if (shotPath) writeFileSync(shotPath, Buffer.from(png, 'base64'));
  return page.evaluate(async (b64, pts) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    return { width: c.width, height: c.height, samples: pts.map((p) => Array.from(ctx.getImageData(p.x, p.y, 1, 1).data.slice(0, 3))) };
  }, png, points);
}

async function sceneName(page) {
  return page.evaluate(() => Module.ccall('prank_scene_name', 'string', [], []));
}

// The tutorial's pages, one NEXT at a time, while its card is up (its cream panel beside the
// button). At most a few pages; a run without the tutorial clicks nothing.
const tutorialPanel = { x: 330, y: 560, rgb: [250, 245, 230], tol: 12 };
const tutorialNext = { x: 640, y: 523 };
async function readThroughTutorial(page) {
  let pages = 0;
  for (let i = 0; i < 6; ++i) {
    const f = await readFrame(page, [tutorialPanel]);
    if (!f || !near(f.samples[0], tutorialPanel.rgb, tutorialPanel.tol)) break;
    await page.mouse.click(tutorialNext.x, tutorialNext.y, { delay: 80 });
    ++pages;
    await new Promise((r) => setTimeout(r, 700));
  }
  return pages;
}

// Then the tutorial points at what to tap next (the item panel's arrow, an item, its close
// button, THROW) with a bright yellow frame over the dimmed screen: tap inside the frame, where
// its button is, until none is left. Returns how many it took.
async function followHighlights(page) {
  let taps = 0;
  const ceiling = places.find((p) => p.name === 'the ceiling');
  for (let i = 0; i < 8; ++i) {
    // Once the screen is no longer dimmed the tutorial is over (the gold coin is yellow too).
    const f = await readFrame(page, [ceiling]);
    if (!f || near(f.samples[0], ceiling.rgb, ceiling.tol)) break;
    const box = await page.evaluate(() => {
      const w = Module._malloc(8);
      const ptr = Module._prank_read_frame(w, w + 4);
      const width = Module.HEAP32[w >> 2], height = Module.HEAP32[(w >> 2) + 1];
      Module._free(w);
      if (!ptr) return null;
      const px = Module.HEAPU8.subarray(ptr, ptr + width * height * 4);
      let x0 = width, y0 = height, x1 = -1, y1 = -1;
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const o = (y * width + x) * 4;
          if (px[o] > 230 && px[o + 1] > 190 && px[o + 2] < 110) {
            x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
          }
        }
      }
      // Right of centre: on an item's row that is its Use button; round or square buttons span it.
      return x1 < 0 ? null : { x: x0 + (x1 - x0) * 0.8, y: (y0 + y1) / 2 };
    });
    if (!box) break;
    await page.mouse.click(box.x, box.y, { delay: 80 });
    ++taps;
    await new Promise((r) => setTimeout(r, 800));
  }
  return taps;
}

async function savedInt(page, key) {
  return page.evaluate((k) => Module.ccall('prank_saved_int', 'number', ['string', 'number'], [k, -1]), key);
}

async function readDataFile(page, name) {
  return page.evaluate((path) => {
    try {
      return Module.FS.readFile(path, { encoding: 'utf8' });
    } catch (e) {
      return '';
    }
  }, `${dataDir}/${name}`);
}

// Resolves once every write so far is in IndexedDB.
async function synced(page) {
  await page.waitForFunction(() => {
    const d = Module.dataDirectory;
    return d && d.loaded && !d.pending && !d.busy;
  }, { timeout: 10000 });
}

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--autoplay-policy=no-user-gesture-required'],
});
try {
  // 0. The default start, in a profile of its own.
  {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
    watch(page);
    await boot(page, siteUrl);
    const first = await sceneName(page);
    check(first === 'Loading', `the page without a query boots to the "Loading" screen (is "${first}")`);
    // A fresh profile is asked for consent on the boot screen first; a player answers it.
    await new Promise((r) => setTimeout(r, 2500));
    await page.mouse.click(346, 600, { delay: 80 });  // REJECT ALL
    let scene = first;
    for (let i = 0; i < 120 && scene !== 'MainMenu'; ++i) {
      await new Promise((r) => setTimeout(r, 250));
      scene = await sceneName(page);
    }
    check(scene === 'MainMenu', `the "Loading" screen goes on to "MainMenu" (is "${scene}")`);
    await context.close();
  }

  const page = await browser.newPage();
  await page.setViewport({ width: W, height: H, deviceScaleFactor: 1, hasTouch: true });
  watch(page);

  // 1. Boot.
  const firstFrame = await boot(page);
  check(firstFrame <= 3000, `first frame ${Math.round(firstFrame)} ms after the page started loading (at most 3000)`);
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  check(canvas[0] === W && canvas[1] === H, `the canvas fills the ${W}x${H} window (is ${canvas})`);
  const coinsBefore = Math.max(0, await savedInt(page, 'Money'));  // -1: none saved yet

  await new Promise((r) => setTimeout(r, 800));
  const tutorialPages = await readThroughTutorial(page);
  check(tutorialPages >= 1, `the first run opens on the tutorial, read through with NEXT (${tutorialPages} pages)`);
  const taps = await followHighlights(page);
  check(taps >= 1, `the tutorial's highlighted steps are tapped through (${taps} taps)`);

  // 2. Colours, once the first second has been drawn.
  await new Promise((r) => setTimeout(r, 1500));
  const frame = await readFrame(page, places);
  check(frame && frame.width === W && frame.height === H, `a ${W}x${H} frame is read back from the renderer`);
  if (frame) checkPlaces('frame', frame);
  checkPlaces('page', await readScreen(page, places));

  // 3. THROW: press and release on the button, as a finger would.
  await page.mouse.move(1120, 560);
  await page.mouse.down();
  await new Promise((r) => setTimeout(r, 120));
  await page.mouse.up();
  let hit = false;
  for (let i = 0; i < 40 && !hit; ++i) {
    await new Promise((r) => setTimeout(r, 250));
    hit = (await readDataFile(page, 'analytics.jsonl')).includes('THROW_ARC_SUCCESS');
  }
  check(hit, 'the thrown paper ball hits the teacher (THROW_ARC_SUCCESS in analytics.jsonl)');
  let coins = coinsBefore;
  for (let i = 0; i < 40 && coins <= coinsBefore; ++i) {
    await new Promise((r) => setTimeout(r, 250));
    coins = await savedInt(page, 'Money');
  }
  check(coins > coinsBefore, `the hit pays coins (${coinsBefore} before, ${coins} after)`);

  // 4. Reload: the coins come back from IndexedDB.
  await synced(page);
  await boot(page);
  const coinsAfterReload = await savedInt(page, 'Money');
  check(coinsAfterReload === coins, `the coins survive a reload (${coins} saved, ${coinsAfterReload} read back)`);
  const runs = (await readDataFile(page, 'game.log')).split('first frame done').length - 1;
  check(runs === 2, `game.log in the data directory kept the first run's lines (${runs} runs logged)`);

  // A finger this time.
  const hits = async () => (await readDataFile(page, 'analytics.jsonl')).split('THROW_ARC_SUCCESS').length - 1;
  await new Promise((r) => setTimeout(r, 800));
  const againPages = await readThroughTutorial(page);
  check(againPages === 0, `the tutorial, read once, stays closed after the reload (${againPages} pages shown)`);
  // The chapter starts empty-handed (the tutorial handed over the first ball): take a paper
  // ball from the item panel with the finger, as a player does: open, Use, close.
  for (const [x, y] of [[33, 420], [286, 210], [400, 420]]) {
    await page.touchscreen.tap(x, y);
    await new Promise((r) => setTimeout(r, 700));
  }
  await page.touchscreen.touchStart(1120, 560);
  await new Promise((r) => setTimeout(r, 120));
  await page.touchscreen.touchEnd();
  let touchHits = 0;
  for (let i = 0; i < 40 && touchHits < 2; ++i) {
    await new Promise((r) => setTimeout(r, 250));
    touchHits = await hits();
  }
  check(touchHits === 2, `a touch on THROW hits her as well (${touchHits} hits logged over both runs)`);

  // The window shrinks on a screen of twice the pixel density: the canvas follows both.
  await page.setViewport({ width: 800, height: 450, deviceScaleFactor: 2, hasTouch: true });
  let resized = null;
  for (let i = 0; i < 20; ++i) {
    await new Promise((r) => setTimeout(r, 250));
    resized = await readFrame(page);
    if (resized && resized.width === 1600) break;
  }
  const css = await page.evaluate(() => [Module.canvas.clientWidth, Module.canvas.clientHeight]);
  check(css[0] === 800 && css[1] === 450 && resized && resized.width === 1600 && resized.height === 900,
    `an 800x450 window at pixel ratio 2 is drawn at 1600x900 (canvas ${css} CSS pixels, frame ${resized ? resized.width + 'x' + resized.height : 'none'})`);

  // 5. The console.
  check(consoleErrors.length === 0, `no console errors${consoleErrors.length ? ': ' + consoleErrors.join(' | ') : ''}`);
} catch (e) {
  check(false, `the browser run went through (${e.message})`);
} finally {
  await browser.close();
}
if (failures.length) {
  console.log(`browser test: ${failures.length} check(s) failed`);
  process.exit(1);
}
console.log('browser test: all passed');

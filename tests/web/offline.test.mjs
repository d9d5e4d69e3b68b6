// Install and offline, in real headless Chromium: over http the site is an
// installable web app (its manifest names it, its icons are the window's,
// drawn by scripts/make-icon.py) and its service worker keeps a copy, so a
// reload with the network cut calculates; a rebuilt site replaces the copy;
// from file:// nothing of that is tried and the page works as before.
//
//   ZANDREL_SITE=build/web/site node --test tests/web/offline.test.mjs
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { promisify } from 'node:util';

import { fieldSelector as field, fieldValues, launchChromium, openSite, serveSite } from './browser.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const makeIcon = join(dirname(fileURLToPath(import.meta.url)), '../../scripts/make-icon.py');

let browser;
let scratch;

before(async () => {
  browser = await launchChromium();
  scratch = mkdtempSync(join(tmpdir(), 'zandrel-offline-'));
});

after(async () => {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
});

// Waits until the service worker controls the page, its files cached.
function waitForOfflineCopy(page) {
  return page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 60000 });
}

// Erlang B's lines for a 10, 1 %, typed in, and its curve.
async function calculate(page) {
  await page.type(field(1011), '10');
  await page.type(field(1004), '1');
  await page.click(field(1003));
  await page.waitForSelector('.curve-box[data-ready="true"]');
  return (await fieldValues(page))['1009'];
}

test('over http: installable, with the window\'s icons; the files served with their types', async () => {
  const site = await serveSite(siteDir);
  // The icons as the window's motif draws them, meanwhile; up to 256 px (the
  // 512 px one takes seconds to draw, and is only measured).
  const manifest = JSON.parse(readFileSync(join(siteDir, 'manifest.webmanifest'), 'utf8'));
  const drawn = Promise.all(manifest.icons.map(async (icon) => {
    const size = Number(icon.sizes.split('x')[0]);
    if (size > 256) return null;
    const out = join(scratch, icon.src.replace(/\//g, '-'));
    await promisify(execFile)('python3', [makeIcon, '--png', String(size), out]);
    return readFileSync(out);
  }));
  const page = await openSite(browser, site.url);
  await waitForOfflineCopy(page);
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { errors } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  assert.equal(manifest.name, await page.$eval('.title-bar', (t) => t.textContent));
  assert.equal(manifest.theme_color, await page.$eval('meta[name="theme-color"]', (m) => m.content));
  const served = await page.evaluate(async (files) => Promise.all(files.map(async (file) => {
    const response = await fetch(file, { cache: 'no-store' });
    return { type: response.headers.get('content-type'), sniff: response.headers.get('x-content-type-options'),
      bytes: [...new Uint8Array(await response.arrayBuffer())] };
  })), ['sw.js', 'manifest.webmanifest', ...manifest.icons.map((icon) => icon.src), 'site.js', 'index.html']);
  assert.match(served[0].type, /^text\/javascript/);
  assert.match(served[1].type, /^application\/manifest\+json/);
  // Every file is only what its type says; a launcher may mask an icon.
  assert.deepEqual(served.filter((file) => file.sniff !== 'nosniff'), []);
  assert.ok(manifest.icons.some((icon) => icon.purpose.split(' ').includes('maskable')), 'a maskable icon');
  // The page's policy runs its own script (and its WebAssembly) and no
  // script written into the page.
  const ran = await page.evaluate(() => {
    const script = document.createElement('script');
    script.textContent = 'window.injected = true;';
    document.head.append(script);
    return window.injected === true;
  });
  assert.equal(ran, false, 'an inline script ran');
  assert.ok(page.problems.length === 1 && /Content Security Policy/.test(page.problems[0]), page.problems.join());
  page.problems.length = 0;
  const pictures = await drawn;
  manifest.icons.forEach((icon, i) => {
    const png = Buffer.from(served[i + 2].bytes);
    assert.equal(served[i + 2].type, 'image/png');
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes);
    if (pictures[i]) assert.ok(png.equals(pictures[i]), `${icon.src} is not what scripts/make-icon.py draws`);
  });
  assert.deepEqual(page.problems, []);
  await page.close();
  await site.close();
});

test('a reload with the network cut calculates, at the folder and at an address', async () => {
  const site = await serveSite(siteDir);
  const page = await openSite(browser, site.url);
  await waitForOfflineCopy(page);
  // Nothing answers any more: the browser is offline and the server gone.
  await page.setOfflineMode(true);
  await site.close();
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await calculate(page), '18');
  await page.goto(`${site.url}index.html#erlang-c&traffic=10&lines=13`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.click(field(1008));
  assert.equal((await fieldValues(page))['1030'], '28.527');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a rebuilt site replaces the offline copy', async () => {
  const dir = join(scratch, 'site');
  cpSync(siteDir, dir, { recursive: true });
  const site = await serveSite(dir);
  const page = await openSite(browser, site.url);
  await waitForOfflineCopy(page);
  // What a build with another page writes: index.html and sw.js's version.
  const rebuilt = readFileSync(join(dir, 'index.html'), 'utf8').replace('<title>Zandrel V2.2</title>', '<title>Rebuilt</title>');
  writeFileSync(join(dir, 'index.html'), rebuilt);
  const worker = readFileSync(join(dir, 'sw.js'), 'utf8');
  writeFileSync(join(dir, 'sw.js'), worker.replace(/const kVersion = '([0-9a-f]+)'/, "const kVersion = 'rebuilt'"));
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
  // The new copy cached, the old one dropped: the new worker is active.
  await page.waitForFunction(async () => (await caches.keys()).join() === 'zandrel-rebuilt', { timeout: 60000 });
  await page.setOfflineMode(true);
  await page.reload();
  await page.waitForSelector('body[data-ready="true"]');
  assert.equal(await page.title(), 'Rebuilt');
  await page.close();
  await site.close();
});

test('from file:// no manifest, no service worker, no error: the page calculates', async () => {
  const page = await openSite(browser, pathToFileURL(join(siteDir, 'index.html')).href);
  assert.equal(await calculate(page), '18');
  const state = await page.evaluate(() => ({
    manifest: document.querySelectorAll('link[rel="manifest"]').length,
    controller: navigator.serviceWorker?.controller ?? null,
  }));
  assert.deepEqual(state, { manifest: 0, controller: null });
  assert.deepEqual(page.problems, []);
  await page.close();
});

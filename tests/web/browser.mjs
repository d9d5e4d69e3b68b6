// Headless Chromium for the browser tests, and a static server for the site.
//
//   const browser = await launchChromium();    // Debian's chromium, no sandbox
//                                              // only as root
//   const site = await serveSite(siteDir);     // http://127.0.0.1:PORT/
//   const page = await openSite(browser, site.url);
//   await setText(page, '#page [data-control-id="1011"]', '10');
//   await fieldValues(page)                    // -> {1011: '10', 1009: '', ...}
//   ...; await site.close(); await browser.close();
//
// A test file's tests share one site and one Chromium, started before the
// first and closed after the last:
//   const session = browserSession(siteDir);
//   test(..., async () => { const page = await openSite(session.browser, session.url); });
//
// The browser is found in $ZANDREL_CHROMIUM, else as chromium on PATH. Its
// background connections are switched off, since the network refuses them.
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { after, before } from 'node:test';

import puppeteer from 'puppeteer-core';

import { serveSite } from '../../web/serve_site.mjs';

export { serveSite };

export function browserSession(siteDir) {
  const session = {
    browser: null,
    site: null,
    get url() {
      return this.site.url;
    },
  };
  before(async () => {
    session.site = await serveSite(siteDir);
    session.browser = await launchChromium();
  });
  after(async () => {
    await session.browser?.close();
    await session.site?.close();
  });
  return session;
}

export function chromiumPath() {
  if (process.env.ZANDREL_CHROMIUM) return process.env.ZANDREL_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      try {
        if (statSync(candidate).isFile()) return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error('chromium not found: install it or set ZANDREL_CHROMIUM');
}

export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'zandrel-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-default-apps', '--disable-extensions',
    `--user-data-dir=${profile}`,
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    userDataDir: profile,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page control by its ID: fieldSelector(1011) -> '#page [data-control-id="1011"]'.
export const fieldSelector = (id) => `#page [data-control-id="${id}"]`;

// A fresh tab on the site, once its pages are built; cores, where given, is
// the navigator.hardwareConcurrency the page sees.
export async function openSite(browser, url, viewport = { width: 800, height: 700 }, { cores } = {}) {
  const page = await browser.newPage();
  if (cores !== undefined) {
    await page.evaluateOnNewDocument((count) => {
      Object.defineProperty(Navigator.prototype, 'hardwareConcurrency', { get: () => count });
    }, cores);
  }
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.problems = problems;
  await page.setViewport(viewport);
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
  return page;
}

// Replaces the text of a field as typing would: select all, delete, type.
export async function setText(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.keyboard.press('Backspace');
  if (text !== '') await page.keyboard.type(text);
}

// The texts of the page's fields, by control ID.
export function fieldValues(page) {
  return page.$$eval('#page .field', (fields) =>
    Object.fromEntries(fields.map((f) => [f.dataset.controlId, f.value])));
}

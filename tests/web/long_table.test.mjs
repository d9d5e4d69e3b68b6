// A table of 200,000 intervals on the Staffing tab in headless Chromium,
// against the native zandrel-cli staffing --csv: the loaded file is held
// beside the text box (the box shows its first lines, a note the rows),
// its rows go to a worker per core, the download is zandrel-cli's byte for
// byte, the rows drawn where the table is scrolled to are its rows, and
// editing the box makes the box's text the table. A long paste is held the
// same way.
//
//   ZANDREL_SITE=build/web/site ZANDREL_NATIVE_CLI=build/native/cli/zandrel-cli \
//     node --test tests/web/long_table.test.mjs
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, test } from 'node:test';

import { browserSession, openSite, setText } from './browser.mjs';
import { cliPath, parseCsv, runCli } from './native_cli.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const cli = cliPath();
const session = browserSession(siteDir);
let scratch;

before(() => {
  scratch = mkdtempSync(join(tmpdir(), 'zandrel-long-'));
});

after(() => {
  rmSync(scratch, { recursive: true, force: true });
});

const kOptions = { aht: '240', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '85', shrinkage: '30' };
const optionArgs = Object.entries(kOptions).map(([name, text]) => `--${name}=${text}`);

// rows intervals "r1" .. of 1 to 300 calls, every 9,973rd refused.
function intervals(rows) {
  const lines = ['interval,calls'];
  for (let i = 0; i < rows; ++i) lines.push(`r${i + 1},${i % 9973 === 17 ? '#N/A' : 1 + ((i * 37) % 300)}`);
  return `${lines.join('\n')}\n`;
}

async function fillForm(page) {
  for (const [name, text] of Object.entries(kOptions)) {
    await setText(page, `#page input[data-name="${name}"]:not(.output)`, text);
  }
  await setText(page, '.intervals-keep', 'interval');
}

// Presses "Make table" and gives what the panel shows: its message, the
// download's SHA-256, size and lines, and the row count a screen reader
// hears.
async function makeTable(page) {
  await page.$eval('.intervals-panel', (panel) => delete panel.dataset.ready);
  await page.click('.intervals-make');
  await page.waitForSelector('.intervals-panel[data-ready]', { timeout: 240000 });
  return page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch(document.querySelector('.intervals-download').href)).arrayBuffer());
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
    const table = document.querySelector('table.intervals');
    return {
      ready: document.querySelector('.intervals-panel').dataset.ready,
      message: document.querySelector('.intervals-message').textContent,
      sha256: [...digest].map((b) => b.toString(16).padStart(2, '0')).join(''),
      size: bytes.length,
      rowCount: table.getAttribute('aria-rowcount'),
      bodyRows: table.querySelectorAll('tbody tr:not(.gap)').length,
    };
  });
}

// The rows drawn once the table is scrolled to fraction of its height, by
// their CSV column names: [{index, cells: {name: text}}].
async function rowsInViewAt(page, fraction) {
  await page.$eval('.intervals-panel .table-scroll', (scroll, at) => {
    scroll.scrollTop = at * (scroll.scrollHeight - scroll.clientHeight);
  }, fraction);
  await page.waitForFunction((at) => {
    const scroll = document.querySelector('.intervals-panel .table-scroll');
    const first = scroll.querySelector('tbody tr[aria-rowindex]');
    const index = Number(first?.getAttribute('aria-rowindex'));
    const rows = Number(scroll.querySelector('table').getAttribute('aria-rowcount'));
    return Math.abs(index / rows - at) < 0.01;
  }, { timeout: 20000 }, fraction);
  return page.$eval('.intervals-panel table.intervals', (table) => {
    const names = [...table.querySelectorAll('thead th')].map((th) => th.title);
    return [...table.querySelectorAll('tbody tr[aria-rowindex]')].map((tr) => ({
      index: Number(tr.getAttribute('aria-rowindex')) - 2,
      cells: Object.fromEntries([...tr.cells].map((td, i) => [names[i], td.textContent])),
    }));
  });
}

test('200,000 loaded intervals: held beside the box, zandrel-cli staffing --csv, the rows in view its rows', async () => {
  const text = intervals(200000);
  const file = join(scratch, 'day.csv');
  writeFileSync(file, text);
  const native = runCli(cli, ['staffing', '--csv', '--keep=interval', ...optionArgs], Buffer.from(text));
  assert.equal(native.status, 1, native.stderr.toString());
  const [header, ...records] = parseCsv(native.stdout);
  assert.equal(records.length, 200000);
  const failed = records.filter((r) => r.at(-1) !== '').length;

  const page = await openSite(session.browser, `${session.url}#staffing`, { width: 1366, height: 768 }, { cores: 4 });
  await page.waitForSelector('#page[data-page="staffing"]');
  await fillForm(page);
  await (await page.$('.intervals-file')).uploadFile(file);
  await page.waitForSelector('.intervals-panel[data-loaded="day.csv"]', { timeout: 240000 });
  const box = await page.$eval('.intervals-text', (area) => ({
    value: area.value, note: document.getElementById(area.getAttribute('aria-describedby')).textContent,
  }));
  assert.equal(box.value, text.split('\n').slice(0, 20).map((line) => `${line}\n`).join(''));
  assert.equal(box.note, 'day.csv: 200000 rows. The box shows its first 20 lines; editing it replaces the file.');

  const shown = await makeTable(page);
  assert.equal(shown.ready, 'true', shown.message);
  assert.equal(shown.message, `${failed} of 200000 rows have errors`);
  assert.equal(shown.size, native.stdout.length);
  assert.equal(shown.sha256, createHash('sha256').update(native.stdout).digest('hex'), 'download differs from zandrel-cli');
  assert.equal(shown.rowCount, '200001');
  assert.ok(shown.bodyRows < 500, `${shown.bodyRows} rows drawn`);
  assert.equal(await page.$eval('.extras', (e) => e.dataset.tableWorkers), '4');
  // The rows drawn at the top, in the middle and at the end are zandrel-cli's.
  for (const at of [0, 0.5, 1]) {
    const drawn = await rowsInViewAt(page, at);
    assert.ok(drawn.length > 10, `${drawn.length} rows drawn at ${at}`);
    for (const row of drawn) {
      for (const [name, cell] of Object.entries(row.cells)) {
        assert.equal(cell, records[row.index][header.indexOf(name)], `row ${row.index + 1}, ${name}`);
      }
    }
  }

  // Typing in the box makes its 20 lines and the new one the table.
  await page.$eval('.intervals-text', (area) => area.setSelectionRange(area.value.length, area.value.length));
  await page.focus('.intervals-text');
  await page.keyboard.type('r20,9\n');
  assert.equal(await page.$eval('.intervals-held', (note) => note.textContent), '');
  const edited = await makeTable(page);
  const editedText = `${text.split('\n').slice(0, 20).join('\n')}\nr20,9\n`;
  const editedNative = runCli(cli, ['staffing', '--csv', '--keep=interval', ...optionArgs], Buffer.from(editedText));
  assert.equal(edited.message, '1 of 20 rows have errors');  // r18 is refused
  assert.equal(edited.sha256, createHash('sha256').update(editedNative.stdout).digest('hex'));
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a long paste is held beside the box as a loaded file is; a short one goes into the box', async () => {
  const page = await openSite(session.browser, `${session.url}#staffing`, { width: 1366, height: 768 });
  await page.waitForSelector('#page[data-page="staffing"]');
  await fillForm(page);
  const paste = (pasted) => page.$eval('.intervals-text', (area, data) => {
    const clipboard = new DataTransfer();
    clipboard.setData('text/plain', data);
    const event = new ClipboardEvent('paste', { clipboardData: clipboard, bubbles: true, cancelable: true });
    area.dispatchEvent(event);
    // The browser's own paste, where the page let it be.
    if (!event.defaultPrevented) area.setRangeText(data, area.selectionStart, area.selectionEnd, 'end');
    return { value: area.value, note: document.querySelector('.intervals-held').textContent };
  }, pasted);
  const short = intervals(48);
  assert.deepEqual(await paste(short), { value: short, note: '' });
  await page.$eval('.intervals-text', (area) => area.select());
  const long = intervals(5000);
  const held = await paste(long);
  assert.equal(held.value, long.split('\n').slice(0, 20).map((line) => `${line}\n`).join(''));
  assert.equal(held.note, 'Pasted table: 5000 rows. The box shows its first 20 lines; editing it replaces the pasted table.');
  const shown = await makeTable(page);
  const native = runCli(cli, ['staffing', '--csv', '--keep=interval', ...optionArgs], Buffer.from(long));
  assert.equal(shown.sha256, createHash('sha256').update(native.stdout).digest('hex'), 'download differs from zandrel-cli');
  assert.equal(shown.rowCount, '5001');
  assert.deepEqual(page.problems, []);
  await page.close();
});

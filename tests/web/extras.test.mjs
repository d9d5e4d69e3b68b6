// The browser page beyond the window, in real headless Chromium: curves whose
// points are the texts typing each n gives, tables byte for byte zandrel-cli's
// --sweep (read strictly, rows with errors counted beside the table),
// addresses that fill the fields and run nothing, the traffic helper, and a
// heavy table that shows progress while the fields take typing.
//
//   ZANDREL_SITE=build/web/site ZANDREL_NATIVE_CLI=build/native/cli/zandrel-cli \
//     node --test tests/web/extras.test.mjs
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { browserSession, fieldSelector as field, fieldValues, openSite, setText } from './browser.mjs';
import { cliPath, parseCsv, runCli } from './native_cli.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel } = await import(pathToFileURL(join(siteDir, 'zandrel.mjs')));
const zandrel = await loadZandrel();
const { pages } = zandrel.pageTables();
const cli = cliPath();

const session = browserSession(siteDir);

const idOf = (page, name) => pages.find((p) => p.name === page).fields.find((f) => f.name === name).id;

const setField = (page, id, text) => setText(page, field(id), text);

async function curvePoints(page) {
  await page.waitForSelector('.curve-box[data-ready="true"]');
  return page.$$eval('.curve .point', (points) =>
    points.map((p) => ({ n: Number(p.dataset.n), series: p.dataset.series, text: p.dataset.text,
      answer: p.classList.contains('answer') })));
}

// Curves after a command: the inputs, the command, what each point is, and
// the lines drawn [first, last, step]: from about one and a half times as
// far below the answer as the first 0 of the command's value lies above it,
// to that 0; on Erlang C from the first n above a. The window reads "10abc"
// as 10, and so does its curve.
const kCurves = [
  { page: 'erlang-b', typed: { traffic: '10abc', desired: '1' }, command: 'lines', answer: 18, lines: [3, 27, 1],
    point: (n) => ['blocking', { traffic: '10abc', lines: String(n) }, 'blocking'] },
  { page: 'erlang-b', typed: { traffic: '10', desired: '1' }, command: 'lines', answer: 18, lines: [3, 27, 1],
    point: (n) => ['blocking', { traffic: '10', lines: String(n) }, 'blocking'] },
  { page: 'erlang-b', typed: { traffic: '1000000', desired: '1' }, command: 'lines', answer: 990099,
    lines: [971837, 1002803, 794], point: (n) => ['blocking', { traffic: '1000000', lines: String(n) }, 'blocking'] },
  { page: 'extended-erlang-b', typed: { traffic: '10', lines: '15', recall: '50' }, command: 'blocking', answer: 15,
    lines: [1, 27, 1], point: (n) => ['blocking', { traffic: '10', lines: String(n), recall: '50' }, 'blocking'] },
  { page: 'erlang-c', typed: { traffic: '10', lines: '13', 'hold-time': '180', threshold: '20' }, command: 'wait-beyond',
    answer: 13, lines: [11, 27, 1],
    point: (n, series) => series === 'waiting'
      ? ['waiting', { traffic: '10', lines: String(n) }, 'waiting']
      : ['wait-beyond', { traffic: '10', lines: String(n), 'hold-time': '180', threshold: '20' }, 'beyond'] },
  // The wait time and queue length commands draw what they answer.
  { page: 'erlang-c', typed: { traffic: '10', 'hold-time': '180', 'desired-wait-time': '20' },
    command: 'lines-for-wait-time', answer: 13, lines: [11, 25, 1],
    point: (n) => ['wait-time', { traffic: '10', lines: String(n), 'hold-time': '180' }, 'wait-time'] },
  { page: 'erlang-c', typed: { traffic: '10', 'desired-queue-length': '0.5' }, command: 'lines-for-queue-length',
    answer: 14, lines: [11, 22, 1], point: (n) => ['waiting', { traffic: '10', lines: String(n) }, 'queue-length'] },
];

test('a curve\'s points are the texts typing each n gives, where the values change', async () => {
  const page = await openSite(session.browser, session.url);
  for (const curve of kCurves) {
    const table = pages.find((p) => p.name === curve.page);
    await page.click(`[role="tab"][data-page="${curve.page}"]`);
    for (const [name, text] of Object.entries(curve.typed)) await setField(page, idOf(curve.page, name), text);
    const command = table.commands.find((c) => c.name === curve.command);
    await page.click(field(command.button));
    const points = await curvePoints(page);
    assert.deepEqual(points.filter((p) => p.answer).map((p) => p.n)[0], curve.answer);
    // A point at every step from first to last wherever the command gives a
    // text (Erlang C has none while n is not above a).
    const seriesNames = [...new Set(points.map((p) => p.series))];
    const ns = [...new Set(points.map((p) => p.n))].sort((a, b) => a - b);
    assert.deepEqual([ns[0], ns.at(-1), ns[1] - ns[0]], curve.lines, `${curve.page} ${curve.command}`);
    const [first, last, step] = curve.lines;
    const expected = [];
    for (let n = first; n <= last; n += step) {
      for (const series of seriesNames) {
        const [name, fields, output] = curve.point(n, series);
        const result = zandrel.runCommand(curve.page, name, fields, { asTyped: true });
        if (result.error === null) expected.push(`${series} ${n} ${result.outputs[output]}`);
      }
    }
    // The first series ends at its first 0.
    const values = points.filter((p) => p.series === seriesNames[0]).map((p) => Number(p.text));
    assert.deepEqual([values.at(-2) > 0, values.at(-1)], [true, 0]);
    const drawn = points.map((p) => `${p.series} ${p.n} ${p.text}`);
    assert.deepEqual(drawn.sort(), expected.sort(), curve.page);
    // Hovering a point shows its text.
    await page.hover('.curve .point.answer');
    assert.match(await page.$eval('.curve-readout', (r) => r.textContent), new RegExp(`^n = ${curve.answer}: `));
    // Typing n and pressing the button shows the same text, for a few n.
    const samples = [points[0], points.find((p) => p.answer), points[points.length - 1]];
    for (const sample of samples) {
      const [name, , output] = curve.point(sample.n, sample.series);
      const button = table.commands.find((c) => c.name === name).button;
      await setField(page, idOf(curve.page, 'lines'), String(sample.n));
      await page.click(field(button));
      const shown = (await fieldValues(page))[table.outputs.find((o) => o.name === output).id];
      assert.equal(shown, sample.text, `${curve.page} typed n ${sample.n}`);
    }
  }
  assert.equal(await page.$eval('.extras', (e) => e.dataset.jobs), 'worker');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// presses: how many times "Make table" is pressed at once.
async function makeTable(page, { command, vary, from, to, step, presses = 1 }) {
  await page.select('.table-command', command);
  await page.select('.table-field', vary);
  for (const [selector, text] of [['.table-from', from], ['.table-to', to], ['.table-step', step]]) {
    await page.click(selector, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.keyboard.type(text);
  }
  await page.$eval('.table-make', (button, times) => {
    for (let i = 0; i < times; ++i) button.click();
  }, presses);
}

// What the panel says beside a table: zandrel-cli's count of rows with
// errors (exit status 1), or the number of rows.
function panelNote(native, rows) {
  if (native.status === 0) return `${rows} rows`;
  assert.equal(native.status, 1, native.stderr.toString());
  return native.stderr.toString().replace(/^zandrel-cli: (.*)\n$/, '$1');
}

async function downloadedCsv(page) {
  await page.waitForSelector('.table-panel[data-ready="true"]', { timeout: 120000 });
  const bytes = await page.evaluate(async () => {
    const link = document.querySelector('.table-download');
    return [...new Uint8Array(await (await fetch(link.href)).arrayBuffer())];
  });
  return Buffer.from(bytes);
}

test('a table downloads as CSV, byte for byte zandrel-cli\'s --sweep', async () => {
  const page = await openSite(session.browser, session.url);
  // The first table is pressed twice while the worker still loads: both jobs
  // wait for it, and the older must not disturb the newer's table.
  const cases = [
    { page: 'erlang-b', typed: { desired: '1' }, command: 'lines', vary: 'traffic', from: '1', to: '200', step: '1', presses: 2 },
    { page: 'erlang-b', typed: { traffic: '10', lines: '15' }, command: 'traffic', vary: 'desired', from: '0.5', to: '5', step: '0.25' },
    { page: 'extended-erlang-b', typed: { traffic: '10', lines: '15', recall: '50' }, command: 'blocking', vary: 'recall', from: '0', to: '150', step: '7.5' },
    { page: 'erlang-c', typed: { traffic: '10', lines: '13', 'hold-time': '180', threshold: '20' }, command: 'wait-beyond', vary: 'lines', from: '20', to: '5', step: '-1' },
  ];
  for (const c of cases) {
    await page.click(`[role="tab"][data-page="${c.page}"]`);
    for (const [name, text] of Object.entries(c.typed)) await setField(page, idOf(c.page, name), text);
    await makeTable(page, c);
    const csv = await downloadedCsv(page);
    const options = Object.entries(c.typed).filter(([name]) => name !== c.vary).map(([n, t]) => `--${n}=${t}`);
    const native = runCli(cli, [c.page, c.command, `--sweep=${c.vary}=${c.from}:${c.to}:${c.step}`, ...options]);
    assert.ok(csv.equals(native.stdout), `${c.page} ${c.command} ${c.vary}`);
    const rows = await page.$$eval('table.sweep tbody tr', (trs) => trs.length);
    assert.equal(rows, native.stdout.toString('latin1').split('\n').length - 2);
    assert.equal(await page.$eval('.table-message', (m) => m.textContent), panelNote(native, rows));
  }
  // A range zandrel-cli refuses gives the module's message; past 10,000 rows,
  // none.
  await makeTable(page, { command: 'waiting', vary: 'traffic', from: '1', to: '5', step: '0' });
  await page.waitForSelector('.table-panel[data-ready="error"]');
  assert.equal(runCli(cli, ['erlang-c', 'waiting', '--sweep=traffic=1:5:0']).status, 2);
  assert.equal(await page.$eval('.table-message', (m) => m.textContent), 'Step must not be 0');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.className,
    document.activeElement.getAttribute('aria-invalid')]), ['table-step', 'true']);
  // From and To left empty: the first is named by its label and focused.
  await makeTable(page, { command: 'waiting', vary: 'traffic', from: '', to: '', step: '1' });
  await page.waitForSelector('.table-panel[data-ready="error"]');
  assert.equal(runCli(cli, ['erlang-c', 'waiting', '--sweep=traffic=::1']).status, 2);
  assert.equal(await page.$eval('.table-message', (m) => m.textContent), 'From is empty');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.className,
    document.activeElement.getAttribute('aria-invalid')]), ['table-from', 'true']);
  await makeTable(page, { command: 'waiting', vary: 'traffic', from: '1', to: '10001', step: '1' });
  await page.waitForSelector('.table-panel[data-ready="error"]');
  assert.equal(await page.$eval('.table-message', (m) => m.textContent), 'A table has at most 10000 rows.');
  await page.close();
});

test('a table\'s rows go to a worker per core and join to zandrel-cli\'s --sweep, a newer table replacing an older', async () => {
  const typed = { 'hold-time': '180', threshold: '20', 'desired-beyond': '20' };
  const sweep = (to) => ({ command: 'lines-for-wait-beyond', vary: 'traffic', from: '1', to, step: '1' });
  const native = (to) => runCli(cli, ['erlang-c', 'lines-for-wait-beyond', `--sweep=traffic=1:${to}:1`,
    ...Object.entries(typed).map(([n, t]) => `--${n}=${t}`)]).stdout;
  // cores, then the tables made one after the other without waiting, the
  // workers of the last (at least 250 rows a worker).
  const cases = [
    { cores: 3, tables: ['1000'], workers: '3' },       // 20 parts of 50 rows
    { cores: 4, tables: ['10000', '300'], workers: '2' },
    { cores: 2, tables: ['300', '300'], workers: '2' },
    { cores: 1, tables: ['1000'], workers: '1' },
  ];
  for (const c of cases) {
    const page = await openSite(session.browser, session.url, undefined, { cores: c.cores });
    await page.click('[role="tab"][data-page="erlang-c"]');
    for (const [name, text] of Object.entries(typed)) await setField(page, idOf('erlang-c', name), text);
    for (const to of c.tables) await makeTable(page, sweep(to));
    const csv = await downloadedCsv(page);
    assert.ok(csv.equals(native(c.tables.at(-1))), `${c.cores} cores, tables ${c.tables}`);
    assert.equal(await page.$eval('.extras', (e) => e.dataset.tableWorkers), c.workers);
    const rows = await page.$$eval('table.sweep tbody tr', (trs) => trs.length);
    assert.equal(await page.$eval('.table-message', (m) => m.textContent), `${c.tables.at(-1)} rows`);
    assert.ok(rows > 0);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('a table reads strictly: a row that fails shows its error, the panel counts them, empty fields are not given', async () => {
  const page = await openSite(session.browser, session.url);
  const cases = [
    // Negative traffic has no meaning: those rows fail, the rest compute.
    { typed: { desired: '1' }, vary: 'traffic', from: '-2', to: '2', step: '1', failed: 2 },
    // A text the field's reader does not take whole fails every row.
    { typed: { desired: '1x' }, vary: 'traffic', from: '1', to: '3', step: '1', failed: 3 },
    // Blanks around a text are taken off.
    { typed: { desired: ' 1 ' }, vary: 'traffic', from: '1', to: '3', step: '1', failed: 0 },
  ];
  for (const c of cases) {
    await setField(page, idOf('erlang-b', 'desired'), c.typed.desired);
    await makeTable(page, { command: 'lines', ...c });
    const csv = await downloadedCsv(page);
    const native = runCli(cli, ['erlang-b', 'lines', `--sweep=${c.vary}=${c.from}:${c.to}:${c.step}`, `--desired=${c.typed.desired}`]);
    assert.ok(csv.equals(native.stdout), JSON.stringify(c));
    const shown = await page.$$eval('table.sweep tbody tr', (trs) =>
      trs.map((tr) => [tr.classList.contains('error'), tr.querySelector('td.message')?.textContent ?? '']));
    const [, ...rows] = parseCsv(native.stdout);
    assert.deepEqual(shown, rows.map((row) => [row.at(-1) !== '', row.at(-1)]));
    assert.equal(shown.filter(([failed]) => failed).length, c.failed);
    assert.equal(await page.$eval('.table-message', (m) => m.textContent), panelNote(native, rows.length));
  }
  // Without the desired blocking the command needs there is no table, but
  // the message that names it.
  await setField(page, idOf('erlang-b', 'desired'), '');
  await makeTable(page, { command: 'lines', vary: 'traffic', from: '1', to: '3', step: '1' });
  await page.waitForSelector('.table-panel[data-ready="error"]');
  assert.equal(runCli(cli, ['erlang-b', 'lines', '--sweep=traffic=1:3:1']).status, 2);
  assert.equal(await page.$eval('.table-message', (m) => m.textContent), 'Desired Blocking(%) is empty');
  assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.controlId,
    document.activeElement.getAttribute('aria-invalid')]), [String(idOf('erlang-b', 'desired')), 'true']);
  assert.equal(await page.$$eval('table.sweep', (tables) => tables.length), 0);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('an address opens its tab with the fields filled and runs nothing', async () => {
  const address = '#erlang-c&traffic=10&lines=13&hold-time=180&threshold=2%2C5%E2%82%AC';
  const page = await openSite(session.browser, session.url + address);
  assert.equal(await page.$eval('#page', (p) => p.dataset.page), 'erlang-c');
  const values = await fieldValues(page);
  assert.deepEqual([values[1011], values[1009], values[1006], values[1020]], ['10', '13', '180', '2,5€']);
  for (const id of [1019, 1014, 1004, 1021, 1028, 1029, 1030, 1031, 1034, 1032]) assert.equal(values[id], '', `field ${id}`);
  assert.equal(await page.$$eval('.curve .point', (p) => p.length), 0);
  assert.equal(await page.$eval('.error-box', (d) => d.open), false);
  assert.equal(await page.evaluate(() => document.activeElement.dataset.controlId), '1011');
  // Typing keeps the address up to date; a new address opens its page.
  await setField(page, 1019, '20');
  assert.equal(await page.evaluate(() => location.hash), `${address.replace('&hold-time', '&desired-waiting=20&hold-time')}`);
  await page.evaluate(() => { location.hash = '#erlang-b&desired=1'; });
  await page.waitForSelector('#page[data-page="erlang-b"]');
  assert.equal((await fieldValues(page))[1004], '1');
  assert.equal((await fieldValues(page))[1006], '');
  await page.close();
});

test('a broken or unknown address opens a page all the same', async () => {
  for (const [address, page, traffic] of [
    ['#erlang-b&traffic=%E2&lines=%%', 'erlang-b', '%E2'],
    ['#no-such-page&traffic=5', 'erlang-b', ''],
    ['#extended-erlang-b&recall', 'extended-erlang-b', ''],
    [`#erlang-c&traffic=${'9'.repeat(100000)}`, 'erlang-c', '9'.repeat(100000)],
  ]) {
    const tab = await openSite(session.browser, session.url + address);
    assert.equal(await tab.$eval('#page', (p) => p.dataset.page), page, address.slice(0, 40));
    assert.equal((await fieldValues(tab))[1011], traffic);
    assert.deepEqual(tab.problems, []);
    await tab.close();
  }
});

test('the traffic helper writes calls x seconds / 3600 into the traffic field', async () => {
  const page = await openSite(session.browser, session.url);
  const cases = [['120', '180', '6'], ['100', '200', '5.55555555555556'], ['1e3', '36', '10'], ['x', '180', '0']];
  for (const [calls, seconds, traffic] of cases) {
    for (const [selector, text] of [['.helper-calls', calls], ['.helper-seconds', seconds]]) {
      await page.click(selector, { clickCount: 3 });
      await page.keyboard.press('Backspace');
      await page.keyboard.type(text);
    }
    await page.click('.helper-set');
    assert.equal((await fieldValues(page))[1011], traffic, `${calls} x ${seconds}`);
  }
  // Only the text changed: nothing ran.
  const values = await fieldValues(page);
  assert.equal(values[1006], '');
  await page.close();
});

test('a heavy table shows its progress while the fields still take typing', async () => {
  const page = await openSite(session.browser, session.url);
  await page.click('[role="tab"][data-page="extended-erlang-b"]');
  await setField(page, 1004, '0.010566');
  await setField(page, 1014, '84.201776');
  await makeTable(page, { command: 'lines', vary: 'traffic', from: '2.89438e12', to: '2.89439e12', step: '2.5e5' });
  await page.waitForSelector('.table-progress:not([hidden])');
  const started = Date.now();
  await page.click(field(1009));
  await page.keyboard.type('12345');
  const typedMs = Date.now() - started;
  assert.equal((await fieldValues(page))[1009], '12345');
  assert.equal(await page.$eval('.table-panel', (p) => p.dataset.ready ?? null), null, 'table still running');
  assert.ok(typedMs < 2000, `typing took ${typedMs} ms`);
  const csv = await downloadedCsv(page);
  const native = runCli(cli, ['extended-erlang-b', 'lines', '--sweep=traffic=2.89438e12:2.89439e12:2.5e5',
    '--desired=0.010566', '--recall=84.201776']);
  assert.ok(csv.equals(native.stdout));
  assert.equal(await page.$eval('.table-progress', (p) => p.hidden), true);
  await page.close();
});

test('from file:// too, the curve is computed in a worker', async () => {
  const page = await session.browser.newPage();
  await page.goto(`${pathToFileURL(join(siteDir, 'index.html')).href}#erlang-b&traffic=10&desired=1`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.click(field(1003));
  const points = await curvePoints(page);
  assert.equal(points.find((p) => p.answer)?.text, '0.714');
  assert.equal(await page.$eval('.extras', (e) => e.dataset.jobs), 'worker');
  await page.close();
});

// The Staffing tab in real headless Chromium, against the native zandrel-cli
// staffing: the form's texts are --json's (read strictly), its messages open
// the error box at the field they name; a table of intervals typed in as a
// spreadsheet's tabs or loaded from a CSV file downloads byte for byte what
// --csv prints for the same rows and options (a decimal comma and semicolons
// too), goes on past the rows that fail, showing each one's error and how
// many failed, and its bar chart has one bar per row whose text is that
// row's agents.
//
//   ZANDREL_SITE=build/web/site ZANDREL_NATIVE_CLI=build/native/cli/zandrel-cli \
//     node --test tests/web/staffing.test.mjs
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { browserSession, openSite, setText } from './browser.mjs';
import { cliPath, parseCsv, runCli } from './native_cli.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel } = await import(pathToFileURL(join(siteDir, 'zandrel.mjs')));
const module = await loadZandrel();
const { staffing } = module.pageTables();
const cli = cliPath();
const example = join(dirname(fileURLToPath(import.meta.url)), '../../docs/staffing-example.csv');
// The README's day of 48 intervals.
const kExampleOptions = { aht: '240', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '85', shrinkage: '30' };

const session = browserSession(siteDir);
let scratch;

before(() => {
  scratch = mkdtempSync(join(tmpdir(), 'zandrel-staffing-'));
});

after(() => {
  rmSync(scratch, { recursive: true, force: true });
});

const input = (name) => `#page input[data-name="${name}"]:not(.output)`;
const optionArgs = (fields) => Object.entries(fields).map(([name, text]) => `--${name}=${text}`);

async function openStaffing(viewport) {
  const page = await openSite(session.browser, `${session.url}#staffing`, viewport);
  await page.waitForSelector('#page[data-page="staffing"]');
  return page;
}

// A word input is a choice: an empty text chooses its first word, its
// meaning when empty.
const choice = (name) => `#page select[data-name="${name}"]`;

async function fillForm(page, fields) {
  for (const entry of staffing.fields) {
    const text = fields[entry.name] ?? '';
    // A switch is a checkbox, clicked to the state its text "1" or "" says.
    if (entry.switch) {
      if (await page.$eval(input(entry.name), (box) => box.checked) !== (text === '1')) await page.click(input(entry.name));
    } else if (entry.words.length > 0) await page.select(choice(entry.name), text || entry.words[0]);
    else await setText(page, input(entry.name), text);
  }
}

async function formOutputs(page) {
  return page.$$eval('#page input.output', (fields) => fields.map((f) => [f.dataset.name, f.value]));
}

// presses: how many times "Make table" is pressed at once.
async function makeTable(page, presses = 1) {
  await page.$eval('.intervals-make', (button, times) => {
    for (let i = 0; i < times; ++i) button.click();
  }, presses);
  await page.waitForSelector('.intervals-panel[data-ready]', { timeout: 60000 });
  return page.evaluate(async () => {
    const link = document.querySelector('.intervals-download');
    const bytes = link.hidden ? [] : [...new Uint8Array(await (await fetch(link.href)).arrayBuffer())];
    return {
      ready: document.querySelector('.intervals-panel').dataset.ready,
      message: document.querySelector('.intervals-message').textContent,
      bytes,
      bars: [...document.querySelectorAll('.bars .bar')].map((b) => ({
        text: b.dataset.text, title: b.querySelector('title').textContent, error: b.classList.contains('error'),
      })),
      inline: [...document.querySelectorAll('table.intervals tr.error td.message')].map((td) => td.textContent),
      summary: Object.fromEntries([...document.querySelectorAll('.day-summary-box:not([hidden]) table.day-summary tr')]
        .map((tr) => [tr.dataset.name, tr.querySelector('td').textContent])),
      summaryNote: document.querySelector('.day-summary-box:not([hidden]) .day-summary-note')?.textContent ?? null,
    };
  });
}

// zandrel-cli's --summary for the same rows: the figures the day has, as
// the page shows them.
function cliSummary(args, input) {
  const run = runCli(cli, [...args, '--summary'], input);
  const day = JSON.parse(run.stderr.toString('utf8').split('\n')[0]);
  return Object.fromEntries(Object.entries(day).filter(([, value]) => value !== null)
    .map(([name, value]) => [name, String(value)]));
}

test('one interval: the texts of zandrel-cli staffing --json, a message at its field', async () => {
  const page = await openStaffing();
  const labels = await page.$$eval('#page label', (list) => list.map((l) => l.textContent));
  assert.deepEqual(labels, [...staffing.fields, ...staffing.outputs].map((e) => e.label));
  assert.equal(await page.$eval('.staffing-run', (b) => b.textContent), staffing.caption);
  const cases = [
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', shrinkage: '30' },
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '70' },
    { calls: '0', 'interval-minutes': '15', aht: '180', 'service-level': '80', 'answer-within': '20', shrinkage: '30' },
    { calls: '100', aht: '180', 'service-level': '100', 'answer-within': '20' },
    // Strictly, as zandrel-cli: "3m" is no number of seconds, and calls
    // cannot be left empty.
    { calls: '100', aht: '3m', 'service-level': '80', 'answer-within': '20' },
    { calls: '', aht: '180', 'service-level': '80', 'answer-within': '20' },
    // Erlang A, its limits and the what-if.
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', patience: '120', 'max-abandoned': '3', 'asa-target': '5' },
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', patience: '120', 'what-if-agents': '9' },
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', 'what-if-agents': '10' },
    // A what-if's verdict: the limit missed, or yes.
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', 'what-if-agents': '14', 'asa-target': '5' },
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', 'what-if-agents': '16', 'asa-target': '5' },
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', patience: '-1' },
    // The risk figures, a confidence that raises the agents, and a refused
    // count of replications named at its field.
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', risk: '1', replications: '500', seed: '3' },
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', patience: '120', confidence: '90',
      replications: '500' },
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', risk: '1', replications: '0' },
    { calls: '1e12', aht: '180', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '85' },
  ];
  let messages = 0;
  for (const fields of cases) {
    await fillForm(page, fields);
    const all = Object.fromEntries(staffing.fields.map((e) => [e.name, fields[e.name] ?? '']));
    const native = JSON.parse(runCli(cli, ['staffing', ...optionArgs(all), '--json']).stdout.toString('utf8'));
    await page.click('.staffing-run');
    if (native.error !== null) {
      ++messages;
      await page.waitForSelector('.error-box[open]');
      // zandrel-cli's message, but a refused field named by its label.
      const { problem } = module.runCommand('staffing', '', all);
      const shown = await page.$eval('#error-message', (m) => m.textContent);
      assert.equal(shown, problem?.labelled ?? native.error);
      if (problem) assert.ok(shown.startsWith(staffing.fields.find((e) => e.name === problem.field).label), shown);
      await page.keyboard.press('Enter');
      await page.waitForSelector('.error-box:not([open])');
      // The box closes before the command ends and moves the focus to the
      // field, marked invalid.
      await page.waitForSelector('body:not([data-running])');
      assert.deepEqual(await page.evaluate(() => [document.activeElement.dataset.name,
        document.activeElement.getAttribute('aria-invalid')]), [native.focus, 'true']);
    }
    const expected = staffing.outputs.map((o) => [o.name, native.outputs[o.name] ?? '']);
    assert.deepEqual(await formOutputs(page), expected, JSON.stringify(fields));
  }
  assert.ok(messages >= 4, 'the cases include messages');
  // The address holds the form's texts, and brings them back.
  const address = await page.evaluate(() => location.hash);
  assert.match(address, /^#staffing&calls=1e12&aht=180/);
  const again = await openSite(session.browser, session.url + address);
  assert.equal(await again.$eval(input('max-occupancy'), (f) => f.value), '85');
  assert.deepEqual(page.problems, []);
  await again.close();
  await page.close();
});

test('the service level of offered or answered calls: a labelled choice of the tables\' words, by keyboard, the figures zandrel-cli\'s', async () => {
  const page = await openStaffing();
  const [entry] = staffing.fields.filter((e) => e.words.length > 0);
  assert.equal(entry.name, 'service-level-of');
  // Labelled by the input's label, its options the words, the first chosen.
  assert.deepEqual(await page.$eval(choice(entry.name), (select) => [select.labels[0].textContent, select.title,
    [...select.options].map((o) => [o.value, o.textContent]), select.value]),
  [entry.label, entry.about, entry.words.map((word) => [word, word]), entry.words[0]]);
  const worked = { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', patience: '120' };
  const shownFor = async (fields) => {
    const all = Object.fromEntries(staffing.fields.map((e) => [e.name, fields[e.name] ?? '']));
    const native = JSON.parse(runCli(cli, ['staffing', ...optionArgs(all), '--json']).stdout.toString('utf8'));
    assert.equal(native.error, null, JSON.stringify(fields));
    return { shown: await formOutputs(page), expected: staffing.outputs.map((o) => [o.name, native.outputs[o.name] ?? '']) };
  };
  // The search and a what-if under each word, with and without a short
  // abandon; the answered calls' level needs fewer agents (11, not 12).
  const agentsOf = (outputs) => outputs.find(([name]) => name === 'agents')[1];
  const agents = [];
  for (const word of entry.words) {
    for (const more of [{}, { 'short-abandon': '5' }, { 'what-if-agents': '11' }, { 'what-if-agents': '12', 'short-abandon': '5' }]) {
      const fields = { ...worked, ...more, [entry.name]: word };
      await fillForm(page, fields);
      await page.click('.staffing-run');
      await page.waitForSelector('body:not([data-running])');
      const { shown, expected } = await shownFor(fields);
      assert.deepEqual(shown, expected, JSON.stringify(fields));
      if (!more['what-if-agents']) agents.push(agentsOf(shown));
    }
  }
  assert.deepEqual(agents, ['12', '12', '11', '11']);
  // By keyboard: Tab reaches the choice, an arrow key changes it, Enter
  // runs the command with it.
  await fillForm(page, worked);
  await page.focus(input('what-if-agents'));
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.dataset.name), entry.name);
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.$eval(choice(entry.name), (select) => select.value), 'answered');
  await page.keyboard.press('Enter');
  await page.waitForSelector('body:not([data-running])');
  await page.waitForFunction(() => document.querySelector('#page input.output[data-name="agents"]').value !== '');
  const { shown, expected } = await shownFor({ ...worked, [entry.name]: 'answered' });
  assert.deepEqual(shown, expected);
  // The address keeps the choice and brings it back.
  assert.match(await page.evaluate(() => location.hash), /&service-level-of=answered(&|$)/);
  const again = await openSite(session.browser, session.url + await page.evaluate(() => location.hash));
  assert.equal(await again.$eval(choice(entry.name), (select) => select.value), 'answered');
  await again.close();
  // The table of intervals reads a column of the words, refuses another in
  // its row, and takes the form's choice where it has no such column.
  await page.select(choice(entry.name), 'answered');
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter('calls,service-level-of\n100,offered\n100,answered\n100,served\n100,\n');
  const options = { aht: '180', 'service-level': '80', 'answer-within': '20', patience: '120' };
  const table = await makeTable(page);
  const native = runCli(cli, ['staffing', '--csv', ...optionArgs(options)], 'calls,service-level-of\n100,offered\n100,answered\n100,served\n100,\n');
  assert.ok(Buffer.from(table.bytes).equals(native.stdout), 'download differs from zandrel-cli');
  assert.deepEqual(table.inline, ['Service level of is out of range (offered or answered). > served']);
  await page.$eval('.intervals-text', (text) => {
    text.value = '';
  });
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter('calls\n100\n');
  const filled = await makeTable(page);
  const nativeFilled = runCli(cli, ['staffing', '--csv', ...optionArgs({ ...options, [entry.name]: 'answered' })], 'calls\n100\n');
  assert.ok(Buffer.from(filled.bytes).equals(nativeFilled.stdout), 'download differs from zandrel-cli');
  const [header, row] = parseCsv(nativeFilled.stdout);
  assert.equal(row[header.indexOf('agents')], '11');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the service level against agents: Erlang C and, with a patience, Erlang A, the answers marked, the target a line', async () => {
  const page = await openStaffing();
  const base = { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20' };
  const cases = [
    { fields: { ...base, patience: '120' }, answers: { 'Erlang C': '14', 'Erlang A': '12' } },
    { fields: base, answers: { 'Erlang C': '14' } },
    // A big centre: answers 1,384 apart, drawn near each and spaced between.
    { fields: { ...base, calls: '100000', patience: '120' }, answers: { 'Erlang C': '10013', 'Erlang A': '8629' } },
  ];
  for (const { fields, answers } of cases) {
    await fillForm(page, fields);
    await page.$eval('.service-curve-box', (box) => delete box.dataset.ready);
    await page.click('.staffing-run');
    await page.waitForSelector('.service-curve-box[data-ready="true"]');
    const drawn = await page.$eval('.service-panel', (panel) => {
      const svg = panel.querySelector('svg.chart');
      const tableRows = [...panel.querySelectorAll('table.points tbody th')].map((th) => Number(th.textContent));
      const tick80 = [...svg.querySelectorAll('.y-ticks text')].find((t) => t.textContent === '80');
      return {
        title: panel.querySelector('h2').textContent,
        range: [tableRows[0], tableRows.at(-1)],
        ns: tableRows,
        legend: [...panel.querySelectorAll('.legend')].map((l) => l.textContent),
        series: svg.querySelectorAll('.series .line').length,
        points: [...svg.querySelectorAll('circle')].map((c) => ({
          model: c.dataset.model, n: Number(c.dataset.n), text: c.dataset.text, x: Number(c.getAttribute('cx')),
          answer: c.classList.contains('answer') })),
        marks: [...svg.querySelectorAll('.answer-line')].map((l, i) => ({
          x: Number(l.getAttribute('x1')), text: svg.querySelectorAll('.answer-label')[i].textContent })),
        target: { y: Number(svg.querySelector('.target').getAttribute('y1')),
          text: svg.querySelector('.target-label').textContent, tickY: Number(tick80.getAttribute('y')) - 4 },
      };
    });
    const models = Object.keys(answers);
    const { patience, ...erlangC } = fields;
    const modelFields = (model) => (model === 'Erlang C' ? erlangC : fields);
    assert.equal(drawn.title, 'Service level (%) against agents');
    assert.equal(drawn.series, models.length);
    assert.deepEqual(drawn.legend.slice(0, models.length), models);
    assert.deepEqual(drawn.target, { y: drawn.target.tickY, text: 'target 80', tickY: drawn.target.tickY });
    // Each answer is zandrel-cli's agents, marked at its own point.
    assert.equal(drawn.marks.length, models.length);
    models.forEach((model, s) => {
      const args = optionArgs(modelFields(model));
      const native = JSON.parse(runCli(cli, ['staffing', ...args, '--json']).stdout.toString('utf8'));
      assert.equal(native.outputs.agents, answers[model]);
      assert.equal(drawn.marks[s].text, `${model} n = ${answers[model]}`);
      const marked = drawn.points.filter((p) => p.model === model && p.answer);
      assert.deepEqual(marked.map((p) => p.n), [Number(answers[model])]);
      assert.ok(Math.abs(marked[0].x - drawn.marks[s].x) < 0.1);
    });
    // Every point is zandrel-cli's service level at that many agents.
    for (const point of drawn.points) {
      const args = optionArgs(modelFields(point.model));
      const native = JSON.parse(runCli(cli, ['staffing', ...args, `--what-if-agents=${point.n}`, '--json']).stdout.toString('utf8'));
      assert.equal(point.text, native.outputs['achieved-service-level'], `${point.model} at ${point.n}`);
    }
    // From 6 below the lower answer to 6 above the higher: every n within 6
    // of an answer, and no more than about a hundred in all.
    const ns = Object.values(answers).map(Number);
    assert.deepEqual(drawn.range, [Math.min(...ns) - 6, Math.max(...ns) + 6]);
    const drawnNs = new Set(drawn.ns);
    for (const answer of ns) {
      for (let n = answer - 6; n <= answer + 6; ++n) assert.ok(drawnNs.has(n), `n ${n} is drawn`);
    }
    assert.ok(drawnNs.size <= 100, `${drawnNs.size} n drawn`);
  }
  // A message empties the curve.
  await fillForm(page, { ...base, patience: 'x' });
  await page.click('.staffing-run');
  await page.waitForSelector('.error-box[open]');
  await page.keyboard.press('Enter');
  await page.waitForSelector('body:not([data-running])');
  assert.equal(await page.$eval('.service-curve-box', (box) => [box.dataset.ready, box.children.length].join()), 'none,0');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('48 intervals typed in as tabs: the download is zandrel-cli staffing --csv, a bar per row', async () => {
  const page = await openStaffing();
  await fillForm(page, { calls: '100', ...kExampleOptions });
  // What a spreadsheet puts on the clipboard: tabs and CRLF line breaks.
  const tabs = readFileSync(example, 'utf8').replaceAll(',', '\t').replace(/\r?\n/g, '\r\n');
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter(tabs);
  assert.equal(await page.$eval('.intervals-delimiter', (s) => s.value), '\t');
  // Its interval column holds times of day, so it is kept, not read.
  assert.equal(await page.$eval('.intervals-keep', (k) => k.value), 'interval');
  const shown = await makeTable(page);
  const native = runCli(cli, ['staffing', '--csv', '--keep', 'interval', ...optionArgs(kExampleOptions)], readFileSync(example));
  assert.equal(native.status, 0, native.stderr.toString());
  assert.equal(shown.ready, 'true', shown.message);
  assert.ok(Buffer.from(shown.bytes).equals(native.stdout), 'download differs from zandrel-cli');
  const [header, ...rows] = parseCsv(native.stdout);
  const agents = header.indexOf('agents');
  assert.equal(shown.bars.length, 48);
  assert.deepEqual(shown.bars.map((b) => b.text), rows.map((r) => r[agents]));
  assert.equal(shown.bars[20].title, `10:00: Agents ${rows[20][agents]}`);
  assert.equal(await page.$$eval('table.intervals tbody tr', (trs) => trs.length), 48);
  assert.equal(await page.$eval('.extras', (e) => e.dataset.jobs), 'worker');
  // The day summary under the rows: zandrel-cli's, in a region Tab reaches,
  // its sentence in a status that is announced.
  const day = cliSummary(['staffing', '--csv', '--keep', 'interval', ...optionArgs(kExampleOptions)], readFileSync(example));
  assert.deepEqual(shown.summary, day);
  assert.equal(day['peak-interval'], '10:00');
  assert.equal(shown.summaryNote, 'Day summary of 48 rows: Peak agents 38, Peak interval 10:00.');
  assert.deepEqual(await page.$eval('.day-summary-box', (box) => [box.getAttribute('role'), box.getAttribute('aria-label'),
    box.tabIndex, box.querySelector('.day-summary-note').getAttribute('role'),
    box.querySelector('caption').textContent, [...box.querySelectorAll('th')].every((th) => th.scope === 'row')]),
  ['region', 'Day summary', 0, 'status', 'Day summary', true]);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('48 intervals with the risk figures: zandrel-cli --risk byte for byte, their columns, the intervals expected to miss, a band per row', async () => {
  const page = await openStaffing();
  const risk = { ...kExampleOptions, replications: '300', seed: '7' };
  await fillForm(page, { calls: '100', ...risk, risk: '1' });
  await setText(page, '.intervals-text', readFileSync(example, 'utf8'));
  const shown = await makeTable(page);
  const args = ['staffing', '--csv', '--keep', 'interval', ...optionArgs(risk), '--risk'];
  const native = runCli(cli, args, readFileSync(example));
  assert.equal(native.status, 0, native.stderr.toString());
  assert.equal(shown.ready, 'true', shown.message);
  assert.ok(Buffer.from(shown.bytes).equals(native.stdout), 'download differs from zandrel-cli --risk');
  const [header, ...rows] = parseCsv(native.stdout);
  const headings = await page.$$eval('table.intervals thead th', (ths) => ths.map((th) => th.title));
  for (const name of ['service-level-p5', 'service-level-p50', 'service-level-p95', 'chance-of-target', 'chance-of-target-error']) {
    assert.ok(headings.includes(name), `${name} is shown`);
  }
  const day = cliSummary(args, readFileSync(example));
  assert.ok(day['expected-missed-intervals'] !== undefined);
  assert.deepEqual(shown.summary, day);
  // The band: a box per row, the chart one tab stop whose readout says each
  // row's figures and whose label names the lowest P5.
  const at = (name) => header.indexOf(name);
  const boxes = await page.$eval('.spread .band', (path) => path.getAttribute('d').match(/Z/g).length);
  assert.equal(boxes, 48);
  const lows = rows.map((r) => Number(r[at('service-level-p5')]));
  const lowest = lows.indexOf(Math.min(...lows));
  const label = await page.$eval('svg.spread', (svg) => svg.getAttribute('aria-label'));
  assert.ok(label.includes(`The lowest SL P5 (%) is ${rows[lowest][at('service-level-p5')]}, at ${rows[lowest][0]}.`), label);
  await page.$eval('svg.spread', (svg) => svg.focus());
  await page.keyboard.press('End');
  const last = rows.at(-1);
  assert.equal(await page.$eval('.chart-holder:has(svg.spread) + .bars-readout', (p) => p.textContent),
    `${last[0]}: Service level (%) ${last[at('achieved-service-level')]}, SL P5 (%) ${last[at('service-level-p5')]} to ` +
    `SL P95 (%) ${last[at('service-level-p95')]}, Chance of target (%) ${last[at('chance-of-target')]}`);
  // Risk off: no band, no risk column.
  await page.click(input('risk'));
  const plain = await makeTable(page);
  assert.equal(plain.ready, 'true', plain.message);
  assert.equal(await page.$('.spread'), null);
  assert.ok(!(await page.$$eval('table.intervals thead th', (ths) => ths.map((th) => th.title))).includes('service-level-p5'));
  assert.equal(plain.summary['expected-missed-intervals'], undefined);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a table pressed twice before the worker has loaded downloads what one press does', async () => {
  const page = await openStaffing();
  await fillForm(page, { calls: '100', ...kExampleOptions });
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter(readFileSync(example, 'utf8'));
  // Both jobs wait in the worker for the WebAssembly; the older must not
  // read rows of the newer's table.
  const shown = await makeTable(page, 2);
  const native = runCli(cli, ['staffing', '--csv', '--keep', 'interval', ...optionArgs(kExampleOptions)], readFileSync(example));
  assert.equal(shown.ready, 'true', shown.message);
  assert.ok(Buffer.from(shown.bytes).equals(native.stdout), 'download differs from zandrel-cli');
  assert.equal(shown.bars.length, 48);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a long table of intervals goes to a worker per core, its download zandrel-cli staffing --csv', async () => {
  // 1,000 intervals of Erlang A rows, some refused and a repeated header;
  // then the same ended by an unclosed quote, as a part of it must end too.
  const lines = ['interval,calls'];
  for (let i = 0; i < 1000; ++i) {
    lines.push(i === 400 ? 'INTERVAL,CALLS' : `r${i + 1},${i % 97 === 5 ? '#N/A' : 1 + ((i * 37) % 300)}`);
  }
  const cases = [
    { what: 'rows with errors', text: `${lines.join('\n')}\n`, status: 1, ready: 'true' },
    { what: 'an unclosed quote', text: `${lines.slice(0, 700).join('\n')}\nr700,"5\n${lines.slice(701).join('\n')}\n`,
      status: 2, ready: 'error' },
  ];
  const options = { aht: '240', 'service-level': '80', 'answer-within': '20', patience: '120' };
  for (const c of cases) {
    const page = await openSite(session.browser, `${session.url}#staffing`, undefined, { cores: 3 });
    await page.waitForSelector('#page[data-page="staffing"]');
    await fillForm(page, options);
    await page.$eval('.intervals-text', (area, text) => {
      area.value = text;
      area.dispatchEvent(new Event('input', { bubbles: true }));
    }, c.text);
    await setText(page, '.intervals-keep', 'interval');
    const shown = await makeTable(page);
    const native = runCli(cli, ['staffing', '--csv', '--keep=interval', ...optionArgs(options)], Buffer.from(c.text));
    assert.equal(native.status, c.status, native.stderr.toString());
    assert.ok(Buffer.from(shown.bytes).equals(native.stdout), `${c.what}: download differs from zandrel-cli`);
    assert.equal(shown.ready, c.ready, shown.message);
    // zandrel-cli's reason for the quote ("CSV input, line 701: unclosed
    // quote"), without its program name and pointer to --help.
    const reason = native.stderr.toString().split('\n')[0].replace(/^zandrel-cli: /, '');
    if (c.status === 2) assert.ok(shown.message.endsWith(`. ${reason}`), shown.message);
    assert.equal(await page.$eval('.extras', (e) => e.dataset.tableWorkers), '3');
    // The parts' rows added once, in order: zandrel-cli's digits; a table
    // ended by a record that cannot be read has no summary.
    if (c.status === 1) {
      assert.deepEqual(shown.summary, cliSummary(['staffing', '--csv', '--keep=interval', ...optionArgs(options)],
        Buffer.from(c.text)));
      assert.equal(shown.summary['rows-with-errors'], '11');
    } else {
      assert.equal(shown.summaryNote, null);
    }
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('a loaded CSV file: its bytes as zandrel-cli reads them, messages inline in their rows', async () => {
  const page = await openStaffing();
  await fillForm(page, { 'service-level': '80', 'answer-within': '20' });
  await setText(page, '.intervals-keep', 'Queue');
  const file = join(scratch, 'queues.csv');
  writeFileSync(file, 'Queue,calls,AHT\nsales,100,180\nnight,0,180\nbad,100,0\nbig,1e12,180\nZürich,250,200\n');
  await (await page.$('.intervals-file')).uploadFile(file);
  await page.waitForSelector('.intervals-panel[data-loaded="queues.csv"]');
  assert.equal(await page.$eval('.intervals-delimiter', (s) => s.value), ',');
  const shown = await makeTable(page);
  const native = runCli(cli, ['staffing', '--csv', '--keep=Queue', '--service-level=80', '--answer-within=20'], readFileSync(file));
  assert.equal(native.status, 1, native.stderr.toString());
  assert.ok(Buffer.from(shown.bytes).equals(native.stdout), 'download differs from zandrel-cli');
  const [, ...rows] = parseCsv(native.stdout);
  const messages = rows.map((r) => r[r.length - 1]).filter((m) => m !== '');
  assert.ok(messages.length >= 2);
  assert.deepEqual(shown.inline, messages);
  assert.equal(`zandrel-cli: ${shown.message}\n`, native.stderr.toString());
  assert.deepEqual(shown.bars.map((b) => b.error), rows.map((r) => r[r.length - 1] !== ''));
  assert.equal(shown.bars[1].text, '0');
  // The rows are read back from the download's UTF-8.
  assert.ok(shown.bars.at(-1).title.startsWith('Zürich: '), shown.bars.at(-1).title);
  // A header zandrel-cli refuses gives its reason and no table.
  await page.$eval('.intervals-text', (t) => t.select());
  await page.keyboard.sendCharacter('date\tcalls\r\n2027-01-04\t100\r\n');
  await setText(page, '.intervals-keep', '');
  const refused = await makeTable(page);
  const cliRefusal = runCli(cli, ['staffing', '--csv', '--service-level=80', '--answer-within=20'], 'date,calls\n2027-01-04,100\n');
  assert.equal(refused.ready, 'error');
  assert.equal(cliRefusal.status, 2);
  assert.ok(refused.message.startsWith('CSV header: staffing has no field "date"; staffing reads calls, '),
    refused.message);
  assert.doesNotMatch(refused.message, /zandrel-cli|(^|[ (])--\w|Try '/);
  assert.deepEqual(refused.bars, []);
  // Quarter hours with the form's 30 minutes: refused in the form's words,
  // where zandrel-cli names its option; given the length, they are staffed.
  await page.$eval('.intervals-text', (t) => t.select());
  await page.keyboard.sendCharacter('interval,calls,aht\r\n08:00,50,180\r\n08:15,50,180\r\n');
  await setText(page, '.intervals-keep', 'interval');
  const quarter = await makeTable(page);
  assert.equal(quarter.ready, 'error');
  assert.equal(quarter.message,
    'The interval column steps by 15 minutes, but intervals are 30 minutes long: set Interval (min) to 15.');
  assert.deepEqual(quarter.bars, []);
  await setText(page, input('interval-minutes'), '15');
  const staffed = await makeTable(page);
  assert.equal(staffed.ready, 'true', staffed.message);
  assert.deepEqual(staffed.bars.map((b) => b.text), ['14', '14']);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a file saved as Unicode text: shown decoded, downloaded with a UTF-8 mark as zandrel-cli writes it', async () => {
  const page = await openStaffing();
  await fillForm(page, { aht: '180', 'service-level': '80', 'answer-within': '20' });
  const text = 'Période\tcalls\r\nété\t100\r\naoût\t#N/A\r\n';
  const utf16 = (t) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(t, 'utf16le')]);
  const file = join(scratch, 'unicode.txt');
  writeFileSync(file, utf16(text));
  await (await page.$('.intervals-file')).uploadFile(file);
  await page.waitForSelector('.intervals-panel[data-loaded="unicode.txt"]');
  // A text area holds its line breaks as LF.
  assert.equal(await page.$eval('.intervals-text', (t) => t.value), text.replaceAll('\r\n', '\n'));
  assert.equal(await page.$eval('.intervals-keep', (k) => k.value), 'Période');
  const shown = await makeTable(page);
  // zandrel-cli reads the tabs with --delimiter and writes them; the page
  // writes commas, so its bytes are zandrel-cli's from the same rows with commas.
  const native = runCli(cli, ['staffing', '--csv', '--keep=Période', '--aht=180', '--service-level=80',
    '--answer-within=20'], utf16(text.replaceAll('\t', ',')));
  assert.equal(native.status, 1, native.stderr.toString());
  assert.deepEqual(shown.bytes.slice(0, 3), [0xef, 0xbb, 0xbf]);
  assert.ok(Buffer.from(shown.bytes).equals(native.stdout), 'download differs from zandrel-cli');
  assert.deepEqual(shown.bars.map((b) => b.title.split(':')[0]), ['été', 'août']);
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Pastes as planners make them: cells a spreadsheet writes for missing
// data, minutes as "3:00", rows of only delimiters, two files joined (the
// header again), blank, whitespace-only and ragged lines; and a semicolon
// file from a decimal-comma locale, "Decimal comma" ticked.
const kPastes = [
  { what: 'real-file shapes', decimalComma: false, delimiter: '\t',
    text: 'interval\tcalls\taht\r\n08:00\t#N/A\t180\r\n08:30\t$1200\t180\r\n09:00\t100\t3m\r\n\t\t\r\n' +
      'interval\tcalls\taht\r\n\r\n   \r\n09:30\t100\r\n10:00\t100\t180\r\n',
    words: [], failed: 7, rows: 8 },
  { what: 'a semicolon file with a decimal comma', decimalComma: true, delimiter: ';',
    text: 'interval;calls;aht\n08:00;1,5;180\n08:30;1.234;180\n09:00;100;180,5\n',
    words: ['--delimiter=;', '--decimal-comma'], failed: 1, rows: 3 },
  // With semicolons and neither box, a point before three digits may be a
  // thousands point, and is refused; "Decimal point" says it is not.
  { what: 'a semicolon file with neither decimal box', decimalComma: false, delimiter: ';',
    text: 'interval;calls;aht\n08:00;1.234;180\n08:30;100;180\n',
    words: ['--delimiter=;'], failed: 1, rows: 2 },
  { what: 'a semicolon file with a decimal point', decimalPoint: true, delimiter: ';',
    text: 'interval;calls;aht\n08:00;1.234;180\n08:30;1,5;180\n',
    words: ['--delimiter=;', '--decimal-point'], failed: 1, rows: 2 },
];

test('a paste of real-file shapes goes on past the rows that fail, each with its error, and counts them', async () => {
  const page = await openStaffing();
  await fillForm(page, { 'service-level': '80', 'answer-within': '20' });
  for (const paste of kPastes) {
    await page.$eval('.intervals-text', (t) => t.select());
    await page.keyboard.sendCharacter(paste.text);
    assert.equal(await page.$eval('.intervals-delimiter', (s) => s.value), paste.delimiter);
    assert.equal(await page.$eval('.intervals-keep', (k) => k.value), 'interval');
    for (const [selector, wanted] of [['.intervals-decimal-comma', paste.decimalComma ?? false],
      ['.intervals-decimal-point', paste.decimalPoint ?? false]]) {
      const box = await page.$(selector);
      if (await box.evaluate((b) => b.checked) !== wanted) await box.click();
    }
    const shown = await makeTable(page);
    // zandrel-cli reads the paste's tabs as the commas of a file.
    const input = paste.delimiter === '\t' ? paste.text.replaceAll('\t', ',') : paste.text;
    const native = runCli(cli, ['staffing', '--csv', '--keep=interval', '--service-level=80', '--answer-within=20',
      ...paste.words], Buffer.from(input));
    assert.equal(native.status, 1, paste.what);
    assert.ok(Buffer.from(shown.bytes).equals(native.stdout), `${paste.what}: download differs from zandrel-cli`);
    assert.equal(shown.ready, 'true');
    assert.equal(shown.message, `${paste.failed} of ${paste.rows} rows have errors`);
    assert.equal(`zandrel-cli: ${shown.message}\n`, native.stderr.toString());
    const written = paste.words.includes('--delimiter=;') ? ';' : ',';
    assert.equal(parseCsv(native.stdout, written).length, paste.rows + 1);
    assert.equal(shown.bars.length, paste.rows);
    // The inline errors are zandrel-cli's, in its order.
    const errors = parseCsv(native.stdout, written).slice(1).map((r) => r.at(-1)).filter((m) => m !== '');
    assert.equal(errors.length, paste.failed);
    assert.deepEqual(shown.inline, errors);
    // The summary reads the texts as the rows were read: "1,5" calls are 1.5.
    const day = cliSummary(['staffing', '--csv', '--keep=interval', '--service-level=80', '--answer-within=20',
      ...paste.words], Buffer.from(input));
    assert.deepEqual(shown.summary, day, paste.what);
    assert.equal(day['rows-with-errors'], String(paste.failed));
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('at phone width and from file:// the tab still works', async () => {
  const phone = await openStaffing({ width: 360, height: 800 });
  await fillForm(phone, { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20' });
  await phone.click('.staffing-run');
  assert.equal(await phone.$eval('#page input.output[data-name="agents"]', (f) => f.value), '14');
  assert.ok(await phone.evaluate(() => document.documentElement.scrollWidth <= 360), 'no sideways scrolling');
  const [label, field] = await phone.$eval('#page .staffing-row', (row) =>
    [...row.children].map((e) => e.getBoundingClientRect().top));
  assert.ok(field > label, 'the field stands under its label');
  await phone.close();

  const page = await session.browser.newPage();
  await page.goto(`${pathToFileURL(join(siteDir, 'index.html')).href}#staffing&aht=180&service-level=80&answer-within=20`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.focus('.intervals-text');
  await page.keyboard.sendCharacter('calls\n100\n250\n');
  const shown = await makeTable(page);
  assert.deepEqual(shown.bars.map((b) => b.text), ['14', '30']);
  assert.equal(await page.$eval('.extras', (e) => e.dataset.jobs), 'worker');
  await page.close();
});

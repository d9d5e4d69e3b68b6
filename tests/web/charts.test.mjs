// The charts and the big tables of the browser page, in real headless
// Chromium: a curve's axes, ticks and titles with units, its log axis, the
// target as a line and the answer marked, each point where its ticks put
// it; its points by keyboard and as a table; the sentence where no curve
// can be drawn; the Staffing chart of agents and staff against zandrel-cli
// staffing; and tables of 10,000 rows that hold no frame long, show
// zandrel-cli's rows wherever they are scrolled, and print every row.
//
//   ZANDREL_SITE=build/web/site ZANDREL_NATIVE_CLI=build/native/cli/zandrel-cli \
//     node --test tests/web/charts.test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { browserSession, fieldSelector as field, openSite, setText } from './browser.mjs';
import { cliPath, parseCsv, runCli } from './native_cli.mjs';

const siteDir = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const cli = cliPath();
const example = join(dirname(fileURLToPath(import.meta.url)), '../../docs/staffing-example.csv');
// A frame held this long is a frozen page; the figures of a quiet machine
// are in docs/browser.md (bench/web_table_frames.mjs). Generous, for 2 busy
// cores.
const kLongestTaskMs = 250;

const session = browserSession(siteDir);

// Opens an address, presses a button and waits for the curve or its note.
async function curveAfter(page, address, button) {
  await page.goto(session.url + address);
  await page.waitForSelector('body[data-ready="true"]');
  await page.click(field(button));
  await page.waitForSelector('.curve-box[data-ready]');
}

// What the curve shows, as geometry: titles, ticks (text and position),
// points, target lines, the answer's line.
function readChart(page, selector = '.chart') {
  return page.$eval(selector, (chart) => {
    const number = (element, name) => Number(element.getAttribute(name));
    const ticks = (axis, name) => [...chart.querySelectorAll(`.${axis}-ticks text`)]
      .map((t) => ({ text: t.textContent, at: number(t, name) }));
    return {
      titles: [...chart.querySelectorAll('.axis-title')].map((t) => t.textContent),
      label: chart.getAttribute('aria-label'),
      // A y tick's text stands 4 px below its line.
      yTicks: ticks('y', 'y').map((t) => ({ ...t, at: t.at - 4 })),
      xTicks: ticks('x', 'x'),
      points: [...chart.querySelectorAll('.point')].map((p) => ({
        n: Number(p.dataset.n), series: p.dataset.series, text: p.dataset.text, x: number(p, 'cx'), y: number(p, 'cy'),
        answer: p.classList.contains('answer'), r: number(p, 'r'),
      })),
      targets: [...chart.querySelectorAll('line.target')].map((l) => number(l, 'y1')),
      targetLabels: [...chart.querySelectorAll('.target-label')].map((t) => t.textContent),
      answerLine: [...chart.querySelectorAll('.answer-line')].map((l) => number(l, 'x1')),
      answerLabel: chart.querySelector('.answer-label')?.textContent ?? null,
    };
  });
}

const tickAt = (ticks, text) => {
  const tick = ticks.find((t) => t.text === text);
  assert.ok(tick, `no tick "${text}" in ${ticks.map((t) => t.text)}`);
  return tick.at;
};
const near = (actual, expected, what) => assert.ok(Math.abs(actual - expected) <= 1, `${what}: ${actual} not ${expected}`);

// Where the ticks put a value: between the decades "1" and "10" on a log
// axis, 0 on its own tick below them; between "0" and "20" on a linear one.
function yOf(chart, value, scale) {
  if (scale === 'linear') {
    const [zero, twenty] = [tickAt(chart.yTicks, '0'), tickAt(chart.yTicks, '20')];
    return zero + ((twenty - zero) * value) / 20;
  }
  if (value === 0) return tickAt(chart.yTicks, '0');
  const [one, ten] = [tickAt(chart.yTicks, '1'), tickAt(chart.yTicks, '10')];
  return one + (ten - one) * Math.log10(value);
}

function checkPointsOnAxes(chart, scale) {
  const [five, ten] = [tickAt(chart.xTicks, '5'), tickAt(chart.xTicks, '10')];
  for (const point of chart.points) {
    near(point.x, five + ((ten - five) * (point.n - 5)) / 5, `x of n = ${point.n}`);
    near(point.y, yOf(chart, Number(point.text), scale), `y of ${point.series} ${point.text} at n = ${point.n}`);
  }
}

test('a curve: axes with ticks and titles with units, a log axis over more than two decades, the target line, the answer marked', async () => {
  const page = await openSite(session.browser, session.url);
  // Erlang B at a 10, 1 %: B from 73.206 at n = 3 to 0.0 at n = 27, over
  // four and a half decades.
  await curveAfter(page, '#erlang-b&traffic=10&desired=1', 1003);
  let chart = await readChart(page);
  assert.deepEqual(chart.titles, ['Blocking B (%)', 'Lines n']);
  assert.deepEqual(chart.yTicks.map((t) => t.text), ['0', '0.001', '0.01', '0.1', '1', '10', '100']);
  assert.deepEqual(chart.xTicks.map((t) => t.text), ['5', '10', '15', '20', '25']);
  assert.equal(await page.$eval('.curve-box', (b) => b.dataset.scale), 'log');
  checkPointsOnAxes(chart, 'log');
  // The target 1 % on the tick of 1; the answer n = 18 marked, its line
  // through the point.
  assert.deepEqual(chart.targetLabels, ['target 1']);
  near(chart.targets[0], tickAt(chart.yTicks, '1'), 'target line');
  const answer = chart.points.filter((p) => p.answer);
  assert.deepEqual(answer.map((p) => [p.n, p.text]), [[18, '0.714']]);
  assert.ok(answer[0].r > Math.max(...chart.points.filter((p) => !p.answer).map((p) => p.r)));
  near(chart.answerLine[0], answer[0].x, 'answer line');
  assert.equal(chart.answerLabel, 'n = 18');
  assert.match(chart.label, /^Blocking B \(%\) against lines n, from n = 3 to 27; the answer n = 18 is marked; target 1; logarithmic scale/);
  assert.deepEqual(await page.$$eval('.curve-legend .legend', (l) => l.map((e) => e.textContent)),
    ['Blocking B (%)', 'Target 1', 'Answer n = 18']);

  // "Log scale" off: a linear axis from 0.
  await page.click('.curve-log');
  chart = await readChart(page);
  assert.deepEqual(chart.yTicks.map((t) => t.text), ['0', '20', '40', '60', '80']);
  checkPointsOnAxes(chart, 'linear');
  near(chart.targets[0], yOf(chart, 1, 'linear'), 'target line, linear');
  assert.equal(await page.$eval('.curve-box', (b) => b.dataset.scale), 'linear');
  assert.equal(await page.evaluate(() => document.activeElement.className), 'curve-log');

  // Erlang C's P(>0) and P(>T) share an axis of the share of calls; the
  // target is the one the command read, named for its series.
  await curveAfter(page, '#erlang-c&traffic=10&hold-time=180&threshold=20&desired-beyond=20&desired-waiting=5', 1039);
  chart = await readChart(page);
  assert.deepEqual(chart.titles, ['Share of calls (%)', 'Lines n']);
  assert.deepEqual(chart.targetLabels, ['target P(>T) (%) 20']);
  near(chart.targets[0], yOf(chart, 20, 'log'), 'P(>T) target');
  assert.deepEqual(chart.points.filter((p) => p.answer).map((p) => p.series), ['waiting', 'beyond']);
  // A command that reads no target draws none.
  await curveAfter(page, '#erlang-c&traffic=10&lines=13&desired-waiting=5', 1008);
  chart = await readChart(page);
  assert.deepEqual([chart.targets, chart.titles[0]], [[], 'Calls that wait, P(>0) (%)']);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('every point of a curve is reachable by keyboard and as a table', async () => {
  const page = await openSite(session.browser, session.url);
  await curveAfter(page, '#erlang-b&traffic=10&desired=1', 1003);
  const points = (await readChart(page)).points;
  const readout = () => page.$eval('.curve-readout', (r) => r.textContent);
  const said = (n) => `n = ${n}: Blocking:B(%) ${points.find((p) => p.n === n).text}`;
  // One Tab from the scale box to the chart, which starts at the answer.
  await page.focus('.curve-log');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.getAttribute('class')), 'chart curve');
  assert.equal(await readout(), said(18));
  for (const [key, n] of [['ArrowRight', 19], ['ArrowRight', 20], ['Home', 3], ['ArrowLeft', 3], ['End', 27],
    ['ArrowLeft', 26], ['PageDown', 23]]) {
    await page.keyboard.press(key);
    assert.equal(await readout(), said(n), key);
  }
  assert.equal(await page.$eval('.curve-readout', (r) => r.getAttribute('aria-live')), 'polite');
  // The next Tab opens the points as a table.
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  const rows = await page.$$eval('.curve-points table tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.textContent)));
  assert.deepEqual(rows[0], ['Lines:n', 'Blocking:B(%)']);
  assert.deepEqual(rows.slice(1), points.map((p) => [p.answer ? `${p.n} (answer)` : String(p.n), p.text]));
  await page.close();
});

test('where no curve can be drawn, a sentence says why', async () => {
  const page = await openSite(session.browser, session.url);
  const cases = [
    ['#extended-erlang-b&traffic=1e18&desired=0.0101&recall=100', 1003,
      'No curve: at n = 1.00000101509890e+018 the page gives no value ("Lines Overflow.").'],
    ['#erlang-b&traffic=0&desired=1', 1003, 'No curve: the answer is n = 0, and a curve needs at least 1 line.'],
    ['#erlang-b&traffic=10&lines=x', 1008, 'No curve: the lines n "x" are no number.'],
  ];
  for (const [address, button, sentence] of cases) {
    await curveAfter(page, address, button);
    assert.equal(await page.$eval('.curve-note', (n) => n.textContent), sentence);
    assert.equal(await page.$eval('.curve-note', (n) => n.getAttribute('role')), 'status');
    assert.equal(await page.$$eval('.chart', (c) => c.length), 0, address);
  }
  // The next curve takes the sentence away.
  await setText(page, field(1009), '15');
  await page.click(field(1008));
  await page.waitForSelector('.curve-box[data-ready="true"]');
  assert.equal(await page.$eval('.curve-note', (n) => n.textContent), '');
  assert.deepEqual(page.problems, []);
  await page.close();
});

// The README's day of 48 intervals.
const kExampleOptions = { aht: '240', 'service-level': '80', 'answer-within': '20', 'max-occupancy': '85' };

async function staffingTable(page, options, intervals) {
  await page.goto(`${session.url}#staffing&${new URLSearchParams(options)}`);
  await page.waitForSelector('body[data-ready="true"]');
  await page.$eval('.intervals-text', (text, value) => {
    text.value = value;
    text.dispatchEvent(new Event('input'));
  }, intervals);
  await page.click('.intervals-make');
  await page.waitForSelector('.intervals-panel[data-ready="true"]', { timeout: 120000 });
}

test('the staffing chart: agents as bars and staff as a step line, each row by keyboard', async () => {
  const page = await openSite(session.browser, session.url);
  for (const shrinkage of ['30', '']) {
    const options = { ...kExampleOptions, ...(shrinkage ? { shrinkage } : {}) };
    await staffingTable(page, options, readFileSync(example, 'utf8'));
    const native = runCli(cli, ['staffing', '--csv', '--keep=interval',
      ...Object.entries(options).map(([name, text]) => `--${name}=${text}`)], readFileSync(example));
    const [header, ...rows] = parseCsv(native.stdout);
    const [agents, staff] = [header.indexOf('agents'), header.indexOf('staff')];
    const chart = await page.$eval('.bars', (svg) => ({
      titles: [...svg.querySelectorAll('.axis-title')].map((t) => t.textContent),
      yTicks: [...svg.querySelectorAll('.y-ticks text')].map((t) => ({ text: t.textContent, at: Number(t.getAttribute('y')) - 4 })),
      bars: [...svg.querySelectorAll('.bar')].map((b) => Number(b.getAttribute('y'))),
      steps: [...svg.querySelectorAll('.staff .step')].map((s) => s.getAttribute('d')),
    }));
    const legend = await page.$$eval('.bars-box .legend', (l) => l.map((e) => e.textContent));
    const [zero, twenty] = [tickAt(chart.yTicks, '0'), tickAt(chart.yTicks, '20')];
    const yOfPeople = (v) => zero + ((twenty - zero) * v) / 20;
    rows.forEach((row, i) => near(chart.bars[i], yOfPeople(Number(row[agents])), `agents of ${row[0]}`));
    const top = Number(chart.yTicks.at(-1).text);
    assert.ok(top >= Math.max(...rows.map((r) => Number(r[staff] || r[agents]))), 'the axis reaches every value');
    if (shrinkage) {
      assert.deepEqual(chart.titles, ['Agents and staff (people)', 'interval']);
      assert.deepEqual(legend, ['Agents', 'Staff']);
      // One level per row, each at the row's staff.
      const levels = [...chart.steps[0].matchAll(/[ML][\d.]+,([\d.]+)H/g)].map((m) => Number(m[1]));
      assert.equal(levels.length, 48);
      rows.forEach((row, i) => near(levels[i], yOfPeople(Number(row[staff])), `staff of ${row[0]}`));
    } else {
      assert.deepEqual(chart.titles, ['Agents (people)', 'interval']);
      assert.deepEqual([legend, chart.steps], [['Agents'], []]);
    }
    // The arrow keys step through the rows; the readout says the row's texts.
    await page.$eval('.bars', (svg) => svg.focus());
    await page.keyboard.press('Home');
    for (let i = 0; i < 20; ++i) await page.keyboard.press('ArrowRight');
    const said = `10:00: Agents ${rows[20][agents]}${shrinkage ? `, Staff ${rows[20][staff]}` : ''}`;
    assert.equal(await page.$eval('.bars-readout', (r) => r.textContent), said);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

// Presses the button once the page watches its long tasks, and gives the
// longest task from the press until the panel is ready and two frames are
// painted.
function longestTaskOf(page, button, panel) {
  return page.evaluate((buttonSelector, panelSelector) => new Promise((done) => {
    const tasks = [];
    const observer = new PerformanceObserver((list) => tasks.push(...list.getEntries()));
    observer.observe({ type: 'longtask' });
    const start = performance.now();
    document.querySelector(buttonSelector).click();
    let after = -1;
    const frame = () => {
      if (after < 0 && document.querySelector(panelSelector).dataset.ready) after = 0;
      if (after >= 0 && ++after > 2) {
        setTimeout(() => {
          observer.disconnect();
          done(Math.max(0, ...tasks.filter((t) => t.startTime >= start).map((t) => t.duration)));
        }, 100);
        return;
      }
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }), button, panel);
}

// The rows drawn, each with its place in the table: they stand where the
// whole table would have them, header first, one row height apart.
async function drawnRows(page, panel) {
  return page.$eval(`${panel} table`, (table) => {
    const head = table.tHead.getBoundingClientRect();
    const rows = [...table.tBodies[0].rows].filter((r) => !r.classList.contains('gap'));
    return {
      count: Number(table.getAttribute('aria-rowcount')),
      rows: rows.map((r) => ({ index: Number(r.getAttribute('aria-rowindex')) - 2,
        top: r.getBoundingClientRect().top - head.bottom, cells: [...r.cells].map((c) => c.textContent) })),
      scroll: table.parentElement.scrollTop,
      view: table.parentElement.clientHeight,
    };
  });
}

function checkRows(drawn, expected, what) {
  assert.equal(drawn.count, expected.length + 1, what);
  assert.ok(drawn.rows.length > 0 && drawn.rows.length < 300, `${what}: ${drawn.rows.length} rows drawn`);
  const px = (drawn.rows.at(-1).top - drawn.rows[0].top) / (drawn.rows.length - 1);
  for (const row of drawn.rows) {
    assert.deepEqual(row.cells, expected[row.index], `${what}: row ${row.index}`);
    near(row.top, row.index * px, `${what}: top of row ${row.index}`);
  }
  // The rows in view are drawn.
  const inView = drawn.rows.filter((r) => r.top + px > drawn.scroll && r.top < drawn.scroll + drawn.view - px);
  assert.ok(inView.length >= Math.floor(drawn.view / px) - 2, `${what}: ${inView.length} rows in view`);
}

// The charts of every tab, after a command or a table: [address, what
// draws it, the chart's selector, the series it draws as lines].
const kEveryChart = [
  ['#erlang-b&traffic=10&desired=1', field(1003), '.curve', 1],
  ['#extended-erlang-b&traffic=10&lines=15&recall=50', field(1008), '.curve', 1],
  ['#erlang-c&traffic=10&lines=13&hold-time=180&threshold=20', field(1038), '.curve', 2],
  ['#staffing&calls=100&aht=180&service-level=80&answer-within=20&patience=120', '.staffing-run', '.service-curve', 2],
  [`#staffing&${new URLSearchParams(kExampleOptions)}`, '.intervals-make', '.bars', 0],
  [`#staffing&${new URLSearchParams({ ...kExampleOptions, risk: '1', replications: '200' })}`, '.intervals-make', '.spread', 0],
];

// What a chart paints, from the computed style of its parts: every line,
// axis, grid line, target and key of its legend, and its focus ring.
async function paintOf(page, selector) {
  // Once the chart has been drawn again at the width the media gives it.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return page.evaluate((found) => {
    const chart = document.querySelector(found);
    const style = (e) => getComputedStyle(e);
    const strokes = (part) => [...chart.querySelectorAll(part)].map((e) => style(e).stroke);
    // A chart's own legend stands before it; else the box's.
    const before = chart.closest('.chart-holder')?.previousElementSibling;
    const legend = before?.matches('.curve-legend') ? before : chart.closest('.curve-box, .bars-box').querySelector('.curve-legend');
    const line = (s) => chart.querySelector(`.series-${s} .line`);
    chart.focus();
    const ring = style(chart);
    return {
      parts: {
        axes: strokes('.axis'), grid: strokes('.grid line'), ticks: strokes('.tick-mark'),
        targets: strokes('line.target'), lines: strokes('.line, .step'),
        bars: [...chart.querySelectorAll('.bar, .bar-columns, .band')].map((e) => style(e).fill),
      },
      series: [0, 1].filter(line).map((s) => ({ stroke: style(line(s)).stroke, dash: style(line(s)).strokeDasharray })),
      keys: [...legend.querySelectorAll('.legend')].map((entry) => {
        const shape = entry.querySelector('svg.legend-key > *');
        const [key, text] = [entry.querySelector('svg').getBoundingClientRect(), entry.getBoundingClientRect()];
        return { name: entry.textContent, stroke: style(shape).stroke, fill: style(shape).fill,
          dash: style(shape).strokeDasharray, shown: key.width > 0 && key.left >= text.left && key.right <= text.right };
      }),
      ring: { focused: chart.matches(':focus-visible'), style: ring.outlineStyle, width: parseFloat(ring.outlineWidth) },
    };
  }, selector);
}

test('every chart on every tab draws its lines, axes, grid, target and keys, in light, dark and print, with a focus ring', async () => {
  const page = await openSite(session.browser, session.url, { width: 1366, height: 900 });
  const found = [];
  for (const [address, press, selector, lines] of kEveryChart) {
    await page.goto(session.url + address);
    await page.waitForSelector('body[data-ready="true"]');
    if (press === '.intervals-make') {
      await page.$eval('.intervals-text', (text, value) => {
        text.value = value;
        text.dispatchEvent(new Event('input'));
      }, readFileSync(example, 'utf8'));
    }
    await page.click(press);
    await page.waitForSelector(`${selector}`);
    // A key pressed first, as a keyboard user would reach the chart.
    await page.keyboard.press('Shift');
    for (const [media, scheme] of [['screen', 'light'], ['screen', 'dark'], ['print', 'light'], ['print', 'dark']]) {
      await page.emulateMediaType(media);
      await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      const where = `${address} ${media} ${scheme}`;
      const paint = await paintOf(page, selector).catch((error) => assert.fail(`${where}: ${error.message}`));
      for (const [part, paints] of Object.entries(paint.parts)) {
        for (const painted of paints) if (painted === 'none' || painted === '') found.push(`${where}: ${part} ${painted || 'unset'}`);
      }
      assert.ok(paint.parts.axes.length === 2 && paint.parts.grid.length > 2, where);
      assert.equal(paint.series.length, lines, where);
      if (lines === 2) {
        // Erlang C beside Erlang A (P(>0) beside P(>T)): in colour and in dash.
        assert.notEqual(paint.series[0].stroke, paint.series[1].stroke, where);
        assert.notEqual(paint.series[0].dash, paint.series[1].dash, where);
      }
      for (const key of paint.keys) {
        if (!key.shown || (key.stroke === 'none' && key.fill === 'none')) found.push(`${where}: key of "${key.name}" unseen`);
      }
      // Each series' key is drawn as its line.
      paint.series.forEach((series, s) => {
        const key = paint.keys[s];
        if (key.stroke !== series.stroke || key.dash !== series.dash) found.push(`${where}: key of "${key.name}" unlike its line`);
      });
      if (media === 'screen') {
        assert.ok(paint.ring.focused && paint.ring.style !== 'none' && paint.ring.width >= 2, `${where}: ${JSON.stringify(paint.ring)}`);
      }
    }
    await page.emulateMediaType('screen');
  }
  assert.deepEqual(found, []);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('tables of 10,000 rows hold no frame long and show zandrel-cli\'s rows wherever they scroll', async () => {
  const page = await openSite(session.browser, session.url, { width: 1366, height: 768 });
  const intervals = ['interval,calls', ...Array.from({ length: 10000 }, (_, i) => `r${i + 1},${1 + ((i * 37) % 300)}`)];
  const cases = [
    { what: 'Erlang B', panel: '.table-panel', button: '.table-make',
      native: () => runCli(cli, ['erlang-b', 'lines', '--sweep=traffic=0.01:100:0.01', '--desired=1']),
      prepare: async () => {
        await page.goto(`${session.url}#erlang-b&desired=1`);
        await page.waitForSelector('body[data-ready="true"]');
        await page.select('.table-command', 'lines');
        await page.select('.table-field', 'traffic');
        for (const [selector, text] of [['.table-from', '0.01'], ['.table-to', '100'], ['.table-step', '0.01']]) {
          await setText(page, selector, text);
        }
      } },
    { what: 'Staffing', panel: '.intervals-panel', button: '.intervals-make',
      native: () => runCli(cli, ['staffing', '--csv', '--keep=interval', '--shrinkage=30',
        ...Object.entries(kExampleOptions).map(([name, text]) => `--${name}=${text}`)], `${intervals.join('\n')}\n`),
      prepare: async () => {
        await page.goto(`${session.url}#staffing&${new URLSearchParams({ ...kExampleOptions, shrinkage: '30' })}`);
        await page.waitForSelector('body[data-ready="true"]');
        await page.$eval('.intervals-text', (text, value) => {
          text.value = value;
          text.dispatchEvent(new Event('input'));
        }, `${intervals.join('\n')}\n`);
      } },
  ];
  for (const c of cases) {
    await c.prepare();
    const longest = await longestTaskOf(page, c.button, c.panel);
    assert.ok(longest < kLongestTaskMs, `${c.what}: a task of ${longest} ms`);
    assert.equal(await page.$eval(c.panel, (p) => p.dataset.ready), 'true');
    const [, ...records] = parseCsv(c.native().stdout);
    assert.equal(records.length, 10000);
    // The page leaves out a column empty in every row ("error" where no
    // row has one, staffing's risk figures without a risk).
    const filled = records[0].map((_, i) => i).filter((i) => records.some((r) => r[i] !== ''));
    const expected = records.map((r) => filled.map((i) => r[i]));
    checkRows(await drawnRows(page, c.panel), expected, `${c.what} at the top`);
    // Scrolled to the middle, and by the keyboard to the end.
    await page.$eval(`${c.panel} .table-scroll`, (scroll) => {
      scroll.scrollTop = scroll.scrollHeight / 2;
    });
    await page.waitForFunction((panel) => document.querySelector(`${panel} tbody tr[aria-rowindex="5000"]`), {}, c.panel);
    checkRows(await drawnRows(page, c.panel), expected, `${c.what} in the middle`);
    await page.focus(`${c.panel} .table-scroll`);
    await page.keyboard.press('End');
    await page.waitForFunction((panel) => document.querySelector(`${panel} tbody tr[aria-rowindex="10001"]`), {}, c.panel);
    const end = await drawnRows(page, c.panel);
    checkRows(end, expected, `${c.what} at the end`);
    assert.ok(end.rows.at(-1).top < end.scroll + end.view, 'the last row is in view');
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a table drawn in part prints every row', async () => {
  const page = await openSite(session.browser, `${session.url}#erlang-b&desired=1`);
  await page.select('.table-command', 'lines');
  await setText(page, '.table-to', '600');
  await setText(page, '.table-from', '1');
  await page.click('.table-make');
  await page.waitForSelector('.table-panel[data-ready="true"]');
  const count = () => page.$$eval('table.sweep tbody tr:not(.gap)', (rows) => rows.length);
  assert.ok(await count() < 200);
  await page.evaluate(() => {
    window.printedRows = null;
    addEventListener('beforeprint', () => {
      window.printedRows = document.querySelectorAll('table.sweep tbody tr:not(.gap)').length;
    });
  });
  await page.pdf({ format: 'A4' });
  assert.equal(await page.evaluate(() => window.printedRows), 600);
  assert.ok(await count() < 200, 'after printing, the rows in view again');
  await page.close();
});

// The curve after each successful command, of what the command is about
// against lines n (the series its definition lists), computed by the job
// pool from the page's fields as typed, as the window reads them.
//
//   after "Traffic:a,Desired Blocking -> Lines:n" with a 10, 1 %:
//     a curve of B(%) at n = 3 .. 27 on a log axis, the target 1 % a line,
//     the point n = 18 marked
//   after it with traffic "1e18" on Extended Erlang B: 'No curve: at n =
//     1.00000101509890e+018 the page gives no value ("Lines Overflow.").'
import { chartView } from './chart_view.js';
import { element, fieldId, labelOf, outputId } from './dom.js';
import { progressFor } from './csv_jobs.js';
import { jobPool } from './job_pool.js';

// A text as the number a curve puts on its axis; NaN for none. Reads the
// leading number as the window does ("10abc" is 10).
function numberOf(text) {
  if (text === null || text === undefined || text.trim() === '') return NaN;
  const whole = Number(text.trim());
  return Number.isFinite(whole) ? whole : parseFloat(text);
}

// The output a series plots: the y axis's title and the field of its
// target, from the page's definition.
const curveOutput = (table, name) => table.outputs.find((o) => o.name === name);

// What the curve after command plots, from the page's fields as they
// stand: the series its definition lists, against lines n around the
// answer (the n a command wrote or read). Traffic and lines are the
// outputs' texts where the command wrote them, else the fields'; a series
// reads its command's other fields, and a series after the first is
// drawn only when those are given. A series has a target when the command
// reads its field. {sentence} where no curve can be drawn.
function curveJob(page, command) {
  const { table, field } = page;
  const text = (id) => (id === undefined ? '' : field(id)?.value ?? '');
  const shown = (name) => text(outputId(table, name)) || text(fieldId(table, name));
  const answerText = shown('lines').trim();
  const answer = Math.round(numberOf(answerText));
  if (!Number.isFinite(answer)) return { sentence: `No curve: the lines n "${answerText}" are no number.` };
  if (answer < 1) return { sentence: `No curve: the answer is n = ${answer}, and a curve needs at least 1 line.` };
  const fields = { traffic: shown('traffic') };
  const series = [];
  for (const [i, s] of command.curve.entries()) {
    const reads = table.commands.find((c) => c.name === s.command).reads
      .map((id) => table.fields.find((f) => f.id === id).name)
      .filter((name) => name !== 'traffic' && name !== 'lines');
    if (i > 0 && reads.some((name) => text(fieldId(table, name)) === '')) continue;
    for (const name of reads) fields[name] = text(fieldId(table, name));
    series.push({ command: s.command, output: s.output });
  }
  const targets = series.map((s) => {
    const id = fieldId(table, curveOutput(table, s.output).target);
    return command.reads.includes(id) ? numberOf(text(id)) : NaN;
  });
  return { kind: 'curve', page: table.name, answer, answerText, fields, series, targets };
}

// The curve of a job's points; scale 'linear' or 'log', else the one
// that suits the values.
function drawCurve(box, table, job, points, scale) {
  const labels = job.series.map((s) => labelOf(table, s.output));
  const titles = job.series.map((s) => curveOutput(table, s.output).curveTitle);
  const linesLabel = table.fields.find((f) => f.name === 'lines').label;
  const mark = points.findIndex((p) => p.n === job.answer);
  const values = job.series.map((_, s) => points.map((p) => numberOf(p.texts[s])));
  const yScale = scale ?? chartView.autoScale(values.flat());
  const textAt = (i, s) => points[i].texts[s] ?? 'no value';
  const describe = (i) => `n = ${points[i].n}: ${labels.map((label, s) => `${label} ${textAt(i, s)}`).join(', ')}`;
  // A target names its series where there are two.
  const targets = job.targets.flatMap((value, s) => (Number.isFinite(value)
    ? [{ value, series: s, text: `target ${labels.length > 1 ? `${labels[s]} ` : ''}${chartView.tickText(value)}` }]
    : []));
  const readout = element('p', { class: 'curve-readout', 'aria-live': 'polite' });
  const render = (width) => chartView.draw({
    className: 'curve', width, xs: points.map((p) => p.n), yScale,
    label: `${titles.join(' and ')} against lines n, from n = ${points[0].n} to ${points.at(-1).n}` +
      `${mark >= 0 ? `; the answer n = ${job.answer} is marked` : ''}` +
      `${targets.length ? `; ${targets.map((t) => t.text).join(', ')}` : ''}` +
      `; ${yScale === 'log' ? 'logarithmic' : 'linear'} scale. The arrow keys step through the points.`,
    xTitle: 'Lines n', yTitle: titles.length === 1 ? titles[0] : 'Share of calls (%)',
    series: job.series.map((series, s) => ({
      className: `series-${s}`, kind: 'line', values: values[s],
      point: (i) => ({
        class: `point series-${s}${i === mark ? ' answer' : ''}`,
        data: { 'data-n': points[i].n, 'data-series': series.output, 'data-text': points[i].texts[s] },
        title: `n = ${points[i].n}: ${labels[s]} ${points[i].texts[s]}`,
      }),
    })),
    targets, mark: mark >= 0 ? mark : null, markText: `n = ${job.answer}`,
    readout: describe, readoutElement: readout,
  });
  const holder = element('div', { class: 'chart-holder' });
  const scaleBox = element('input', { type: 'checkbox', class: 'curve-log' });
  scaleBox.checked = yScale === 'log';
  scaleBox.addEventListener('change', () => {
    drawCurve(box, table, job, points, scaleBox.checked ? 'log' : 'linear');
    box.querySelector('.curve-log').focus();
  });
  const legend = chartView.legend([
    ...titles.map((title, s) => ({ key: 'line', className: `series-${s}`, text: title })),
    ...targets.map((t) => ({ key: 'target', className: `target series-${t.series}`, text: `T${t.text.slice(1)}` })),
    ...(mark >= 0 ? [{ key: 'answer', className: 'answer', text: `Answer n = ${job.answer}` }] : [])]);
  const rows = points.map((point, i) => element('tr', i === mark ? { class: 'answer' } : {},
    element('th', { scope: 'row', text: i === mark ? `${point.n} (answer)` : String(point.n) }),
    ...job.series.map((_, s) => element('td', { text: point.texts[s] ?? '' }))));
  const pointsTable = element('details', { class: 'curve-points' },
    element('summary', { text: `The ${points.length} points as a table` }),
    element('table', { class: 'points' },
      element('thead', {}, element('tr', {}, element('th', { scope: 'col', text: linesLabel }),
        ...labels.map((label) => element('th', { scope: 'col', text: label })))),
      element('tbody', {}, ...rows)));
  box.replaceChildren(
    element('div', { class: 'curve-top' }, legend,
      element('label', { class: 'curve-scale' }, scaleBox, element('span', { text: ' Log scale' }))),
    holder, readout, pointsTable);
  chartView.fit(holder, render);
  box.dataset.answer = String(job.answer);
  box.dataset.scale = yScale;
}

// Draws the curve after command into page.parts (curve, curveNote,
// curveProgress), unless the page has gone by the time it is computed.
export function refreshCurve(page, command) {
  const box = page.parts.curve;
  const job = curveJob(page, command);
  delete box.dataset.ready;
  const note = page.parts.curveNote;
  note.textContent = '';
  if (job.sentence) {
    box.replaceChildren();
    note.textContent = job.sentence;
    box.dataset.ready = 'none';
    return;
  }
  const progress = progressFor(page.parts.curveProgress);
  jobPool.start(job, progress.update, (message) => {
    progress.finish();
    if (!box.isConnected) return;
    if (message.points.length === 0) {
      box.replaceChildren();
      note.textContent = `No curve: at n = ${job.answerText} the page gives no value ("${message.message}").`;
      box.dataset.ready = 'none';
      return;
    }
    drawCurve(box, page.table, job, message.points);
    box.dataset.ready = 'true';
  });
}

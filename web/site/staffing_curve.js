// The Staffing tab's curve of the service level against agents, below the
// form's result: Erlang C (the form's fields without the patience) and,
// where a patience is given, Erlang A beside it, so a planner sees what
// abandonment does to the staffing. Each model's answer is the staffing
// command's agents (every limit of the form, no what-if); its points are
// the command's "Service level (%)" with what-if-agents n, for n from 6
// below the lower answer (at least 1) to 6 above the higher; a what-if's n
// near them is marked too. Over a wide range (the two answers of a big
// centre lie thousands apart) every n near an answer is drawn and the rest
// evenly spaced, at most kMaxSpaced of them, so the page runs at most about
// a hundred rows and stays quick (Erlang A about 0.1 ms at 14 agents).
//
//   calls 100, AHT 180, service level 80, answer within 20, patience 120
//     -> n = 6 .. 20; Erlang C 88.835 at its answer n = 14 (no value at
//        n <= 10: "Offerd Traffic greater than Lines."), Erlang A 82.558 at
//        its answer n = 12; the target 80 a line
//   calls 100000, the rest as above
//     -> Erlang A answer 8629, Erlang C 10013: n = 8623 .. 8635, every 24th
//        n between, 10007 .. 10019 (83 n instead of 1,397)
import { chartView } from './chart_view.js';
import { element, labelOf } from './dom.js';
export const staffingCurve = (() => {
  if (typeof document === 'undefined') return null;
  const kReach = 6;        // agents drawn either side of the answers
  const kWhatIfReach = 30; // a what-if's n at most this far out widens the range
  const kMaxSpaced = 60;   // evenly spaced n across a wide range, at most

  // The n drawn from first to last: all of them on a narrow range; on a wide
  // one every n within kReach of a marked n, and evenly spaced ones between.
  //   6, 20, [12, 14]        -> 6, 7, ..., 20
  //   8623, 10019, [8629, 10013]
  //                          -> 8623 .. 8635, 8647, 8671, ..., 9991, 10007 .. 10019
  function agentsDrawn(first, last, marked) {
    const step = Math.max(1, Math.ceil((last - first) / kMaxSpaced));
    const drawn = new Set([last]);
    for (let n = first; n < last; n += step) drawn.add(n);
    for (const at of marked) {
      for (let n = Math.max(first, at - kReach); n <= Math.min(last, at + kReach); ++n) drawn.add(n);
    }
    return [...drawn].sort((a, b) => a - b);
  }

  const numberOf = (text) => (text === undefined || text === null || text === '' ? NaN : Number(text));

  // The models, their answers and the points; {sentence} where no curve can
  // be drawn.
  function curveOf(table, zandrel, fields) {
    const run = (given) => zandrel.runCommand(table.name, table.command, given);
    const models = [{ name: 'Erlang C', fields: { ...fields, patience: '', 'max-abandoned': '' } }];
    if ((fields.patience ?? '').trim() !== '') models.push({ name: 'Erlang A', fields });
    for (const model of models) {
      const search = run({ ...model.fields, 'what-if-agents': '' });
      model.answer = numberOf(search.outputs.agents);
      if (search.error !== null || !Number.isInteger(model.answer)) {
        return { sentence: `No curve: ${model.name} finds no agents${search.error ? ` ("${search.error}")` : ''}.` };
      }
    }
    const answers = models.map((m) => m.answer);
    let [first, last] = [Math.max(1, Math.min(...answers) - kReach), Math.max(...answers) + kReach];
    const whatIf = numberOf((fields['what-if-agents'] ?? '').trim());
    const showWhatIf = Number.isInteger(whatIf) && whatIf >= 1 &&
      whatIf >= first - kWhatIfReach && whatIf <= last + kWhatIfReach;
    if (showWhatIf) [first, last] = [Math.min(first, whatIf), Math.max(last, whatIf)];
    const xs = agentsDrawn(first, last, showWhatIf ? [...answers, whatIf] : answers);
    for (const model of models) {
      model.points = xs.map((n) => {
        // The mean figure: a point simulates nothing (the answer, a
        // confidence's among them, comes from the search above).
        const result = run({ ...model.fields, risk: '', confidence: '', 'what-if-agents': String(n) });
        return { text: result.error === null ? result.outputs['achieved-service-level'] ?? '' : '', message: result.error };
      });
    }
    return { xs, models, whatIf: showWhatIf ? whatIf : null, target: numberOf(fields['service-level']?.trim()) };
  }

  function drawCurve(box, curve, names) {
    const { xs, models } = curve;
    const textOf = (model, i) => model.points[i].text || `no value (${model.points[i].message})`;
    const describe = (i) => `${names.agents} ${xs[i]}: ${models.map((m) => `${m.name} ${textOf(m, i)}`).join(', ')}`;
    // An answer of 0 agents (no calls) lies left of the curve, unmarked.
    const marks = models.map((model, s) => ({ at: xs.indexOf(model.answer), className: `series-${s}`,
      text: `${model.name} n = ${model.answer}` }));
    if (curve.whatIf !== null) marks.push({ at: xs.indexOf(curve.whatIf), className: 'what-if', text: `What-if n = ${curve.whatIf}` });
    const shown = marks.filter((mark) => mark.at >= 0);
    const targets = Number.isFinite(curve.target) ? [{ value: curve.target, text: `target ${chartView.tickText(curve.target)}` }] : [];
    const yTitle = names.serviceLevel;
    const readout = element('p', { class: 'curve-readout', 'aria-live': 'polite' });
    const render = (width) => chartView.draw({
      className: 'curve service-curve', width, xs, yScale: 'linear',
      label: `${yTitle} against agents for ${models.map((m) => m.name).join(' and ')}, from ${xs[0]} to ${xs.at(-1)} agents; ` +
        `${shown.length ? `marked: ${shown.map((m) => m.text).join(', ')}` : 'no answer in range'}` +
        `${targets.length ? `; ${targets[0].text}` : ''}. ` +
        'The arrow keys step through the points.',
      xTitle: `${names.agents} (people)`, yTitle,
      series: models.map((model, s) => ({
        className: `series-${s}`, kind: 'line', mark: xs.includes(model.answer) ? xs.indexOf(model.answer) : null,
        values: model.points.map((p) => numberOf(p.text)),
        point: (i) => ({
          class: `point series-${s}${xs[i] === model.answer ? ' answer' : ''}`,
          data: { 'data-n': xs[i], 'data-model': model.name, 'data-text': model.points[i].text },
          title: `${model.name}, ${xs[i]} agents: ${textOf(model, i)}`,
        }),
      })),
      targets, marks: shown, markLabels: 'bottom', readout: describe, readoutElement: readout,
    });
    const holder = element('div', { class: 'chart-holder' });
    const legend = chartView.legend([
      ...models.map((m, s) => ({ key: 'line', className: `series-${s}`, text: m.name })),
      ...targets.map((t) => ({ key: 'target', className: 'target', text: `T${t.text.slice(1)}` })),
      ...models.map((m, s) => ({ key: 'answer', className: `answer series-${s}`, text: `${m.name} answer n = ${m.answer}` }))]);
    const rows = xs.map((n, i) => element('tr', models.some((m) => m.answer === n) ? { class: 'answer' } : {},
      element('th', { scope: 'row', text: String(n) }),
      ...models.map((m) => element('td', { text: m.answer === n ? `${m.points[i].text} (answer)` : m.points[i].text }))));
    const pointsTable = element('details', { class: 'curve-points' },
      element('summary', { text: `The ${xs.length} points as a table` }),
      element('table', { class: 'points' },
        element('thead', {}, element('tr', {}, element('th', { scope: 'col', text: names.agents }),
          ...models.map((m) => element('th', { scope: 'col', text: `${m.name} ${names.serviceLevel}` })))),
        element('tbody', {}, ...rows)));
    box.replaceChildren(legend, holder, readout, pointsTable);
    chartView.fit(holder, render);
    box.dataset.answers = models.map((m) => m.answer).join(' ');
  }

  return {
    // The curve's section; refresh(fields) draws it for the form's fields,
    // clear() empties it after a message.
    build(table, zandrel) {
      const names = { agents: labelOf(table, 'agents'), serviceLevel: labelOf(table, 'achieved-service-level') };
      const title = `${names.serviceLevel} against agents`;
      const box = element('div', { class: 'curve-box service-curve-box' });
      const note = element('p', { class: 'curve-note', role: 'status' });
      const section = element('section', { class: 'curve-panel service-panel', 'aria-label': title },
        element('h2', { text: title }), note, box);
      const clear = (sentence = '') => {
        box.replaceChildren();
        note.textContent = sentence;
        box.dataset.ready = 'none';
      };
      const refresh = (fields) => {
        const curve = curveOf(table, zandrel, fields);
        if (curve.sentence) {
          clear(curve.sentence);
          return;
        }
        note.textContent = '';
        drawCurve(box, curve, names);
        box.dataset.ready = 'true';
      };
      return { section, refresh, clear };
    },
  };
})();

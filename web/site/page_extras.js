// What the browser page offers beyond the window, below it: the address that
// holds the tab and the field texts, a traffic helper, a curve after each
// command and a table panel. Every number shown comes from the page commands
// (curves and tables through work_jobs.js); the helper only writes a text
// into the traffic field. A curve mirrors the window, so it reads the
// fields as typed; the table panel is zandrel-cli's --sweep and reads them
// strictly, a field left empty being one not given. A table whose rows
// carry errors says how many beside it ("3 of 48 rows have errors"), as
// zandrel-cli does, and each such row shows its error.
//
//   #erlang-b&traffic=10&desired=1   opens Erlang B with those two fields
//                                    filled, and runs nothing
//   after "Traffic:a,Desired Blocking -> Lines:n" with a 10, 1 %:
//     a curve of B(%) at n = 3 .. 33, the point n = 18 marked
const pageExtras = (() => {
  const kCurveHalfWidth = 15;    // 31 points around the answer
  const kProgressAfterMs = 150;  // work shorter than this shows no bar
  const svgNs = 'http://www.w3.org/2000/svg';

  let extras;         // the section below the window
  let current = null; // {index, table, field, zandrel, parts}

  // ---- The address -------------------------------------------------------

  // A broken escape ("%E2" alone) stands for itself.
  function decode(text) {
    try {
      return decodeURIComponent(text);
    } catch {
      return text;
    }
  }

  function readAddress(pages) {
    const parts = location.hash.replace(/^#/, '').split('&').filter(Boolean);
    const index = pages.findIndex((p) => p.name === decode(parts[0] ?? ''));
    if (index < 0) return null;
    const texts = {};
    for (const part of parts.slice(1)) {
      const equals = part.indexOf('=');
      if (equals < 0) continue;
      const name = decode(part.slice(0, equals));
      const field = pages[index].fields.find((f) => f.name === name);
      if (field) texts[field.id] = decode(part.slice(equals + 1).replace(/\+/g, ' '));
    }
    return { index, texts };
  }

  function writeAddress() {
    if (!current) return;
    let hash = `#${current.table.name}`;
    for (const field of current.table.fields) {
      const text = current.field(field.id)?.value ?? '';
      if (text !== '') hash += `&${field.name}=${encodeURIComponent(text)}`;
    }
    if (hash !== location.hash) history.replaceState(null, '', hash);
  }

  // ---- Jobs: a worker made from this script, or slices on the page --------

  let worker = null;
  let workerTried = false;
  let nextJobId = 1;
  const pending = new Map();  // job id -> {onProgress, onDone}
  const newestOnPage = {};

  // A classic worker, since pages opened from file:// start no module
  // worker: the module's few exports and import.meta become plain script.
  function makeWorker() {
    workerTried = true;
    try {
      const script = document.querySelector('script[type="module"]').textContent
        .replace(/^export default [\w$]+;/m, '')
        .replace(/^export (async function|function) /gm, '$1 ')
        .replace(/import\.meta\.url/g, 'self.location.href');
      if (/^(export|import) /m.test(script)) return null;
      const url = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
      const made = new Worker(url);
      made.addEventListener('message', (event) => settle(event.data));
      // A worker that cannot start hands its jobs back to the page.
      made.addEventListener('error', () => {
        worker = null;
        extras.dataset.jobs = 'page';
        for (const handlers of pending.values()) runOnPage(handlers.job);
      });
      return made;
    } catch {
      return null;
    }
  }

  function runOnPage(job) {
    newestOnPage[job.kind] = job.id;
    runJob(current.zandrel, job, settle, (j) => newestOnPage[j.kind] === j.id);
  }

  function settle(message) {
    const handlers = pending.get(message.id);
    if (!handlers) return;
    if (message.progress) {
      handlers.onProgress(message.done, message.total);
      return;
    }
    pending.delete(message.id);
    handlers.onDone(message);
  }

  // Runs a job apart from typing; only the newest job of a kind reports.
  function startJob(job, onProgress, onDone) {
    job.id = nextJobId++;
    for (const [id, handlers] of pending) {
      if (handlers.kind === job.kind) pending.delete(id);
    }
    pending.set(job.id, { kind: job.kind, job, onProgress, onDone });
    if (!workerTried) {
      worker = makeWorker();
      extras.dataset.jobs = worker ? 'worker' : 'page';  // for scripts and tests
    }
    if (worker) worker.postMessage(job);
    else runOnPage(job);
  }

  // A job whose answer is a CSV (the table panel's, the table of intervals):
  // the panel starts afresh and shows the progress; at the end, unless
  // isCurrent() says the panel has gone, it shows the job's message, or offers
  // the CSV for download and hands its records, split at delimiter, to
  // onTable(records, done), which sets panel.dataset.ready last.
  function runCsvJob(job, { panel, isCurrent, progressBar, message, download, scroll, onError, delimiter = ',' },
    onTable) {
    delete panel.dataset.ready;
    message.textContent = '';
    download.hidden = true;
    const progress = progressFor(progressBar);
    startJob(job, progress.update, (done) => {
      progress.finish();
      if (!isCurrent()) return;
      if (done.error) {
        message.textContent = done.error;
        scroll.replaceChildren();
        onError?.();
        panel.dataset.ready = 'error';
        return;
      }
      if (download.href.startsWith('blob:')) URL.revokeObjectURL(download.href);
      download.href = URL.createObjectURL(new Blob([done.csv], { type: 'text/csv' }));
      download.hidden = false;
      onTable(parseCsv(current.zandrel.fromAnsi(done.csv), delimiter), done);
    });
  }

  // The rows of a CSV job as a table; a row whose "error" (the last column)
  // holds a message is marked and shows it. headerCell(name) makes a th.
  function rowsTable(className, [header, ...rows], headerCell) {
    const error = header.length - 1;
    const body = element('tbody');
    const fragment = document.createDocumentFragment();
    for (const row of rows) {
      fragment.append(element('tr', row[error] ? { class: 'error' } : {},
        ...row.map((cell, i) => element('td', i === error && cell ? { class: 'message', text: cell } : { text: cell }))));
    }
    body.append(fragment);
    return element('table', { class: className },
      element('thead', {}, element('tr', {}, ...header.map(headerCell))), body);
  }

  // What a panel says beside its table: "48 rows", or "3 of 48 rows have
  // errors" as zandrel-cli counts them.
  function rowsNote([header, ...rows]) {
    const failed = rows.filter((row) => row[header.length - 1]).length;
    return failed ? `${failed} of ${rows.length} rows have errors` : `${rows.length} rows`;
  }

  // A progress bar that shows only once work takes longer than a moment.
  function progressFor(bar) {
    bar.hidden = true;
    bar.value = 0;
    const timer = setTimeout(() => {
      bar.hidden = false;
    }, kProgressAfterMs);
    return {
      update(done, total) {
        bar.max = total;
        bar.value = done;
      },
      finish() {
        clearTimeout(timer);
        bar.hidden = true;
      },
    };
  }

  // ---- Small DOM helpers -------------------------------------------------

  function element(tag, attributes = {}, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (name === 'text') made.textContent = value;
      else made.setAttribute(name, value);
    }
    made.append(...children);
    return made;
  }

  function svg(tag, attributes = {}) {
    const made = document.createElementNS(svgNs, tag);
    for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
    return made;
  }

  const fieldId = (table, name) => table.fields.find((f) => f.name === name)?.id;
  const outputId = (table, name) => table.outputs.find((o) => o.name === name)?.id;
  const labelOf = (table, name) => table.outputs.find((o) => o.name === name)?.label ?? name;

  // ---- The traffic helper ------------------------------------------------

  function buildHelper() {
    const calls = element('input', { type: 'text', class: 'helper-calls', inputmode: 'decimal', 'aria-label': 'Calls per hour' });
    const seconds = element('input', { type: 'text', class: 'helper-seconds', inputmode: 'decimal', 'aria-label': 'Average holding time (s)' });
    const button = element('button', { type: 'button', class: 'helper-set' });
    const trafficLabel = current.table.fields.find((f) => f.name === 'traffic').label;
    button.textContent = `→ ${trafficLabel}`;
    button.addEventListener('click', () => {
      const field = current.field(fieldId(current.table, 'traffic'));
      field.value = current.zandrel.trafficFromCalls(calls.value, seconds.value);
      writeAddress();
      touchFocus.moveFocus(field);
      touchFocus.showAnswer(field);
    });
    return element('div', { class: 'helper', role: 'group', 'aria-label': 'Traffic from calls' },
      element('span', { text: 'Traffic from calls:' }),
      element('label', {}, calls, element('span', { text: ' calls/h × ' })),
      element('label', {}, seconds, element('span', { text: ' s ' })),
      button);
  }

  // ---- Curves ------------------------------------------------------------

  // What the curve plots after a command, from the page's fields as they
  // stand: the loss pages' blocking, Erlang C's P(>0) and, with h and T
  // given, P(>T), against lines n around the answer.
  function curveJob() {
    const { table, field } = current;
    const text = (id) => (id === undefined ? '' : field(id)?.value ?? '');
    const delay = table.name === 'erlang-c';
    const answerText = (delay && text(outputId(table, 'lines'))) || text(fieldId(table, 'lines'));
    const answer = Number(answerText.trim());
    if (!Number.isFinite(answer) || answerText.trim() === '') return null;
    const n0 = Math.round(answer);
    if (n0 < 1 || !Number.isSafeInteger(n0 + kCurveHalfWidth)) return null;
    const first = Math.max(1, n0 - kCurveHalfWidth);
    const ns = Array.from({ length: 2 * kCurveHalfWidth + 1 }, (_, i) => first + i);
    const fields = {};
    const series = [];
    if (delay) {
      fields.traffic = text(outputId(table, 'traffic')) || text(fieldId(table, 'traffic'));
      series.push({ command: 'waiting', output: 'waiting' });
      const hold = text(fieldId(table, 'hold-time'));
      const threshold = text(fieldId(table, 'threshold'));
      if (hold !== '' && threshold !== '') {
        fields['hold-time'] = hold;
        fields.threshold = threshold;
        series.push({ command: 'wait-beyond', output: 'beyond' });
      }
    } else {
      fields.traffic = text(fieldId(table, 'traffic'));
      if (fieldId(table, 'recall') !== undefined) fields.recall = text(fieldId(table, 'recall'));
      series.push({ command: 'blocking', output: 'blocking' });
    }
    return { kind: 'curve', page: table.name, ns, fields, series, answer: n0 };
  }

  function drawCurve(box, job, points) {
    const width = 360;
    const height = 190;
    const margin = { left: 46, right: 10, top: 12, bottom: 30 };
    const values = points.flatMap((p) => p.texts.map((t) => (t === null || t === '' ? NaN : Number(t))));
    const finite = values.filter(Number.isFinite);
    if (finite.length === 0) {
      box.replaceChildren(element('p', { class: 'curve-note', text: 'No point of the curve could be computed.' }));
      return;
    }
    const top = Math.max(...finite, 0) || 1;
    const nFirst = points[0].n;
    const nLast = points[points.length - 1].n;
    const x = (n) => margin.left + ((n - nFirst) / Math.max(1, nLast - nFirst)) * (width - margin.left - margin.right);
    const y = (v) => height - margin.bottom - (v / top) * (height - margin.top - margin.bottom);
    const labels = job.series.map((s) => labelOf(current.table, s.output));
    const chart = svg('svg', { class: 'curve', viewBox: `0 0 ${width} ${height}`, width, height, role: 'img',
      'aria-label': `${labels.join(' and ')} against lines n` });
    chart.append(svg('line', { class: 'axis', x1: margin.left, y1: height - margin.bottom, x2: width - margin.right, y2: height - margin.bottom }));
    chart.append(svg('line', { class: 'axis', x1: margin.left, y1: margin.top, x2: margin.left, y2: height - margin.bottom }));
    for (const [value, anchor] of [[0, 'end'], [top, 'end']]) {
      const tick = svg('text', { class: 'tick', x: margin.left - 4, y: y(value) + 4, 'text-anchor': anchor });
      tick.textContent = String(Number(value.toPrecision(4)));
      chart.append(tick);
    }
    for (const n of [nFirst, job.answer, nLast]) {
      const tick = svg('text', { class: 'tick', x: x(n), y: height - margin.bottom + 14, 'text-anchor': 'middle' });
      tick.textContent = String(n);
      chart.append(tick);
    }
    const axisName = svg('text', { class: 'tick', x: width - margin.right, y: height - 2, 'text-anchor': 'end' });
    axisName.textContent = 'n';
    chart.append(axisName);
    const readout = element('p', { class: 'curve-readout', 'aria-live': 'polite' });
    job.series.forEach((series, s) => {
      const line = points.filter((p) => p.texts[s] !== null && p.texts[s] !== '')
        .map((p) => `${x(p.n).toFixed(1)},${y(Number(p.texts[s])).toFixed(1)}`).join(' ');
      chart.append(svg('polyline', { class: `series series-${s}`, points: line }));
      for (const point of points) {
        const text = point.texts[s];
        if (text === null || text === '') continue;
        const dot = svg('circle', {
          class: `point series-${s}${point.n === job.answer ? ' answer' : ''}`,
          cx: x(point.n).toFixed(1), cy: y(Number(text)).toFixed(1), r: point.n === job.answer ? 5 : 3,
          'data-n': point.n, 'data-series': series.output, 'data-text': text,
        });
        const title = svg('title');
        title.textContent = `n = ${point.n}: ${labels[s]} ${text}`;
        dot.append(title);
        dot.addEventListener('mouseenter', () => {
          readout.textContent = `n = ${point.n}: ${labels[s]} ${text}`;
        });
        chart.append(dot);
      }
    });
    const legend = element('p', { class: 'curve-legend' },
      ...labels.map((label, s) => element('span', { class: `legend series-${s}`, text: `${label} ` })),
      element('span', { class: 'legend answer', text: `● n = ${job.answer}` }));
    box.replaceChildren(legend, chart, readout);
    box.dataset.answer = String(job.answer);
  }

  function refreshCurve() {
    const box = current.parts.curve;
    const job = curveJob();
    delete box.dataset.ready;
    if (!job) {
      box.replaceChildren();
      return;
    }
    const progress = progressFor(current.parts.curveProgress);
    const parts = current.parts;
    startJob(job, progress.update, (message) => {
      progress.finish();
      if (current?.parts !== parts) return;
      drawCurve(box, job, message.points);
      box.dataset.ready = 'true';
    });
  }

  // ---- The table panel ---------------------------------------------------

  // RFC 4180 records as zandrel-cli writes them: lines end in LF (CRLF with
  // --crlf), a field in quotes may hold the delimiter, quotes and breaks.
  function parseCsv(text, delimiter = ',') {
    const records = [];
    let record = [];
    let cell = '';
    let quoted = false;
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (quoted) {
        if (c === '"' && text[i + 1] === '"') {
          cell += '"';
          ++i;
        } else if (c === '"') quoted = false;
        else cell += c;
      } else if (c === '"') quoted = true;
      else if (c === delimiter) {
        record.push(cell);
        cell = '';
      } else if (c === '\n' || (c === '\r' && text[i + 1] === '\n')) {
        record.push(cell);
        records.push(record);
        record = [];
        cell = '';
        if (c === '\r') ++i;
      } else cell += c;
    }
    return records;
  }

  function buildTablePanel() {
    const { table } = current;
    const command = element('select', { class: 'table-command', 'aria-label': 'Command' },
      ...table.commands.map((c) => element('option', { value: c.name, text: c.caption })));
    const vary = element('select', { class: 'table-field', 'aria-label': 'Field to vary' });
    const from = element('input', { type: 'text', class: 'table-from', 'aria-label': 'From', size: 8 });
    const to = element('input', { type: 'text', class: 'table-to', 'aria-label': 'To', size: 8 });
    const step = element('input', { type: 'text', class: 'table-step', 'aria-label': 'Step', size: 6, value: '1' });
    const make = element('button', { type: 'button', class: 'table-make', text: 'Make table' });
    const download = element('a', { class: 'table-download', hidden: '', text: 'Download CSV' });
    const progressBar = element('progress', { class: 'table-progress', hidden: '' });
    const message = element('p', { class: 'table-message', role: 'status' });
    const scroll = element('div', { class: 'table-scroll' });
    const fillVary = () => {
      const chosen = table.commands.find((c) => c.name === command.value);
      vary.replaceChildren(...table.fields.filter((f) => chosen.reads.includes(f.id))
        .map((f) => element('option', { value: f.name, text: f.label })));
    };
    command.addEventListener('change', fillVary);
    fillVary();
    make.addEventListener('click', () => {
      // An empty field is one not given: strictly, zandrel-cli then names
      // the field the command needs, where "" would fail every row.
      const fields = {};
      for (const field of table.fields) {
        const text = current.field(field.id).value;
        if (field.name !== vary.value && text !== '') fields[field.name] = text;
      }
      const job = { kind: 'table', page: table.name, command: command.value,
        sweep: `${vary.value}=${from.value}:${to.value}:${step.value}`, fields };
      const panel = current.parts.tablePanel;
      const isCurrent = () => current?.parts.tablePanel === panel;
      runCsvJob(job, { panel, isCurrent, progressBar, message, download, scroll }, (records) => {
        scroll.replaceChildren(rowsTable('sweep', records, (name) => element('th', { text: name })));
        download.download = `${table.name}-${job.command}-${vary.value}.csv`;
        message.textContent = rowsNote(records);
        panel.dataset.ready = 'true';
      });
    });
    return element('section', { class: 'table-panel', 'aria-label': 'Table' },
      element('h2', { text: 'Table' }),
      element('div', { class: 'table-controls' },
        element('label', {}, element('span', { text: 'Command ' }), command),
        element('label', {}, element('span', { text: 'Vary ' }), vary),
        element('label', {}, element('span', { text: 'from ' }), from),
        element('label', {}, element('span', { text: 'to ' }), to),
        element('label', {}, element('span', { text: 'step ' }), step),
        make, download),
      progressBar, message, scroll);
  }

  // ---- Hooks for page_ui.js ----------------------------------------------

  return {
    readAddress,
    writeAddress,
    // For the Staffing tab (staffing_ui.js), which has no window behind it.
    tools: { element, svg, runCsvJob, rowsTable, rowsNote, labelOf },
    // The Staffing tab was built: the address follows its fields, and its
    // sections stand below it.
    formBuilt(page, sections) {
      extras ??= document.querySelector('.extras');
      current = { ...page, parts: {} };
      extras.replaceChildren(...sections);
      writeAddress();
    },
    // A page was built: its helper, curve box and table panel start afresh.
    pageBuilt(page) {
      extras ??= document.querySelector('.extras');
      current = { ...page, parts: {} };
      const curve = element('div', { class: 'curve-box', 'aria-live': 'polite' });
      const curveProgress = element('progress', { class: 'curve-progress', hidden: '' });
      const tablePanel = buildTablePanel();
      current.parts = { curve, curveProgress, tablePanel };
      extras.replaceChildren(buildHelper(),
        element('section', { class: 'curve-panel', 'aria-label': 'Curve' },
          element('h2', { text: 'Curve' }), curveProgress, curve),
        tablePanel);
      writeAddress();
    },
    // A button ran to its end; succeeded is false when it showed a message.
    commandDone(buttonId, succeeded) {
      const isCommand = current.table.commands.some((c) => c.button === buttonId);
      if (isCommand && succeeded) refreshCurve();
      else if (!isCommand) current.parts.curve.replaceChildren();
      writeAddress();
    },
  };
})();

// The long work of the page, curves and tables, done apart from typing: in a
// Web Worker made from this very script (see makeWorker in job_pool.js), or,
// where no worker can start, on the page in small slices. Every number comes
// from the page commands:
//
//   curve job {kind: 'curve', id, page: 'erlang-b', answer: 18,
//              fields: {traffic: '10'},
//              series: [{command: 'blocking', output: 'blocking'}]}
//     -> progress {id, done, total}, then
//        {id, kind, points: [{n: 3, texts: ['73.206']}, ..., {n: 27,
//        texts: ['0.0']}]}: n where the first series changes (see
//        curveLines), from the first n with a value. A text is null where
//        the command showed a message; the fields are the window's texts,
//        read as typed, as typing each n would read them. Where the answer's
//        n has no value: {id, kind, points: [], message: 'Lines Overflow.'}
//   table job {kind: 'table', id, page, command, sweep: 'traffic=1:200:1',
//              fields: {desired: '1'}, options: {}}
//     -> progress ..., then {id, kind, csv: Uint8Array} (zandrel-cli's
//        --sweep, byte for byte, read strictly unless options say
//        otherwise), or {id, kind, error: message}
//   a part of one, with {part: 1, first: 100, count: 100} as well
//     -> the same with part: 1 in each message, the csv rows 100 .. 199
//        only (the header comes with the part from row 0; without a count,
//        to the last row), so that parts joined in order are the whole table
//   intervals job {kind: 'intervals', id, of: {page: 'staffing', keep:
//                  'interval', delimiter: ','}, fields: {aht: '240', ...},
//                  delimiter: '\t', table: Uint8Array,
//                  options: {decimalComma: true}}
//     -> progress ..., then {id, kind, csv, message, summary} (zandrel-cli's
//        --csv, why the table ended early, or '', and the rows' day summary
//        records for daySummary), or {id, kind, error}
//   a part of one, {part, first, count} as for a table job
//     -> the CSV of records first .. first + count - 1 (they count as the
//        plan's rows do: a repeated header line is a record); without a
//        count, to the end of the input, where a record that cannot be read
//        gives the message
import { loadZandrel } from './zandrel.mjs';
const kSliceMs = 12;  // work between two looks at the messages

const nextTurn = () => new Promise((resolve) => setTimeout(resolve, 0));

export async function runJob(zandrel, job, post, isCurrent) {
  let sliceStart = performance.now();
  // True when a newer job of the kind has come, which may have replaced this
  // one's plan. Asked inside a slice too: an await lets a job that waited on
  // the same promise (two presses before the worker's module loaded) run
  // between two pieces of this one.
  const pause = async () => {
    if (performance.now() - sliceStart < kSliceMs) return !isCurrent(job);
    await nextTurn();
    sliceStart = performance.now();
    return !isCurrent(job);
  };
  if (job.kind === 'curve') {
    await runCurve(zandrel, job, post, pause);
    return;
  }
  if (job.kind === 'intervals') {
    await runIntervals(zandrel, job, post, pause);
    return;
  }
  const { id, kind, part } = job;
  let rows;
  try {
    rows = zandrel.planTable(job.page, job.command, job.sweep, job.fields, job.options);
  } catch (error) {
    post({ id, kind, part, error: error.message, problem: error.problem ?? null });
    return;
  }
  const from = Math.min(rows, job.first ?? 0);
  const end = job.count === undefined ? rows : Math.min(rows, from + job.count);
  const pieces = [];
  let perCall = 1;
  for (let first = from; first < end;) {
    const count = Math.min(end - first, perCall);
    const callStart = performance.now();
    const piece = zandrel.tableRows(first, count);
    perCall = nextPerCall(perCall, performance.now() - callStart);
    pieces.push(piece);
    first += count;
    post({ id, kind, part, progress: true, done: first - from, total: end - from });
    if (await pause()) return;
  }
  const csv = joined(pieces);
  post({ id, kind, part, csv }, [csv.buffer]);
}

const kCurvePoints = 41;  // at most, the answer among them

// The lines of a curve: at most kCurvePoints n evenly spaced and integer,
// the answer among them, from about one and a half times as far below the
// answer as the value's first 0 above it (where the curve goes flat; found
// by doubling steps of the square root of the answer, then halving) up to
// that 0. value(n) is the first series' value, or null without one.
//
//   Erlang B blocking at a 10, answer 18: B(27) = "0.0"
//     -> 3, 4, ..., 27   (10 below, since the steps are at least 5 wide)
//   Erlang B blocking at a 1e6, answer 990099: B(1002803) = "0.0"
//     -> 40 n, 794 apart, from 971837 to 1002803
async function curveLines(answer, value, pause) {
  const unit = Math.max(1, Math.ceil(Math.sqrt(answer)));
  let zero = answer;
  if (value(answer) > 0) {
    let below = answer;
    let above = null;
    for (let k = 0; k < 64 && above === null; ++k) {
      const n = answer + unit * 2 ** k;
      if (value(n) > 0) below = n;
      else above = n;
      if (await pause()) return null;
    }
    above ??= below;
    // Past 2^53 not every integer is a double: at most 64 halvings.
    const grain = Math.max(1, (above - answer) / 64);
    for (let k = 0; k < 64 && above - below > grain; ++k) {
      const middle = Math.floor((below + above) / 2);
      if (value(middle) > 0) below = middle;
      else above = middle;
      if (await pause()) return null;
    }
    zero = above;
  }
  const reach = Math.max(zero - answer, 2 * unit);
  const low = Math.max(1, answer - Math.floor(1.5 * reach));
  const high = Math.max(zero, answer + Math.ceil(reach / 4));
  const step = Math.max(1, Math.ceil((high - low) / (kCurvePoints - 1)));
  const first = answer - Math.floor((answer - low) / step) * step;
  const lines = [];
  for (let k = 0; k < kCurvePoints; ++k) {
    const n = first + k * step;
    if (n !== lines.at(-1)) lines.push(n);
    if (n >= high) break;
  }
  return lines;
}

async function runCurve(zandrel, job, post, pause) {
  const known = new Map();
  const pointAt = (n) => {
    if (!known.has(n)) {
      let error = null;
      const texts = job.series.map((series) => {
        const result = zandrel.runCommand(job.page, series.command, { ...job.fields, lines: String(n) },
          { asTyped: true });
        error ??= result.error;
        return result.error === null ? (result.outputs[series.output] ?? '') : null;
      });
      known.set(n, { n, texts, error });
    }
    return known.get(n);
  };
  const value = (n) => {
    const text = pointAt(n).texts[0];
    return text === null || text === '' ? null : Number(text);
  };
  const answer = pointAt(job.answer);
  if (answer.texts.every((text) => text === null)) {
    post({ id: job.id, kind: job.kind, points: [], message: answer.error });
    return;
  }
  const lines = await curveLines(job.answer, value, pause);
  if (lines === null) return;
  const points = [];
  for (const [i, n] of lines.entries()) {
    const { texts } = pointAt(n);
    // Erlang C has no value while n is not above a.
    if (points.length > 0 || texts.some((text) => text !== null)) points.push({ n, texts });
    post({ id: job.id, kind: job.kind, progress: true, done: i + 1, total: lines.length });
    if (await pause()) return;
  }
  post({ id: job.id, kind: job.kind, points });
}

export function joined(parts) {
  const all = new Uint8Array(parts.reduce((size, part) => size + part.length, 0));
  let at = 0;
  for (const part of parts) {
    all.set(part, at);
    at += part.length;
  }
  return all;
}

// Rows per call: as many as fit in a slice, from one row of a slow search
// to a thousand of a fast formula.
function nextPerCall(perCall, callMs) {
  if (callMs < kSliceMs / 2) return Math.min(perCall * 2, 1000);
  if (callMs > kSliceMs * 2) return Math.max(1, perCall >> 1);
  return perCall;
}

// zandrel-cli's --csv on the table of intervals, or on its records first ..
// first + count - 1 for a part (the header with the part from record 0).
// The plan is the one CSV table of this wasm instance; a newer job replans
// it, and this one stops at its next pause.
// The CSV table this wasm instance holds after a part that did not reach its
// end, {id, rows, next}: a later part of the same job taken by the same
// worker goes on from record next instead of planning and reading the
// table again. Parts reach a worker in the order of their records.
let heldCsv = null;

async function runIntervals(zandrel, job, post, pause) {
  const { id, kind, part } = job;
  const first = job.first ?? 0;
  const goOn = part !== undefined && heldCsv?.id === id && heldCsv.next <= first;
  const at = goOn ? heldCsv.next : 0;
  let rows = heldCsv?.rows;
  heldCsv = null;
  if (!goOn) {
    try {
      rows = zandrel.planCsvTable(job.of, job.fields, job.delimiter, job.table, job.options);
    } catch (error) {
      post({ id, kind, part, error: error.message, problem: error.problem ?? null });
      return;
    }
  }
  const from = Math.min(rows, first);
  const total = job.count === undefined ? rows - from : Math.min(rows - from, job.count);
  const pieces = [];
  const summaries = [];
  let perCall = 1;
  let done = 0;
  let piece = from > at ? zandrel.csvTableSkip(from - at) : { done: false, message: '' };
  while (!piece.done && (job.count === undefined || done < total)) {
    const count = job.count === undefined ? perCall : Math.min(perCall, total - done);
    const callStart = performance.now();
    piece = zandrel.csvTableRows(count);
    pieces.push(piece.bytes);
    summaries.push(piece.summary);
    done = Math.min(total, done + count);
    perCall = nextPerCall(perCall, performance.now() - callStart);
    if (piece.done) break;
    post({ id, kind, part, progress: true, done, total });
    if (await pause()) return;
  }
  if (part !== undefined && !piece.done) heldCsv = { id, rows, next: from + done };
  const csv = joined(pieces);
  const summary = joined(summaries);
  post({ id, kind, part, csv, message: piece.message, summary }, [csv.buffer, summary.buffer]);
}

// This script running as the worker: the newest job of each kind wins;
// {kind, id, cancel: true} stops the older one and starts nothing.
export function serveJobs() {
  const newest = {};
  self.addEventListener('message', async (event) => {
    const job = event.data;
    newest[job.kind] = job.id;
    if (job.cancel) return;  // only ends an older job of the kind
    const zandrel = await loadZandrel();
    await runJob(zandrel, job, (message, transfer) => postMessage(message, transfer ?? []),
      (j) => newest[j.kind] === j.id);
  });
}

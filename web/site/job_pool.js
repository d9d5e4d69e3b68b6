// The long work of the page, curves and tables (work_jobs.js), sent to Web
// Workers made from the page's own script, or, where none can start, run on
// the page in slices. Only the newest job of a kind reports. The rows of a
// table go to one worker per core, in parts each worker takes as it is free:
//
//   jobPool.start({kind: 'table', page: 'erlang-b', command: 'lines',
//                  sweep: 'traffic=1:10000:1', fields: {desired: '1'}},
//                 onProgress, onDone)
//     on 4 cores -> 4 workers, parts of 313 rows; onProgress(done, 10000)
//     as they go, then onDone({id, kind, csv}), the parts joined in order:
//     zandrel-cli's --sweep, byte for byte
//   the same on 1 core, or with fewer than 251 rows -> one worker, whole
import { joined, runJob } from './work_jobs.js';
export const jobPool = (() => {
  let page = null;  // {zandrel(): the page's module, note(name, value): a flag for scripts and tests}
  let worker = null;
  let workerTried = false;
  let workerUrl = null;
  let siteScript = null;
  const tableHelpers = [];  // workers beside the first, for the parts of tables
  let nextJobId = 1;
  const pending = new Map();  // job id -> {onProgress, onDone, parts?}
  const newestOnPage = {};
  // A table's rows go to as many workers as there are cores, at least
  // kRowsPerWorker rows each (a worker costs its WebAssembly's start), in
  // parts of a few rows that each worker takes as it is free: rows late in
  // a sweep may cost far more than early ones.
  const kMaxTableWorkers = 16;
  const kRowsPerWorker = 250;
  const kPartsPerWorker = 8;
  const kMinPartRows = 50;

  // A classic worker of the site's own script (main.js starts its job loop
  // there), from a blob, since pages opened from file:// start no worker
  // from a file.
  function makeWorker() {
    workerTried = true;
    try {
      if (workerUrl === null) {
        if (!siteScript) return null;
        workerUrl = URL.createObjectURL(new Blob([siteScript()], { type: 'text/javascript' }));
      }
      const made = new Worker(workerUrl);
      made.addEventListener('message', (event) => settle(event.data));
      // A worker that cannot start hands every job back to the page.
      made.addEventListener('error', () => {
        worker = null;
        tableHelpers.length = 0;
        page.note('jobs', 'page');
        for (const handlers of pending.values()) runOnPage(handlers.job);
      });
      return made;
    } catch {
      return null;
    }
  }

  // The workers of a table job (a sweep or a table of intervals) and its
  // parts: {targets, rows, parts: [{first, count}]}, or null where the job stays
  // whole (one core, few rows, or a plan the worker will refuse with its
  // message).
  //   10,000 rows on 4 cores -> 4 workers, parts of 313 rows: 0..312, ...
  function tablePlan(job) {
    let rows;
    try {
      rows = job.kind === 'table'
        ? page.zandrel().planTable(job.page, job.command, job.sweep, job.fields, job.options)
        : page.zandrel().planCsvTable(job.of, job.fields, job.delimiter, job.table, job.options);
    } catch {
      return null;
    }
    const cores = Math.max(1, navigator.hardwareConcurrency || 1);
    const wanted = Math.min(kMaxTableWorkers, cores, Math.ceil(rows / kRowsPerWorker));
    while (tableHelpers.length + 1 < wanted) {
      const made = makeWorker();
      if (!made) break;
      tableHelpers.push(made);
    }
    const targets = [worker, ...tableHelpers].slice(0, wanted);
    if (targets.length < 2) return null;
    const size = Math.max(kMinPartRows, Math.ceil(rows / (targets.length * kPartsPerWorker)));
    const parts = [];
    for (let first = 0; first < rows; first += size) parts.push({ first, count: Math.min(size, rows - first) });
    return { targets, rows, parts };
  }

  // Gives a free worker the next part of a split table. The last part runs
  // to the end of the input, where a record that cannot be read (the plan
  // counts the records before it) ends the table with its message.
  function sendPart(handlers, target) {
    const part = handlers.next++;
    if (part >= handlers.parts.length) return;
    const { first, count } = handlers.parts[part];
    handlers.parts[part].target = target;
    const last = part === handlers.parts.length - 1;
    target.postMessage({ ...handlers.job, part, first, ...(last ? {} : { count }) });
  }

  function runOnPage(job) {
    newestOnPage[job.kind] = job.id;
    runJob(page.zandrel(), job, settle, (j) => newestOnPage[j.kind] === j.id);
  }

  function settle(message) {
    const handlers = pending.get(message.id);
    if (!handlers) return;
    if (handlers.parts && message.part !== undefined) {
      settlePart(handlers, message);
      return;
    }
    if (message.progress) {
      handlers.onProgress(message.done, message.total);
      return;
    }
    pending.delete(message.id);
    handlers.onDone(message);
  }

  // A part's progress or answer: its worker takes the next part; the table
  // is done when every part is, its CSV the parts' joined in order; the
  // first error answers for all.
  function settlePart(handlers, message) {
    const part = handlers.parts[message.part];
    if (message.progress) {
      part.done = message.done;
      handlers.onProgress(handlers.parts.reduce((sum, p) => sum + p.done, 0), handlers.rows);
      return;
    }
    if (message.error !== undefined) {
      pending.delete(message.id);
      handlers.onDone({ id: message.id, kind: message.kind, error: message.error, problem: message.problem });
      return;
    }
    part.csv = message.csv;
    part.summary = message.summary;
    part.message = message.message ?? '';
    part.done = part.count;
    sendPart(handlers, part.target);
    if (handlers.parts.some((p) => p.csv === undefined)) return;
    pending.delete(message.id);
    // A record that cannot be read ends the table in the part that meets it
    // first; the parts after it pass over it to the same message.
    const ended = handlers.parts.find((p) => p.message !== '');
    // The day summary's records in the order of the rows, as the CSV's.
    const summary = handlers.parts[0].summary === undefined ? undefined
      : joined(handlers.parts.map((p) => p.summary));
    handlers.onDone({ id: message.id, kind: message.kind, csv: joined(handlers.parts.map((p) => p.csv)),
      message: ended?.message ?? '', summary });
  }

  // Runs a job apart from typing; only the newest job of a kind reports.
  function start(job, onProgress, onDone) {
    job.id = nextJobId++;
    for (const [id, handlers] of pending) {
      if (handlers.kind === job.kind) pending.delete(id);
    }
    const handlers = { kind: job.kind, job, onProgress, onDone };
    pending.set(job.id, handlers);
    if (!workerTried) {
      worker = makeWorker();
      page.note('jobs', worker ? 'worker' : 'page');  // for scripts and tests
    }
    if (!worker) {
      runOnPage(job);
      return;
    }
    if (job.kind !== 'table' && job.kind !== 'intervals') {
      worker.postMessage(job);
      return;
    }
    const plan = tablePlan(job);
    const targets = plan?.targets ?? [worker];
    page.note('tableWorkers', String(targets.length));  // for tests
    // Helpers without a part of this table stop their part of an older one.
    for (const helper of tableHelpers.slice(targets.length - 1)) {
      helper.postMessage({ kind: job.kind, id: job.id, cancel: true });
    }
    if (plan === null) {
      worker.postMessage(job);
      return;
    }
    handlers.parts = plan.parts.map((p) => ({ ...p, done: 0, csv: undefined, target: null }));
    handlers.rows = plan.rows;
    handlers.next = 0;
    for (const target of targets) sendPart(handlers, target);
  }

  return {
    attach(host) {
      page = host;
    },
    // script() gives the site's script, which a worker runs as well.
    useScript(script) {
      siteScript = script;
    },
    start,
  };
})();

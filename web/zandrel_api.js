// zandrel.mjs: the page commands of Zandrel in WebAssembly, for node >= 20
// and browsers. (Appended to emscripten's glue, which defines
// createZandrelWasm.)
//
//   import { runCommand } from './zandrel.mjs';
//   await runCommand('erlang-b', 'lines', {traffic: '10', desired: '1'})
//     -> {outputs: {blocking: '0.714', lines: '18'}, error: null,
//         focus: 'traffic'}
//   await runCommand('erlang-b', 'blocking', {traffic: '1e19'})
//     -> {outputs: {}, error: 'Offerd Traffic Overflow.', focus: 'traffic'}
//   await runCommand('staffing', 'staffing', {calls: '100', aht: '180',
//                    'service-level': '80', 'answer-within': '20'})
//     -> {outputs: {traffic: '10.000', agents: '14', ...}, error: null,
//         focus: null}
//   await runCommand('erlang-x', 'lines', {})
//     -> throws Error("zandrel-cli: unknown page \"erlang-x\"\n" +
//                     "Try 'zandrel-cli --help'.")
//
// The names and the object are zandrel-cli's (--json). Field texts reach the
// commands in Windows-1252, as the ANSI window gets them: a character outside
// it becomes "?"; output texts come back decoded from Windows-1252.

const utf8Encoder = new TextEncoder();
const utf8Decoder = new TextDecoder('utf-8');

function isAscii(text) {
  for (let i = 0; i < text.length; ++i) {
    if (text.charCodeAt(i) > 0x7f) return false;
  }
  return true;
}

// The arguments of one call: each string or byte array as a 4-byte
// little-endian length and its bytes. ASCII strings, the usual field texts,
// are copied without an encoder, which costs more than the call itself.
function callWasm(wasm, run, strings) {
  const parts = strings.map((s) =>
    (typeof s === 'string' && !isAscii(s) ? utf8Encoder.encode(s) : s));
  let size = 0;
  for (const part of parts) size += 4 + part.length;
  const at = wasm._zw_input(size);
  const heap = wasm.HEAPU8;  // after _zw_input, which may grow the memory
  let offset = at;
  for (const part of parts) {
    const n = part.length;
    heap[offset] = n & 0xff;
    heap[offset + 1] = (n >>> 8) & 0xff;
    heap[offset + 2] = (n >>> 16) & 0xff;
    heap[offset + 3] = (n >>> 24) & 0xff;
    offset += 4;
    if (typeof part === 'string') {
      for (let i = 0; i < n; ++i) heap[offset + i] = part.charCodeAt(i);
    } else {
      heap.set(part, offset);
    }
    offset += n;
  }
  const code = run();
  const data = wasm._zw_result_data();
  const bytes = wasm.HEAPU8.slice(data, data + wasm._zw_result_size());
  return { code, bytes };
}

function fieldPairs(fields) {
  const strings = [];
  for (const [name, text] of Object.entries(fields ?? {})) {
    strings.push(String(name), String(text));
  }
  return strings;
}

function makeZandrel(wasm) {
  const callText = (run, strings) =>
    utf8Decoder.decode(callWasm(wasm, run, strings).bytes);
  return {
    // runCommand without the await, for loops once loaded.
    runCommand(page, command, fields = {}) {
      const { code, bytes } = callWasm(wasm, () => wasm._zw_run_command(),
        [String(page), String(command), ...fieldPairs(fields)]);
      const text = utf8Decoder.decode(bytes);
      if (code !== 0) throw new Error(text.replace(/\n$/, ''));
      return JSON.parse(text);
    },
    // A button of a whole page pressed as the window routes it: page is the
    // tab index, fields maps control IDs to texts. Gives the page's calls in
    // order: {set, text}, {error}, {focus}.
    pressButton(page, buttonId, fields = {}) {
      return JSON.parse(callText(() => wasm._zw_press(page, buttonId),
        fieldPairs(fields)));
    },
    // The catalogue and the window's layouts, focus cycles and routes.
    pageTables() {
      return JSON.parse(callText(() => wasm._zw_tables(), []));
    },
    // zandrel-cli's --sweep for the table panel: plans the table (the
    // other fields as options) and gives its number of rows, or throws the
    // message; tableRows(first, count) then gives those rows of the CSV as
    // zandrel-cli writes it (Windows-1252 bytes), the header before row 0.
    planTable(page, command, sweep, fields = {}) {
      const result = callWasm(wasm, () => wasm._zw_plan_table(),
        [String(page), String(command), String(sweep), ...fieldPairs(fields)]);
      if (result.code < 0) throw new Error(utf8Decoder.decode(result.bytes).replace(/\n$/, ''));
      return result.code;
    },
    tableRows(first, count) {
      return callWasm(wasm, () => wasm._zw_table_rows(first, count), []).bytes;
    },
    // zandrel-cli's --csv on a table of rows held in memory, for the table
    // of intervals: args are zandrel-cli's words (['staffing', '--csv',
    // '--keep=interval']), fields the form's texts (they fill the fields the
    // table has no column for), table the bytes zandrel-cli would read, its
    // columns split at delimiter. Gives the number of rows or throws the
    // message; csvTableRows(count) then gives {bytes, done, message}: the
    // next rows as zandrel-cli writes them (the header first), whether the
    // table is done, and why it ended early ('' when it did not).
    planCsvTable(args, fields, delimiter, table) {
      const result = callWasm(wasm, () => wasm._zw_plan_csv_table(),
        [String(delimiter), table, String(args.length), ...args.map(String), ...fieldPairs(fields)]);
      if (result.code < 0) throw new Error(utf8Decoder.decode(result.bytes).replace(/\n$/, ''));
      return result.code;
    },
    csvTableRows(count) {
      const { code, bytes } = callWasm(wasm, () => wasm._zw_csv_table_rows(count), []);
      const message = code === 1 ? callText(() => wasm._zw_csv_table_message(), []) : '';
      return { bytes, done: code === 1, message: message.replace(/\n$/, '') };
    },
    // Erlangs from calls per hour and seconds per call, as a field text.
    trafficFromCalls(callsPerHour, seconds) {
      return callText(() => wasm._zw_traffic_from_calls(),
        [String(callsPerHour), String(seconds)]);
    },
    // A text as the ANSI window receives it: its Windows-1252 bytes.
    toAnsi(text) {
      return callWasm(wasm, () => wasm._zw_to_ansi(), [String(text)]).bytes;
    },
    fromAnsi(bytes) {
      return callText(() => wasm._zw_from_ansi(), [Uint8Array.from(bytes)]);
    },
  };
}

let loading;

// The synchronous calls, once the WebAssembly is instantiated.
export function loadZandrel() {
  loading ??= createZandrelWasm().then(makeZandrel);
  return loading;
}

export async function runCommand(page, command, fields = {}) {
  return (await loadZandrel()).runCommand(page, command, fields);
}

// zandrel.mjs: the page commands of Zandrel in WebAssembly, for node >= 20
// and browsers. (Appended to emscripten's glue, which defines
// createZandrelWasm.)
//
//   import { runCommand } from './zandrel.mjs';
//   await runCommand('erlang-b', 'lines', {traffic: '10', desired: '1'})
//     -> {outputs: {blocking: '0.714', lines: '18'}, error: null,
//         focus: 'traffic'}
//   await runCommand('erlang-b', 'blocking', {traffic: '1e19', lines: '5'})
//     -> {outputs: {}, error: 'Offerd Traffic Overflow.', focus: 'traffic'}
//   await runCommand('staffing', 'staffing', {calls: '100', aht: '180',
//                    'service-level': '80', 'answer-within': '20'})
//     -> {outputs: {traffic: '10.000', agents: '14', ...}, error: null,
//         focus: null}   (staffing's one command: 'staffing' or '')
//   await runCommand('erlang-x', 'lines', {})
//     -> throws Error('unknown page "erlang-x"; the pages are erlang-b, ' +
//                     'extended-erlang-b, erlang-c, engset, finite-queue, ' +
//                     'staffing')
//
// A call that cannot be made throws a message in the module's words: its
// pages, commands and field names (the keys of fields), and for the tables
// the sweep and keep; an unknown name lists the known ones. The error's
// problem says the same as a value, with the message naming the field by
// the label the page shows:
//   planTable('erlang-b', 'lines', 'traffic=:3:1', {desired: 1})
//     -> throws Error('sweep FROM "" is not a finite decimal number'), its
//        problem {kind: 'sweep-number', field: null, part: 'from', text: '',
//        labelled: 'From is empty'}
//   runCommand('erlang-b', 'blocking', {traffic: '10'})
//     -> throws Error('erlang-b needs lines'), its problem {kind:
//        'missing-fields', field: 'lines', ..., labelled: 'Lines:n is empty'}
// A refused field's result has the problem too, as result.problem (not
// enumerable, so the object stays zandrel-cli's --json one):
//   runCommand('staffing', '', {calls: '100', aht: '3m', ...}).problem
//     -> {kind: 'not-a-number', field: 'aht', part: null, text: '3m',
//         labelled: 'AHT (sec) "3m" is not a number'}
//
// The names and the object are zandrel-cli's (--json), and so is the
// reading: strict by default, a text the field's reader does not take whole,
// a field missing or empty, or a negative value is refused by name, with the
// blanks around a text taken off first. {asTyped: true} reads every text as
// the window does (--as-typed); {decimalComma: true} reads "1,5" as 1.5 and
// writes the outputs with a comma (--decimal-comma); {decimalPoint: true}
// reads "1.234" as 1.234 in a ';' table, which without either is refused as
// a possible thousand (--decimal-point). A percent field takes "80%", and
// staffing's times in seconds take "0:03:00".
//   runCommand('erlang-b', 'lines', {traffic: '#N/A', desired: '1'})
//     -> {outputs: {}, error: 'traffic "#N/A" is not a number',
//         focus: 'traffic'}
//   runCommand('erlang-b', 'lines', {traffic: '#N/A', desired: '1'},
//              {asTyped: true})
//     -> {outputs: {blocking: '100.000', lines: '0'}, ...}  ("#N/A" is 0)
//   runCommand('erlang-b', 'lines', {traffic: ' 10 ', desired: '1'})
//     -> the object of traffic '10'
//   runCommand('erlang-b', 'blocking', {traffic: '10'})
//     -> throws Error('erlang-b needs lines')
//        (as typed: lines is '', as in the window)
//   runCommand('erlang-b', 'blocking', {traffic: '10,5', lines: '15'},
//              {decimalComma: true})
//     -> {outputs: {blocking: '4,699'}, ...}
//
// Field texts reach the commands in Windows-1252, as the ANSI window gets
// them: a character outside it becomes "?"; output texts come back decoded
// from Windows-1252. (A text strict reading takes is ASCII, and a refusal
// quotes the text as given.)
//
// A field given as a JS number gets its plain decimal text (numberText): the
// shortest digits that stand for the number, never an exponent, which the
// readers without one would stop at ("1e-7" reads as 1 there). The field
// reads it as the number, or as near as its digit-by-digit sum comes (a
// relative 1e-15 at most: "99.99" reads as 99.99000000000001, as typed in
// the window). NaN, the infinities and magnitudes with digits past the 308th
// decimal place (which the readers take as 0) throw a RangeError naming the
// field.
//   numberText(1e-7)    -> '0.0000001'
//   numberText(3.1e15)  -> '3100000000000000'
//   numberText(0.1)     -> '0.1'
//   numberText(-2.5e-8) -> '-0.000000025'
//   numberText(1e21)    -> '1000000000000000000000'
//   runCommand('erlang-c', 'lines-for-wait-beyond', {traffic: 10,
//              'hold-time': 1, threshold: 1e-7, 'desired-beyond': 20})
//     -> {outputs: {lines: '14', ..., beyond: '17.413'}, ...}, the object of
//        threshold '0.0000001' (where '1e-7' is refused, and read as 1
//        as typed: lines '12')
//   runCommand('erlang-c', 'waiting', {traffic: NaN, lines: 13})
//     -> throws RangeError('traffic: NaN has no decimal text')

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

// Decimal places past this read as 0: the readers' place value 10^309 is
// infinite.
const kReadFractionDigits = 308;

function plainText(value) {
  if (!Number.isFinite(value)) throw new RangeError(`${value} has no decimal text`);
  // String() gives the shortest digits that read back as the number.
  const [, sign, whole, fraction = '', exponent = '0'] =
    /^(-?)(\d+)(?:\.(\d+))?(?:e([+-]\d+))?$/.exec(String(value));
  const digits = whole + fraction;
  const point = whole.length + Number(exponent);
  if (digits.length - point > kReadFractionDigits) {
    throw new RangeError(`${value} has digits past the ${kReadFractionDigits}th decimal place, ` +
      'which a field reads as 0');
  }
  if (point <= 0) return `${sign}0.${'0'.repeat(-point)}${digits}`;
  if (point >= digits.length) return sign + digits + '0'.repeat(point - digits.length);
  return `${sign}${digits.slice(0, point)}.${digits.slice(point)}`;
}

// A field's text: a number as its plain decimal text, anything else as
// String() writes it.
function fieldText(name, value) {
  if (typeof value !== 'number') return String(value);
  try {
    return plainText(value);
  } catch (error) {
    throw new RangeError(`${name}: ${error.message}`);
  }
}

function fieldPairs(fields) {
  const strings = [];
  for (const [name, value] of Object.entries(fields ?? {})) {
    strings.push(String(name), fieldText(name, value));
  }
  return strings;
}

// The reading options as the rules argument of the WebAssembly calls.
const kRuleBits = { asTyped: 1, decimalComma: 2, decimalPoint: 4 };

function readingRules(options) {
  let rules = 0;
  for (const [name, on] of Object.entries(options ?? {})) {
    if (!(name in kRuleBits)) {
      throw new TypeError(`unknown option "${name}"; the options are ${Object.keys(kRuleBits).join(', ')}`);
    }
    if (on !== undefined && typeof on !== 'boolean') {
      throw new TypeError(`option ${name} is true or false, not ${String(on)}`);
    }
    if (on) rules |= kRuleBits[name];
  }
  if ((rules & kRuleBits.decimalComma) && (rules & kRuleBits.decimalPoint)) {
    throw new TypeError('only one of decimalComma and decimalPoint may be true');
  }
  return rules;
}

function makeZandrel(wasm) {
  const callText = (run, strings) =>
    utf8Decoder.decode(callWasm(wasm, run, strings).bytes);
  // The last call's problem as a value, or null.
  const lastProblem = () => JSON.parse(callText(() => wasm._zw_problem(), []));
  const failure = (bytes) => Object.assign(
    new Error(utf8Decoder.decode(bytes).replace(/\n$/, '')), { problem: lastProblem() });
  return {
    // runCommand without the await, for loops once loaded.
    runCommand(page, command, fields = {}, options = {}) {
      const rules = readingRules(options);
      const { code, bytes } = callWasm(wasm, () => wasm._zw_run_command(rules),
        [String(page), String(command), ...fieldPairs(fields)]);
      if (code !== 0) throw failure(bytes);
      const result = JSON.parse(utf8Decoder.decode(bytes));
      if (result.error !== null) {
        Object.defineProperty(result, 'problem', { value: lastProblem() });
      }
      return result;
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
    // other fields as options, read under the options as runCommand reads
    // them) and gives its number of rows, or throws the message;
    // tableRows(first, count) then gives those rows of the CSV as
    // zandrel-cli writes it (UTF-8 bytes, lines ending in LF), the
    // header before row 0. A row that fails carries its message in "error".
    //   planTable('erlang-b', 'lines', 'traffic=1:3:1', {desired: 1}) -> 3
    //   tableRows(0, 2) -> 'traffic,blocking,lines,error\n1,0.307,5,\n' +
    //                      '2,0.344,7,\n'   (as bytes)
    //   planTable('erlang-b', 'lines', 'traffic=1:3:1', {})
    //     -> throws Error('erlang-b needs desired')
    //   planTable('erlang-b', 'lines', 'traffic=1:3:0', {desired: 1})
    //     -> throws Error('sweep STEP must not be 0')
    planTable(page, command, sweep, fields = {}, options = {}) {
      const rules = readingRules(options);
      const result = callWasm(wasm, () => wasm._zw_plan_table(rules),
        [String(page), String(command), String(sweep), ...fieldPairs(fields)]);
      if (result.code < 0) throw failure(result.bytes);
      return result.code;
    },
    tableRows(first, count) {
      return callWasm(wasm, () => wasm._zw_table_rows(first, count), []).bytes;
    },
    // zandrel-cli's --csv on a table of rows held in memory, for the table
    // of intervals: of names the job ({page, command, keep, delimiter}: the
    // command, '' or 'staffing' for staffing's one; the columns carried
    // unchanged, 'interval' or 'date,queue'; the delimiter written, ','
    // unless given),
    // fields the form's texts (they fill the fields the table has no column
    // for), table the bytes zandrel-cli would read, its columns split at
    // delimiter; options as planTable's. Gives the number of rows or throws
    // the message; csvTableRows(count) then gives {bytes, done, message}:
    // the next rows as zandrel-cli writes them (the header first), whether
    // the table is done, and why it ended early ('' when it did not: only a
    // record that cannot be read ends it; a ragged, empty or refused row is
    // written with its error, so each line after the header is one row; a
    // repeated header line and empty rows after the last row are none). The
    // header is read as zandrel-cli reads it: names or the page's labels
    // ('AHT (sec)') in any case, the blanks around them aside, a first line
    // 'sep=;' setting the delimiter read; a form field the table has a
    // column for gives way to the column.
    // Rows are UTF-8 whatever the table's encoding, and start with a UTF-8
    // byte order mark when the table did with one (UTF-8's or UTF-16's).
    //   planCsvTable({page: 'staffing', delimiter: ';'}, {aht: '180',
    //     'service-level': '80', 'answer-within': '20'}, ';',
    //     toAnsi('calls\n1,5\n1.234\n'), {decimalComma: true}) -> 2
    //   csvTableRows(10).bytes -> 'calls;traffic;...;error\n1,5;0,150;...;\n' +
    //     '1.234;;...;"calls ""1.234"" is not a number with a decimal comma ' +
    //     '(no points, blanks or apostrophes)"\n'
    // A staffing table's piece has summary as well: its rows' values for
    // daySummary (bytes; empty for another page's table).
    planCsvTable(of, fields, delimiter, table, options = {}) {
      const rules = readingRules(options);
      const { page, command = '', keep = '', delimiter: written = ',' } = of ?? {};
      const result = callWasm(wasm, () => wasm._zw_plan_csv_table(rules),
        [String(page), String(command), String(keep), String(written), String(delimiter),
          table, ...fieldPairs(fields)]);
      if (result.code < 0) throw failure(result.bytes);
      return result.code;
    },
    csvTableRows(count) {
      const { code, bytes } = callWasm(wasm, () => wasm._zw_csv_table_rows(count), []);
      const message = code === 1 ? callText(() => wasm._zw_csv_table_message(), []) : '';
      const summary = callWasm(wasm, () => wasm._zw_csv_table_summary(), []).bytes;
      return { bytes, done: code === 1, message: message.replace(/\n$/, ''), summary };
    },
    // The day summary of a staffing table from its pieces' summary bytes,
    // joined in the order of the rows (one Uint8Array, or an array of them):
    // zandrel-cli staffing --csv --summary's object for the same rows, the
    // figures as texts, the counts as numbers, a figure the day has not null.
    //   daySummary(csvTableRows(10).summary)
    //     -> {rows: 3, 'rows-with-errors': 1, calls: '300.000', ...,
    //         'peak-agents': '24', 'peak-interval': '08:30', 'peak-line': 3}
    daySummary(records) {
      const parts = Array.isArray(records) ? records : [records];
      const size = parts.reduce((sum, part) => sum + part.length, 0);
      const all = new Uint8Array(size);
      let at = 0;
      for (const part of parts) {
        all.set(part, at);
        at += part.length;
      }
      return JSON.parse(callText(() => wasm._zw_day_summary(), [all]));
    },
    // Passes over the next count records, for a part of the table that
    // starts there (the header goes with the part from the first record):
    // {done, message} as csvTableRows gives them, and no bytes.
    //   planCsvTable(..., toAnsi('calls\n5\n6\n7\n')); csvTableSkip(2);
    //   csvTableRows(1).bytes -> the row of 7 alone
    csvTableSkip(count) {
      const { code } = callWasm(wasm, () => wasm._zw_csv_table_skip(count), []);
      const message = code === 1 ? callText(() => wasm._zw_csv_table_message(), []) : '';
      return { done: code === 1, message: message.replace(/\n$/, '') };
    },
    // What a field's reader (a command's readers entry in pageTables():
    // 'quantity', 'plain' or 'word') makes of a text as the window gets it:
    // the value read, and whether it takes the text whole, the blanks around
    // it aside. A word is no number; its command checks it.
    //   readText('quantity', '10,5') -> {whole: false, value: 10}
    //   readText('plain', '1e3')     -> {whole: false, value: 1}
    //   readText('quantity', ' 1e3') -> {whole: true, value: 1000}
    //   readText('quantity', '')     -> {whole: true, value: 0}
    //   readText('word', 'answered') -> {whole: true, value: NaN}
    readText(reader, text) {
      const { code, bytes } = callWasm(wasm, () => wasm._zw_read_text(), [String(reader), String(text)]);
      if (code < 0) throw new TypeError(`unknown reader "${reader}"; the readers are quantity, plain, word`);
      return { whole: code === 1, value: Number(utf8Decoder.decode(bytes)) };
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

export async function runCommand(page, command, fields = {}, options = {}) {
  return (await loadZandrel()).runCommand(page, command, fields, options);
}

// The text a field is given for a JS number (see above).
export function numberText(value) {
  if (typeof value !== 'number') throw new TypeError(`numberText takes a number, not ${typeof value}`);
  return plainText(value);
}

// Files as spreadsheets write them, through zandrel.mjs's table calls: each
// shape with the error (or the result) its row must give, and the download
// byte for byte what zandrel-cli writes for the same bytes and options, with
// its exit status and count of rows with errors. As typed, a row reads as the
// window reads it; a JS number becomes a text its field reads as that number.
//
//   ZANDREL_SITE=build/web/site ZANDREL_NATIVE_CLI=build/native/cli/zandrel-cli \
//     node --test tests/web/file_shapes.test.mjs
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { cliPath, parseCsv, runCli } from './native_cli.mjs';

const site = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel, numberText } = await import(pathToFileURL(join(site, 'zandrel.mjs')));
const zandrel = await loadZandrel();
const { pages } = zandrel.pageTables();
const cli = cliPath();

// Runs a whole table of intervals through planCsvTable in small pieces, as
// the page does; gives the bytes.
function csvTable(of, fields, delimiter, bytes, options) {
  zandrel.planCsvTable(of, fields, delimiter, bytes, options);
  const parts = [];
  for (let piece = { done: false }; !piece.done;) {
    piece = zandrel.csvTableRows(2);
    assert.equal(piece.message, '');
    parts.push(Buffer.from(piece.bytes));
  }
  return Buffer.concat(parts);
}

const kStaffingForm = { 'service-level': '80', 'answer-within': '20' };

// How a file's text is saved: as latin1 bytes, or as a spreadsheet saves
// it with a byte order mark (whose download then starts with a UTF-8 one).
const kSaved = {
  latin1: (text) => Buffer.from(text, 'latin1'),
  utf16: (text) => Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]),
  utf8Marked: (text) => Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text, 'utf8')]),
};
const kUtf8Mark = [0xef, 0xbb, 0xbf];

// Each file: its bytes, zandrel-cli's words and the form's fields, and per
// row in order its first cell and what it gives: its error, or [output, text].
const kFiles = [
  {
    what: 'staffing: the cells a spreadsheet writes for missing data, times, rows of only delimiters, a repeated header, blank and ragged lines',
    of: { page: 'staffing', keep: 'interval' }, fields: kStaffingForm, delimiter: ',',
    file: 'interval,calls,aht\n08:00,#N/A,180\n08:30,#DIV/0!,180\n09:00,TBD,180\n09:30,$1200,180\n' +
      '10:00,"1,234",180\n10:30,100,3:00\n11:00,100,3m\n,,\ninterval,calls,aht\n\n   \n11:30,100\n12:00,100,180\n',
    rows: [
      ['08:00', 'calls "#N/A" is not a number'],
      ['08:30', 'calls "#DIV/0!" is not a number'],
      ['09:00', 'calls "TBD" is not a number'],
      ['09:30', 'calls "$1200" is not a number'],
      ['10:00', 'calls "1,234" is not a number'],
      ['10:30', ['agents', '14']],  // 3:00 is 180 s
      ['11:00', 'aht "3m" is not a number'],
      ['', 'line 9: the row is empty'],
      // the header again (line 10) is no row; the empty line 11 is one
      ['', 'line 11: the row is empty'],
      ['   ', 'line 12: the row is empty'],
      ['11:30', 'line 13: 2 fields where the header has 3'],
      ['12:00', ['agents', '14']],
    ],
  },
  {
    what: 'staffing: a blank cell of a one-column forecast keeps its interval, the empty rows at the end are none',
    of: { page: 'staffing' }, fields: { ...kStaffingForm, aht: '180' }, delimiter: ',',
    file: 'calls\r\n100\r\n\r\n200\r\n\r\n\r\n', skipped: 2,
    rows: [['100', ['agents', '14']], ['', 'line 3: the row is empty'], ['200', ['agents', '24']]],
  },
  {
    what: 'erlang-b: rows of only delimiters between the rows and after them, a row of too many fields',
    of: { page: 'erlang-b', command: 'blocking' }, fields: {}, delimiter: ',',
    file: `traffic,lines\n,\n10,15\n${','.repeat(1100)}\n1,5\n,\n,,\n`, skipped: 2,
    rows: [['', 'line 2: the row is empty'], ['10', ['blocking', '3.650']],
      ['', 'line 4: more than 1024 fields'], ['1', ['blocking', '0.307']]],
  },
  {
    what: 'erlang-b: a negative traffic from a spreadsheet formula',
    of: { page: 'erlang-b', command: 'blocking' }, fields: { lines: '5' }, delimiter: ',',
    file: 'traffic\n-10\n10\n',
    rows: [['-10', 'traffic -10 is below 0'], ['10', ['blocking', '56.395']]],
  },
  {
    what: 'erlang-b: a semicolon file with a decimal comma, "1.234" ambiguous there',
    of: { page: 'erlang-b', command: 'blocking', delimiter: ';' }, fields: {}, delimiter: ';', options: { decimalComma: true },
    file: 'Traffic;lines\n1,5;5\n1.234;5\n',
    rows: [
      ['1,5', ['blocking', '1,418']],
      ['1.234', 'traffic "1.234" is not a number with a decimal comma (no points, blanks or apostrophes)'],
    ],
  },
  {
    what: 'staffing: a percent sign, a fraction for a percentage, a duration in days, texts past what a double holds',
    of: { page: 'staffing', keep: 'interval' }, fields: { 'answer-within': '20' }, delimiter: ',',
    file: 'interval,calls,aht,service-level,shrinkage\n08:00,100,180,80%,30 %\n08:30,100,180,0.8,\n' +
      '09:00,100,180,0.8%,\n09:30,100,0.00208333333333333,80,\n10:00,100,0:03:00,80,0.3\n' +
      '10:30,1e400,180,80,\n11:00,100,180,&H10000000000000000,\n11:30,100,1e2.5,80,\n' +
      '12:00,100,180,80,30\u00a0%\n',
    rows: [
      ['08:00', ['staff', '20']],
      ['08:30', 'service-level 0.8 is 0.8 %: write 80 for 80 %, or 0.8% for 0.8 %'],
      ['09:00', ['achieved-service-level', '38.961']],
      ['09:30', 'aht 0.00208333 looks like a spreadsheet duration in days (180 s): write 180 or 0:03:00'],
      ['10:00', ['staff', '15']],
      ['10:30', 'calls 1e400 is too large'],
      ['11:00', 'service-level &H10000000000000000 is too large'],
      ['11:30', 'aht "1e2.5" is not a number'],
      ['12:00', 'shrinkage "30\\u00a0%" is not a number'],
    ],
  },
  {
    what: 'erlang-b: a semicolon file without a decimal sign, "1.234" a thousand or not',
    of: { page: 'erlang-b', command: 'blocking', delimiter: ';' }, fields: {}, delimiter: ';',
    file: 'Traffic;lines\n1.234;5\n1.5;5\n&HFFFFFFFFFFFFFFFF;5\n',
    rows: [
      ['1.234', 'traffic "1.234" may be 1.234 or 1234: give --decimal-point or --decimal-comma'],
      ['1.5', ['blocking', '1.418']],
      ['&HFFFFFFFFFFFFFFFF', 'traffic &HFFFFFFFFFFFFFFFF is too large'],
    ],
  },
  {
    what: 'erlang-b: the same with the decimal point given',
    of: { page: 'erlang-b', command: 'blocking', delimiter: ';' }, fields: {}, delimiter: ';', options: { decimalPoint: true },
    file: 'Traffic;lines\n1.234;5\n',
    rows: [['1.234', ['blocking', '0.695']]],
  },
  {
    what: 'staffing: the same shapes from tabs, with the form filling aht',
    of: { page: 'staffing', keep: 'interval' }, fields: { ...kStaffingForm, aht: '180' }, delimiter: '\t',
    file: 'interval\tcalls\r\n08:00\t#N/A\r\n08:30\t\t\r\n09:00\t100\r\n',
    rows: [
      ['08:00', 'calls "#N/A" is not a number'],
      ['08:30', 'line 3: 3 fields where the header has 2'],
      ['09:00', ['agents', '14']],
    ],
  },
  {
    what: 'staffing: Excel\'s sep= line, names with blanks and labels, a second header with its BOM',
    of: { page: 'staffing', keep: 'interval' }, fields: kStaffingForm, delimiter: ',',
    file: 'sep=;\r\nInterval;Calls ; AHT (sec)\r\n08:00;100;180\r\n08:30;#N/A;180\r\n' +
      '\xEF\xBB\xBFinterval;calls;aht (SEC)\r\n09:00;100;180\r\n',
    rows: [
      ['08:00', ['agents', '14']],
      ['08:30', 'calls "#N/A" is not a number'],
      ['09:00', ['agents', '14']],
    ],
  },
  {
    what: 'erlang-b: the planner\'s own lines kept beside the lines computed',
    of: { page: 'erlang-b', command: 'lines', keep: 'lines' }, fields: { desired: '1' }, delimiter: ',',
    file: 'traffic,lines\n10,15\n-10,99\n',
    rows: [['10', ['lines', '18']], ['-10', 'traffic -10 is below 0']],
  },
  {
    what: 'staffing: Excel\'s "Unicode text", UTF-16 with its mark, a "Période" column kept',
    of: { page: 'staffing', keep: 'Période' }, fields: { ...kStaffingForm, aht: '180' }, delimiter: '\t',
    saved: 'utf16', file: 'Période\tcalls\r\n08:00\t#N/A\r\n09:00\t100\r\n',
    rows: [['08:00', 'calls "#N/A" is not a number'], ['09:00', ['agents', '14']]],
  },
  {
    what: 'erlang-b: UTF-8 with its mark',
    of: { page: 'erlang-b', command: 'blocking' }, fields: { lines: '5' }, delimiter: ',',
    saved: 'utf8Marked', file: 'traffic\n10\nx\n',
    rows: [['10', ['blocking', '56.395']], ['x', 'traffic "x" is not a number']],
  },
  {
    what: 'staffing: quarter hours with their length, each time with a date, a total at the foot',
    of: { page: 'staffing', keep: 'interval' }, fields: { ...kStaffingForm, aht: '180', 'interval-minutes': '15' },
    delimiter: ',',
    file: 'interval,calls\n2026-03-02 08:00,50\n2026-03-02 08:15,50\n2026-03-02 08:30,50\nTotal,150\n',
    rows: [
      ['2026-03-02 08:00', ['agents', '14']],
      ['2026-03-02 08:15', ['agents', '14']],
      ['2026-03-02 08:30', ['agents', '14']],
      ['Total', 'interval "Total" is not a time of day'],
    ],
  },
  {
    what: 'staffing: hourly rows with their length, a row off the hours, a sum, a what-if that misses',
    of: { page: 'staffing', keep: 'Interval' },
    fields: { ...kStaffingForm, aht: '180', 'interval-minutes': '60', 'what-if-agents': '13' }, delimiter: '\t',
    file: 'Interval\tcalls\n8:00 AM\t200\n9:00 AM\t200\n10:00 AM\t200\n10:30 AM\t100\n12:00 PM\t200\nSum\t900\n',
    rows: [
      ['8:00 AM', ['meets-target', 'no: service level 79.559 % < 80 %']],
      ['9:00 AM', ['agents', '13']],
      ['10:00 AM', ['traffic', '10.000']],
      ['10:30 AM', 'Interval "10:30 AM" is 30 minutes after "10:00 AM", but intervals are 60 minutes long'],
      ['12:00 PM', ['traffic', '10.000']],
      ['Sum', 'Interval "Sum" is not a time of day'],
    ],
  },
];

// The words zandrel-cli needs for the same job: its page and command, the
// kept columns, the form's fields as options, the reading options, the
// input's delimiter.
function cliWords({ of, fields, delimiter, options = {} }) {
  const words = [of.page, ...(of.command ? [of.command] : []), '--csv',
    ...(of.keep ? [`--keep=${of.keep}`] : []),
    ...Object.entries(fields).map(([name, text]) => `--${name}=${text}`)];
  if (options.decimalComma) words.push('--decimal-comma');
  if (options.decimalPoint) words.push('--decimal-point');
  const written = of.delimiter ?? ',';
  if (written !== ',' || delimiter !== ',') words.push(`--delimiter=${delimiter}`);
  return words;
}

test('real-file shapes: each row gives its error or its result, the table goes on, bytes as zandrel-cli', () => {
  for (const shape of kFiles) {
    const save = kSaved[shape.saved ?? 'latin1'];
    const bytes = save(shape.file);
    const table = csvTable(shape.of, shape.fields, shape.delimiter, bytes, shape.options);
    const written = shape.of.delimiter ?? ',';
    const [header, ...rows] = parseCsv(table, written);
    // A row gives its error, or (where a result is expected) that output.
    const gives = (row, i) => {
      const expected = shape.rows[i]?.[1];
      const output = Array.isArray(expected) ? expected[0] : null;
      return [row[0], output && row.at(-1) === '' ? [output, row[header.indexOf(output)]] : row.at(-1)];
    };
    assert.deepEqual(rows.map(gives), shape.rows, shape.what);
    // zandrel-cli reads the tabs of a paste with --delimiter and writes
    // them too; the page writes commas, so its bytes are zandrel-cli's from
    // the same rows with commas.
    const cliBytes = shape.delimiter === '\t' ? save(shape.file.replaceAll('\t', ',')) : bytes;
    const native = runCli(cli, cliWords({ ...shape, delimiter: shape.delimiter === '\t' ? ',' : shape.delimiter }), cliBytes);
    assert.ok(table.equals(native.stdout), `${shape.what}: differs from zandrel-cli\n${table}\n${native.stdout}`);
    // A marked file's download opens in a spreadsheet as UTF-8; no other has a mark.
    assert.equal(table.subarray(0, 3).equals(Buffer.from(kUtf8Mark)), shape.saved !== undefined, shape.what);
    const failed = shape.rows.filter(([, gives]) => typeof gives === 'string').length;
    assert.equal(native.status, failed > 0 ? 1 : 0);
    const skipped = shape.skipped ? `zandrel-cli: skipped ${shape.skipped} empty rows at the end of the input\n` : '';
    assert.equal(native.stderr.toString(),
      skipped + (failed > 0 ? `zandrel-cli: ${failed} of ${shape.rows.length} rows have errors\n` : ''));
  }
});

// zandrel-cli's message, and planCsvTable's in the module's words (the
// options named by their keys).
test('a refused header gives zandrel-cli\'s message, and the module\'s words for it', () => {
  const kHint = '(--rename maps a column to one, --keep carries it unchanged)';
  const kWordsHint = '(rename maps a column to one, keep carries it unchanged)';
  const cases = [
    [{ page: 'erlang-b', command: 'lines' }, { desired: '1' }, 'traffic,lines\n10,15\n',
      'CSV header: lines is what erlang-b lines computes: rename the column, or keep it with --keep lines',
      'CSV header: lines is what erlang-b lines computes: rename the column, or keep it with keep lines'],
    [{ page: 'erlang-b', command: 'lines' }, { desired: '1' }, 'traffic,Lines (kept)\n10,15\n',
      `CSV header: erlang-b has no field "Lines (kept)"; erlang-b lines reads desired, traffic ${kHint}`,
      `CSV header: erlang-b has no field "Lines (kept)"; erlang-b lines reads desired, traffic ${kWordsHint}`],
    [{ page: 'erlang-b', command: 'blocking' }, { lines: '5' }, 'Trafic\n10\n',
      `CSV header: erlang-b has no field "Trafic"; erlang-b blocking reads traffic, lines ${kHint}`,
      `CSV header: erlang-b has no field "Trafic"; erlang-b blocking reads traffic, lines ${kWordsHint}`],
    [{ page: 'staffing' }, {}, 'calls\n100\n',
      'staffing needs --aht, --service-level and --answer-within, or columns of those names',
      'staffing needs aht, service-level and answer-within, or columns of those names'],
    [{ page: 'staffing' }, { aht: '180', 'service-level': '80' }, 'calls,answer within (sec),AHT (sec)\n100,20,180\n',
      'CSV header: "AHT (sec)" is also given as --aht', ''],
  ];
  for (const [of, fields, file, reason, words] of cases) {
    const bytes = Buffer.from(file, 'latin1');
    const native = runCli(cli, cliWords({ of, fields, delimiter: ',' }), bytes);
    assert.equal(native.status, 2, file);
    const command = of.command ? ` ${of.command}` : '';
    assert.equal(native.stderr.toString(), `zandrel-cli: ${reason}\nTry 'zandrel-cli ${of.page}${command} --help'.\n`);
    if (reason.includes('also given')) continue;  // the form's aht gives way to the column
    assert.throws(() => zandrel.planCsvTable(of, fields, ',', bytes), { message: words }, file);
  }
  // Where the table has the column, the form's field gives way to it.
  const bytes = Buffer.from('calls,answer within (sec),AHT (sec)\n100,20,180\n');
  const table = csvTable({ page: 'staffing' }, { aht: '240', 'service-level': '80' }, ',', bytes);
  const native = runCli(cli, ['staffing', '--csv', '--service-level=80'], bytes);
  assert.equal(native.status, 0);
  assert.ok(table.equals(native.stdout), `${table}`);
});

// Files whose times step otherwise than the interval is long: the page
// refuses the table in its form's words, zandrel-cli with its option, both
// before any row.
test('quarter-hour and hourly files read as half hours are refused, naming both lengths', () => {
  const day = (minutes, calls, time = (m) => `${String(Math.floor(m / 60)).padStart(2, '0')}:${String(m % 60).padStart(2, '0')}`) =>
    `interval,calls\n${[0, 1, 2, 3].map((i) => `${time(480 + i * minutes)},${calls}`).join('\n')}\n`;
  const cases = [
    { what: 'quarter hours', file: day(15, 50), fields: {}, step: '15', length: '30' },
    { what: 'hours', file: day(60, 200), fields: {}, step: '60', length: '30' },
    { what: 'hours given as 15 minutes', file: day(60, 200), fields: { 'interval-minutes': '15' }, step: '60', length: '15' },
    { what: 'quarter hours with dates', file: day(15, 50, (m) => `02/03/2026 ${Math.floor(m / 60)}:${String(m % 60).padStart(2, '0')}`),
      fields: {}, step: '15', length: '30' },
  ];
  for (const c of cases) {
    const fields = { ...kStaffingForm, aht: '180', ...c.fields };
    assert.throws(() => zandrel.planCsvTable({ page: 'staffing', keep: 'interval' }, fields, ',', Buffer.from(c.file)),
      { message: `The interval column steps by ${c.step} minutes, but intervals are ${c.length} minutes long: ` +
        `set Interval (min) to ${c.step}.` }, c.what);
    const native = runCli(cli, cliWords({ of: { page: 'staffing', keep: 'interval' }, fields, delimiter: ',' }),
      Buffer.from(c.file));
    assert.equal(native.status, 2, c.what);
    assert.equal(native.stdout.length, 0, c.what);
    assert.equal(native.stderr.toString(), `zandrel-cli: the interval column steps by ${c.step} minutes, but intervals ` +
      `are ${c.length} minutes long: give --interval-minutes ${c.step}\nTry 'zandrel-cli staffing --help'.\n`, c.what);
    // Given the step, the same file is staffed: 50 calls a quarter hour
    // (200 an hour) at 180 s are 10 erl and 14 agents.
    const [header, ...rows] = parseCsv(csvTable({ page: 'staffing', keep: 'interval' },
      { ...fields, 'interval-minutes': c.step }, ',', Buffer.from(c.file)));
    assert.deepEqual(rows.map((row) => [row[header.indexOf('traffic')], row[header.indexOf('agents')]]),
      rows.map(() => ['10.000', '14']), c.what);
  }
});

test('as typed, every row of the same shapes reads as the window reads it', () => {
  const erlangB = pages.findIndex((p) => p.name === 'erlang-b');
  const page = pages[erlangB];
  const id = (name) => page.fields.find((f) => f.name === name).id;
  const blocking = page.commands.find((c) => c.name === 'blocking');
  const texts = ['#N/A', '#DIV/0!', 'TBD', '$1200', '1,234', '3:00', '3m', '-10', ' 10 ', '10abc', '1e1'];
  const file = `traffic\n${texts.map((t) => (t.includes(',') ? `"${t}"` : t)).join('\n')}\n`;
  const table = csvTable({ page: 'erlang-b', command: 'blocking' }, { lines: '5' }, ',', Buffer.from(file),
    { asTyped: true });
  const [header, ...rows] = parseCsv(table);
  const column = header.indexOf('blocking');
  texts.forEach((text, i) => {
    const calls = zandrel.pressButton(erlangB, blocking.button, { [id('traffic')]: text, [id('lines')]: '5' });
    // The text the window's field holds at the end: the last one set.
    const output = page.outputs.find((o) => o.name === 'blocking').id;
    const window = calls.filter((call) => call.set === output).at(-1)?.text ?? '';
    const message = calls.find((call) => 'error' in call)?.error ?? '';
    assert.deepEqual([rows[i][column], rows[i].at(-1)], [window, message], text);
  });
  const native = runCli(cli, ['erlang-b', 'blocking', '--csv', '--lines=5', '--as-typed'], Buffer.from(file));
  assert.ok(table.equals(native.stdout));
  // And one calculation as typed is the window's too; strictly it is refused.
  const typed = zandrel.runCommand('erlang-b', 'blocking', { traffic: '3m', lines: '5' }, { asTyped: true });
  assert.equal(typed.outputs.blocking, rows[texts.indexOf('3m')][column]);
  assert.equal(zandrel.runCommand('erlang-b', 'blocking', { traffic: '3m', lines: '5' }).error,
    'traffic "3m" is not a number');
});

test('a JS number is the plain decimal text of its shortest digits', () => {
  const cases = [
    [1e-7, '0.0000001'], [3.1e15, '3100000000000000'], [0.1, '0.1'], [-2.5e-8, '-0.000000025'],
    [1e21, '1000000000000000000000'], [123.456, '123.456'], [-0, '0'], [0.30000000000000004, '0.30000000000000004'],
    [1.5e300, `15${'0'.repeat(299)}`], [1e-308, `0.${'0'.repeat(307)}1`],
  ];
  for (const [value, text] of cases) assert.equal(numberText(value), text, String(value));
  for (const value of [NaN, Infinity, -Infinity, 5e-324, 1.2345e-305]) {
    assert.throws(() => numberText(value), RangeError, String(value));
  }
  assert.throws(() => zandrel.runCommand('erlang-c', 'waiting', { traffic: NaN, lines: 13 }),
    { name: 'RangeError', message: 'traffic: NaN has no decimal text' });
  assert.throws(() => zandrel.planTable('erlang-b', 'lines', 'traffic=1:2:1', { desired: Infinity }),
    { name: 'RangeError', message: 'desired: Infinity has no decimal text' });
});

test('a number on a field without exponent reads as that number: threshold 1e-7 is not 1', () => {
  const fields = { traffic: 10, 'hold-time': 1, 'desired-beyond': 20 };
  const run = (threshold, options) =>
    zandrel.runCommand('erlang-c', 'lines-for-wait-beyond', { ...fields, threshold }, options);
  assert.deepEqual(run(1e-7), run('0.0000001'));
  assert.deepEqual(run(1e-7, { asTyped: true }), run('0.0000001', { asTyped: true }));
  // The text "1e-7" is refused strictly, and read as 1 as typed.
  assert.equal(run('1e-7').error, 'threshold "1e-7" is not a number without exponent');
  assert.deepEqual(run('1e-7', { asTyped: true }), run(1));
  assert.notDeepEqual(run(1e-7).outputs, run(1).outputs);
  // In a table the numbers are the same texts as zandrel-cli's options.
  const rows = zandrel.planTable('erlang-c', 'lines-for-wait-beyond', 'traffic=10:12:1',
    { 'hold-time': 1, threshold: 1e-7, 'desired-beyond': 20 });
  const native = runCli(cli, ['erlang-c', 'lines-for-wait-beyond', '--sweep=traffic=10:12:1', '--hold-time=1',
    '--threshold=0.0000001', '--desired-beyond=20']);
  assert.ok(Buffer.from(zandrel.tableRows(0, rows)).equals(native.stdout));
});

// A sweep writes each value as a text its field reads back, as zandrel-cli
// does (plain decimals where the reader takes no exponent), and refuses a
// range with a value beyond the reader's limits with zandrel-cli's reason.
test('a sweep\'s value texts and its refused ranges are zandrel-cli\'s', () => {
  const fields = { traffic: '10', 'hold-time': '1', 'desired-beyond': '20' };
  const options = Object.entries(fields).map(([name, text]) => `--${name}=${text}`);
  for (const sweep of ['threshold=0:0.000001:0.0000002', 'threshold=1e15:4e15:1e15', 'traffic=1e-7:5e-7:1e-7',
    'threshold=0:1e-300:1e-301', 'threshold=-1e-300:1e-300:3e-301']) {
    const [name] = sweep.split('=');
    const given = Object.fromEntries(Object.entries(fields).filter(([field]) => field !== name));
    const native = runCli(cli, ['erlang-c', 'lines-for-wait-beyond', `--sweep=${sweep}`,
      ...options.filter((option) => !option.startsWith(`--${name}=`)), ...(name === 'traffic' ? ['--threshold=20'] : [])]);
    if (native.status === 2) {
      // zandrel-cli's reason, the sweep named as planTable's argument.
      const reason = native.stderr.toString().split('\n')[0].replace(/^zandrel-cli: --sweep /, 'sweep ');
      assert.throws(() => zandrel.planTable('erlang-c', 'lines-for-wait-beyond', sweep, given),
        (error) => error.message === reason, sweep);
      continue;
    }
    const rows = zandrel.planTable('erlang-c', 'lines-for-wait-beyond', sweep,
      name === 'traffic' ? { ...given, threshold: '20' } : given);
    assert.ok(Buffer.from(zandrel.tableRows(0, rows)).equals(native.stdout), sweep);
  }
});

test('reading options: only asTyped, decimalComma and decimalPoint, true or false, one decimal sign', () => {
  assert.throws(() => zandrel.runCommand('erlang-b', 'lines', { traffic: '10', desired: '1' }, { astyped: true }),
    { name: 'TypeError', message: 'unknown option "astyped"; the options are asTyped, decimalComma, decimalPoint' });
  assert.throws(() => zandrel.runCommand('erlang-b', 'lines', { traffic: '10', desired: '1' },
    { decimalComma: true, decimalPoint: true }),
  { name: 'TypeError', message: 'only one of decimalComma and decimalPoint may be true' });
  assert.throws(() => zandrel.planCsvTable({ page: 'erlang-b', command: 'lines' }, {}, ',', 'traffic\n1\n', { asTyped: 1 }),
    { name: 'TypeError', message: 'option asTyped is true or false, not 1' });
  assert.deepEqual(zandrel.runCommand('erlang-b', 'lines', { traffic: '10', desired: '1' }, { asTyped: false }),
    zandrel.runCommand('erlang-b', 'lines', { traffic: '10', desired: '1' }));
});

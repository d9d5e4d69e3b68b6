// zandrel.mjs against the native zandrel-cli of the same sources: seeded
// random field texts on every command of every page, each row once through
// runCommand and once through `zandrel-cli PAGE COMMAND --csv`, compared cell
// for cell as bytes. Any difference fails with the texts that made it. As
// typed ({asTyped: true}, --as-typed) the rows are the window's readings;
// strictly, the refusals of both.
//
//   ZANDREL_SITE=build/web/site ZANDREL_NATIVE_CLI=build/native/cli/zandrel-cli \
//     node --test tests/web/exactness.test.mjs
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

import { cliPath, csvTable, expectedRecord, parseCsv, runCli } from './native_cli.mjs';
import { anyText, fieldText, seededRandom } from './random_texts.mjs';

const site = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel, runCommand } = await import(pathToFileURL(join(site, 'zandrel.mjs')));
const zandrel = await loadZandrel();
const { pages } = zandrel.pageTables();
const cli = cliPath();

const kRowsPerPage = 20000;

function outputNames(page, command) {
  return page.outputs.filter((o) => command.writes.includes(o.id)).map((o) => o.name);
}

// zandrel-cli's exit status for a table it wrote: 1 when any row carries an
// error.
const exitStatusOf = (records) => (records.slice(1).some((record) => record.at(-1) !== '') ? 1 : 0);

// Runs rows of texts (one per page field) both ways, as typed unless options
// say otherwise; returns the differences. As typed the CSV holds the
// Windows-1252 bytes the window would get; strictly, UTF-8, as a command
// line gives zandrel-cli --json the texts that runCommand quotes.
function compareRows(page, command, allRows, options = { asTyped: true }) {
  // A record of nothing but blanks is no row to zandrel-cli ("the row is
  // empty"), a table's own refusal that runCommand, without rows, has not.
  const rows = allRows.filter((texts) => texts.some((text) => !/^[ \t]*$/.test(text)));
  const header = page.fields.map((f) => f.name);
  const encoding = options.asTyped ? 'ansi' : 'utf8';
  const words = [...(options.asTyped ? ['--as-typed'] : []), ...(options.decimalComma ? ['--decimal-comma'] : [])];
  // A column named like an output is kept beside it (zandrel-cli refuses it
  // otherwise), and the command does not read it.
  const names = outputNames(page, command);
  const kept = header.filter((n) => names.includes(n));
  if (kept.length > 0) words.push(`--keep=${kept.join(',')}`);
  const run = runCli(cli, [page.name, command.name, '--csv', ...words], csvTable(zandrel, header, rows, encoding));
  const records = parseCsv(run.stdout);
  assert.equal(run.status, exitStatusOf(records), run.stderr.toString());
  assert.equal(records.length, rows.length + 1);
  assert.deepEqual(records[0], [...header.map((n) => (kept.includes(n) ? `${n} (kept)` : n)), ...names, 'error']);
  const differences = [];
  rows.forEach((texts, i) => {
    // As typed, a field left out is empty, as an empty column is; strictly,
    // one left out is a usage error, so every column is given.
    const fields = {};
    texts.forEach((text, k) => {
      if (text !== '' || i % 2 || !options.asTyped) fields[header[k]] = text;
    });
    const result = zandrel.runCommand(page.name, command.name, fields, options);
    const expected = expectedRecord(zandrel, header, names, texts, result, encoding);
    if (JSON.stringify(expected) !== JSON.stringify(records[i + 1])) {
      differences.push({ fields, wasm: expected, native: records[i + 1] });
    }
  });
  return differences;
}

for (const [pageIndex, page] of pages.entries()) {
  test(`${page.name}: ${kRowsPerPage} random typings, WebAssembly and native agree`, () => {
    const random = seededRandom(0x5eed + pageIndex);
    const perCommand = Math.ceil(kRowsPerPage / page.commands.length);
    for (const command of page.commands) {
      const rows = [];
      for (let i = 0; i < perCommand; ++i) {
        rows.push(page.fields.map(() => (random() < 0.1 ? '' : fieldText(random))));
      }
      const differences = compareRows(page, command, rows);
      assert.deepEqual(differences.slice(0, 3), [], `${command.name}: ${differences.length} rows differ`);
    }
  });
}

test('strictly, with and without a decimal comma: the same refusals and texts as zandrel-cli', () => {
  const random = seededRandom(0x57c7);
  for (const page of pages) {
    for (const command of page.commands) {
      for (const decimalComma of [false, true]) {
        const rows = [];
        for (let i = 0; i < 1500; ++i) {
          rows.push(page.fields.map(() => (random() < 0.05 ? '' : fieldText(random))));
        }
        const differences = compareRows(page, command, rows, { decimalComma });
        assert.deepEqual(differences.slice(0, 3), [], `${page.name} ${command.name}: ${differences.length} rows differ`);
      }
    }
  }
});

test('any Unicode, controls and lone surrogates: native texts, no exception', () => {
  const random = seededRandom(0xa11);
  for (const page of pages) {
    for (const command of page.commands) {
      const rows = [];
      for (let i = 0; i < 400; ++i) rows.push(page.fields.map(() => anyText(random)));
      const differences = compareRows(page, command, rows);
      assert.deepEqual(differences.slice(0, 3), [], `${page.name} ${command.name}`);
    }
  }
});

test('a 1 MB text in each field, under each command that reads it: native texts', () => {
  const random = seededRandom(0x1e6);
  const bigTexts = [
    '9'.repeat(1_000_000),
    `1.${'0'.repeat(999_998)}`,
    Array.from({ length: 100_000 }, () => fieldText(random)).join('').slice(0, 1_000_000),
  ];
  for (const page of pages) {
    for (const [c, command] of page.commands.entries()) {
      const rows = [];
      for (const [k, field] of page.fields.entries()) {
        if (!command.reads.includes(field.id)) continue;
        const big = bigTexts[(k + c) % bigTexts.length];
        rows.push(page.fields.map((other) => (other === field ? big : fieldText(random))));
      }
      assert.deepEqual(compareRows(page, command, rows).length, 0, `${page.name} ${command.name}`);
    }
  }
});

// Staffing: a planner's texts (and now and then any typing) per input, each
// row through runCommand and through zandrel-cli staffing --csv.
test('staffing: random intervals, WebAssembly and native agree', () => {
  const { staffing } = zandrel.pageTables();
  const random = seededRandom(0x57af);
  const pick = (...texts) => texts[Math.floor(random() * texts.length)];
  const whole = (limit) => String(Math.floor(random() * limit));
  const planner = {
    calls: () => pick(whole(400), whole(5000), '0', '1e6', String(random() * 100)),
    'interval-minutes': () => pick('', '15', '30', '60'),
    aht: () => pick(whole(600), '180', String(30 + random() * 500)),
    'service-level': () => pick('80', '90', whole(100), '99.9', String(random() * 100)),
    'answer-within': () => pick('20', '0', whole(120)),
    'max-occupancy': () => pick('', '', '85', whole(101)),
    shrinkage: () => pick('', '', '30', whole(100)),
    patience: () => pick('', '', '', '120', '0', whole(600), '1e9'),
    'max-abandoned': () => pick('', '', '', '5', whole(100)),
    'asa-target': () => pick('', '', '', '20', whole(60)),
    'what-if-agents': () => pick('', '', '', '', whole(40), '0'),
    'service-level-of': () => pick('', '', '', 'offered', 'answered', 'served'),
    'short-abandon': () => pick('', '', '', '5', whole(30)),
    // The risk figures simulate each row; their own tests hold them, so a
    // row here asks for none and stays quick.
    risk: () => pick('', '', '', '0'),
    replications: () => pick('', '', '200'),
    seed: () => pick('', '', '3'),
    confidence: () => '',
  };
  const header = staffing.fields.map((f) => f.name);
  const names = staffing.outputs.map((o) => o.name);
  const rows = [];
  for (let i = 0; i < 3000; ++i) {
    rows.push(header.map((name) => (random() < 0.05 ? fieldText(random) : planner[name]())));
  }
  const run = runCli(cli, ['staffing', '--csv', '--as-typed'], csvTable(zandrel, header, rows));
  const records = parseCsv(run.stdout);
  assert.equal(run.status, exitStatusOf(records), run.stderr.toString());
  assert.deepEqual(records[0], [...header, ...names, 'error']);
  const differences = [];
  rows.forEach((texts, i) => {
    const fields = Object.fromEntries(header.map((name, k) => [name, texts[k]]));
    const result = zandrel.runCommand('staffing', 'staffing', fields, { asTyped: true });
    const expected = expectedRecord(zandrel, header, names, texts, result);
    if (JSON.stringify(expected) !== JSON.stringify(records[i + 1])) {
      differences.push({ fields, wasm: expected, native: records[i + 1] });
    }
  });
  assert.deepEqual(differences.slice(0, 3), [], `${differences.length} rows differ`);
});

// A message of the module's own: one line, naming no zandrel-cli syntax.
const kModuleWords = /^(?!.*zandrel-cli)(?!.*(^| )--\w)(?!.*Try ')[^\n]+$/;

// The object of --json itself, at the README's inputs, at messages and at
// refusals, strictly (the default), as typed and with a decimal comma; where
// zandrel-cli stops with a usage error, runCommand throws (in its own words:
// messages.test.mjs).
const kJsonCases = [
  ['erlang-b', 'lines', { traffic: '10', desired: '1' }],
  ['erlang-b', 'blocking', { traffic: '10', lines: '15' }],
  ['erlang-b', 'blocking', { traffic: '1e19', lines: '5' }],
  ['erlang-b', 'traffic', { lines: '18', desired: '1' }],
  ['extended-erlang-b', 'blocking', { traffic: '10', lines: '15', recall: '150' }],
  ['extended-erlang-b', 'lines', { traffic: '100', desired: '5', recall: '50' }],
  ['erlang-c', 'wait-time', { traffic: '10', lines: '13', 'hold-time': '180' }],
  ['erlang-c', 'lines-for-wait-beyond', { traffic: '10', 'hold-time': '180', threshold: '20', 'desired-beyond': '20' }],
  ['erlang-c', 'waiting', {}],
  ['erlang-b', 'blocking', { traffic: '10' }],
  ['erlang-b', 'lines', { traffic: '#N/A', desired: '1' }],
  ['erlang-b', 'lines', { traffic: ' 10 ', desired: '\t1' }],
  ['erlang-b', 'blocking', { traffic: '-10', lines: '5' }],
  ['erlang-b', 'blocking', { traffic: '10,5', lines: '15' }],
  ['erlang-b', 'blocking', { traffic: '1.234', lines: '15' }],
  ['erlang-c', 'lines-for-wait-beyond', { traffic: '10', 'hold-time': '1', threshold: '1e-7', 'desired-beyond': '20' }],
  ['erlang-c', 'waiting', { traffic: 'é5', lines: '' }],
  ['staffing', 'staffing', { calls: '100', aht: '3m', 'service-level': '80', 'answer-within': '20' }],
  ['staffing', 'staffing', { calls: '', aht: '180', 'service-level': '80', 'answer-within': '20', shrinkage: '' }],
  ['staffing', 'staffing', { calls: '100', 'interval-minutes': '15', aht: '180', 'service-level': '80', 'answer-within': '20' }],
  // The service level's word under each reading: passed on whole (blanks
  // aside), checked by the command, refused in its own words.
  ...['answered', ' answered\t', 'served', 'Answered', '1', 'offered'].map((word) => ['staffing', 'staffing',
    { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20', patience: '120', 'service-level-of': word,
      'short-abandon': '5', 'what-if-agents': '11' }]),
];

test('runCommand gives the object zandrel-cli --json prints, under each reading', async () => {
  const readings = [[{}, []], [{ asTyped: true }, ['--as-typed']], [{ decimalComma: true }, ['--decimal-comma']]];
  for (const [page, command, fields] of kJsonCases) {
    for (const [options, words] of readings) {
      const args = [page, ...(page === 'staffing' ? [] : [command]),
        ...Object.entries(fields).map(([n, t]) => `--${n}=${t}`), '--json', ...words];
      const native = runCli(cli, args);
      if (native.status === 2) {
        await assert.rejects(runCommand(page, command, fields, options), (error) => {
          assert.match(error.message, kModuleWords, args.join(' '));
          return true;
        });
        continue;
      }
      assert.deepEqual(await runCommand(page, command, fields, options),
        JSON.parse(native.stdout.toString('utf8')), args.join(' '));
    }
  }
  assert.deepEqual(await runCommand('erlang-b', 'lines', { traffic: '10', desired: '1' }),
    { outputs: { blocking: '0.714', lines: '18' }, error: null, focus: 'traffic' });
});

test('unknown names throw where zandrel-cli stops, in the module\'s words', async () => {
  const cases = [
    [['erlang-x', 'lines', {}], ['erlang-x', 'lines']],
    [['', 'lines', {}], ['', 'lines']],
    [['erlang-b', 'wait-time', {}], ['erlang-b', 'wait-time']],
    [['erlang-b', 'lines', { recall: '5' }], ['erlang-b', 'lines', '--recall=5']],
    [['erlang-c', 'waiting', { traffic: '1', Traffic: '2' }], ['erlang-c', 'waiting', '--traffic=1', '--Traffic=2']],
    [['extended-erlang-b', 'blocking', { 'trafic': '1' }], ['extended-erlang-b', 'blocking', '--trafic=1']],
  ];
  for (const [[page, command, fields], args] of cases) {
    const native = runCli(cli, args);
    assert.equal(native.status, 2);
    await assert.rejects(runCommand(page, command, fields), (error) => {
      assert.ok(error instanceof Error);
      assert.match(error.message, kModuleWords);
      // The reason is zandrel-cli's, the names quoted the same.
      const reason = native.stderr.toString('utf8').split('\n')[0].replace(/^zandrel-cli: /, '');
      assert.ok(error.message.startsWith(reason.replace(/ --(\S+)$/, ' "$1"')), `${error.message} / ${reason}`);
      return true;
    });
  }
});

test('texts reach the commands in Windows-1252 and come back decoded', () => {
  const cases = [
    ['3.5', [0x33, 0x2e, 0x35]],
    ['€é', [0x80, 0xe9]],
    ['\u0081\u008d\u008f\u0090\u009d', [0x81, 0x8d, 0x8f, 0x90, 0x9d]],
    ['\u0080', [0x3f]],
    ['中😀', [0x3f, 0x3f]],
    ['\ud800x', [0x3f, 0x78]],
    ['\u0000', [0x00]],
    ['ÿŸ', [0xff, 0x9f]],
  ];
  for (const [text, bytes] of cases) assert.deepEqual([...zandrel.toAnsi(text)], bytes, text);
  const all = Array.from({ length: 256 }, (_, i) => i);
  assert.deepEqual([...zandrel.toAnsi(zandrel.fromAnsi(all))], all);
});

// The browser's note beside a field read in part (readText) takes a text
// whole exactly where strict reading takes it, with each reader a command
// reads a field by. The fields read before it hold "5", those after it "x",
// so a text taken whole is refused there, before the command runs.
// Whether strict reading takes a text as a number: where readText takes it
// whole, but for its own rules beside the reader's grammar: a percent sign in
// a percent field and a duration in staffing's times are taken, an exponent
// that is no whole number and a "&H" or "&O" number with an exponent are not.
function strictlyANumber(page, field, reader, text) {
  const trimmed = text.replace(/^[ \t]+|[ \t]+$/g, '');
  if (field.label.includes('%') && trimmed.endsWith('%')) {
    const number = trimmed.slice(0, -1).replace(/[ \t]+$/, '');
    return number !== '' && strictlyANumber(page, { label: '' }, reader, number);
  }
  if (page.name === 'staffing' && ['aht', 'answer-within', 'patience', 'asa-target'].includes(field.name) &&
    /^(\d{1,9}:[0-5]\d|\d{1,9}):[0-5]\d(\.\d+)?$/.test(trimmed)) {
    return true;
  }
  if (!zandrel.readText(reader, text).whole) return false;
  const e = trimmed.search(/[eE]/);
  return reader !== 'quantity' || e < 0 || !(trimmed.slice(e).includes('.') || trimmed.slice(0, e).includes('&'));
}

// A word field's reader reads no number and takes any text whole: the
// command checks the word (staffing's service-level-of, whose words the
// tables list). An unknown reader is named.
test('readText: a word is taken whole as no number; the readers are named', () => {
  for (const text of ['answered', 'served', '10,5', ' 1e3', '']) {
    const { whole, value } = zandrel.readText('word', text);
    assert.deepEqual([whole, Number.isNaN(value)], [true, true], text);
  }
  assert.throws(() => zandrel.readText('words', 'x'), /^TypeError: unknown reader "words"; the readers are quantity, plain, word$/);
  const { staffing } = zandrel.pageTables();
  assert.deepEqual(staffing.fields.filter((f) => f.words.length > 0).map((f) => [f.name, f.words]),
    [['service-level-of', ['offered', 'answered']]]);
});

test('readText takes a text whole where strict reading does, for every reader of every field', () => {
  const random = seededRandom(0x4ead);
  for (const page of pages) {
    for (const command of page.commands) {
      command.reads.forEach((id, i) => {
        const field = page.fields.find((f) => f.id === id);
        const reader = command.readers[i];
        const fields = Object.fromEntries(command.reads.map((other, k) =>
          [page.fields.find((f) => f.id === other).name, k < i ? '5' : 'x']));
        const refusal = ` is not a number${reader === 'plain' ? ' without exponent' : ''}`;
        for (let k = 0; k < 200; ++k) {
          const text = k % 4 ? fieldText(random) : anyText(random);
          if (/^[ \t]*$/.test(text)) continue;
          const result = zandrel.runCommand(page.name, command.name, { ...fields, [field.name]: text });
          const refused = result.focus === field.name && result.error !== null && result.error.startsWith(`${field.name} `) && result.error.endsWith(refusal);
          assert.equal(strictlyANumber(page, field, reader, text), !refused, `${page.name} ${command.name} ${field.name} ${JSON.stringify(text)}`);
        }
      });
    }
  }
});

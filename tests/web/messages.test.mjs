// zandrel.mjs in its own words: a call it cannot make throws a message that
// names the module's pages, commands, fields (its option keys) and table
// parts, never zandrel-cli's syntax, and an unknown name lists the known
// ones; staffing's one command is 'staffing' or ''.
//
//   ZANDREL_SITE=build/web/site node --test tests/web/messages.test.mjs
import assert from 'node:assert/strict';
import { join, resolve } from 'node:path';
import { test } from 'node:test';
import { pathToFileURL } from 'node:url';

const site = resolve(process.env.ZANDREL_SITE ?? 'build/web/site');
const { loadZandrel, runCommand } = await import(pathToFileURL(join(site, 'zandrel.mjs')));
const zandrel = await loadZandrel();

const staffing = { calls: '100', aht: '180', 'service-level': '80', 'answer-within': '20' };
const toAnsi = (text) => zandrel.toAnsi(text);

// Each call and the message it throws.
const kRefusals = [
  [() => zandrel.runCommand('erlang-x', 'lines', {}),
    'unknown page "erlang-x"; the pages are erlang-b, extended-erlang-b, erlang-c, engset, finite-queue, staffing'],
  [() => zandrel.runCommand('erlang-b', 'wait-time', {}),
    'erlang-b has no command "wait-time"; its commands are blocking, lines, traffic'],
  [() => zandrel.runCommand('erlang-b', 'lines', { recall: '5' }),
    'erlang-b has no field "recall"; its fields are traffic, lines, desired'],
  [() => zandrel.runCommand('erlang-b', 'lines', { '--traffic': '5' }),
    'erlang-b has no field "--traffic"; its fields are traffic, lines, desired'],
  [() => zandrel.runCommand('erlang-b', 'lines', { traffic: '10' }), 'erlang-b needs desired'],
  [() => zandrel.runCommand('erlang-c', 'waiting', {}), 'erlang-c needs traffic and lines'],
  [() => zandrel.runCommand('staffing', 'agents', staffing),
    'staffing has no command "agents"; its one command is staffing, or ""'],
  [() => zandrel.runCommand('staffing', '', { ...staffing, interval: '00:30' }),
    'staffing has no field "interval"; an interval\'s length is interval-minutes'],
  [() => zandrel.runCommand('staffing', 'staffing', { aht: '180' }),
    'staffing needs calls, service-level and answer-within'],
  [() => zandrel.planTable('erlang-b', 'lines', 'traffic=1:3:1', {}), 'erlang-b needs desired'],
  [() => zandrel.planTable('erlang-b', 'lines', 'traffic=1:3:0', { desired: '1' }), 'sweep STEP must not be 0'],
  [() => zandrel.planTable('erlang-b', 'lines', 'traffic', { desired: '1' }), 'sweep needs NAME=FROM:TO:STEP'],
  [() => zandrel.planTable('erlang-b', 'lines', 'traffic=1:3:1', { traffic: '2', desired: '1' }),
    'traffic is given and also swept'],
  [() => zandrel.planTable('erlang-b', 'lines', 'recall=1:3:1', { desired: '1' }),
    'erlang-b has no field "recall" to sweep'],
  [() => zandrel.planTable('staffing', 'staffing', 'service-level-of=1:2:1', staffing),
    'staffing reads "service-level-of" as a word, not a number; it cannot be swept'],
  [() => zandrel.planCsvTable({ page: 'staffing', keep: 'queue' }, staffing, ',', toAnsi('calls\n5\n')),
    'keep queue: the CSV header has no such column'],
  [() => zandrel.planCsvTable({ page: 'staffing', keep: 'a,,b' }, staffing, ',', toAnsi('calls\n5\n')),
    'keep needs NAME[,NAME...]'],
  [() => zandrel.planCsvTable({ page: 'staffing' }, { aht: '180' }, ',', toAnsi('date,calls\n1,5\n')),
    'CSV header: staffing has no field "date"; staffing reads calls, interval-minutes, aht, service-level, ' +
    'answer-within, max-occupancy, shrinkage, patience, max-abandoned, asa-target, what-if-agents, service-level-of, short-abandon, ' +
    'risk, replications, seed, confidence (rename maps a column to one, keep carries it unchanged)'],
  [() => zandrel.planCsvTable({ page: 'staffing', keep: 'interval' }, { aht: '180' }, ',', toAnsi('interval\n00:00\n')),
    'staffing needs calls, service-level and answer-within, or columns of those names'],
  [() => zandrel.planCsvTable({ page: 'staffing' }, staffing, ',', toAnsi('')),
    'CSV input is empty; its first row must name fields'],
];

test('a call the module cannot make throws its own words', () => {
  for (const [call, message] of kRefusals) {
    assert.throws(call, (error) => {
      assert.ok(error instanceof Error);
      assert.equal(error.message, message);
      return true;
    }, message);
  }
});

// The problem beside the message: what the page words with the field's label.
test('a refusal carries its problem as a value', () => {
  const refused = zandrel.runCommand('staffing', '', { ...staffing, aht: '3m' });
  assert.equal(refused.error, 'aht "3m" is not a number');
  assert.deepEqual(refused.problem, { kind: 'not-a-number', field: 'aht', part: null, text: '3m',
    labelled: 'AHT (sec) "3m" is not a number' });
  assert.equal(Object.keys(refused).includes('problem'), false);
  assert.equal(zandrel.runCommand('staffing', '', { ...staffing, calls: '' }).problem.labelled, 'Calls is empty');
  assert.throws(() => zandrel.planTable('erlang-b', 'lines', 'traffic=::1', { desired: '1' }), (error) => {
    assert.deepEqual([error.message, error.problem.part, error.problem.labelled],
      ['sweep FROM "" is not a finite decimal number', 'from', 'From is empty']);
    return true;
  });
  assert.throws(() => zandrel.planTable('staffing', '', 'service-level-of=1:2:1', staffing), (error) => {
    assert.deepEqual([error.problem.kind, error.problem.field, error.problem.part],
      ['sweep-word-field', 'service-level-of', null]);
    return true;
  });
  assert.throws(() => zandrel.runCommand('erlang-b', 'blocking', { traffic: '10' }), (error) => {
    assert.deepEqual([error.problem.field, error.problem.labelled], ['lines', 'Lines:n is empty']);
    return true;
  });
});

test('runCommand throws the same words as the awaited call', async () => {
  await assert.rejects(runCommand('erlang-b', 'blocking', { traffic: '10' }),
    { name: 'Error', message: 'erlang-b needs lines' });
});

test('a table that ends at a record it cannot read says why in the module\'s words', () => {
  assert.equal(zandrel.planCsvTable({ page: 'staffing' }, staffing, ',', toAnsi('calls\n5\n"6\n')), 1);
  const piece = zandrel.csvTableRows(10);
  assert.deepEqual([piece.done, piece.message], [true, 'CSV input, line 3: unclosed quote']);
});

test('staffing runs as command \'staffing\' or \'\', under each reading', () => {
  for (const options of [{}, { asTyped: true }, { decimalComma: true }]) {
    const named = zandrel.runCommand('staffing', 'staffing', staffing, options);
    assert.equal(named.outputs.agents, '14');
    assert.deepEqual(zandrel.runCommand('staffing', '', staffing, options), named);
  }
  assert.equal(zandrel.planCsvTable({ page: 'staffing', command: 'staffing' }, staffing, ',', toAnsi('calls\n5\n')), 1);
});

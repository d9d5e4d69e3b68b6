// The build's joining of the site's modules (web/bundle_site.mjs): the
// script runs the modules in the order of their imports, each with the
// names it imports, and calls the entry's start with its own text; what it
// cannot join stops the build, naming the file.
//
//   node --test tests/web/bundle.test.mjs
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';
import vm from 'node:vm';

import { bundleSite } from '../../web/bundle_site.mjs';

// A folder of modules by name; bundles from main.js.
function bundleOf(files, aliases = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'zandrel-bundle-'));
  try {
    for (const [name, text] of Object.entries(files)) writeFileSync(join(dir, name), text);
    const resolved = Object.fromEntries(Object.entries(aliases).map(([name, file]) => [name, join(dir, file)]));
    return bundleSite(join(dir, 'main.js'), resolved);
  } catch (error) {
    throw new Error(error.message.replace(`${dir}/`, ''));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// Runs a script as a browser would (self.location.href given) and gives
// what its start received.
function run(script) {
  const context = { self: { location: { href: 'file:///site/index.html' } }, started: null };
  vm.runInNewContext(`${script.replace(/\.start\(/, '.start(globalThis.started = ')}`, context);
  return context;
}

test('modules joined in the order of their imports, with their names, default and renamed', () => {
  const script = bundleOf({
    'main.js': "import { twice as double } from './math.js';\nimport api, { name } from './api.mjs';\n" +
      "export function start(text) { globalThis.result = [double(21), api(), name, typeof text()]; }\n",
    'math.js': 'const kTwo = 2;\nexport function twice(n) { return n * kTwo; }\n',
    'built.mjs': "function make() { return self.location.href; }\nexport const name = 'api';\nexport default make;\n",
  }, { 'api.mjs': 'built.mjs' });
  const context = run(script);
  assert.deepEqual([...context.result], [42, 'file:///site/index.html', 'api', 'string']);
  // The text start receives is the whole script, which a worker runs again.
  assert.match(context.started(), /^\(function zandrelSite\(\) \{/);
  // No module's names leak out of the script.
  assert.equal(context.kTwo, undefined);
  assert.equal(context.twice, undefined);
});

// What the build refuses: [files, the start of its message].
const kRefused = [
  [{ 'main.js': "import { b } from './b.js';\nexport function start() {}\n", 'b.js': "import './main.js';\nexport const b = 1;\n" },
    /main\.js: imports form a cycle/],
  [{ 'main.js': "import { nothing } from './b.js';\nexport function start() {}\n", 'b.js': 'export const b = 1;\n' },
    /main\.js:1: b\.js exports no nothing/],
  [{ 'main.js': "export let changing = 1;\nexport function start() {}\n" }, /main\.js:1: export only functions, classes and consts/],
  [{ 'main.js': "export * from './b.js';\nexport function start() {}\n", 'b.js': 'export const b = 1;\n' }, /main\.js:1: no export \* from/],
  [{ 'main.js': "import x from 'node:fs';\nexport function start() {}\n" }, /is not a file of the site/],
  [{ 'main.js': 'export function begin() {}\n' }, /main\.js exports no start/],
  [{ 'main.js': 'export function start( {\n' }, /main\.js: Unexpected token/],
];

test('what cannot be joined stops the build, naming its file', () => {
  for (const [files, message] of kRefused) assert.throws(() => bundleOf(files), message, JSON.stringify(files));
});

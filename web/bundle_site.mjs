// The site's ES modules joined into one classic script, so that the page
// runs from file:// (where browsers load no module script) and its worker
// can be made from the same text. Each module becomes a function scope of
// its own, its imports the names of the modules before it, its exports the
// object it returns; the entry's start() is called with a function giving
// the whole script's text.
//
//   bundleSite('web/site/main.js', {'zandrel.mjs': 'build/web/web/zandrel.mjs'})
//     -> "(function zandrelSite() { 'use strict'; const module_0 = (() => {
//        ... return { loadZandrel, ... }; })(); ...
//        module_N.start(() => `(${zandrelSite})();`); })();\n"
//
// Only what the site uses is accepted: imports of named, default or
// namespace bindings from './file', `export` before a function, class or
// const, `export { a, b as c }` and `export default name`. Anything else
// (a cycle, `export let`, `export * from`, a file outside the site, an
// import of a name the file does not export) stops the build with its file
// and line.
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { basename, dirname, join, resolve } from 'node:path';

// Debian's acorn (node-acorn), the parser emscripten uses too.
const require = createRequire(import.meta.url);
const acorn = require(process.env.ZANDREL_ACORN ?? '/usr/share/nodejs/acorn/dist/acorn.js');

function fail(file, source, at, what) {
  const line = source.slice(0, at).split('\n').length;
  throw new Error(`${file}:${line}: ${what}`);
}

// The names a declaration after `export` brings.
function declaredNames(file, source, declaration) {
  if (declaration.type === 'FunctionDeclaration' || declaration.type === 'ClassDeclaration') return [declaration.id.name];
  if (declaration.type === 'VariableDeclaration' && declaration.kind === 'const') {
    return declaration.declarations.map((d) => {
      if (d.id.type !== 'Identifier') fail(file, source, d.start, 'export a plain const name');
      return d.id.name;
    });
  }
  return fail(file, source, declaration.start, 'export only functions, classes and consts');
}

export function bundleSite(entry, aliases = {}) {
  const modules = new Map();  // path -> {name, exports: Set, text}
  const visiting = new Set();
  const order = [];

  const resolveFrom = (file, specifier) => {
    if (!specifier.startsWith('./')) throw new Error(`${file}: import "${specifier}" is not a file of the site`);
    const name = specifier.slice(2);
    return aliases[name] ? resolve(aliases[name]) : resolve(join(dirname(file), name));
  };

  function load(file) {
    if (modules.has(file)) return modules.get(file);
    if (visiting.has(file)) throw new Error(`${file}: imports form a cycle`);
    visiting.add(file);
    const source = readFileSync(file, 'utf8').replace(/import\.meta\.url/g, 'self.location.href');
    let tree;
    try {
      tree = acorn.parse(source, { ecmaVersion: 'latest', sourceType: 'module' });
    } catch (error) {
      throw new Error(`${file}: ${error.message}`);
    }
    const edits = [];  // [start, end, text]
    const exported = new Map();  // exported name -> local name
    for (const node of tree.body) {
      if (node.type === 'ImportDeclaration') {
        const from = load(resolveFrom(file, node.source.value));
        const parts = [];
        for (const s of node.specifiers) {
          if (s.type === 'ImportNamespaceSpecifier') {
            edits.push([node.start, node.start, `const ${s.local.name} = ${from.name};\n`]);
            continue;
          }
          const imported = s.type === 'ImportDefaultSpecifier' ? 'default' : s.imported.name;
          if (!from.exports.has(imported)) fail(file, source, s.start, `${basename(from.file)} exports no ${imported}`);
          parts.push(imported === s.local.name ? imported : `${imported}: ${s.local.name}`);
        }
        edits.push([node.start, node.end, parts.length ? `const { ${parts.join(', ')} } = ${from.name};` : '']);
      } else if (node.type === 'ExportNamedDeclaration') {
        if (node.source) fail(file, source, node.start, 'no export ... from');
        if (node.declaration) {
          for (const name of declaredNames(file, source, node.declaration)) exported.set(name, name);
          edits.push([node.start, node.declaration.start, '']);
        } else {
          for (const s of node.specifiers) exported.set(s.exported.name, s.local.name);
          edits.push([node.start, node.end, '']);
        }
      } else if (node.type === 'ExportDefaultDeclaration') {
        if (node.declaration.type !== 'Identifier') fail(file, source, node.start, 'export default a name');
        exported.set('default', node.declaration.name);
        edits.push([node.start, node.end, '']);
      } else if (node.type === 'ExportAllDeclaration') {
        fail(file, source, node.start, 'no export * from');
      }
    }
    let text = source;
    for (const [start, end, replacement] of edits.sort((a, b) => b[0] - a[0])) {
      text = text.slice(0, start) + replacement + text.slice(end);
    }
    const returned = [...exported].map(([outer, local]) => (outer === local ? outer : `${outer}: ${local}`));
    const module = { file, name: `module_${order.length}_${basename(file).replace(/\W/g, '_')}`, exports: new Set(exported.keys()) };
    module.text = `// ---- ${basename(file)} ----\nconst ${module.name} = (() => {\n${text}\nreturn { ${returned.join(', ')} };\n})();\n`;
    visiting.delete(file);
    modules.set(file, module);
    order.push(module);
    return module;
  }

  const main = load(resolve(entry));
  if (!main.exports.has('start')) throw new Error(`${entry} exports no start`);
  return `(function zandrelSite() {\n'use strict';\n${order.map((m) => m.text).join('')}` +
    `${main.name}.start(() => \`(\${zandrelSite})();\`);\n})();\n`;
}

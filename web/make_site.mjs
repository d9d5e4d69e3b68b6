// Assembles the static site from the built zandrel.mjs, web/site/ and the
// window's icons:
//
//   node make_site.mjs build/web/web/zandrel.mjs web/site packaging/icons build/web/site
//     -> build/web/site/index.html            the page, its one module inline
//        build/web/site/zandrel.mjs           the API, for scripts
//        build/web/site/zandrel.css
//        build/web/site/manifest.webmanifest  name, icons and colours, to install it
//        build/web/site/icons/zandrel-*.png   the window's icon (scripts/make-icon.py)
//        build/web/site/sw.js                 the service worker: the files above
//                                             and a hash of them, for offline use
//
// The module stands inline in index.html because browsers load no module
// script from file://; a module inline needs no fetch, and the WebAssembly is
// inside it.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [moduleFile, sourceDir, iconDir, siteDir] = process.argv.slice(2);
const api = readFileSync(moduleFile, 'utf8');
// Worker jobs and their pool, the touch screen's focus, the charts and tables, the extras,
// the Staffing tab and its curve, the Tab order and the read notes before
// the page, which calls them.
const ui = ['work_jobs.js', 'job_pool.js', 'touch_focus.js', 'chart_view.js', 'rows_view.js', 'page_extras.js', 'staffing_curve.js',
  'announce.js', 'staffing_ui.js', 'tab_order.js', 'read_notes.js', 'page_ui.js', 'offline.js']
  .map((name) => readFileSync(join(sourceDir, name), 'utf8')).join('\n');
const template = readFileSync(join(sourceDir, 'index.html'), 'utf8');

const script = `${api}\n${ui}`;
if (/<\/script/i.test(script)) throw new Error('script text holds </script');
const marker = '/* zandrel module */';
if (!template.includes(marker)) throw new Error(`index.html lacks ${marker}`);

mkdirSync(join(siteDir, 'icons'), { recursive: true });
const files = new Map([
  ['index.html', template.replace(marker, () => script)],
  ['zandrel.mjs', readFileSync(moduleFile)],
  ['zandrel.css', readFileSync(join(sourceDir, 'zandrel.css'))],
  ['manifest.webmanifest', readFileSync(join(sourceDir, 'manifest.webmanifest'))],
]);
const manifest = JSON.parse(files.get('manifest.webmanifest'));
for (const icon of manifest.icons) {
  const name = icon.src.replace(/^icons\//, '');
  files.set(icon.src, readFileSync(join(iconDir, name)));
}
files.set('icons/zandrel-32.png', readFileSync(join(iconDir, 'zandrel-32.png')));  // the tab's icon

const version = createHash('sha256');
for (const [name, bytes] of files) {
  writeFileSync(join(siteDir, name), bytes);
  version.update(`${name}\0`).update(bytes);
}
const workerSource = readFileSync(join(sourceDir, 'service_worker.js'), 'utf8');
for (const slot of ["'/* site version */'", '[/* site files */]']) {
  if (!workerSource.includes(slot)) throw new Error(`service_worker.js lacks ${slot}`);
}
const worker = workerSource
  .replace("'/* site version */'", () => `'${version.digest('hex').slice(0, 16)}'`)
  .replace('[/* site files */]', () => JSON.stringify([...files.keys()]));
writeFileSync(join(siteDir, 'sw.js'), worker);

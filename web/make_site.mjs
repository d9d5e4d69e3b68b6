// Assembles the static site from the built zandrel.mjs, web/site/ and the
// window's icons:
//
//   node make_site.mjs build/web/web/zandrel.mjs web/site packaging/icons build/web/site
//     -> build/web/site/index.html            the page
//        build/web/site/site.js               its script: the modules of web/site
//                                             from main.js on, and zandrel.mjs,
//                                             joined by bundle_site.mjs
//        build/web/site/zandrel.mjs           the API, for scripts
//        build/web/site/zandrel.css
//        build/web/site/manifest.webmanifest  name, icons and colours, to install it
//        build/web/site/icons/zandrel-*.png   the window's icon (scripts/make-icon.py)
//        build/web/site/sw.js                 the service worker: the files above
//                                             and a hash of them, for offline use
//
// The script is one classic script because browsers load no module script
// from file://; the WebAssembly is inside it. index.html's policy
// (Content-Security-Policy) runs scripts of the site's own files only.
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { bundleSite } from './bundle_site.mjs';

const [moduleFile, sourceDir, iconDir, siteDir] = process.argv.slice(2);
const script = bundleSite(join(sourceDir, 'main.js'), { 'zandrel.mjs': moduleFile });
const page = readFileSync(join(sourceDir, 'index.html'), 'utf8');
if (!page.includes('<script src="site.js" defer></script>')) throw new Error('index.html lacks its site.js');

mkdirSync(join(siteDir, 'icons'), { recursive: true });
const files = new Map([
  ['index.html', page],
  ['site.js', script],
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

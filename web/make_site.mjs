// Assembles the static site from the built zandrel.mjs and web/site/:
//
//   node make_site.mjs build/web/web/zandrel.mjs web/site build/web/site
//     -> build/web/site/index.html   the page, its one module inline
//        build/web/site/zandrel.mjs  the API, for scripts
//        build/web/site/zandrel.css
//
// The module stands inline in index.html because browsers load no module
// script from file://; a module inline needs no fetch, and the WebAssembly is
// inside it.
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [moduleFile, sourceDir, siteDir] = process.argv.slice(2);
const api = readFileSync(moduleFile, 'utf8');
// Worker jobs, the extras and the Staffing tab before the page, which calls
// them.
const ui = ['work_jobs.js', 'page_extras.js', 'staffing_ui.js', 'page_ui.js']
  .map((name) => readFileSync(join(sourceDir, name), 'utf8')).join('\n');
const template = readFileSync(join(sourceDir, 'index.html'), 'utf8');

const script = `${api}\n${ui}`;
if (/<\/script/i.test(script)) throw new Error('script text holds </script');
const marker = '/* zandrel module */';
if (!template.includes(marker)) throw new Error(`index.html lacks ${marker}`);

mkdirSync(siteDir, { recursive: true });
writeFileSync(join(siteDir, 'index.html'), template.replace(marker, () => script));
copyFileSync(moduleFile, join(siteDir, 'zandrel.mjs'));
copyFileSync(join(sourceDir, 'zandrel.css'), join(siteDir, 'zandrel.css'));

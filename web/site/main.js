// The site's one entry. The build joins the modules into one script
// (web/bundle_site.mjs) that runs on the page and, made into a Web Worker
// from its own text, as the worker of curves and tables:
//
//   on the page   start(script) -> the tabs built, the address opened,
//                                  the offline copy kept (over http)
//   in a worker   start(script) -> jobs answered (work_jobs.js)
import { jobPool } from './job_pool.js';
import { useOffline } from './offline.js';
import { startPage } from './page_ui.js';
import { serveJobs } from './work_jobs.js';

// script(): the text of the whole site's script, for its workers.
export function start(script) {
  if (typeof document === 'undefined') {
    serveJobs();
    return;
  }
  jobPool.useScript(script);
  useOffline();
  startPage();
}

// A static server for the built site, on 127.0.0.1 only:
//
//   const site = await serveSite('build/web/site');      // a free port
//   site.url   -> "http://127.0.0.1:40123/"
//   await site.close();
//
//   node web/serve_site.mjs build/web/site 8317          // until Ctrl+C
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

// A service worker and a manifest are refused under any other type.
const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.png': 'image/png',
};

// Serves the files of dir on 127.0.0.1 at port (0: a free one).
export function serveSite(dir, port = 0) {
  dir = resolve(dir);
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    const file = normalize(join(dir, path === '/' ? 'index.html' : path));
    try {
      if (!file.startsWith(join(dir, sep))) throw new Error('outside');
      const body = readFileSync(file);
      // nosniff: a file is only ever what its type says.
      response.writeHead(200, { 'content-type': kTypes[extname(file)] ?? 'application/octet-stream',
        'x-content-type-options': 'nosniff' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end('not found');
    }
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dir = 'build/web/site', port = '8317'] = process.argv.slice(2);
  const site = await serveSite(dir, Number(port));
  console.log(`Zandrel in the browser: ${site.url}  (Ctrl+C stops)`);
}

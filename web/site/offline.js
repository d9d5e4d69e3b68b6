// Over http(s) the page links its manifest (to be installed) and registers
// the site's service worker (sw.js), which keeps a copy of the site so that
// a reload works with the network cut. Opened from file:// it does neither:
// a manifest cannot be fetched from there (the console would show an
// error), there is no service worker to register, and the page works as
// before. A browser that refuses a service worker only stays online.
export function useOffline() {
  if (!/^https?:$/.test(location.protocol)) return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.append(manifest);
  navigator.serviceWorker?.register('sw.js').catch(() => {});
}

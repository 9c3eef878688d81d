// The page around the game: storage, the back button, visibility, orientation,
// gestures, and the one-tab rule. Test runs pass ?seed=N&dpi=N&scene=NAME, and
// &frames=N to hold still after N frames of 1/60 s each.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const params = new URLSearchParams(location.search);
  const args = [];
  // Only these, and only in their plain form: the game checks each value again.
  const allowed = { seed: /^\d{1,20}$/, dpi: /^\d{2,4}$/, scene: /^[A-Za-z0-9_ ]{1,64}$/, frames: /^\d{1,7}$/ };
  for (const [name, form] of Object.entries(allowed)) {
    const v = params.get(name);
    if (v !== null && form.test(v)) args.push('--' + name, v);
  }
  // One dp is one CSS pixel, at every devicePixelRatio.
  if (!params.has('dpi')) args.push('--dpi', String(Math.min(1000, Math.max(60, Math.round(160 * (window.devicePixelRatio || 1))))));

  // No browser gesture gets in the way of a child's finger.
  for (const type of ['contextmenu', 'selectstart', 'dragstart', 'gesturestart', 'dblclick'])
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });
  document.addEventListener('wheel', (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  let started = false;
  const call = (name, ...a) => { if (started && Module['_' + name]) Module['_' + name](...a); };

  // Fullscreen and landscape on the first touch, where the browser allows.
  const firstTouch = () => {
    document.removeEventListener('pointerdown', firstTouch, true);
    const el = document.documentElement;
    if (el.requestFullscreen && !document.fullscreenElement)
      el.requestFullscreen({ navigationUI: 'hide' }).then(() => {
        if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(() => {});
      }).catch(() => {});
  };
  document.addEventListener('pointerdown', firstTouch, true);

  // The browser's back button is the game's back key: a history entry catches it.
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', () => {
    history.pushState({ game: true }, '');
    call('cc_back');
  });

  // Held in portrait: a picture asking to turn, and the game pauses behind it.
  const turn = document.getElementById('turn');
  const portrait = () => window.innerHeight > window.innerWidth;
  const noteOrientation = () => {
    turn.classList.toggle('shown', portrait());
    call('cc_portrait', portrait() ? 1 : 0);
  };
  window.addEventListener('resize', noteOrientation);

  // Hidden or closing: sound holds and the game saves, and the data goes to storage.
  document.addEventListener('visibilitychange', () => call('cc_hidden', document.hidden ? 1 : 0));
  window.addEventListener('pagehide', () => call('cc_hidden', 1));
  window.addEventListener('pageshow', (e) => { if (e.persisted) call('cc_hidden', document.hidden ? 1 : 0); });

  // Storage: the data folder is written back after every save; one sync at a time,
  // a request during one makes one more after it.
  let syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      call('cc_sync_done', err ? 0 : 1);  // the game logs a refusal, as it does a failed write
      if (again) { again = false; sync(); }
    });
  }

  function start() {
    window.Module = {
      canvas,
      arguments: args,
      ccSync: sync,
      // The parent's export: one zip, handed to the browser as a download.
      ccDownload: (at, length, name) => {
        try {
          const blob = new Blob([HEAPU8.slice(at, at + length)], { type: 'application/zip' });
          const link = document.createElement('a');
          link.href = URL.createObjectURL(blob);
          link.download = name;
          document.body.appendChild(link);
          link.click();
          link.remove();
          setTimeout(() => URL.revokeObjectURL(link.href), 60000);
          return 1;
        } catch (e) {
          console.warn('export: the browser refused the download:', e.message);
          return 0;
        }
      },
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      preRun: [() => {
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        addRunDependency('data');
        FS.syncfs(true, (err) => {
          if (err) console.warn('storage: the data folder could not be read:', err);
          removeRunDependency('data');
        });
      }],
      // Called by the game once its first scene is loaded and its frames run.
      ccReady: () => {
        started = true;
        window.ccStarted = true;
        if (portrait()) noteOrientation();
        if (document.hidden) call('cc_hidden', 1);
      },
    };
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then((kept) => {
        if (!kept) console.log('storage: the browser keeps the pictures only while it has room (persistent storage refused)');
      }).catch(() => {});
    const script = document.createElement('script');
    script.src = 'crayon-corner.js';
    document.body.appendChild(script);
  }

  // One tab writes the data folder; a second one says so and writes nothing.
  function elsewhere() {
    document.getElementById('elsewhere').classList.add('shown');
    window.ccElsewhere = true;
  }
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('crayon-corner-data', { ifAvailable: true }, (lock) => {
      if (!lock) { elsewhere(); return; }
      start();
      return new Promise(() => {});  // held for the life of the page
    });
  } else {
    start();
  }

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === '127.0.0.1' || location.hostname === 'localhost'))
    navigator.serviceWorker.register('sw.js').catch((e) => console.log('offline copy not made:', e.message));
})();

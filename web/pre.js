// The page's side of the game: saves in IndexedDB, sound that browsers only allow after a
// touch, and a pause of all sound while the page is hidden.

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The saves folder is mounted and filled from IndexedDB before main runs, so the game's
  // first read already sees the progress of the last visit.
  FS.mkdir('/save');
  let mounted = false;
  try {
    if (typeof indexedDB === 'undefined') throw new Error('no IndexedDB in this browser');
    FS.mount(IDBFS, {}, '/save');
    mounted = true;
  } catch (e) {
    console.warn('Tracer Run: no browser storage (' + e.message + '), progress lasts until the page is closed');
  }
  Module.tracerStorage = false;
  if (!mounted) return;
  addRunDependency('tracer-saves');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('Tracer Run: browser storage could not be read (' + error + '), progress lasts until the page is closed');
    } else {
      Module.tracerStorage = true;
    }
    removeRunDependency('tracer-saves');
  });
});

// One copy to IndexedDB at a time: a save that arrives while one is being written is copied
// once that one is done. Each copy is one IndexedDB transaction, whole or not at all.
(function () {
  let writing = false;
  let again = false;
  let warned = false;
  function write() {
    writing = Module.tracerWriting = true;
    again = false;
    FS.syncfs(false, function (error) {
      writing = Module.tracerWriting = false;
      if (error && !warned) {
        warned = true;
        console.warn('Tracer Run: progress could not be written to browser storage (' + error + ')');
      }
      if (!error) Module.tracerSaves = (Module.tracerSaves || 0) + 1;
      if (again) write();
    });
  }
  Module.tracerPersist = function () {
    if (!Module.tracerStorage) return;
    if (writing) { again = true; return; }
    write();
  };
})();

// Web Audio contexts start suspended until the player touches the page; every context the
// game opens is remembered, resumed on the first touch or click, suspended while the page is
// hidden and resumed when it shows again.
(function () {
  const contexts = [];
  let unlocked = false;
  const Original = window.AudioContext || window.webkitAudioContext;
  if (Original) {
    const Remembered = function (options) {
      const context = new Original(options);
      contexts.push(context);
      if (unlocked && !document.hidden) context.resume();
      return context;
    };
    Remembered.prototype = Original.prototype;
    window.AudioContext = Remembered;
    if (window.webkitAudioContext) window.webkitAudioContext = Remembered;
  }
  function unlock() {
    unlocked = true;
    contexts.forEach(function (c) { c.resume(); });
    ['touchend', 'mousedown', 'keydown'].forEach(function (kind) {
      document.removeEventListener(kind, unlock, true);
    });
  }
  ['touchend', 'mousedown', 'keydown'].forEach(function (kind) {
    document.addEventListener(kind, unlock, true);
  });
  document.addEventListener('visibilitychange', function () {
    contexts.forEach(function (c) {
      if (document.hidden) c.suspend();
      else if (unlocked) c.resume();
    });
  });
})();

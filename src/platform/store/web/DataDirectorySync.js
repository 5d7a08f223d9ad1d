// The data directory of a browser build lives in the page's IndexedDB: /persistent is an IDBFS
// mount, read back before main() starts, and XDG_DATA_HOME points there, so DataDirectory puts
// the saved settings, analytics and the log under it. Every write, rename or delete under it is
// copied back to IndexedDB as soon as the page is idle (one copy for all the writes of a frame),
// and again when the tab is hidden or closed, so a closed tab loses nothing that was written.
// Module.dataDirectory tells the page (and tests) how far the copying has got.
(function () {
  var root = '/persistent';
  var state = { root: root, loaded: false, syncs: 0, pending: false, busy: false, failures: 0 };
  Module['dataDirectory'] = state;

  function report(what, e) {
    state.failures++;
    err('[error] Data directory: ' + what + ' failed: ' + (e && e.message ? e.message : e));
  }

  function copyOut() {
    state.pending = false;
    state.busy = true;
    FS.syncfs(false, function (e) {
      state.busy = false;
      if (e) report('saving to IndexedDB', e);
      else state.syncs++;
      if (state.pending) copyOut();
    });
  }

  function changed(path) {
    if (!state.loaded || typeof path !== 'string' || path.indexOf(root + '/') !== 0) return;
    if (state.pending) return;
    state.pending = true;
    if (!state.busy) setTimeout(copyOut, 0);
  }

  function wrap(name, after) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      after.apply(null, arguments);
      return result;
    };
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
    ENV['XDG_DATA_HOME'] = root;
    // Every change goes through these; a path is all they need to say where.
    wrap('write', function (stream) { changed(stream.path); });
    wrap('ftruncate', function (fd) { var s = FS.getStream(fd); if (s) changed(s.path); });
    wrap('truncate', function (path) { changed(String(path)); });
    wrap('rename', function (from, to) { changed(from); changed(to); });
    wrap('unlink', changed);
    wrap('rmdir', changed);
    wrap('mkdir', changed);
    addRunDependency('data-directory');
    FS.syncfs(true, function (e) {
      if (e) report('reading from IndexedDB', e);
      state.loaded = true;
      removeRunDependency('data-directory');
    });
  });

  function flushNow() {
    if (state.loaded && !state.busy) copyOut();
  }
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') flushNow();
    });
    window.addEventListener('pagehide', flushNow);
  }
})();

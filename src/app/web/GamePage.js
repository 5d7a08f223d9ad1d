// The game's page: the address's query is the command line (?scene=Chapter%201&seed=1&dev gives
// --scene "Chapter 1" --seed 1 --dev), the data files are where the preloaded copy put them, the
// log goes to the console at its own level, and the page hears when the first frame is drawn
// (Module.firstFrameMs: milliseconds since the page started loading).
(function () {
  var args = [];
  if (typeof location !== 'undefined') {
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push('--' + key);
      if (value !== '') args.push(value);
    });
  }
  Module['arguments'] = args;
  Module['canvas'] = document.getElementById('canvas');
  Module['print'] = function (text) { console.log(text); };
  Module['printErr'] = function (text) {
    if (text.indexOf('[error] ') === 0) console.error(text);
    else console.warn(text);
  };

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    ENV['PRANK_ASSET_DIR'] = '/assets';
  });

  var status = document.getElementById('status');
  // main() has returned: either the page's loop runs the game now, or it never started (a bad
  // option in the address, no WebGL2), and the console says why.
  Module['postRun'] = Module['postRun'] || [];
  Module['postRun'].push(function () {
    if (Module['loopStarted']) return;
    console.error('[error] the game did not start; the lines above say why');
    if (status) status.textContent = 'The game did not start; see the console.';
  });
  Module['setStatus'] = function (text) {
    if (status && text) status.textContent = text;
  };
  Module['onFirstFrame'] = function () {
    Module['firstFrameMs'] = performance.now();
    if (status) status.style.display = 'none';
  };
  Module['onGameEnded'] = function (code) {
    Module['exitCode'] = code;
    if (status) {
      status.textContent = 'The game has ended.';
      status.style.display = 'block';
    }
  };
  Module['onAbort'] = function (what) {
    console.error('[error] the game stopped: ' + what);
    if (status) {
      status.textContent = 'The game stopped with an error; see the console.';
      status.style.display = 'block';
    }
  };
})();

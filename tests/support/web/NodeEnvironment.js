// A test or benchmark program under node sees the environment it was started with, as it would
// on the desktop (SDL_AUDIODRIVER=dummy, PRANK_SOURCE_DIR).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  if (typeof process !== 'undefined' && process.env) Object.assign(ENV, process.env);
});

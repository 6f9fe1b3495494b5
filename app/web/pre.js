// Runs before the game: mounts the user folder on the browser's IndexedDB and reads it in, passes the
// page's arguments, and lets sound start with the player's first click or key, as browsers require.
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountUserFolder() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('user folder');
  FS.syncfs(true, function (error) {
    if (error) console.warn('VroomBall: the saved progress cannot be read: ' + error);
    removeRunDependency('user folder');
  });
});

(function resumeSoundOnFirstGesture() {
  if (typeof window === 'undefined') return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return;
  const contexts = [];
  window.AudioContext = function (options) {
    const context = new Context(options);
    contexts.push(context);
    return context;
  };
  const resume = function () {
    contexts.forEach(function (context) { if (context.state === 'suspended') context.resume(); });
  };
  ['pointerdown', 'keydown', 'touchstart'].forEach(function (kind) { window.addEventListener(kind, resume, true); });
})();

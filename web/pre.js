// Runs inside the game's module before main: the data folder lives in the browser's IndexedDB.
// It is read back before the game starts, and written again after every save the game commits and
// when the page is hidden or left (a tab that is closed never quits).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('sixlanes-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Six Lanes: saved data could not be read back:', err);
    removeRunDependency('sixlanes-data');
  });
});

(function () {
  var running = false, again = false;
  // One write at a time; a save that comes during a write starts one more write after it.
  Module.persistData = function () {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('Six Lanes: data could not be stored:', err);
      if (again) {
        again = false;
        Module.persistData();
      } else if (Module.onPersisted) {
        Module.onPersisted(err);  // everything saved so far is stored
      }
    });
  };
})();

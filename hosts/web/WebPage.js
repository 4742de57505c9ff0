// The page-side half of the web host; the C++ side declares these in WebPage.h.
mergeInto(LibraryManager.library, {
  vantelle_page_open_storage: function (folderPointer) {
    var folder = UTF8ToString(folderPointer);
    if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
    FS.mount(IDBFS, {}, folder);
    FS.syncfs(true, function (error) {
      if (error) console.error('stored settings could not be read: ' + error);
      Module['_vantelleStorageLoaded']();
    });
  },

  // IDBFS copies the whole folder each time: one copy running and one waiting cover any
  // number of writes in between.
  vantelle_page_save_storage: function () {
    var storage = Module['vantelleStorage'] || (Module['vantelleStorage'] = {busy: false, again: false});
    function run() {
      storage.busy = true;
      FS.syncfs(false, function (error) {
        if (error) console.error('settings could not be stored: ' + error);
        storage.busy = false;
        if (storage.again) {
          storage.again = false;
          run();
        } else if (Module['onStorageSaved']) {
          Module['onStorageSaved']();
        }
      });
    }
    if (storage.busy) {
      storage.again = true;
    } else {
      run();
    }
  },

  vantelle_page_download: function (namePointer, typePointer, bytes, size) {
    var data = HEAPU8.slice(bytes, bytes + size);
    var blob = new Blob([data], {type: UTF8ToString(typePointer)});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(namePointer);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  },

  vantelle_page_open_tab: function (addressPointer) {
    // noopener: the new page gets no handle on the game's page.
    var opened = window.open(UTF8ToString(addressPointer), '_blank', 'noopener');
    return opened === null ? 0 : 1;
  },

  // A history entry of our own: going back pops it and the game hears the back key instead
  // of the page going away. Browsers skip entries made without a user gesture when going
  // back, so the entry is made (again) on the player's next touch or key.
  vantelle_page_catch_back_navigation: function () {
    var armed = false;
    function arm() {
      if (armed) return;
      armed = true;
      history.pushState({vantelle: true}, '');
    }
    ['pointerdown', 'touchstart', 'keydown'].forEach(function (name) {
      window.addEventListener(name, arm, {capture: true, passive: true});
    });
    window.addEventListener('popstate', function () {
      if (!armed) return;
      armed = false;
      Module['_vantelleBackPressed']();
    });
  },

  vantelle_page_size: function (widthPointer, heightPointer) {
    HEAPF64[widthPointer >> 3] = window.innerWidth;
    HEAPF64[heightPointer >> 3] = window.innerHeight;
  },

  vantelle_page_first_frame: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },
});

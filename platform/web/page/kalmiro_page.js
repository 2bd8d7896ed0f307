'use strict';

// The page of KALMIRO: the program (kalmiro.js, kalmiro.wasm) draws on the
// canvas and takes its keys from here. This script turns keyboard events and
// the key buttons into key script text (the syntax of --keys), keeps the
// program's folder in the browser's storage (IndexedDB), plays the tunes and
// shows the folder's files for download and upload.
//
// For tests and scripts the page exposes window.kalmiro: `idle` (the program
// waits for a key and nothing is left to type), `rows` (the 25 screen rows as
// text), `frames` (pictures shown so far), `frameTime` (performance.now() of
// the last one), `tunes` (tunes played) and `ended` (the exit status once
// the program has ended, else null). The canvas carries `idle` as data-idle.

const KalmiroPage = (() => {
  // The program's current directory, kept in the browser's storage.
  const folder = '/home/kalmiro';
  // The documentation and the prime table are put here (the program's own
  // folder), apart from the user's files.
  const programFolder = '/kalmiro';
  const programFiles = ['KALMIRO.DOC', 'ka.prm'];
  // The largest file the program reads as data (mask data, samples): an
  // upload larger than this is no file for it.
  const maxUploadBytes = 1 << 20;
  // The most a key script may hold, as on the command line.
  const maxKeyScriptBytes = 1 << 20;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const messageLine = document.getElementById('message');
  const fileList = document.getElementById('file-list');
  const uploadInput = document.getElementById('upload-input');

  const state = {idle: false, rows: [], frames: 0, frameTime: 0, tunes: 0, ended: null};
  window.kalmiro = state;
  // The program's file system (Module.FS), from its start on.
  let FS = null;

  // Sentences for the user, shown together until the line is clicked.
  const notices = [];
  function message(text) {
    if (text) notices.push(text);
    messageLine.textContent = notices.join(' ');
    messageLine.hidden = notices.length === 0;
  }
  messageLine.addEventListener('click', () => {
    notices.length = 0;
    message('');
  });

  function setIdle(idle) {
    state.idle = idle;
    canvas.dataset.idle = idle ? '1' : '0';
    if (idle) listFiles();
  }

  // ---- The page's address: ?words=...&keys=... or #words=...&keys=... ----

  // Parameters decoded as written: "+" stays a plus sign (a formula needs
  // it); "%2B" and the other escapes are decoded. A malformed escape makes
  // the parameter unusable. The part after "#" counts too and wins: it never
  // goes to the server, so it may be as long as a key script may be.
  function addressParameters() {
    const parameters = new Map();
    for (const part of (location.search.slice(1) + '&' + location.hash.slice(1)).split('&')) {
      if (!part) continue;
      const equals = part.indexOf('=');
      const name = equals < 0 ? part : part.slice(0, equals);
      const raw = equals < 0 ? '' : part.slice(equals + 1);
      try {
        parameters.set(name, decodeURIComponent(raw));
      } catch (error) {
        parameters.set(name, null);
      }
    }
    return parameters;
  }

  const parameters = addressParameters();

  // The start words (up to three, as on the command line: "p42 OFF").
  function startWords() {
    if (!parameters.has('words')) return [];
    const text = parameters.get('words');
    const words = text === null ? null : text.split(/\s+/).filter((word) => word);
    if (words === null || words.length > 3 || words.some((word) => word.startsWith('-'))) {
      message('The start words in the page\'s address were not used: give at most three ' +
              'words, such as "p42 OFF".');
      return [];
    }
    return words;
  }

  function startKeys() {
    if (!parameters.has('keys')) return '';
    const text = parameters.get('keys');
    if (text === null) {
      message('The keys in the page\'s address were not typed: the address holds a ' +
              'malformed %-escape (write %25 for "%").');
      return '';
    }
    if (new TextEncoder().encode(text).length > maxKeyScriptBytes) {
      message('The keys in the page\'s address were not typed: they are longer than ' +
              '1 MiB, the most a key script may hold.');
      return '';
    }
    return text;
  }

  // ---- Keys -------------------------------------------------------------

  // Key script texts of the keys typed, one per key.
  let typed = [];
  let wakeProgram = null;
  const sticky = {shift: false, ctrl: false, alt: false};

  const namedKeys = {
    Enter: 'Enter', Escape: 'Esc', Tab: 'Tab', Backspace: 'BS', ArrowUp: 'Up',
    ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right', Home: 'Home', End: 'End',
    PageUp: 'PgUp', PageDown: 'PgDn', Insert: 'Ins', Delete: 'Del', PrintScreen: 'PrtSc',
  };
  const takesCtrl = new Set(['Up', 'Down', 'Left', 'Right', 'Home', 'End', 'PgUp', 'PgDn',
                             'Ins', 'Del', 'Tab', 'BS', 'Enter', 'PrtSc']);
  const takesAlt = new Set(['Tab', 'BS']);

  // The key script text of a key (with Shift, Ctrl and Alt as held), or
  // null when it is no key of the program.
  function keyText(key, code, shift, ctrl, alt) {
    if (/^F([1-9]|10)$/.test(key))
      return '{' + (shift ? 'S-' : ctrl ? 'C-' : alt ? 'A-' : '') + key + '}';
    if (Object.prototype.hasOwnProperty.call(namedKeys, key)) {
      const name = namedKeys[key];
      if (name === 'Tab' && shift) return '{S-Tab}';
      if (ctrl && takesCtrl.has(name)) return '{C-' + name + '}';
      if (alt && takesAlt.has(name)) return '{A-' + name + '}';
      if (name === 'PrtSc') return null;
      return '{' + name + '}';
    }
    if ([...key].length !== 1) return null;
    if (ctrl !== alt) {
      // A letter with Ctrl or Alt, by its key where the layout types none.
      let letter = key.toLowerCase();
      if (!/^[a-z]$/.test(letter)) {
        const position = /^Key([A-Z])$/.exec(code || '');
        if (!position) return null;
        letter = position[1].toLowerCase();
      }
      return '{' + (ctrl ? 'C-' : 'A-') + letter + '}';
    }
    if (ctrl) return null;
    if (key === ' ') return shift ? '{S-Space}' : ' ';
    if (key === '{') return '{{';
    return key;
  }

  function type(text) {
    typed.push(text);
    startSound();
    if (wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
  }

  function releaseSticky() {
    for (const modifier of Object.keys(sticky)) sticky[modifier] = false;
    for (const button of document.querySelectorAll('#keys .sticky'))
      button.setAttribute('aria-pressed', 'false');
  }

  function onKeyDown(event) {
    if (event.isComposing || state.ended !== null) return;
    // The file chooser keeps its keys, and the Command key's combinations
    // are the system's.
    if (event.target instanceof HTMLInputElement || event.metaKey) return;
    // AltGr types characters; it is neither Ctrl nor Alt.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const text = keyText(event.key, event.code, event.shiftKey || sticky.shift,
                         (event.ctrlKey || sticky.ctrl) && !altGraph,
                         (event.altKey || sticky.alt) && !altGraph);
    if (text === null) return;
    event.preventDefault();
    event.stopPropagation();
    releaseSticky();
    type(text);
  }
  window.addEventListener('keydown', onKeyDown, true);

  for (const button of document.querySelectorAll('#keys button')) {
    // The buttons never take the focus from the screen.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      if (state.ended !== null) return;
      const modifier = button.dataset.modifier;
      if (modifier) {
        sticky[modifier] = !sticky[modifier];
        button.setAttribute('aria-pressed', String(sticky[modifier]));
        return;
      }
      const text = keyText(button.dataset.key, '', sticky.shift,
                           sticky.ctrl || button.hasAttribute('data-ctrl'), sticky.alt);
      releaseSticky();
      if (text !== null) type(text);
      canvas.focus();
    });
  }

  // Waits for keys: resolves with the texts typed, one per line.
  function nextKeys() {
    if (typed.length > 0) return Promise.resolve(takeKeys());
    setIdle(true);
    return new Promise((resolve) => {
      wakeProgram = () => {
        setIdle(false);
        resolve(takeKeys());
      };
    });
  }

  function takeKeys() {
    const text = typed.join('\n');
    typed = [];
    return text;
  }

  // Lets the browser take its events, without the delay of a timer.
  const channel = new MessageChannel();
  const resumes = [];
  channel.port1.onmessage = () => resumes.shift()();
  function pause() {
    return new Promise((resume) => {
      resumes.push(resume);
      channel.port2.postMessage(0);
    });
  }

  // ---- Picture ----------------------------------------------------------

  let image = null;
  function show(rgba, width, height, rows) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      image = null;
    }
    if (image === null) image = context.createImageData(width, height);
    image.data.set(rgba);
    context.putImageData(image, 0, 0);
    state.rows = rows.replace(/\n$/, '').split('\n');
    state.frames += 1;
    state.frameTime = performance.now();
  }

  function encodePng(rgba, width, height) {
    const scratch = document.createElement('canvas');
    scratch.width = width;
    scratch.height = height;
    const scratchContext = scratch.getContext('2d');
    const picture = scratchContext.createImageData(width, height);
    picture.data.set(rgba);
    scratchContext.putImageData(picture, 0, 0);
    const url = scratch.toDataURL('image/png');
    const base64 = url.slice(url.indexOf(',') + 1);
    const binary = atob(base64);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // ---- Sound ------------------------------------------------------------

  // Browsers allow sound only after the user has done something: the first
  // key starts it, and tunes before that are not heard.
  let audio = null;
  let soundEnd = 0;
  function startSound() {
    if (audio !== null || typeof AudioContext === 'undefined') return;
    // Keys typed by the address or before a real one do not count.
    if (navigator.userActivation && !navigator.userActivation.isActive) return;
    try {
      audio = new AudioContext();
    } catch (error) {
      audio = null;
    }
  }

  function play(notes) {
    if (audio === null || audio.state !== 'running') return;
    let time = Math.max(audio.currentTime, soundEnd);
    const volume = audio.createGain();
    volume.gain.value = 0.08;
    volume.connect(audio.destination);
    for (let i = 0; i + 1 < notes.length; i += 2) {
      const [frequency, seconds] = [notes[i], notes[i + 1]];
      if (frequency > 0) {
        const tone = audio.createOscillator();
        tone.type = 'square';
        tone.frequency.value = frequency;
        tone.connect(volume);
        tone.start(time);
        tone.stop(time + seconds);
      }
      time += seconds;
    }
    soundEnd = time;
    state.tunes += 1;
  }

  // ---- The program's folder in the browser's storage --------------------

  // 0: stored, 1: the storage is full, 2: there is no storage or it failed.
  const stored = 0, storageFull = 1, noStorage = 2;
  let database = null;

  function openStorage() {
    return new Promise((resolve) => {
      let request;
      try {
        request = indexedDB.open('kalmiro', 1);
      } catch (error) {
        resolve(null);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => resolve(null);
      request.onblocked = () => resolve(null);
    });
  }

  function storageResult(error) {
    return error && error.name === 'QuotaExceededError' ? storageFull : noStorage;
  }

  // One change of the folder, done in one transaction: all or nothing.
  function change(work) {
    if (database === null) return Promise.resolve(noStorage);
    return new Promise((resolve) => {
      try {
        const transaction = database.transaction('files', 'readwrite');
        work(transaction.objectStore('files'));
        transaction.oncomplete = () => resolve(stored);
        transaction.onabort = () => resolve(storageResult(transaction.error));
      } catch (error) {
        resolve(storageResult(error));
      }
    });
  }

  function storeBytes(name, bytes) {
    return change((files) => files.put({bytes, modified: Date.now()}, name));
  }

  function storeFile(path, name) {
    let bytes;
    try {
      bytes = FS.readFile(path);
    } catch (error) {
      return Promise.resolve(noStorage);
    }
    return storeBytes(name, bytes);
  }

  function unstoreFile(name) {
    return change((files) => files.delete(name));
  }

  // A name a file of the folder may have: no path, no control characters,
  // nothing the program cannot type or show.
  function usableName(name) {
    return name.length >= 1 && name.length <= 64 && /^[\x20-\x7e]+$/.test(name) &&
           !/[\/\\:*?"<>|]/.test(name) && !/^[. ]|[. ]$/.test(name);
  }

  function readStoredFiles() {
    return new Promise((resolve) => {
      const files = [];
      try {
        const cursor = database.transaction('files').objectStore('files').openCursor();
        cursor.onsuccess = () => {
          const entry = cursor.result;
          if (!entry) {
            resolve(files);
            return;
          }
          files.push([entry.key, entry.value.bytes]);
          entry.continue();
        };
        cursor.onerror = () => resolve(files);
      } catch (error) {
        resolve(files);
      }
    });
  }

  async function loadFolder() {
    FS.mkdirTree(folder);
    FS.chdir(folder);
    database = await openStorage();
    if (database === null) {
      message('This browser keeps no files for the page (private mode, or storage is ' +
              'turned off): the program runs, but saving shows "Device not available".');
      return;
    }
    for (const [name, bytes] of await readStoredFiles()) {
      if (typeof name === 'string' && usableName(name) && bytes instanceof Uint8Array)
        FS.writeFile(folder + '/' + name, bytes);
    }
  }

  async function loadProgramFiles() {
    FS.mkdirTree(programFolder);
    await Promise.all(programFiles.map(async (name) => {
      try {
        const response = await fetch(name);
        if (!response.ok) throw new Error(response.statusText);
        FS.writeFile(programFolder + '/' + name, new Uint8Array(await response.arrayBuffer()));
      } catch (error) {
        message('The file ' + name + ' could not be loaded: ' + error.message);
      }
    }));
  }

  // ---- The file panel ---------------------------------------------------

  function folderFiles() {
    const files = [];
    for (const name of FS.readdir(folder)) {
      if (name === '.' || name === '..' || name.includes('.~')) continue;
      const info = FS.stat(folder + '/' + name);
      if (FS.isFile(info.mode)) files.push({name, size: info.size});
    }
    return files.sort((a, b) => a.name.localeCompare(b.name));
  }

  function sizeText(size) {
    return size < 1024 ? size + ' B' : (size / 1024).toFixed(size < 10240 ? 1 : 0) + ' KiB';
  }

  let listed = '';
  function listFiles() {
    if (FS === null || !FS.analyzePath(folder).exists) return;
    const files = folderFiles();
    const key = JSON.stringify(files);
    if (key === listed) return;
    listed = key;
    fileList.replaceChildren(...files.map(({name, size}) => {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = '#';
      link.textContent = name;
      link.title = 'Download ' + name;
      link.addEventListener('click', (event) => {
        event.preventDefault();
        download(name);
      });
      const sizeLabel = document.createElement('span');
      sizeLabel.className = 'size';
      sizeLabel.textContent = sizeText(size);
      item.append(link, sizeLabel);
      return item;
    }));
  }

  function download(name) {
    const blob = new Blob([FS.readFile(folder + '/' + name)], {type: 'application/octet-stream'});
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    canvas.focus();
  }

  async function upload(file) {
    if (!usableName(file.name))
      return 'Not uploaded: "' + file.name + '" is no name the program can use (at most 64 ' +
             'plain characters, no path, none of / \\ : * ? " < > |).';
    if (file.size > maxUploadBytes)
      return 'Not uploaded: ' + file.name + ' is larger than 1 MiB, the most the program ' +
             'reads from a file.';
    const path = folder + '/' + file.name;
    if (FS.analyzePath(path).exists && !confirm('Replace ' + file.name + ' in the folder?'))
      return '';
    const bytes = new Uint8Array(await file.arrayBuffer());
    const result = await storeBytes(file.name, bytes);
    if (result === storageFull) return 'Not uploaded: the browser\'s storage is full.';
    if (result === noStorage) return 'Not uploaded: this browser keeps no files for the page.';
    FS.writeFile(path, bytes);
    return '';
  }

  document.getElementById('upload').addEventListener('click', () => uploadInput.click());
  uploadInput.addEventListener('change', async () => {
    for (const file of uploadInput.files) message(await upload(file));
    uploadInput.value = '';
    listed = '';
    listFiles();
    canvas.focus();
  });

  // ---- Start and end ----------------------------------------------------

  function ended(status) {
    state.ended = status;
    setIdle(false);
    document.getElementById('ended').hidden = false;
  }
  document.getElementById('restart').addEventListener('click', () => location.reload());

  window.Module = {
    arguments: startWords(),
    preRun: [() => {
      FS = Module.FS;
      Module.addRunDependency('kalmiro-files');
      Promise.all([loadProgramFiles(), loadFolder()]).then(() => {
        Module.removeRunDependency('kalmiro-files');
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      message(text);
    },
    onAbort: (what) => message('The program stopped: ' + what),
  };

  canvas.focus();

  return {folder, nextKeys, takeKeys, pause, show, encodePng, play, startKeys, message, ended,
          storeFile, unstoreFile};
})();

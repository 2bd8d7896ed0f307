// The functions the program calls in its page. They hand over to the page's
// own script (page/kalmiro_page.js, the object KalmiroPage), which owns the
// keyboard, the canvas, the sound and the storage of the program's folder.
// The ones that wait are listed in ASYNCIFY_IMPORTS (web.cmake).

mergeInto(LibraryManager.library, {
  kalmiro_page_wait_keys: function () {
    return Asyncify.handleAsync(async () => allocateUTF8(await KalmiroPage.nextKeys()));
  },

  kalmiro_page_take_keys: function () {
    const keys = KalmiroPage.takeKeys();
    return keys ? allocateUTF8(keys) : 0;
  },

  kalmiro_page_yield: function () {
    return Asyncify.handleAsync(() => KalmiroPage.pause());
  },

  kalmiro_page_show: function (rgba, width, height, rows) {
    KalmiroPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                     UTF8ToString(rows));
  },

  kalmiro_page_play: function (notes, count) {
    KalmiroPage.play(Array.from(HEAPF64.subarray(notes >> 3, (notes >> 3) + 2 * count)));
  },

  kalmiro_page_start_keys: function () {
    const keys = KalmiroPage.startKeys();
    return keys ? allocateUTF8(keys) : 0;
  },

  kalmiro_page_message: function (text) {
    KalmiroPage.message(UTF8ToString(text));
  },

  kalmiro_page_ended: function (status) {
    KalmiroPage.ended(status);
  },

  kalmiro_page_store: function (path, name) {
    return Asyncify.handleAsync(() => KalmiroPage.storeFile(UTF8ToString(path), UTF8ToString(name)));
  },

  kalmiro_page_unstore: function (name) {
    return Asyncify.handleAsync(() => KalmiroPage.unstoreFile(UTF8ToString(name)));
  },

  kalmiro_page_folder: function () {
    return allocateUTF8(KalmiroPage.folder);
  },

  kalmiro_page_encode_png: function (rgba, width, height, size) {
    const png = KalmiroPage.encodePng(HEAPU8.subarray(rgba, rgba + width * height * 4), width,
                                      height);
    if (!png) return 0;
    const copy = _malloc(png.length);
    if (!copy) return 0;
    HEAPU8.set(png, copy);
    HEAP32[size >> 2] = png.length;
    return copy;
  },
  kalmiro_page_encode_png__deps: ['malloc'],
});

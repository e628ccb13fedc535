// The C++ side's calls into the page (see PageCalls.h). Each one hands over
// to the page object of hexdots-page.js, which owns the canvas, input, sound
// and storage; here only numbers and strings cross between the two.
mergeInto(LibraryManager.library, {
  hexdots_canvas_size: function (width, height) {
    var size = Module.page.canvasSize();
    HEAP32[width >> 2] = size[0];
    HEAP32[height >> 2] = size[1];
  },
  hexdots_canvas_insets: function (insets) {
    HEAPF32.set(Module.page.canvasInsets(), insets >> 2);
  },
  hexdots_draw: function (values, count) {
    Module.page.draw(HEAPF32.subarray(values >> 2, (values >> 2) + count));
  },
  hexdots_page_changed: function () {
    return Module.page.takeChanged() ? 1 : 0;
  },
  hexdots_sprite_load__deps: ['$FS'],
  hexdots_sprite_load: function (id, path) {
    var name = UTF8ToString(path), bytes = null;
    try {
      bytes = FS.readFile(name);
    } catch (e) {
      // reported by the page
    }
    Module.page.loadSprite(id, name, bytes);
  },
  hexdots_text_layout: function (id, text, pixelSize, bold, bestFit, boxWidth, boxHeight,
                                 alignment, outline, size) {
    var box = Module.page.layoutText(id, UTF8ToString(text), pixelSize, bold !== 0, bestFit !== 0,
                                     boxWidth, boxHeight, alignment, outline);
    HEAP32[size >> 2] = box[0];
    HEAP32[(size >> 2) + 1] = box[1];
  },
  hexdots_text_forget: function (id) {
    Module.page.forgetText(id);
  },
  hexdots_take_events: function (out, capacity) {
    return Module.page.takeEvents(HEAPF32.subarray(out >> 2, (out >> 2) + capacity * 4), capacity);
  },
  hexdots_audio_clip: function (clip, pcm, bytes, frequency, channels, sampleFormat) {
    Module.page.sound.addClip(clip, HEAPU8.slice(pcm, pcm + bytes), frequency, channels,
                              sampleFormat);
  },
  hexdots_audio_file: function (clip, file, bytes) {
    Module.page.sound.addFile(clip, HEAPU8.slice(file, file + bytes));
  },
  hexdots_audio_play: function (voice, clip, offset) {
    Module.page.sound.play(voice, clip, offset);
  },
  hexdots_audio_stop: function (voice) {
    Module.page.sound.stop(voice);
  },
  hexdots_storage_read: function (prefix) {
    var text = Module.page.storage.readAll(UTF8ToString(prefix));
    if (text === null) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },
  hexdots_storage_write: function (name, value) {
    return Module.page.storage.write(UTF8ToString(name), UTF8ToString(value));
  },
  hexdots_storage_remove: function (name) {
    return Module.page.storage.remove(UTF8ToString(name));
  },
  hexdots_storage_writer: function () {
    return Module.page.storage.writer ? 1 : 0;
  },
  hexdots_page_origin: function () {
    var text = location.origin;
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },
  hexdots_online: function () {
    return navigator.onLine ? 1 : 0;
  },
  hexdots_open_url: function (url) {
    return Module.page.openAddress(UTF8ToString(url)) ? 1 : 0;
  },
  hexdots_md5: function (bytes, length, hex) {
    var digest = SparkMD5.ArrayBuffer.hash(HEAPU8.slice(bytes, bytes + length).buffer);
    stringToUTF8(digest, hex, 33);
  },
  hexdots_write_jpeg__deps: ['$FS'],
  hexdots_write_jpeg: function (file, width, height, rgba, quality) {
    var data = Module.page.encodeJpeg(width, height, HEAPU8.subarray(rgba, rgba + width * height * 4),
                                      quality / 100);
    if (!data) return 0;
    try {
      FS.writeFile(UTF8ToString(file), data);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  hexdots_script_output: function (line) {
    Module.page.scriptOutput(UTF8ToString(line));
  },
  // The kernel's random source of the desktop: here the browser's.
  getrandom: function (buffer, size, flags) {
    var taken = Math.min(size, 65536);  // the most one call of the browser gives
    crypto.getRandomValues(HEAPU8.subarray(buffer, buffer + taken));
    return taken;
  },
  hexdots_can_vibrate: function () {
    return Module.page.cues.canVibrate() ? 1 : 0;
  },
  hexdots_vibrate: function (milliseconds) {
    Module.page.cues.vibrate(milliseconds);
  },
  hexdots_keep_screen_on: function (on) {
    Module.page.cues.keepScreenOn(on !== 0);
  },
  hexdots_announce: function (text) {
    Module.page.cues.announce(UTF8ToString(text));
  },
  hexdots_quit: function () {
    Module.page.ended();
  },
  hexdots_picture_load: function (id, rgba, width, height) {
    Module.page.loadPicture(id, HEAPU8.slice(rgba, rgba + width * height * 4), width, height);
  },
  hexdots_sprite_forget: function (id) {
    Module.page.forgetSprite(id);
  },
  hexdots_fetch_start: function (id, url, form, totalTimeoutMs, maxBodyBytes) {
    Module.page.requests.start(id, UTF8ToString(url), form ? JSON.parse(UTF8ToString(form)) : null,
                               totalTimeoutMs, maxBodyBytes);
  },
  hexdots_fetch_cancel: function (id) {
    Module.page.requests.cancel(id);
  },
  hexdots_fetch_next_done: function () {
    return Module.page.requests.nextDone();
  },
  hexdots_fetch_take: function (id, status, networkError, error, body, length) {
    var r = Module.page.requests.take(id);
    HEAP32[status >> 2] = r.status;
    HEAP32[networkError >> 2] = r.networkError ? 1 : 0;
    var text = 0;
    if (r.error) {
      var size = lengthBytesUTF8(r.error) + 1;
      text = _malloc(size);
      stringToUTF8(r.error, text, size);
    }
    HEAP32[error >> 2] = text;
    var bytes = 0;
    if (r.body.length) {
      bytes = _malloc(r.body.length);
      HEAPU8.set(r.body, bytes);
    }
    HEAP32[body >> 2] = bytes;
    HEAP32[length >> 2] = r.body.length;
  },
  hexdots_picture_decode: function (id, bytes, length, width, height) {
    Module.page.pictures.decode(id, HEAPU8.slice(bytes, bytes + length), width, height);
  },
  hexdots_picture_next_done: function () {
    return Module.page.pictures.nextDone();
  },
  hexdots_picture_take: function (id, rgba, length, error) {
    var r = Module.page.pictures.take(id);
    var pixels = 0, text = 0;
    if (r.rgba) {
      pixels = _malloc(r.rgba.length);
      HEAPU8.set(r.rgba, pixels);
    } else {
      var size = lengthBytesUTF8(r.error) + 1;
      text = _malloc(size);
      stringToUTF8(r.error, text, size);
    }
    HEAP32[rgba >> 2] = pixels;
    HEAP32[length >> 2] = r.rgba ? r.rgba.length : 0;
    HEAP32[error >> 2] = text;
  },
});

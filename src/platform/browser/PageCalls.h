#pragma once
#include <cstdint>

// The page's side of the browser backend (hexdots-library.js): drawing, pictures,
// type, input, sound, storage and the browser's services.
extern "C" {
void hexdots_canvas_size(int* width, int* height);
// The canvas's insets in pixels: left, bottom, right, top (see WebBackend::screenInsets).
void hexdots_canvas_insets(float* insets4);
void hexdots_draw(const float* values, int count);
int hexdots_page_changed();
void hexdots_sprite_load(int id, const char* path);
void hexdots_picture_load(int id, const uint8_t* rgba, int width, int height);
void hexdots_sprite_forget(int id);
void hexdots_text_layout(int id, const char* text, int pixelSize, int bold, int bestFit,
                         int boxWidth, int boxHeight, int alignment, int outline, int* size);
void hexdots_text_forget(int id);
int hexdots_take_events(float* out, int capacity);
void hexdots_audio_clip(int clip, const uint8_t* pcm, int bytes, int frequency, int channels,
                        int sampleFormat);
// A compressed file (MP3) that the page's Web Audio decodes.
void hexdots_audio_file(int clip, const uint8_t* file, int bytes);
void hexdots_audio_play(int voice, int clip, double offset);
void hexdots_audio_stop(int voice);
char* hexdots_storage_read(const char* prefix);
int hexdots_storage_write(const char* name, const char* value);
int hexdots_storage_remove(const char* name);
// 0 when another tab of the game is the storage's one writer.
int hexdots_storage_writer(void);
int hexdots_online();
// The page's origin ("https://host:port"), the caller's to free.
char* hexdots_page_origin();
int hexdots_open_url(const char* url);
void hexdots_md5(const uint8_t* bytes, int length, char* hex33);
int hexdots_write_jpeg(const char* file, int width, int height, const uint8_t* rgba, int quality);
void hexdots_script_output(const char* line);
void hexdots_quit();
// A phone's cues: the Vibration API, the Screen Wake Lock, the page's live region.
int hexdots_can_vibrate();
void hexdots_vibrate(int milliseconds);
void hexdots_keep_screen_on(int on);
void hexdots_announce(const char* text);
// Web requests: `form` is a JSON list of [name, value] for a form POST, null for a GET.
void hexdots_fetch_start(int id, const char* url, const char* form, double totalTimeoutMs,
                         double maxBodyBytes);
void hexdots_fetch_cancel(int id);
int hexdots_fetch_next_done();  // 0 when none
// The ended request's outcome; `error` and `body` are the caller's to free.
void hexdots_fetch_take(int id, int* status, int* networkError, char** error, uint8_t** body,
                        int* length);
// Downloaded pictures, decoded by the browser at `width` x `height`.
void hexdots_picture_decode(int id, const uint8_t* bytes, int length, int width, int height);
int hexdots_picture_next_done();  // 0 when none
// RGBA rows, or else the reason in `error`; either is the caller's to free.
void hexdots_picture_take(int id, uint8_t** rgba, int* length, char** error);
}

/*
 * Implements Frontend over SDL2: a resizable window showing the Display's picture, keyboard input
 * turned into the program's key codes, and tunes played as queued square-wave audio. handle turns
 * SDL events into KeyEvents in queue_. Non-character keys and Ctrl/Alt combinations come from
 * key-down events through keyCode; typed characters come from text-input events mapped to code
 * page 437. waitKey and keyWaiting drain SDL events into that queue and call present. present
 * redraws only when the display version, the output size or a window event has changed since the
 * last frame. Closing the window throws ScriptEnded from whichever call is reading events.
 */
#include "platform/sdl/sdl_frontend.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <deque>
#include <string_view>

#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/keys.h"
#include "platform/render.h"
#include "platform/tune.h"
#include "platform/utf8.h"

namespace kalmiro {

namespace {

// The key code of a key that types no character (or of a Ctrl/Alt
// combination), or 0 when the key is left to text input.
int keyCode(const SDL_Keysym& key) {
  const bool shift = key.mod & KMOD_SHIFT;
  const bool ctrl = key.mod & KMOD_CTRL;
  const bool alt = key.mod & KMOD_ALT;
  const bool numLock = key.mod & KMOD_NUM;
  SDL_Keycode sym = key.sym;

  // The keypad without NumLock is a second cursor block.
  if (!numLock) {
    // With NumLock on, the keypad digits match nothing below, so keyCode returns 0 and they arrive
    // as typed characters through text input instead.
    switch (sym) {
      case SDLK_KP_7:
        sym = SDLK_HOME;
        break;
      case SDLK_KP_8:
        sym = SDLK_UP;
        break;
      case SDLK_KP_9:
        sym = SDLK_PAGEUP;
        break;
      case SDLK_KP_4:
        sym = SDLK_LEFT;
        break;
      case SDLK_KP_6:
        sym = SDLK_RIGHT;
        break;
      case SDLK_KP_1:
        sym = SDLK_END;
        break;
      case SDLK_KP_2:
        sym = SDLK_DOWN;
        break;
      case SDLK_KP_3:
        sym = SDLK_PAGEDOWN;
        break;
      case SDLK_KP_0:
        sym = SDLK_INSERT;
        break;
      case SDLK_KP_PERIOD:
        sym = SDLK_DELETE;
        break;
      default:
        break;
    }
  }
  struct Cursor {
    SDL_Keycode sym;
    int plain, withCtrl;
  };
  static constexpr Cursor kCursor[] = {
      {SDLK_HOME, keys::kHome, keys::kCtrlHome},
      {SDLK_UP, keys::kUp, keys::kCtrlUp},
      {SDLK_PAGEUP, keys::kPgUp, keys::kCtrlPgUp},
      {SDLK_LEFT, keys::kLeft, keys::kCtrlLeft},
      {SDLK_RIGHT, keys::kRight, keys::kCtrlRight},
      {SDLK_END, keys::kEnd, keys::kCtrlEnd},
      {SDLK_DOWN, keys::kDown, keys::kCtrlDown},
      {SDLK_PAGEDOWN, keys::kPgDn, keys::kCtrlPgDn},
      {SDLK_INSERT, keys::kInsert, keys::kCtrlInsert},
      {SDLK_DELETE, keys::kDelete, keys::kCtrlDelete},
  };
  // Only Ctrl picks a different code for cursor keys; Shift and Alt are ignored here, e.g.
  // Ctrl+Left gives keys::kCtrlLeft.
  for (const auto& c : kCursor)
    if (c.sym == sym) return ctrl ? c.withCtrl : c.plain;

  if (sym >= SDLK_F1 && sym <= SDLK_F10) {
    // The offset from F1 is added to the first code of the chosen group, with Shift taking
    // priority over Ctrl, then Alt, e.g. Shift+F3 gives keys::kShiftF1 + 2.
    int n = sym - SDLK_F1;
    return (shift ? keys::kShiftF1 : ctrl ? keys::kCtrlF1 : alt ? keys::kAltF1 : keys::kF1) + n;
  }
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return ctrl ? keys::kCtrlEnter : keys::kEnter;
    case SDLK_ESCAPE:
      return keys::kEsc;
    case SDLK_BACKSPACE:
      return ctrl ? keys::kDeleteChar : alt ? keys::kAltBackspace : keys::kBackspace;
    case SDLK_TAB:
      return shift ? keys::kShiftTab : ctrl ? keys::kCtrlTab : alt ? keys::kAltTab : keys::kTab;
    case SDLK_PRINTSCREEN:
      // Plain PrintScreen yields 0 and is dropped.
      return ctrl ? keys::kCtrlPrtSc : 0;
    default:
      break;
  }
  // SDL letter keycodes are lowercase ASCII, so the cast gives the letter itself. Ctrl and Alt
  // together give 0, and the text-input path also ignores that combination.
  if (sym >= SDLK_a && sym <= SDLK_z) {
    char letter = static_cast<char>(sym);
    if (ctrl && !alt) return keys::ctrl(letter);
    if (alt && !ctrl) return keys::altLetter(letter);
  }
  return 0;
}

// True when the environment variable SDL_VIDEODRIVER (a comma-separated list)
// names `driver`.
bool driverRequested(std::string_view driver) {
  // Each comma-separated entry is compared case-insensitively and whole, e.g. "x11,Dummy" names
  // "dummy" but "dummyx" does not.
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (requested == nullptr) return false;
  std::string_view list(requested);
  for (;;) {
    size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    if (name.size() == driver.size() &&
        SDL_strncasecmp(name.data(), driver.data(), driver.size()) == 0)
      return true;
    if (comma == std::string_view::npos) return false;
    list.remove_prefix(comma + 1);
  }
}

class SdlFrontend : public Frontend {
 public:
  explicit SdlFrontend(Display& display) : display_(display) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
      throw StartupError(std::string("no display could be opened (") + SDL_GetError() + ")");
    // Without a display SDL falls back to drivers that show nothing; the
    // program would then run unseen until killed.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string_view driverName = driver != nullptr ? driver : "";
    // These drivers are accepted only when SDL_VIDEODRIVER asked for them explicitly.
    if ((driverName == "offscreen" || driverName == "dummy") && !driverRequested(driverName)) {
      std::string text = "no display could be opened (only SDL's \"" + std::string(driverName) +
                         "\" video driver, which shows nothing)";
      SDL_Quit();
      throw StartupError(text);
    }
    // ALLOW_HIGHDPI can make the renderer's output larger than the window's size in points, which
    // is why present asks SDL_GetRendererOutputSize.
    window_ = SDL_CreateWindow("KALMIRO", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) fail("no window could be opened");
    // An accelerated renderer is tried first, then a software one.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) fail("no renderer could be created");
    // The scaling hint is read when a texture is created, and present creates the texture later,
    // so it takes effect.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Typed characters arrive only as SDL_TEXTINPUT events, which need text input started.
    SDL_StartTextInput();
  }

  // Releases resources in reverse order of creation, then shuts SDL down.
  ~SdlFrontend() override {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  KeyEvent waitKey() override {
    // Presenting before blocking keeps the window current while the program waits.
    present();
    while (queue_.empty()) {
      SDL_Event event;
      if (SDL_WaitEvent(&event) == 0) throw ScriptEnded{};
      handle(event);
      // After an event, redraws only if no key arrived and no further events are pending, so a
      // burst of window events costs one frame.
      if (queue_.empty() && SDL_PollEvent(nullptr) == 0) present();
    }
    KeyEvent key = queue_.front();
    queue_.pop_front();
    // Records the Shift state of the key just returned, which shiftHeld reports.
    shift_ = key.shift;
    return key;
  }

  // Never blocks; a present at most every 30 ms keeps the window current in polling loops without
  // rendering on every call.
  bool keyWaiting() override {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    auto now = std::chrono::steady_clock::now();
    if (now - lastPresent_ > std::chrono::milliseconds(30)) present();
    return !queue_.empty();
  }

  bool shiftHeld() const override { return shift_; }

  void present() override {
    lastPresent_ = std::chrono::steady_clock::now();
    uint64_t version = display_.version();
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    // dirty_ starts true, so the first call always draws.
    if (version == presented_ && width == presentedWidth_ && height == presentedHeight_ && !dirty_)
      return;
    presented_ = version;
    presentedWidth_ = width;
    presentedHeight_ = height;
    dirty_ = false;
    display_.render(picture_);
    // The texture is recreated only when the picture size changes, e.g. between the 640 x 400 text
    // screen and a framebuffer of another size.
    if (texture_ == nullptr || textureWidth_ != picture_.width ||
        textureHeight_ != picture_.height) {
      if (texture_ != nullptr) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   picture_.width, picture_.height);
      textureWidth_ = picture_.width;
      textureHeight_ = picture_.height;
    }
    // The pitch is the row length in bytes, width times 4.
    SDL_UpdateTexture(texture_, nullptr, picture_.pixels.data(),
                      picture_.width * static_cast<int>(sizeof(uint32_t)));
    // The picture keeps the 4:3 aspect of the original monitor.
    SDL_Rect target{0, 0, width, height};
    // Letterboxing example: for an output of 1920 x 1080, 5760 > 4320, so the picture is 1440 wide
    // at x = 240; narrower outputs get bars above and below instead.
    if (width * 3 > height * 4) {
      target.w = height * 4 / 3;
      target.x = (width - target.w) / 2;
    } else {
      target.h = width * 3 / 4;
      target.y = (height - target.h) / 2;
    }
    // Clearing to black first keeps the letterbox bars black.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
  }

  double timeOfDay() override { return localTimeOfDay(); }

  void playTune(std::string_view notes) override {
    // The audio device is opened on the first tune. If it cannot be opened, the tune is skipped
    // silently and the next call tries again.
    if (audio_ == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
      SDL_AudioSpec wanted{};
      wanted.freq = 22050;
      wanted.format = AUDIO_S16SYS;
      wanted.channels = 1;
      wanted.samples = 1024;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
      if (audio_ == 0) return;
      SDL_PauseAudioDevice(audio_, 0);
    }
    auto samples = squareWave(parseTune(notes), 22050, 3000);
    // Queued samples are appended to what is still playing, so this returns at once and successive
    // tunes play one after another.
    SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof(short)));
  }

 private:
  // Releases the partly built window and renderer itself, because the destructor does not run when
  // the constructor throws.
  [[noreturn]] void fail(const char* what) {
    std::string text = std::string(what) + " (" + SDL_GetError() + ")";
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw StartupError(text);
  }

  void handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw ScriptEnded{};
      case SDL_WINDOWEVENT:
        dirty_ = true;
        break;
      case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        // Alt+Enter toggles desktop full screen and is not passed on as a key.
        if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT)) {
          fullScreen_ = !fullScreen_;
          SDL_SetWindowFullscreen(window_, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
          dirty_ = true;
          break;
        }
        // Keys whose code is 0 are left to the SDL_TEXTINPUT path.
        if (int code = keyCode(key); code != 0)
          queue_.push_back({code, (key.mod & KMOD_SHIFT) != 0});
        break;
      }
      case SDL_TEXTINPUT: {
        SDL_Keymod mod = SDL_GetModState();
        // Text typed with Ctrl, or with Alt but without KMOD_MODE, is skipped, since keyCode
        // already reports those combinations.
        if ((mod & KMOD_CTRL) || ((mod & KMOD_ALT) && !(mod & KMOD_MODE))) break;
        std::string_view text(event.text.text);
        size_t pos = 0;
        while (pos < text.size()) {
          char32_t ch = decodeUtf8(text, pos);
          // Characters beyond ASCII go through code page 437; those it maps to 0 are dropped.
          uint8_t code = ch < 0x80 ? static_cast<uint8_t>(ch) : unicodeToCp437(ch);
          if (code != 0) queue_.push_back({code, (mod & KMOD_SHIFT) != 0});
        }
        break;
      }
      default:
        break;
    }
  }

  Display& display_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  RgbImage picture_;
  std::deque<KeyEvent> queue_;
  bool shift_ = false;
  bool fullScreen_ = false;
  bool dirty_ = true;
  uint64_t presented_ = ~uint64_t{0};
  int presentedWidth_ = 0;
  int presentedHeight_ = 0;
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace

// A StartupError from the constructor propagates to the caller when no usable display, window or
// renderer exists.
std::unique_ptr<Frontend> openSdlWindow(Display& display) {
  return std::make_unique<SdlFrontend>(display);
}

}  // namespace kalmiro

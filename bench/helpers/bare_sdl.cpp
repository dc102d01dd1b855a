// The yardstick of the start-up and exit figures (bench/app_startup.cpp): a bare SDL program
// that starts SDL the way the game does and does the least the game's run does, so a figure
// is the game's time as a ratio to what the machine and SDL need anyway, in the same run.
//
//   bare_sdl headless             the input subsystems on SDL's dummy drivers, then quit
//   bare_sdl window FONT_FILE [full|windowed W H]
//                                 video, input and sound, a window of the game's size with an
//                                 accelerated renderer, one line of text in FONT_FILE, one
//                                 present, then quit; with a mode, after the present it makes
//                                 the window-mode change the game makes for that setting (the
//                                 same SDL calls as engine/render/Window.cpp), so a full-screen
//                                 switch and closing a full-screen window cost both programs
//
// It prints `{"ev":"shown"}` right after its present, as the game's trace does, so the same
// reader times both.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr Uint32 kInput = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

int fail(const char* what) {
  std::fprintf(stderr, "bare_sdl: %s: %s\n", what, SDL_GetError());
  return 1;
}

int headless() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(kInput) != 0) return fail("input");
  SDL_QuitSubSystem(kInput);
  SDL_Quit();
  return 0;
}

// The screen mode the game applies after its first frame, from its stored setting.
struct Mode {
  bool given = false;
  bool full = false;
  int w = 0;
  int h = 0;
};

// As the game's window does it: a full-screen mode of that size where the display has one,
// else full-screen desktop; windowed, out of full screen and then sized and centred.
void applyMode(SDL_Window* w, const Mode& mode) {
  if (!mode.given) return;
  const int display = std::max(0, SDL_GetWindowDisplayIndex(w));
  if (!mode.full) {
    SDL_SetWindowFullscreen(w, 0);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right);
    SDL_Rect usable;
    SDL_GetDisplayUsableBounds(display, &usable);
    SDL_SetWindowSize(w, mode.w, mode.h);
    SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    return;
  }
  const int modes = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < modes; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) != 0 || m.w != mode.w || m.h != mode.h) continue;
    if (SDL_SetWindowDisplayMode(w, &m) == 0 && SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN) == 0)
      return;
    break;
  }
  SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

int window(const char* fontFile, const Mode& mode) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
  if (SDL_InitSubSystem(kInput) != 0) return fail("input");
  // The game's sound output, where the machine has one: no output is no cost to either.
  SDL_AudioDeviceID audio = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = [](void*, Uint8* stream, int len) {
      std::memset(stream, 0, static_cast<std::size_t>(len));
    };
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio) SDL_PauseAudioDevice(audio, 0);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return fail("window");
  SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return fail("renderer");
  if (TTF_Init() != 0) return fail("fonts");
  TTF_Font* font = TTF_OpenFont(fontFile, 24);
  if (!font) return fail("font");
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Start", SDL_Color{255, 255, 255, 255});
  SDL_Texture* t = text ? SDL_CreateTextureFromSurface(r, text) : nullptr;
  SDL_SetRenderDrawColor(r, 20, 15, 30, 255);
  SDL_RenderClear(r);
  if (t) {
    const SDL_Rect to{600, 340, text->w, text->h};
    SDL_RenderCopy(r, t, nullptr, &to);
  }
  SDL_RenderPresent(r);
  std::printf("{\"ev\":\"shown\"}\n");
  std::fflush(stdout);
  applyMode(w, mode);
  if (t) SDL_DestroyTexture(t);
  if (text) SDL_FreeSurface(text);
  TTF_CloseFont(font);
  TTF_Quit();
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  if (audio) SDL_CloseAudioDevice(audio);
  IMG_Quit();
  SDL_Quit();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "headless") == 0) return headless();
  if ((argc == 3 || argc == 6) && std::strcmp(argv[1], "window") == 0) {
    Mode mode;
    if (argc == 6) {
      mode.given = true;
      mode.full = std::strcmp(argv[3], "full") == 0;
      mode.w = std::atoi(argv[4]);
      mode.h = std::atoi(argv[5]);
      if ((!mode.full && std::strcmp(argv[3], "windowed") != 0) || mode.w <= 0 || mode.h <= 0) {
        std::fprintf(stderr, "bare_sdl: expected 'full W H' or 'windowed W H' after the font\n");
        return 2;
      }
    }
    return window(argv[2], mode);
  }
  std::fprintf(stderr, "usage: bare_sdl headless | bare_sdl window FONT_FILE [full|windowed W H]\n");
  return 2;
}

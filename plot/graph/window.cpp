// The SDL2 window that shows the framebuffer, its keys as the system's key
// codes, and the tone.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <numbers>
#include <string>
#include <vector>

#include "common/console.hpp"
#include "common/keyboard.hpp"
#include "plot/graph/graph.hpp"
#include "plot/graph/raster.hpp"

namespace {

constexpr Uint32 Refresh_Interval_Ms = 40;  // while drawing, at most 25 pictures a second

struct Window_State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int texture_width = 0, texture_height = 0;
  Uint32 last_shown = 0;
  bool closed_by_user = false;  // the window's close button: Escape, then no more keys
  bool headless = false;        // SDL's offscreen driver: nobody types into the window
  std::deque<int> keys;
  std::vector<Uint32> argb;
};

Window_State win;

// Keys that arrive as 0 followed by the PC keyboard's scan code.
struct Extended_Key {
  SDL_Keycode key;
  int code;
};

constexpr Extended_Key Extended_Keys[] = {
    {SDLK_F1, 59},     {SDLK_F2, 60},       {SDLK_F3, 61},     {SDLK_F4, 62},
    {SDLK_F5, 63},     {SDLK_F6, 64},       {SDLK_F7, 65},     {SDLK_F8, 66},
    {SDLK_F9, 67},     {SDLK_F10, 68},      {SDLK_F11, 133},   {SDLK_F12, 134},
    {SDLK_HOME, 71},   {SDLK_UP, 72},       {SDLK_PAGEUP, 73}, {SDLK_LEFT, 75},
    {SDLK_RIGHT, 77},  {SDLK_END, 79},      {SDLK_DOWN, 80},   {SDLK_PAGEDOWN, 81},
    {SDLK_INSERT, 82}, {SDLK_DELETE, 83},
};

// Keys that are one control byte.
struct Control_Key {
  SDL_Keycode key;
  int code;
};

constexpr Control_Key Control_Keys[] = {
    {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13},
    {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},
};

void Key_Down(const SDL_Keysym& sym) {
  for (const Extended_Key& k : Extended_Keys) {
    if (k.key == sym.sym) {
      win.keys.push_back(0);
      win.keys.push_back(k.code);
      return;
    }
  }
  for (const Control_Key& k : Control_Keys) {
    if (k.key == sym.sym) {
      win.keys.push_back(k.code);
      return;
    }
  }
  // Ctrl with a letter gives 1 … 26; printable keys come as text input.
  if ((sym.mod & KMOD_CTRL) != 0 && sym.sym >= SDLK_a && sym.sym <= SDLK_z) {
    win.keys.push_back(sym.sym - SDLK_a + 1);
  }
}

void Text_Input(const char* text) {
  if ((SDL_GetModState() & KMOD_CTRL) != 0) return;  // already a control byte
  for (const char* p = text; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (byte >= 32 && byte < 127) win.keys.push_back(byte);
  }
}

void Handle_Event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (!win.closed_by_user) win.keys.push_back(27);
      win.closed_by_user = true;
      break;
    case SDL_KEYDOWN: Key_Down(event.key.keysym); break;
    case SDL_TEXTINPUT: Text_Input(event.text.text); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Screen.dirty = true;
      break;
    default: break;
  }
}

void Pump_Events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) Handle_Event(event);
}

void Show_Framebuffer() {
  if (win.texture == nullptr || win.texture_width != Screen.width ||
      win.texture_height != Screen.height) {
    if (win.texture != nullptr) SDL_DestroyTexture(win.texture);
    win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_STREAMING, Screen.width, Screen.height);
    win.texture_width = Screen.width;
    win.texture_height = Screen.height;
    SDL_RenderSetLogicalSize(win.renderer, Screen.width, Screen.height);
    if (win.texture == nullptr) return;
  }
  std::array<Uint32, 256> shown{};
  for (int i = 0; i <= Screen.max_colour; ++i) {
    const Rgb_Register c = Shown_Colour(i);
    auto level = [](std::uint8_t v) { return static_cast<Uint32>(v * 255 / 63); };
    shown[i] = 0xff000000u | level(c.red) << 16 | level(c.green) << 8 | level(c.blue);
  }
  win.argb.resize(Screen.pixels.size());
  std::transform(Screen.pixels.begin(), Screen.pixels.end(), win.argb.begin(),
                 [&shown](std::uint8_t p) { return shown[p]; });
  SDL_UpdateTexture(win.texture, nullptr, win.argb.data(),
                    Screen.width * static_cast<int>(sizeof(Uint32)));
  SDL_RenderClear(win.renderer);
  SDL_RenderCopy(win.renderer, win.texture, nullptr, nullptr);
  SDL_RenderPresent(win.renderer);
}

// The key source while the window is open.
extern const Key_Source Window_Keys;

// A headless window passes the polls on to the terminal or standard input,
// so scripted runs of the screen build take their keys from there.
bool Fallback_Pressed() {
  Set_Key_Source(nullptr);
  const bool pressed = Key_Pressed();
  Set_Key_Source(&Window_Keys);
  return pressed;
}

int Fallback_Read() {
  Set_Key_Source(nullptr);
  const int key = Read_Key();
  Set_Key_Source(&Window_Keys);
  return key;
}

// Polled between drawing steps: the picture is shown at the drawing pace,
// the keys are looked at every time.
bool Window_Key_Pressed() {
  Pump_Events();
  Refresh_Window(false);
  if (win.keys.empty() && win.headless) return Fallback_Pressed();
  return !win.keys.empty();
}

int Window_Read_Key() {
  Refresh_Window(true);
  Pump_Events();
  if (win.keys.empty() && win.headless) return Fallback_Read();
  while (win.keys.empty()) {
    if (win.closed_by_user || win.window == nullptr) return Key_End;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100) == 1) Handle_Event(event);
    Refresh_Window(false);
  }
  const int key = win.keys.front();
  win.keys.pop_front();
  return key;
}

const Key_Source Window_Keys{Window_Key_Pressed, Window_Read_Key};

// The window's size for a mode: the mode itself, made smaller when the
// display is smaller (the picture is scaled to the window).
void Window_Size(int& width, int& height) {
  width = Screen.width;
  height = Screen.height;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const double shrink = std::min({1.0, usable.w / static_cast<double>(width),
                                  usable.h / static_cast<double>(height)});
  width = std::max(1, static_cast<int>(width * shrink));
  height = std::max(1, static_cast<int>(height * shrink));
}

bool Environment_Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

bool Display_Named() { return Environment_Set("DISPLAY") || Environment_Set("WAYLAND_DISPLAY"); }
bool Driver_Asked() { return Environment_Set("SDL_VIDEODRIVER"); }

}  // namespace

bool Open_Window(std::string& cause) {
  if (win.window != nullptr) {  // a mode switch: keep the window, new size
    int width = 0, height = 0;
    Window_Size(width, height);
    SDL_SetWindowSize(win.window, width, height);
    return true;
  }
  // A plain framebuffer window: the picture is a small indexed image, and
  // no OpenGL driver needs to be loaded for it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!Display_Named() && !Driver_Asked()) {
    cause = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    cause = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return false;
  }
  // SDL falls back to an invisible window when it finds no display; only a
  // run that asks for that driver (tests) may have it.
  const std::string driver = SDL_GetCurrentVideoDriver();
  win.headless = driver == "offscreen" || driver == "dummy";
  if (win.headless && !Driver_Asked()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    cause = "no display to open a window on (only SDL's invisible " + driver + " screen)";
    return false;
  }
  int width = 0, height = 0;
  Window_Size(width, height);
  win.window = SDL_CreateWindow("Graphics screen", SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
  if (win.window != nullptr) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
  if (win.renderer == nullptr) {
    cause = std::string("the window could not be opened (") + SDL_GetError() + ")";
    Close_Window();
    return false;
  }
  win.keys.clear();
  win.closed_by_user = false;
  win.last_shown = SDL_GetTicks();
  SDL_StartTextInput();
  Set_Key_Source(&Window_Keys);
  return true;
}

void Close_Window() {
  Set_Key_Source(nullptr);
  if (win.texture != nullptr) SDL_DestroyTexture(win.texture);
  if (win.renderer != nullptr) SDL_DestroyRenderer(win.renderer);
  if (win.window != nullptr) SDL_DestroyWindow(win.window);
  win.texture = nullptr;
  win.renderer = nullptr;
  win.window = nullptr;
  win.texture_width = win.texture_height = 0;
  win.keys.clear();
  win.argb.clear();
  win.argb.shrink_to_fit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Refresh_Window(bool now) {
  if (win.window == nullptr) return;
  const Uint32 ticks = SDL_GetTicks();
  if (!now && ticks - win.last_shown < Refresh_Interval_Ms) return;
  win.last_shown = ticks;
  Pump_Events();
  if (!Screen.dirty) return;
  Screen.dirty = false;
  Show_Framebuffer();
}

namespace {

// The terminal bell stands in for the tone, only where a person is at a
// terminal (no stray byte in scripted output).
void Bell(int milliseconds) {
  if (Console_Is_Terminal()) {
    Console_Write("\a");
    Console_Flush();
  }
  SDL_Delay(static_cast<Uint32>(milliseconds));
}

}  // namespace

void Graph_Tone(int frequency, int milliseconds) {
  if (milliseconds <= 0) return;
  milliseconds = std::min(milliseconds, 10000);
  frequency = std::clamp(frequency, 20, 20000);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Bell(milliseconds);
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Bell(milliseconds);
    return;
  }
  const int count = have.freq * milliseconds / 1000;
  std::vector<Sint16> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const double phase = 2.0 * std::numbers::pi * frequency * i / have.freq;
    samples[i] = static_cast<Sint16>(8000.0 * std::sin(phase));
  }
  SDL_QueueAudio(device, samples.data(), static_cast<Uint32>(samples.size() * sizeof(Sint16)));
  SDL_PauseAudioDevice(device, 0);
  SDL_Delay(static_cast<Uint32>(milliseconds));
  // Let the device play what it still holds, but never wait long.
  for (int wait = 0; wait < 50 && SDL_GetQueuedAudioSize(device) > 0; ++wait) SDL_Delay(10);
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

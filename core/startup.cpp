#include "core/startup.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <thread>

#include <SDL_net.h>
#include <tinyxml.h>

#include "core/file_helpers.h"
#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/key_bindings.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/pcx_reader.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/unit_types.h"

std::atomic<int> gLoadStatus{LOAD_RUNNING};
FontSet* gFontSet = nullptr;
TiXmlDocument gLanguageDoc;

const char kVersionText[] = "O.R.V. Skarnold 0.1.5 BUILD 200802071915";
const char kBuildText[] = "Build : 2007-02-06 21:20:00";

/// Keeps the loading thread's splash lines and the main thread's event pumping and
/// repaints apart: both touch the window.
static SDL_mutex* gSplashLock = nullptr;

static const int kSplashWidth = 500;
static const int kSplashHeight = 420;
static const int kTextColumnX = 22;
static const int kTextColumnWidth = 228;
static const int kStateColumnX = 250;
static const int kStateColumnWidth = 230;
static const Uint32 kPollMs = 100;
static const Uint32 kErrorPauseMs = 5000;
static const Uint32 kDonePauseMs = 1000;
/// The longest the shutdown may take before the program ends without it.
static const int kShutdownLimitSeconds = 10;

/// One step of the loading thread: the splash line, the language key of its text, and the
/// loader with the setting it is given (null for the steps without one).
struct LoadStep {
	int line;
	const char* key;
	int (*load_folder)(const std::string&);
	int (*load)();
	std::string Settings::*folder;
};

static int FontsAlreadyLoaded() {
	return 1;
}

static const LoadStep kLoadSteps[] = {
	{3, "Text~Init~Keys", nullptr, LoadKeys, nullptr},
	{4, "Text~Init~Fonts", nullptr, FontsAlreadyLoaded, nullptr},
	{5, "Text~Init~GFX", LoadGraphics, nullptr, &Settings::gfx_path},
	{6, "Text~Init~Effects", LoadEffects, nullptr, &Settings::fx_path},
	{7, "Text~Init~Terrain", LoadTerrain, nullptr, &Settings::terrain_path},
	{8, "Text~Init~Vehicles", nullptr, LoadVehicles, nullptr},
	{9, "Text~Init~Buildings", nullptr, LoadBuildings, nullptr},
	{10, "Text~Init~Music", LoadMusic, nullptr, &Settings::music_path},
	{11, "Text~Init~Sounds", LoadSounds, nullptr, &Settings::sounds_path},
	{12, "Text~Init~Voices", LoadVoices, nullptr, &Settings::voices_path},
};

static const char* const kFontFiles[] = {"latin_normal.pcx", "latin_big.pcx", "latin_big_gold.pcx", "latin_small.pcx"};

int InitSdl() {
	SetEnvironment("SDL_VIDEO_WINDOW_POS", "center");
	SetEnvironment("SDL_VIDEO_CENTERED", "1");
	if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) == -1) {
		LogWriteText("Could not init SDL", LOG_ERROR);
		LogSdlError(LOG_ERROR);
		return -1;
	}
	LogWriteText("Initalized SDL basics - looks good!", LOG_INFO);
	LogMark();
	return 0;
}

/// The splash picture, as a hardware surface or else a software one; null when neither.
static SDL_Surface* LoadSplashPicture() {
	SDL_Surface* picture = LoadPcx("init.pcx", false);
	if (picture) return picture;
	LogWriteText("Couldn't use hardware acceleration for images", LOG_ERROR);
	LogWriteText("This is currently not supported. Expect O.R.V. to crash!", LOG_ERROR);
	picture = LoadPcx("init.pcx", true);
	if (picture) return picture;
	LogWriteText("Couldn't use software acceleration, too", LOG_ERROR);
	LogWriteText("That's it. Tried my best. Bye!", LOG_ERROR);
	return nullptr;
}

/// The window icon from "OrvIcon.bmp"; without the file the window simply has none.
static void SetWindowIcon() {
	SDL_RWops* stream = OpenRWops("OrvIcon.bmp", "rb");
	if (!stream) return;
	SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
	if (!icon) return;
	SDL_WM_SetIcon(icon, nullptr);
	SDL_FreeSurface(icon);
}

void ShowSplash() {
	gBuffer = LoadSplashPicture();
	if (!gBuffer) Quit();
	SetWindowIcon();
	gScreen = SDL_SetVideoMode(kSplashWidth, kSplashHeight, gSettings.ColourDepth, SDL_HWSURFACE | SDL_NOFRAME);
	if (!gScreen) {
		LogWrite(std::string("Couldn't open the splash window: ") + SdlErrorText(), LOG_ERROR);
		Quit();
	}
	SDL_BlitSurface(gBuffer, nullptr, gScreen, nullptr);
	SDL_WM_SetCaption(kVersionText, nullptr);
	SDL_UpdateRect(gScreen, 0, 0, 0, 0);
}

int InitSound() {
	if (!gSettings.Enabled) {
		LogWriteText("Sound disabled due configuration", LOG_INFO);
		return 1;
	}
	if (SDL_Init(SDL_INIT_AUDIO) == -1) {
		LogWriteText("Could not init SDL_INIT_AUDIO\nSound won't  be avaible!", LOG_WARNING);
		LogSdlError(LOG_WARNING);
		gSettings.Enabled = false;
		return -1;
	}
	if (!SoundInit(gSettings.Frequency, gSettings.ChunkSize)) return -1;
	LogWriteText("Sound started", LOG_INFO);
	return 0;
}

int InitNet() {
	if (SDLNet_Init() == -1) {
		LogWriteText("Could not init SDLNet_Init\nNetwork games won' be avaible! ", LOG_WARNING);
		LogWriteText(SDLNet_GetError(), LOG_WARNING);
		return -1;
	}
	LogWriteText("Net started", LOG_INFO);
	return 0;
}

/// Copies a rectangle of the splash picture onto the window and shows it.
static void ShowSplashRect(int x, int y, int w, int h) {
	SDL_Rect rect = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
	SDL_BlitSurface(gBuffer, &rect, gScreen, &rect);
	UpdateScreenRect(x, y, w, h);
}

void ShowSplashLine(const std::string& text, int state, int line) {
	if (!gFontSet || !gBuffer || !gScreen) return;
	SDL_LockMutex(gSplashLock);
	const int h = gFontSet->GetFontHeight(FONT_BIG_GOLD);
	const int y = 152 + line * h;
	if (state == 0) {
		gFontSet->ShowText(kTextColumnX, y, text, FONT_NORMAL, gBuffer);
		if (line == 0) {
			SDL_BlitSurface(gBuffer, nullptr, gScreen, nullptr);
			UpdateScreenRect(kTextColumnX, y, kStateColumnX + kStateColumnWidth - kTextColumnX, h);
		} else {
			ShowSplashRect(kTextColumnX, y, kTextColumnWidth, h);
		}
	} else {
		gFontSet->ShowText(kStateColumnX, y, state == 1 ? "OK" : "ERROR ..check orvs.log!", FONT_BIG_GOLD, gBuffer);
		ShowSplashRect(kStateColumnX, y, kStateColumnWidth, h);
	}
	SDL_UnlockMutex(gSplashLock);
}

int SetupLanguage() {
	if (gLanguagePack.SetLanguage(gSettings.Language) != 0) {
		LogWriteText("Not a valid language code!", LOG_ERROR);
		return 0;
	}
	if (gLanguagePack.ReadLanguagePack() != 0) {
		LogWriteText("Could not load the language!", LOG_ERROR);
		return 0;
	}
	return 1;
}

bool FinishLoading() {
	// A loader may have reported a missing file and carried on: its failure stands.
	int running = LOAD_RUNNING;
	return gLoadStatus.compare_exchange_strong(running, LOAD_DONE);
}

/// Ends the loading thread after a failed step, leaving its error mark readable.
static int FailLoading() {
	Delay(kErrorPauseMs);
	gLoadStatus = LOAD_FAILED;
	return -1;
}

/// True when every font picture is there; the first missing one fails the load.
static bool FontFilesExist() {
	for (const char* name : kFontFiles) {
		if (!FileExists(gSettings.fonts_path + "\\" + name)) {
			LogWriteText("File for game needed! ", LOG_ERROR);
			return false;
		}
	}
	return true;
}

/// The language pack and the language document: splash line 2.
static bool LoadLanguage() {
	// The pack has just read the chosen file: the game's document is a copy of it.
	const bool loaded = SetupLanguage() == 1;
	if (loaded) gLanguageDoc = gLanguagePack.Document();
	ShowSplashLine("", loaded ? 1 : -1, 2);
	return loaded;
}

/// Runs one loading step with its splash line; false when the loader failed.
static bool RunLoadStep(const LoadStep& step) {
	LogMark();
	ShowSplashLine(gLanguagePack.Translate(step.key), 0, step.line);
	const int result = step.load ? step.load() : step.load_folder(gSettings.*step.folder);
	if (result == 1) {
		ShowSplashLine("", 1, step.line);
		return true;
	}
	ShowSplashLine("", -1, step.line);
	if (step.load_folder == LoadGraphics) LogWriteText("Error while loading graphics", LOG_ERROR);
	return false;
}

int LoadData(void*) {
	gLoadStatus = LOAD_RUNNING;
	LogWriteText("Loading font for Splash Messages", LOG_INFO);
	if (!FontFilesExist()) {
		gLoadStatus = LOAD_FAILED;
		return 0;
	}
	gFontSet = new FontSet();
	LogMark();
	ShowSplashLine(kVersionText, 0, 0);
	ShowSplashLine("Loading languagepack...", 0, 2);
	if (!LoadLanguage()) return FailLoading();
	for (const LoadStep& step : kLoadSteps) {
		if (!RunLoadStep(step)) return FailLoading();
	}
	LogMark();
	Delay(kDonePauseMs);
	FinishLoading();
	return 1;
}

/// Drains the event queue; an activation event repaints the whole splash window. A close
/// request is dropped: loading goes on.
static void PumpSplashEvents() {
	SDL_LockMutex(gSplashLock);
	SDL_Event event;
	while (PollEvent(&event)) {
		if (event.type == SDL_ACTIVEEVENT && gScreen) SDL_UpdateRect(gScreen, 0, 0, 0, 0);
	}
	SDL_UnlockMutex(gSplashLock);
}

/// Waits for the loading thread; quits when it failed.
static void WaitForLoading(SDL_Thread* loader) {
	while (gLoadStatus != LOAD_DONE) {
		if (gLoadStatus == LOAD_FAILED) {
			LogWriteText("Error while loading data!", LOG_ERROR);
			SDL_WaitThread(loader, nullptr);
			Quit();
		}
		PumpSplashEvents();
		Delay(kPollMs);
	}
	SDL_WaitThread(loader, nullptr);
}

void InitGameWindow() {
	SDL_FreeSurface(gBuffer);
	gBuffer = SDL_CreateRGBSurface(SDL_HWSURFACE | SDL_SRCCOLORKEY, gSettings.screen_width, gSettings.screen_height,
	                               gSettings.ColourDepth, 0, 0, 0, 0);
	const Uint32 flags = gSettings.Windowmode ? SDL_HWSURFACE : SDL_HWSURFACE | SDL_FULLSCREEN;
	gScreen = gBuffer ? SDL_SetVideoMode(gBuffer->w, gBuffer->h, gBuffer->format->BitsPerPixel, flags) : nullptr;
	if (!gBuffer || !gScreen) {
		LogWrite(std::string("Couldn't open the game window: ") + SdlErrorText(), LOG_ERROR);
		Quit();
	}
	SDL_FillRect(gBuffer, nullptr, SDL_MapRGB(gBuffer->format, 0, 0, 0));
	SDL_WM_SetCaption(kVersionText, nullptr);
	SDL_ShowCursor(SDL_DISABLE);
}

/// Ends the process when the shutdown itself never returns (an audio driver or a thread
/// that does not let go after an earlier failure): the program always stops.
static void StartShutdownWatch() {
	try {
		std::thread([] {
			std::this_thread::sleep_for(std::chrono::seconds(kShutdownLimitSeconds));
			LogWriteText("The shutdown does not end: stopping the program without it", LOG_ERROR);
			std::_Exit(1);
		}).detach();
	} catch (const std::system_error&) {
		LogWriteText("Can't watch the shutdown", LOG_WARNING);
	}
}

void Quit() {
	StartShutdownWatch();
	delete gFontSet;
	gFontSet = nullptr;
	SoundClose();
	SDLNet_Quit();
	SDL_FreeSurface(gBuffer);
	gBuffer = nullptr;
	SDL_FreeSurface(gScreen);
	gScreen = nullptr;
	SDL_Quit();
	LogInfo("EOF");
	std::exit(0);
}

int StartUp() {
	LogInfo(kVersionText);
	LogWriteText(kBuildText, LOG_INFO);
	LogMark();
	LogWriteText(kVersionText, LOG_NET);
	LogWriteText(kBuildText, LOG_NET);
	if (InitSdl() == -1) return -1;
	std::srand(unsigned(std::time(nullptr)));
	if (ReadSettings() == -1) Quit();
	gSplashLock = SDL_CreateMutex();
	ShowSplash();
	InitSound();
	InitNet();
	SDL_Thread* loader = SDL_CreateThread(LoadData, nullptr);
	if (!loader) {
		LogWrite(std::string("Couldn't start the loading thread: ") + SdlErrorText(), LOG_ERROR);
		Quit();
	}
	WaitForLoading(loader);
	InitGameWindow();
	return 0;
}

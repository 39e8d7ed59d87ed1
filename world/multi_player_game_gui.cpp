// The lobby screen: its controls, text fields and connection watch, and the drawing of the
// information panel, the chat box and the player list. What the controls change and what
// the panel says is decided by the lobby's record (multi_player_game.cpp); this file only
// reads the mouse and the keys and draws.

#include <SDL.h>

#include "core/font_set.h"
#include "core/frontend.h"
#include "core/graphics_loader.h"
#include "core/language_pack.h"
#include "core/log.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/sound.h"
#include "core/utilities.h"
#include "game/mouse.h"
#include "game/text_input.h"
#include "menus/button_drawers.h"
#include "menus/game_options.h"
#include "menus/menu_input.h"
#include "menus/planet_selection.h"
#include "menus/setup_screen.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "world/multi_player_game.h"
#include "world/player.h"

namespace {

const char* const kLobbyPicture = "gfx\\multi.pcx";

/// The text fields: where their text is drawn and the area restored under it.
enum LobbyField { FIELD_IP, FIELD_PORT, FIELD_NAME, FIELD_CHAT, FIELD_COUNT };
const SDL_Rect kFieldAreas[FIELD_COUNT] = {{20, 260, 188, 16}, {228, 260, 108, 16}, {352, 260, 108, 16}, {20, 423, 430, 16}};
/// Widest text of the IP and the name field, and of the chat box.
const int kIpWidth = 176;
const int kNameWidth = 98;
const int kChatWidth = 410;
/// The chat box: its lines, the bottom line and the scrolled part.
const int kChatLeft = 27;
const int kChatTop = 298;
const int kChatBottom = 386;
const int kChatLineHeight = 11;
const int kChatBoxWidth = 420;
/// The player list and its rows.
const SDL_Rect kPlayerListArea = {465, 287, 162, 116};
const int kPlayerRowTop = 297;
const int kPlayerRowHeight = 16;
/// The information panel, the map caption and the preview.
const SDL_Rect kInfoPanelArea = {192, 52, 246, 176};
const SDL_Rect kCaptionArea = {20, 60, 150, 20};
const int kPreviewX = 33;
const int kPreviewY = 106;
const int kPreviewSize = 112;
/// Waits for the link: a host's socket, a client's connection (at most five seconds, in
/// short steps so a quick connection ends the wait at once).
const int kOpenWaitSteps = 20;
const int kOpenWaitMs = 50;
const int kConnectWaitSteps = 500;
const int kConnectWaitMs = 10;

/// What one run of the lobby screen keeps between its passes.
struct LobbyScreen {
	explicit LobbyScreen(MultiPlayerGame& lobby_) : lobby(lobby_) {}
	MultiPlayerGame& lobby;
	SDL_Surface* background = nullptr;
	int focus = FIELD_NAME;
	std::string chat_input;
	bool field_dirty = true;
	bool held[LOBBY_CONTROL_COUNT] = {};
	MenuInput input;
	int last_state = TCP_STATE_CLOSED;
	int last_client_count = 0;
};

/// Draws text in the normal font onto the back buffer.
void Text(int x, int y, const std::string& text) {
	if (gFontSet) gFontSet->ShowText(x, y, text, FONT_NORMAL, gBuffer);
}

/// The width of text in the normal font.
int TextWidth(const std::string& text) {
	return gFontSet ? gFontSet->GetTextLen(text, FONT_NORMAL) : 0;
}

/// Removes last characters while the text is wider than width pixels.
std::string CutToWidth(std::string text, int width) {
	while (!text.empty() && TextWidth(text) > width) text.erase(text.size() - 1);
	return text;
}

/// Copies the top left w x h pixels of a colour surface to (x, y) of the back buffer.
void DrawSwatch(SDL_Surface* colour, int x, int y, int w, int h) {
	if (!colour) return;
	SDL_Rect from = {0, 0, Uint16(w), Uint16(h)};
	SDL_Rect to = {Sint16(x), Sint16(y), 0, 0};
	SDL_BlitSurface(colour, &from, gBuffer, &to);
}

/// True when the control can be used now.
bool Available(const MultiPlayerGame& lobby, int control) {
	switch (control) {
		case LOBBY_CHOOSE_PLANET: return lobby.is_host && lobby.savegame.empty();
		case LOBBY_OPTIONS: return lobby.is_host && lobby.savegame.empty() && !lobby.go_check;
		case LOBBY_HOST_START: return !lobby.is_host || !lobby.go_check;
		case LOBBY_OK:
			return lobby.is_host && !lobby.go_check && ((!lobby.options_not_set && !lobby.map_name.empty()) || !lobby.savegame.empty());
		case LOBBY_NEXT_COLOUR:
		case LOBBY_PREVIOUS_COLOUR: return !lobby.go_check;
		case LOBBY_IP_FIELD: return !lobby.is_host;
		default: return true;
	}
}

/// Draws a button control in its look.
void DrawControl(const MultiPlayerGame& lobby, int control, bool pressed) {
	const auto dialog = [pressed](const char* key, int x, int y) { DrawDialogButton(gLanguagePack.Translate(key), x, y, pressed); };
	switch (control) {
		case LOBBY_CHOOSE_PLANET: dialog("Text~Title~Choose_Planet", 470, 42); break;
		case LOBBY_OPTIONS: dialog("Text~Title~Options", 470, 77); break;
		case LOBBY_HOST_START: dialog(lobby.is_host ? "Text~Button~Host_Start" : "Text~Title~Connect", 470, 200); break;
		case LOBBY_SEND: dialog("Text~Title~Send", 470, 416); break;
		case LOBBY_OK: DrawMenuButton(gLanguagePack.Translate("Text~Button~OK"), pressed, 390, 450, gBuffer); break;
		case LOBBY_BACK: DrawMenuButton(gLanguagePack.Translate("Text~Button~Back"), pressed, 50, 450, gBuffer); break;
		default: break;
	}
}

/// The text a field shows (without its cursor mark).
std::string FieldText(const LobbyScreen& screen, int field) {
	switch (field) {
		case FIELD_IP: return screen.lobby.ip;
		case FIELD_PORT: return IntToString(screen.lobby.port);
		case FIELD_NAME: return screen.lobby.own_player->name;
		default: return screen.chat_input;
	}
}

/// Redraws every field without the cursor mark.
void DrawFields(const LobbyScreen& screen) {
	for (int field = 0; field < FIELD_COUNT; field++) {
		const SDL_Rect& area = kFieldAreas[field];
		RestoreFromPicture(screen.background, area.x, area.y, area.w, area.h);
		Text(area.x, area.y, FieldText(screen, field));
	}
}

/// The colour label and swatch.
void DrawColour(const LobbyScreen& screen) {
	RestoreFromPicture(screen.background, 500, 245, 100, 25);
	Text(500, 245, gLanguagePack.Translate("Text~Title~Color"));
	DrawSwatch(screen.lobby.own_player->color, 505, 260, 83, 10);
}

/// The title, the labels, the values and every button, unpressed.
void DrawFixed(const LobbyScreen& screen) {
	const MultiPlayerGame& lobby = screen.lobby;
	if (gFontSet) gFontSet->ShowTextCentered(320, 11, lobby.title, FONT_NORMAL, gBuffer);
	Text(20, 245, gLanguagePack.Translate("Text~Title~IP"));
	Text(228, 245, gLanguagePack.Translate("Text~Title~Port"));
	Text(352, 245, gLanguagePack.Translate("Text~Title~Player_Name"));
	DrawFields(screen);
	DrawColour(screen);
	if (lobby.is_host) {
		DrawControl(lobby, LOBBY_CHOOSE_PLANET, false);
		DrawControl(lobby, LOBBY_OPTIONS, false);
		DrawDialogButton(gLanguagePack.Translate("Text~Button~Game_Load"), 470, 112, false);
		DrawControl(lobby, LOBBY_OK, false);
	}
	DrawControl(lobby, LOBBY_HOST_START, false);
	DrawControl(lobby, LOBBY_SEND, false);
	DrawControl(lobby, LOBBY_BACK, false);
}

/// Loads the background and draws the whole screen; the chat box starts empty.
void DrawWholeScreen(LobbyScreen& screen) {
	if (screen.background) SDL_FreeSurface(screen.background);
	screen.background = LoadSetupPicture(kLobbyPicture);
	DrawSetupBackground(screen.background);
	DrawFixed(screen);
	screen.lobby.DrawInfoPanel(screen.background);
	screen.lobby.DrawPlayerList(screen.background);
	PresentWithCursor();
}

/// Step 4 of a pass: the focused field after a change, with its cursor mark.
void UpdateFocusedField(LobbyScreen& screen) {
	MultiPlayerGame& lobby = screen.lobby;
	const SDL_Rect& area = kFieldAreas[screen.focus];
	RestoreFromPicture(screen.background, area.x, area.y, 20 + TextWidth(gInputText), area.h);
	std::string shown;
	switch (screen.focus) {
		case FIELD_IP:
			gInputText = CutToWidth(gInputText, kIpWidth);
			lobby.ip = gInputText;
			shown = gInputText;
			break;
		case FIELD_PORT:
			lobby.port = ParsePortText(gInputText);
			shown = PortFieldText(gInputText);
			break;
		case FIELD_NAME: {
			gInputText = CutToWidth(StripMessageSeparators(gInputText), kNameWidth);
			shown = gInputText;
			if (gInputText != lobby.own_player->name) {
				lobby.own_player->name = gInputText;
				lobby.DrawPlayerList(screen.background);
				lobby.SendPlayerInfo();
			}
			break;
		}
		default:
			gInputText = CutToWidth(StripMessageSeparators(gInputText), kChatWidth - TextWidth(lobby.own_player->name + ": "));
			screen.chat_input = gInputText;
			shown = gInputText;
			break;
	}
	Text(area.x, area.y, shown + "_");
	PresentWithCursor();
}

/// Follows the pointer over a button control; true when it acts in this pass (on the
/// press or on the release, as the control does).
bool UpdateButton(LobbyScreen& screen, int control, bool on_release) {
	const MenuInput& input = screen.input;
	bool& held = screen.held[control];
	const bool inside = GetLobbyArea(control).Contains(input.x, input.y) && Available(screen.lobby, control);
	if (!held) {
		if (!inside || !input.Pressed()) return false;
		PlaySound(gSounds.MenuButton);
		if (!on_release) {
			DrawControl(screen.lobby, control, true);
			PresentWithCursor();
			DrawControl(screen.lobby, control, false);
			return true;
		}
		held = true;
		DrawControl(screen.lobby, control, true);
		PresentWithCursor();
		return false;
	}
	if (inside && input.buttons != 0) return false;
	held = false;
	DrawControl(screen.lobby, control, false);
	PresentWithCursor();
	return inside;
}

/// Writes the name, the address and the port into the configuration.
void SaveLobbySettings(const MultiPlayerGame& lobby) {
	gSettings.PlayerName = lobby.own_player->name;
	if (lobby.ip != "-") gSettings.IP = lobby.ip;
	gSettings.Port = lobby.port;
	SaveSetting(SETTING_PLAYER_NAME);
	SaveSetting(SETTING_IP);
	SaveSetting(SETTING_PORT);
}

/// Host start: the link listens on the port; the chat box says whether it could.
void HostStart(LobbyScreen& screen) {
	MultiPlayerGame& lobby = screen.lobby;
	TcpLink* const link = lobby.link;
	link->Close();
	link->SetPort(lobby.port);
	// A new opening is watched afresh, whatever the link was before.
	screen.last_state = TCP_STATE_CLOSED;
	bool open = link->StartOpen();
	for (int i = 0; open && i < kOpenWaitSteps && link->state != TCP_STATE_LISTENING && !link->idle; i++) Delay(kOpenWaitMs);
	open = open && (link->state == TCP_STATE_LISTENING || link->state == TCP_STATE_CONNECTED);
	if (!open) {
		lobby.AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Network_Error_Socket"));
		LogWrite("Error opening socket", LOG_WARNING);
		return;
	}
	lobby.AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Network_Open") + " (" + gLanguagePack.Translate("Text~Title~Port") + ": " + IntToString(lobby.port) + ")");
	LogWrite("Game open (Port: " + IntToString(lobby.port) + ")", LOG_INFO);
}

/// Connect: the client connects to the address and port, waiting at most five seconds.
void Connect(LobbyScreen& screen) {
	MultiPlayerGame& lobby = screen.lobby;
	TcpLink* const link = lobby.link;
	const std::string target = lobby.ip + ":" + IntToString(lobby.port);
	link->Close();
	link->SetHostName(lobby.ip);
	link->SetPort(lobby.port);
	// A reconnect from a connected link must still announce the player once connected.
	screen.last_state = TCP_STATE_CLOSED;
	lobby.AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Network_Connecting") + target);
	LogWrite("Connecting to " + target, LOG_INFO);
	lobby.DrawChat(screen.background);
	const bool started = link->StartOpen();
	// A refused connection ends the worker at once; no need to sit out the whole wait.
	for (int i = 0; started && i < kConnectWaitSteps && link->state != TCP_STATE_CONNECTED; i++) {
		if (link->idle) break;
		Delay(kConnectWaitMs);
	}
	if (link->state != TCP_STATE_CONNECTED) {
		link->Close();
		lobby.AddChatLine(gLanguagePack.Translate("Text~Multiplayer~Network_Error_Connect") + target);
		LogWrite("Error on connecting " + target, LOG_WARNING);
	}
}

/// Send, or Return in the chat input: the typed line goes to the others and the chat box.
void SendChat(LobbyScreen& screen) {
	MultiPlayerGame& lobby = screen.lobby;
	const std::string line = lobby.ComposeChatLine(screen.chat_input);
	if (line.empty()) return;
	PlaySound(gSounds.Chat);
	if (lobby.link) lobby.link->SendData(MSG_CHAT, line.c_str());
	lobby.AddChatLine(line);
	screen.chat_input.clear();
	if (screen.focus == FIELD_CHAT) gInputText.clear();
	const SDL_Rect& area = kFieldAreas[FIELD_CHAT];
	RestoreFromPicture(screen.background, area.x, area.y, area.w, area.h);
	Text(area.x, area.y, screen.focus == FIELD_CHAT ? "_" : "");
}

/// A press on a field gives it the focus.
void ClickFields(LobbyScreen& screen) {
	if (!screen.input.Pressed()) return;
	const int controls[FIELD_COUNT] = {LOBBY_IP_FIELD, LOBBY_PORT_FIELD, LOBBY_NAME_FIELD, LOBBY_CHAT_FIELD};
	for (int field = 0; field < FIELD_COUNT; field++) {
		if (!GetLobbyArea(controls[field]).Contains(screen.input.x, screen.input.y) || !Available(screen.lobby, controls[field])) continue;
		screen.focus = field;
		gInputText = FieldText(screen, field);
		screen.field_dirty = true;
		DrawFields(screen);
		return;
	}
}

/// The colour arrows: the own colour one step on, announced.
void ClickColours(LobbyScreen& screen) {
	if (!screen.input.Pressed()) return;
	for (const int control : {LOBBY_NEXT_COLOUR, LOBBY_PREVIOUS_COLOUR}) {
		if (!GetLobbyArea(control).Contains(screen.input.x, screen.input.y) || !Available(screen.lobby, control)) continue;
		PlaySound(gSounds.ObjectMenu);
		screen.lobby.StepOwnColour(control == LOBBY_NEXT_COLOUR ? 1 : -1);
		DrawColour(screen);
		screen.lobby.DrawPlayerList(screen.background);
		screen.lobby.SendPlayerInfo();
		PresentWithCursor();
	}
}

/// The controls of one pass in their order; true when the lobby is left.
bool UpdateControls(LobbyScreen& screen) {
	MultiPlayerGame& lobby = screen.lobby;
	if (UpdateButton(screen, LOBBY_BACK, true)) {
		SaveLobbySettings(lobby);
		return true;
	}
	if (UpdateButton(screen, LOBBY_OK, true)) {
		SaveLobbySettings(lobby);
		lobby.StartGoCheck();
	}
	ClickColours(screen);
	if (lobby.is_host && lobby.savegame.empty()) {
		if (UpdateButton(screen, LOBBY_CHOOSE_PLANET, true)) {
			lobby.map_name = RunPlanetSelection();
			lobby.savegame.clear();
			DrawWholeScreen(screen);
			lobby.SendOptions();
		}
		if (UpdateButton(screen, LOBBY_OPTIONS, true)) {
			const GameOptions chosen = RunGameOptions(lobby.options_not_set ? nullptr : &lobby.options);
			if (chosen.metal != -1) {
				lobby.options = chosen;
				lobby.options_not_set = false;
			}
			lobby.savegame.clear();
			DrawWholeScreen(screen);
			lobby.SendOptions();
		}
	}
	if (lobby.link && UpdateButton(screen, LOBBY_HOST_START, false)) {
		if (lobby.is_host) {
			HostStart(screen);
		} else {
			Connect(screen);
		}
	}
	if (UpdateButton(screen, LOBBY_SEND, false) || (gInputDone && screen.focus == FIELD_CHAT)) SendChat(screen);
	ClickFields(screen);
	return false;
}

/// Steps 8 and 9 of a pass: announces what the link did since the last pass.
void WatchConnection(LobbyScreen& screen) {
	MultiPlayerGame& lobby = screen.lobby;
	TcpLink* const link = lobby.link;
	if (!link) return;
	const int state = link->state;
	if (state != screen.last_state) {
		screen.last_state = state;
		if (state == TCP_STATE_CONNECTED) {
			lobby.AddChatLine("network: " + gLanguagePack.Translate(lobby.is_host ? "Text~Multiplayer~Network_New" : "Text~Multiplayer~Network_Connected"));
			LogWrite(lobby.is_host ? "New connection" : "Connected", LOG_DEBUG);
			if (!lobby.is_host) lobby.SendJoin();
		} else if (state == TCP_STATE_CLOSED) {
			lobby.AddChatLine("network: " + gLanguagePack.Translate("Text~Multiplayer~Network_Closed"));
			LogWrite("Connection closed", LOG_DEBUG);
			if (!lobby.is_host) lobby.ResetPlayerList();
		}
	}
	if (lobby.is_host) {
		const int count = link->GetClientCount();
		if (count < screen.last_client_count) lobby.RequestReannounce();
		screen.last_client_count = count;
	}
}

}  // namespace

void MultiPlayerGame::RunLobby() {
	LobbyScreen screen(*this);
	screen.background = LoadSetupPicture(kLobbyPicture);
	DrawSetupBackground(screen.background);
	DrawFixed(screen);
	gInputText = own_player->name;
	if (gMouse) gMouse->SetCursor(CURSOR_HAND);
	DrawInfoPanel(screen.background);
	DrawPlayerList(screen.background);
	PresentWithCursor();
	info_dirty = false;
	for (;;) {
		PumpEvents();
		Uint8* const keys = GetKeyState();
		if (keys[SDLK_ESCAPE]) break;
		screen.input.Read();
		if (ReadTextInput(keys)) screen.field_dirty = true;
		if (screen.field_dirty) {
			screen.field_dirty = false;
			UpdateFocusedField(screen);
		}
		if (UpdateControls(screen)) break;
		if (is_host && WatchGoCheck() && RunHostStart()) break;
		if (!is_host && start && savegame.empty() && RunClientStart()) break;
		DrawChat(screen.background);
		if (info_dirty) {
			info_dirty = false;
			DrawInfoPanel(screen.background);
			DrawPlayerList(screen.background);
		}
		WatchConnection(screen);
		screen.input.Remember();
		if (link) link->StartReceivePass();
		HandleMessages();
		// The lobby only watches the player and the link: a short rest per pass leaves
		// the processor to the link's threads and everything else.
		Delay(1);
	}
	if (screen.background) SDL_FreeSurface(screen.background);
}

void MultiPlayerGame::DrawInfoPanel(SDL_Surface* background) {
	const InfoPanelText panel = ComposeInfoPanel();
	SDL_Rect area = kInfoPanelArea;
	RestoreFromPicture(background, area.x, area.y, area.w, area.h);
	if (!panel.caption.empty()) {
		RestoreFromPicture(background, kCaptionArea.x, kCaptionArea.y, kCaptionArea.w, kCaptionArea.h);
		if (gFontSet) gFontSet->ShowTextCentered(90, 65, panel.caption, FONT_NORMAL, gBuffer);
	}
	if (!panel.preview_file.empty()) {
		SDL_RWops* const file = OpenRWops(panel.preview_file, "rb");
		SDL_Surface* const preview = file ? SDL_LoadBMP_RW(file, 1) : nullptr;
		if (preview) {
			SDL_Rect from = {0, 0, Uint16(kPreviewSize), Uint16(kPreviewSize)};
			SDL_Rect to = {Sint16(kPreviewX), Sint16(kPreviewY), 0, 0};
			SDL_BlitSurface(preview, &from, gBuffer, &to);
			SDL_FreeSurface(preview);
		}
	}
	if (!gFontSet) return;
	if (panel.word_wrapped) {
		gFontSet->ShowTextAsBlock(area, panel.text, FONT_NORMAL, gBuffer);
	} else {
		gFontSet->ShowTextAtRect(area, panel.text, FONT_NORMAL, gBuffer);
	}
}

void MultiPlayerGame::DrawChat(SDL_Surface* background) {
	if (chat_lines->count == 0) return;
	SDL_Surface* const scroll = SDL_CreateRGBSurface(SDL_SWSURFACE, kChatBoxWidth, kChatBottom - kChatTop, gBuffer->format->BitsPerPixel,
		gBuffer->format->Rmask, gBuffer->format->Gmask, gBuffer->format->Bmask, 0);
	for (int i = chat_lines->count - 1; i >= 0; i--) {
		const std::string line = CutToWidth(chat_lines->items[i], kChatWidth);
		// The box moves up one line through a copy, as the two areas overlap.
		if (scroll) {
			SDL_Rect from = {Sint16(kChatLeft), Sint16(kChatTop + kChatLineHeight), Uint16(kChatBoxWidth), Uint16(kChatBottom - kChatTop)};
			SDL_BlitSurface(gBuffer, &from, scroll, nullptr);
			SDL_Rect to = {Sint16(kChatLeft), Sint16(kChatTop), 0, 0};
			SDL_BlitSurface(scroll, nullptr, gBuffer, &to);
		}
		RestoreFromPicture(background, kChatLeft, kChatBottom, kChatBoxWidth, kChatLineHeight);
		Text(kChatLeft, kChatBottom, line);
	}
	if (scroll) SDL_FreeSurface(scroll);
	while (chat_lines->count > 0) chat_lines->RemoveAt(chat_lines->count - 1);
	PresentWithCursor();
}

void MultiPlayerGame::DrawPlayerList(SDL_Surface* background) {
	RestoreFromPicture(background, kPlayerListArea.x, kPlayerListArea.y, kPlayerListArea.w, kPlayerListArea.h);
	for (int i = 0; i < players->count; i++) {
		const int y = kPlayerRowTop + kPlayerRowHeight * i;
		DrawSwatch(players->Get(i)->color, 476, y, 10, 10);
		Text(492, y, players->Get(i)->name);
	}
	PresentScreen();
}

// A typed chat line: it goes to the other computers of a network game, and shows in the
// sender's own message list with the chat sound, also in a game alone or in hot seat.
#include "world/engine.h"

#include "core/sound.h"
#include "game/game.h"
#include "net/msg_types.h"
#include "net/tcp_link.h"

/// The longest chat line sent and shown.
static const size_t kMaxChatLength = 255;

void Engine::SendChatMessage(const std::string& text) {
	// The others get what fits one packet; the sender sees his whole line.
	if (network) network->SendData(MSG_CHAT, text.substr(0, kMaxChatLength).c_str());
	if (gGame) gGame->AddMessage(text);
	PlaySound(gSounds.Chat);
}

/*
 * Brings up SDL and SDL_net for a test and connects host links, client links and a raw socket peer
 * over loopback. A test opens the host first, connects clients or a peer to the port that call
 * returned, and only then waits for the host to finish accepting. State changes made in the
 * background are watched by polling, so a link that gets stuck turns into a false result. Links
 * and peers have to be gone before the teardown shuts SDL_net down.
 */
#include "tests/net/loopback_fixture.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

bool WaitFor(const std::function<bool()>& condition, Uint32 timeout_ms) {
	const Uint32 start = SDL_GetTicks();
	while (!condition()) {
		// The condition is tested before the clock, so it runs at least once even with a timeout
		// of 0. The unsigned difference stays right when the tick counter wraps.
		if (SDL_GetTicks() - start > timeout_ms) return false;
		SDL_Delay(1);
	}
	return true;
}

void PumpLinks(const std::vector<TcpLink*>& links) {
	for (TcpLink* link : links) link->StartReceivePass();
}

std::vector<std::string> TakeAllReceived(TcpLink& link) {
	std::vector<std::string> texts;
	while (GameMessage* const message = link.TakeReceived()) {
		// Sender 0, type 43 and body "1" give "0:43:1". The body is used because it holds a
		// message of several parts whole.
		texts.push_back(std::to_string(message->sender) + ":" + std::to_string(message->iTyp) + ":" + message->body);
		delete message;
	}
	return texts;
}

int CountNetLogLines(const std::string& text) {
	int count = 0;
	for (const std::string& line : ReadLogLines("net.log"))
		if (line.find(text) != std::string::npos) count++;
	return count;
}

FakePeer::FakePeer(int port) {
	IPaddress address;
	if (SDLNet_ResolveHost(&address, "127.0.0.1", Uint16(port)) != 0) return;
	socket = SDLNet_TCP_Open(&address);
	if (!socket) return;
	// The set of one socket exists so that ReadPacket can wait with a timeout; a plain receive
	// would block.
	set = SDLNet_AllocSocketSet(1);
	SDLNet_TCP_AddSocket(set, socket);
}

FakePeer::~FakePeer() {
	Close();
}

// Both pointers are cleared, so the destructor may run after an explicit close.
void FakePeer::Close() {
	if (set) SDLNet_FreeSocketSet(set);
	set = nullptr;
	if (socket) SDLNet_TCP_Close(socket);
	socket = nullptr;
}

bool FakePeer::SendBytes(const void* bytes, int size) {
	return socket && SDLNet_TCP_Send(socket, bytes, size) == size;
}

bool FakePeer::SendPacket(const NetPacket& packet) {
	uint8_t bytes[kPacketSize];
	WritePacket(packet, bytes);
	return SendBytes(bytes, kPacketSize);
}

bool FakePeer::ReadPacket(NetPacket* packet, Uint32 timeout_ms) {
	const Uint32 start = SDL_GetTicks();
	while (socket && !buffer.Whole()) {
		const Uint32 spent = SDL_GetTicks() - start;
		if (spent > timeout_ms) return false;
		// The check above keeps this difference from going below zero. A timeout or an error here
		// returns to that check.
		if (SDLNet_CheckSockets(set, timeout_ms - spent) <= 0) continue;
		uint8_t bytes[kPacketSize];
		// Asking only for the room left keeps bytes of the next frame in the socket. A partial
		// frame stays in the buffer for the next call.
		const int got = SDLNet_TCP_Recv(socket, bytes, buffer.Room());
		if (got <= 0) return false;
		buffer.Append(bytes, got);
	}
	if (!buffer.Whole()) return false;
	*packet = buffer.Take();
	return true;
}

void LoopbackTest::SetUp() {
	FolderTest::SetUp();
	ASSERT_EQ(SDL_Init(0), 0);
	ASSERT_EQ(SDLNet_Init(), 0);
	// The network library may ignore SIGPIPE itself; the links must not count on it.
	std::signal(SIGPIPE, SIG_DFL);
}

void LoopbackTest::TearDown() {
	SDLNet_Quit();
	FolderTest::TearDown();
}

int LoopbackTest::OpenHost(TcpLink& host, int client_limit) {
	host.client_limit = client_limit;
	// Ports from a spread of the process id, so parallel test runs rarely meet; a taken one
	// makes Open fail at once and the next is tried.
	const int base = 40000 + int(getpid() % 2000) * 10;
	// Process id 4321 gives base 43210 and the ports 43210 to 43409. The highest port that can be
	// tried is 60189.
	for (int port = base; port < base + 200; port++) {
		host.SetPort(port);
		if (!host.StartOpen()) return 0;
		// An attempt has ended when the state leaves closed or the link is idle again; the state
		// then tells success from failure.
		WaitFor([&] { return host.state != TCP_STATE_CLOSED || host.idle; });
		if (host.state != TCP_STATE_CLOSED) return port;
		host.Close();
	}
	return 0;
}

bool LoopbackTest::Serving(TcpLink& host) {
	return WaitFor([&] { return host.state == TCP_STATE_CONNECTED && host.idle; });
}

bool LoopbackTest::OpenClient(TcpLink& client, int port) {
	client.SetPort(port);
	client.SetHostName("127.0.0.1");
	if (!client.StartOpen()) return false;
	return WaitFor([&] { return client.idle && client.state == TCP_STATE_CONNECTED; });
}

NetPacket MakeDataPacket(int id, int type, const std::string& text, int slot) {
	NetPacket packet;
	packet.id = id;
	packet.kind = PACKET_DATA;
	packet.part = 1;
	packet.part_count = 1;
	packet.client_slot = slot;
	packet.iTyp = type;
	memcpy(packet.text, text.data(), text.size() < 255 ? text.size() : 255);
	packet.length = int(text.size()) + 1;
	return packet;
}

NetPacket MakeOkPacket(int id) {
	NetPacket ok;
	ok.id = id;
	ok.kind = PACKET_OK;
	ok.part = ok.part_count = 1;
	ok.client_slot = kSenderHost;
	return ok;
}

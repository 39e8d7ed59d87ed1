#pragma once
// Links over 127.0.0.1 inside one test process: a host on a free port, real client links,
// and a fake peer that writes and reads raw 288-byte frames. Every wait is on a condition
// with a bounded timeout.

#include <functional>
#include <string>
#include <vector>

#include <SDL_net.h>

#include "net/tcp_link.h"
#include "tests/support/temp_folder.h"

/// Polls the condition every millisecond until it holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, Uint32 timeout_ms = 5000);
/// Starts a receive pass on each connected link whose last pass has ended.
void PumpLinks(const std::vector<TcpLink*>& links);
/// Takes the received messages out of the link: their sender, type and whole text each.
std::vector<std::string> TakeAllReceived(TcpLink& link);
/// The lines of "net.log" that contain the text.
int CountNetLogLines(const std::string& text);

/// A raw connection to a host link: it sends and reads frames as bytes, so a test can send
/// what a real link never would.
class FakePeer {
public:
	/// Connects to the port on 127.0.0.1.
	explicit FakePeer(int port);
	~FakePeer();
	FakePeer(const FakePeer&) = delete;
	FakePeer& operator=(const FakePeer&) = delete;

	bool Connected() const { return socket != nullptr; }
	/// Sends the bytes as they are.
	bool SendBytes(const void* bytes, int size);
	/// Sends a whole packet in its wire form.
	bool SendPacket(const NetPacket& packet);
	/// Reads the next whole packet; false when none came in time.
	bool ReadPacket(NetPacket* packet, Uint32 timeout_ms = 5000);
	/// Closes the connection.
	void Close();

private:
	TCPsocket socket = nullptr;
	SDLNet_SocketSet set = nullptr;
	PacketBuffer buffer;
};

/// A test with SDL_net up and a fresh working folder for the logs.
class LoopbackTest : public FolderTest {
protected:
	void SetUp() override;
	void TearDown() override;
	/// Starts the host's accept loop for that many clients on a free port; the port, or 0
	/// when none opened.
	int OpenHost(TcpLink& host, int client_limit);
	/// Waits until the host has all its clients and its accept loop has ended.
	bool Serving(TcpLink& host);
	/// Opens a client link to the port and waits until it is connected.
	bool OpenClient(TcpLink& client, int port);
};

/// A data packet as a peer would send it.
NetPacket MakeDataPacket(int id, int type, const std::string& text, int slot = -1);
/// The OK a client sends for the id.
NetPacket MakeOkPacket(int id);

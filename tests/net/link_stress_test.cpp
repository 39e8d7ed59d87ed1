// The link under a peer that answers faster than the sender can keep its copy, under a
// lobby filled and emptied by bare connections, and under a long stream of messages
// between two real link ends. Every wait is bounded.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/net/loopback_fixture.h"

namespace {

// Named as the other loopback tests, so the thread-checked run of the link takes them too.
using Loopback = LoopbackTest;

TEST_F(Loopback, AnOkThatComesAtOnceTakesBackEveryCopy) {
	TcpLink host(true);
	const int port = OpenHost(host, 1);
	ASSERT_NE(port, 0);
	FakePeer peer(port);
	ASSERT_TRUE(peer.Connected());
	// The peer answers each id the moment its packet is whole, and once only, as a link
	// does: a copy the sender failed to keep is never taken back by a later resend.
	std::atomic<bool> done{false};
	std::atomic<int> answered{0};
	std::thread answering([&] {
		std::set<int> seen;
		NetPacket packet;
		while (!done) {
			if (!peer.ReadPacket(&packet, 50)) continue;
			if (!seen.insert(packet.id).second) continue;
			peer.SendPacket(MakeOkPacket(packet.id));
			answered++;
		}
	});
	// No early return from here on: the answering thread must be joined.
	EXPECT_TRUE(WaitFor([&] {
		PumpLinks({&host});
		return host.state == TCP_STATE_CONNECTED && host.ResendCount() == 0;
	}));
	const int messages = 3000;
	for (int i = 0; i < messages; i++) {
		if (!host.SendData(MSG_CHAT, "at once")) {
			ADD_FAILURE() << "the link closed after " << i << " messages";
			break;
		}
		PumpLinks({&host});
	}
	const bool emptied = WaitFor(
		[&] {
			PumpLinks({&host});
			return answered == messages + 1 && host.ResendCount() == 0;
		},
		10000);
	done = true;
	answering.join();
	EXPECT_TRUE(emptied) << host.ResendCount() << " copies left after " << answered << " answers";
}

/// A lobby's link with eight bare connections, and a newcomer.
struct NewcomerCase {
	const char* name;
	int leaving;            ///< connections that close, from slot 3 on
	bool waits;             ///< the newcomer connects while the lobby is full, not after they left
	bool game_started;      ///< the host stopped taking newcomers before they left
	const char* number;     ///< the number the newcomer gets, or null when he gets none
	bool reopens = false;   ///< the host takes newcomers again (a start that failed), and then
	                        ///< the newcomer gets slot 4's number
};

/// The cases: 8 connects then a newcomer, 8 leave then a newcomer, and a started game.
const NewcomerCase kNewcomerCases[] = {
	{"eight connect, then a newcomer waits for a leaver", 1, true, false, "4"},
	{"eight leave, then a newcomer", kMaxClients, false, false, "1"},
	{"a started game takes no newcomer", 1, true, true, nullptr},
	{"a started game takes no newcomer after all left", kMaxClients, false, true, nullptr},
	{"a start that failed takes the waiting newcomer", 1, true, true, nullptr, true},
};

TEST_F(Loopback, ALeaversSlotGoesToTheNextNewcomerWhileTheLobbyRuns) {
	// One case: its host, the eight bare connections and the newcomer.
	const auto play = [&](const NewcomerCase& c) {
		TcpLink host(true);
		const int port = OpenHost(host, kMaxClients);
		ASSERT_NE(port, 0);
		std::vector<std::unique_ptr<FakePeer>> peers;
		for (int i = 0; i < kMaxClients; i++) {
			peers.emplace_back(new FakePeer(port));
			NetPacket number;
			ASSERT_TRUE(peers.back()->ReadPacket(&number)) << "connection " << i;
			ASSERT_EQ(number.kind, PACKET_NEW_ID);
		}
		ASSERT_TRUE(Serving(host));
		EXPECT_EQ(host.GetClientCount(), kMaxClients);
		EXPECT_FALSE(host.TakesNewcomers());
		if (c.game_started) host.open_to_newcomers = false;
		std::unique_ptr<FakePeer> newcomer;
		NetPacket packet;
		if (c.waits) {
			newcomer.reset(new FakePeer(port));
			ASSERT_TRUE(newcomer->Connected());
			// A full lobby keeps the newcomer waiting.
			for (int i = 0; i < 5; i++) {
				PumpLinks({&host});
				EXPECT_FALSE(newcomer->ReadPacket(&packet, 20));
			}
		}
		for (int i = 0; i < c.leaving; i++) peers[(3 + i) % kMaxClients]->Close();
		if (!c.waits) {
			ASSERT_TRUE(WaitFor([&] {
				PumpLinks({&host});
				return host.GetClientCount() == kMaxClients - c.leaving;
			}));
			newcomer.reset(new FakePeer(port));
			ASSERT_TRUE(newcomer->Connected());
		}
		if (!c.number) {
			ASSERT_TRUE(WaitFor([&] {
				PumpLinks({&host});
				return host.GetClientCount() == kMaxClients - c.leaving;
			}));
			for (int i = 0; i < 10; i++) {
				PumpLinks({&host});
				EXPECT_FALSE(newcomer->ReadPacket(&packet, 20));
			}
			EXPECT_EQ(host.GetClientCount(), kMaxClients - c.leaving);
			EXPECT_FALSE(host.TakesNewcomers());
			if (!c.reopens) return;
			host.open_to_newcomers = true;
			EXPECT_TRUE(host.TakesNewcomers());
			ASSERT_TRUE(WaitFor([&] {
				PumpLinks({&host});
				return newcomer->ReadPacket(&packet, 5);
			}));
			EXPECT_STREQ(packet.text, "4");
			EXPECT_FALSE(host.TakesNewcomers());
			return;
		}
		// A waiting newcomer may be taken in the very pass that saw the slot free.
		ASSERT_TRUE(WaitFor([&] {
			PumpLinks({&host});
			return newcomer->ReadPacket(&packet, 5);
		}));
		EXPECT_EQ(packet.kind, PACKET_NEW_ID);
		EXPECT_STREQ(packet.text, c.number);
		ASSERT_TRUE(WaitFor([&] {
			PumpLinks({&host});
			return host.GetClientCount() == kMaxClients - c.leaving + 1;
		}));
		EXPECT_EQ(host.state, TCP_STATE_CONNECTED);
	};
	for (const NewcomerCase& c : kNewcomerCases) {
		SCOPED_TRACE(c.name);
		play(c);
	}
}

TEST_F(Loopback, ClientsInLaterSlotsHearTheHostAfterTheLimitIsLowered) {
	TcpLink host(true);
	const int port = OpenHost(host, 3);
	ASSERT_NE(port, 0);
	std::vector<std::unique_ptr<FakePeer>> peers;
	for (int i = 0; i < 3; i++) {
		peers.emplace_back(new FakePeer(port));
		NetPacket number;
		ASSERT_TRUE(peers.back()->ReadPacket(&number));
		ASSERT_TRUE(peers.back()->SendPacket(MakeOkPacket(number.id)));
	}
	ASSERT_TRUE(Serving(host));
	peers[0]->Close();
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks({&host});
		return host.GetClientCount() == 2;
	}));
	// A game of the two that stayed, in slots 1 and 2.
	host.client_limit = host.GetClientCount();
	ASSERT_TRUE(host.SendData(MSG_CHAT, "to both"));
	for (int i = 1; i < 3; i++) {
		NetPacket packet;
		ASSERT_TRUE(peers[i]->ReadPacket(&packet)) << "slot " << i;
		EXPECT_STREQ(packet.text, "to both");
		EXPECT_EQ(packet.client_slot, i);
	}
}

TEST_F(Loopback, TenThousandMessagesLeaveNoCopyWaiting) {
	TcpLink host(true);
	const int port = OpenHost(host, 1);
	ASSERT_NE(port, 0);
	TcpLink client(false);
	ASSERT_TRUE(OpenClient(client, port));
	ASSERT_TRUE(Serving(host));
	// The host's side runs on a thread of its own, as the other program would: a side that
	// waited for the sender could not read while the sender waits for room in the socket.
	std::atomic<bool> done{false};
	std::atomic<int> arrived{0};
	std::thread host_side([&] {
		while (!done) {
			host.StartReceivePass();
			arrived += int(TakeAllReceived(host).size());
			SDL_Delay(1);
		}
	});
	const int messages = 10000;
	// At most this many copies wait at a time, as a game never floods its link: a host that
	// fell behind by more than the resend time would be buried in resent copies.
	const int window = 64;
	for (int i = 0; i < messages; i++) {
		const bool room = WaitFor([&] {
			PumpLinks({&client});
			return client.ResendCount() < window;
		});
		// No early return: the host's thread must be joined.
		if (!room || !client.SendData(MSG_PING, "x")) {
			ADD_FAILURE() << "no room or the link closed after " << i << " messages, " << client.ResendCount()
						  << " copies waiting";
			break;
		}
		PumpLinks({&client});
	}
	const bool emptied = WaitFor(
		[&] {
			PumpLinks({&client});
			return arrived == messages && host.ResendCount() == 0 && client.ResendCount() == 0;
		},
		30000);
	done = true;
	host_side.join();
	EXPECT_TRUE(emptied) << arrived << " arrived, " << client.ResendCount() << " copies left";
	EXPECT_EQ(arrived, messages);
	EXPECT_EQ(client.ResendCount(), 0);
	EXPECT_EQ(host.ResendCount(), 0);
	// A client takes no connection at all.
	EXPECT_FALSE(client.TakesNewcomers());
}

}  // namespace

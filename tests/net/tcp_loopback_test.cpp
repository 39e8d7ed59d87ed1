// The link over 127.0.0.1 in one process: real host and client links moving packets both
// ways, and a fake peer for what a real link never sends (half frames, duplicates, frames
// without a terminator, a connection closed mid-frame).

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include "net/msg_types.h"
#include "net/tcp_link.h"
#include "tests/net/loopback_fixture.h"

namespace {

using Loopback = LoopbackTest;

TEST_F(Loopback, AHostAndTwoClientsMovePacketsBothWays) {
	TcpLink host(true);
	const int port = OpenHost(host, 2);
	ASSERT_NE(port, 0);
	TcpLink first(false);
	TcpLink second(false);
	ASSERT_TRUE(OpenClient(first, port));
	ASSERT_TRUE(OpenClient(second, port));
	EXPECT_EQ(first.own_number, 1);
	EXPECT_EQ(second.own_number, 2);
	ASSERT_TRUE(Serving(host));
	EXPECT_EQ(host.GetClientCount(), 2);

	// A message of three parts from the host reaches both clients whole.
	const std::string long_text(600, 'x');
	EXPECT_TRUE(host.SendData(MSG_CHAT, long_text.c_str()));
	EXPECT_TRUE(first.SendData(MSG_PING, "1"));
	EXPECT_TRUE(second.SendData(MSG_PING, "2"));
	const std::vector<TcpLink*> links = {&host, &first, &second};
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks(links);
		return host.ReceivedCount() == 2 && first.ReceivedCount() == 1 && second.ReceivedCount() == 1;
	}));
	// Every copy is taken back by its OK.
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks(links);
		return host.ResendCount() == 0 && first.ResendCount() == 0 && second.ResendCount() == 0;
	}));
	std::vector<std::string> at_host = TakeAllReceived(host);
	std::sort(at_host.begin(), at_host.end());
	EXPECT_EQ(at_host, (std::vector<std::string>{"0:43:1", "1:43:2"}));
	EXPECT_EQ(TakeAllReceived(first), (std::vector<std::string>{"-1:1:" + long_text}));
	EXPECT_EQ(TakeAllReceived(second), (std::vector<std::string>{"-1:1:" + long_text}));
	// Packets the clients sent after their number carry ids of that number, and they are
	// told apart by the slot they came from.
	host.Close();
	ASSERT_EQ(host.received_ids->count, 2);
	for (int i = 0; i < 2; i++) {
		const ReceivedId& record = *host.received_ids->Get(i);
		EXPECT_EQ(record.id / 10000000, record.slot + 1);
	}
}

TEST_F(Loopback, ALeavingClientIsDroppedAndTheOtherStaysServed) {
	TcpLink host(true);
	const int port = OpenHost(host, 2);
	ASSERT_NE(port, 0);
	TcpLink staying(false);
	ASSERT_TRUE(OpenClient(staying, port));
	{
		TcpLink leaving(false);
		ASSERT_TRUE(OpenClient(leaving, port));
		ASSERT_TRUE(Serving(host));
		leaving.Close();
	}
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks({&host});
		return host.GetClientCount() == 1;
	}));
	// Sending towards the closed connection neither stops the program nor keeps copies
	// waiting for an OK that cannot come.
	for (int i = 0; i < 3; i++) EXPECT_TRUE(host.SendData(MSG_CHAT, "still there?"));
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks({&host, &staying});
		return staying.ReceivedCount() == 3 && host.ResendCount() == 0;
	}));
	struct sigaction action = {};
	sigaction(SIGPIPE, nullptr, &action);
	EXPECT_EQ(action.sa_handler, SIG_IGN);
	// A host that leaves closes the client's link.
	host.Close();
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks({&staying});
		return staying.state == TCP_STATE_CLOSED;
	}));
}

TEST_F(Loopback, AnUnacknowledgedCopyIsResentAndDeliveredOnce) {
	TcpLink host(true);
	const int port = OpenHost(host, 1);
	ASSERT_NE(port, 0);
	TcpLink client(false);
	ASSERT_TRUE(OpenClient(client, port));
	ASSERT_TRUE(Serving(host));
	// The host runs no receive pass for now, so the client's copy waits past its time.
	ASSERT_TRUE(client.SendData(MSG_CHAT, "once"));
	ASSERT_EQ(client.ResendCount(), 1);
	const int id = client.resend_list->Get(0)->id;
	const std::string id_text = TcpLink::FormatMessageId(id);
	ASSERT_TRUE(WaitFor([&] { return CountNetLogLines("Resend buffer: -ID: " + std::to_string(id)) > 0; }));
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks({&host, &client});
		return CountNetLogLines("Ignored Messages: -ID: " + id_text) > 0 && client.ResendCount() == 0;
	}));
	EXPECT_EQ(TakeAllReceived(host), (std::vector<std::string>{"0:1:once"}));
	EXPECT_EQ(CountNetLogLines("(Host)Send OK-Message: -ID: " + id_text), 1);
}

TEST_F(Loopback, AFakePeerGetsItsNumberAndResendsUntilItsOk) {
	TcpLink host(true);
	const int port = OpenHost(host, 1);
	ASSERT_NE(port, 0);
	FakePeer peer(port);
	ASSERT_TRUE(peer.Connected());
	NetPacket number;
	ASSERT_TRUE(peer.ReadPacket(&number));
	EXPECT_EQ(number.kind, PACKET_NEW_ID);
	EXPECT_STREQ(number.text, "1");
	// Not acknowledged: the same packet comes again.
	NetPacket again;
	ASSERT_TRUE(peer.ReadPacket(&again));
	EXPECT_EQ(again.id, number.id);
	ASSERT_TRUE(peer.SendPacket(MakeOkPacket(number.id)));
	ASSERT_TRUE(Serving(host));
	ASSERT_TRUE(WaitFor([&] {
		PumpLinks({&host});
		return host.ResendCount() == 0;
	}));

	// Closing stops the resends; opened again, the link resends again.
	host.Close();
	EXPECT_EQ(host.resend_thread, nullptr);
	EXPECT_EQ(host.ResendCount(), 0);
	const int second_port = OpenHost(host, 1);
	ASSERT_NE(second_port, 0);
	FakePeer second(second_port);
	NetPacket first_copy;
	NetPacket resent;
	ASSERT_TRUE(second.ReadPacket(&first_copy));
	ASSERT_TRUE(second.ReadPacket(&resent));
	EXPECT_EQ(resent.id, first_copy.id);
	EXPECT_STREQ(resent.text, "1");
}

/// A host link serving one fake peer, its receive passes run by the test itself.
class FakePeerHost : public LoopbackTest {
protected:
	void SetUp() override {
		LoopbackTest::SetUp();
		host = new TcpLink(true);
		port = OpenHost(*host, 1);
		ASSERT_NE(port, 0);
		peer = new FakePeer(port);
		ASSERT_TRUE(peer->Connected());
		NetPacket number;
		ASSERT_TRUE(peer->ReadPacket(&number));
		NetPacket ok;
		ok.id = number.id;
		ok.kind = PACKET_OK;
		ASSERT_TRUE(peer->SendPacket(ok));
		ASSERT_TRUE(Serving(*host));
	}
	void TearDown() override {
		delete peer;
		delete host;
		LoopbackTest::TearDown();
	}
	/// Runs receive passes on this thread until the condition holds.
	bool PassUntil(const std::function<bool()>& condition) {
		return WaitFor([&] {
			host->ReceivePass();
			return condition();
		});
	}
	/// Reads packets until an OK comes; its id, or 0.
	int NextOk() {
		NetPacket packet;
		while (peer->ReadPacket(&packet, 2000))
			if (packet.kind == PACKET_OK) return packet.id;
		return 0;
	}
	TcpLink* host = nullptr;
	FakePeer* peer = nullptr;
	int port = 0;
};

TEST_F(FakePeerHost, HalfFramesAreJoinedAcrossPasses) {
	uint8_t bytes[kPacketSize];
	WritePacket(MakeDataPacket(77, MSG_CHAT, "split"), bytes);
	ASSERT_TRUE(peer->SendBytes(bytes, 100));
	// Each pass takes what came and waits no longer than its short wait for the rest.
	for (int i = 0; i < 3; i++) host->ReceivePass();
	EXPECT_EQ(host->ReceivedCount(), 0);
	ASSERT_TRUE(peer->SendBytes(bytes + 100, 1));
	host->ReceivePass();
	ASSERT_TRUE(peer->SendBytes(bytes + 101, kPacketSize - 101));
	ASSERT_TRUE(PassUntil([&] { return host->ReceivedCount() == 1; }));
	GameMessage* const message = host->TakeReceived();
	EXPECT_STREQ(message->text, "split");
	EXPECT_EQ(message->sender, 0);
	delete message;
	EXPECT_EQ(NextOk(), 77);
}

TEST_F(FakePeerHost, ADuplicateIsHandedOnAndAcknowledgedOnce) {
	ASSERT_TRUE(peer->SendPacket(MakeDataPacket(500, MSG_CHAT, "twice")));
	ASSERT_TRUE(peer->SendPacket(MakeDataPacket(500, MSG_CHAT, "twice")));
	ASSERT_TRUE(peer->SendPacket(MakeDataPacket(501, MSG_CHAT, "next")));
	ASSERT_TRUE(PassUntil([&] { return host->ReceivedCount() == 2; }));
	EXPECT_EQ(NextOk(), 500);
	EXPECT_EQ(NextOk(), 501);
	EXPECT_EQ(CountNetLogLines("Ignored Messages: -ID: "), 1);
}

TEST_F(FakePeerHost, ATextWithoutTerminatorEndsInsideItsPacket) {
	NetPacket packet = MakeDataPacket(600, MSG_CHAT, "");
	memset(packet.text, 'A', kPacketTextSize);
	packet.length = 9999;
	uint8_t bytes[kPacketSize];
	WritePacket(packet, bytes);
	ASSERT_EQ(bytes[kPacketSize - 1], 'A');
	ASSERT_TRUE(peer->SendBytes(bytes, kPacketSize));
	ASSERT_TRUE(PassUntil([&] { return host->ReceivedCount() == 1; }));
	GameMessage* const message = host->TakeReceived();
	EXPECT_EQ(strlen(message->text), size_t(kPacketTextSize - 1));
	EXPECT_EQ(message->length, kPacketTextSize);
	EXPECT_EQ(message->body, std::string(kPacketTextSize - 1, 'A'));
	delete message;
}

TEST_F(FakePeerHost, AConnectionClosedMidFrameIsDroppedCleanly) {
	uint8_t bytes[kPacketSize];
	WritePacket(MakeDataPacket(700, MSG_CHAT, "cut"), bytes);
	ASSERT_TRUE(peer->SendBytes(bytes, 150));
	peer->Close();
	ASSERT_TRUE(PassUntil([&] { return host->GetClientCount() == 0; }));
	EXPECT_EQ(host->ReceivedCount(), 0);
	EXPECT_EQ(CountNetLogLines("(Host)Connection closed: -Client: 0"), 1);
	// Later passes find nothing to read and end after their wait.
	const int lines = int(ReadLogLines("net.log").size());
	for (int i = 0; i < 3; i++) host->ReceivePass();
	EXPECT_EQ(int(ReadLogLines("net.log").size()), lines);
	EXPECT_TRUE(host->SendData(MSG_CHAT, "nobody"));
	EXPECT_EQ(host->ResendCount(), 0);
}

TEST_F(FakePeerHost, SendingToAPeerThatLeftDoesNotEndTheProgram) {
	peer->Close();
	// The first send may still go out; the later ones meet the closed connection.
	for (int i = 0; i < 20; i++) EXPECT_TRUE(host->SendData(MSG_CHAT, "anyone?"));
	ASSERT_TRUE(PassUntil([&] { return host->GetClientCount() == 0; }));
	EXPECT_EQ(host->ResendCount(), 0);
}

TEST_F(FakePeerHost, RefusedPartsAndPeerTextInTheLog) {
	NetPacket part = MakeDataPacket(800, MSG_CHAT, "second");
	part.part = 2;
	part.part_count = 2;
	NetPacket too_many = MakeDataPacket(801, MSG_CHAT, "many");
	too_many.part_count = kMaxMessageParts + 1;
	ASSERT_TRUE(peer->SendPacket(part));
	ASSERT_TRUE(peer->SendPacket(too_many));
	ASSERT_TRUE(peer->SendPacket(MakeDataPacket(802, MSG_CHAT, "line\nbreak")));
	ASSERT_TRUE(PassUntil([&] { return host->ReceivedCount() == 1; }));
	EXPECT_EQ(CountNetLogLines("Refused message part"), 2);
	EXPECT_EQ(CountNetLogLines("line\\x0Abreak"), 1);
	GameMessage* const message = host->TakeReceived();
	EXPECT_EQ(message->body, "line\nbreak");
	delete message;
}

}  // namespace

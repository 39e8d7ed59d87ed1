// Sending game messages: the texts the senders build and the packets the link cuts them
// into, read back from the link's resend list.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <SDL_net.h>

#include "net/msg_types.h"
#include "net/senders.h"
#include "net/tcp_link.h"
#include "tests/net/loopback_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

/// A client link that counts as connected; its packets stay in the resend list only.
class ClientLink : public FolderTest {
protected:
	void SetUp() override {
		FolderTest::SetUp();
		// No socket is opened. Setting the state by hand is enough for SendData to build packets
		// and queue them, and no OK arrives to take them back.
		link = new TcpLink(false);
		link->state = TCP_STATE_CONNECTED;
	}
	void TearDown() override {
		// The link goes while the test's working folder still exists, so anything it logs on the
		// way out lands there.
		delete link;
		FolderTest::TearDown();
	}
	/// The last packet sent.
	const NetPacket& Last() const { return *link->resend_list->Get(link->resend_list->count - 1); }
	// Type and text of the newest packet, such as "13:99#1". At least one packet must have been
	// sent.
	std::string LastText() const { return std::to_string(Last().iTyp) + ":" + Last().text; }
	TcpLink* link = nullptr;
};

TEST(JoinFields, DecimalFieldsJoinedByHash) {
	EXPECT_EQ(JoinFields({}), "");
	EXPECT_EQ(JoinFields({7}), "7");
	EXPECT_EQ(JoinFields({-1, 0, 12}), "-1#0#12");
}

TEST_F(ClientLink, EverySenderWritesItsFieldsInOrder) {
	struct Case {
		std::function<void()> send;
		const char* expected;
	};
	// The number before the colon is the message type, so senders that take the type as an
	// argument appear once for each type tried. Booleans are written as 1 or 0. SendDestroyObject
	// writes a third field in the row that passes its last argument and two fields in the rows
	// that leave it out. SendRenameUnit puts the name before the flag, the order the message
	// parser expects.
	const Case cases[] = {
		{[&] { SendMoveVehicle(link, 1, 2, 3, 4, true); }, "3:1#2#3#4#1"},
		{[&] { SendAddSpeed(link, 70, 3, false); }, "15:70#3#0"},
		{[&] { SendAddAttackJob(link, 5, 6, false, true, true); }, "12:5#6#0#1#1"},
		{[&] { SendDestroyObject(link, 99, true); }, "13:99#1"},
		{[&] { SendDestroyObject(link, 99, false, true); }, "13:99#0#1"},
		{[&] { SendStartBuild(link, 69, 4, 3, 24, 5, 2, MSG_START_BUILD); }, "17:69#4#3#24#5#2"},
		{[&] { SendStartBuild(link, 69, 4, 3, 24, 5, 2, MSG_START_BUILD_BIG); }, "20:69#4#3#24#5#2"},
		{[&] { SendAddBuilding(link, 9, 2, 4, 1); }, "19:9#2#4#1"},
		{[&] { SendShiftBuilder(link, 40, -1, 1); }, "21:40#-1#1"},
		{[&] { SendAddVehicle(link, 1, 3, 8, 9); }, "27:1#3#8#9"},
		{[&] { SendStoreUnit(link, false, true, 10, 11, false); }, "23:0#1#10#11#0"},
		{[&] { SendActivateUnit(link, true, false, 2, 30, 31, 15, 6); }, "24:1#0#2#30#31#15#6"},
		{[&] { SendResearchLevel(link, 2, 7); }, "33:2#7"},
		{[&] { SendCommandoSuccess(link, true, 12, 13); }, "36:1#12#13"},
		{[&] { SendRepairOrReload(link, true, false, 44, 20, MSG_REPAIR); }, "28:1#0#44#20"},
		{[&] { SendRepairOrReload(link, false, true, 44, 5, MSG_RELOAD); }, "29:0#1#44#5"},
		{[&] { SendSetSentry(link, false, 17, true); }, "30:0#17#1"},
		{[&] { SendRenameUnit(link, 3, 4, "Bolt", true, MSG_RENAME_VEHICLE); }, "7:3#4#Bolt#1"},
		{[&] { SendRenameUnit(link, 3, 4, "Depot", false, MSG_RENAME_BUILDING); }, "16:3#4#Depot#0"},
		{[&] { SendRenamePlayer(link, 2, "Blue"); }, "9:2#Blue"},
		{[&] { SendMoveJobRoute(link, 34, 37, false, MSG_REQUEST_MOVE_JOB); }, "2:34#37#0"},
		{[&] { SendMoveJobRoute(link, 34, 35, true, MSG_ADD_MOVE_JOB); }, "4:34#35#1"},
		{[&] { SendMoveJobRoute(link, 34, 37, false, MSG_MOVE_JOB_WAITING); }, "8:34#37#0"},
		{[&] { SendMoveJobControl(link, 36, false, MSG_MOVE_JOB_FINISHED); }, "6:36#0"},
		{[&] { SendMoveJobControl(link, 36, true, MSG_STOP_MOVE_JOB); }, "11:36#1"},
		{[&] { SendMoveJobControl(link, 36, false, MSG_RESUME_MOVE_JOB); }, "14:36#0"},
	};
	for (const Case& c : cases) {
		c.send();
		EXPECT_EQ(LastText(), c.expected);
	}
	// One packet for each row: a sender that queued two, or none, would change the count.
	EXPECT_EQ(link->resend_list->count, int(sizeof cases / sizeof cases[0]));
}

TEST_F(ClientLink, APacketCarriesItsTextLengthAndPart) {
	// An empty text still makes one packet, whose length of 1 is the terminator.
	EXPECT_TRUE(link->SendData(MSG_NO_PATH, ""));
	EXPECT_EQ(Last().kind, PACKET_DATA);
	EXPECT_EQ(Last().length, 1);
	EXPECT_EQ(Last().part, 1);
	EXPECT_EQ(Last().part_count, 1);
	EXPECT_EQ(Last().client_slot, -1);
	// The longest text for a single packet: 255 characters and the terminator fill its 256 text
	// bytes.
	const std::string longest(255, 'a');
	link->SendData(MSG_CHAT, longest.c_str());
	EXPECT_EQ(Last().length, 256);
	EXPECT_EQ(link->resend_list->count, 2);
	// One character more makes two packets: the first takes 255 characters, and the second takes
	// the last "b" with a length of 2.
	const std::string longer(256, 'b');
	link->SendData(MSG_CHAT, longer.c_str());
	ASSERT_EQ(link->resend_list->count, 4);
	// Index 2, because the two earlier messages left one packet each at 0 and 1.
	const NetPacket& first = *link->resend_list->Get(2);
	EXPECT_EQ(first.length, 256);
	EXPECT_EQ(first.part_count, 2);
	EXPECT_EQ(Last().length, 2);
	EXPECT_EQ(Last().part, 2);
	EXPECT_STREQ(Last().text, "b");
}

TEST_F(ClientLink, AClosedLinkSendsNothingAndLogsNothing) {
	link->state = TCP_STATE_CLOSED;
	EXPECT_FALSE(link->SendData(MSG_CHAT, "hello"));
	EXPECT_EQ(link->resend_list->count, 0);
	EXPECT_TRUE(ReadLogLines("net.log").empty());
	// Senders accept a null link and simply return; getting past this call is the check.
	SendDestroyObject(nullptr, 1, false);
}

TEST_F(ClientLink, ReceivedMessagesComeOutInOrder) {
	EXPECT_EQ(link->TakeReceived(), nullptr);
	for (int type : {MSG_CHAT, MSG_PING}) {
		GameMessage* const message = new GameMessage();
		message->iTyp = type;
		link->AppendReceived(message);
	}
	// A null message is ignored, so the count below stays at 2.
	link->AppendReceived(nullptr);
	EXPECT_EQ(link->ReceivedCount(), 2);
	GameMessage* const first = link->TakeReceived();
	ASSERT_NE(first, nullptr);
	EXPECT_EQ(first->iTyp, MSG_CHAT);
	// Taking a message passes its ownership to the caller.
	delete first;
	// The link frees what nobody took.
}

TEST(TcpLink, MessageIdsAsTheLogWritesThem) {
	// The id is padded to nine decimal digits and cut into groups of 2, 2, 2 and 3: 30512345
	// becomes 030512345 and then 03:05:12:345.
	EXPECT_EQ(TcpLink::FormatMessageId(30512345), "03:05:12:345");
	EXPECT_EQ(TcpLink::FormatMessageId(0), "00:00:00:000");
	EXPECT_EQ(TcpLink::FormatMessageId(125959999), "12:59:59:999");
}

TEST(TcpLink, AHostWithoutClientsSendsNothing) {
	TcpLink link(true);
	link.state = TCP_STATE_LISTENING;
	// Having nobody to send to is not a failure, so the result is true and no copy is queued; a
	// closed link returns false instead.
	EXPECT_TRUE(link.SendData(MSG_CHAT, "x"));
	EXPECT_EQ(link.resend_list->count, 0);
	link.Close();
	// Closing a second time must do nothing, as the state check below confirms.
	link.Close();
	EXPECT_EQ(link.state, TCP_STATE_CLOSED);
}

/// A host link that is not open: packets are handed to it as if its clients sent them.
using UnopenedHost = FolderTest;

NetPacket Packet(int id, int kind, const char* text) {
	NetPacket packet;
	packet.id = id;
	packet.kind = kind;
	packet.part = packet.part_count = 1;
	packet.iTyp = MSG_CHAT;
	// The copy is unchecked, so a text must fit the packet's 256 bytes with its terminator.
	strcpy(packet.text, text);
	packet.length = int(strlen(text)) + 1;
	return packet;
}

// A message is recognised by its id together with the slot it came from. Id 5 from slot 0 and from
// slot 1 are two messages, and the third packet repeats slot 1 and is dropped.
TEST_F(UnopenedHost, EqualIdsFromTwoClientsAreTwoMessages) {
	TcpLink host(true);
	host.ProcessPacket(Packet(5, PACKET_DATA, "from 0"), 0);
	host.ProcessPacket(Packet(5, PACKET_DATA, "from 1"), 1);
	host.ProcessPacket(Packet(5, PACKET_DATA, "from 1"), 1);
	ASSERT_EQ(host.ReceivedCount(), 2);
	for (const int sender : {0, 1}) {
		GameMessage* const message = host.TakeReceived();
		EXPECT_EQ(message->sender, sender);
		delete message;
	}
}

TEST_F(UnopenedHost, AnOkTakesBackOnlyItsOwnClientsCopy) {
	TcpLink host(true);
	for (const int slot : {0, 1}) {
		// A host keeps one copy for each client under the same id, told apart only by client_slot.
		NetPacket* const copy = new NetPacket(Packet(9, PACKET_DATA, "x"));
		copy->client_slot = slot;
		host.resend_list->Add(copy);
	}
	host.ProcessPacket(Packet(9, PACKET_OK, ""), 1);
	ASSERT_EQ(host.ResendCount(), 1);
	EXPECT_EQ(host.resend_list->Get(0)->client_slot, 0);
	// An OK is not remembered: the same id may be acknowledged by another client later.
	host.ProcessPacket(Packet(9, PACKET_OK, ""), 0);
	EXPECT_EQ(host.ResendCount(), 0);
	// If the OK's id were recorded as received, a later one with that id could be dropped as a
	// duplicate and its copy would stay in the resend list.
	EXPECT_EQ(host.received_ids->count, 0);
}

TEST_F(UnopenedHost, AClientTakesOnlyANumberOfAClientSlot) {
	struct Case {
		const char* text;
		int number;
	};
	// Only a whole text from "1" to "8" is taken. The rest leave the number at 0, including "2x",
	// which must not be read as 2.
	const Case cases[] = {{"1", 1}, {"8", 8}, {"0", 0}, {"9", 0}, {"300", 0}, {"-1", 0}, {"2x", 0}, {"", 0}};
	int id = 100;
	for (const Case& c : cases) {
		// A new client for each row, so a number taken earlier cannot hide a refusal.
		TcpLink client(false);
		client.ProcessPacket(Packet(id++, PACKET_NEW_ID, c.text), kSenderHost);
		EXPECT_EQ(client.own_number, c.number) << c.text;
		if (c.number) {
			// The number sets the range of the client's ids: client 8 starts at 80000000, which
			// keeps ids of different clients apart.
			EXPECT_GE(client.NewMessageId(), c.number * 10000000);
		}
	}
	// A host takes no number.
	TcpLink host(true);
	host.ProcessPacket(Packet(id, PACKET_NEW_ID, "3"), 0);
	EXPECT_EQ(host.own_number, 0);
	EXPECT_EQ(CountNetLogLines("(Host)Received unknown Message"), 1);
}

TEST(NetPacket, WireFormIsLittleEndianAndZeroFilled) {
	NetPacket packet;
	packet.id = 0x01020304;
	packet.kind = PACKET_DATA;
	packet.client_slot = -1;
	packet.iTyp = MSG_ADD_SPEED;
	packet.length = 3;
	packet.text[0] = 'h';
	packet.text[1] = 'i';
	uint8_t bytes[kPacketSize];
	WritePacket(packet, bytes);
	// The lowest byte comes first: 0x01020304 puts 4 at byte 0 and 1 at byte 3. The kind starts at
	// byte 4, the slot at 20, the type at 24, the length at 28 and the text at 32.
	EXPECT_EQ(bytes[0], 4);
	EXPECT_EQ(bytes[3], 1);
	EXPECT_EQ(bytes[4], 200);
	// A slot of -1 is written as four bytes of 0xFF.
	EXPECT_EQ(bytes[20], 0xFF);
	EXPECT_EQ(bytes[23], 0xFF);
	EXPECT_EQ(bytes[24], 15);
	EXPECT_EQ(bytes[28], 3);
	EXPECT_EQ(bytes[32], 'h');
	// The array was not initialised, so zeros after "hi" up to byte 287 show that the whole text
	// area is written and no leftover memory is sent.
	EXPECT_EQ(bytes[34], 0);
	EXPECT_EQ(bytes[287], 0);
}

}  // namespace

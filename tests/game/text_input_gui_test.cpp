/*
 * Checks text entry in three parts: the mapping from a key state to one result, the passes that
 * build up gInputText over time, and the removal of hash marks from a string. The fixture gives
 * ReadTextInput its own key array and a scripted clock, so a test sets keys, lets milliseconds go
 * by with PassAfter, and reads the return value and the input globals. Those globals outlive a
 * test, which is why SetUp resets them.
 */
#include "game/text_input.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "core/frontend.h"
#include "core/input_script.h"

namespace {

/// Text entry on a key array of its own and the script's clock, from a fresh repeat state.
class TextInputTest : public ::testing::Test {
protected:
	void SetUp() override {
		std::memset(keys, 0, sizeof keys);
		InstallInputScript(&clock);
		gInputText.clear();
		gInputDone = false;
		// With no last character remembered, a test's first key press is taken at once instead of
		// waiting for the repeat delay.
		gInputLastChar = TEXT_KEY_NONE;
		gInputLastTicks = 0;
		gInputRepeatDelay = 500;
	}
	// The installed pointer refers to the clock member, so it is withdrawn before the fixture is
	// destroyed.
	void TearDown() override { InstallInputScript(nullptr); }

	/// One caller pass ms milliseconds after the previous one.
	bool PassAfter(Uint32 ms) {
		// Time moves before the read, so a pass made after 100 ms already counts those 100 ms.
		clock.Advance(ms);
		return ReadTextInput(keys);
	}

	/// The key result with exactly these keys down.
	int ResultOf(std::initializer_list<int> down) {
		Uint8 state[SDLK_LAST] = {};
		for (const int k : down) state[k] = 1;
		return TextKeyFromState(state);
	}

	Uint8 keys[SDLK_LAST];
	InputScript clock;
};

// Rows with several keys fix the precedence: keypad equals beats backspace, and backspace beats a
// letter. Results above 0x7F are single Latin-1 codes, so 0xE4 is one character.
TEST_F(TextInputTest, KeyTable) {
	const int kShift = SDLK_LSHIFT, kAlt = SDLK_RALT;
	const struct {
		std::initializer_list<int> down;
		int result;
		const char* why;
	} cases[] = {
		{{}, TEXT_KEY_NONE, "nothing held"},
		{{kShift}, TEXT_KEY_NONE, "a modifier alone gives nothing"},
		{{SDLK_F1}, TEXT_KEY_NONE, "keys outside the table give nothing"},
		{{SDLK_a}, 'a', "plain letter"},
		{{SDLK_a, SDLK_RSHIFT}, 'A', "either Shift"},
		{{SDLK_a, kAlt}, 'a', "Alt leaves letters alone"},
		{{SDLK_z}, 'y', "z and y change places"},
		{{SDLK_y, kShift}, 'Z', "z and y change places with Shift"},
		{{SDLK_a, SDLK_b}, 'a', "the earlier key wins"},
		{{SDLK_b, SDLK_z}, 'y', "z comes before the other letters"},
		{{SDLK_a, SDLK_BACKSPACE}, TEXT_KEY_BACKSPACE, "backspace first of all"},
		{{SDLK_KP_ENTER}, TEXT_KEY_ENTER, "keypad Enter ends the entry"},
		{{SDLK_KP_EQUALS, SDLK_BACKSPACE, SDLK_a}, '=', "keypad equals overrides everything"},
		{{SDLK_QUOTE}, 0xE4, "quote is a-umlaut"},
		{{SDLK_QUOTE, kShift}, 0xC4, "capital A-umlaut"},
		{{SDLK_QUOTE, kAlt}, '#', "Alt and quote is the hash mark"},
		{{SDLK_QUOTE, kAlt, kShift}, '\'', "Shift, Alt and quote is the apostrophe"},
		{{SDLK_MINUS}, 0xDF, "minus is sharp s"},
		{{SDLK_MINUS, kAlt}, '\\', "Alt and minus is the backslash"},
		{{SDLK_2, kAlt}, 0xB2, "squared"},
		{{SDLK_3, kShift}, 0xA7, "section sign"},
		{{SDLK_8, kAlt}, '[', "Alt and 8"},
		{{SDLK_RIGHTBRACKET, kAlt}, '~', "tilde"},
		{{SDLK_BACKSLASH, kAlt}, '|', "vertical bar"},
		{{SDLK_BACKQUOTE, kShift}, 0xB0, "degree sign"},
		{{SDLK_KP7, kShift}, '7', "the keypad ignores Shift"},
		{{SDLK_KP_MINUS, kShift}, '_', "keypad minus follows the slash key"},
		{{SDLK_KP_MULTIPLY}, '*', "keypad multiply"},
		{{SDLK_SPACE, kAlt, kShift}, ' ', "space"},
	};
	for (const auto& c : cases) EXPECT_EQ(c.result, ResultOf(c.down)) << c.why;
}

TEST_F(TextInputTest, BackspaceOnEmptyLineIsTaken) {
	keys[SDLK_BACKSPACE] = 1;
	EXPECT_TRUE(PassAfter(1));
	EXPECT_EQ("", gInputText);
}

TEST_F(TextInputTest, HeldKeyRepeatsAfter500ThenEvery50) {
	keys[SDLK_a] = 1;
	EXPECT_TRUE(PassAfter(10));
	int taken = 1;
	// 600 ms in 10 ms passes: the second "a" at 500 ms, then one every 50 ms.
	for (int t = 10; t <= 600; t += 10) taken += PassAfter(10);
	// The text must be as long as the number of passes that returned true, so a true result stands
	// for exactly one added letter.
	EXPECT_EQ(std::string(size_t(taken), 'a'), gInputText);
	EXPECT_EQ(4, taken) << "at 0, 500, 550 and 600 ms";
}

TEST_F(TextInputTest, ShiftChangeWhileHolding) {
	keys[SDLK_a] = 1;
	ASSERT_TRUE(PassAfter(1));
	keys[SDLK_LSHIFT] = 1;
	EXPECT_TRUE(PassAfter(10)) << "Shift pressed: A at once";
	keys[SDLK_LSHIFT] = 0;
	// The passes from here end 10, 410 and 510 ms after the A, so only the last one is beyond the
	// 500 ms delay.
	EXPECT_FALSE(PassAfter(10)) << "Shift let go: a waits for the repeat";
	EXPECT_FALSE(PassAfter(400));
	EXPECT_TRUE(PassAfter(100));
	EXPECT_EQ("aAa", gInputText);
}

// The pass with the key up ends the hold: the second b comes 20 ms after the first, far short of
// the delay.
TEST_F(TextInputTest, ReleaseLetsTheSameKeyComeAtOnce) {
	keys[SDLK_b] = 1;
	ASSERT_TRUE(PassAfter(1));
	keys[SDLK_b] = 0;
	EXPECT_FALSE(PassAfter(10));
	keys[SDLK_b] = 1;
	EXPECT_TRUE(PassAfter(10));
	EXPECT_EQ("bb", gInputText);
}

TEST_F(TextInputTest, EnterSetsDoneForOnePassAndHidesReturn) {
	gInputText = "Ada";
	keys[SDLK_RETURN] = 1;
	EXPECT_TRUE(PassAfter(1));
	EXPECT_TRUE(gInputDone);
	EXPECT_EQ(0, keys[SDLK_RETURN]) << "the caller does not also see Return";
	EXPECT_EQ("Ada", gInputText);
	// The first pass zeroed the key's entry, so this one sees no key held and clears the done
	// flag.
	EXPECT_FALSE(PassAfter(10));
	EXPECT_FALSE(gInputDone);
}

TEST(StripMessageSeparators, RemovesEveryHash) {
	EXPECT_EQ("Ada", StripMessageSeparators("#A#da#"));
	EXPECT_EQ("", StripMessageSeparators("##"));
	EXPECT_EQ("plain", StripMessageSeparators("plain"));
}

}  // namespace

// The XML walking helpers, truth values and the build-time comparison.

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "core/xml_helpers.h"

namespace {

// Hands the tree back by value, so each test owns its document, and the node pointers it looks up
// last only as long as that local. Parse errors are not checked here; a typo in the XML shows up
// as a failed lookup.
TiXmlDocument Parse(const char* text) {
	TiXmlDocument doc;
	doc.Parse(text);
	return doc;
}

TEST(XmlHelpersTest, FindNodeWalksExactNames) {
	TiXmlDocument doc = Parse("<Options><Start/><Game><Net/><Sound Num='1'/><Sound Num='2'/></Game></Options>");
	// The names are the path down from the start node, and the nullptr ends the list, so it must
	// come last.
	TiXmlNode* sound = XmlFindNode(&doc, "Options", "Game", "Sound", nullptr);
	ASSERT_NE(nullptr, sound);
	EXPECT_STREQ("1", sound->ToElement()->Attribute("Num"));  // the first match wins
	EXPECT_EQ(doc.RootElement(), XmlFindNode(&doc, "Options", nullptr));
	// Case counts at the first step and at the last one alike.
	EXPECT_EQ(nullptr, XmlFindNode(&doc, "options", "Game", nullptr));
	EXPECT_EQ(nullptr, XmlFindNode(&doc, "Options", "Game", "sound", nullptr));
	// A missing middle step ends the walk with null, even though a Sound exists under Game.
	EXPECT_EQ(nullptr, XmlFindNode(&doc, "Options", "Nothing", "Sound", nullptr));
	TiXmlDocument empty;
	EXPECT_EQ(nullptr, XmlFindNode(&empty, "Options", nullptr));
	EXPECT_EQ(nullptr, XmlFindNode(nullptr, "Options", nullptr));
}

TEST(XmlHelpersTest, FindNodeSkipsLeadingComments) {
	// The declaration and both comments are nodes of the tree too, so looking at first children
	// alone would miss Options and Game.
	TiXmlDocument doc = Parse("<?xml version='1.0'?><!-- settings --><Options><!-- c --><Game/></Options>");
	EXPECT_NE(nullptr, XmlFindNode(&doc, "Options", "Game", nullptr));
}

TEST(XmlHelpersTest, GetAttributeAlwaysClearsItsOutString) {
	TiXmlDocument doc = Parse("<Options><Port Num='58600'/>text</Options>");
	TiXmlNode* port = XmlFindNode(&doc, "Options", "Port", nullptr);
	// Refilled before most calls, since an empty result proves clearing only if the string held
	// something.
	std::string out = "old";
	EXPECT_EQ(port, XmlGetAttribute(port, out, XML_ATTRIBUTE, "Num"));
	EXPECT_EQ("58600", out);
	out = "old";
	EXPECT_EQ(nullptr, XmlGetAttribute(port, out, XML_ATTRIBUTE, "YN"));
	EXPECT_EQ("", out);
	out = "old";
	EXPECT_EQ(nullptr, XmlGetAttribute(port, out, XML_TEXT, "Num"));
	EXPECT_EQ("", out);
	out = "old";
	EXPECT_EQ(nullptr, XmlGetAttribute(nullptr, out, XML_ATTRIBUTE, "Num"));
	EXPECT_EQ("", out);
	// The last child is the bare text after Port, a node that is no element and so has no
	// attributes.
	TiXmlNode* text = doc.RootElement()->LastChild();
	EXPECT_EQ(nullptr, XmlGetAttribute(text, out, XML_ATTRIBUTE, "Num"));
	out = "author";
	EXPECT_EQ(0, XmlClearData(out, port));
	EXPECT_EQ("", out);
}

TEST(XmlHelpersTest, ChildAndSiblingTolerateNull) {
	TiXmlDocument doc = Parse("<A><B/><C/></A>");
	TiXmlNode* b = XmlFirstChild(doc.RootElement());
	ASSERT_NE(nullptr, b);
	EXPECT_STREQ("B", b->Value());
	EXPECT_STREQ("C", XmlNextSibling(b)->Value());
	EXPECT_EQ(nullptr, XmlNextSibling(XmlNextSibling(b)));
	EXPECT_EQ(nullptr, XmlFirstChild(b));
	EXPECT_EQ(nullptr, XmlFirstChild(nullptr));
	EXPECT_EQ(nullptr, XmlNextSibling(nullptr));
}

TEST(XmlHelpersTest, StringToBool) {
	// Numbers count by their whole part, so 0.5 is false and 1,5 true; words starting with N or F
	// are false, blanks in front ignored.
	const struct { const char* text; bool value; } cases[] = {
		{"0", false}, {"00", false}, {"5", true}, {"+3", true}, {"-0", false}, {" 1 ", true},
		{"", false}, {"   ", false}, {"1,5", true}, {"0.5", false}, {"-1", true}, {"12", true},
		{"99999999999999999999", true},  // far beyond int: still a number, still not 0
		{"N", false}, {"No", false}, {"no", false}, {"false", false}, {"Nein", false}, {" No", false},
		{" false", false}, {"F", false}, {"yes", true}, {"Yes", true}, {"true", true}, {"Ja", true}, {"x", true},
	};
	// The quotes keep empty and blank cases visible in a failure message.
	for (const auto& c : cases) EXPECT_EQ(c.value, StringToBool(c.text)) << "'" << c.text << "'";
}

TEST(XmlHelpersTest, CheckTimestamp) {
	// 2 means equal to the build time, 1 later, 0 earlier and -1 malformed: 21:19:59 is one second
	// short and gives 0. Only the shape is checked, so month 99 still compares as later.
	const struct { const char* text; int result; } cases[] = {
		{"2007-02-06 21:20:00", 2}, {"2007-02-06 21:19:59", 0}, {"2008-01-01 00:00:00", 1},
		{"2007-02-06T21:20:00", -1}, {"2007-2-6 21:20:00", -1}, {"9999-99-99 99:99:99", 1},
		{"", -1}, {"2007-02-06 21:20:000", -1}, {"2007-02-06 21:20:0a", -1}, {"2007/02/06 21:20:00", -1},
		{"0000-00-00 00:00:00", 0},
	};
	for (const auto& c : cases) EXPECT_EQ(c.result, CheckTimestamp(c.text)) << "'" << c.text << "'";
}

}  // namespace

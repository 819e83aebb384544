/*
 * Checks ParsePropertyList and WritePropertyList against each other and against fixed texts. One
 * test reads the fixture and looks at its values by kind, two send trees through the writer and
 * back, and the last feeds in broken text that must be refused with a message. ReadFixture
 * supplies the bytes of a file, and Parse hands a string on to the parser. The tests share no
 * state, so they can run in any order.
 */
#include "Registry/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using Halvorn::ParsePropertyList;
using Halvorn::PropertyListValue;

namespace {

// A file that can't be opened yields an empty string, so a missing fixture shows up as a failed
// parse in the caller. Binary mode keeps the line endings as they are on disk.
std::string ReadFixture(const char* inName) {
  std::ifstream in(std::string(PELLACORD_TEST_DIR) + "/fixtures/" + inName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The length travels with the pointer, so zero bytes inside the text reach the parser instead of
// ending it.
bool Parse(const std::string& inText, PropertyListValue& outRoot, std::string& outError) {
  return ParsePropertyList(inText.data(), inText.size(), outRoot, outError);
}

}  // namespace

TEST(PropertyList, ReadsEveryKindFromTheFixture) {
  PropertyListValue root;
  std::string error;
  ASSERT_TRUE(Parse(ReadFixture("RegistryData.xml"), root, error)) << error;
  // at() throws on an absent key, where operator[] would quietly add an empty entry and hide the
  // gap.
  const PropertyListValue& app = root.dictionary.at("registry")
                                     .dictionary.at("HKEY_CURRENT_USER")
                                     .dictionary.at("SOFTWARE")
                                     .dictionary.at("Tavrin")
                                     .dictionary.at("Pellacord");
  EXPECT_EQ(app.dictionary.at("FullScreen").type, PropertyListValue::kInteger);
  EXPECT_EQ(app.dictionary.at("FullScreen").integer, 7);
  EXPECT_EQ(app.dictionary.at("Gamma").real, 1.25);
  EXPECT_EQ(app.dictionary.at("LastUser").text, "Zo\xC3\xAB & Jos\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(app.dictionary.at("Blob").data, (std::vector<uint8_t>{0, 1, 2, 255}));
  EXPECT_TRUE(app.dictionary.at("Muted").boolean);
}

TEST(PropertyList, WrittenFormReadsBackUnchanged) {
  PropertyListValue root = PropertyListValue::Dictionary();
  root.dictionary["text"] = PropertyListValue::String("a<b>&c \xC3\xA9");
  root.dictionary["empty"] = PropertyListValue::String("");
  root.dictionary["negative"] = PropertyListValue::Integer(-123456789012LL);
  // 0.1 has no exact binary form, so the equality after reading back holds only if the writer puts
  // out enough digits to restore the same double.
  root.dictionary["real"] = PropertyListValue::Real(0.1);
  root.dictionary["off"] = PropertyListValue::Boolean(false);
  std::vector<uint8_t> bytes(100);
  // The cast keeps the low eight bits: i = 37 gives 259, stored as 3. A hundred bytes are 33
  // groups of three with one left over, so the base64 text needs padding.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  root.dictionary["data"] = PropertyListValue::Data(bytes);
  root.dictionary["one byte"] = PropertyListValue::Data({0xAB});
  root.dictionary["nested"] = PropertyListValue::Dictionary();
  root.dictionary["nested"].dictionary["inner"] = PropertyListValue::Integer(1);

  const std::string xml = Halvorn::WritePropertyList(root);
  PropertyListValue back;
  std::string error;
  ASSERT_TRUE(Parse(xml, back, error)) << error << "\n" << xml;
  EXPECT_EQ(back.dictionary.at("text").text, "a<b>&c \xC3\xA9");
  EXPECT_EQ(back.dictionary.at("empty").text, "");
  EXPECT_EQ(back.dictionary.at("negative").integer, -123456789012LL);
  EXPECT_EQ(back.dictionary.at("real").real, 0.1);
  EXPECT_EQ(back.dictionary.at("off").type, PropertyListValue::kBoolean);
  EXPECT_FALSE(back.dictionary.at("off").boolean);
  EXPECT_EQ(back.dictionary.at("data").data, bytes);
  EXPECT_EQ(back.dictionary.at("one byte").data, std::vector<uint8_t>{0xAB});
  EXPECT_EQ(back.dictionary.at("nested").dictionary.at("inner").integer, 1);
}

TEST(PropertyList, IntegersKeepTheirDigitsThroughAReadAndAWrite) {
  // Values above 9223372036854775807 must not turn negative on the way out, hexadecimal input
  // comes out in decimal, and the plus sign of +42 is dropped.
  const struct {
    const char* mText;
    const char* mWritten;
  } cases[] = {
      {"18446744073709551615", "18446744073709551615"},
      {"9223372036854775808", "9223372036854775808"},
      {"0xFFFFFFFFFFFFFFFF", "18446744073709551615"},
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"-1", "-1"},
      {"+42", "42"},
  };
  const std::string head = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict><key>n</key><integer>";
  for (const auto& c : cases) {
    PropertyListValue root;
    std::string error;
    ASSERT_TRUE(Parse(head + c.mText + "</integer></dict></plist>", root, error)) << c.mText << ": " << error;
    const std::string xml = Halvorn::WritePropertyList(root);
    EXPECT_NE(xml.find(std::string("<integer>") + c.mWritten + "</integer>"), std::string::npos)
        << c.mText << "\n"
        << xml;
    // The written form reads back to the same value and writes the same text again.
    PropertyListValue back;
    ASSERT_TRUE(Parse(xml, back, error)) << error;
    EXPECT_EQ(back.dictionary.at("n").integer, root.dictionary.at("n").integer) << c.mText;
    // Equal text also shows that a large unsigned value stayed unsigned, which comparing the
    // integer field alone need not reveal.
    EXPECT_EQ(Halvorn::WritePropertyList(back), xml) << c.mText;
  }
  EXPECT_NE(Halvorn::WritePropertyList(PropertyListValue::UnsignedInteger(UINT64_MAX))
                .find("<integer>18446744073709551615</integer>"),
            std::string::npos);
}

TEST(PropertyList, RejectsMalformedInputWithAnError) {
  // The head is well formed, so a refusal comes from what follows it, or from nothing following
  // it.
  const std::string head = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n";
  const std::string cases[] = {
      "",
      head,
      head + "<dict><key>a</key><integer>12x</integer></dict></plist>",
      head + "<dict><key>a</key><integer>99999999999999999999</integer></dict></plist>",
      head + "<dict><key>a</key><real>1e999</real></dict></plist>",
      head + "<dict><key>a</key><data>AB$=</data></dict></plist>",
      head + "<dict><key>a</key><string>x &bogus; y</string></dict></plist>",
      head + "<dict><key>a</key><string>&#0;</string></dict></plist>",
      head + "<dict><key>a</key><frob/></dict></plist>",
      head + "<dict><string>no key</string></dict></plist>",
      head + "<dict><key>a</key><string>unterminated",
      head + "<dict></dict></plist> trailing",
      head + "<array><string>a</string></dict></plist>",
      head + std::string(300, '\0'),
      head +
          [] {
            std::string deep;
            // A thousand levels are opened and none is closed, which also tries the parser on deep
            // nesting.
            for (int i = 0; i < 1000; ++i) deep += "<array>";
            return deep;
          }(),
  };
  for (const std::string& text : cases) {
    // Fresh for each text, so that a message left by an earlier case can't satisfy the check
    // below.
    PropertyListValue root;
    std::string error;
    // Cut to 200 characters, since the nested arrays alone run to 7000.
    EXPECT_FALSE(Parse(text, root, error)) << text.substr(0, 200);
    EXPECT_FALSE(error.empty());
  }
}

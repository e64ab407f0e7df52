/*
 * Checks reading and writing of property lists as XML and binary, the JSON conversion beside them,
 * and the value type they share. Good input is mostly written, read back and compared, with key
 * order compared separately because dictionary equality ignores it. Bad input must come back as an
 * error result, often with a message that names the reason, so that a refusal for the wrong cause
 * is noticed. Binary cases come from stored files or from bytes assembled here by hand.
 */
#include "Foundation/FileManager.h"
#include "Foundation/JSONSerialization.h"
#include "Foundation/PropertyListSerialization.h"

#include "FileManagerTestSupport.h"
#include "support/Reproducers.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using Foundation::Data;
using Foundation::Date;
using Foundation::JSONSerialization;
using Foundation::PropertyListSerialization;
using Foundation::PropertyListValue;
using Array = PropertyListValue::Array;
using Dictionary = PropertyListValue::Dictionary;

namespace {

// One value that touches the edges of each type: the integer limits, the smallest positive double,
// an infinity, a date before 1970 and empty containers. Keys such as "z" before "a" are out of
// alphabetical order, so a writer that sorted them would be noticed. The carriage return matters
// in XML, where a bare one is normalised to a line feed on reading.
PropertyListValue richValue() {
    Dictionary inner{{"flag", true}, {"off", false}, {"empty", Dictionary{}}, {"none", Array{}}};
    return Dictionary{
        {"text", "Grüße <&> \"quoted\" 'single' 日本語 \U0001F600"},
        {"controls", "tab\tline\nreturn\r"},
        {"emptyText", ""},
        {"min", std::numeric_limits<std::int64_t>::min()},
        {"max", std::numeric_limits<std::int64_t>::max()},
        {"real", 0.1},
        {"tiny", 5e-324},
        {"infinite", -std::numeric_limits<double>::infinity()},
        {"date", Date{1767323045.0}},
        {"before1970", Date{-86401.0}},
        {"blob", Data(std::vector<std::uint8_t>{0, 1, 2, 253, 254, 255, 10})},
        {"nested", Array{1, Array{inner, "deep"}, Dictionary{{"z", 1}, {"a", 2}}}},
    };
}

}  // namespace

TEST(PropertyListXML, RoundTripKeepsValuesTypesAndOrder) {
    PropertyListValue original = richValue();
    auto xml = PropertyListSerialization::xmlString(original);
    ASSERT_TRUE(xml) << xml.error()->localizedDescription();
    auto back = PropertyListSerialization::propertyListFromXML(*xml);
    ASSERT_TRUE(back) << back.error()->localizedDescription();
    EXPECT_EQ(*back, original);
    // Dictionaries with the same content compare equal in any order, so the check above would not
    // notice reordered keys.
    EXPECT_EQ(back->asDictionary()->keys(), original.asDictionary()->keys());
    // Integers and reals stay apart even when a real is whole.
    auto whole = PropertyListSerialization::propertyListFromXML(*PropertyListSerialization::xmlString(Array{1.0, 1}));
    // 1.0 and 1 must keep their types through the text form, since a real and an integer do not
    // compare equal even when their numbers match.
    ASSERT_TRUE(whole);
    EXPECT_TRUE((*whole->asArray())[0].isReal());
    EXPECT_TRUE((*whole->asArray())[1].isInteger());
}

TEST(PropertyListXML, ReadsWhatOtherWritersProduce) {
    // Hand-written input with forms a writer may choose: a comment, named and numeric character
    // references, CDATA, self-closed and empty elements, a hexadecimal integer, spaces around a
    // number and base64 broken over lines. The two base64 groups decode to 0, 1, 2 and 253, 254,
    // 255, so the line break and tabs between them must be skipped.
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Example//DTD PLIST 1.0//EN" "http://example.com/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- the report list -->
<dict>
	<key>applications</key>
	<array>
		<dict>
			<key>appOwner</key>
			<string>owner &amp; co &#x263A; &#65;</string>
			<key>linkName</key>
			<string><![CDATA[a <raw> name]]></string>
			<key>components</key>
			<array/>
		</dict>
	</array>
	<key>hex</key>
	<integer>0x1F</integer>
	<key>negative</key>
	<integer> -12 </integer>
	<key>blob</key>
	<data>
	AAEC
	/f7/
	</data>
	<key>when</key>
	<date>2026-01-02T03:04:05Z</date>
	<key>nan</key>
	<real>nan</real>
	<key>emptyString</key>
	<string/>
	<key>yes</key>
	<true></true>
</dict>
</plist>
)";
    auto value = PropertyListSerialization::propertyListFromXML(xml);
    ASSERT_TRUE(value) << value.error()->localizedDescription();
    const auto& apps = *(*value)["applications"]->asArray();
    ASSERT_EQ(apps.size(), 1u);
    // &#x263A; is given in hexadecimal and &#65; in decimal, the latter being the letter A.
    EXPECT_EQ(*apps[0]["appOwner"], PropertyListValue("owner & co \u263A A"));
    EXPECT_EQ(*apps[0]["linkName"], PropertyListValue("a <raw> name"));
    EXPECT_EQ(*apps[0]["components"], PropertyListValue(Array{}));
    // 0x1F is 1 * 16 + 15 = 31.
    EXPECT_EQ(*(*value)["hex"], PropertyListValue(31));
    EXPECT_EQ(*(*value)["negative"], PropertyListValue(-12));
    EXPECT_EQ(*(*value)["blob"], PropertyListValue(Data(std::vector<std::uint8_t>{0, 1, 2, 253, 254, 255})));
    EXPECT_EQ(*(*value)["when"], PropertyListValue(Date{1767323045.0}));
    // NaN does not equal itself, so this value cannot be checked with EXPECT_EQ like the others.
    EXPECT_TRUE(std::isnan(*(*value)["nan"]->asReal()));
    EXPECT_EQ(*(*value)["emptyString"], PropertyListValue(""));
    EXPECT_EQ(*(*value)["yes"], PropertyListValue(true));
}

// Each case must end in a PropertyListError. The integer is one above the signed 64-bit maximum,
// so it has to be refused rather than wrapped to a negative number or rounded to a real.
TEST(PropertyListXML, MalformedDocumentsAreErrors) {
    std::string deep;
    std::string closeDeep;
    // 100,000 levels would exhaust the stack of a reader that recursed without a limit. The
    // opening tags are tried both alone and with matching closing tags, so that depth is also
    // tested in a document that is otherwise complete.
    for (int i = 0; i < 100000; ++i) {
        deep += "<array>";
        closeDeep += "</array>";
    }
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"unterminated dict", "<plist><dict><key>a</key><string>x</string>"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>"},
        {"unknown element", "<plist><thing/></plist>"},
        {"integer overflow", "<plist><integer>9223372036854775808</integer></plist>"},
        {"date the reader cannot keep", "<plist><date>2100-01-01T00:00:00Z</date></plist>"},
        {"unknown entity", "<plist><string>&nbsp;</string></plist>"},
        {"mismatched close", "<plist><array></dict></plist>"},
        {"nesting too deep", "<plist>" + deep},
        {"nesting too deep, closed", "<plist>" + deep + closeDeep + "</plist>"},
    };
    for (const auto& [name, text] : cases) {
        auto value = PropertyListSerialization::propertyListFromXML(text);
        ASSERT_FALSE(value) << name;
        EXPECT_NE(Base::errorAs<Foundation::PropertyListError>(value.error()), nullptr) << name;
    }
}

// A property list has no null. The error has to contain "broken", the key whose value is null, so
// that a caller can find it in a large dictionary.
TEST(PropertyListXML, NullIsRefusedNamingTheKey) {
    auto xml = PropertyListSerialization::xmlString(Dictionary{{"ok", 1}, {"broken", PropertyListValue()}});
    ASSERT_FALSE(xml);
    EXPECT_NE(xml.error()->localizedDescription().find("broken"), std::string::npos);
}

TEST(PropertyListXML, ValuesTheFormatCannotCarryAreRefused) {
    // The same values are refused in both formats. The two dates are the first moments of 2100 and
    // of 1900, outside the range on either side. The text is built with an explicit length of 3,
    // because a plain literal would end at the NUL and leave just "a".
    const std::vector<std::pair<const char*, PropertyListValue>> cases = {
        {"a date after 2069", Array{Date{4102444800.0}}},
        {"a date before 1933", Array{Date{-2208988800.0}}},
        {"text with a NUL", Array{std::string("a\0b", 3)}},
        {"nesting too deep",
         [] {
             // The innermost array is wrapped 600 times, giving 601 nested arrays.
             PropertyListValue value = Array{};
             for (int i = 0; i < 600; ++i) value = Array{value};
             return value;
         }()},
    };
    for (const auto& [name, value] : cases) {
        EXPECT_FALSE(PropertyListSerialization::xmlString(value)) << name;
        EXPECT_FALSE(PropertyListSerialization::data(value, PropertyListSerialization::Format::binary))
            << name;
    }
}

// XML 1.0 holds no control character but tab and the line ends, and no
// U+FFFE or U+FFFF, not even as a character reference: the XML writer puts
// each down as U+FFFD, in text and in keys, so that a strict XML reader takes
// the file; the binary form keeps them as they are.
TEST(PropertyListXML, CharactersXmlCannotHoldAreWrittenAsReplacementCharacters) {
    plx_test::TempSandbox sandbox;
    const std::string replacement = "\xEF\xBF\xBD";
    // Steps through 0 to 0x1F, then jumps to 0xFFFE and 0xFFFF and ends at 0x10000. Of these 34
    // values 4 are skipped, leaving 30 rounds.
    for (char32_t c = 0; c <= 0xFFFF; c = c == 0x1F ? 0xFFFE : c + 1) {
        // Tab and the line ends are legal in XML. NUL is left out because text holding it is
        // refused by both writers instead of being replaced.
        if (c == 0 || c == '\t' || c == '\n' || c == '\r') continue;
        // Values below 0x80 are a single byte in UTF-8; U+FFFE and U+FFFF take the three bytes
        // spelled out here.
        const std::string character =
            c < 0x80 ? std::string(1, char(c)) : (c == 0xFFFE ? "\xEF\xBF\xBE" : "\xEF\xBF\xBF");
        SCOPED_TRACE(std::to_string(std::uint32_t(c)));
        const PropertyListValue value = Dictionary{{"k" + character, "a" + character + "b"}};
        const std::string path = sandbox.path("Documents/defaults.plist");
        ASSERT_TRUE(PropertyListSerialization::write(value, path));
        const auto file = Foundation::FileManager::defaultManager().contents(path);
        ASSERT_TRUE(file);
        const std::string xml = file->toString();
        // libxml2 returns null for a document that is not well formed, so holding a pointer means
        // it was accepted. The deleter frees the tree in each round. The options keep the parser
        // off the network and silence its messages.
        std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
            xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
            xmlFreeDoc);
        EXPECT_TRUE(document) << "a strict XML reader takes the file";
        const auto back = PropertyListSerialization::read(path);
        ASSERT_TRUE(back);
        // The XML form loses the original character in both key and text, so the comparison is
        // with the replacement and not with the value written.
        EXPECT_EQ(*back, (PropertyListValue(Dictionary{{"k" + replacement, "a" + replacement + "b"}})));
        const auto binary = PropertyListSerialization::data(value, PropertyListSerialization::Format::binary);
        ASSERT_TRUE(binary);
        const auto fromBinary = PropertyListSerialization::propertyList(*binary);
        ASSERT_TRUE(fromBinary);
        // Nothing is replaced in the binary form, so here the original value itself must come
        // back.
        EXPECT_EQ(*fromBinary, value);
    }
}

TEST(PropertyListXML, DatesInISO8601) {
    struct Case {
        const char* text;
        // Empty means the text must be refused.
        std::optional<double> seconds;
    };
    // 05:04:05 at +02:00 is 03:04:05 UTC, and a date without a time means midnight UTC. The
    // refused forms lack the seconds, have a one-digit month or lack the zone. Negative results
    // cover times before 1970, down to the lowest signed 32-bit second.
    const std::vector<Case> cases = {
        {"1970-01-01T00:00:00Z", 0.0},
        {"2024-02-29T23:59:59Z", 1709251199.0},
        {"1969-12-31T23:59:59Z", -1.0},
        {"1901-12-13T20:45:52Z", -2147483648.0},
        {"2026-01-02T05:04:05+02:00", 1767323045.0},
        {"2026-01-02", 1767312000.0},
        {"2026-01-02T03:04:05.5Z", 1767323045.5},
        {"2026-01-02T03:04Z", std::nullopt},
        {"2026-1-02T03:04:05Z", std::nullopt},
        {"2026-01-02T03:04:05", std::nullopt},
    };
    for (const auto& c : cases) {
        auto date = PropertyListSerialization::dateFromISO8601(c.text);
        if (!c.seconds) {
            EXPECT_FALSE(date) << c.text;
            continue;
        }
        ASSERT_TRUE(date) << c.text;
        EXPECT_DOUBLE_EQ(date->timeIntervalSince1970, *c.seconds) << c.text;
    }
    EXPECT_EQ(PropertyListSerialization::iso8601(Date{-1.0}), "1969-12-31T23:59:59Z");
    // The fraction is dropped, not rounded: rounding 1709251199.9 up would move the text from 29
    // February to 1 March.
    EXPECT_EQ(PropertyListSerialization::iso8601(Date{1709251199.9}), "2024-02-29T23:59:59Z");
}

// Takes the rich value through a file instead of memory, and expects an error, not an empty list,
// when the path does not exist.
TEST(PropertyListXML, FilesAreWrittenAndReadBack) {
    plx_test::TempSandbox sandbox;
    std::string path = sandbox.path("Documents/reports.plist");
    ASSERT_TRUE(PropertyListSerialization::write(richValue(), path));
    auto back = PropertyListSerialization::read(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, richValue());
    EXPECT_FALSE(PropertyListSerialization::read(sandbox.path("Documents/missing.plist")));
}

TEST(PropertyListBinary, ReadsAFileWrittenByAnotherTool) {
    auto contents = Foundation::FileManager::defaultManager().contents(
        plx_test::fixturePath("PropertyListSample.bplist").string());
    ASSERT_TRUE(contents);
    // Starts as xml so that the later check can only pass if the reader itself stored binary here.
    PropertyListSerialization::Format format = PropertyListSerialization::Format::xml;
    auto value = PropertyListSerialization::propertyList(*contents, &format);
    ASSERT_TRUE(value) << value.error()->localizedDescription();
    EXPECT_EQ(format, PropertyListSerialization::Format::binary);

    std::vector<std::uint8_t> blob;
    // Forty bytes, like the twenty-letter text below, are too many for the four-bit count in a
    // binary object's marker, so the reader has to take the length from the integer that follows
    // it.
    for (std::uint8_t i = 0; i < 40; ++i) blob.push_back(i);
    PropertyListValue expected = Dictionary{
        {"name", "Plexora"},
        {"unicode", "Grüße 日本語 \U0001F600"},
        {"count", 42},
        {"negative", -7},
        {"big", (std::int64_t{1} << 40) + 3},
        {"ratio", 0.25},
        {"enabled", true},
        {"disabled", false},
        {"blob", Data(blob)},
        {"when", Date{1767323045.0}},
        {"list", Array{1, "two", Array{3.5, Dictionary{{"deep", "shared text"}}}, "shared text"}},
        {"empty", Dictionary{}},
        {"long", std::string(20, 'x')},
    };
    EXPECT_EQ(*value, expected);
    // Checked apart from equality, which would accept the keys in any order.
    EXPECT_EQ(value->asDictionary()->keys(), expected.asDictionary()->keys());
}

TEST(PropertyListBinary, DamagedFilesAreErrorsNotCrashes) {
    auto contents = Foundation::FileManager::defaultManager().contents(
        plx_test::fixturePath("PropertyListSample.bplist").string());
    ASSERT_TRUE(contents);
    const auto& bytes = contents->vector();

    // Tries each length from 0 to one byte short of the whole. The trailer that locates everything
    // else occupies the last 32 bytes, so any cut leaves a wrong trailer or none, and the result
    // must be an error.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        Data truncated(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length)));
        EXPECT_FALSE(PropertyListSerialization::propertyListFromBinary(truncated)) << "length " << length;
    }
    // Random damage may still parse; it must never read out of bounds or hang.
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        auto damaged = bytes;
        // Overwrites up to three bytes; a position may be picked twice or receive the value it
        // already had. The parse result is ignored for that reason, and the test is about
        // returning at all.
        for (int flips = 0; flips < 3; ++flips) damaged[random() % damaged.size()] = static_cast<std::uint8_t>(random());
        (void)PropertyListSerialization::propertyListFromBinary(Data(damaged));
    }
}

TEST(PropertyListBinary, RoundTripKeepsValuesAndKeyedReferences) {
    PropertyListValue original = richValue();
    // A dictionary with CF$UID as its only key stands for a keyed-archive reference, which has an
    // object type of its own in the binary format. With a second key it is an ordinary dictionary.
    // Both must read back as the dictionaries set here, so the writer may not treat the second as
    // a reference and lose "other".
    original.asDictionary()->set("reference", Dictionary{{"CF$UID", 7}});
    original.asDictionary()->set("notAReference", Dictionary{{"CF$UID", 7}, {"other", 1}});
    auto bytes = PropertyListSerialization::data(original, PropertyListSerialization::Format::binary);
    ASSERT_TRUE(bytes) << bytes.error()->localizedDescription();
    PropertyListSerialization::Format format = PropertyListSerialization::Format::xml;
    auto back = PropertyListSerialization::propertyList(*bytes, &format);
    ASSERT_TRUE(back) << back.error()->localizedDescription();
    EXPECT_EQ(format, PropertyListSerialization::Format::binary);
    EXPECT_EQ(*back, original);
}

// The same value always gives the same bytes: equal values are written once each, wherever
// they sit in memory (512 equal data values were once written in 3,118 bytes, then in 3,110).
// Dates keep their fraction on both sides of 2001, which the reader once truncated toward 2001.
TEST(PropertyListBinary, TheSameValueIsWrittenAsTheSameBytes) {
    using Format = PropertyListSerialization::Format;
    const auto shared = PropertyListSerialization::propertyList(
        Data::fromString(plxtest::reproducer("plist-512-equal-data-binary-write-not-deterministic.bplist")));
    ASSERT_TRUE(shared) << shared.error()->localizedDescription();
    ASSERT_EQ(shared->asArray()->size(), 512u);
    const auto first = PropertyListSerialization::data(*shared, Format::binary);
    ASSERT_TRUE(first);
    // The copies stay alive through the loop, so memory of an earlier round is not handed to a
    // later one and the values being written sit at different addresses.
    std::vector<PropertyListValue> copies;
    for (int round = 0; round < 8; ++round) {
        copies.push_back(*shared);
        const auto again = PropertyListSerialization::data(copies.back(), Format::binary);
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *first) << "round " << round;
        const auto back = PropertyListSerialization::propertyList(*again);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, *shared);
    }
    // 512 equal values take one object and 512 references.
    const std::size_t payload = (*shared->asArray())[0].asData()->count();
    // Leaves two bytes for each reference and some slack for the header, offsets and trailer.
    // Storing the payload once per element would grow with 512 times its size instead of twice.
    EXPECT_LT(first->count(), 2 * payload + 512 * 2 + 64);

    Dictionary value = *richValue().asDictionary();
    // These offsets count from 2001, three before it and one after. Their fractions are exact in
    // binary, so equality can be strict: -1.5 cut toward 2001 would come back as -1 and fail.
    value.set("dates", Array{Date::fromReferenceDate(-1.5), Date::fromReferenceDate(-0.25),
                             Date::fromReferenceDate(0.75), Date::fromReferenceDate(-2147483646.125)});
    // Pairs that test what counts as the same value. The equal texts and equal data may share one
    // object, but 0.0 and -0.0 may not, although they compare equal as doubles, nor may the
    // integer 2 and the real 2.0.
    value.set("repeated", Array{"same", "same", Data(std::vector<std::uint8_t>{1}),
                                Data(std::vector<std::uint8_t>{1}), 0.0, -0.0, 2, 2.0});
    const auto written = PropertyListSerialization::data(value, Format::binary);
    ASSERT_TRUE(written);
    const auto back = PropertyListSerialization::propertyList(*written);
    ASSERT_TRUE(back) << back.error()->localizedDescription();
    EXPECT_EQ(*back, PropertyListValue(value));
    // Index 5 is the -0.0. The equality check above cannot tell it from 0.0, so the sign bit is
    // examined directly.
    EXPECT_TRUE(std::signbit(*(*(*back)["repeated"]->asArray())[5].asReal())) << "-0 is not 0";
    // Reading and writing again must reproduce the bytes, so a file does not change merely by
    // being loaded and saved.
    EXPECT_EQ(*PropertyListSerialization::data(*back, Format::binary), *written);
}

// A 1,000-byte text, an array of 1,000 references to it and an array of
// 1,000 references to that array: a gigabyte once every reference is
// decoded. The reader refuses it before decoding anything.
TEST(PropertyListBinary, SharedReferencesExpandingPastTheBudgetAreRefused) {
    auto contents = Foundation::FileManager::defaultManager().contents(
        plx_test::fixturePath("SharedReferences.bplist").string());
    ASSERT_TRUE(contents);
    auto value = PropertyListSerialization::propertyList(*contents);
    ASSERT_FALSE(value);
    // The message is checked because a damaged file would also be refused, for another reason.
    EXPECT_NE(value.error()->localizedDescription().find("budget"), std::string::npos)
        << value.error()->localizedDescription();

    // 3 KB whose shared objects nest deep: little payload, but every line of
    // the rewrite indented hundreds of levels (tens of megabytes of XML).
    auto nested = Foundation::FileManager::defaultManager().contents(
        plx_test::fixturePath("ExpandingSharedReferences.bplist").string());
    ASSERT_TRUE(nested);
    auto refused = PropertyListSerialization::propertyList(*nested);
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error()->localizedDescription().find("budget"), std::string::npos)
        << refused.error()->localizedDescription();

    // Sharing within the budget reads as the copies it stands for.
    Array row(100, PropertyListValue(std::string(100, 'x')));
    // 100 rows of 100 texts of 100 bytes expand to 1,000,000 bytes of text. Equal values are
    // written once, so the file itself is far smaller and the reader has to expand the sharing to
    // get the table back.
    Array table(100, PropertyListValue(row));
    auto small =
        PropertyListSerialization::data(PropertyListValue(table), PropertyListSerialization::Format::binary);
    ASSERT_TRUE(small);
    auto read = PropertyListSerialization::propertyList(*small);
    ASSERT_TRUE(read) << read.error()->localizedDescription();
    EXPECT_EQ(*read, PropertyListValue(table));
}

// A binary list of arrays only: object i holds the objects arrays[i] names;
// object 0 is the top. References and offsets take two bytes.
Data arraysOnly(const std::vector<std::vector<std::uint16_t>>& arrays) {
    // The eight-byte signature and version that open a binary list. Object offsets are counted
    // from its first byte, so the first object sits at offset 8.
    std::vector<std::uint8_t> bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    // Writes the high byte first, as the format requires: 401 is 0x0191 and becomes 0x01, 0x91.
    // Values have to stay below 65,536, since higher bits are lost.
    auto two = [&](std::size_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>(value));
    };
    std::vector<std::size_t> offsets;
    for (const auto& items : arrays) {
        offsets.push_back(bytes.size());
        // The high half of the marker says array and the low half holds the count. That works for
        // up to 14 items, since 15 announces a separate length; the callers here use two at most.
        bytes.push_back(static_cast<std::uint8_t>(0xA0 | items.size()));
        for (auto item : items) two(item);
    }
    // The offset table begins right after the last object, so its position is known only once the
    // objects are written.
    const auto table = bytes.size();
    for (auto offset : offsets) two(offset);
    // The trailer is 32 bytes of big-endian fields. Bytes 6 and 7 give the sizes of an offset and
    // a reference, 8 to 15 the object count, 16 to 23 the top object and 24 to 31 the table's
    // position. The top object stays 0, and of the two larger numbers only the last two bytes are
    // filled.
    std::vector<std::uint8_t> trailer(32, 0);
    trailer[6] = 2;
    trailer[7] = 2;
    // For 5,000 objects, 0x1388, this stores 0x13 and then 0x88.
    trailer[14] = static_cast<std::uint8_t>(arrays.size() >> 8);
    trailer[15] = static_cast<std::uint8_t>(arrays.size());
    // The chain of 5,000 takes 8 + 4,999 * 3 + 1 = 15,006 bytes before its table, which fits in
    // the two bytes filled here.
    trailer[30] = static_cast<std::uint8_t>(table >> 8);
    trailer[31] = static_cast<std::uint8_t>(table);
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    return Data(bytes);
}

TEST(PropertyListBinary, DeepNestingIsRefused) {
    // A chain of 5,000 arrays, each holding the next.
    std::vector<std::vector<std::uint16_t>> chain;
    // Object i refers to object i + 1, and the last, 4,999, is empty, so the chain ends without a
    // cycle.
    for (std::uint16_t i = 0; i < 5000; ++i)
        chain.push_back(i + 1 < 5000 ? std::vector<std::uint16_t>{std::uint16_t(i + 1)}
                                     : std::vector<std::uint16_t>{});
    // The top holds a chain of 400 (objects 1 to 400) and a second chain of
    // 400 (401 to 800) that ends in the first one: 800 deep through sharing.
    std::vector<std::vector<std::uint16_t>> shared{{1, 401}};
    // Objects 1 to 399 and 401 to 799 refer to their successors. Object 400 is empty, and 800
    // leads back to object 1, so the path from 401 runs through 400 levels and then through 400
    // more. Object 1 is also a direct child of the top, so its depth depends on the path, and the
    // longer one must count.
    for (std::uint16_t i = 1; i <= 800; ++i) {
        if (i == 400)
            shared.push_back({});
        else if (i == 800)
            shared.push_back({1});
        else
            shared.push_back({std::uint16_t(i + 1)});
    }
    for (const auto& [name, data] :
         {std::pair{"chain", arraysOnly(chain)}, std::pair{"shared", arraysOnly(shared)}}) {
        auto value = PropertyListSerialization::propertyListFromBinary(data);
        ASSERT_FALSE(value) << name;
        // Looking for "deep" shows that the lists were refused for their depth and not because the
        // assembled bytes were malformed.
        EXPECT_NE(value.error()->localizedDescription().find("deep"), std::string::npos) << name;
    }
}

TEST(PropertyListBinary, SelfReferenceIsRefused) {
    // One array object (index 0) whose only element refers to itself.
    std::vector<std::uint8_t> bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xA1, 0x00, 0x08};
    std::vector<std::uint8_t> trailer(32, 0);
    trailer[6] = 1;   // offset size
    trailer[7] = 1;   // reference size
    trailer[15] = 1;  // one object
    trailer[31] = 10; // offset table at byte 10
    bytes.insert(bytes.end(), trailer.begin(), trailer.end());
    auto value = PropertyListSerialization::propertyListFromBinary(Data(bytes));
    ASSERT_FALSE(value);
    // The refusal has to name the cycle. A reader that followed the reference would come back to
    // the same array without end.
    EXPECT_NE(value.error()->localizedDescription().find("itself"), std::string::npos);
}

// Keys the reader once could not take: a UTF-16 key holding U+0000 stopped
// the process inside the decoder; a key marked ASCII holding 0xFF read as
// bytes that are not UTF-8 and was written back as a list no reader takes.
TEST(PropertyListBinary, KeysWithNulOrBytesPastASCIIEndCleanly) {
    // The file must give an ordinary error that names the NUL in the key.
    const auto nul = PropertyListSerialization::propertyList(
        Data::fromString(plxtest::reproducer("plist-binary-utf16-key-nul-abort.bplist")));
    ASSERT_FALSE(nul);
    EXPECT_NE(nul.error()->localizedDescription().find("a key holding a NUL character"), std::string::npos)
        << nul.error()->localizedDescription();

    const auto latin = PropertyListSerialization::propertyList(
        Data::fromString(plxtest::reproducer("plist-binary-nonascii-ascii-key-rewrite-unreadable.bplist")));
    ASSERT_TRUE(latin) << latin.error()->localizedDescription();
    // The byte 0xFF becomes U+00FF, which is two bytes in UTF-8. The key is then valid text, so
    // both writers below can take it and read back the same list.
    EXPECT_EQ(*latin, PropertyListValue(Dictionary{{"\u00ffb", 1}})) << "read as Latin-1, like such values";
    for (const auto format :
         {PropertyListSerialization::Format::binary, PropertyListSerialization::Format::xml}) {
        auto written = PropertyListSerialization::data(*latin, format);
        ASSERT_TRUE(written) << written.error()->localizedDescription();
        auto again = PropertyListSerialization::propertyList(*written);
        ASSERT_TRUE(again) << again.error()->localizedDescription();
        EXPECT_EQ(*again, *latin);
    }
    // Text that is not UTF-8 is refused on writing rather than written unreadable.
    for (const auto& bad : {PropertyListValue(Dictionary{{"\xff"
                                                          "b",
                                                          1}}),
                            PropertyListValue(Dictionary{{"k", "\xff"}})}) {
        // Tried with the bad byte in a key and in a value, since each has to be checked before
        // writing.
        auto written = PropertyListSerialization::data(bad, PropertyListSerialization::Format::binary);
        ASSERT_FALSE(written);
        EXPECT_NE(written.error()->localizedDescription().find("not UTF-8"), std::string::npos);
    }
}

// An XML list is UTF-8 or not a list: bytes that are not UTF-8 in a key or a text are refused
// with the reason, not guessed at as Latin-1 (a key of 0x96 once read as U+0096, a value the
// document never held); the same text as a character reference is a true U+0096 and is kept.
TEST(PropertyListXML, TextThatIsNotUTF8IsRefused) {
    // The full message is compared, so the error must say that the key, not some text, was at
    // fault.
    const auto found = PropertyListSerialization::propertyList(
        Data::fromString(plxtest::reproducer("plist-xml-non-utf8-key-no-round-trip.plist")));
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error()->localizedDescription(),
              "The property list is not valid: a key that is not UTF-8");

    // Different ways to break UTF-8: a byte that cannot occur in it, a lead byte with nothing
    // after it, a Latin-1 letter, an encoded surrogate and a four-byte sequence cut to three. The
    // reasons also tell a key from a text, including a key in a nested dictionary.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"<dict><key>a\xff</key><true/></dict>", "a key that is not UTF-8"},
        {"<dict><key>ok</key><dict><key>\xc3</key><true/></dict></dict>", "a key that is not UTF-8"},
        {"<array><string>caf\xe9</string></array>", "text that is not UTF-8"},
        {"<dict><key>k</key><string>\xed\xa0\x80</string></dict>", "text that is not UTF-8"},
        {"<string>\xf0\x9f\x98</string>", "text that is not UTF-8"},
    };
    for (const auto& [xml, reason] : refused) {
        const auto value = PropertyListSerialization::propertyListFromXML(xml);
        ASSERT_FALSE(value) << xml;
        EXPECT_EQ(value.error()->localizedDescription(), "The property list is not valid: " + reason) << xml;
    }

    const auto referenced = PropertyListSerialization::propertyListFromXML(
        "<dict><key>&#x96;</key><string>caf\xc3\xa9 &#x1F600;</string></dict>");
    ASSERT_TRUE(referenced) << referenced.error()->localizedDescription();
    EXPECT_EQ(*referenced, PropertyListValue(Dictionary{{"\u0096", "caf\u00e9 \U0001F600"}}));
    // What was accepted must also survive writing: U+0096 is a control character, yet one that XML
    // allows, so the XML form has to keep it as the binary form does.
    for (const auto format :
         {PropertyListSerialization::Format::binary, PropertyListSerialization::Format::xml}) {
        const auto written = PropertyListSerialization::data(*referenced, format);
        ASSERT_TRUE(written) << written.error()->localizedDescription();
        const auto again = PropertyListSerialization::propertyList(*written);
        ASSERT_TRUE(again) << again.error()->localizedDescription();
        EXPECT_EQ(*again, *referenced);
    }
}

// A flat dictionary of 20,000 keys, as a property list and as JSON: read
// whole, in document order, a repeated key keeping its place and last value.
TEST(PropertyListValue, AFlatDictionaryOfManyKeysReadsWholeInOrder) {
    std::string plist = "<plist version=\"1.0\"><dict>";
    std::string json = "{";
    for (int i = 0; i < 20'000; ++i) {
        plist += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
        json += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    }
    plist += "</dict></plist>";
    // Repeats the first key with a new value. It also follows the comma left by the loop, so the
    // document stays valid JSON.
    json += "\"k0\":-1}";
    auto fromPlist = PropertyListSerialization::propertyList(Data::fromString(plist));
    auto fromJSON = JSONSerialization::jsonObject(std::string_view(json));
    ASSERT_TRUE(fromPlist) << fromPlist.error()->localizedDescription();
    ASSERT_TRUE(fromJSON) << fromJSON.error()->localizedDescription();
    for (const auto* value : {&*fromPlist, &*fromJSON}) {
        const auto& keys = value->asDictionary()->keys();
        // Still 20,000 although the JSON text has 20,001 entries: the repeated k0 replaces its
        // earlier value and stays in front.
        ASSERT_EQ(keys.size(), 20'000u);
        EXPECT_EQ(keys.front(), "k0");
        EXPECT_EQ(keys.back(), "k19999");
        EXPECT_EQ(*(*value)["k12345"], PropertyListValue(12345));
    }
    EXPECT_EQ(*(*fromJSON)["k0"], PropertyListValue(-1));
    // Written back in the same order, sorted when asked.
    for (const bool sorted : {false, true}) {
        const auto written = JSONSerialization::string(*fromJSON, {.sortedKeys = sorted});
        ASSERT_TRUE(written);
        // The first 16 characters are the same either way, because k0 and k1 come first in both
        // orders. They show that the repeated key kept its place and took the value -1.
        EXPECT_EQ(written->substr(0, 16), sorted ? "{\"k0\":-1,\"k1\":1," : "{\"k0\":-1,\"k1\":1,");
        // This is what tells the orders apart. Sorting compares text, so "k10" comes before "k2",
        // while document order has k2 first.
        EXPECT_EQ(written->find("\"k10\":") < written->find("\"k2\":"), sorted) << sorted;
        const auto again = JSONSerialization::jsonObject(std::string_view(*written));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *fromJSON);
        // The sorted text holds the same content in another order, so the key lists are compared
        // only for the unsorted one.
        if (!sorted) {
            EXPECT_EQ(again->asDictionary()->keys(), fromJSON->asDictionary()->keys());
        }
    }

    // Removing keeps the index true.
    auto dictionary = *fromPlist->asDictionary();
    EXPECT_TRUE(dictionary.remove("k5"));
    EXPECT_FALSE(dictionary.contains("k5"));
    // k6 stood right behind the removed key, so a lookup that still used its former position would
    // give 7 instead of 6.
    EXPECT_EQ(*dictionary.find("k6"), PropertyListValue(6));
    // A removed key counts as new when it is set again and goes to the end, whereas setting a key
    // that is present keeps its place.
    dictionary.set("k5", 55);
    EXPECT_EQ(dictionary.keys().back(), "k5");
    EXPECT_EQ(*dictionary.find("k5"), PropertyListValue(55));
}

// Order is kept for reading and writing but plays no part in equality. Values of different types
// differ even where C++ would convert them: 1, 1.0 and true are three distinct values.
TEST(PropertyListValue, DictionariesKeepOrderButCompareByContent) {
    Dictionary a{{"first", 1}, {"second", 2}};
    Dictionary b{{"second", 2}, {"first", 1}};
    EXPECT_EQ(a, b);
    a.set("first", 10);  // replaced in place
    EXPECT_EQ(a.keys(), (std::vector<std::string>{"first", "second"}));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.remove("first"));
    // A second removal reports that there was nothing to remove.
    EXPECT_FALSE(a.remove("first"));
    EXPECT_NE(PropertyListValue(1), PropertyListValue(1.0));
    EXPECT_NE(PropertyListValue(true), PropertyListValue(1));
    EXPECT_EQ(PropertyListValue("text"), PropertyListValue(std::string("text")));
    // 2.9e19 is above the signed 64-bit maximum of about 9.2e18, so the conversion stops at that
    // limit. A plain cast of such a double would be undefined.
    EXPECT_EQ(PropertyListValue(2.9e19).integerValue(), std::numeric_limits<std::int64_t>::max());
}

// The keys are neither sorted nor reordered by type, and null is kept as a value inside an array.
TEST(JSONSerialization, ParsesKeepingDocumentOrder) {
    auto value = JSONSerialization::jsonObject(
        std::string_view(R"({"z": 1, "a": [true, null, 2.5, "x"], "big": 18446744073709551615, "m": {"k": -3}})"));
    ASSERT_TRUE(value) << value.error()->localizedDescription();
    EXPECT_EQ(value->asDictionary()->keys(), (std::vector<std::string>{"z", "a", "big", "m"}));
    EXPECT_EQ(*(*value)["a"], PropertyListValue(Array{true, nullptr, 2.5, "x"}));
    // 18446744073709551615 is the largest unsigned 64-bit number and does not fit the signed
    // integer type, so it is kept as a real instead of wrapping to -1.
    EXPECT_TRUE((*value)["big"]->isReal());
    EXPECT_EQ(*(*(*value)["m"])["k"], PropertyListValue(-3));
}

// Failures arrive as a JSONError in the result, so callers need no exception handling around the
// parse.
TEST(JSONSerialization, ErrorsAreReportedNotThrown) {
    // The 5,000 brackets are balanced, so depth is the sole reason to refuse this text.
    std::string deep = std::string(5000, '[') + std::string(5000, ']');
    // The two NUL cases are built with explicit lengths, 11 and 7, because a plain literal would
    // end at the NUL. The first starts with a complete "[1]", so a parser that stopped at the NUL
    // would wrongly accept it.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"syntax", "{\"a\": }"},
        {"empty", ""},
        {"fragment", "\"just text\""},
        {"nesting", deep},
        {"anything after a NUL byte", std::string("[1]\0GARBAGE", 11)},
        {"a NUL byte inside a text", std::string("[\"a\0b\"]", 7)},
    };
    for (const auto& [name, text] : cases) {
        auto value = JSONSerialization::jsonObject(std::string_view(text));
        ASSERT_FALSE(value) << name;
        EXPECT_NE(Base::errorAs<Foundation::JSONError>(value.error()), nullptr) << name;
    }
    // A bare number or text at the top level is accepted only when the caller asks for it, as the
    // "fragment" case above shows.
    auto fragment = JSONSerialization::jsonObject(std::string_view("12"), {.fragmentsAllowed = true});
    ASSERT_TRUE(fragment);
    EXPECT_EQ(*fragment, PropertyListValue(12));
}

// "b" is placed before "a" on purpose: the default output keeps that order and only sortedKeys
// puts "a" first.
TEST(JSONSerialization, WritesOnlyJSONTypes) {
    PropertyListValue good = Dictionary{{"b", Array{1, 2.5, "é", nullptr, false}}, {"a", Dictionary{}}};
    auto text = JSONSerialization::string(good);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, R"({"b":[1,2.5,"é",null,false],"a":{}})");
    auto sorted = JSONSerialization::string(good, {.sortedKeys = true});
    EXPECT_EQ(*sorted, R"({"a":{},"b":[1,2.5,"é",null,false]})");
    auto back = JSONSerialization::jsonObject(*JSONSerialization::data(good));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, good);

    // JSON has no form for data, dates or NaN, and its text must be valid UTF-8. The checks below
    // pick entries 0 and 3 by position, so new cases belong at the end.
    const std::vector<std::pair<const char*, PropertyListValue>> refused = {
        {"data", Dictionary{{"d", Data::fromString("x")}}},
        {"date", Array{Date{0}}},
        {"nan", Array{std::nan("")}},
        {"fragment", PropertyListValue("text")},
        {"invalid UTF-8", Array{std::string("\xff\xfe")}},
    };
    for (const auto& [name, value] : refused) EXPECT_FALSE(JSONSerialization::string(value)) << name;
    EXPECT_FALSE(JSONSerialization::isValidJSONObject(refused[0].second));
    // Entry 3 is a bare text: it is of a JSON type but not an array or dictionary at the top
    // level, so it is not a valid object.
    EXPECT_FALSE(JSONSerialization::isValidJSONObject(refused[3].second));
    EXPECT_TRUE(JSONSerialization::isValidJSONObject(good));
    // The lenient conversion keeps data and dates as text.
    auto json = JSONSerialization::toJSON(Dictionary{{"d", Data::fromString("hi")}, {"t", Date{0}}});
    // Data becomes base64, where "hi" is "aGk=", and a date becomes ISO 8601 text. The strict
    // writer refused both types above.
    EXPECT_EQ(json.dump(), R"({"d":"aGk=","t":"1970-01-01T00:00:00Z"})");
}

/*
 * Checks that object trees survive a trip through a keyed archive and that damaged or mismatched
 * archives end in a specific error kind. FieldModel and RecordModel write their members under
 * string keys and read them back under the same keys, with records nesting fields and a child
 * record. The fixture registers the class names before the first test, since the archive stores
 * only a name from which the unarchiver must find the class. The failure tests either edit the
 * text of a good archive or build a small one by hand.
 */
#include "Foundation/KeyedArchiver.h"

#include "Foundation/PropertyListSerialization.h"

#include <gtest/gtest.h>

using Foundation::ArchiveError;
using Foundation::Data;
using Foundation::Date;
using Foundation::KeyedArchiver;
using Foundation::KeyedUnarchiver;
using Foundation::PropertyListValue;
using Dictionary = PropertyListValue::Dictionary;

namespace {

// The strict model: it refuses to decode without its linkName, whereas RecordModel accepts
// defaults for what is absent.
struct FieldModel : Foundation::Archivable {
    std::string linkName;
    PropertyListValue value;

    std::string archiveClassName() const override { return "FieldModel"; }
    void encode(KeyedArchiver& coder) const override {
        coder.encode(linkName, "linkName");
        coder.encode(value, "value");
    }
    static std::shared_ptr<FieldModel> decode(KeyedUnarchiver& coder) {
        auto linkName = coder.decodeString("linkName");
        if (!linkName) return nullptr;  // a required value: the archive is damaged
        auto field = std::make_shared<FieldModel>();
        field->linkName = *linkName;
        // A null value is not written to the archive, so a missing key has to read back as null
        // for the round trip to hold.
        field->value = coder.decode("value").value_or(PropertyListValue());
        return field;
    }
    bool operator==(const FieldModel& o) const { return linkName == o.linkName && value == o.value; }
};

struct RecordModel : Foundation::Archivable {
    std::string name;
    std::int64_t id = 0;
    bool offline = false;
    Data blob;
    Date modified;
    std::vector<std::shared_ptr<FieldModel>> fields;
    std::shared_ptr<RecordModel> child;
    // A plain pointer, so that pointing it back to a parent creates no ownership loop between
    // shared pointers. It is neither decoded nor compared.
    RecordModel* cycle = nullptr;  // only set to provoke a cycle

    std::string archiveClassName() const override { return "RecordModel"; }
    void encode(KeyedArchiver& coder) const override {
        coder.encode(name, "name");
        coder.encode(id, "id");
        coder.encode(offline, "offline");
        coder.encode(blob, "blob");
        coder.encode(modified, "modified");
        coder.encodeObjects(fields, "fields");
        coder.encodeObject(child, "child");
        if (cycle) coder.encodeObject(cycle, "cycle");
    }
    static std::shared_ptr<RecordModel> decode(KeyedUnarchiver& coder) {
        auto record = std::make_shared<RecordModel>();
        // Absent values fall back to defaults here, so a record with no stored values still
        // decodes.
        record->name = coder.decodeString("name").value_or("");
        record->id = coder.decodeInteger("id");
        record->offline = coder.decodeBool("offline");
        record->blob = coder.decodeData("blob").value_or(Data());
        // Both the presence and the type are tested before the dereference. Otherwise modified
        // keeps its default.
        if (auto modified = coder.decode("modified"); modified && modified->isDate()) record->modified = *modified->asDate();
        record->fields = coder.decodeObjectsOfClass<FieldModel>("fields");
        record->child = coder.decodeObjectOfClass<RecordModel>("child");
        return record;
    }
    // Compares contents and not pointers, since decoding creates new objects. The sizes are
    // compared before the loop indexes both lists, and whether a child exists is compared before
    // either child is dereferenced.
    bool operator==(const RecordModel& o) const {
        if (name != o.name || id != o.id || offline != o.offline || blob != o.blob || modified != o.modified ||
            fields.size() != o.fields.size() || (child == nullptr) != (o.child == nullptr))
            return false;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (!(*fields[i] == *o.fields[i])) return false;
        // Recurses down the chain of children and ends at the first record without one.
        return !child || *child == *o.child;
    }
};

// Has no state of its own. It serves as a class whose registered factory refuses every archive.
struct Rejecting : Foundation::Archivable {
    std::string archiveClassName() const override { return "Rejecting"; }
    void encode(KeyedArchiver&) const override {}
};

class KeyedArchiveTest : public ::testing::Test {
protected:
    // Runs once before the tests of this suite. The names given here must equal what
    // archiveClassName returns, or the stored class could not be found again.
    static void SetUpTestSuite() {
        KeyedUnarchiver::registerClass<FieldModel>("FieldModel");
        KeyedUnarchiver::registerClass<RecordModel>("RecordModel");
        // The factory reports its own error and then returns null, so the caller has to pass that
        // error on.
        KeyedUnarchiver::registerClass("Rejecting", [](KeyedUnarchiver& coder) -> std::shared_ptr<Foundation::Archivable> {
            coder.failWithError(Base::makeError<ArchiveError>(ArchiveError::Kind::corrupt, "rejected by its class"));
            return nullptr;
        });
    }

    // Builds a new but equal tree on each call, so tests may change their copy and still compare
    // against a fresh one.
    static std::shared_ptr<RecordModel> sampleRecord() {
        auto record = std::make_shared<RecordModel>();
        record->name = "Offline order \u00e9";
        // This is 2^53 + 1, which a double cannot hold: it would round to 9007199254740992. The
        // comparison fails if the id ever passes through floating point.
        record->id = 9007199254740993;
        record->offline = true;
        // The length is given explicitly because the first byte is zero. Without it the string
        // would end there and the blob would be empty.
        record->blob = Data::fromString(std::string("\0\1\2", 3));
        record->modified = Date{1767225600.0};
        for (const char* link : {"Name", "Amount"}) {
            auto field = std::make_shared<FieldModel>();
            field->linkName = link;
            // Mixes an integer and a fraction in one array, so both number forms are covered
            // inside a nested value.
            field->value = Dictionary{{"display", link}, {"values", PropertyListValue::Array{1, 2.5}}};
            record->fields.push_back(field);
        }
        record->child = std::make_shared<RecordModel>();
        record->child->name = "row";
        return record;
    }

    // Puts a valid header around the given top record, so a failure comes from that record and not
    // from the archiver name or version.
    static Data archiveWith(const std::string& xmlTopRecord) {
        return Data::fromString("<plist><dict><key>$archiver</key><string>PlexoraKeyedArchive</string>"
                                "<key>$version</key><integer>1</integer><key>$top</key>" +
                                xmlTopRecord + "</dict></plist>");
    }
};

// An error of another type is recorded as a test failure at once. The kind returned in that case
// is one no test expects.
ArchiveError::Kind kindOf(const Base::Error& error) {
    auto archive = Base::errorAs<ArchiveError>(error);
    EXPECT_NE(archive, nullptr) << error->localizedDescription();
    return archive ? archive->kind() : ArchiveError::Kind::invalidValue;
}

}  // namespace

TEST_F(KeyedArchiveTest, ObjectTreesRoundTrip) {
    auto record = sampleRecord();
    auto data = KeyedArchiver::archivedData(*record);
    ASSERT_TRUE(data) << data.error()->localizedDescription();
    auto back = KeyedUnarchiver::unarchivedObject<RecordModel>(*data);
    ASSERT_TRUE(back) << back.error()->localizedDescription();
    // The first star unwraps the result and the second the shared pointer, so the records
    // themselves are compared.
    EXPECT_EQ(**back, *record);
}

TEST_F(KeyedArchiveTest, ValuesAndObjectsUnderCallerKeys) {
    KeyedArchiver archiver;
    archiver.encodeObject(sampleRecord(), "/formStorage");
    archiver.encode("v2", "schema");
    // A null value leaves no entry behind, as containsValue confirms below.
    archiver.encode(PropertyListValue(), "ignored");
    auto data = archiver.encodedData();
    ASSERT_TRUE(data);

    auto coder = KeyedUnarchiver::forReadingFrom(*data);
    ASSERT_TRUE(coder);
    EXPECT_EQ(coder->decodeString("schema"), "v2");
    EXPECT_FALSE(coder->containsValue("ignored"));
    EXPECT_FALSE(coder->decodeObject("missing"));
    EXPECT_EQ(coder->decodeInteger("schema"), 0);  // mistyped reads as zero
    auto record = coder->decodeObjectOfClass<RecordModel>("/formStorage");
    ASSERT_TRUE(record);
    EXPECT_EQ(*record, *sampleRecord());
    // Neither the missing key nor the mistyped integer read above counts as an error of the
    // archive.
    EXPECT_FALSE(coder->error());
}

TEST_F(KeyedArchiveTest, AnotherClassThanExpectedIsAnError) {
    auto field = std::make_shared<FieldModel>();
    field->linkName = "Name";
    auto data = KeyedArchiver::archivedData(*field);
    ASSERT_TRUE(data);
    // The archive itself is sound and its class is registered. Only the type asked for differs.
    auto wrong = KeyedUnarchiver::unarchivedObject<RecordModel>(*data);
    ASSERT_FALSE(wrong);
    EXPECT_EQ(kindOf(wrong.error()), ArchiveError::Kind::wrongClass);

    // A nested object of the wrong class fails the whole decode.
    auto record = sampleRecord();
    auto archived = KeyedArchiver::archivedData(*record);
    std::string xml = archived->toString();
    auto at = xml.find("<string>FieldModel</string>");
    ASSERT_NE(at, std::string::npos);
    // 27 is the length of the text searched for: 8 for the opening tag, 10 for the name and 9 for
    // the closing tag. RecordModel is registered and demands no values, so the decode can only
    // fail because the list expects FieldModel.
    xml.replace(at, 27, "<string>RecordModel</string>");
    auto nested = KeyedUnarchiver::unarchivedObject<RecordModel>(Data::fromString(xml));
    ASSERT_FALSE(nested);
    EXPECT_EQ(kindOf(nested.error()), ArchiveError::Kind::wrongClass);
}

TEST_F(KeyedArchiveTest, DamagedArchivesAreErrorsNotCrashes) {
    std::string good = KeyedArchiver::archivedData(*sampleRecord())->toString();
    struct Case {
        const char* name;
        Data data;
        ArchiveError::Kind kind;
    };
    // Ordered from the outside in: the property list, the header, the top record, then the objects
    // in it. Two entries have a root that is not a RecordModel and still expect corrupt: when a
    // class refuses its own content, that is reported ahead of the mismatch with the requested
    // type.
    const std::vector<Case> cases = {
        {"not a property list", Data::fromString("\x00\x01garbage"), ArchiveError::Kind::corrupt},
        {"truncated", Data::fromString(good.substr(0, good.size() / 2)), ArchiveError::Kind::corrupt},
        {"another property list", Data::fromString("<plist><dict/></plist>"), ArchiveError::Kind::corrupt},
        {"later version",
         Data::fromString("<plist><dict><key>$archiver</key><string>PlexoraKeyedArchive</string><key>$version</key>"
                          "<integer>2</integer><key>$top</key><dict/></dict></plist>"),
         ArchiveError::Kind::corrupt},
        {"top is not a record", archiveWith("<string>x</string>"), ArchiveError::Kind::corrupt},
        {"no root", archiveWith("<dict/>"), ArchiveError::Kind::missingValue},
        {"record without class",
         archiveWith("<dict><key>$objects</key><dict><key>root</key><dict/></dict></dict>"), ArchiveError::Kind::corrupt},
        {"unknown class",
         archiveWith("<dict><key>$objects</key><dict><key>root</key><dict><key>$class</key><string>Gone</string>"
                     "</dict></dict></dict>"),
         ArchiveError::Kind::unknownClass},
        {"values not a dictionary",
         archiveWith("<dict><key>$objects</key><dict><key>root</key><dict><key>$class</key><string>RecordModel</string>"
                     "<key>$values</key><array/></dict></dict></dict>"),
         ArchiveError::Kind::corrupt},
        {"list not an array",
         archiveWith("<dict><key>$objects</key><dict><key>root</key><dict><key>$class</key><string>RecordModel</string>"
                     "<key>$objects</key><dict><key>fields</key><true/></dict></dict></dict></dict>"),
         ArchiveError::Kind::corrupt},
        {"required value missing",
         archiveWith("<dict><key>$objects</key><dict><key>root</key><dict><key>$class</key><string>FieldModel</string>"
                     "</dict></dict></dict>"),
         ArchiveError::Kind::corrupt},
        {"class rejects its state",
         archiveWith("<dict><key>$objects</key><dict><key>root</key><dict><key>$class</key><string>Rejecting</string>"
                     "</dict></dict></dict>"),
         ArchiveError::Kind::corrupt},
    };
    for (const auto& c : cases) {
        auto result = KeyedUnarchiver::unarchivedObject<RecordModel>(c.data);
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(kindOf(result.error()), c.kind) << c.name << ": " << result.error()->localizedDescription();
    }
}

TEST_F(KeyedArchiveTest, CyclesAreRefusedWhenEncoding) {
    auto record = sampleRecord();
    // The record now contains a child that leads back to it, so encoding without a check would
    // never end.
    record->child->cycle = record.get();
    auto data = KeyedArchiver::archivedData(*record);
    ASSERT_FALSE(data);
    EXPECT_EQ(kindOf(data.error()), ArchiveError::Kind::cycle);
    // Breaks the loop so that the same record can be encoded again below.
    record->child->cycle = nullptr;

    // The same object twice, not nested in itself, is no cycle.
    auto shared = std::make_shared<FieldModel>();
    shared->linkName = "shared";
    record->fields = {shared, shared};
    // Shows that the check must look at the objects currently being encoded, one inside the other,
    // and not at everything met so far.
    EXPECT_TRUE(KeyedArchiver::archivedData(*record));
}

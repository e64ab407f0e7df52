/*
 * Checks that offline files in the older store's format are read correctly, and that damaged or
 * misplaced ones do no harm. For records, KQOfflineMigrations builds a file name from mode, owner,
 * application and report, and LegacyKeyedArchive decodes the bytes into KQObject graphs, which
 * come back as objects or as plain dictionaries. Forms are written and read through KQFileHandler
 * below the caches folder, and KQOfflineHandler returns their response text. Most tests plant a
 * file in the fixture's folders, call a reader, then compare both the result and what is left on
 * disk.
 */
#include "SettingsFixture.h"

#include "OfflineMigration/KQFileHandler.h"
#include "OfflineMigration/KQOfflineMigrations.h"
#include "OfflineMigration/LegacyKeyedArchive.h"

#include "BuildPaths.h"
#include "Foundation/PropertyListSerialization.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace plexora;

namespace {

// A binary keyed archive as the older store wrote it: a record list of two
// records, the first with id "r1" and the values name=Ann, age (no text) and
// name=Annie (text boxed as a mutable string), a tap action, a height and a
// start time at the reference date; the second with city=Pune.
const char* const recordsArchiveHex =
    "62706c6973743030d40102030405066a6d5924617263686976657258246f626a656374735424746f70582476657273696f6e"
    "5f100f4e534b657965644172636869766572af101d07080e0f1213171c262712292b2e31383c404347535456595c5e606367"
    "55246e756c6cd2090a0b0c5824636c61737365735a24636c6173736e616d65a20c0d584b515265636f7264584e534f626a65"
    "6374527231d2090a1011a2110d5d4b515265636f726456616c7565546e616d65d2090a1415a315160d5f100f4e534d757461"
    "626c65537472696e67584e53537472696e67d218191a1b5624636c617373594e532e737472696e67800553416e6ed5181d1e"
    "1f2021222324255e5f6669656c644c696e6b4e616d655f10175f66696c65446f776e6c6f61644964656e746966696572585f"
    "69734572726f72565f76616c756580038004100708800653616765d4181d1e1f212823248008d218191a2a55416e6e6965d5"
    "181d1e1f20212c23242d800a800bd2090a2f30a2300d5f10124b515265636f726456616c75654172726179d2183233345a4e"
    "532e6f626a65637473800fa335363780078009800cd2090a393aa33a3b0d5e4e534d757461626c654172726179574e534172"
    "726179d2183d3e3f565f6172726179800d800ed2090a4142a2420d564e5344617465d218444546574e532e74696d65801123"
    "0000000000000000d61848494a4b4c4d4e4f5051525d5f686173546170416374696f6e5f10195f6f726967696e616c486569"
    "676874496e506f727472616974595f7265636f726449645a5f737461727454696d65575f76616c7565738001092340464000"
    "000000008002801280105463697479d218191a555450756e65d5181d1e1f20215723245880148015d21832335aa15b8016d2"
    "183d3e5d8017d2184c4d5f8018d2090a6162a2620d5d4b515265636f72644172726179d218323364a2656680138019d2183d"
    "6869801a801bd16b6c5f10116f66666c696e655265636f7264734b6579801c12000186a000080011001b0024002900320044"
    "0064006a006f007800830086008f0098009b00a000a300b100b600bb00bf00d100da00df00e600f000f200f601010110012a"
    "0133013a013c013e0140014101430147015001520157015d0168016a016c017101740189018e0199019b019f01a101a301a5"
    "01aa01ae01bd01c501ca01d101d301d501da01dd01e401e901f101f301fc020902170233023d0248025002520253025c025e"
    "026002620267026c0271027c027e0280028502870289028e029002950297029c029f02ad02b202b502b702b902be02c002c2"
    "02c502d902db0000000000000201000000000000006e000000000000000000000000000002e0";

// A file that cannot be opened reads as empty text, so callers check for content or compare with
// the text they expect.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Takes two digits at a time, so "2a" gives the byte 42. The bound i + 1 keeps a lone last digit
// from being read as a pair, and std::stoi throws when a pair does not start with a hex digit.
Foundation::Data fromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return Foundation::Data(std::move(bytes));
}

class LegacyOfflineTest : public SettingsFixture {
protected:
    // Puts the bytes in place without going through the library's own writer, which is what lets
    // tests plant damaged files or use a folder of their choice.
    void writeRecords(const std::string& fileName, const Foundation::Data& data,
                      const char* folder = "OfflineRecords") {
        writeFile(documents() / folder / fileName, std::string(data.vector().begin(), data.vector().end()));
    }
    // The order is report, application, owner, while file names put the owner first: this
    // component gives "o-a-r".
    const KQComponent report{"r", "a", "o"};
};

TEST_F(LegacyOfflineTest, ReadsRecordsFromTheBinaryArchiveOfTheOlderStore) {
    writeRecords("offline_o-a-r", fromHex(recordsArchiveHex));
    const auto records = KQOfflineMigrations::offlineRecordsForReport(report);
    ASSERT_EQ(records->items().size(), 2u);
    const auto& first = *records->items()[0];
    EXPECT_EQ(first.recordId(), "r1");
    EXPECT_TRUE(first.hasTapAction());
    EXPECT_FALSE(first.hasLongPressAction());
    EXPECT_DOUBLE_EQ(first.originalHeightInPortrait(), 44.5);
    // The start time lies exactly on the reference date, an offset of zero, and must still be read
    // as a date and not as a missing value.
    EXPECT_EQ(first.startTime(), Foundation::Date::fromReferenceDate(0));
    EXPECT_EQ(first.values()->items()[0]->fileDownloadIdentifier(), 7u);

    // The first record holds two values called name, and the later one wins, so "Annie" replaces
    // "Ann". The age value has no text and is left out. The second record has no id, so its
    // dictionary has no record_id entry.
    EXPECT_EQ(
        KQOfflineMigrations::offineRecordDictArrayForReport(report),
        (std::vector<LegacyRecordDictionary>{{{"record_id", "r1"}, {"name", "Annie"}}, {{"city", "Pune"}}}));
    EXPECT_TRUE(KQOfflineMigrations::unsyncedRecordsForReport(report)->items().empty())
        << "other folder, other key";
}

TEST_F(LegacyOfflineTest, FilesAreFoundByModeOwnerApplicationAndReport) {
    // The mode sets both the prefix of the file name and the folder, so records waiting to be sent
    // cannot be mistaken for downloaded ones of the same report.
    EXPECT_EQ(KQOfflineMigrations::recordFileName(report, false), "offline_o-a-r");
    EXPECT_EQ(KQOfflineMigrations::recordFileName(report, true), "unsynced_o-a-r");
    EXPECT_EQ(KQFileHandler::recordFolder(true), (documents() / "unsyncedRecords").string());

    auto records = std::make_shared<KQRecordArray>();
    auto record = std::make_shared<KQRecord>();
    // Members are set by their archived names, underscore included. The result is false when the
    // name or the kind of value does not fit, hence the assertion.
    ASSERT_TRUE(record->setMember("_recordId", LegacyValue(std::string("u1"))));
    records->append(record);
    // The root is stored under this key, and the reader looks it up by the key of its mode. A
    // different one here would leave the reader without a root.
    auto data =
        LegacyKeyedArchive::encode(LegacyValue(std::shared_ptr<KQObject>(records)), "unsyncedRecordsKey");
    ASSERT_TRUE(data.hasValue());
    writeRecords("unsynced_o-a-r", data.value(), "unsyncedRecords");
    EXPECT_EQ(KQOfflineMigrations::unsyncedRecordDictArrayForReport(report),
              (std::vector<LegacyRecordDictionary>{{{"record_id", "u1"}}}));
    // The same report in the other mode finds nothing, because the file was written for the
    // unsynced mode alone.
    EXPECT_TRUE(KQOfflineMigrations::offineRecordDictArrayForReport(report).empty());
}

TEST_F(LegacyOfflineTest, MissingOrUnreadableStoresGiveEmptyResultsAndUnreadableOnesAreKeptAside) {
    const auto archive = fromHex(recordsArchiveHex);
    auto truncated = archive.vector();
    truncated.resize(truncated.size() / 2);
    // A well-formed archive under the right key whose root is a text. Decoding succeeds and only
    // the check of the root's class fails.
    auto wrong =
        LegacyKeyedArchive::encode(LegacyValue(std::string("not a record list")), "offlineRecordsKey");
    struct Case {
        const char* name;
        std::optional<Foundation::Data> file;
        bool error;
        bool keptAside;
    };
    // Three outcomes are told apart. A missing or empty file is an empty store and no error. Bytes
    // that cannot be decoded are an error, and the file is moved aside. An archive that decodes
    // but has the wrong root is an error too, yet its file stays where it is.
    const Case cases[] = {
        {"never saved", std::nullopt, false, false},
        {"not a property list", Foundation::Data::fromString("garbage"), true, true},
        {"cut short", Foundation::Data(truncated), true, true},
        {"root of another class", wrong.value(), true, false},
        {"empty file", Foundation::Data(), false, false},
    };
    const auto stored = documents() / "OfflineRecords" / "offline_o-a-r";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts without the folder, so a file kept aside by the row before cannot
        // satisfy the checks of this one.
        std::filesystem::remove_all(documents() / "OfflineRecords");
        if (c.file) writeRecords("offline_o-a-r", *c.file);
        auto read = KQOfflineMigrations::readRecords(KQOfflineMigrations::offlineRecordsKey, report, false);
        // read converts to false when it holds an error, so !read is compared with the expected
        // error flag.
        EXPECT_EQ(!read, c.error);
        if (read) {
            EXPECT_TRUE(read.value()->items().empty());
        }
        EXPECT_EQ(std::filesystem::exists(stored.string() + ".unreadable"), c.keptAside);
        // The file remains only if the row wrote one and it was not moved: true for the wrong root
        // and the empty file, false for the row that was never saved and for the two undecodable
        // ones.
        EXPECT_EQ(std::filesystem::exists(stored), c.file && !c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(readFile(stored.string() + ".unreadable"), c.file->toString());
        }
        // These calls return plain lists and turn an error into an empty one. In the rows kept
        // aside, the read above has already moved the file, so here they meet a missing store.
        EXPECT_TRUE(KQOfflineMigrations::offlineRecordsForReport(report)->items().empty());
        EXPECT_TRUE(KQOfflineMigrations::offineRecordDictArrayForReport(report).empty());
    }
    // A second unreadable store does not replace the first one kept aside.
    for (const char* garbage : {"first", "second"}) {
        // The last row of the table kept nothing aside, so "first" takes the plain ".unreadable"
        // name and "second" has to move on to ".unreadable-1". Overwriting would lose the only
        // copy of the earlier data.
        writeRecords("offline_o-a-r", Foundation::Data::fromString(garbage));
        EXPECT_FALSE(KQOfflineMigrations::readRecords(KQOfflineMigrations::offlineRecordsKey, report, false));
    }
    EXPECT_EQ(readFile(stored.string() + ".unreadable"), "first");
    EXPECT_EQ(readFile(stored.string() + ".unreadable-1"), "second");
}

TEST_F(LegacyOfflineTest, MemberOfAnotherClassFailsTheWholeRead) {
    auto record = std::make_shared<KQRecord>();
    record->setMember("_recordId", LegacyValue(std::string("r1")));
    auto records = std::make_shared<KQRecordArray>();
    records->append(record);
    auto data =
        LegacyKeyedArchive::encode(LegacyValue(std::shared_ptr<KQObject>(records)), "offlineRecordsKey");
    ASSERT_TRUE(data.hasValue());
    // Swap the record's id text for a number in the object table.
    std::string xml(data.value().vector().begin(), data.value().vector().end());
    const auto at = xml.find("<string>r1</string>");
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, std::string("<string>r1</string>").size(), "<integer>12</integer>");
    writeRecords("offline_o-a-r", Foundation::Data::fromString(xml));
    // The list and its record are still well formed, and one member has the wrong kind. The read
    // gives no records at all rather than a record without its id.
    EXPECT_TRUE(KQOfflineMigrations::offlineRecordsForReport(report)->items().empty());
}

TEST_F(LegacyOfflineTest, NamesThatWouldLeaveTheFolderReadNothing) {
    // Documents/OfflineRecords/offline_x/../../secret/offline_o-a-r would be
    // Documents/secret/offline_o-a-r.
    writeRecords("offline_o-a-r", fromHex(recordsArchiveHex), "secret");
    // The operating system resolves ".." only through folders that exist. Without offline_x the
    // path would lead nowhere and the test would pass even if names were not checked.
    std::filesystem::create_directories(documents() / "OfflineRecords" / "offline_x");
    const KQComponent escaping{"r", "a", "x/../../secret/offline_o"};
    EXPECT_TRUE(KQOfflineMigrations::offlineRecordsForReport(escaping)->items().empty());

    writeFile(caches() / "secret" / "form_o-a-r", "");
    EXPECT_FALSE(KQOfflineHandler::loadKQFormOfflineWithKQComponent(KQComponent{"r", "a", "../secret/o"}));
}

// Sets members of many kinds (text, flag, integer, real number, date, range, dictionary, data and
// nested objects), writes the form, reads it back and compares the graphs.
TEST_F(LegacyOfflineTest, ArchiveWrittenAndReadBackIsTheSameGraph) {
    auto form = std::make_shared<KQForm>();
    form->setMember("_appOwner", LegacyValue(std::string("o")));
    form->setMember("_responseString", LegacyValue(std::string("<form/>")));
    form->setMember("_hasRule", LegacyValue(true));
    form->setMember("_pendingRules", LegacyValue(std::int64_t{3}));
    form->setMember("_latitude", LegacyValue(12.25));
    form->setMember("_recentDate", LegacyValue(Foundation::Date{1'700'000'000}));
    form->setMember("_downloadRange", LegacyValue(LegacyRange{4, 9}));
    form->setMember("_formAttrs", LegacyValue(LegacyDictionary{{"name", LegacyValue(std::string("Order"))},
                                                               {"count", LegacyValue(std::int64_t{2})}}));
    auto field = std::make_shared<KQField>();
    field->setMember("_fieldName", LegacyValue(std::string("Name")));
    // The form owns its fields and the field points back at the form. The weak pointer keeps the
    // two from holding each other alive, and the archive has to restore it as a reference to the
    // form that was read, not as a second form.
    field->setMember("_baseForm", LegacyValue(std::weak_ptr<KQObject>(form)));
    auto address = std::make_shared<KQAddress>();
    address->setMember("_city", LegacyValue(std::string("Pune")));
    field->setMember("_address", LegacyValue(std::shared_ptr<KQObject>(address)));
    auto fields = std::make_shared<KQFieldArray>();
    fields->setMember("_array", LegacyValue(LegacyArray{LegacyValue(std::shared_ptr<KQObject>(field))}));
    ASSERT_TRUE(form->setMember("_fields", LegacyValue(std::shared_ptr<KQObject>(fields))));
    auto choice = std::make_shared<KQChoice>();
    choice->setMember("_key", LegacyValue(std::string("k")));
    // KQChoice is a kind of KQRecord, so it accepts the record's members as well. The value is
    // read back at the end to show that inherited members are archived too.
    choice->setMember("_recordId", LegacyValue(std::string("inherited")));
    auto value = std::make_shared<KQRecordValue>();
    value->setMember("fileValueKey", LegacyValue(std::string("file-key")));
    value->setMember("_fileValue", LegacyValue(Foundation::Data::fromString("bytes")));
    value->setMember("_choiceValue", LegacyValue(std::shared_ptr<KQObject>(choice)));
    auto record = std::make_shared<KQRecord>();
    auto values = std::make_shared<KQRecordValueArray>();
    values->append(value);
    record->setMember("_values", LegacyValue(std::shared_ptr<KQObject>(values)));
    form->setMember("_subFormRecord", LegacyValue(std::shared_ptr<KQObject>(record)));

    // The second argument is the key of the archive's root and the third is the file's path. The
    // read below has to pass the same two to find the value again.
    ASSERT_TRUE(KQFileHandler::writeResponseToFileWithobject(LegacyValue(std::shared_ptr<KQObject>(form)),
                                                             "/formStorage", "/formStorage/form_o-a-r", true,
                                                             false));
    EXPECT_TRUE(std::filesystem::exists(caches() / "formStorage" / "form_o-a-r"));
    const auto back =
        KQFileHandler::readResponseFromFileWithKey("/formStorage", "/formStorage/form_o-a-r", true, true);
    auto read = std::dynamic_pointer_cast<KQForm>(back.object());
    ASSERT_TRUE(read);
    // The objects read are new ones, so the graphs are compared by content and shape, not by
    // address.
    EXPECT_TRUE(read->sameGraph(*form));
    EXPECT_EQ(read->downloadRange(), (LegacyRange{4, 9}));
    const auto readField = read->fields()->items().at(0);
    EXPECT_EQ(readField->baseForm(), read) << "the back reference points at the same form";
    EXPECT_EQ(readField->address()->city(), "Pune");
    const auto readValue = read->subFormRecord()->values()->items().at(0);
    EXPECT_EQ(readValue->getChoiceValue()->recordId(), "inherited");
    EXPECT_EQ(readValue->fileValue(), Foundation::Data::fromString("bytes"));
    // Owner, application and report lead the loader to the "form_o-a-r" file written above, and
    // what it returns is the _responseString member, not the form object.
    EXPECT_EQ(KQOfflineHandler::loadKQFormOfflineWithKQComponent(KQComponent{"r", "a", "o"}), "<form/>");
}

TEST_F(LegacyOfflineTest, ArchivePathsStayBelowTheirFolder) {
    // The leading slash does not make the path absolute: it still starts at the caches folder.
    EXPECT_EQ(KQFileHandler::archiveFilePathWithFileName("/formStorage/form_o-a-r", true),
              (caches() / "formStorage" / "form_o-a-r").string());
    EXPECT_EQ(KQFileHandler::archiveFilePathWithFileName("a/b", true), (caches() / "a" / "b").string());
    // Asking for a path already creates the folder that will hold the file, though nothing has
    // been written yet.
    EXPECT_TRUE(std::filesystem::is_directory(caches() / "a")) << "the file's own folder";
    EXPECT_FALSE(std::filesystem::exists(caches() / "b"));
    // Each of these is refused and gives an empty result. Some climb out of the folder:
    // "/formStorage/../../outside" goes up twice and lands beside caches. "/./x" would stay inside
    // but still has a dot segment, and "/folder/" names no file.
    for (const char* name : {"/../outside", "/formStorage/../../outside", "..", "/./x", "/folder/", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KQFileHandler::archiveFilePathWithFileName(name, true), "");
        EXPECT_FALSE(KQFileHandler::writeResponseToFileWithobject(LegacyValue(std::string("x")), "k", name,
                                                                  true, false));
    }
    EXPECT_FALSE(std::filesystem::exists(caches().parent_path() / "outside"));
    // Catches a handler that drops the ".." and writes "/../outside" below caches instead of
    // refusing it.
    EXPECT_FALSE(std::filesystem::exists(caches() / "outside"));
}

TEST_F(LegacyOfflineTest, AFailedWriteIsReportedAndLeavesNoTemporaryFile) {
    // A folder where the file should go: the final rename cannot replace it.
    writeFile(caches() / "formStorage" / "form_o-a-r" / "inside", "");
    // Content goes to a ".tmp" file next to the target and is then renamed over it. When the
    // rename fails, the writer must report it, remove its temporary file and leave what stands at
    // the target untouched.
    EXPECT_FALSE(KQFileHandler::writeResponseToFileWithobject(LegacyValue(std::string("x")), "/formStorage",
                                                              "/formStorage/form_o-a-r", true, false));
    EXPECT_FALSE(std::filesystem::exists(caches() / "formStorage" / "form_o-a-r.tmp"));
    EXPECT_TRUE(std::filesystem::exists(caches() / "formStorage" / "form_o-a-r" / "inside"));
}

TEST_F(LegacyOfflineTest, NeverStoredFormMakesItsFolderAndGivesNone) {
    // A form that was never stored is a normal case and gives no value. The folder appears all the
    // same, because working out the file's path creates it.
    EXPECT_FALSE(KQOfflineHandler::loadKQFormOfflineWithKQComponent(report));
    EXPECT_TRUE(std::filesystem::is_directory(caches() / "formStorage"));
}

// Forty arrays, each listing the next one twice: 2^40 values if every
// reference were decoded anew. Each array is decoded once and the copies
// count against the archive's budget, so the read ends with an error.
TEST_F(LegacyOfflineTest, ArchiveExpandingPastItsBudgetIsAnError) {
    const std::string text = readFile((std::filesystem::path(plx::build::sourceDir()) / "tests" / "sdk" /
                                       "fixtures" / "ExponentialArrays.plist")
                                          .string());
    // readFile gives empty text for a missing fixture, so this tells a wrong path apart from a
    // decoding result.
    ASSERT_FALSE(text.empty());
    auto decoded = LegacyKeyedArchive::decode(Foundation::Data::fromString(text), "root");
    ASSERT_FALSE(decoded);
    // Other faults also end in an error, so the message is checked to be sure the budget stopped
    // the read.
    EXPECT_NE(decoded.error()->localizedDescription().find("budget"), std::string::npos)
        << decoded.error()->localizedDescription();

    // Shared within the budget: each reference reads as an equal copy.
    using Foundation::PropertyListValue;
    using Dictionary = PropertyListValue::Dictionary;
    using Array = PropertyListValue::Array;
    // In an XML property list, a keyed archive's reference is a dictionary with the single key
    // CF$UID, whose number is an index into $objects.
    auto uid = [](int index) { return PropertyListValue(Dictionary{{"CF$UID", index}}); };
    auto list = [&](Array items) {
        return PropertyListValue(Dictionary{{"$class", uid(3)}, {"NS.objects", items}});
    };
    // Reading from the root: object 1 is a list that names object 2 twice, and object 2 is a list
    // of objects 4 and 5, the text "shared" and the number 2. Object 3 is the class that both
    // lists refer to. The result is therefore two equal lists of "shared" and 2.
    const PropertyListValue shared = Dictionary{
        {"$archiver", "NSKeyedArchiver"},
        {"$version", 100000},
        {"$top", Dictionary{{"root", uid(1)}}},
        {"$objects", Array{"$null", list({uid(2), uid(2)}), list({uid(4), uid(5)}),
                           Dictionary{{"$classname", "NSArray"}, {"$classes", Array{"NSArray", "NSObject"}}},
                           "shared", 2}},
    };
    auto twice = LegacyKeyedArchive::decode(*Foundation::PropertyListSerialization::data(shared), "root");
    ASSERT_TRUE(twice) << twice.error()->localizedDescription();
    const LegacyArray inner{LegacyValue(std::string("shared")), LegacyValue(std::int64_t{2})};
    EXPECT_EQ(twice.value(), LegacyValue(LegacyArray{LegacyValue(inner), LegacyValue(inner)}));
}

TEST_F(LegacyOfflineTest, MembersKeepTheirKinds) {
    KQRecord record;
    // Three ways to be refused follow: a number for a text member, a name the class does not have,
    // and an object of the wrong class. In the last, KQChoice is a KQObject, but _values takes a
    // KQRecordValueArray.
    EXPECT_FALSE(record.setMember("_recordId", LegacyValue(std::int64_t{5})));
    EXPECT_FALSE(record.setMember("_noSuchMember", LegacyValue(std::string("x"))));
    EXPECT_FALSE(
        record.setMember("_values", LegacyValue(std::shared_ptr<KQObject>(std::make_shared<KQChoice>()))));
    EXPECT_TRUE(KQChoice().isKindOf("KQRecord"));
    // The counts pin the set of archived members, so a key added to or dropped from one of these
    // classes fails here.
    EXPECT_EQ(KQForm().archiveKeys().size(), 34u + 63u);
    EXPECT_EQ(KQField().archiveKeys().size(), 92u);
    EXPECT_EQ(KQRecordValue().archiveKeys().size(), 40u);
    EXPECT_EQ(KQComponent("r", "a", "o").appOwner(), "o");
}

TEST_F(LegacyOfflineTest, MD5OfTexts) {
    // The text of 80 digits is longer than MD5's block of 64 bytes, so it takes the path through a
    // second block. The last row is one accented letter in UTF-8, which must be hashed as its two
    // bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    };
    for (const auto& [text, digest] : cases) EXPECT_EQ(MD5(text), digest) << text;
}

}  // namespace

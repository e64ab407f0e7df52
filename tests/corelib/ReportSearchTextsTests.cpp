// The record store's searches through the folded texts it keeps beside a
// searched column's values, checked against the scan they replace, worked
// out here with ICU from the stored values alone: each value and operand
// composed, case folded and composed again, then compared as UTF-16 texts.
// Texts are drawn at random from scripts and forms that fold in unusual ways
// (decomposed accents, ß and final sigma, dotted I, ligatures, emoji, quotes);
// searches from pieces of the stored texts in other cases and forms, short
// and long. Each round of searches follows a change of the store: the first
// search of the columns, edits, copies, deletes and a seed, a reopen, and a
// file whose kept texts and counts are gone, as one written before the store
// kept them. Each round's first page of every record has the scan's total.

#include "RIRavaRodidirov/Report/ReportDefinition.h"
#include "RIRavaRodidirov/Report/ReportRecordStore.h"
#include "RIRavaRodidirov/SearchableColumn.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace RIRavaRodidirov;
using Reports::ReportRecordStore;
namespace fs = std::filesystem;

namespace reportsearchtexts {

const std::vector<std::string> kColumns{"Name", "Note", "Amount"};

// Pieces a stored text is made of.
const std::vector<std::string> kPieces{"apple",
                                       "Apple",
                                       "APPLE",
                                       "pp",
                                       "stra\xC3\x9F"
                                       "e",
                                       "STRASSE",
                                       "\xE1\xBA\x9E",                      // ẞ
                                       "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3",  // ΟΔΟΣ
                                       "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",  // οδος, final sigma
                                       "\xC4\xB0stanbul",
                                       "\xC4\xB1",
                                       "istanbul",  // İ, ı
                                       "Caf\xC3\xA9",
                                       "Cafe\xCC\x81",
                                       "e\xCC\x81",
                                       "\xC3\x89",  // é both ways, É
                                       "\xC7\xB0",
                                       "J\xCC\x8C",  // ǰ, J + caron
                                       "\xEF\xAC\x83",
                                       "ffi",
                                       "FFI",  // ﬃ
                                       "\xD8\xAC\xD9\x85\xD9\x84",
                                       "\xD8\xB9\xD8\xB3\xD9\x84",  // Arabic
                                       "\xE4\xB8\xAD\xE6\x96\x87",
                                       "\xED\x95\x9C",
                                       "\xE1\x84\x92\xE1\x85\xA1\xE1\x86\xAB",  // 中文, 한 both ways
                                       "\xF0\x9F\x98\x80",
                                       "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD",              // emoji, with a tone
                                       "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB",  // joined emoji
                                       "\"",
                                       "\"a\"",
                                       "'",
                                       " ",
                                       "  ",
                                       "-",
                                       "*",
                                       "%",
                                       "_",
                                       "10",
                                       "9",
                                       "true",
                                       "TRUE",
                                       "x"};

std::string fold(const std::string& text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* nfc = icu::Normalizer2::getNFCInstance(status);
    auto unicode = nfc->normalize(icu::UnicodeString::fromUTF8(text), status);
    unicode.foldCase();
    unicode = nfc->normalize(unicode, status);
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

icu::UnicodeString folded16(const std::string& text) {
    return icu::UnicodeString::fromUTF8(fold(text));
}

std::string utf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// One condition as a person sets it: a column, an operator, its operands.
struct Search {
    std::string column;
    int op = 26;
    std::vector<std::string> operands;
};

using StoredValues = std::map<std::string, std::string>;

// Whether a record's value (none: the record has no value) matches, as the
// scan over every value decides it.
bool scanMatches(const std::optional<std::string>& value, const Search& search) {
    auto any = [&](auto&& one) {
        for (const auto& operand : search.operands)
            if (one(operand)) return true;
        return false;
    };
    const bool text = search.column != "Amount";
    switch (search.op) {
        case 18:
        case 19: {
            if (!text) break;
            const bool same =
                any([&](const std::string& operand) { return fold(value.value_or("")) == fold(operand); });
            return search.op == 18 ? same : !same;
        }
        case 24:
        case -3:
        case 25:
        case 26:
        case 27:
        case 28:
        case -1: {
            const int how = (search.op == 24 || search.op == -3) ? 1 : search.op == 25 ? 2 : 0;
            const bool found = value && any([&](const std::string& operand) {
                                   const auto hay = folded16(*value);
                                   const auto needle = folded16(operand);
                                   return how == 1   ? hay.startsWith(needle)
                                          : how == 2 ? hay.endsWith(needle)
                                                     : hay.indexOf(needle) >= 0;
                               });
            return search.op == 27 ? !found : found;
        }
        case -2:
            return value && any([&](const std::string& operand) { return fold(*value) == fold(operand); });
        case 49:
            return fold(value.value_or("")) == "true";
        case 50:
            return fold(value.value_or("")) != "true";
        default:
            break;
    }
    ADD_FAILURE() << "no scan for operator " << search.op << " on " << search.column;
    return false;
}

ReportAPIConfiguration configurationOf(const std::vector<Search>& searches) {
    std::vector<SearchableColumn> columns;
    for (const auto& search : searches) {
        std::vector<ConditionValue> values;
        for (const auto& operand : search.operands) values.emplace_back(operand, operand);
        const auto type = *columnTypeFromRaw(search.column == "Amount" ? 6 : 0);
        columns.emplace_back(
            search.column, search.column, std::vector<SearchableColumn>{}, type, ColumnProperty{},
            SearchCondition(*searchOperatorFromRaw(search.op), values, SearchCondition::ValueType::applied),
            std::nullopt, ColumnAccessType::standard);
    }
    Reports::ReportQueryItems items;
    items.searchedColumns = columns;
    ReportAPIConfiguration configuration;
    configuration.queryItems = items;
    return configuration;
}

std::string describe(const std::vector<Search>& searches) {
    std::string out;
    for (const auto& search : searches) {
        out += search.column + " " + std::to_string(search.op);
        for (const auto& operand : search.operands) out += " \"" + operand + "\"";
        out += "; ";
    }
    return out;
}

class ReportSearchTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("plx-search-texts-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "records.sqlite";
        store.emplace(file);
        std::string document =
            R"({"linkName": "Texts", "displayName": "Texts", "form": "Texts_Form", "columns": [)"
            R"({"linkName": "Name", "displayName": "Name", "type": 0},)"
            R"({"linkName": "Note", "displayName": "Note", "type": 1},)"
            R"({"linkName": "Amount", "displayName": "Amount", "type": 6}]})";
        auto decoded = Reports::ReportDefinition::decode(document);
        ASSERT_TRUE(decoded);
        report = *decoded;
    }
    void TearDown() override {
        store.reset();
        fs::remove_all(folder);
    }

    std::string randomText() {
        const int pieces = int(random() % 4);
        std::string out;
        for (int i = 0; i < pieces; ++i) out += kPieces[random() % kPieces.size()];
        return out;
    }
    ReportRecordStore::Values randomValues() {
        ReportRecordStore::Values values;
        for (const auto& column : kColumns) {
            // One value in eight is missing.
            if (random() % 8 == 0) continue;
            values.emplace_back(
                column, column == "Amount" && random() % 2 ? std::to_string(random() % 50) : randomText());
        }
        return values;
    }
    void insertRecords(int count) {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(store->insert(scope, report.formLinkName, randomValues()));
    }

    // An operand as a person may type it: a piece of a stored text (a few
    // characters from anywhere in it), in another case or form, or a piece
    // no record may hold.
    std::string randomOperand(const std::vector<ReportRecordStore::StoredRecord>& records) {
        std::string source = randomText();
        if (!records.empty() && random() % 4) {
            const auto& values = records[random() % records.size()].values;
            if (!values.empty()) source = values[random() % values.size()].second;
        }
        auto unicode = icu::UnicodeString::fromUTF8(source);
        const int32_t length = unicode.countChar32();
        const int32_t from = length ? int32_t(random() % uint32_t(length)) : 0;
        const int32_t take = int32_t(random() % 7);
        const int32_t start = unicode.moveIndex32(0, from);
        const int32_t end = unicode.moveIndex32(start, std::min(take, length - from));
        icu::UnicodeString piece;
        unicode.extract(start, end - start, piece);
        UErrorCode status = U_ZERO_ERROR;
        switch (random() % 4) {
            case 0:
                piece.toUpper();
                break;
            case 1:
                piece = icu::Normalizer2::getNFDInstance(status)->normalize(piece, status);
                break;
            default:
                break;
        }
        return utf8(piece);
    }
    std::vector<Search> randomSearches(const std::vector<ReportRecordStore::StoredRecord>& records) {
        static const std::vector<int> textOperators{18, 19, 24, -3, 25, 26, 27, 28, -1, -2, 49, 50};
        static const std::vector<int> numberOperators{24, 25, 26, 27, 49, 50};
        std::vector<Search> searches;
        // One search in four has a second condition, on another column.
        const int count = random() % 4 == 0 ? 2 : 1;
        const std::size_t first = random() % kColumns.size();
        for (int i = 0; i < count; ++i) {
            Search search;
            search.column = kColumns[(first + std::size_t(i)) % kColumns.size()];
            const auto& operators = search.column == "Amount" ? numberOperators : textOperators;
            search.op = operators[random() % operators.size()];
            const int operands = search.op == 49 || search.op == 50 ? 0
                                 : search.op == 18 || search.op == 19 || search.op == -2
                                     ? 1 + int(random() % 3)
                                     : 1;
            for (int o = 0; o < operands; ++o) search.operands.push_back(randomOperand(records));
            searches.push_back(std::move(search));
        }
        return searches;
    }

    // Random searches over the records as they are stored now: the pages'
    // records in order, their total and the count are the scan's.
    void searchAsTheScanDoes(const std::string& round, int searches = 120) {
        SCOPED_TRACE(round);
        auto records = store->formRecords(scope, report.formLinkName);
        ASSERT_TRUE(records);
        ASSERT_FALSE(records->empty());
        for (int s = 0; s < searches; ++s) {
            // The first asks for every record: its total is the count the file keeps.
            const auto asked = s == 0 ? std::vector<Search>{} : randomSearches(*records);
            std::vector<std::string> wanted;
            for (const auto& record : *records) {
                StoredValues values(record.values.begin(), record.values.end());
                bool all = true;
                for (const auto& search : asked) {
                    const auto found = values.find(search.column);
                    all = all &&
                          scanMatches(found == values.end() ? std::nullopt : std::optional(found->second),
                                      search);
                }
                if (all) wanted.push_back(record.recordID);
            }
            const auto configuration = configurationOf(asked);
            std::vector<std::string> listed;
            int total = -1;
            for (int start = 1;; start += kPageSize) {
                auto page = store->fetch(scope, report, configuration, start, kPageSize, true);
                ASSERT_TRUE(page) << describe(asked) << page.error()->localizedDescription();
                for (const auto& record : page->records) listed.push_back(record.recordID);
                total = page->totalRecords.value_or(-1);
                if (!page->shouldLoadMore) break;
            }
            const auto counted = store->count(scope, report, configuration);
            ASSERT_TRUE(counted) << describe(asked);
            EXPECT_EQ(listed, wanted) << describe(asked);
            EXPECT_EQ(total, int(wanted.size())) << describe(asked);
            EXPECT_EQ(*counted, int(wanted.size())) << describe(asked);
        }
    }

    // Some records edited (a column set to another text, or emptied), some
    // copied, some deleted, each under an attempt's key, and a seed of new
    // records over the same form.
    void changeRecords() {
        auto records = store->formRecords(scope, report.formLinkName);
        ASSERT_TRUE(records);
        auto someIDs = [&](int most) {
            std::vector<std::string> ids;
            for (int i = 0; i < most; ++i) ids.push_back((*records)[random() % records->size()].recordID);
            std::sort(ids.begin(), ids.end());
            ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
            return ids;
        };
        int key = 0;
        auto keyed = [&](const char* kind) {
            return ReportRecordStore::KeyedWrite{"search-texts-" + std::to_string(++key), kind};
        };
        for (int i = 0; i < 20; ++i) {
            const auto& column = kColumns[random() % 2];
            const auto text = random() % 5 ? randomText() : std::string();
            ASSERT_TRUE(
                store->update(scope, report.formLinkName, someIDs(3), {{column, text}}, keyed("edit")));
        }
        ASSERT_TRUE(store->duplicate(scope, report.formLinkName, someIDs(15), keyed("duplicate")));
        ASSERT_TRUE(store->remove(scope, report.formLinkName, someIDs(25), keyed("delete")));
        ASSERT_TRUE(store->insert(scope, report.formLinkName, randomValues(), keyed("insert")));

        nlohmann::json pools = nlohmann::json::object();
        for (const char* column : {"Name", "Note"}) {
            auto& pool = pools[column] = nlohmann::json::array();
            for (int i = 0; i < 12; ++i) pool.push_back(randomText());
        }
        nlohmann::json seeded = {
            {"linkName", "Seeded"},
            {"displayName", "Seeded"},
            {"form", report.formLinkName},
            {"columns",
             nlohmann::json::array({{{"linkName", "Name"}, {"displayName", "Name"}, {"type", 0}},
                                    {{"linkName", "Note"}, {"displayName", "Note"}, {"type", 1}}})},
            {"seed", {{"count", 60}, {"seed", 5}, {"values", pools}}}};
        auto decoded = Reports::ReportDefinition::decode(seeded.dump());
        ASSERT_TRUE(decoded);
        ASSERT_TRUE(store->seedIfNeeded(scope, *decoded));
    }

    // Runs SQL on the file the store keeps, the store closed meanwhile.
    void onTheFile(const char* sql) {
        store.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int done = sqlite3_exec(db, sql, nullptr, nullptr, &message);
        const std::string said = message ? message : "";
        sqlite3_free(message);
        sqlite3_close(db);
        ASSERT_EQ(done, SQLITE_OK) << said;
        store.emplace(file);
    }

    static constexpr int kPageSize = 40;
    std::mt19937 random{20270102};
    fs::path folder;
    fs::path file;
    std::optional<ReportRecordStore> store;
    ReportRecordStore::Scope scope{"search", "texts"};
    Reports::ReportDefinition report;
};

}  // namespace reportsearchtexts

using reportsearchtexts::ReportSearchTextsTest;

TEST_F(ReportSearchTextsTest, SearchesThroughTheKeptTextsFindWhatTheScanOfEveryValueFinds) {
    insertRecords(300);
    searchAsTheScanDoes("the first searches, which keep the columns' texts");
    changeRecords();
    searchAsTheScanDoes("after edits, copies, deletes and a seed");
    store.reset();
    store.emplace(file);
    searchAsTheScanDoes("after the store is opened again");
}

TEST_F(ReportSearchTextsTest, AFileWithoutKeptTextsOrTheirTrigramsIsSearchedAsTheScanDoes) {
    insertRecords(200);
    // As written before the store kept texts or counts: the records alone.
    onTheFile(
        "DROP TABLE searched_columns; DROP TABLE search_texts; DROP TABLE value_folds; DROP TABLE "
        "search_trigrams; DROP TRIGGER record_counted; DROP TRIGGER record_uncounted; DROP TRIGGER "
        "record_moved; DROP TABLE record_counts;");
    searchAsTheScanDoes("a file of records only");
    // Texts added where SQLite had no trigram index: the lists are read instead.
    onTheFile("UPDATE searched_columns SET trigrams = 0");
    changeRecords();
    searchAsTheScanDoes("columns whose texts are not all in the trigram index");
}

// A file whose trigram index keeps each text's token count, as the store
// made it before: its texts go on joining that index and are found through it.
TEST_F(ReportSearchTextsTest, AFileWhoseTrigramIndexKeepsTextSizesIsSearchedAsTheScanDoes) {
    onTheFile(
        "DROP TABLE search_trigrams; CREATE VIRTUAL TABLE search_trigrams USING fts5(folded, content='', "
        "tokenize='trigram case_sensitive 1');");
    insertRecords(200);
    searchAsTheScanDoes("texts added to an index that keeps their sizes");
    changeRecords();
    searchAsTheScanDoes("after edits, copies, deletes and a seed");
}

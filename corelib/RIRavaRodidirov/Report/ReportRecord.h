#pragma once
// Records of a report as the report screens read them: a record's values by
// column, each value one of ten kinds, conditional formatting, and groups.
// Kept in their own namespace beside the older list-report page types.

#include "RIRavaRodidirov/ListReport.h"
#include "RIRavaRodidirov/Report/ChunkedList.h"
#include "RIRavaRodidirov/Report/Column.h"

#include "UIKit/NSAttributedString.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace RIRavaRodidirov::Reports {

struct Value;

struct FileDownloadAPIServiceProperties {
    std::map<std::string, std::string> headers;
    bool operator==(const FileDownloadAPIServiceProperties&) const = default;
};

struct TextValue {
    std::string text;
    std::string displayValue(const std::optional<std::string>& recordId) const;
    bool operator==(const TextValue&) const = default;
};

struct FileValue {
    enum class FileType : std::uint8_t { image = 0, audio = 1, video = 2, document = 3, other = 4 };
    std::string url;
    std::optional<std::string> labelText;
    std::optional<FileDownloadAPIServiceProperties> downloadProperties;
    std::string fileName;
    FileType fileType = FileType::other;

    bool isMediaFile() const { return fileType == FileType::audio || fileType == FileType::video; }
    std::string displayValue(const std::optional<std::string>& recordId) const;
    bool operator==(const FileValue&) const = default;
};

struct NameValue {
    std::string displayText;
    bool operator==(const NameValue&) const = default;
};

struct AddressValue {
    std::string displayText;
    std::optional<std::string> latitude;
    std::optional<std::string> longitude;
    bool operator==(const AddressValue&) const = default;
};

struct PhoneNumberValue {
    std::optional<std::string> telephoneURL;
    std::string displayText;
    bool operator==(const PhoneNumberValue&) const = default;
};

struct LinkValue {
    std::string title;
    std::string url;
    bool operator==(const LinkValue&) const = default;
};

struct LinkedRecord {
    std::optional<std::string> recordID;
    std::string display;
    std::string displayValue(const std::optional<std::string>& recordId) const;
    bool operator==(const LinkedRecord&) const = default;
};

struct LinkedRecords {
    std::vector<LinkedRecord> items;
    std::optional<std::string> separator;
    bool operator==(const LinkedRecords&) const = default;
};

struct Choice {
    std::string key;
    std::string value;
    bool operator==(const Choice&) const = default;
};

struct Choices {
    std::vector<Choice> items;
    std::optional<std::string> separator;
    bool operator==(const Choices&) const = default;
};

struct ARData {
    std::string modelID;
    std::string name;
    std::string thumbnailFileName;
    bool hasAnnotation = false;
    bool hasModelDetails = false;
    bool operator==(const ARData&) const = default;
};

struct NestedValues {
    std::vector<Value> items;
    bool operator==(const NestedValues&) const;
};

// One value; the alternatives keep the core's order (ordinals 0 to 9).
struct Value {
    using Storage = std::variant<TextValue, FileValue, NameValue, AddressValue, PhoneNumberValue, LinkValue,
                                 LinkedRecords, Choices, ARData, NestedValues>;
    Storage storage;

    std::size_t ordinal() const { return storage.index(); }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&storage);
    }
    // The plain display text for a column and view type.
    std::string string(const Column& column, ReportViewType viewType,
                       const std::optional<std::string>& recordId) const;
    static std::string defaultDelimiter(ReportViewType viewType);
    bool operator==(const Value&) const = default;
};

// A record value's column, one copy shared by every record of a page that
// shows it: read through it as through a pointer, or hand it on where a
// column is wanted; edit() gives the value a column of its own to change.
class SharedColumn {
public:
    SharedColumn(Column column) : m_column(std::make_shared<const Column>(std::move(column))) {}
    SharedColumn(std::shared_ptr<const Column> column) : m_column(std::move(column)) {}

    const Column& operator*() const { return *m_column; }
    const Column* operator->() const { return m_column.get(); }
    operator const Column&() const { return *m_column; }
    Column& edit();

    bool operator==(const SharedColumn& other) const {
        return m_column == other.m_column || *m_column == *other.m_column;
    }

private:
    std::shared_ptr<const Column> m_column;
};

struct RecordValue {
    SharedColumn column;
    Value value;
    bool operator==(const RecordValue&) const = default;
};

// Attributes that conditional formatting lays over a value's text.
struct ConditionalFormatting {
    std::optional<UIKit::UIColor> textColor;
    std::optional<UIKit::UIColor> backgroundColor;
    bool bold = false;
    UIKit::Attributes formattingAttributes(const UIKit::UIFont& font) const;
    bool operator==(const ConditionalFormatting&) const = default;
};

// A record's place on a map, in degrees.
struct Location {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const Location&) const = default;
};

// How a map shows a record's pin: its icon glyph and colours, as texts.
struct MapFormattingDetails {
    std::optional<std::string> iconName;
    std::optional<std::string> iconBGColor;
    std::optional<std::string> iconColor;
    bool operator==(const MapFormattingDetails&) const = default;
};

struct Record {
    std::string recordID;
    std::vector<RecordValue> values;
    std::map<std::string, ConditionalFormatting> formattings;
    // Menu-item kinds the server withholds from this record (by raw kind),
    // and the custom actions (by link name) it may not run.
    std::vector<int> deniedActionKinds;
    std::vector<std::string> deniedCustomActions;
    // How many comments the record has, when the server says.
    std::optional<int> commentCount;
    // The record runs through a blueprint (stages and transitions).
    bool isBlueprint = false;
    // A map report's records: where the record is and how its pin looks.
    std::optional<Location> location;
    std::optional<MapFormattingDetails> mapFormattingDetails;

    // The value of a column; null where the core would throw.
    const RecordValue* recordValue(const std::string& linkName) const;
    const ConditionalFormatting* formatting(const std::string& linkName) const;
};
// Records are the same record when their IDs agree.
bool operator==(const Record& lhs, const Record& rhs);

// A report's records, shared page by page among their holders.
using RecordList = ChunkedList<Record>;

struct Group {
    bool showCount = false;
    std::vector<std::string> groupingColumns;
    // The group's records loaded so far.
    RecordList records;
    // The group's aggregate values by column link name; none without any.
    std::optional<std::map<std::string, std::string>> summaries;
    // How many records the group has in all, loaded or not, when the
    // backend counted them.
    std::optional<int> recordCount;
    // What the backend grouped the records by, one text a grouping column,
    // when it says: two pages' groups with one key are one group, however
    // their records' values are written ("Zebra", "zebra").
    std::optional<std::vector<std::string>> key;

    // The group's number of records: the backend's count, else those loaded.
    int count() const { return recordCount.value_or(int(records.size())); }
};

// The pieces of items joined by a separator that stands only between
// non-empty pieces.
template <class Items, class Piece>
std::string joinNonEmpty(const Items& items, const std::string& separator, Piece piece) {
    std::string out;
    for (const auto& item : items) {
        std::string text = piece(item);
        if (text.empty()) continue;
        if (!out.empty()) out += separator;
        out += text;
    }
    return out;
}

// A column header's column: sortable when its type can be ordered.
bool isSortable(ColumnType type, const ColumnProperty& property);

// Whether a link may be acted on: its scheme is http, https, mailto, tel or
// one of the system's own ("decrypt", "linked-record"), in any letter case,
// at the very start of the text.
bool isAllowedLinkURL(std::string_view url);

// A link's target as an address can hold it: a blank, a control character
// or one of the marks an address may not carry raw ("<", "\"", "|"…)
// percent-encoded, so that "https://example.com/a b" opens "a%20b"; the rest,
// escapes already made included, as written.
std::string linkTarget(std::string_view url);

// The core's HTML reading: tags dropped ("<br>" and block ends become line
// breaks), what a page never shows (a script, a style, a head) left out
// whole, character references decoded (in link targets too), anchors kept
// as link attributes when their target is an allowed link (linkTarget);
// font and colour over the whole text.
UIKit::NSAttributedString htmlAttributed(const std::string& html, const UIKit::UIFont& font,
                                         const std::optional<UIKit::UIColor>& color,
                                         const std::string& fontFamilyString);

}  // namespace RIRavaRodidirov::Reports

#pragma once
// One entry of the offline store as the offline screens read it: its id and
// its values in the order of the form's fields that a report can show. Two
// records are equal when they are the same stored entry, whatever values
// were read for them.

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace RIRavaRodidirov {

struct OfflineRecord;

struct OfflineRecordValue {
    struct Link {
        std::string url;
        std::string linkName;  // the field's own name for the link; not shown
        std::string title;
        bool operator==(const Link&) const = default;
    };
    struct Text {
        std::string text;
        // A decision box's "true" or "false": shown with the values, never
        // taken as a title of the record.
        bool yesNo = false;
        bool operator==(const Text&) const = default;
    };
    // Local file paths of a stored picture or file.
    struct Image {
        std::string path;
        bool operator==(const Image&) const = default;
    };
    struct File {
        std::string path;
        bool operator==(const File&) const = default;
    };
    struct SubForm {
        std::vector<OfflineRecord> rows;
        bool operator==(const SubForm&) const;
    };
    // Values the offline screens do not show (an AR model and its tags).
    struct Collection {
        std::vector<std::string> items;
        bool operator==(const Collection&) const = default;
    };
    using Value = std::variant<Link, Text, Image, File, SubForm, Collection>;

    std::string name;
    Value value;
    bool operator==(const OfflineRecordValue&) const = default;
};

struct OfflineRecord {
    std::string id;
    std::vector<OfflineRecordValue> values;

    // The row texts of a list: the first two texts (not yes/no ones) or link
    // titles that are not blank; none (and "") when there are fewer.
    std::optional<std::string> getPrimaryTitle() const;
    std::string getSecondaryTitle() const;

    bool operator==(const OfflineRecord& other) const { return id == other.id; }
};

}  // namespace RIRavaRodidirov

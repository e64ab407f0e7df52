#pragma once
// Small values and enumerations of the core form model. Enumerations keep
// their case positions (declaration order from 0) as the tables use them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "RIRavaRodidirov/Form/FieldType.h"

namespace RIRavaRodidirov {

using Bytes = std::vector<std::uint8_t>;

// How a field's description is shown: not at all, as a tool tip, as help text.
enum class DescriptionType : unsigned char { none = 0, toolTip = 1, helpText = 2 };

struct FieldDescription {
    DescriptionType type = DescriptionType::none;
    std::string text;
    bool operator==(const FieldDescription&) const = default;
};

// Input options of a text-like field. The scanner kind comes first: 0 none,
// 1 bar code, 2 QR code, 3 either.
struct UserInputProperties {
    int scannerType = 0;
    bool isManualInputDisabled = false;
    // The scanner opens by itself when the field's form or row opens.
    bool scanOnLoad = false;
    // The scanned value shows for a while and is then set by itself.
    bool isPreviewEnabled = false;
    int previewTime = 0;  // whole seconds
    bool operator==(const UserInputProperties&) const = default;
};

// Number formats; 3 and 4 write the decimal part after a comma.
enum class NumberFormatType : unsigned char {
    plain = 0,
    commaGroupingDecimalPoint = 1,
    indianGrouping = 2,
    spaceGroupingDecimalComma = 3,
    pointGroupingDecimalComma = 4,
    apostropheGroupingDecimalPoint = 5,
};

// The first seven kinds are the week days from Sunday; the last is "no day".
enum class WeekDay : unsigned char { sunday, monday, tuesday, wednesday, thursday, friday, saturday, none };

// The allowed window of a time field, as the two texts the server sends.
struct AllowedHours {
    std::string start;
    std::string end;
    bool operator==(const AllowedHours&) const = default;
};

enum class ModuleType : unsigned char {
    leads,
    contacts,
    accounts,
    potentials,
    cases,
    vendors,
    products,
    users
};
// The module a CRM link names ("Leads", "Contacts", …; exact case); none
// for a module the CRM lookups do not hold.
std::optional<ModuleType> moduleTypeFromRawValue(std::string_view raw);
// The module's raw value, as the CRM link names it.
std::string_view rawValue(ModuleType type);

// The formatting tools of the rich text editor; a tool is named by its raw
// value wherever two are compared.
enum class RichTextTool : std::uint8_t {
    bold,
    italic,
    underline,
    strikethrough,
    fontfamily,
    fontsize,
    outdent,
    indent,
    fontcolor,
    bgcolor,
    removeformat,
    justifyleft,
    justifyright,
    justifyfull,
    justifycenter,
    link,
    table,
    inserthorizontalrule,
    insertunorderedlist,
    insertorderedlist,
    subscript,
    superscript,
    code,
    insertHTML,
    quote
};
inline constexpr int richTextToolCount = 25;
std::string_view rawValue(RichTextTool tool);
std::optional<RichTextTool> richTextToolFromRawValue(std::string_view raw);

// The text sizes the rich text editor offers, smallest first; the editor
// page knows them by their position counted from 1.
enum class RichTextFontSize : std::uint8_t { xxSmall, xSmall, small, medium, large, xLarge, xxLarge };
inline constexpr int richTextFontSizeCount = 7;
std::string_view rawValue(RichTextFontSize size);
std::optional<RichTextFontSize> richTextFontSizeFromRawValue(std::string_view raw);

// A font family the rich text editor offers: the name its list shows and
// the CSS font-family value (names separated by commas) the page is given.
struct RichTextFontFamily {
    std::string displayName;
    std::string value;
    bool operator==(const RichTextFontFamily&) const = default;
};

struct RichTextEditorProperties {
    bool allowImages = true;
    bool allowTables = true;
    // The tools the field offers, in the order the field lists them.
    std::vector<RichTextTool> tools;
    std::vector<RichTextFontFamily> fontFamilies;
    std::vector<RichTextFontSize> fontSizes;
    bool operator==(const RichTextEditorProperties&) const = default;
};

struct CameraProperties {
    // A countdown of three seconds before the camera takes the picture.
    bool isCaptureTimerEnabled = false;
    bool allowPhotoLibrary = true;
    // The camera opens by itself when the field's form or row opens.
    bool captureOnLoad = false;
    bool useFrontCamera = false;
    // After a capture: the countdown's text is prepared (isPreviewEnabled)
    // and runs (with isPreviewTimerEnabled) for previewDuration seconds,
    // at whose end the photo on screen is used.
    int previewDuration = 0;
    bool isPreviewEnabled = false;
    bool isPreviewTimerEnabled = false;
    // The form is submitted as soon as the field's photo is taken.
    bool submitOnCapture = false;
    bool operator==(const CameraProperties&) const = default;
};

// An image field's fixed aspect ratio, width by height; original keeps the
// picture's own.
enum class ImageDimensionType : unsigned char {
    original,
    square,
    r3x2,
    r5x3,
    r4x3,
    r5x4,
    r7x5,
    r16x9,
    r2x3,
    r3x5,
    r3x4,
    r4x5,
    r5x7,
    r9x16
};

// Which inputs an image field allows; 0 is an image given only by URL.
using ImageInputType = int;

// How a form lays a field's title out against its input; the cells tell
// case 1 (titles at the leading edge) from the others.
enum class FormLayoutType : int { labelTop = 0, labelLeading = 1, labelTrailing = 2 };

// A point on the map.
struct DeviceLocation {
    double latitude = 0;
    double longitude = 0;
    bool operator==(const DeviceLocation&) const = default;
};

// The circle a located form may only be filled in from, and what to say
// outside it (empty: the system's own text).
struct GeoFence {
    DeviceLocation centre;
    double radiusInMetres = 0;
    std::string message;
    bool contains(const DeviceLocation& location) const;
    bool operator==(const GeoFence&) const = default;
};

// Footer button kinds; case 0 runs a server action.
enum class ButtonType : unsigned char { action = 0, submit = 1, reset = 2, cancel = 3, update = 4, saveDraft = 5 };

// Sub-field kinds of name and address fields; place 10 is "unknown".
enum class SubFieldType : unsigned char {
    prefix, firstName, lastName, suffix, addressLine1, addressLine2, districtCity, state, postalCode,
    country, unknown,
};

// Inline layout settings of radio and check-box fields.
struct InlineSettings {
    bool hasImages = false;
    bool hasLongTexts = false;
    bool isDisplayedAsDropdown = false;
    int itemsPerRowSetting = 2;  // items per row is this + 1
    bool operator==(const InlineSettings&) const = default;
};

struct AdvancedLookupDisplayField {
    // Search operators offered for a display field, cases 0 to 12.
    enum class OperatorType : unsigned char {
        is,
        isNot,
        greaterThan,
        lessThan,
        greaterThanOrEqual,
        lessThanOrEqual,
        isEmpty,
        isNotEmpty,
        contains,
        notContains,
        startsWith,
        endsWith,
        other,
    };
    std::string firstText;
    std::string linkName;
    std::string displayName;
    FieldType fieldType = FieldType::singleLine;
    std::vector<OperatorType> fieldOperators;
    bool operator==(const AdvancedLookupDisplayField&) const = default;
};

// Where a choice field's choices come from when they are records of a form.
struct LookupSettings {
    bool isLookupField = false;
    bool isDynamicLookup = false;
    bool allowNewEntries = false;
    std::string allowNewEntriesText;
    std::string referenceFormName;
    std::string referenceFormDisplayName;
    std::string referenceApplicationName;
    std::string referenceEnvironmentAppName;
    // The looked-up form's field whose text names a record in the picker.
    std::string displayField;
    std::vector<std::string> filterFields;
    bool enableAdvancedLookupSearch = false;
    bool disableCombinedLookupSearch = false;
    // Every choice is on the device (a local search table exists for it).
    bool fetchedAllChoices = false;
    // What the advanced search offers to search by, once loaded.
    std::vector<AdvancedLookupDisplayField> advancedLookupDisplayFields;
    bool operator==(const LookupSettings&) const = default;
};

// An extra column of an integration field's picker; kind 0 to 3.
struct IntegrationDisplayField {
    std::string displayName;
    std::string linkName;
    int kind = 0;
    bool operator==(const IntegrationDisplayField&) const = default;
};

// The parts of an address.
struct AddressElements {
    std::string addressLine1;
    std::string addressLine2;
    std::string city;
    std::string state;
    std::string postalCode;
    std::string country;
    // The non-empty parts in the order line 1, line 2, city, state, country,
    // postal code, joined with ", ".
    std::string stringValue() const;
    bool operator==(const AddressElements&) const = default;
};

// One criterion of a search by criteria: the label of the display field
// searched and the value looked for; a criterion built from a searched
// column that carries its criteria text also names the server's operator
// code (none for operators the server has no code for) and that text.
struct IntegrationSearchCriteria {
    std::string labelName;
    std::string searchValue;
    std::optional<int> operatorCode = std::nullopt;
    std::optional<std::string> criteriaText = std::nullopt;
    bool operator==(const IntegrationSearchCriteria&) const = default;
};

// Page sizes of the core's paged choice and CRM record fetches.
struct CoreConstants {
    static constexpr int choiceFetchLimit = 50;
    static constexpr int crmChoiceFetchLimit = 20;
};

}  // namespace RIRavaRodidirov

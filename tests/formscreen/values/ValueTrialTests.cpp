// The value trial: what a person enters is what the form holds and shows.
// It is generated from the field kinds: every kind has a row below (the
// switch lists them all, so a kind added later stops the build until it has
// one), a kind that takes a value has a table of values made from its
// field's own settings (ordinary, empty, longest and one past it, markup,
// Arabic text and digits, every separator of its number format, a selection
// of naughty strings), and each value goes down each road a value enters by
// (typed, prefilled by a link, submitted without a network and sent from
// the device later, saved as a draft and applied again, typed into a bulk
// edit of two records, stored in a record, with a sub-form row, and saved
// untouched from its edit form) on a phone and on a
// tablet; names and addresses go in part by part by a link and a record; the drafts card
// shows a drafted value, the record's detail a stored one. The expectations
// are worked out here from the field's settings, not by the code under test.
// The trial prints its figures: kinds, roads, values tried, mismatches.

#include "EveryFieldTrial.h"

#include "support/WrittenDates.h"

#include "Form/Cells/ChoiceCells/ChoiceCell.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/Draggable/DraggableViewController.h"
#include "Form/LiveForm/ChildScreens/ChoiceSelection/View/ChoiceSelectionCell.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftPreviewCell.h"
#include "Form/LiveForm/ChildScreens/Drafts/DraftsListingViewController.h"
#include "Form/LiveForm/Presenter/FormPresenter.h"
#include "Form/LiveForm/Screen/FormViewController.h"
#include "Form/Pickers/DatePicker.h"
#include "Form/Pickers/DatePickerViewController.h"
#include "Form/Pickers/DateTimePicker.h"
#include "Form/Pickers/DateTimePickerViewController.h"
#include "Form/Pickers/TimePicker.h"
#include "Form/Pickers/TimePickerViewController.h"
#include "Placeholder/ModuleArguments.h"
#include "Placeholder/ModuleRegistry.h"
#include "UISDK/ComponentDetail.h"
#include "UISDK/UISDKWrapper.h"

#include "RIRavaRodidirov/Form/FieldType.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"
#include "RIRavaRodidirov/Form/Services/OfflineRecord.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/LocalBackend.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/ServiceLocator.h"

#include "BuildPaths.h"
#include "Foundation/Calendar.h"
#include "Foundation/StringUtils.h"
#include "Foundation/TimeZone.h"
#include "UIKit/TestDriver.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIStackView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UITextView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include <unistd.h>

namespace valuetrial {

using namespace formscreen;
namespace RR = RIRavaRodidirov;
using RR::FieldType;

enum class Family {
    text,     // typed as text, held as typed up to its length
    number,   // typed in its number format, held as a raw number
    choice,   // chosen among its choices, held and stored as the chosen values
    phone,    // a calling code and a number, stored as "+<code><number>"
    date,     // a date, time or both, held and stored as text in the field's patterns
    given,    // not typed: held and stored as the text a link or a record gives
    parts,    // a name or an address: stored part by part and as its parts joined
    pending,  // takes a value on roads this trial does not drive yet
    none,     // holds no value of its own (layout, computed, server-given)
};

// Every kind's row. No default: the compiler names a kind without one.
Family familyOf(FieldType type) {
    switch (type) {
        case FieldType::singleLine:
        case FieldType::multiLine:
        case FieldType::email:
        case FieldType::password:
            return Family::text;
        case FieldType::number:
        case FieldType::decimal:
        case FieldType::percentage:
        case FieldType::currency:
            return Family::number;
        case FieldType::dropdown:
        case FieldType::radio:
        case FieldType::multiselect:
        case FieldType::checkbox:
        case FieldType::newRadio:
        case FieldType::picklist:
        case FieldType::usersSingleSelect:
        case FieldType::usersMultiSelect:
        case FieldType::integration:
            return Family::choice;
        case FieldType::richText:
        case FieldType::url:
        case FieldType::decisionBox:
        case FieldType::crm:
        case FieldType::fileUpload:
        case FieldType::image:
        case FieldType::signature:
        case FieldType::audio:
        case FieldType::video:
        case FieldType::ar:
            return Family::given;
        case FieldType::phoneNumber:
            return Family::phone;
        case FieldType::date:
        case FieldType::dateTime:
        case FieldType::time:
            return Family::date;
        case FieldType::name:
        case FieldType::address:
            return Family::parts;
        case FieldType::subForm:
            return Family::pending;
        case FieldType::autoNumber:
        case FieldType::formula:
        case FieldType::notes:
        case FieldType::section:
        case FieldType::externalLink:
        case FieldType::lumo:
        case FieldType::unknown:
            return Family::none;
    }
    return Family::none;
}

// One value of a field's table: what is typed, what the form must hold
// after it is typed, and after a link hands over `linked` (none: the link's
// value is left out and the field keeps what the form gives it).
struct TrialValue {
    std::string what;
    std::string typed;
    std::string heldTyped;
    std::string linked;
    std::optional<std::string> heldLinked;
    // Kept in a record as `heldTyped` and read back from it; false for a
    // text no record of the field holds.
    bool storable = true;
    // Typed, refused when the edit ends: the field keeps what it held, and
    // no save goes on while it stands (the refusal trial drives those); the
    // saving roads leave such a field as the form gives it.
    bool refused = false;
    // The time zone the value's round runs in, where it matters.
    const char* zone = nullptr;
    // A name's or an address's parts as a record keeps them.
    std::vector<std::pair<std::string, std::string>> parts;
    // The parts a link names a choice of that their list lacks: each keeps
    // what the form gives it, and the field says why.
    std::set<std::string> lackedParts;
};

// The field a kind's values go into, with the settings its values come from.
struct TrialField {
    FieldType type;
    std::string linkName;
    std::string displayName;
    int maximumCharacters = 255;
    int decimalLength = 0;
    RR::NumberFormatType numberFormat = RR::NumberFormatType::plain;
    std::string formsOwn;  // what the form gives the field when nothing is entered
    std::string dateFormat;  // the form's
    std::string timeFormat;  // a time's or a date-time's own
    std::vector<std::string> choices;
    bool allowsOther = false;
    bool required = false;
    // A name's or an address's parts: link name, and a choice's first choice.
    std::vector<std::pair<std::string, std::optional<std::string>>> parts;
    // What the form gives each part when nothing is entered.
    std::map<std::string, std::string> ownParts;
    // A lookup: its choices are the records of the form it looks up.
    bool lookup = false;
    std::vector<TrialValue> values;
};

std::vector<std::string> naughtyStrings() {
    std::ifstream in(std::string(plx::build::sourceDir()) + "/tests/data/values/naughty-strings.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    return lines;
}

std::string repeatedTo(int characters) {
    const std::string pattern = "Lorem ipsum dolor sit amet ";
    std::string text;
    for (int at = 0; at < characters; ++at) text += pattern[at % pattern.size()];
    return text;
}

// The separators of a number format, as the format table gives them.
struct Separators {
    const char* grouping;
    const char* decimal;
    int primary;
    int secondary;
};
Separators separatorsOf(RR::NumberFormatType format) {
    switch (format) {
        case RR::NumberFormatType::plain:
            return {"", ".", 0, 0};
        case RR::NumberFormatType::commaGroupingDecimalPoint:
            return {",", ".", 3, 3};
        case RR::NumberFormatType::indianGrouping:
            return {",", ".", 3, 2};
        case RR::NumberFormatType::spaceGroupingDecimalComma:
            return {" ", ",", 3, 3};
        case RR::NumberFormatType::pointGroupingDecimalComma:
            return {".", ",", 3, 3};
        case RR::NumberFormatType::apostropheGroupingDecimalPoint:
            return {"'", ".", 3, 3};
    }
    return {"", ".", 0, 0};
}

// A raw number written in a format: the whole part grouped, the format's
// decimal separator.
std::string written(const std::string& raw, const Separators& format, bool grouped) {
    std::string sign, whole = raw, fraction;
    if (!whole.empty() && whole[0] == '-') {
        sign = "-";
        whole.erase(0, 1);
    }
    if (const auto point = whole.find('.'); point != std::string::npos) {
        fraction = whole.substr(point + 1);
        whole.erase(point);
    }
    if (grouped && format.primary > 0) {
        std::string out;
        int size = format.primary;
        while (static_cast<int>(whole.size()) > size) {
            out = format.grouping + whole.substr(whole.size() - size) + out;
            whole.erase(whole.size() - size);
            size = format.secondary;
        }
        whole += out;
    }
    return sign + whole + (raw.find('.') != std::string::npos ? format.decimal + fraction : "");
}

std::string arabicIndic(const std::string& text) {
    static const char* digits[] = {"٠", "١", "٢", "٣", "٤", "٥", "٦", "٧", "٨", "٩"};
    std::string out;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            out += digits[c - '0'];
        else if (c == '.')
            out += "٫";
        else
            out += c;
    }
    return out;
}

std::vector<TrialValue> textValues(const TrialField& field) {
    const bool limited = field.type != FieldType::multiLine;
    const int longest = limited ? field.maximumCharacters : 600;
    std::vector<TrialValue> values = {
        {"ordinary", "Pump 4 leaks", "Pump 4 leaks", "Pump 4 leaks", "Pump 4 leaks"},
        {"empty", "", "", "", ""},
        {"longest", repeatedTo(longest), repeatedTo(longest), repeatedTo(longest), repeatedTo(longest)},
        {"markup with a bracket", "x <y> z", "x <y> z", "x <y> z", "x <y> z"},
        {"an empty element", "<foo val=\"bar\" />", "<foo val=\"bar\" />", "<foo val=\"bar\" />",
         "<foo val=\"bar\" />"},
        {"an entity", "Tom &amp; Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry", "Tom &amp; Jerry"},
        {"Arabic", "آشا مالهوترا", "آشا مالهوترا", "آشا مالهوترا", "آشا مالهوترا"},
        {"Arabic-Indic digits", "٩٨٤٥٠١٢٣٤٥", "٩٨٤٥٠١٢٣٤٥", "٩٨٤٥٠١٢٣٤٥", "٩٨٤٥٠١٢٣٤٥"},
    };
    if (limited)
        // A link's text is cut where typing stops.
        values.push_back({"one past the longest", repeatedTo(longest + 1), repeatedTo(longest),
                          repeatedTo(longest + 1), repeatedTo(longest)});
    for (const auto& naughty : naughtyStrings())
        values.push_back({"naughty", naughty, naughty, naughty, naughty});
    return values;
}

std::vector<TrialValue> numberValues(const TrialField& field) {
    const bool fraction = field.type != FieldType::number;
    // A percentage is typed and shown without grouping, with a point.
    const Separators format = field.type == FieldType::percentage ? separatorsOf(RR::NumberFormatType::plain)
                                                                  : separatorsOf(field.numberFormat);
    std::vector<std::string> raws = {"0", "7", "-42", "1234567"};
    if (field.decimalLength >= 1) raws.insert(raws.end(), {"2.5", "1234.5", "-0.5"});
    if (field.decimalLength >= 2) raws.insert(raws.end(), {"0.25", "98765.43"});
    // A currency key takes no letter: typed, "12abc" is "12" with the
    // letters said left out; linked, it is refused whole.
    const bool keyed = field.type == FieldType::currency;
    std::vector<TrialValue> values = {
        {"empty", "", "", "", ""},
        // No number, typed or linked: refused whole, never read as another
        // number with the strangers left out.
        {"letters among the digits", "12abc", keyed ? "12" : "", "12abc", std::nullopt},
        {"markup", "<b>1</b>", "", "<b>1</b>", std::nullopt},
    };
    values[1].refused = !keyed;
    values[2].refused = true;
    if (field.decimalLength >= 1) {
        const std::string over = "1." + std::string(static_cast<std::size_t>(field.decimalLength) + 1, '3');
        values.push_back({"one decimal too many", written(over, format, false), "",
                          written(over, format, false), std::nullopt});
        values.back().refused = true;
    }
    for (const auto& raw : raws) {
        values.push_back({"plain " + raw, written(raw, format, false), raw, raw, raw});
        if (format.primary > 0 && raw.find_first_of(".") == std::string::npos && raw.size() > 4)
            values.push_back({"grouped " + raw, written(raw, format, true), raw, raw, raw});
        if (format.primary > 0 && raw.size() > 5 && raw.find('.') != std::string::npos)
            values.push_back({"grouped " + raw, written(raw, format, true), raw, raw, raw});
        if (fraction && raw.find('.') != std::string::npos && std::string(format.decimal) != ".")
            values.push_back({"dot typed " + raw, raw, raw, raw, raw});
        values.push_back({"Arabic-Indic " + raw, arabicIndic(raw), raw, raw, raw});
    }
    return values;
}

// A choice field's values: each choice, two together where several may be
// chosen, none, and a text that is no choice. Choices are stored by value,
// several joined by ", ".
std::vector<TrialValue> choiceValues(const TrialField& field) {
    const bool several = field.type == FieldType::multiselect || field.type == FieldType::checkbox ||
                         field.type == FieldType::usersMultiSelect;
    std::vector<TrialValue> values;
    for (const auto& choice : field.choices)
        values.push_back({"the choice " + choice, "", choice, choice, choice});
    if (several && field.choices.size() >= 2) {
        const auto both = field.choices[0] + ", " + field.choices[1];
        values.push_back({"two choices", "", both, both, both});
    }
    // A link naming no choice leaves a single choice as the form gives it,
    // and clears a multiple one.
    values.push_back({"none", "", "", "", several ? std::optional<std::string>("") : std::nullopt});
    // A link's text that is no choice is refused unless the field takes
    // other texts; a record's is one the form no longer offers, kept.
    const std::string other = "Not a choice";
    TrialValue unknown{"a text that is no choice", "", other, other, std::nullopt};
    if (!several && field.allowsOther) unknown.heldLinked = other;
    values.push_back(unknown);
    // A link keeps the choice it names and says the other text; a record
    // keeps both as stored.
    if (several && !field.choices.empty()) {
        const auto mixed = field.choices[0] + ", " + other;
        values.push_back({"a choice and a text that is no choice", "", mixed, mixed, field.choices[0]});
    }
    return values;
}

// A phone field's values, typed and linked alike and judged alike: a
// number after the field's own code with every kind of space among its
// groups, the same written with its code, and numbers written with calling
// codes of one to three digits, which the field then takes; and none.
std::vector<TrialValue> phoneValues() {
    std::vector<TrialValue> values = {{"none", "", "", "", ""}};
    const auto add = [&](const std::string& what, const std::string& written, const std::string& stored) {
        values.push_back({what, written, stored, written, stored});
    };
    for (const auto& [space, name] :
         std::vector<std::pair<std::string, std::string>>{{" ", "spaces"},
                                                          {"\t", "tabs"},
                                                          {"\u00A0", "no-break spaces"},
                                                          {"\u202F", "narrow no-break spaces"},
                                                          {"\u2009", "thin spaces"},
                                                          {"\u3000", "ideographic spaces"}})
        add("a national number with " + name, "98450" + space + "12345", "+919845012345");
    add("a national number with dashes", "98450-12345", "+919845012345");
    add("the field's code written", "+91 98450-12345", "+919845012345");
    add("the field's code written with a narrow no-break space", "+91\u202F98450\u202F12345",
        "+919845012345");
    add("the field's code written together", "+919845012345", "+919845012345");
    for (const auto& [written, stored] :
         std::vector<std::pair<std::string, std::string>>{{"+1 415 555 0123", "+14155550123"},
                                                          {"+44 20 7946 0958", "+442079460958"},
                                                          {"+44\t7911\t123456", "+447911123456"},
                                                          {"+971 50 123 4567", "+971501234567"}})
        add("a number under " + written.substr(0, written.find_first_of(" \t")), written, stored);
    return values;
}

// A lookup's values, from the records of the form it looks up: a record
// by its display text, and by its ID; the text with spaces around; a text
// no record holds and none. A record keeps the display text.
std::vector<TrialValue> lookupValues(const std::vector<RR::Choice>& records) {
    std::vector<TrialValue> values;
    for (const auto& record : records) {
        values.push_back({"the record " + record.value, "", record.value, record.value, record.value});
        values.push_back(
            {"the record " + record.value + " by its ID", "", record.value, record.key, record.value});
    }
    if (!records.empty())
        values.push_back({"a record's text with spaces around", "", records.front().value,
                          "  " + records.front().value + " ", records.front().value});
    values.push_back(
        {"a text no record holds", "", "No such work order", "No such work order", std::nullopt});
    values.push_back({"none", "", "", "", std::nullopt});
    return values;
}

// The values of a kind that is given, not typed: rich text keeps its
// markup as it came (the screen purifies what it shows), a link its text,
// a decision reads "true" or "false" and takes the words a link may use, a
// CRM contact its name, a file its stored path, an AR model its name.
std::vector<TrialValue> givenValues(const TrialField& field) {
    std::vector<TrialValue> values = {{"empty", "", "", "", ""}};
    const auto add = [&](const std::string& what, const std::string& text) {
        values.push_back({what, "", text, text, text});
    };
    switch (field.type) {
        case FieldType::richText:
            add("ordinary", "<p><b>Pump 4</b> leaks</p>");
            add("an entity", "<p>Tom &amp; Jerry</p>");
            add("Arabic", "<p dir=\"rtl\">آشا مالهوترا ٩٨٤٥</p>");
            add("a bare bracket", "x &lt;y&gt; z");
            add("a list", "<ul><li>one</li><li>two</li></ul>");
            add("longest", "<p>" + repeatedTo(2000) + "</p>");
            break;
        case FieldType::fileUpload:
        case FieldType::image:
        case FieldType::signature:
        case FieldType::audio:
        case FieldType::video:
            // A file a record keeps by its path; a link gives none.
            add("a stored file", "/uploads/plexora_demo/field_catalog/every_field/report.pdf");
            add("a non-ASCII name", "/uploads/plexora_demo/field_catalog/every_field/تقرير يناير.png");
            for (auto& value : values) value.linked = "", value.heldLinked = std::nullopt;
            break;
        case FieldType::ar:
            // A model of the field's library by its name, and one it no
            // longer has; a link gives none.
            add("a model of the library", "Pump A");
            add("a model the library lacks", "Retired pump");
            for (auto& value : values) value.linked = "", value.heldLinked = std::nullopt;
            break;
        case FieldType::crm:
            // A record of the CRM module by its name, and names it lacks.
            add("a contact", "Ravi Shah");
            add("another contact", "Lena Fischer");
            add("a name the module lacks", "Nobody Known");
            add("Arabic", "آشا مالهوترا");
            add("markup", "x <y> z");
            break;
        case FieldType::url:
            add("ordinary", "https://example.com/");
            add("a query", "https://example.com/a?b=1&c=2#top");
            add("non-ASCII", "https://例え.jp/パス?q=آشا");
            add("percent escapes", "https://example.com/a%20b%2Bc");
            break;
        default:
            values = {{"true", "", "true", "true", "true"},
                      {"false", "", "false", "false", "false"},
                      {"yes", "", "true", "yes", "true"},
                      {"no", "", "false", "no", "false"},
                      {"one", "", "true", "1", "true"},
                      {"zero", "", "false", "0", "false"},
                      {"no word", "", "false", "maybe", std::nullopt}};
            for (auto& value : values) value.storable = value.linked == value.heldTyped;
    }
    return values;
}

// A name's or an address's values, through a record only: parts filled,
// a choice part chosen, markup and Arabic in a part, none, and a record
// that keeps only the joined text (shown in the first part).
std::vector<TrialValue> partValues(const TrialField& field) {
    const std::vector<std::vector<std::string>> fillings = {
        {"Dev", "Malhotra", "Jr."},
        {"آشا", "مالهوترا"},
        {"x <y> z", "Tom &amp; Jerry"},
        {"   ", "O'Brien-Smith"},
    };
    std::vector<TrialValue> values;
    for (std::size_t at = 0; at < fillings.size(); ++at) {
        TrialValue value{"parts " + std::to_string(at + 1), "", "", "", std::nullopt};
        std::vector<std::string> texts;
        std::size_t next = 0;
        for (const auto& [part, choice] : field.parts) {
            std::string text;
            if (choice) {
                text = at == 0 ? *choice : "";
            } else if (next < fillings[at].size()) {
                text = fillings[at][next++];
            }
            if (text.empty()) continue;
            value.parts.emplace_back(part, text);
            texts.push_back(text);
        }
        for (const auto& text : texts) value.heldTyped += (value.heldTyped.empty() ? "" : " ") + text;
        values.push_back(std::move(value));
    }
    // A required one is refused empty, as the edit's save shows: not stored.
    values.push_back({"none", "", "", "", std::nullopt});
    values.back().storable = !field.required;
    TrialValue joinedOnly{"only the joined text", "", "Dev Malhotra", "", std::nullopt};
    values.push_back(joinedOnly);
    // A choice part named by a text its list lacks ("Prof.", "Atlantis"):
    // by a link the part keeps the form's own and the field says why.
    TrialValue lacked{"a choice its list lacks", "", "", "", std::nullopt};
    for (const auto& [part, choice] : field.parts) {
        lacked.parts.emplace_back(
            part, choice ? (field.type == FieldType::name ? "Prof." : "Atlantis") : std::string("Dev"));
        if (choice) lacked.lackedParts.insert(part);
    }
    lacked.storable = false;
    values.push_back(std::move(lacked));
    return values;
}

// A day and a time of day, written in a field's patterns by the trials'
// own writer rather than by the formatter under test.
using writtendates::WallClock;
std::string inPattern(const std::string& pattern, const WallClock& at) {
    return writtendates::write(pattern, at);
}

// A date field's values: days where clocks go forward or back in one zone
// or another, month ends and a leap day; a time's: midnight, noon, the
// last second, an hour a DST change skips and one it repeats; a
// date-time's: those together. Each is the text the field's patterns
// write, as stored; an empty one too.
std::vector<TrialValue> dateValues(const TrialField& field) {
    // Rows of one place in each table share a round, so a DST day meets
    // the zone whose clocks change on it.
    struct Moment {
        const char* what;
        WallClock at;
        const char* zone;
        // A date-time on a wall clock its zone skips: a link's is refused,
        // so the field keeps the form's own.
        bool skipped = false;
    };
    const std::vector<Moment> days = {
        {"a US DST start", {2026, 3, 8, 0, 0, 0}, "America/New_York"},
        {"a US DST end", {2026, 11, 1, 0, 0, 0}, "America/New_York"},
        {"an EU DST start", {2026, 3, 29, 0, 0, 0}, "Europe/Berlin"},
        {"a southern DST start", {2026, 10, 4, 0, 0, 0}, "Australia/Sydney"},
        {"a day east of the date line", {2026, 12, 16, 0, 0, 0}, "Pacific/Kiritimati"},
        {"a day west of the date line", {2026, 12, 16, 0, 0, 0}, "Pacific/Pago_Pago"},
        {"January's end", {2026, 1, 31, 0, 0, 0}, nullptr},
        {"February's end", {2026, 2, 28, 0, 0, 0}, nullptr},
        {"a leap day", {2028, 2, 29, 0, 0, 0}, nullptr},
        {"April's end", {2026, 4, 30, 0, 0, 0}, nullptr},
        {"the year's end", {2026, 12, 31, 0, 0, 0}, nullptr},
        {"the year's first", {2027, 1, 1, 0, 0, 0}, nullptr},
    };
    const std::vector<Moment> times = {
        {"a skipped hour", {2026, 3, 8, 2, 30, 0}, "America/New_York"},
        {"a repeated hour", {2026, 11, 1, 1, 30, 0}, "America/New_York"},
        {"midnight", {2026, 12, 16, 0, 0, 0}, nullptr},
        {"noon", {2026, 12, 16, 12, 0, 0}, nullptr},
        {"past noon", {2026, 12, 16, 12, 30, 45}, nullptr},
        {"the last second", {2026, 12, 16, 23, 59, 59}, nullptr},
        {"a morning", {2026, 12, 16, 9, 5, 7}, nullptr},
    };
    // Date-times on the field's quarter hours.
    const std::vector<Moment> stamps = {
        {"a skipped hour", {2026, 3, 8, 2, 30, 0}, "America/New_York", true},
        {"a repeated hour", {2026, 11, 1, 1, 30, 0}, "America/New_York"},
        {"an EU skipped hour", {2026, 3, 29, 2, 15, 0}, "Europe/Berlin", true},
        {"a southern skipped hour", {2026, 10, 4, 2, 30, 0}, "Australia/Sydney", true},
        {"midnight east of the date line", {2026, 12, 16, 0, 0, 0}, "Pacific/Kiritimati"},
        {"late west of the date line", {2026, 12, 16, 23, 45, 0}, "Pacific/Pago_Pago"},
        {"the year's last quarter hour", {2026, 12, 31, 23, 45, 0}, nullptr},
        {"a leap day's midnight", {2028, 2, 29, 0, 0, 0}, nullptr},
        {"a month's end at noon", {2026, 4, 30, 12, 0, 0}, nullptr},
    };
    const auto& moments = field.type == FieldType::date   ? days
                          : field.type == FieldType::time ? times
                                                          : stamps;
    const auto pattern = field.type == FieldType::date   ? field.dateFormat
                         : field.type == FieldType::time ? field.timeFormat
                                                         : field.dateFormat + " " + field.timeFormat;
    std::vector<TrialValue> values;
    for (const auto& moment : moments) {
        const auto text = inPattern(pattern, moment.at);
        values.push_back({moment.what, "", text, text, text});
        values.back().zone = moment.zone;
        if (moment.skipped) values.back().heldLinked.reset();
    }
    values.push_back({"empty", "", "", "", ""});
    return values;
}

// The zone a round runs in: the one a value of the round asks for, else
// one in turn of zones a half or a quarter hour off, either side of the
// date line.
template <typename Fields>
void useZoneOfRound(const Fields& fields, std::size_t round, std::size_t shift) {
    static const char* zones[] = {"UTC",
                                  "Asia/Kolkata",
                                  "Pacific/Apia",
                                  "America/Sao_Paulo",
                                  "Australia/Lord_Howe",
                                  "Asia/Kathmandu",
                                  "Pacific/Honolulu"};
    const char* zone = zones[(round + shift) % std::size(zones)];
    for (const auto& field : fields)
        if (round < field.values.size() && field.values[round].zone) {
            zone = field.values[round].zone;
            break;
        }
    Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(zone));
}

struct Figures {
    int kinds = 0, tabled = 0, pending = 0, none = 0, roads = 0, tried = 0;
    std::vector<std::string> mismatches;
};

class ValueTrial : public EveryFieldTrial {
protected:
    void TearDown() override {
        Foundation::TimeZone::setCurrent(std::nullopt);
        EveryFieldTrial::TearDown();
    }
    // From now on the backend reads a copy of the sample application with a
    // report over the every-field form that lists the trial's fields.
    void useFieldsReport(const std::vector<TrialField>& fields, const std::string& dateFormat = "") {
        std::string columns;
        for (const auto& field : fields)
            columns += std::string(columns.empty() ? "" : ", ") + R"({"linkName": ")" + field.linkName +
                       R"(", "displayName": ")" + field.linkName + R"(", "type": 0})";
        useSampleCopy(
            [&](std::string& definition) {
                if (dateFormat.empty()) return;
                const std::string own = "\"dateFormat\": \"dd-MMM-yyyy\"";
                const auto at = definition.find(own);
                ASSERT_NE(at, std::string::npos) << "the form names no date format";
                definition.replace(at, own.size(), "\"dateFormat\": \"" + dateFormat + "\"");
            },
            R"({"linkName": "All_Fields", "displayName": "All Fields", "form": "every_field", "columns": [)" +
                columns + "]}");
    }
    // The record's form as its report's edit action opens it.
    void openForEdit(const std::string& recordID) {
        screen.reset();
        plexora::FormModuleArguments arguments;
        arguments.component = *sampleComponent("field_catalog", "every_field");
        arguments.accessType = RR::FormAccessType::editRecord;
        arguments.viewLinkName = "All_Fields";
        arguments.recordLinkId = recordID;
        screen = std::dynamic_pointer_cast<plexora::FormViewController>(
            plexora::ModuleRegistry::build(plexora::ScreenModule::form, arguments));
        ASSERT_TRUE(screen);
        showOnStack(screen);
        settle();
        driver->pump();
        ASSERT_TRUE(driver->scrollToTop(*screen->tableView()));
    }
    // The edit saved as it stands, with the form's submit button.
    bool saveEdit() {
        if (!saveForm()) return false;
        // A saved edit closes its form.
        return driver->topViewController() != screen;
    }
    // The record's detail as its report's summary shows it, scrolled
    // through: each field's value, the text read after its column's name
    // (none when the name is followed by another).
    std::map<std::string, std::string> detailOf(const std::string& recordID,
                                                const std::vector<TrialField>& fields) {
        screen.reset();
        auto detail = plexora::ComponentDetail::make("plexora_demo", "field_catalog", "All_Fields",
                                                     std::string("All Fields"), std::nullopt);
        plexora::ReportModuleArguments arguments;
        arguments.component = detail->coreComponent(RR::ComponentType::recordSummary);
        arguments.recordID = recordID;
        auto summary = plexora::ModuleRegistry::build(plexora::ScreenModule::recordSummary, arguments);
        if (!summary) return {};
        showOnStack(summary);
        settle();
        advance(1);
        std::set<std::string> names;
        for (const auto& field : fields) names.insert(field.linkName);
        auto* scroller = dynamic_cast<UIKit::UIScrollView*>(driver->findView([&](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UIScrollView*>(&view) && driver->isVisible(view) &&
                   view.bounds().height() > 200;
        }));
        std::map<std::string, std::string> values;
        for (int page = 0; page < 40; ++page) {
            const auto shown = texts();
            // A name last on screen may have its value under the fold.
            for (std::size_t at = 0; at + 1 < shown.size(); ++at)
                if (names.count(shown[at]) && !values.count(shown[at]))
                    values[shown[at]] = names.count(shown[at + 1]) ? std::string() : shown[at + 1];
            const auto before = scroller ? scroller->contentOffset().y : 0;
            if (scroller) driver->scroll(*scroller, {0, before + scroller->bounds().height() / 2});
            if (!scroller || scroller->contentOffset().y == before) {
                // At the end: a name last of all has no value.
                if (!shown.empty() && names.count(shown.back()) && !values.count(shown.back()))
                    values[shown.back()] = "";
                break;
            }
        }
        summary.reset();
        return values;
    }
    // The form submitted with its submit button; true once it has answered.
    bool submit() {
        window->endEditing(true);
        driver->pump();
        scrollToEnd(*screen->tableView());
        if (!driver->tapButton("Submit")) return false;
        settle();
        advance(3);
        settle();
        return true;
    }
    std::string stored(const std::string& recordID, const std::string& column) {
        auto backend = RR::ServiceLocator::defaultBackend();
        if (!backend) return "<no backend>";
        auto values = backend->recordValues("plexora_demo", "field_catalog", "All_Fields", recordID);
        if (!values) return "<no record>";
        for (const auto& [name, text] : *values)
            if (name == column) return text;
        return "<none>";
    }
    std::string held(const std::string& linkName) {
        const auto form = engineForm();
        return form ? heldIn(*form, linkName) : "";
    }
    // The first row's value of a field of the form's sub-form.
    std::string heldInRow(const std::string& linkName) {
        const auto form = engineForm();
        const auto* rows =
            form ? dynamic_cast<const RR::SubFormField*>(form->getField("parts").get()) : nullptr;
        if (!rows || rows->getEntries().empty()) return "<no row>";
        const auto& row = rows->getEntries().front();
        const auto value = row.values.find(RR::FieldAccessPath::subFormField("parts", row.entryId, linkName));
        if (value == row.values.end()) return "";
        const auto* text = std::get_if<RR::TextFieldValue>(&value->second);
        return text ? text->value : "<not a text>";
    }
    // The text or choice a name's or an address's part holds.
    std::string heldPart(const std::string& linkName, const std::string& part) {
        const auto form = engineForm();
        const auto field = form ? form->getField(linkName) : nullptr;
        const auto* composite = dynamic_cast<const RR::CompositeFieldProtocol*>(field.get());
        if (!composite) return "<not a name or an address>";
        for (const auto& sub : composite->subFields()) {
            if (sub.linkName != part) continue;
            if (const auto* line = sub.textValue()) return line->value;
            if (const auto* choice = sub.choiceValue(); choice && choice->selectedChoice)
                return choice->selectedChoice->value;
            return "";
        }
        return "<no such part>";
    }
    static std::string heldIn(const RR::Form& form, const std::string& linkName) {
        const auto field = form.getField(linkName);
        const auto value = field ? field->getValue() : RR::InputValues::none();
        if (const auto* single = value.as<RR::SingleSelectChoiceFieldValue>())
            return single->selectedChoice ? single->selectedChoice->value : "";
        if (const auto* multi = value.as<RR::MultiSelectChoiceFieldValue>()) {
            std::string chosen;
            for (const auto& choice : multi->selectedChoices)
                chosen += (chosen.empty() ? "" : ", ") + choice.value;
            return chosen;
        }
        if (const auto* phone = value.as<RR::PhoneInputValue>())
            return phone->number.empty() ? "" : phone->callingCode + phone->number;
        if (const auto* link = value.as<RR::LinkInputValue>()) return link->url;
        if (const auto* ar = value.as<RR::ARFieldValue>()) return ar->model ? ar->model->name : "";
        if (const auto* media = value.as<RR::MediaFieldValue>())
            return media->sourcePath.value_or(media->fileName.value_or(""));
        if (const auto* image = value.as<RR::ImageFieldValue>())
            return image->sourcePath.value_or(image->fileName.value_or(""));
        if (const auto* crm = value.as<std::optional<RR::CRMFieldValue>>())
            return *crm ? (*crm)->displayText : "";
        if (const auto* composite = dynamic_cast<const RR::CompositeFieldProtocol*>(field.get())) {
            std::string joined;
            for (const auto& sub : composite->subFields()) {
                std::string text;
                if (const auto* line = sub.textValue()) text = line->value;
                if (const auto* choice = sub.choiceValue(); choice && choice->selectedChoice)
                    text = choice->selectedChoice->value;
                if (!text.empty()) joined += (joined.empty() ? "" : " ") + text;
            }
            return joined;
        }
        if (const auto* decision = value.as<RR::DecisionFieldValue>())
            return decision->value ? "true" : "false";
        const auto* text = value.as<RR::TextFieldValue>();
        return text ? text->value : "";
    }
    // The first top-level field of each kind that has a table, with its
    // settings read from the loaded form.
    std::vector<TrialField> trialFields(Figures& figures) {
        std::map<FieldType, TrialField> found;
        if (const auto form = engineForm())
            for (const auto& field : form->fields()) {
                const auto type = field->fieldType();
                if (familyOf(type) == Family::text || familyOf(type) == Family::number ||
                    familyOf(type) == Family::choice || familyOf(type) == Family::phone ||
                    familyOf(type) == Family::date || familyOf(type) == Family::given ||
                    familyOf(type) == Family::parts)
                    if (!found.count(type)) {
                        TrialField trial{type, field->linkName(), field->displayName()};
                        if (const auto* line = dynamic_cast<const RR::SingleLineFieldBase*>(field.get()))
                            trial.maximumCharacters = line->maximumCharacters();
                        if (const auto* numeric = dynamic_cast<const RR::NumericFieldBase*>(field.get())) {
                            trial.decimalLength = numeric->decimalLength;
                            trial.numberFormat = numeric->numberFormat;
                        }
                        if (const auto* single =
                                dynamic_cast<const RR::SingleSelectChoiceFieldProtocol*>(field.get())) {
                            for (const auto& choice : single->choiceValue().choices)
                                trial.choices.push_back(choice.value);
                            trial.allowsOther = single->allowOtherChoice();
                        }
                        if (const auto* multi =
                                dynamic_cast<const RR::MultiSelectChoiceFieldProtocol*>(field.get()))
                            for (const auto& choice : multi->choiceValue().choices)
                                trial.choices.push_back(choice.value);
                        if (const auto* stamp = dynamic_cast<const RR::DateTimeField*>(field.get()))
                            trial.timeFormat = stamp->timeFormat;
                        if (const auto* time = dynamic_cast<const RR::TimeField*>(field.get()))
                            trial.timeFormat = time->timeFormat;
                        trial.dateFormat = form->dateFormat;
                        trial.required = field->fieldRequired();
                        if (const auto* composite =
                                dynamic_cast<const RR::CompositeFieldProtocol*>(field.get()))
                            for (const auto& sub : composite->subFields()) {
                                const auto* choice = sub.choiceValue();
                                trial.parts.emplace_back(sub.linkName,
                                                         choice && !choice->choices.empty()
                                                             ? std::optional(choice->choices[0].value)
                                                             : std::nullopt);
                                trial.ownParts[sub.linkName] = heldPart(field->linkName(), sub.linkName);
                            }
                        found.emplace(type, std::move(trial));
                    }
                // A lookup is a choice field of its own: its values come
                // from the records it looks up, once they can be read.
                const auto* choices = dynamic_cast<const RR::ChoiceFieldProtocol*>(field.get());
                if (choices && choices->lookupSettings().isLookupField && !lookupField) {
                    lookupField = TrialField{type, field->linkName(), field->displayName()};
                    lookupField->lookup = true;
                    lookupField->required = field->fieldRequired();
                }
            }
        std::vector<TrialField> fields;
        for (int at = 0; at < RR::fieldTypeCount; ++at) {
            const auto type = *RR::fieldTypeAtPosition(at);
            ++figures.kinds;
            switch (familyOf(type)) {
                case Family::pending:
                    ++figures.pending;
                    continue;
                case Family::none:
                    ++figures.none;
                    continue;
                case Family::text:
                case Family::number:
                case Family::choice:
                case Family::phone:
                case Family::date:
                case Family::given:
                case Family::parts:
                    break;
            }
            ++figures.tabled;
            auto it = found.find(type);
            if (it == found.end()) {
                figures.mismatches.push_back(std::string(RR::fieldTypeName(type)) +
                                             ": the every-field form has no field of the kind");
                continue;
            }
            auto field = it->second;
            field.formsOwn = held(field.linkName);
            field.values = familyOf(type) == Family::text     ? textValues(field)
                           : familyOf(type) == Family::number ? numberValues(field)
                           : familyOf(type) == Family::phone  ? phoneValues()
                           : familyOf(type) == Family::date   ? dateValues(field)
                           : familyOf(type) == Family::given  ? givenValues(field)
                           : familyOf(type) == Family::parts  ? partValues(field)
                                                              : choiceValues(field);
            fields.push_back(std::move(field));
        }
        if (lookupField) {
            lookupField->formsOwn = held(lookupField->linkName);
            fields.push_back(*lookupField);
        } else {
            figures.mismatches.push_back("the every-field form has no lookup");
        }
        return fields;
    }
    // The lookup's values, from the first records of the form it looks up.
    void tableLookup(std::vector<TrialField>& fields, Figures& figures) {
        const auto form = engineForm();
        for (auto& field : fields) {
            if (!field.lookup) continue;
            const auto* lookup =
                form ? dynamic_cast<const RR::ChoiceFieldProtocol*>(form->getField(field.linkName).get())
                     : nullptr;
            auto records = lookup ? RR::ServiceLocator::defaultBackend()->lookupChoices(
                                        form->appOwnerName, lookup->lookupSettings(), "", 0, 3)
                                  : RR::Result<std::vector<RR::Choice>>(std::vector<RR::Choice>{});
            if (!records || records->empty())
                figures.mismatches.push_back("the lookup " + field.linkName + " lists no records");
            field.values = lookupValues(records ? *records : std::vector<RR::Choice>{});
        }
    }
    std::optional<TrialField> lookupField;
    UIKit::UITextView* onScreen(const std::string& name) {
        return EveryFieldTrial::onScreen(*screen->tableView(), name);
    }
    // The choice list's cell of the field a person reads the name of,
    // scrolled into view.
    plexora::ChoiceCell* choiceCell(const std::string& name) {
        auto& table = *screen->tableView();
        for (int tries = 0; tries < 200; ++tries) {
            auto* found = driver->findView([&](const UIKit::UIView& view) {
                const auto* cell = dynamic_cast<const plexora::ChoiceCell*>(&view);
                return cell && cell->viewModel() && cell->viewModel()->displayName() == name;
            });
            if (found && driver->visibleRect(*found).height() > 0)
                return dynamic_cast<plexora::ChoiceCell*>(found);
            const auto before = table.contentOffset().y;
            driver->scroll(table, {0, before + table.bounds().height() / 3});
            if (table.contentOffset().y == before) driver->scroll(table, {0, 0});
        }
        return nullptr;
    }
    // The field tapped as a person does until it has the caret: a field
    // under the keyboard is scrolled up first.
    UIKit::UITextView* focused(const std::string& name) {
        return EveryFieldTrial::focused(*screen->tableView(), name);
    }
    // Types the value and ends the edit as a person does; false when the
    // field takes no caret.
    bool typeValue(const TrialField& field, const TrialValue& value) {
        auto* editor = focused(field.displayName);
        if (!editor) return false;
        editor->setText("");
        (void)driver->typeInto(*editor, value.typed);
        // Done typing: the return key, or in a multi-line field (where a
        // return is a line break) a tap away.
        if (field.type == FieldType::multiLine)
            window->endEditing(true);
        else
            (void)driver->pressReturn();
        driver->pump();
        return true;
    }
    // Save as Draft, then the newest card of the drafts listing applied;
    // `card` gets the card's lines, each value by its field's name.
    bool saveDraftAndApplyIt(std::map<std::string, std::string>& card) {
        window->endEditing(true);
        driver->pump();
        scrollToEnd(*screen->tableView());
        if (!driver->tapButton("Save as Draft")) return false;
        settle();
        advance(3);
        settle();
        if (!driver->tapBarButton("show_drafts")) return false;
        advance(1);
        settle();
        driver->pump();
        std::shared_ptr<plexora::DraftsListingViewController> listing;
        auto top = driver->topViewController();
        if (auto sheet = std::dynamic_pointer_cast<plexora::DraggableViewController>(top))
            for (const auto& child : sheet->children())
                if (!listing)
                    listing = std::dynamic_pointer_cast<plexora::DraftsListingViewController>(child);
        if (!listing) listing = std::dynamic_pointer_cast<plexora::DraftsListingViewController>(top);
        if (!listing) return false;
        auto newest =
            std::dynamic_pointer_cast<plexora::DraftPreviewCell>(listing->tableView()->cellForRow({0, 0}));
        if (!newest) return false;
        card.clear();
        for (const auto& line : newest->verticalStack()->arrangedSubviews()) {
            const auto labels = line->subviews();
            const auto* name =
                labels.size() == 2 ? dynamic_cast<UIKit::UILabel*>(labels.front().get()) : nullptr;
            const auto* value =
                labels.size() == 2 ? dynamic_cast<UIKit::UILabel*>(labels.back().get()) : nullptr;
            if (name && value) card[name->text()] = value->text();
        }
        if (!driver->tap(*newest)) return false;
        advance(1);
        settle();
        driver->pump();
        return true;
    }
    static void report(Figures& figures, const char* road, const TrialField& field, const TrialValue& value,
                       const std::string& expected, const std::string& got) {
        ++figures.tried;
        if (expected == got) return;
        figures.mismatches.push_back(std::string(road) + " " + std::string(RR::fieldTypeName(field.type)) +
                                     " (" + value.what + "): expected \"" + expected.substr(0, 80) +
                                     "\", held \"" + got.substr(0, 80) + "\"");
    }
};

TEST_P(ValueTrial, EveryValueOfEveryKindIsHeldAsEnteredOnEveryRoad) {
    Figures figures;
    openEveryField(std::nullopt);
    if (HasFatalFailure()) return;
    auto fields = trialFields(figures);

    // Typed: each value into its field, the edit ended as a person moves on.
    // Choices are picked and a calling code chosen, not typed: those come
    // in by the other roads.
    const auto typedKind = [](const TrialField& field) {
        return familyOf(field.type) == Family::text || familyOf(field.type) == Family::number ||
               familyOf(field.type) == Family::phone;
    };
    ++figures.roads;
    for (const auto& field : fields) {
        if (!typedKind(field)) continue;
        for (const auto& value : field.values) {
            const std::string before = held(field.linkName);
            if (!typeValue(field, value)) {
                figures.mismatches.push_back("typed: " + field.displayName + " takes no caret on a tap");
                break;
            }
            report(figures, "typed", field, value, value.refused ? before : value.heldTyped,
                   held(field.linkName));
        }
        // A refused text left in its box would stop the saves that follow.
        if (!field.values.empty() && field.values.back().refused) typeValue(field, field.values.front());
    }

    // From here on records of the form can be stored and read back.
    useFieldsReport(fields);
    if (HasFatalFailure()) return;
    openEveryField(std::nullopt);
    if (HasFatalFailure()) return;
    tableLookup(fields, figures);

    // Prefilled: one link per round carries each field's next value. The
    // same form is then submitted without a network, kept on the device as
    // an offline entry and sent from there.
    figures.roads += 2;
    RR::Form probe;
    probe.linkName = "every_field";
    probe.appLinkName = "field_catalog";
    probe.appOwnerName = "plexora_demo";
    std::size_t rounds = 0;
    for (const auto& field : fields) rounds = std::max(rounds, field.values.size());
    for (std::size_t round = 0; round < rounds; ++round) {
        useZoneOfRound(fields, round, 0);
        std::string query;
        for (const auto& field : fields) {
            if (round >= field.values.size()) continue;
            // A name or an address is linked part by part, as a record keeps it.
            if (familyOf(field.type) == Family::parts) {
                for (const auto& [part, text] : field.values[round].parts)
                    query +=
                        (query.empty() ? "" : "&") + field.linkName + "." + part + "=" + queryValue(text);
                continue;
            }
            query +=
                (query.empty() ? "" : "&") + field.linkName + "=" + queryValue(field.values[round].linked);
        }
        openEveryField(query);
        if (HasFatalFailure()) return;
        const auto noted = [&](const TrialField& field) {
            const auto form = engineForm();
            return form && std::any_of(form->linkValueNotes.begin(), form->linkValueNotes.end(),
                                       [&](const RR::LinkValueNote& note) {
                                           return note.linkName == field.linkName;
                                       });
        };
        for (const auto& field : fields) {
            if (round >= field.values.size()) continue;
            const auto& value = field.values[round];
            if (familyOf(field.type) != Family::parts) {
                report(figures, "prefilled", field, value, value.heldLinked.value_or(field.formsOwn),
                       held(field.linkName));
                // A choice or a record a link names that the field lacks is said beside it.
                const bool blank = value.linked.find_first_not_of(' ') == std::string::npos;
                if (familyOf(field.type) == Family::choice && !value.heldLinked && !blank)
                    report(figures, "prefilled said", field, value, "a note",
                           noted(field) ? "a note" : "none");
                continue;
            }
            for (const auto& [part, text] : value.parts) {
                const bool lacked = value.lackedParts.count(part) > 0;
                const auto own = field.ownParts.find(part);
                report(figures, "prefilled part", field, value,
                       lacked ? (own == field.ownParts.end() ? "" : own->second) : text,
                       heldPart(field.linkName, part));
            }
            if (!value.lackedParts.empty())
                report(figures, "prefilled part said", field, value, "a note",
                       noted(field) ? "a note" : "none");
        }
        RR::setNetworkAvailable(false);
        const bool submitted = submit();
        RR::setNetworkAvailable(true);
        auto backend = RR::ServiceLocator::defaultBackend();
        auto entries = backend->offlineEntries(probe);
        if (!submitted || !entries || entries->size() != 1) {
            figures.mismatches.push_back("offline: round " + std::to_string(round) + " kept " +
                                         std::to_string(entries ? entries->size() : 0) + " entries");
            continue;
        }
        const auto& [entryID, entry] = entries->front();
        for (const auto& field : fields)
            if (round < field.values.size() && familyOf(field.type) != Family::parts)
                report(figures, "offline kept", field, field.values[round],
                       field.values[round].heldLinked.value_or(field.formsOwn),
                       heldIn(entry, field.linkName));
        std::set<std::string> before;
        if (auto records = backend->formRecords("plexora_demo", "field_catalog", "every_field"))
            for (const auto& record : *records) before.insert(record.first);
        RR::OfflineRecord kept;
        kept.id = entryID;
        const auto sent = backend->submitFailedEntry(kept, entry).wait();
        std::string recordID;
        if (auto records = backend->formRecords("plexora_demo", "field_catalog", "every_field"))
            for (const auto& record : *records)
                if (!before.count(record.first)) recordID = record.first;
        if (!sent || recordID.empty()) {
            figures.mismatches.push_back("offline: round " + std::to_string(round) + " sent no record");
            continue;
        }
        for (const auto& field : fields)
            if (round < field.values.size() && familyOf(field.type) != Family::parts)
                report(figures, "offline sent", field, field.values[round],
                       field.values[round].heldLinked.value_or(field.formsOwn),
                       stored(recordID, field.linkName));
    }

    // A draft: each field's next value typed, the draft saved and applied
    // to the form again.
    ++figures.roads;
    for (std::size_t round = 0; round < rounds; ++round) {
        // The earlier rounds' drafts go first: the listing decodes every
        // draft it lists, and this road reads the newest alone.
        if (auto earlier = RR::ServiceLocator::defaultBackend()->drafts(probe))
            for (const auto& draft : earlier->drafts)
                if (!RR::ServiceLocator::defaultBackend()->deleteDraft(probe, draft.draftId))
                    figures.mismatches.push_back("draft: round " + std::to_string(round) +
                                                 " could not delete an earlier draft");
        useZoneOfRound(fields, round, 1);
        openEveryField(std::nullopt);
        if (HasFatalFailure()) return;
        for (const auto& field : fields)
            if (typedKind(field) && round < field.values.size() && !field.values[round].refused &&
                !typeValue(field, field.values[round]))
                figures.mismatches.push_back("draft: " + field.displayName + " takes no caret on a tap");
        std::map<std::string, std::string> card;
        if (!saveDraftAndApplyIt(card)) {
            figures.mismatches.push_back("draft: round " + std::to_string(round) +
                                         " saved or applied no draft");
            break;
        }
        for (const auto& field : fields) {
            if (!typedKind(field) || round >= field.values.size()) continue;
            const auto& value = field.values[round];
            const std::string expected = value.refused ? field.formsOwn : value.heldTyped;
            report(figures, "draft", field, value, expected, held(field.linkName));
            // The card lists a field with a value under its name, as held.
            const auto line = card.find(field.displayName);
            report(figures, "drafts card", field, value, expected, line == card.end() ? "" : line->second);
        }
    }

    // A bulk edit: each typed field's next value typed into the bulk edit
    // of two records, as the report's selection opens it, and submitted.
    ++figures.roads;
    std::vector<std::string> bulkIDs;
    for (int record = 0; record < 2; ++record) {
        auto made = RR::ServiceLocator::defaultBackend()->insertRecord(
            *sampleComponent("field_catalog", "every_field"), {});
        ASSERT_TRUE(made) << made.error()->localizedDescription();
        bulkIDs.push_back(*made);
    }
    // The typed fields chosen, as the field selection does.
    const auto typedField = [&](const RR::FieldProtocol& field) {
        return std::any_of(fields.begin(), fields.end(), [&](const TrialField& trial) {
            return typedKind(trial) && field.linkName() == trial.linkName;
        });
    };
    for (std::size_t round = 0; round < rounds; ++round) {
        useZoneOfRound(fields, round, 3);
        if (!openBulkEdit(bulkIDs, typedField)) {
            figures.mismatches.push_back("bulk edit: no form for round " + std::to_string(round));
            break;
        }
        if (HasFatalFailure()) return;
        for (const auto& field : fields)
            if (typedKind(field) && round < field.values.size() && !field.values[round].refused &&
                !typeValue(field, field.values[round]))
                figures.mismatches.push_back("bulk edit: " + field.displayName + " takes no caret on a tap");
        if (!submit()) {
            figures.mismatches.push_back("bulk edit: round " + std::to_string(round) +
                                         " has no submit button");
            break;
        }
        // A chosen field left empty empties it in every record: the fields are
        // named and the person asked first; agreed here.
        std::set<std::string> emptied, named;
        for (const auto& field : fields) {
            if (!typedKind(field)) continue;
            const bool typed = round < field.values.size() && !field.values[round].refused;
            if ((typed ? field.values[round].heldTyped : field.formsOwn).empty())
                emptied.insert(field.displayName);
        }
        if (const auto alert = driver->alert()) {
            const std::string lead = "Submitting empties ", tail = " in every selected record.";
            const auto& message = alert->message;
            if (message.rfind(lead, 0) == 0 && message.size() > lead.size() + tail.size()) {
                const std::string list =
                    message.substr(lead.size(), message.size() - lead.size() - tail.size());
                for (std::size_t at = 0; at <= list.size();) {
                    const auto comma = std::min(list.find(", ", at), list.size());
                    named.insert(list.substr(at, comma - at));
                    at = comma + 2;
                }
            }
            if (!alert->actions.empty()) (void)driver->tapAlertAction(alert->actions.front());
            settle();
            advance(3);
            settle();
        }
        std::string expected, got;
        for (const auto& name : emptied) expected += (expected.empty() ? "" : ", ") + name;
        for (const auto& name : named) got += (got.empty() ? "" : ", ") + name;
        ++figures.tried;
        if (expected != got)
            figures.mismatches.push_back("bulk edit: round " + std::to_string(round) + " asked to empty \"" +
                                         got + "\", leaves empty \"" + expected + "\"");
        // A saved bulk edit closes, as any saved edit does.
        if (driver->topViewController() == screen)
            figures.mismatches.push_back("bulk edit: round " + std::to_string(round) +
                                         " stayed open after its submit");
        for (const auto& id : bulkIDs)
            for (const auto& field : fields)
                if (typedKind(field) && round < field.values.size())
                    report(figures, "bulk edit", field, field.values[round],
                           field.values[round].refused ? field.formsOwn : field.values[round].heldTyped,
                           stored(id, field.linkName));
    }

    // Edited: each field's next value stored in a record, the record opened
    // for edit as its report opens it, saved untouched and opened again.
    ++figures.roads;
    for (std::size_t round = 0; round < rounds; ++round) {
        useZoneOfRound(fields, round, 2);
        std::vector<std::pair<std::string, std::string>> values;
        for (const auto& field : fields)
            if (round < field.values.size() && field.values[round].storable)
                values.emplace_back(field.linkName, field.values[round].heldTyped);
        for (const auto& field : fields)
            if (round < field.values.size())
                for (const auto& [part, text] : field.values[round].parts)
                    values.emplace_back(field.linkName + "." + part, text);
        // A sub-form row: the single-line and number fields' values in the
        // row's text and number fields.
        std::vector<std::pair<const TrialField*, std::string>> rowValues;
        for (const auto& field : fields)
            if ((field.type == FieldType::singleLine || field.type == FieldType::number) &&
                round < field.values.size() && !field.values[round].heldTyped.empty()) {
                const auto column = field.type == FieldType::singleLine ? "part_name" : "qty";
                rowValues.emplace_back(&field, column);
                values.emplace_back(std::string("parts.1.") + column, field.values[round].heldTyped);
            }
        auto recordID = RR::ServiceLocator::defaultBackend()->insertRecord(
            *sampleComponent("field_catalog", "every_field"), values);
        ASSERT_TRUE(recordID) << recordID.error()->localizedDescription();
        openForEdit(*recordID);
        if (HasFatalFailure()) return;
        for (const auto& field : fields)
            if (round < field.values.size() && field.values[round].storable)
                report(figures, "edit form", field, field.values[round], field.values[round].heldTyped,
                       held(field.linkName));
        for (const auto& [field, column] : rowValues)
            report(figures, "row in edit form", *field, field->values[round], field->values[round].heldTyped,
                   heldInRow(column));
        if (!saveEdit()) {
            figures.mismatches.push_back("edit: round " + std::to_string(round) +
                                         " saved nothing: no submit button, or the form stayed open");
            break;
        }
        for (const auto& field : fields)
            if (round < field.values.size() && field.values[round].storable)
                report(figures, "edit saved", field, field.values[round], field.values[round].heldTyped,
                       stored(*recordID, field.linkName));
        for (const auto& [field, column] : rowValues)
            report(figures, "row edit saved", *field, field->values[round], field->values[round].heldTyped,
                   stored(*recordID, "parts.1." + column));
        const auto shown = detailOf(*recordID, fields);
        for (const auto& field : fields) {
            if (round >= field.values.size() || !field.values[round].storable) continue;
            const auto at = shown.find(field.linkName);
            report(figures, "record detail", field, field.values[round], field.values[round].heldTyped,
                   at == shown.end() ? "<not shown>" : at->second);
        }
        openForEdit(*recordID);
        if (HasFatalFailure()) return;
        for (const auto& field : fields) {
            if (round >= field.values.size() || !field.values[round].storable) continue;
            const auto& value = field.values[round];
            report(figures, "edit reopened", field, value, value.heldTyped, held(field.linkName));
            // A choice list's cell shows the chosen values.
            if (field.type == FieldType::dropdown || field.type == FieldType::multiselect) {
                const auto* cell = choiceCell(field.displayName);
                report(figures, "edit reopened screen", field, value, value.heldTyped,
                       !cell                                        ? "<not on screen>"
                       : cell->choicePlaceHolderLabel()->isHidden() ? cell->choiceLabel()->text()
                                                                    : "");
                continue;
            }
            // A number is shown in its format; its text is the typed road's.
            if (familyOf(field.type) != Family::text && familyOf(field.type) != Family::date) continue;
            auto* editor = onScreen(field.displayName);
            report(figures, "edit reopened screen", field, value, value.heldTyped,
                   editor ? editor->text() : "<not on screen>");
        }
    }

    std::printf(
        "value trial (%s): %d kinds (%d with value tables, %d pending, %d hold no value) x %d roads, "
        "%d values tried, %zu mismatches\n",
        GetParam() ? "tablet" : "phone", figures.kinds, figures.tabled, figures.pending, figures.none,
        figures.roads, figures.tried, figures.mismatches.size());
    for (const auto& mismatch : figures.mismatches) ADD_FAILURE() << mismatch;
}

// Every date format a form may have: a date and a date-time on a DST day
// and on a leap day's end of year, by a link and through a record's edit,
// held, shown and stored as the format writes them; and a weekday picked
// on the date's wheel, as the device's zone shows it.
TEST_P(ValueTrial, EveryDateFormatKeepsItsDatesOnTheLinkPickerAndEditRoads) {
    Figures figures;
    openEveryField(std::nullopt);
    if (HasFatalFailure()) return;
    std::vector<TrialField> fields;
    for (const auto& field : trialFields(figures))
        if (field.type == FieldType::date || field.type == FieldType::dateTime) fields.push_back(field);
    ASSERT_EQ(fields.size(), 2u);
    figures = {};
    figures.kinds = 2;
    figures.roads = 3;
    struct Round {
        WallClock at;
        const char* zone;
        WallClock picked;  // a weekday, as the field allows
    } rounds[] = {
        // The hour the clock repeats is kept; the one it skips is refused
        // (SkippedHourTests), so no road here holds it.
        {{2026, 11, 1, 1, 30, 0}, "America/New_York", {2026, 3, 9, 0, 0, 0}},
        {{2028, 2, 29, 23, 45, 0}, "Pacific/Kiritimati", {2028, 2, 29, 0, 0, 0}},
        {{2026, 4, 30, 0, 0, 0}, "Pacific/Pago_Pago", {2026, 4, 30, 0, 0, 0}},
    };
    // The day a person spins the wheel to, at the time of day the wheel
    // kept: on a phone the field's keyboard, on a tablet its pop-over.
    for (const char* format : writtendates::kDatePatterns) {
        SCOPED_TRACE(format);
        useFieldsReport(fields, format);
        if (HasFatalFailure()) return;
        for (const auto& round : rounds) {
            Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(round.zone));
            std::vector<std::pair<std::string, std::string>> values;
            std::string query;
            for (auto& field : fields) {
                field.dateFormat = format;
                const auto text =
                    inPattern(field.type == FieldType::date ? field.dateFormat
                                                            : field.dateFormat + " " + field.timeFormat,
                              round.at);
                field.values = {{std::string(format) + " in " + round.zone, "", text, text, text}};
                values.emplace_back(field.linkName, text);
                query += (query.empty() ? "" : "&") + field.linkName + "=" + queryValue(text);
            }
            openEveryField(query);
            if (HasFatalFailure()) return;
            ASSERT_EQ(engineForm()->dateFormat, format);
            for (const auto& field : fields) {
                const auto& value = field.values.front();
                report(figures, "prefilled", field, value, value.heldTyped, held(field.linkName));
                auto* shown = onScreen(field.displayName);
                report(figures, "prefilled screen", field, value, value.heldTyped,
                       shown ? shown->text() : "<not on screen>");
            }
            const auto& date = fields.front().type == FieldType::date ? fields.front() : fields.back();
            const auto picked = inPattern(format, round.picked);
            const TrialValue pickedValue{std::string(format) + " picked in " + round.zone, "", picked, "",
                                         picked};
            if (!pickDate(*screen->tableView(), date.displayName, round.picked)) {
                figures.mismatches.push_back(std::string(format) + ": the date's picker did not open");
            } else {
                report(figures, "picked", date, pickedValue, picked, held(date.linkName));
                auto* shown = onScreen(date.displayName);
                report(figures, "picked screen", date, pickedValue, picked,
                       shown ? shown->text() : "<not on screen>");
            }
            auto recordID = RR::ServiceLocator::defaultBackend()->insertRecord(
                *sampleComponent("field_catalog", "every_field"), values);
            ASSERT_TRUE(recordID) << recordID.error()->localizedDescription();
            openForEdit(*recordID);
            if (HasFatalFailure()) return;
            for (const auto& field : fields) {
                const auto& value = field.values.front();
                report(figures, "edit form", field, value, value.heldTyped, held(field.linkName));
                auto* shown = onScreen(field.displayName);
                report(figures, "edit form screen", field, value, value.heldTyped,
                       shown ? shown->text() : "<not on screen>");
            }
            if (!saveEdit()) {
                figures.mismatches.push_back(std::string(format) + ": the edit saved nothing");
                continue;
            }
            for (const auto& field : fields)
                report(figures, "edit saved", field, field.values.front(), field.values.front().heldTyped,
                       stored(*recordID, field.linkName));
        }
        screen.reset();
    }
    std::printf(
        "date formats (%s): %d kinds x %d roads (picked: the date) x 12 formats, %d values tried, "
        "%zu mismatches\n",
        GetParam() ? "tablet" : "phone", figures.kinds, figures.roads, figures.tried,
        figures.mismatches.size());
    for (const auto& mismatch : figures.mismatches) ADD_FAILURE() << mismatch;
}

// Times and date-times turned on their pickers as a person turns them, in
// zones a half or a quarter hour off and on the days a DST change moves
// the clocks: the form holds and shows what the wheels read.
TEST_P(ValueTrial, TimesAndDateTimesTurnedOnTheirPickersAreHeldAsTheWheelsRead) {
    Figures figures;
    openEveryField(std::nullopt);
    if (HasFatalFailure()) return;
    std::vector<TrialField> fields;
    for (const auto& field : trialFields(figures))
        if (field.type == FieldType::time || field.type == FieldType::dateTime) fields.push_back(field);
    ASSERT_EQ(fields.size(), 2u);
    figures = {};
    figures.kinds = 2;
    figures.roads = 1;
    struct Round {
        const char* zone;
        const char* what;
        WallClock time;   // seconds are not on the wheels
        WallClock stamp;  // on the field's quarter hours
    } rounds[] = {
        // Within the fields' allowed hours (the wheels keep a time inside them).
        {"America/New_York", "a US DST start", {2026, 1, 1, 9, 0, 0}, {2026, 3, 8, 8, 0, 0}},
        {"America/New_York", "a US DST end", {2026, 1, 1, 16, 59, 0}, {2026, 11, 1, 17, 45, 0}},
        {"Europe/Berlin", "an EU DST start", {2026, 1, 1, 12, 0, 0}, {2026, 3, 29, 12, 15, 0}},
        {"Australia/Sydney", "a southern DST start", {2026, 1, 1, 12, 30, 0}, {2026, 10, 4, 8, 30, 0}},
        {"Pacific/Kiritimati", "east of the date line", {2026, 1, 1, 13, 45, 0}, {2026, 12, 16, 9, 0, 0}},
        {"Pacific/Pago_Pago", "west of the date line", {2026, 1, 1, 16, 0, 0}, {2026, 12, 16, 17, 45, 0}},
        {"Asia/Kathmandu", "a leap day, a quarter hour off", {2026, 1, 1, 9, 5, 0}, {2028, 2, 29, 10, 0, 0}},
        {"Australia/Lord_Howe", "a half hour's DST zone", {2026, 1, 1, 13, 0, 0}, {2026, 12, 31, 17, 45, 0}},
    };
    const auto two = [](int number) { return (number < 10 ? "0" : "") + std::to_string(number); };
    // The time's wheels as they read: hour, minute, (second,) AM or PM.
    const auto wheelWords = [&](const std::string& pattern, const WallClock& at) {
        std::string words = two(at.hour % 12 == 0 ? 12 : at.hour % 12) + " " + two(at.minute);
        if (pattern.find('s') != std::string::npos) words += " " + two(at.second);
        return words + (at.hour < 12 ? " AM" : " PM");
    };
    // The field tapped, its wheels turned, and Done: on a phone the
    // keyboard's picker, on a tablet its pop-over; a date-time's date page
    // first, then its time page.
    const auto turn = [&](const TrialField& field, const std::string& day,
                          const std::string& time) -> std::string {
        // A field under the form's footer is scrolled up first.
        UIKit::UITextView* editor = nullptr;
        std::string untapped = "the field is not on screen";
        for (int tries = 0; tries < 6 && !editor; ++tries) {
            auto* found = onScreen(field.displayName);
            if (!found) break;
            if (const auto tapped = driver->tap(*found)) {
                editor = found;
            } else {
                untapped = "the field takes no tap: " + tapped.message();
                auto& table = *screen->tableView();
                driver->scroll(table, {0, table.contentOffset().y + table.bounds().height() / 4});
            }
        }
        if (!editor) return untapped;
        advance(1);
        const bool keyboard = editor->isFirstResponder();
        auto shown = driver->presentedController();
        std::shared_ptr<plexora::TimePicker> times;
        std::shared_ptr<plexora::DateTimePicker> stamps;
        if (keyboard) {
            times = std::dynamic_pointer_cast<plexora::TimePicker>(editor->inputView());
            stamps = std::dynamic_pointer_cast<plexora::DateTimePicker>(editor->inputView());
        } else if (auto timeSheet = std::dynamic_pointer_cast<plexora::TimePickerViewController>(shown)) {
            times = timeSheet->picker();
        } else if (auto stampSheet =
                       std::dynamic_pointer_cast<plexora::DateTimePickerViewController>(shown)) {
            stamps = stampSheet->picker();
        }
        if (!times && !stamps) return "no picker opened";
        if (stamps) {
            if (const auto turned = driver->pick(day); !turned)
                return "the date wheels would not turn: " + turned.message();
            stamps->timeClicked();
            advance(1);
        }
        if (const auto turned = driver->pick(time); !turned)
            return "the time wheels would not turn: " + turned.message();
        if (keyboard) {
            if (times) times->doneClicked();
            if (stamps) stamps->doneClicked();
        } else if (!driver->tapButton("Done")) {
            return "the pop-over has no Done";
        }
        advance(1);
        return "";
    };
    for (const auto& round : rounds) {
        Foundation::TimeZone::setCurrent(Foundation::TimeZone::make(round.zone));
        openEveryField(std::nullopt);
        if (HasFatalFailure()) return;
        for (const auto& field : fields) {
            const bool stamp = field.type == FieldType::dateTime;
            const auto& at = stamp ? round.stamp : round.time;
            const auto day = std::to_string(at.year) + "-" + two(at.month) + "-" + two(at.day);
            const auto time = wheelWords(field.timeFormat, at);
            const auto wheels = stamp ? day + " " + time : time;
            const auto expected =
                inPattern(stamp ? field.dateFormat + " " + field.timeFormat : field.timeFormat, at);
            const TrialValue value{std::string(round.what) + " in " + round.zone + ", " + wheels, "",
                                   expected, "", expected};
            if (const auto failed = turn(field, day, time); !failed.empty()) {
                figures.mismatches.push_back(std::string(RR::fieldTypeName(field.type)) + " (" + value.what +
                                             "): " + failed);
                continue;
            }
            report(figures, "picked", field, value, expected, held(field.linkName));
            auto* shown = onScreen(field.displayName);
            report(figures, "picked screen", field, value, expected,
                   shown ? shown->text() : "<not on screen>");
        }
    }
    std::printf("time pickers (%s): %d kinds x %d roads x %zu rounds, %d values tried, %zu mismatches\n",
                GetParam() ? "tablet" : "phone", figures.kinds, figures.roads, std::size(rounds),
                figures.tried, figures.mismatches.size());
    for (const auto& mismatch : figures.mismatches) ADD_FAILURE() << mismatch;
}

// Choices chosen on their picker as a person chooses them: the field's
// value tapped, the rows tapped off and on until the picker reads the
// value, the picker closed. The form holds and its cell shows the chosen
// values.
TEST_P(ValueTrial, ChoicesTappedOnTheirPickerAreHeldAsChosen) {
    Figures figures;
    openEveryField(std::nullopt);
    if (HasFatalFailure()) return;
    std::vector<TrialField> fields;
    for (const auto& field : trialFields(figures))
        if ((field.type == FieldType::dropdown || field.type == FieldType::multiselect) && !field.lookup)
            fields.push_back(field);
    ASSERT_EQ(fields.size(), 2u);
    figures = {};
    figures.kinds = 2;
    figures.roads = 1;
    // The picker's table on screen, and its row reading `text`.
    const auto pickerTable = [&]() -> UIKit::UITableView* {
        auto shown = driver->presentedController();
        if (!shown) return nullptr;
        return dynamic_cast<UIKit::UITableView*>(driver->findView([&](const UIKit::UIView& view) {
            return dynamic_cast<const UIKit::UITableView*>(&view) && view.window() &&
                   view.isDescendant(shown->view().get());
        }));
    };
    const auto rowOf = [](UIKit::UITableView& table, const std::string& text) -> long {
        for (long row = 0; row < table.numberOfRows(0); ++row)
            if (auto cell = std::dynamic_pointer_cast<plexora::DefaultChoiceSelectionCell>(
                    table.cellForRow(UIKit::IndexPath::forRow(row, 0)));
                cell && cell->choiceLabel().text() == text)
                return row;
        return -1;
    };
    const auto split = [](const std::string& joined) {
        std::vector<std::string> parts;
        for (std::size_t at = 0; !joined.empty() && at <= joined.size();) {
            const auto next = std::min(joined.find(", ", at), joined.size());
            parts.push_back(joined.substr(at, next - at));
            at = next + 2;
        }
        return parts;
    };
    // Opens the picker and taps `rows` in turn; a single choice's picker
    // closes on a tap and is opened again for the next.
    const auto tapRows = [&](const TrialField& field, const std::vector<std::string>& rows) -> std::string {
        const bool several = field.type == FieldType::multiselect;
        bool open = false;
        for (const auto& text : rows) {
            if (!open) {
                // A field under the form's footer is scrolled up first.
                bool tapped = false;
                for (int tries = 0; tries < 6 && !tapped; ++tries) {
                    auto* cell = choiceCell(field.displayName);
                    if (!cell) break;
                    tapped = bool(driver->tap(*cell->inputContentFocusView()));
                    auto& table = *screen->tableView();
                    if (!tapped)
                        driver->scroll(table, {0, table.contentOffset().y + table.bounds().height() / 4});
                }
                if (!tapped) return "the field takes no tap";
                advance(1);
                open = true;
            }
            auto* table = pickerTable();
            if (!table) return "no picker opened";
            const auto row = rowOf(*table, text);
            if (row < 0) return "the picker has no row \"" + text + "\"";
            if (!driver->tapCell(*table, 0, row)) return "the row \"" + text + "\" takes no tap";
            advance(1);
            open = several;
        }
        if (open) {
            driver->presentedController()->dismiss(true);
            advance(1);
        }
        return "";
    };
    for (const auto& field : fields) {
        openEveryField(std::nullopt);
        if (HasFatalFailure()) return;
        for (const auto& value : field.values) {
            // Only what the picker offers is chosen on it.
            const auto wanted = split(value.heldTyped);
            if (std::any_of(wanted.begin(), wanted.end(), [&](const std::string& text) {
                    return std::find(field.choices.begin(), field.choices.end(), text) == field.choices.end();
                }))
                continue;
            // What is chosen goes off first (a chosen row tapped again is
            // cleared), then the wanted rows go on in turn.
            std::vector<std::string> taps = split(held(field.linkName));
            if (field.type != FieldType::multiselect && taps.size() == 1 && wanted.size() == 1 &&
                taps.front() != wanted.front())
                taps.clear();
            taps.insert(taps.end(), wanted.begin(), wanted.end());
            if (const auto failed = tapRows(field, taps); !failed.empty()) {
                figures.mismatches.push_back(std::string(RR::fieldTypeName(field.type)) + " (" + value.what +
                                             "): " + failed);
                continue;
            }
            report(figures, "chosen", field, value, value.heldTyped, held(field.linkName));
            const auto* cell = choiceCell(field.displayName);
            report(figures, "chosen screen", field, value, value.heldTyped,
                   !cell                                        ? "<not on screen>"
                   : cell->choicePlaceHolderLabel()->isHidden() ? cell->choiceLabel()->text()
                                                                : "");
        }
    }
    std::printf("choice pickers (%s): %d kinds x %d roads, %d values tried, %zu mismatches\n",
                GetParam() ? "tablet" : "phone", figures.kinds, figures.roads, figures.tried,
                figures.mismatches.size());
    for (const auto& mismatch : figures.mismatches) ADD_FAILURE() << mismatch;
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ValueTrial, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& device) {
                             return device.param ? "tablet" : "phone";
                         });

}  // namespace valuetrial

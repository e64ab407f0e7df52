#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/WallClock.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <typeinfo>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "Foundation/Calendar.h"
#include "Foundation/DateComponents.h"
#include "Foundation/DateFormatter.h"
#include "Foundation/StringUtils.h"
#include "Foundation/ValidUtf8.h"
#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/NumberText.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/TwoDigitYear.h"
#include "RIRavaRodidirov/Internal/Text.h"
#include "RIRavaRodidirov/Plexora.h"

namespace RIRavaRodidirov {
namespace {

std::string trimmed(std::string_view text) {
    auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) return {};
    auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string withoutSpaceAround(const std::string& text);

// A choice named by its key or its value as texts compare elsewhere: the
// white space around left out, composed and decomposed forms alike.
std::optional<Choice> matchingChoice(const std::vector<Choice>& choices, std::string_view text) {
    for (const Choice& c : choices)
        if (c.key == text || c.value == text) return c;
    const std::string given = withoutSpaceAround(std::string(text));
    for (const Choice& c : choices)
        if (internal::canonicallyEqual(c.key, given) || internal::canonicallyEqual(c.value, given)) return c;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> chosenTexts(const std::vector<Choice>& choices, std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        while (start < text.size() && text[start] == ' ') ++start;
        // The longest choice written here, ending where the text or a comma does.
        std::size_t taken = 0;
        for (const Choice& c : choices) {
            for (const std::string* name : {&c.value, &c.key}) {
                if (name->size() <= taken || name->find(',') == std::string::npos ||
                    text.substr(start, name->size()) != *name)
                    continue;
                auto after = start + name->size();
                while (after < text.size() && text[after] == ' ') ++after;
                if (after == text.size() || text[after] == ',') taken = name->size();
            }
        }
        if (taken) {
            parts.emplace_back(text.substr(start, taken));
            const auto comma = text.find(',', start + taken);
            if (comma == std::string_view::npos) break;
            start = comma + 1;
            continue;
        }
        const auto comma = text.find(',', start);
        if (auto part =
                trimmed(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
            !part.empty())
            parts.push_back(std::move(part));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return parts;
}

namespace {

// Which of the value-taking interfaces a field's class has, found once a
// class and thread: a failed cross-cast walks the whole class graph, and a
// form's rows ask again for each of their fields.
enum class ValueKind : unsigned char { singleChoice, multiChoice, record, text, other };

ValueKind valueKindOf(const FieldProtocol& field) {
    struct Seen {
        const std::type_info* type = nullptr;
        ValueKind kind = ValueKind::other;
    };
    thread_local std::array<Seen, 16> seen{};
    thread_local std::size_t next = 0;
    const std::type_info* type = &typeid(field);
    for (const Seen& entry : seen)
        if (entry.type == type) return entry.kind;
    ValueKind kind = ValueKind::other;
    if (dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field))
        kind = ValueKind::singleChoice;
    else if (dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field))
        kind = ValueKind::multiChoice;
    else if (dynamic_cast<const CRMField*>(&field))
        kind = ValueKind::record;
    else if (dynamic_cast<const TextValueField*>(&field))
        kind = ValueKind::text;
    seen[next] = Seen{type, kind};
    next = (next + 1) % seen.size();
    return kind;
}

InputValues choiceSubFieldValue(const SubField& sub, std::string_view text) {
    SingleSelectChoiceFieldValue value = *sub.choiceValue();
    auto choice = matchingChoice(value.choices, text);
    if (!choice) return InputValues::none();
    value.selectedChoice = choice;
    return value;
}

}  // namespace

Form::Form() : Form(std::vector<FieldPtr>{}) {}

Form::Form(std::vector<FieldPtr> fields, std::vector<Button> buttonList) : buttons(std::move(buttonList)) {
    fields.erase(std::remove(fields.begin(), fields.end(), nullptr), fields.end());
    // Made mutable, held as const: setField writes in place while no copy shares them.
    m_fields = std::make_shared<FieldStore>(std::move(fields));
    m_index = std::make_shared<LazyIndex>();
}

const Form::Index& Form::index() const {
    LazyIndex& lazy = *m_index;
    std::call_once(lazy.made, [&] {
        const FieldStore& fields = *m_fields;
        lazy.index.reserveAppends(fields.size());
        for (std::size_t i = 0; i < fields.size(); ++i) lazy.index.append(fields[i]->linkName(), i);
        lazy.index.place(false);  // first one wins
    });
    return lazy.index;
}

Form::Index& Form::writableIndex() {
    const Index& made = index();
    if (m_index.use_count() > 1) {
        auto copy = std::make_shared<LazyIndex>();
        std::call_once(copy->made, [&] { copy->index = made; });
        m_index = std::move(copy);
    }
    return m_index->index;
}

void Form::Builder::reserve(std::size_t count) {
    m_fields.reserve(count);
}

void Form::Builder::push_back(FieldPtr field) {
    if (field) m_fields.push_back(std::move(field));
}

Form Form::Builder::build(std::vector<Button> buttons) && {
    return Form(std::move(m_fields), std::move(buttons));
}

std::vector<OpenUrlTask> Form::openUrlTasks() const {
    std::vector<OpenUrlTask> tasks;
    for (const auto& task : clientTasks)
        if (task.openUrlTask) tasks.push_back(*task.openUrlTask);
    return tasks;
}

std::string Form::getUniqueID() const {
    return appOwnerName + "_" + appLinkName + "_" + linkName;
}

FieldPtr Form::getField(std::string_view name) const {
    auto index = getIndex(name);
    return index ? (*m_fields)[*index] : nullptr;
}

FieldPtr Form::getField(const FieldAccessPath& path) const {
    FieldPtr top = getField(path.topLevelLinkName());
    if (!top || !path.isRowPath()) return top;
    auto subForm = dynamic_cast<const SubFormField*>(top.get());
    return subForm ? subForm->getField(path.fieldLinkName()) : nullptr;
}

std::optional<std::size_t> Form::getIndex(std::string_view name) const {
    const Index& names = index();
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

InputValues Form::getValue(std::size_t index) const {
    if (index >= m_fields->size()) return InputValues::none();
    return (*m_fields)[index]->getValue();
}

FieldProtocol* Form::fieldHeldAlone(std::size_t index) {
    if (index >= m_fields->size() || m_fields.use_count() != 1) return nullptr;
    // The field may be changed in place, its name too: the index is read
    // from the fields as they are now.
    this->index();
    const FieldStore::ChunkPtr& chunk = m_fields->chunks()[index / FieldStore::chunkSize];
    const FieldPtr& field = (*m_fields)[index];
    if (chunk.use_count() != 1 || field.use_count() != 1) return nullptr;
    // Made as a field to change (fields are copied to be changed), held by
    // this form alone.
    return const_cast<FieldProtocol*>(field.get());
}

bool Form::setField(FieldPtr field, std::size_t index) {
    if (!field || index >= m_fields->size()) return false;
    const std::string& oldName = (*m_fields)[index]->linkName();  // read before the store is written
    if (oldName != field->linkName()) {
        // Each name stays with the first field that holds it now.
        const bool repeats = this->index().size() != m_fields->size();
        Index& names = writableIndex();
        if (auto it = names.find(oldName); it != names.end() && it->second == index) {
            std::optional<std::size_t> next;
            for (std::size_t i = index + 1; repeats && i < m_fields->size() && !next; ++i)
                if ((*m_fields)[i]->linkName() == oldName) next = i;
            if (next)
                names.insert_or_assign(oldName, *next);
            else
                names.erase(it);
        }
        if (auto it = names.find(field->linkName()); it == names.end() || it->second > index)
            names.insert_or_assign(field->linkName(), index);
    }
    // A shared store is copied as its chunk list; the chunk is copied by set.
    std::shared_ptr<FieldStore> fields = m_fields.use_count() == 1
                                             ? std::const_pointer_cast<FieldStore>(m_fields)
                                             : std::make_shared<FieldStore>(*m_fields);
    fields->set(index, std::move(field));
    m_fields = std::move(fields);
    return true;
}

void Form::replace(std::vector<FieldPtr> fields) {
    Form rebuilt(std::move(fields));
    m_fields = std::move(rebuilt.m_fields);
    m_index = std::move(rebuilt.m_index);
}

bool Form::setField(FieldPtr field) {
    if (!field) return false;
    auto index = getIndex(field->linkName());
    return index && setField(std::move(field), *index);
}

namespace {

// The number a link gives, read as the field's cell reads a typed one.
Form::LinkText linkNumber(std::string_view text, const FieldProtocol& field,
                          const NumericFieldBase& numeric) {
    using Kind = LinkValueNote::Kind;
    const FieldType type = field.fieldType();
    // A percentage is written plain, with its sign if at all.
    const NumberFormatStyle style =
        NumberFormatStyle::of(type == FieldType::percentage ? NumberFormatType::plain : numeric.numberFormat);
    NumberReading reading{.fraction = type != FieldType::number,
                          .decimalLength = std::max(0, numeric.decimalLength)};
    if (const auto* currency = dynamic_cast<const CurrencyField*>(&field)) {
        if (currency->currencySymbol) reading.affixes.push_back(*currency->currencySymbol);
        reading.affixes.push_back(currency->currencyDisplayText);
    } else if (type == FieldType::percentage) {
        reading.affixes = {"%", "\u066A", "\uFF05"};
    }
    const auto note = [&](Kind kind, std::string kept = {}) {
        LinkValueNote said{field.linkName(), kind, Foundation::Strings::validUtf8(text),
                           writtenNumberExample(style, reading.fraction ? reading.decimalLength : 0),
                           std::move(kept)};
        return Form::LinkText{std::nullopt, std::move(said)};
    };
    const TypedNumber read = readNumberText(text, style, reading);
    switch (read.fault) {
        case NumberTextFault::none:
            break;
        case NumberTextFault::tooManyPlaces:
            // Refused whole, as a typed one is: cut, it would be another number.
            return note(Kind::notANumber);
        case NumberTextFault::misplacedGrouping:
            return note(Kind::misplacedGrouping);
        case NumberTextFault::ambiguous:
            return note(Kind::ambiguous);
        case NumberTextFault::notANumber:
            return note(Kind::notANumber);
    }
    std::string raw = read.raw;
    if (raw.empty() && text.find_first_not_of(" ") == std::string_view::npos)
        return {std::string(), std::nullopt};
    // "12." is 12; a lone sign or point is no number.
    if (!raw.empty() && raw.back() == '.') raw.pop_back();
    if (raw.empty() || raw == "-") return note(Kind::notANumber);
    std::size_t digits = 0;
    for (char c : raw) digits += c >= '0' && c <= '9';
    if (digits > static_cast<std::size_t>(std::max(0, numeric.maximumCharacters())))
        return note(Kind::tooLong, std::to_string(numeric.maximumCharacters()));
    return {raw, std::nullopt};
}

// The text without the white space of any width around it.
std::string withoutSpaceAround(const std::string& text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t begin = 0, end = length;
    while (begin < length) {
        int32_t next = begin;
        UChar32 c;
        U8_NEXT(bytes, next, length, c);
        if (!u_isUWhiteSpace(c)) break;
        begin = next;
    }
    while (end > begin) {
        int32_t previous = end;
        UChar32 c;
        U8_PREV(bytes, 0, previous, c);
        if (!u_isUWhiteSpace(c)) break;
        end = previous;
    }
    return text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin));
}

// The pattern a date, time or date-time field's text is written in: the
// form's date pattern, the field's time pattern, or both with one blank.
std::optional<std::string> datePatternOf(const FieldProtocol& field, std::string_view dateFormat) {
    if (field.fieldType() == FieldType::date) return std::string(dateFormat);
    if (const auto* stamp = dynamic_cast<const DateTimeField*>(&field))
        return dateFormat.empty() || stamp->timeFormat.empty()
                   ? std::string()
                   : std::string(dateFormat) + " " + stamp->timeFormat;
    if (const auto* time = dynamic_cast<const TimeField*>(&field)) return time->timeFormat;
    return std::nullopt;
}

// The numbers a text writes, each run of decimal digits (of any script) as
// its value: "07/10/1582" and "7/10/1582" write the same, "17/10/1582"
// another.
std::vector<long long> numbersOf(std::string_view text) {
    std::vector<long long> numbers;
    bool inNumber = false;
    for (int32_t at = 0, length = static_cast<int32_t>(text.size()); at < length;) {
        UChar32 c = 0;
        U8_NEXT(text.data(), at, length, c);
        const int32_t digit = c >= 0 ? u_charDigitValue(c) : -1;
        if (digit < 0) {
            inNumber = false;
            continue;
        }
        if (!inNumber) numbers.push_back(0);
        inNumber = true;
        numbers.back() = std::min<long long>(numbers.back() * 10 + digit, 1'000'000'000'000LL);
    }
    return numbers;
}

std::string fourDigits(int year) {
    std::string digits = std::to_string(year);
    return std::string(digits.size() < 4 ? 4 - digits.size() : 0, '0') + digits;
}

// A date, a time or both from a link, read as the field's picker writes
// them: strictly, the whole text, "AM"/"PM" and English month names, a
// two-digit year in the hundred years from 79 years back. The text is a
// wall clock, read and written in UTC so that no zone's skipped hour moves it.
Form::LinkText linkDate(std::string_view text, const FieldProtocol& field, const std::string& pattern) {
    const std::string valid = Foundation::Strings::validUtf8(text);
    const std::string given = withoutSpaceAround(valid);
    if (given.empty()) return {std::string(), std::nullopt};
    Foundation::DateFormatter formatter;
    formatter.setLocale(Foundation::Locale("en"));
    formatter.setTimeZone(Foundation::TimeZone::utc());
    formatter.setLenient(false);
    formatter.setAMSymbol("AM");
    formatter.setPMSymbol("PM");
    formatter.setDateFormat(pattern);
    Foundation::Calendar calendar(Foundation::CalendarIdentifier::gregorian);
    calendar.setTimeZone(Foundation::TimeZone::utc());
    const auto yearLetters =
        std::count_if(pattern.begin(), pattern.end(), [](char c) { return c == 'y' || c == 'Y'; });
    if (yearLetters == 2) formatter.setTwoDigitStartDate(twoDigitYearStart());
    if (const auto date = formatter.date(given)) {
        // A four-digit year written with fewer digits ("26" for 2026) is
        // refused, not read as the year 26: only a two-digit pattern has a
        // hundred years to read two digits in.
        const auto year = calendar.dateComponents({Foundation::CalendarComponent::year}, *date).year;
        const bool shortYear = yearLetters >= 4 && year && *year >= 0 && *year < 1000 &&
                               given.find(fourDigits(*year)) == std::string::npos;
        std::string kept = shortYear ? std::string() : formatter.string(*date);
        // A day the calendar does not have (the ten October days of 1582 it
        // skipped going over to the Gregorian reckoning) reads as another day:
        // the numbers kept would not be those written, so it is no date.
        if (!shortYear && numbersOf(kept) == numbersOf(given)) {
            if (field.fieldType() == FieldType::dateTime) {
                if (auto moved = skippedWallClock(kept, pattern))
                    return {
                        std::nullopt,
                        LinkValueNote{field.linkName(), LinkValueNote::Kind::skippedTime, valid, *moved, {}}};
            }
            return {std::move(kept), std::nullopt};
        }
    }
    Foundation::DateComponents example;
    example.year = 2026;
    example.month = 12;
    example.day = 31;
    example.hour = 14;
    example.minute = 30;
    example.second = 0;
    const auto shown = calendar.date(example);
    return {std::nullopt, LinkValueNote{field.linkName(),
                                        LinkValueNote::Kind::notADate,
                                        valid,
                                        shown ? formatter.string(*shown) : pattern,
                                        {}}};
}

}  // namespace

Form::LinkText Form::readLinkValue(std::string_view text, const FieldProtocol& field,
                                   std::string_view dateFormat) {
    // A field with no way of writing given keeps the link's text as it came.
    if (const auto pattern = datePatternOf(field, dateFormat))
        return pattern->empty() ? LinkText{Foundation::Strings::validUtf8(text), {}}
                                : linkDate(text, field, *pattern);
    // A number reads as typing reads it; one naming another code than the
    // field's stays whole, and takes that code.
    if (const auto* phone = dynamic_cast<const PhoneNumberField*>(&field))
        return {PhoneCodeAssetHelper::nationalNumber(Foundation::Strings::validUtf8(text),
                                                     phone->selectedCallingCode),
                std::nullopt};
    const auto* line = dynamic_cast<const SingleLineFieldBase*>(&field);
    if (!line) return {std::string(text), std::nullopt};
    if (const auto* numeric = dynamic_cast<const NumericFieldBase*>(&field))
        return linkNumber(text, field, *numeric);
    // A one-line text longer than the field is cut to it, as typing stops there.
    const std::string valid = Foundation::Strings::validUtf8(text);
    const auto limit = static_cast<std::size_t>(std::max(0, line->maximumCharacters()));
    if (static_cast<std::size_t>(Foundation::Strings::characterCount(valid)) <= limit)
        return {valid, std::nullopt};
    std::string kept;
    const auto characters = Foundation::Strings::characters(valid);
    for (std::size_t at = 0; at < limit && at < characters.size(); ++at) kept += characters[at];
    return {kept, LinkValueNote{field.linkName(), LinkValueNote::Kind::cut, valid, {}, kept}};
}

// A link's value for a whole field. Of several choices it names, those that
// are choices are kept, once each; the others are said (noteUnmatchedChoices).
InputValues Form::linkValue(std::string_view text, const FieldProtocol& field) {
    if (valueKindOf(field) != ValueKind::multiChoice) return createInputValue(text, field, std::nullopt);
    const auto* multi = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field);
    MultiSelectChoiceFieldValue value = multi->choiceValue();
    value.selectedChoices.clear();
    const auto parts = chosenTexts(value.choices, Foundation::Strings::validUtf8(text));
    for (const auto& part : parts) {
        const auto choice = matchingChoice(value.choices, part);
        if (choice && std::none_of(value.selectedChoices.begin(), value.selectedChoices.end(),
                                   [&](const Choice& kept) { return kept.key == choice->key; }))
            value.selectedChoices.push_back(*choice);
    }
    if (value.selectedChoices.empty() && !parts.empty()) return InputValues::none();
    return value;
}

InputValues Form::lookupLinkValue(std::string_view text, const FieldProtocol& field,
                                  const LookupRecordReader& lookupRecords) {
    const std::string given = Foundation::Strings::validUtf8(text);
    if (withoutSpaceAround(given).empty()) return InputValues::none();
    // The records each text (the whole, and each of several) may name.
    std::vector<Choice> records;
    const auto read = [&](const std::string& named) {
        const std::string trimmed = withoutSpaceAround(named);
        if (trimmed.empty()) return;
        for (auto& record : lookupRecords(field, trimmed))
            if (std::none_of(records.begin(), records.end(),
                             [&](const Choice& known) { return known.key == record.key; }))
                records.push_back(std::move(record));
    };
    read(given);
    std::vector<std::string> unmatched;
    if (const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field)) {
        const auto record = matchingChoice(records, given);
        if (!record) {
            noteUnmatched(field, {given});
            return InputValues::none();
        }
        SingleSelectChoiceFieldValue value = single->choiceValue();
        value.selectedChoice = record;
        return value;
    }
    const auto* multi = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field);
    if (!multi) return InputValues::none();
    for (std::size_t start = 0; start <= given.size();) {
        const auto comma = std::min(given.find(',', start), given.size());
        read(given.substr(start, comma - start));
        start = comma + 1;
    }
    MultiSelectChoiceFieldValue value = multi->choiceValue();
    value.selectedChoices.clear();
    for (const auto& part : chosenTexts(records, given)) {
        const auto record = matchingChoice(records, part);
        if (!record) {
            unmatched.push_back(part);
            continue;
        }
        if (std::none_of(value.selectedChoices.begin(), value.selectedChoices.end(),
                         [&](const Choice& kept) { return kept.key == record->key; }))
            value.selectedChoices.push_back(*record);
    }
    noteUnmatched(field, unmatched);
    if (value.selectedChoices.empty()) return InputValues::none();
    return value;
}

void Form::noteUnmatchedChoices(const FieldProtocol& field, std::string_view text) {
    std::vector<std::string> unmatched;
    const std::string given = Foundation::Strings::validUtf8(text);
    if (valueKindOf(field) == ValueKind::singleChoice) {
        const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field);
        if (!withoutSpaceAround(given).empty() && !single->allowOtherChoice() &&
            !matchingChoice(single->choiceValue().choices, given))
            unmatched.push_back(given);
    } else if (valueKindOf(field) == ValueKind::multiChoice) {
        const auto& choices =
            dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field)->choiceValue().choices;
        for (const auto& part : chosenTexts(choices, given))
            if (!matchingChoice(choices, part)) unmatched.push_back(part);
    }
    noteUnmatched(field, unmatched);
}

void Form::noteUnmatched(const FieldProtocol& field, const std::vector<std::string>& unmatched) {
    if (unmatched.empty()) return;
    std::string joined;
    for (const auto& each : unmatched) joined += (joined.empty() ? "" : ", ") + each;
    printOnDebug("Prefill: the link's value for \"" + field.linkName() + "\" names no choice: \"" + joined +
                 "\".");
    linkValueNotes.push_back(
        LinkValueNote{field.linkName(), LinkValueNote::Kind::notAChoice, joined, {}, {}});
}

void Form::fillFromLink(const std::map<std::string, std::string>& values,
                        const LookupRecordReader& lookupRecords) {
    for (const auto& [key, given] : values) {
        const auto dot = key.find('.');
        const auto field = getField(std::string_view(key).substr(0, dot));
        if (!field) continue;
        std::optional<std::string> part;
        if (dot != std::string::npos) {
            const std::string rest = key.substr(dot + 1);
            part = rest.substr(0, rest.find('.'));
        }
        const auto* composite = dynamic_cast<const CompositeFieldProtocol*>(field.get());
        if (part && !composite) continue;
        std::string text = given;
        if (!part) {
            auto read = readLinkValue(given, *field, dateFormat);
            if (read.note) {
                printOnDebug("Prefill: the link's value for \"" + key + "\" is " +
                             (read.text ? "cut to \"" + *read.text + "\"" : std::string("left out")) +
                             ": \"" + read.note->given + "\".");
                linkValueNotes.push_back(std::move(*read.note));
            }
            if (!read.text) continue;
            text = std::move(*read.text);
        }
        const auto* choices = dynamic_cast<const ChoiceFieldProtocol*>(field.get());
        if (!part && lookupRecords && choices && choices->lookupSettings().isLookupField) {
            if (auto value = lookupLinkValue(text, *field, lookupRecords); !value.isNone())
                if (auto filled = field->setValueFor(value)) setField(std::move(filled));
            continue;
        }
        const auto value = part ? createInputValue(text, *field, part) : linkValue(text, *field);
        if (!part) noteUnmatchedChoices(*field, text);
        // A part chosen from a list (a name's prefix, an address's country)
        // says a text its list lacks, as a choice field does.
        if (part && value.isNone() && !withoutSpaceAround(Foundation::Strings::validUtf8(text)).empty())
            for (const SubField& sub : composite->subFields())
                if (sub.linkName == *part && sub.choiceValue())
                    noteUnmatched(*field, {Foundation::Strings::validUtf8(text)});
        if (value.isNone()) continue;
        if (auto filled = part ? composite->setValue(*part, value) : field->setValueFor(value))
            setField(std::move(filled));
    }
}

InputValues Form::createInputValue(std::string_view outsideText, const FieldProtocol& field,
                                   const std::optional<std::string>& subFieldLinkName) {
    // Links, records and definitions bring text from outside: bytes that are not UTF-8 become
    // U+FFFD here, so every value the form holds can be stored and sent.
    const std::string validText = Foundation::Strings::validUtf8(outsideText);
    const std::string_view text = validText;
    if (subFieldLinkName) {
        auto composite = dynamic_cast<const CompositeFieldProtocol*>(&field);
        if (!composite) return InputValues::none();
        for (const SubField& sub : composite->subFields()) {
            if (sub.linkName != *subFieldLinkName) continue;
            if (sub.textValue()) return TextFieldValue{std::string(text)};
            return choiceSubFieldValue(sub, text);
        }
        return InputValues::none();
    }
    FieldType type = field.fieldType();
    const ValueKind kind = valueKindOf(field);
    if (kind == ValueKind::singleChoice) {
        const auto* single = dynamic_cast<const SingleSelectChoiceFieldProtocol*>(&field);
        SingleSelectChoiceFieldValue value = single->choiceValue();
        auto choice = matchingChoice(value.choices, text);
        if (!choice && single->allowOtherChoice() && !text.empty()) choice = Choice{std::string(text), std::string(text)};
        if (!choice) return InputValues::none();
        value.selectedChoice = choice;
        return value;
    }
    if (kind == ValueKind::multiChoice) {
        const auto* multi = dynamic_cast<const MultiSelectChoiceFieldProtocol*>(&field);
        MultiSelectChoiceFieldValue value = multi->choiceValue();
        value.selectedChoices.clear();
        // The choices named are kept once each; a text that names none makes
        // no value here (a record's is kept as it was stored, a link's
        // choices are read by fillFromLink).
        for (const auto& part : chosenTexts(value.choices, text)) {
            auto choice = matchingChoice(value.choices, part);
            if (!choice) return InputValues::none();
            if (std::none_of(value.selectedChoices.begin(), value.selectedChoices.end(),
                             [&](const Choice& kept) { return kept.key == choice->key; }))
                value.selectedChoices.push_back(*choice);
        }
        return value;
    }
    if (kind == ValueKind::record) {
        const auto* crm = static_cast<const CRMField*>(&field);
        // A CRM value is kept as its record's display text; an empty text
        // names no record, which also drops the form's own.
        if (text.empty()) return std::optional<CRMFieldValue>();
        if (crm->value && crm->value->displayText == text) return crm->value;
        for (const auto& fetched : crm->fetchedValues)
            if (fetched.displayText == text) return std::optional<CRMFieldValue>(fetched);
        return std::optional<CRMFieldValue>(CRMFieldValue{std::string(text), {}, {}, crm->moduleType});
    }
    switch (type) {
        case FieldType::decisionBox: {
            std::string word = lowered(trimmed(text));
            if (word == "true" || word == "yes" || word == "1") return DecisionFieldValue{true};
            if (word == "false" || word == "no" || word == "0") return DecisionFieldValue{false};
            return InputValues::none();
        }
        case FieldType::phoneNumber: {
            if (auto phone = PhoneCodeAssetHelper::parse(text); phone && !text.empty() && text.front() == '+')
                return *phone;
            return TextFieldValue{std::string(text)};
        }
        case FieldType::url:
            return LinkInputValue{std::string(text), {}, {}};
        default:
            break;
    }
    if (type == FieldType::percentage && !text.empty() && text.back() == '%')
        return TextFieldValue{std::string(text.substr(0, text.size() - 1))};
    if (kind == ValueKind::text) return TextFieldValue{std::string(text)};
    return InputValues::none();
}

}  // namespace RIRavaRodidirov

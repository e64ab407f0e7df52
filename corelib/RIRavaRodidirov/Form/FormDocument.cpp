#include "RIRavaRodidirov/Form/FormDocument.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <simdjson.h>

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/LinkNameMap.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace RIRavaRodidirov {
namespace {

// The document is read where the parser left it: members are found by key on
// the parser's tape and only the texts a field keeps are copied out.
using Json = simdjson::dom::element;

struct ReadError {
    std::string message;
};

// The keys the document is asked for. Each has a slot in a field's table,
// worked out while compiling wherever a key is asked by its literal.
constexpr std::string_view kDocumentKeys[] = {
    "allowAddRow",
    "allowDeleteRow",
    "allowNewEntries",
    "allowOther",
    "allowPhotoLibrary",
    "allowedDays",
    "allowedHours",
    "annotate",
    "appLinkName",
    "appOwnerName",
    "application",
    "baseType",
    "buttons",
    "captureLocation",
    "captureOnLoad",
    "captureTimer",
    "choices",
    "column",
    "currencyDisplayText",
    "currencySymbol",
    "custom",
    "customSort",
    "dateFormat",
    "decimalLength",
    "dependentFields",
    "description",
    "disabled",
    "displayField",
    "displayFields",
    "displayName",
    "displayText",
    "draftsEnabled",
    "editorFontFamilies",
    "editorFontSizes",
    "editorTools",
    "end",
    "entryId",
    "fields",
    "fileName",
    "filterFields",
    "form",
    "formCompId",
    "formDisplayName",
    "formula",
    "frontCamera",
    "hasAction",
    "hidden",
    "id",
    "imageDimension",
    "innerField",
    "inputType",
    "is24HourFormat",
    "itemsPerRow",
    "key",
    "kind",
    "latitude",
    "library",
    "linkName",
    "linkNameRequired",
    "locationEnabled",
    "longitude",
    "lookup",
    "manualInputDisabled",
    "markers",
    "maxCharacters",
    "maxDurationSeconds",
    "maximumRows",
    "minuteInterval",
    "models",
    "module",
    "name",
    "number",
    "numberFormat",
    "onAddRow",
    "onDeleteRow",
    "onUserInput",
    "pii",
    "preview",
    "previewDuration",
    "previewTime",
    "previewTimer",
    "readOnly",
    "region",
    "required",
    "rows",
    "saturated",
    "saturation",
    "scanOnLoad",
    "scanner",
    "selected",
    "sets",
    "showHeader",
    "showMap",
    "sourcePath",
    "start",
    "subFields",
    "submitOnCapture",
    "successMessage",
    "text",
    "thumbnail",
    "timeFormat",
    "timeZone",
    "title",
    "titleRequired",
    "type",
    "url",
    "urlLinkName",
    "value",
    "values",
    "viewType",
};
constexpr std::size_t kKeyCount = std::size(kDocumentKeys);
constexpr std::size_t kNoSlot = kKeyCount;
static_assert(kKeyCount < 255);

constexpr std::size_t keySlot(std::string_view key) {
    for (std::size_t i = 0; i < kKeyCount; ++i)
        if (kDocumentKeys[i] == key) return i;
    return kNoSlot;
}

// A key as asked, by its slot alone: one word, passed in a register. A key
// missing from the list above does not compile.
struct Key {
    consteval Key(const char* name) : slot(keySlot(name)) {
        if (slot == kNoSlot) throw "a key missing from kDocumentKeys";
    }
    std::string_view text() const { return kDocumentKeys[slot]; }
    std::size_t slot;
};

// The slot of a key met in the document: an open-addressed table of the
// known keys by a hash of their length and three letters.
constexpr std::size_t kKeyTableSize = 256;
constexpr std::size_t keyHash(std::string_view key) {
    return key.size() * 31 + static_cast<unsigned char>(key.front()) * 7 +
           static_cast<unsigned char>(key[key.size() / 2]) * 3 + static_cast<unsigned char>(key.back());
}
constexpr auto kKeyTable = [] {
    std::array<std::uint8_t, kKeyTableSize> table{};
    table.fill(0xff);
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        std::size_t at = keyHash(kDocumentKeys[i]) % kKeyTableSize;
        while (table[at] != 0xff) at = (at + 1) % kKeyTableSize;
        table[at] = static_cast<std::uint8_t>(i);
    }
    return table;
}();
// Keys are a few letters long: compared in place, not by a call to memcmp.
inline bool sameKey(std::string_view known, std::string_view key) {
    if (known.size() != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (known[i] != key[i]) return false;
    return true;
}
std::size_t memberSlot(std::string_view key) {
    if (key.empty()) return kNoSlot;
    for (std::size_t at = keyHash(key) % kKeyTableSize;; at = (at + 1) % kKeyTableSize) {
        const std::uint8_t slot = kKeyTable[at];
        if (slot == 0xff) return kNoSlot;
        if (sameKey(kDocumentKeys[slot], key)) return slot;
    }
}

// A field's members, found once: a field is asked for some thirty keys,
// most of which it lacks, and each ask of the parser's tape walks every
// member of the object. Each member goes to its key's slot as the object is
// walked, so an ask is one look at a slot. A repeated key answers its first
// value, as the tape does; keys no one asks for are passed over.
class FieldMembers {
public:
    explicit FieldMembers(const Json& object) {
        simdjson::dom::object members;
        if (object.get(members)) return;
        for (auto [key, value] : members) {
            const std::size_t slot = memberSlot(key);
            if (slot == kNoSlot || holds(slot)) continue;
            m_held[slot / 64] |= std::uint64_t(1) << (slot % 64);
            new (&m_values[slot].value) Json(value);
        }
    }
    simdjson::simdjson_result<Json> at_key(Key key) const {
        if (!holds(key.slot)) return simdjson::NO_SUCH_FIELD;
        return Json(m_values[key.slot].value);
    }

private:
    bool holds(std::size_t slot) const { return (m_held[slot / 64] >> (slot % 64)) & 1; }
    // Filled only where a member is: most slots stay empty.
    union Value {
        Value() {}
        Json value;
    };
    std::array<std::uint64_t, (kKeyCount + 63) / 64> m_held{};
    std::array<Value, kKeyCount> m_values;
};

simdjson::simdjson_result<Json> at(const Json& j, Key key) {
    return j.at_key(key.text());
}
simdjson::simdjson_result<Json> at(const FieldMembers& j, Key key) {
    return j.at_key(key);
}

template <typename J>
std::string str(const J& j, Key key, std::string fallback = {}) {
    std::string_view text;
    if (at(j, key).get(text)) return fallback;
    return std::string(text);
}
template <typename J>
bool flag(const J& j, Key key, bool fallback = false) {
    bool value = false;
    return at(j, key).get(value) ? fallback : value;
}
template <typename J>
int integer(const J& j, Key key, int fallback = 0) {
    auto member = at(j, key);
    if (std::int64_t value = 0; !member.get(value)) return static_cast<int>(value);
    if (std::uint64_t value = 0; !member.get(value)) return static_cast<int>(value);
    return fallback;
}
template <typename J>
std::optional<double> number(const J& j, Key key) {
    double value = 0;
    if (at(j, key).get(value)) return std::nullopt;
    return value;
}
template <typename J>
bool has(const J& j, Key key) {
    return !at(j, key).error();
}
template <typename J>
std::optional<Json> member(const J& j, Key key) {
    Json value;
    if (at(j, key).get(value)) return std::nullopt;
    return value;
}
template <typename J>
std::optional<simdjson::dom::array> list(const J& j, Key key) {
    simdjson::dom::array value;
    if (at(j, key).get(value)) return std::nullopt;
    return value;
}
// An entry of a list of texts; anything else spoils the document.
std::string text(const Json& j, const char* what) {
    std::string_view value;
    if (j.get(value)) throw ReadError{std::string(what) + " holds something other than a text"};
    return std::string(value);
}
// Model sets: each a name, an identifier and a type, and its models with their
// files and the marker images they stand on.
template <typename J>
std::vector<ARSet> arSets(const J& j, Key key) {
    std::vector<ARSet> sets;
    if (auto found = list(j, key))
        for (Json set : *found) {
            ARSet arSet{str(set, "name"), {}, str(set, "id"), str(set, "type")};
            if (auto models = list(set, "models"))
                for (Json m : *models) {
                    ARModel model{str(m, "id"), str(m, "name"), str(m, "url"), str(m, "thumbnail")};
                    if (auto markers = list(m, "markers"))
                        for (Json marker : *markers)
                            model.markerFilePaths.push_back(text(marker, "a marker path"));
                    arSet.models.push_back(std::move(model));
                }
            sets.push_back(std::move(arSet));
        }
    return sets;
}

// The choice lists of the document being read: a list that several fields
// offer is kept once and shared by them. A list is looked for by the texts
// where the parser left them, so a list met again copies none of them.
class ChoiceListPool {
public:
    // A choice's key and value as the document has them.
    using Texts = std::pair<std::string_view, std::string_view>;

    ChoiceListPool() : m_outer(s_current) { s_current = this; }
    ~ChoiceListPool() { s_current = m_outer; }
    ChoiceListPool(const ChoiceListPool&) = delete;
    ChoiceListPool& operator=(const ChoiceListPool&) = delete;

    static ChoiceList intern(const std::vector<Texts>& texts) {
        if (texts.empty() || !s_current) return ChoiceList(made(texts));
        std::size_t hash = texts.size();
        for (const auto& [key, value] : texts)
            hash = hash * 31 + std::hash<std::string_view>()(key) * 7 + std::hash<std::string_view>()(value);
        auto& lists = s_current->m_lists[hash];
        for (const auto& list : lists)
            if (holds(list, texts)) return list;
        lists.emplace_back(made(texts));
        return lists.back();
    }

private:
    static std::vector<Choice> made(const std::vector<Texts>& texts) {
        std::vector<Choice> choices;
        choices.reserve(texts.size());
        for (const auto& [key, value] : texts) choices.push_back({std::string(key), std::string(value)});
        return choices;
    }
    static bool holds(const ChoiceList& list, const std::vector<Texts>& texts) {
        if (list.size() != texts.size()) return false;
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (list[i].key != texts[i].first || list[i].value != texts[i].second) return false;
        return true;
    }

    static thread_local ChoiceListPool* s_current;
    ChoiceListPool* m_outer;
    std::unordered_map<std::size_t, std::vector<ChoiceList>> m_lists;
};
thread_local ChoiceListPool* ChoiceListPool::s_current = nullptr;

// A choice without a text key has an empty one; without a text value it
// shows its key.
template <typename J>
ChoiceList choices(const J& j) {
    std::vector<ChoiceListPool::Texts> texts;
    if (auto items = list(j, "choices")) {
        texts.reserve(items->size());
        for (Json c : *items) {
            // One walk over the choice's members finds both (the first of
            // each, as asking by key would).
            std::string_view key;
            std::string_view value;
            bool keySeen = false;
            bool valueSeen = false;
            bool keyIsText = false;
            bool valueIsText = false;
            simdjson::dom::object members;
            if (!c.get(members))
                for (auto [name, member] : members) {
                    if (!keySeen && name == "key") {
                        keySeen = true;
                        keyIsText = !member.get(key);
                    } else if (!valueSeen && name == "value") {
                        valueSeen = true;
                        valueIsText = !member.get(value);
                    }
                    if (keySeen && valueSeen) break;
                }
            if (!keyIsText) key = {};
            if (!valueIsText) value = key;
            texts.emplace_back(key, value);
        }
    }
    return ChoiceListPool::intern(texts);
}

std::optional<Choice> choiceWithKey(const std::vector<Choice>& list, std::string_view key) {
    for (const auto& c : list)
        if (c.key == key) return c;
    return std::nullopt;
}

template <typename J>
FieldBase baseOf(const J& j, std::size_t index) {
    FieldBase base;
    base.linkName = str(j, "linkName");
    if (base.linkName.empty()) throw ReadError{"field " + std::to_string(index) + " has no link name"};
    if (std::string_view shown; !j.at_key("displayName").get(shown))
        base.displayName = std::string(shown);
    else
        base.displayName = base.linkName;
    base.fieldRequired = flag(j, "required");
    base.isHidden = flag(j, "hidden");
    base.isDisabled = flag(j, "disabled");
    base.isReadOnly = flag(j, "readOnly");
    base.isPii = flag(j, "pii");
    base.fieldColumn = integer(j, "column", 1);
    if (auto d = member(j, "description"); d && d->is_object()) {
        std::string type = str(*d, "type");
        base.description.type = type == "toolTip"    ? DescriptionType::toolTip
                                : type == "helpText" ? DescriptionType::helpText
                                                     : DescriptionType::none;
        base.description.text = str(*d, "text");
    }
    base.onUserInputExists = flag(j, "onUserInput");
    base.formulaExists = flag(j, "formula");
    return base;
}

template <typename J>
UserInputProperties inputOf(const J& j) {
    return UserInputProperties{integer(j, "scanner"), flag(j, "manualInputDisabled"), flag(j, "scanOnLoad"),
                               flag(j, "preview"), integer(j, "previewTime")};
}

template <typename J>
std::vector<WeekDay> daysOf(const J& j) {
    static constexpr std::string_view kNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                                  "thursday", "friday", "saturday"};
    std::vector<WeekDay> out;
    if (auto days = list(j, "allowedDays"))
        for (Json d : *days) {
            std::string_view name;
            if (d.get(name)) continue;
            for (int i = 0; i < 7; ++i)
                if (name == kNames[i]) out.push_back(static_cast<WeekDay>(i));
        }
    return out;
}

template <typename J>
std::optional<AllowedHours> hoursOf(const J& j) {
    auto hours = member(j, "allowedHours");
    if (!hours || !hours->is_object()) return std::nullopt;
    return AllowedHours{str(*hours, "start"), str(*hours, "end")};
}

template <typename J>
InlineSettings inlineOf(const J& j) {
    InlineSettings s;
    s.isDisplayedAsDropdown = !has(j, "itemsPerRow");
    s.itemsPerRowSetting = integer(j, "itemsPerRow", 3) - 1;
    return s;
}

template <typename J>
LookupSettings lookupOf(const J& j) {
    LookupSettings s;
    auto it = member(j, "lookup");
    if (!it || !it->is_object()) return s;
    s.isLookupField = true;
    s.referenceFormName = str(*it, "form");
    s.referenceFormDisplayName = str(*it, "formDisplayName");
    s.referenceApplicationName = str(*it, "application");
    s.displayField = str(*it, "displayField");
    s.allowNewEntries = flag(*it, "allowNewEntries");
    if (auto names = list(*it, "filterFields"))
        for (Json name : *names) s.filterFields.push_back(text(name, "a lookup's filter fields"));
    return s;
}

template <typename T, typename J>
std::shared_ptr<T> single(const J& j, FieldBase&& base) {
    auto f = std::make_shared<T>(std::move(base));
    f->value.choices = choices(j);
    f->value.selectedChoice = choiceWithKey(f->value.choices, str(j, "selected"));
    f->allowOther = flag(j, "allowOther");
    f->lookup = lookupOf(j);
    return f;
}

template <typename T, typename J>
std::shared_ptr<T> multi(const J& j, FieldBase&& base) {
    auto f = std::make_shared<T>(std::move(base));
    f->value.choices = choices(j);
    if (auto keys = list(j, "selected"))
        for (Json key : *keys)
            if (auto c = choiceWithKey(f->value.choices, text(key, "a selection")))
                f->value.selectedChoices.push_back(*c);
    f->lookup = lookupOf(j);
    return f;
}

template <typename T, typename J>
std::shared_ptr<T> text(const J& j, FieldBase&& base) {
    return std::make_shared<T>(std::move(base), str(j, "value"));
}

template <typename T, typename J>
std::shared_ptr<T> singleLine(const J& j, FieldBase&& base) {
    auto f = text<T>(j, std::move(base));
    f->inputProperties = inputOf(j);
    f->maxCharacters = integer(j, "maxCharacters", 255);
    if constexpr (std::is_base_of_v<NumericFieldBase, T>) {
        f->decimalLength = integer(j, "decimalLength");
        f->numberFormat = static_cast<NumberFormatType>(std::clamp(integer(j, "numberFormat"), 0, 5));
    }
    return f;
}

template <typename J>
std::vector<SubField> subFieldsOf(const J& j) {
    static constexpr std::string_view kKinds[] = {"prefix",       "firstName",    "lastName",     "suffix",
                                                  "addressLine1", "addressLine2", "districtCity", "state",
                                                  "postalCode",   "country"};
    std::vector<SubField> out;
    auto items = list(j, "subFields");
    if (!items) return out;
    out.reserve(items->size());
    for (Json element : *items) {
        const FieldMembers s(element);
        SubField sub;
        std::string_view kind;
        if (!s.at_key("type").get(kind))
            for (int i = 0; i < 10; ++i)
                if (kind == kKinds[i]) {
                    sub.type = static_cast<SubFieldType>(i);
                    break;
                }
        sub.linkName = str(s, "linkName");
        sub.displayName = str(s, "displayName", sub.linkName);
        sub.isHidden = flag(s, "hidden");
        sub.shouldShow = !sub.isHidden;
        if (has(s, "choices")) {
            auto list = choices(s);
            sub.value =
                SingleSelectChoiceFieldValue{list, choiceWithKey(list, str(s, "selected")), {}, false};
        } else {
            sub.value = TextFieldValue{str(s, "value")};
        }
        out.push_back(std::move(sub));
    }
    return out;
}

template <typename T, typename J>
std::shared_ptr<T> media(const J& j, FieldBase&& base) {
    auto f = std::make_shared<T>(std::move(base));
    if (has(j, "sourcePath")) f->value.sourcePath = str(j, "sourcePath");
    if (has(j, "fileName")) f->value.fileName = str(j, "fileName");
    return f;
}

FieldPtr fieldOf(const Json& j, std::size_t index);

// The first link name in the list that an earlier field already has.
void refuseRepeatedNames(const std::vector<FieldPtr>& fields) {
    LinkNameMap<bool> names;
    names.reserve(fields.size());
    for (const auto& field : fields)
        if (!names.emplace(field->linkName(), true).second)
            throw ReadError{"the link name \"" + field->linkName() + "\" is repeated"};
}

const std::vector<FieldPtr>& fieldsSoFar(const std::vector<FieldPtr>& fields) {
    return fields;
}
const std::vector<FieldPtr>& fieldsSoFar(const Form::Builder& form) {
    return form.fields();
}

// The fields of a list in order, into a list or straight into a form.
// Repeated link names are looked for by the caller, once the list is indexed
// anyway; a field that cannot be read is refused only once the fields before
// it are known to repeat no name, so the first fault in the document is the
// one reported.
template <typename Owner, typename Fields>
void readFields(const Owner& owner, Fields& out) {
    auto items = list(owner, "fields");
    if (!items) return;
    out.reserve(items->size());
    std::size_t i = 0;
    for (Json item : *items) {
        try {
            out.push_back(fieldOf(item, i++));
        } catch (const ReadError&) {
            refuseRepeatedNames(fieldsSoFar(out));
            throw;
        }
    }
}

template <typename Owner>
std::vector<FieldPtr> fieldsIn(const Owner& owner) {
    std::vector<FieldPtr> out;
    readFields(owner, out);
    return out;
}

FieldPtr fieldOf(const Json& element, std::size_t index) {
    if (!element.is_object()) throw ReadError{"field " + std::to_string(index) + " is not an object"};
    const FieldMembers j(element);
    std::string_view kindName;
    auto kind = j.at_key("type").get(kindName) ? std::nullopt : fieldTypeNamed(kindName);
    if (!kind)
        throw ReadError{"field " + std::to_string(index) + " has the unknown kind \"" + str(j, "type") +
                        "\""};
    FieldBase base = baseOf(j, index);
    switch (*kind) {
        case FieldType::singleLine:
            return singleLine<SingleLineField>(j, std::move(base));
        case FieldType::email:
            return singleLine<EmailField>(j, std::move(base));
        case FieldType::password:
            return singleLine<PasswordField>(j, std::move(base));
        case FieldType::number:
            return singleLine<NumberField>(j, std::move(base));
        case FieldType::decimal:
            return singleLine<DecimalField>(j, std::move(base));
        case FieldType::percentage:
            return singleLine<PercentField>(j, std::move(base));
        case FieldType::currency: {
            auto f = singleLine<CurrencyField>(j, std::move(base));
            f->currencyDisplayText = str(j, "currencyDisplayText");
            if (has(j, "currencySymbol")) f->currencySymbol = str(j, "currencySymbol");
            return f;
        }
        case FieldType::multiLine: {
            auto f = text<MultiLineField>(j, std::move(base));
            f->inputProperties = inputOf(j);
            return f;
        }
        case FieldType::richText: {
            auto f = text<RichTextField>(j, std::move(base));
            // The editor's tools by their raw values; unknown names are passed over.
            if (auto tools = list(j, "editorTools")) {
                for (Json tool : *tools) {
                    std::string_view name;
                    if (tool.get(name)) continue;
                    if (auto known = richTextToolFromRawValue(name))
                        f->editorProperties.tools.push_back(*known);
                }
            }
            // Families as {"name", "value"}; one without a value is passed over.
            if (auto families = list(j, "editorFontFamilies")) {
                for (Json family : *families) {
                    if (!family.is_object()) continue;
                    RichTextFontFamily known{str(family, "name"), str(family, "value")};
                    if (known.value.empty()) continue;
                    if (known.displayName.empty()) known.displayName = known.value;
                    f->editorProperties.fontFamilies.push_back(std::move(known));
                }
            }
            if (auto sizes = list(j, "editorFontSizes")) {
                for (Json size : *sizes) {
                    std::string_view name;
                    if (size.get(name)) continue;
                    if (auto known = richTextFontSizeFromRawValue(name))
                        f->editorProperties.fontSizes.push_back(*known);
                }
            }
            return f;
        }
        case FieldType::autoNumber:
            return text<AutoNumberField>(j, std::move(base));
        case FieldType::formula:
            return text<FormulaField>(j, std::move(base));
        case FieldType::externalLink:
            return text<ExternalLinkField>(j, std::move(base));
        case FieldType::notes:
            return text<NotesField>(j, std::move(base));
        case FieldType::date: {
            auto f = text<DateField>(j, std::move(base));
            f->allowedDays = daysOf(j);
            return f;
        }
        case FieldType::dateTime: {
            auto f = text<DateTimeField>(j, std::move(base));
            f->allowedDays = daysOf(j);
            f->timeFormat = str(j, "timeFormat", f->timeFormat);
            f->minuteInterval = integer(j, "minuteInterval", 1);
            f->allowedHours = hoursOf(j);
            return f;
        }
        case FieldType::time: {
            auto f = text<TimeField>(j, std::move(base));
            f->timeFormat = str(j, "timeFormat", f->timeFormat);
            f->minuteInterval = integer(j, "minuteInterval", 1);
            f->allowedHours = hoursOf(j);
            return f;
        }
        case FieldType::lumo: {
            auto f = text<LumoField>(j, std::move(base));
            f->isCustomLumoField = flag(j, "custom");
            if (auto b = fieldTypeNamed(str(j, "baseType"))) f->baseFieldType = *b;
            if (auto inner = member(j, "innerField")) f->innerField = fieldOf(*inner, index);
            if (auto deps = list(j, "dependentFields"))
                for (Json d : *deps) f->dependentFields.push_back(text(d, "an assistant's dependent fields"));
            return f;
        }
        case FieldType::decisionBox:
            return std::make_shared<DecisionBox>(std::move(base), flag(j, "value"));
        case FieldType::dropdown:
            return single<DropdownField>(j, std::move(base));
        case FieldType::radio: {
            auto f = single<RadioField>(j, std::move(base));
            f->inlineSettings = inlineOf(j);
            return f;
        }
        case FieldType::picklist:
            return single<PicklistField>(j, std::move(base));
        case FieldType::newRadio:
            return single<NewRadioField>(j, std::move(base));
        case FieldType::usersSingleSelect:
            return single<UserSingleSelectField>(j, std::move(base));
        case FieldType::integration: {
            auto f = single<IntegrationField>(j, std::move(base));
            if (auto shown = list(j, "displayFields"))
                for (Json field : *shown)
                    f->displayFields.push_back(
                        {str(field, "displayName"), str(field, "linkName"), integer(field, "kind")});
            return f;
        }
        case FieldType::multiselect:
            return multi<MultiSelectField>(j, std::move(base));
        case FieldType::checkbox: {
            auto f = multi<CheckboxField>(j, std::move(base));
            f->inlineSettings = inlineOf(j);
            return f;
        }
        case FieldType::usersMultiSelect:
            return multi<UserMultiSelectField>(j, std::move(base));
        case FieldType::url: {
            auto f = std::make_shared<UrlField>(std::move(base));
            f->urlText = str(j, "url");
            f->titleText = str(j, "title");
            f->linkNameText = str(j, "urlLinkName");
            f->isTitleFieldRequired = flag(j, "titleRequired");
            f->isLinkNameFieldRequired = flag(j, "linkNameRequired");
            f->inputProperties = inputOf(j);
            return f;
        }
        case FieldType::phoneNumber: {
            auto f = std::make_shared<PhoneNumberField>(std::move(base));
            f->number.value = str(j, "number");
            f->callingCodeChoices = PhoneCodeAssetHelper::callingCodeChoices();
            if (std::string_view region; !j.at_key("region").get(region))
                f->selectedCallingCode = PhoneCodeAssetHelper::callingCodeChoice(region);
            return f;
        }
        case FieldType::name: {
            auto f = std::make_shared<NameField>(std::move(base));
            f->subFieldList = subFieldsOf(j);
            return f;
        }
        case FieldType::address: {
            auto f = std::make_shared<AddressField>(std::move(base));
            f->subFieldList = subFieldsOf(j);
            f->latitude = number(j, "latitude");
            f->longitude = number(j, "longitude");
            f->latitudeLinkName = f->linkName() + "_latitude";
            f->longitudeLinkName = f->linkName() + "_longitude";
            f->captureLocation = f->captureCoordinates = flag(j, "captureLocation");
            f->showMap = flag(j, "showMap");
            f->locationEnabled = flag(j, "locationEnabled");
            return f;
        }
        case FieldType::image: {
            auto f = media<ImageField>(j, std::move(base));
            f->inputType = integer(j, "inputType", 1);
            f->urlText = str(j, "url");
            f->cameraProperties.allowPhotoLibrary = flag(j, "allowPhotoLibrary", true);
            f->cameraProperties.captureOnLoad = flag(j, "captureOnLoad");
            f->cameraProperties.isCaptureTimerEnabled = flag(j, "captureTimer");
            f->cameraProperties.useFrontCamera = flag(j, "frontCamera");
            f->cameraProperties.previewDuration = integer(j, "previewDuration");
            f->cameraProperties.isPreviewEnabled = flag(j, "preview");
            f->cameraProperties.isPreviewTimerEnabled = flag(j, "previewTimer");
            f->cameraProperties.submitOnCapture = flag(j, "submitOnCapture");
            // A ratio number the field cannot have keeps the picture's own.
            if (const int ratio = integer(j, "imageDimension"); ratio > 0 && ratio <= 13)
                f->imageDimension = ImageDimensionType(ratio);
            f->isAnnotateEnabled = flag(j, "annotate");
            return f;
        }
        case FieldType::fileUpload:
            return media<FileUploadField>(j, std::move(base));
        case FieldType::signature:
            return media<SignatureField>(j, std::move(base));
        case FieldType::audio: {
            auto f = media<AudioField>(j, std::move(base));
            f->maximumDurationSeconds = integer(j, "maxDurationSeconds", 60);
            return f;
        }
        case FieldType::video: {
            auto f = media<VideoField>(j, std::move(base));
            f->maximumDurationSeconds = integer(j, "maxDurationSeconds", 60);
            return f;
        }
        case FieldType::crm: {
            auto f = std::make_shared<CRMField>(std::move(base));
            f->moduleType = static_cast<ModuleType>(std::clamp(integer(j, "module"), 0, 7));
            if (has(j, "formCompId")) f->formCompId = integer(j, "formCompId");
            if (auto v = member(j, "value"); v && v->is_object())
                f->value = CRMFieldValue{str(*v, "displayText"), str(*v, "id"), {}, f->moduleType};
            return f;
        }
        case FieldType::ar: {
            auto f = std::make_shared<ARField>(std::move(base));
            f->shouldAnnotate = flag(j, "annotate");
            f->arLibrary = arSets(j, "library");
            if (auto saturation = member(j, "saturation"); saturation && saturation->is_object()) {
                f->value.saturation.isSaturated = flag(*saturation, "saturated");
                f->value.saturation.sets = arSets(*saturation, "sets");
            }
            return f;
        }
        case FieldType::subForm: {
            auto f = std::make_shared<SubFormField>(std::move(base));
            auto fields = fieldsIn(j);
            refuseRepeatedNames(fields);
            f->setFields(std::move(fields));
            f->allowAddRow = flag(j, "allowAddRow", true);
            f->allowDeleteRow = flag(j, "allowDeleteRow", true);
            f->maximumRows = integer(j, "maximumRows", -1);
            f->onAddRowExists = flag(j, "onAddRow");
            f->onDeleteRowExists = flag(j, "onDeleteRow");
            f->isCustomSortEnabled = flag(j, "customSort");
            if (const int viewType = integer(j, "viewType", -1); viewType == 0 || viewType == 1)
                f->viewType = static_cast<SubformViewType>(viewType);
            if (auto rows = list(j, "rows"))
                for (Json row : *rows) {
                    // A stored row shows every field its definitions show.
                    SubFormEntry entry = SubFormField::createEmptyEntry(f->linkName(), f->fields(),
                                                                        std::string(str(row, "entryId")), {});
                    simdjson::dom::object values;
                    if (!row.at_key("values").get(values))
                        for (auto [name, value] : values) {
                            FieldPtr def = f->getField(name);
                            std::string_view valueText;
                            if (!def || value.get(valueText)) continue;
                            auto input = Form::createInputValue(valueText, *def, std::nullopt);
                            if (auto stored = InputValues::getFieldValue(input))
                                entry.values.emplace(FieldAccessPath::subFormField(
                                                         f->linkName(), entry.entryId, std::string(name)),
                                                     *stored);
                        }
                    f->appendEntry(std::move(entry));
                }
            return f;
        }
        case FieldType::section: {
            auto f = std::make_shared<SectionField>(std::move(base));
            f->isHeaderEnabled = flag(j, "showHeader", true);
            return f;
        }
        case FieldType::unknown:
            return std::make_shared<UnknownField>(std::move(base));
    }
    return std::make_shared<UnknownField>(std::move(base));
}

ButtonType buttonTypeOf(const std::string& name) {
    if (name == "submit") return ButtonType::submit;
    if (name == "reset") return ButtonType::reset;
    if (name == "cancel") return ButtonType::cancel;
    if (name == "update") return ButtonType::update;
    if (name == "saveDraft") return ButtonType::saveDraft;
    return ButtonType::action;
}

}  // namespace

Base::Expected<Form, Base::Error> FormDocument::parse(std::string_view text) {
    simdjson::dom::parser parser;
    Json j;
    if (parser.parse(text.data(), text.size()).get(j) || !j.is_object())
        return Base::makeUnexpected(
            Base::makeError<FormDocumentError>("the form document is not a JSON object"));
    try {
        ChoiceListPool lists;
        std::vector<Button> buttons;
        if (auto items = list(j, "buttons"))
            for (Json b : *items)
                buttons.push_back(Button{str(b, "displayName"), buttonTypeOf(str(b, "type")),
                                         str(b, "linkName"), flag(b, "hidden"), flag(b, "disabled"),
                                         flag(b, "hasAction")});
        Form::Builder fields;
        readFields(j, fields);
        Form form = std::move(fields).build(std::move(buttons));
        // The form's own index counts the names: a repeat costs a second look only when there is one.
        if (form.linkNameCount() != form.fieldCount()) refuseRepeatedNames(form.fields());
        form.linkName = str(j, "linkName");
        form.displayName = str(j, "displayName", form.linkName);
        form.appLinkName = str(j, "appLinkName");
        form.appOwnerName = str(j, "appOwnerName");
        form.dateFormat = str(j, "dateFormat", form.dateFormat);
        form.timeZoneString = str(j, "timeZone");
        form.is24HourFormat = flag(j, "is24HourFormat");
        form.successMessage = str(j, "successMessage");
        form.isDraftsEnabled = flag(j, "draftsEnabled");
        return form;
    } catch (const ReadError& error) {
        return Base::makeUnexpected(Base::makeError<FormDocumentError>(error.message));
    }
}

Base::Expected<Form, Base::Error> FormDocument::load(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return Base::makeUnexpected(
            Base::makeError<FormDocumentError>("cannot read the form document " + path));
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parse(buffer.str());
}

}  // namespace RIRavaRodidirov

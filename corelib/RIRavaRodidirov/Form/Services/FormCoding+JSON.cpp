// The keyed JSON form of a saved form: the form's settings, its fields in
// order (each with its kind's name, the attributes every field has and its
// kind's own state) and the encoder item around it. One description per
// type serves both directions, so what is written is what is read.
#include "RIRavaRodidirov/Form/Services/FormCoding.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/ValueAsset.h"
#include "RIRavaRodidirov/JSONReading.h"

#include "Foundation/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <limits>
#include <type_traits>

namespace RIRavaRodidirov {

namespace {

using Json = nlohmann::json;
using Foundation::DecodingError;
using Foundation::KeyedDecoder;

// The number of cases of each enumeration a saved form holds; a raw value
// outside is data corrupted.
template <typename E>
constexpr int caseCount();
// A raw value passes the check in Reader::get when it is at least 0 and below this number, so with
// 3 the values 0, 1 and 2 are read and 3 is refused. A case added to the enumeration needs a
// higher count here, or forms saved with it can no longer be read.
template <>
constexpr int caseCount<DescriptionType>() {
    return 3;
}
template <>
constexpr int caseCount<NumberFormatType>() {
    return 6;
}
// With 8, the raw values 0 to 7 are accepted and 8 is reported as corrupted data.
template <>
constexpr int caseCount<WeekDay>() {
    return 8;
}
template <>
constexpr int caseCount<ModuleType>() {
    return 8;
}
template <>
constexpr int caseCount<ImageDimensionType>() {
    return 14;
}
template <>
constexpr int caseCount<ButtonType>() {
    return 6;
}
template <>
constexpr int caseCount<SubFieldType>() {
    return 11;
}
// The bound comes from the constant shared with the rest of the form code, so it isn't written out
// a second time here. It limits raw numbers only; a field's own kind is saved by name and looked
// up in readField.
template <>
constexpr int caseCount<FieldType>() {
    return fieldTypeCount;
}
template <>
constexpr int caseCount<SubformViewType>() {
    return 2;
}
template <>
constexpr int caseCount<FormAccessType>() {
    return 6;
}
template <>
constexpr int caseCount<RichTextTool>() {
    return richTextToolCount;
}
template <>
constexpr int caseCount<RichTextFontSize>() {
    return richTextFontSizeCount;
}

// Declared ahead because fields nest: the generic put and get meet a FieldPtr and call these two,
// which in turn make a Writer or Reader and come back to put and get.
FieldPtr readField(const Json& json, const std::string& path, Base::Error& error);
Json writeField(const FieldProtocol& field);

class Writer;
class Reader;

// --- Values --------------------------------------------------------------------

Json jsonOf(const JSONValue& value) {
    // The accessors return a pointer that is null when the value is of another type, so each test
    // asks for the type and not the content. A stored false is still found here and written as
    // false.
    if (const bool* b = value.boolValue()) return *b;
    if (const double* n = value.numberValue()) return *n;
    if (const std::string* s = value.stringValue()) return *s;
    if (const auto* array = value.arrayValue()) {
        Json out = Json::array();
        for (const auto& item : *array) out.push_back(jsonOf(item));
        return out;
    }
    // A nlohmann::json object sorts its keys, so an ordered object can't be written as one. {"b":
    // 1, "a": 2} becomes {"object": [["b", 1], ["a", 2]]}, and the wrapper also tells it from a
    // plain array.
    if (const auto* object = value.objectValue()) {
        // Pairs keep the object's order.
        Json out = Json::array();
        // Json::array builds a two-element array outright, where a bare braced list is subject to
        // the library's guess between array and object.
        for (const auto& [key, item] : *object) out.push_back(Json::array({key, jsonOf(item)}));
        return Json{{"object", std::move(out)}};
    }
    // A value of none of the types above is written as null, which valueOf reads back as a default
    // JSONValue.
    return nullptr;
}

// The reverse of jsonOf, going down through nested arrays and objects. It has no way to report an
// error: a shape it doesn't know gives a default JSONValue, so only data written by jsonOf is sure
// to come back whole.
JSONValue valueOf(const Json& json) {
    if (json.is_boolean()) return JSONValue(jsonreading::flagValue(json, ""));
    if (json.is_number()) return JSONValue(jsonreading::numberValue(json, ""));
    if (json.is_string()) return JSONValue(jsonreading::textValue(json, ""));
    if (json.is_array()) {
        JSONValue::Array array;
        for (const auto& item : json) array.push_back(valueOf(item));
        return JSONValue(std::move(array));
    }
    // The key is tested with contains first because operator[] on a const Json requires the key to
    // exist. An object without an "object" array isn't one that jsonOf writes and falls through to
    // the default value.
    if (json.is_object() && json.contains("object") && json["object"].is_array()) {
        JSONValue::Object object;
        for (const auto& pair : json["object"]) {
            // An element that isn't a two-element array starting with a string is passed over, and
            // the pairs around it are kept in their order.
            if (pair.is_array() && pair.size() == 2 && pair[0].is_string())
                object.emplace_back(jsonreading::textValue(pair[0], ""), valueOf(pair[1]));
        }
        return JSONValue(std::move(object));
    }
    return JSONValue();
}

// A value to read into: paths have no empty form of their own.
template <typename T>
T blank() {
    // FieldAccessPath gets a placeholder with empty names, which get replaces once it has read a
    // real path.
    if constexpr (std::is_same_v<T, FieldAccessPath>) {
        return FieldAccessPath::field({});
    } else if constexpr (requires(T t) {
                             t.first;
                             t.second;
                         }) {
        // Built member by member, since a pair that holds a path can't be made with T{} either.
        // The recursion also covers pairs inside pairs.
        return T{blank<typename T::first_type>(), blank<typename T::second_type>()};
    } else {
        return T{};
    }
}

// --- The two directions ---------------------------------------------------------

// Writes each member it is shown.
class Writer {
public:
    // Starts as an object and not as null, so a record whose optional members are all empty is
    // still written as {}.
    Json json = Json::object();

    // An empty optional leaves its key out altogether, and Reader turns the missing key back into
    // an empty optional. Writing the same key twice replaces the first value, so the keys of one
    // object must differ.
    template <typename T>
    void operator()(const char* key, const T& value) {
        if constexpr (isOptional<T>::value) {
            if (value) json[key] = put(*value);
        } else {
            json[key] = put(value);
        }
    }

    // Writing makes no difference between old and new members. This exists so that one description
    // can call later in both directions; only Reader treats such a member differently.
    template <typename T>
    void later(const char* key, const T& value) {
        (*this)(key, value);
    }

    // Defined below the record descriptions, as its last branch calls describe for the record
    // types.
    template <typename T>
    static Json put(const T& value);

private:
    // Picks out std::optional at compile time: the general case is false and the partial
    // specialization below it is true, whatever the optional holds.
    template <typename T>
    struct isOptional : std::false_type {};
    template <typename T>
    struct isOptional<std::optional<T>> : std::true_type {};
};

// Reads each member it is shown; the first failure is kept by `in`.
class Reader {
public:
    // Holds the decoder by reference, so the decoder must outlive the Reader. Several members can
    // be read in a row without checks in between, as long as the caller tests the decoder's ok()
    // before it uses the result.
    explicit Reader(KeyedDecoder& decoder) : in(decoder) {}
    // Public because the description of SubField reports a failure of its own through it.
    KeyedDecoder& in;

    // Picks one of three ways by the member's type. An optional may be missing and is then
    // emptied, Bytes may be missing and are then empty, and everything else is asked for with
    // member(), which leaves the value untouched when it gives nothing back.
    template <typename T>
    void operator()(const char* key, T& value) {
        if constexpr (isOptional<T>::value) {
            const Json* member = in.optionalMember(key);
            if (!member) {
                value.reset();
                return;
            }
            // Read into a separate value first, because get fills an existing object and the
            // optional may hold none yet. blank supplies one even for types without a default
            // constructor.
            auto inner = blank<typename T::value_type>();
            get(*member, in.pathOf(key), inner);
            value = std::move(inner);
        } else if constexpr (std::is_same_v<T, Bytes>) {
            // Bytes are read from their base64 member directly by the decoder. An optional<Bytes>
            // takes the branch above instead and reaches get, which has to wrap the value for the
            // same decoder call.
            value = in.optionalData(key).value_or(Bytes());
        } else {
            const Json* member = in.member(key);
            if (member) get(*member, in.pathOf(key), value);
        }
    }

    // A member added after forms were first saved: a form saved without it
    // keeps the default instead of failing to read.
    template <typename T>
    void later(const char* key, T& value) {
        // The member's own type is handed to get, which has no branch for std::optional. An
        // optional member therefore belongs to the plain call above, which already accepts a
        // missing key.
        if (const Json* member = in.optionalMember(key)) get(*member, in.pathOf(key), value);
    }

    // Fills value from json. A failure is passed to the decoder with the path of the value, such
    // as "fields.2.base", and value may then be half read, so callers must look at ok() before
    // they keep it.
    template <typename T>
    void get(const Json& json, const std::string& path, T& value);

private:
    template <typename T>
    struct isOptional : std::false_type {};
    template <typename T>
    struct isOptional<std::optional<T>> : std::true_type {};
};

// --- Records: one description each ------------------------------------------------

template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, Choice> {
    c("key", v.key);
    c("value", v.value);
}
// These overloads are told apart by the requires clause. remove_const_t lets one description match
// both the const record a Writer gets and the changeable one a Reader gets, so a key can't be
// written under one name and read under another.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, FieldDescription> {
    c("type", v.type);
    c("text", v.text);
}
// Stored as the "base" object of each field. Every member here uses the plain call, so an
// attribute added later should go through c.later, or forms saved before it would fail to read
// unless its type is an optional or Bytes.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, FieldBase> {
    c("displayName", v.displayName);
    c("linkName", v.linkName);
    c("description", v.description);
    c("required", v.fieldRequired);
    c("disabled", v.isDisabled);
    c("readOnly", v.isReadOnly);
    c("hidden", v.isHidden);
    c("pii", v.isPii);
    c("column", v.fieldColumn);
    c("errorMessage", v.errorMessage);
    c("onUserInput", v.onUserInputExists);
    c("formula", v.formulaExists);
    c("dynamicPicklist", v.dynamicPicklistExists);
}
// The last two members may be missing from a saved form and then keep what UserInputProperties
// starts with; the first three follow the plain rules of the member call.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, UserInputProperties> {
    c("scannerType", v.scannerType);
    c("manualInputDisabled", v.isManualInputDisabled);
    c("scanOnLoad", v.scanOnLoad);
    c.later("previewEnabled", v.isPreviewEnabled);
    c.later("previewTime", v.previewTime);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, AllowedHours> {
    c("start", v.start);
    c("end", v.end);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, RichTextFontFamily> {
    c("name", v.displayName);
    c("value", v.value);
}
// A form that holds only "allowImages" and "allowTables" still reads: the three lists keep the
// defaults of RichTextEditorProperties. A list that is present replaces its default completely,
// since get clears a list before it fills it.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, RichTextEditorProperties> {
    c("allowImages", v.allowImages);
    c("allowTables", v.allowTables);
    c.later("tools", v.tools);
    c.later("fontFamilies", v.fontFamilies);
    c.later("fontSizes", v.fontSizes);
}
// The plain and the later members are mixed, and their order has no meaning, because members are
// found by key. What counts is which call each one uses: only those read with later keep their
// default when the key is missing.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, CameraProperties> {
    c.later("captureTimer", v.isCaptureTimerEnabled);
    c("allowPhotoLibrary", v.allowPhotoLibrary);
    c("captureOnLoad", v.captureOnLoad);
    c("useFrontCamera", v.useFrontCamera);
    c.later("previewDuration", v.previewDuration);
    c.later("preview", v.isPreviewEnabled);
    c.later("previewTimer", v.isPreviewTimerEnabled);
    c.later("submitOnCapture", v.submitOnCapture);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, InlineSettings> {
    c("hasImages", v.hasImages);
    c("hasLongTexts", v.hasLongTexts);
    c("displayedAsDropdown", v.isDisplayedAsDropdown);
    c("itemsPerRowSetting", v.itemsPerRowSetting);
}
// Only "displayField" is read with later. Changing another member to that call would be harmless
// for old forms, while the opposite change would make forms without the key unreadable if the
// member isn't optional.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, LookupSettings> {
    c("isLookupField", v.isLookupField);
    c("isDynamicLookup", v.isDynamicLookup);
    c("allowNewEntries", v.allowNewEntries);
    c("allowNewEntriesText", v.allowNewEntriesText);
    c("referenceFormName", v.referenceFormName);
    c("referenceFormDisplayName", v.referenceFormDisplayName);
    c("referenceApplicationName", v.referenceApplicationName);
    c("referenceEnvironmentAppName", v.referenceEnvironmentAppName);
    c("filterFields", v.filterFields);
    c("enableAdvancedLookupSearch", v.enableAdvancedLookupSearch);
    c("disableCombinedLookupSearch", v.disableCombinedLookupSearch);
    c("fetchedAllChoices", v.fetchedAllChoices);
    c.later("displayField", v.displayField);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, IntegrationDisplayField> {
    c("displayName", v.displayName);
    c("linkName", v.linkName);
    c("kind", v.kind);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, DateFormatInfo> {
    c("dateFormat", v.dateFormat);
    c("timeZone", v.timeZone);
    c("is24HourFormat", v.is24HourFormat);
}
// The key names are part of the saved format. Renaming a member in C++ changes nothing in it, but
// renaming a key makes earlier forms lose that member or fail to read.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, ARModel> {
    c("id", v.id);
    c("name", v.name);
    c("fileURL", v.fileURL);
    c.later("thumbnailFilePath", v.thumbnailFilePath);
    c.later("markerFilePaths", v.markerFilePaths);
}
// "models" nests a list of records: put and get go through the list and call describe again for
// each element.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, ARSet> {
    c("name", v.name);
    c("models", v.models);
    c.later("id", v.id);
    c.later("type", v.type);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, Button> {
    c("displayName", v.displayName);
    c("type", v.type);
    c("linkName", v.linkName);
    c("hidden", v.isHidden);
    c("disabled", v.isDisabled);
    c("hasAction", v.hasAction);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, ClientTask> {
    c("type", v.type);
    c("text", v.text);
}

// --- Fields ---------------------------------------------------------------------------

// A field of each kind with no state of its own yet.
std::shared_ptr<FieldProtocol> emptyField(FieldType type) {
    using Maker = std::shared_ptr<FieldProtocol> (*)();
    // One row for each kind that can be read back. The lambdas capture nothing, so they convert to
    // plain function pointers, and a field is made only when its row is chosen. A kind without a
    // row gives nullptr, which readField reports as an unknown name, so a new kind needs a row
    // here as well as a name.
    static const std::pair<FieldType, Maker> table[] = {
        {FieldType::singleLine,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<SingleLineField>()); }},
        {FieldType::multiLine,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<MultiLineField>()); }},
        {FieldType::email, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<EmailField>()); }},
        {FieldType::richText,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<RichTextField>()); }},
        {FieldType::number, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<NumberField>()); }},
        {FieldType::decimal, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<DecimalField>()); }},
        {FieldType::percentage,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<PercentField>()); }},
        {FieldType::currency,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<CurrencyField>()); }},
        {FieldType::autoNumber,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<AutoNumberField>()); }},
        {FieldType::date, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<DateField>()); }},
        {FieldType::dateTime,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<DateTimeField>()); }},
        {FieldType::dropdown,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<DropdownField>()); }},
        {FieldType::radio, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<RadioField>()); }},
        {FieldType::multiselect,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<MultiSelectField>()); }},
        {FieldType::checkbox,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<CheckboxField>()); }},
        {FieldType::decisionBox,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<DecisionBox>()); }},
        {FieldType::url, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<UrlField>()); }},
        {FieldType::image, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<ImageField>()); }},
        {FieldType::fileUpload,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<FileUploadField>()); }},
        {FieldType::formula, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<FormulaField>()); }},
        {FieldType::subForm, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<SubFormField>()); }},
        {FieldType::crm, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<CRMField>()); }},
        {FieldType::externalLink,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<ExternalLinkField>()); }},
        {FieldType::notes, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<NotesField>()); }},
        {FieldType::signature,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<SignatureField>()); }},
        {FieldType::usersSingleSelect,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<UserSingleSelectField>()); }},
        {FieldType::phoneNumber,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<PhoneNumberField>()); }},
        {FieldType::section, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<SectionField>()); }},
        {FieldType::name, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<NameField>()); }},
        {FieldType::address, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<AddressField>()); }},
        {FieldType::integration,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<IntegrationField>()); }},
        {FieldType::time, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<TimeField>()); }},
        {FieldType::audio, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<AudioField>()); }},
        {FieldType::video, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<VideoField>()); }},
        {FieldType::password,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<PasswordField>()); }},
        {FieldType::picklist,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<PicklistField>()); }},
        {FieldType::newRadio,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<NewRadioField>()); }},
        {FieldType::usersMultiSelect,
         [] { return std::shared_ptr<FieldProtocol>(std::make_shared<UserMultiSelectField>()); }},
        {FieldType::lumo, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<LumoField>()); }},
        {FieldType::ar, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<ARField>()); }},
        {FieldType::unknown, [] { return std::shared_ptr<FieldProtocol>(std::make_shared<UnknownField>()); }},
    };
    // A linear search, with the first matching row deciding. The table is short and this runs once
    // per field read.
    for (const auto& [kind, maker] : table)
        if (kind == type) return maker();
    return nullptr;
}

// A kind's own state, by the families it belongs to. `F` is FieldProtocol
// or const FieldProtocol, as the coder reads or writes.
template <typename C, typename F>
void describeKind(C& c, F& field) {
    using std::is_const_v;
    // The null pointer passed in serves only to name the type T, as a lambda's template argument
    // is awkward to spell out. Target is const when F is const, so a Writer gets read-only access.
    // The pointer form of dynamic_cast yields nullptr for a field of another family, which skips
    // the branch.
    const auto as = [&field]<typename T>(T*) {
        using Target = std::conditional_t<is_const_v<F>, const T, T>;
        return dynamic_cast<Target*>(&field);
    };
    // These are separate ifs and not an else chain, so a field that belongs to several families
    // gets the members of each. They all land in the field's one object, beside "kind" and "base".
    // A key may be reused by families that no field shares, as "value" is here and for
    // DecisionBox; within one field the later write would replace the earlier one.
    if (auto* f = as((TextValueField*)nullptr)) c("value", f->value.value);
    if (auto* f = as((SingleLineFieldBase*)nullptr)) {
        c("input", f->inputProperties);
        c("maxCharacters", f->maxCharacters);
    }
    if (auto* f = as((NumericFieldBase*)nullptr)) {
        c("decimalLength", f->decimalLength);
        c("numberFormat", f->numberFormat);
    }
    if (auto* f = as((CurrencyField*)nullptr)) {
        c("currencyDisplayText", f->currencyDisplayText);
        c("currencySymbol", f->currencySymbol);
    }
    if (auto* f = as((MultiLineField*)nullptr)) c("input", f->inputProperties);
    if (auto* f = as((RichTextField*)nullptr)) {
        c("input", f->inputProperties);
        c("editor", f->editorProperties);
    }
    if (auto* f = as((DateField*)nullptr)) c("allowedDays", f->allowedDays);
    if (auto* f = as((DateTimeField*)nullptr)) {
        c("allowedDays", f->allowedDays);
        c("timeFormat", f->timeFormat);
        c("minuteInterval", f->minuteInterval);
        c("allowedHours", f->allowedHours);
    }
    if (auto* f = as((TimeField*)nullptr)) {
        c("timeFormat", f->timeFormat);
        c("minuteInterval", f->minuteInterval);
        c("allowedHours", f->allowedHours);
    }
    // A Lumo field carries another field's kind and state inside its own, so both directions must
    // treat it as an ordinary member set and leave the nesting to put and get.
    if (auto* f = as((LumoField*)nullptr)) {
        c("baseFieldType", f->baseFieldType);
        c("dependentFields", f->dependentFields);
        c("isCustomLumoField", f->isCustomLumoField);
        c("innerField", f->innerField);
        c("dateFormatInfo", f->dateFormatInfo);
    }
    if (auto* f = as((DecisionBox*)nullptr)) c("value", f->value.value);
    // The selection is saved beside the list of choices and not as a position in it, so reading
    // doesn't need the two to agree or to come in a fixed order.
    if (auto* f = as((SingleSelectChoiceFieldBase*)nullptr)) {
        c("choices", f->value.choices);
        c("selectedChoice", f->value.selectedChoice);
        c("modifiedChoices", f->value.modifiedChoices);
        c("existingChoicesCleared", f->value.existingChoicesCleared);
        c("allowOther", f->allowOther);
        c("lookup", f->lookup);
    }
    if (auto* f = as((MultiSelectChoiceFieldBase*)nullptr)) {
        c("choices", f->value.choices);
        c("selectedChoices", f->value.selectedChoices);
        c("modifiedChoices", f->value.modifiedChoices);
        c("existingChoicesCleared", f->value.existingChoicesCleared);
        c("lookup", f->lookup);
    }
    if (auto* f = as((RadioField*)nullptr)) c("inline", f->inlineSettings);
    if (auto* f = as((CheckboxField*)nullptr)) c("inline", f->inlineSettings);
    if (auto* f = as((IntegrationField*)nullptr)) c("displayFields", f->displayFields);
    if (auto* f = as((UrlField*)nullptr)) {
        c("url", f->urlText);
        c("title", f->titleText);
        c("linkNameText", f->linkNameText);
        c("titleRequired", f->isTitleFieldRequired);
        c("linkNameRequired", f->isLinkNameFieldRequired);
        c("input", f->inputProperties);
    }
    if (auto* f = as((PhoneNumberField*)nullptr)) {
        c("number", f->number.value);
        c("callingCodeChoices", f->callingCodeChoices);
        c("selectedCallingCode", f->selectedCallingCode);
        c("allowedCountries", f->allowedCountries);
        c("input", f->inputProperties);
    }
    // Each sub-field is a record of its own. Its description further down also limits which kinds
    // of value it may hold.
    if (auto* f = as((CompositeFieldBase*)nullptr)) {
        c("input", f->inputProperties);
        c("subFields", f->subFieldList);
    }
    if (auto* f = as((AddressField*)nullptr)) {
        c("latitude", f->latitude);
        c("longitude", f->longitude);
        c("latitudeLinkName", f->latitudeLinkName);
        c("longitudeLinkName", f->longitudeLinkName);
        c("captureLocation", f->captureLocation);
        c("captureCoordinates", f->captureCoordinates);
        c("showMap", f->showMap);
        c("locationEnabled", f->locationEnabled);
        c("retainsCoordinates", f->retainsCoordinates);
    }
    if (auto* f = as((MediaFieldBase*)nullptr)) {
        c("fileData", f->value.fileData);
        c("fileName", f->value.fileName);
        c("sourcePath", f->value.sourcePath);
    }
    if (auto* f = as((AudioField*)nullptr)) c("maximumDurationSeconds", f->maximumDurationSeconds);
    if (auto* f = as((VideoField*)nullptr)) c("maximumDurationSeconds", f->maximumDurationSeconds);
    if (auto* f = as((ImageField*)nullptr)) {
        c("fileData", f->value.fileData);
        c("fileName", f->value.fileName);
        c("sourcePath", f->value.sourcePath);
        c("thumbnailData", f->value.thumbnailData);
        c("url", f->urlText);
        c("title", f->titleText);
        c("linkNameText", f->linkNameText);
        c("titleRequired", f->isTitleFieldRequired);
        c("linkNameRequired", f->isLinkNameFieldRequired);
        c("camera", f->cameraProperties);
        c("imageDimension", f->imageDimension);
        c("inputType", f->inputType);
        c("annotateEnabled", f->isAnnotateEnabled);
        c("customOCRModels", f->customOCRModels);
    }
    if (auto* f = as((CRMField*)nullptr)) {
        c("moduleType", f->moduleType);
        c("formCompId", f->formCompId);
        c("value", f->value);
        c("fetchedValues", f->fetchedValues);
    }
    if (auto* f = as((ARField*)nullptr)) {
        c("shouldAnnotate", f->shouldAnnotate);
        c("arLibrary", f->arLibrary);
        c("input", f->inputProperties);
        c("model", f->value.model);
        c("annotation", f->value.annotation);
        // "saturation" is the plain value alone, while the flag and the sets next to it have their
        // own keys. Those two may be missing, and the field made by emptyField then keeps its
        // defaults for them.
        c("saturation", f->value.saturation.value);
        c.later("saturated", f->value.saturation.isSaturated);
        c.later("saturationSets", f->value.saturation.sets);
    }
    if (auto* f = as((SectionField*)nullptr)) c("headerEnabled", f->isHeaderEnabled);
}

template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, SubField> {
    c("type", v.type);
    c("displayName", v.displayName);
    c("linkName", v.linkName);
    c("hidden", v.isHidden);
    c("shouldShow", v.shouldShow);
    c("disabled", v.isDisabled);
    // A text or a single choice, as a coded value.
    if constexpr (std::is_same_v<C, Writer>) {
        // fieldValue() gives the sub-field's value as the general FieldValue, which put writes
        // through ValueAsset. The reading side has to undo this by hand, because a FieldValue can
        // hold types that a sub-field can't.
        c("value", v.fieldValue());
    } else {
        // Read into a general value first and then narrowed to one of the two accepted types. With
        // another type v.value stays as it was and the read fails.
        FieldValue value;
        c("value", value);
        if (auto* text = std::get_if<TextFieldValue>(&value)) {
            v.value = *text;
        } else if (auto* choice = std::get_if<SingleSelectChoiceFieldValue>(&value)) {
            v.value = *choice;
        } else if (c.in.ok()) {
            // Reported only if the read itself worked. After a failed read, value is still the
            // default one and says nothing about the saved data.
            c.in.fail(DecodingError::Kind::dataCorrupted, "value",
                      "a sub-field holds a text or a single choice");
        }
    }
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, CRMFieldValue> {
    c("displayText", v.displayText);
    c("id", v.id);
    c("keyvaluePairs", v.keyvaluePairs);
    c("moduleType", v.moduleType);
}
// "title" and "camera" may be missing from a saved tag; the text and the three coordinates are
// read with the plain call.
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, ARTag> {
    c("id", v.id);
    c("text", v.text);
    c("x", v.x);
    c("y", v.y);
    c("z", v.z);
    c.later("title", v.title);
    c.later("camera", v.camera);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, ARTagCamera> {
    c("position", v.position);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, ARPosition> {
    c("x", v.x);
    c("y", v.y);
    c("z", v.z);
}
template <typename C, typename V>
void describe(C& c, V& v) requires std::is_same_v<std::remove_const_t<V>, SubFormEntry> {
    c("entryId", v.entryId);
    c("values", v.values);
    c("hidden", v.hidden);
    c("disabled", v.disabled);
}

// --- Generic put and get ----------------------------------------------------------

template <typename T>
Json Writer::put(const T& value) {
    // The branches run from the special to the general, and the order matters. std::string also
    // has a value_type and begin(), so without this test first it would be taken for a list and
    // split into characters. In the same way maps must be tested before lists, which they also
    // resemble.
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                  std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        // An enumeration is saved as its number. The order of its cases is therefore part of the
        // saved format: a case inserted in the middle would give old numbers a new meaning, while
        // one added at the end leaves them alone.
        return static_cast<int>(value);
    } else if constexpr (std::is_same_v<T, Bytes>) {
        return Foundation::encodeData(value);
    } else if constexpr (std::is_same_v<T, FieldValue>) {
        return ValueAsset{value}.toJSON();
    } else if constexpr (std::is_same_v<T, JSONValue>) {
        return jsonOf(value);
    } else if constexpr (std::is_same_v<T, FieldPtr>) {
        // A null pointer is written as null and not left out, so the key or list position stays,
        // and get turns it back into a null pointer.
        return value ? writeField(*value) : Json(nullptr);
    } else if constexpr (std::is_same_v<T, FieldAccessPath>) {
        // Writes the path's kind and only the names that kind uses. Reader::get asks for the same
        // names under the same keys, so the two branches must change together.
        Writer w;
        w("kind", value.kind());
        if (const auto* p = value.asField()) {
            w("field", p->linkName);
        } else if (const auto* s = value.asSubField()) {
            w("field", s->fieldLinkName);
            w("subField", s->subFieldLinkName);
        } else if (const auto* r = value.asSubFormField()) {
            w("subForm", r->subFormLinkName);
            w("entry", r->entryId);
            w("field", r->fieldLinkName);
        } else if (const auto* q = value.asSubFormSubField()) {
            w("field", q->fieldLinkName);
            w("subForm", q->subFormLinkName);
            w("entry", q->entryId);
            w("subField", q->subFieldLinkName);
        }
        return w.json;
    } else if constexpr (requires {
                             typename T::value_type;
                             typename T::key_type;
                         }) {
        // Maps keyed by path: pairs in the order of their coded paths, so
        // the same form always writes the same text.
        Json out = Json::array();
        // A path is coded as an object and JSON keys can only be text, so a map becomes an array
        // of objects, each with a "path" and a "value".
        for (const auto& [key, item] : value) out.push_back(Json{{"path", put(key)}, {"value", put(item)}});
        std::sort(out.begin(), out.end(),
                  [](const Json& a, const Json& b) { return a["path"].dump() < b["path"].dump(); });
        return out;
    } else if constexpr (requires {
                             typename T::value_type;
                             value.begin();
                         }) {
        Json out = Json::array();
        // Elements keep the order in which the container gives them, and reading appends them in
        // that same order.
        for (const auto& item : value) out.push_back(put(item));
        return out;
    } else if constexpr (requires {
                             value.first;
                             value.second;
                         }) {
        // Json::array is needed here: for a pair of pairs such as (("a", 1), ("b", 2)), the
        // library would take the bare braces for an object with the keys a and b.
        return Json::array({put(value.first), put(value.second)});
    } else {
        // A type that fits no branch above is a record with a describe overload. It gets a Writer
        // of its own, so its keys sit in a nested object and can't collide with those of the outer
        // one.
        Writer w;
        describe(w, value);
        return w.json;
    }
}

template <typename T>
void Reader::get(const Json& json, const std::string& path, T& value) {
    // Returns nothing, so branches can write "return mismatch(...)" to report and leave in one
    // step. The value keeps what it held before.
    const auto mismatch = [&](const char* type) {
        in.fail(Foundation::makeDecodingError(DecodingError::Kind::typeMismatch, path,
                                              std::string("expected ") + type));
    };
    if constexpr (std::is_same_v<T, std::string>) {
        if (json.is_string())
            value = jsonreading::textValue(json, path);
        else
            mismatch("a string");
    } else if constexpr (std::is_same_v<T, bool>) {
        if (json.is_boolean())
            value = jsonreading::flagValue(json, path);
        else
            mismatch("a Boolean");
    } else if constexpr (std::is_same_v<T, int>) {
        const auto raw = jsonreading::wholeNumber(json);
        // Checked before the conversion, so a number too large for int is refused and not cut
        // down. 2147483647 is read, while 2147483648 is a type mismatch.
        if (!raw || *raw < std::numeric_limits<int>::min() || *raw > std::numeric_limits<int>::max())
            return mismatch("an integer");
        value = int(*raw);
    } else if constexpr (std::is_same_v<T, double>) {
        if (json.is_number())
            value = jsonreading::numberValue(json, path);
        else
            mismatch("a number");
    } else if constexpr (std::is_enum_v<T>) {
        const auto whole = jsonreading::wholeNumber(json);
        // Two different failures: something that isn't a whole number has the wrong type, while a
        // whole number outside the cases is corrupted data. For DescriptionType, "2" in quotes is
        // the first kind and the number 3 the second.
        if (!whole) return mismatch("an integer");
        const auto raw = *whole;
        if (raw < 0 || raw >= caseCount<T>()) {
            in.fail(Foundation::makeDecodingError(DecodingError::Kind::dataCorrupted, path,
                                                  "no case has the raw value " + std::to_string(raw)));
            return;
        }
        value = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, Bytes>) {
        // The decoder reads base64 only as a member; it keeps a reference, so
        // the wrapping object lives here.
        const Json holder{{"data", json}};
        KeyedDecoder wrapper(holder, path);
        value = wrapper.optionalData("data").value_or(Bytes());
        // The wrapper is a decoder of its own, so its error has to be passed on by hand or the
        // bytes would silently come back empty.
        if (!wrapper.ok()) in.fail(wrapper.error());
    } else if constexpr (std::is_same_v<T, FieldValue>) {
        // ValueAsset does the whole reading and hands back either the value or an error, which is
        // passed on as it is.
        auto asset = ValueAsset::fromJSON(json, path);
        if (asset)
            value = asset->value;
        else
            in.fail(asset.error());
    } else if constexpr (std::is_same_v<T, JSONValue>) {
        value = valueOf(json);
    } else if constexpr (std::is_same_v<T, FieldPtr>) {
        // The counterpart of the null that put writes for an empty pointer. It is handled before
        // readField, which expects an object with a "kind".
        if (json.is_null()) {
            value = nullptr;
            return;
        }
        Base::Error error;
        value = readField(json, path, error);
        // readField sets the error only when it fails, so a set error is the sign of failure. Its
        // path was built from the one given, so it still points at the place inside the nested
        // field.
        if (error) in.fail(error);
    } else if constexpr (std::is_same_v<T, FieldAccessPath>) {
        KeyedDecoder d(json, path);
        Reader r(d);
        FieldAccessPath::Kind kind = FieldAccessPath::Kind::field;
        std::string field, subField, subForm, entry;
        // Read as a bare integer with its limits checked here, because caseCount has no entry for
        // the path kinds. The four kinds have the numbers 0 to 3, the same ones put writes through
        // the enumeration branch.
        const int raw = d.integer("kind");
        if (d.ok() && (raw < 0 || raw > 3))
            d.fail(DecodingError::Kind::dataCorrupted, "kind", "no path kind " + std::to_string(raw));
        kind = static_cast<FieldAccessPath::Kind>(raw);
        r("field", field);
        // Only the names that belong to the kind are asked for, since a missing one counts as a
        // failure. "field" is part of all four kinds and is read above without a condition.
        if (kind == FieldAccessPath::Kind::subField || kind == FieldAccessPath::Kind::subFormSubField)
            r("subField", subField);
        if (kind == FieldAccessPath::Kind::subFormField || kind == FieldAccessPath::Kind::subFormSubField) {
            r("subForm", subForm);
            r("entry", entry);
        }
        // The makers take their names in different orders: subFormField wants the sub-form and
        // entry before the field, subFormSubField wants the field first. All the arguments are
        // strings, so a swap would compile and quietly build another path.
        switch (kind) {
            case FieldAccessPath::Kind::field:
                value = FieldAccessPath::field(field);
                break;
            case FieldAccessPath::Kind::subField:
                value = FieldAccessPath::subField(field, subField);
                break;
            case FieldAccessPath::Kind::subFormField:
                value = FieldAccessPath::subFormField(subForm, entry, field);
                break;
            case FieldAccessPath::Kind::subFormSubField:
                value = FieldAccessPath::subFormSubField(field, subForm, entry, subField);
                break;
        }
        // d collects the failures of this path alone; without this step the outer decoder would
        // not learn of them.
        if (!d.ok()) in.fail(d.error());
    } else if constexpr (requires {
                             typename T::value_type;
                             typename T::key_type;
                         }) {
        if (!json.is_array()) return mismatch("an array");
        value.clear();
        // Stops at the first failure. The map may then be partly filled, which is acceptable
        // because the readers above drop their result once a failure is recorded.
        for (std::size_t i = 0; i < json.size() && in.ok(); ++i) {
            // The position goes into the path, so an error in the third entry of "values" is
            // reported under "values.2".
            KeyedDecoder d(json[i], path + "." + std::to_string(i));
            Reader r(d);
            // Key and item are read in full before they are stored, because a map's key can't be
            // changed once it is inside. With a standard map, emplace keeps the first of two
            // entries that have the same path.
            auto key = blank<typename T::key_type>();
            auto item = blank<typename T::mapped_type>();
            r("path", key);
            r("value", item);
            if (!d.ok())
                in.fail(d.error());
            else
                value.emplace(std::move(key), std::move(item));
        }
    } else if constexpr (requires {
                             typename T::value_type;
                             value.push_back(std::declval<typename T::value_type>());
                         }) {
        if (!json.is_array()) return mismatch("an array");
        // Cleared first, so the saved list replaces the defaults of the object being filled and
        // isn't added to them.
        value.clear();
        for (std::size_t i = 0; i < json.size() && in.ok(); ++i) {
            // A fresh element for every round, so a member missing from one element can't take
            // over the value of the one before.
            auto item = blank<typename T::value_type>();
            get(json[i], path + "." + std::to_string(i), item);
            value.push_back(std::move(item));
        }
    } else if constexpr (requires {
                             value.first;
                             value.second;
                         }) {
        // The size is checked before the two positions are used, since indexing a const Json array
        // beyond its end is undefined.
        if (!json.is_array() || json.size() != 2) return mismatch("a pair");
        get(json[0], path + ".0", value.first);
        get(json[1], path + ".1", value.second);
    } else {
        // The decoder starts at this record's path, so the errors it makes already carry the full
        // path and can be passed to the outer decoder unchanged.
        KeyedDecoder d(json, path);
        Reader r(d);
        describe(r, value);
        if (!d.ok()) in.fail(d.error());
    }
}

// Writes the members in the layout readField expects: the kind's name, the common attributes under
// "base", then the kind's own members side by side with them.
Json writeField(const FieldProtocol& field) {
    Writer w;
    // The name is turned into a std::string because that is the one type put writes as text; a
    // string_view would be taken for a list of characters. Saving a name and not a number keeps
    // saved fields readable when the order of the kinds changes.
    w("kind", std::string(fieldTypeName(field.fieldType())));
    w("base", field.base());
    describeKind(w, field);
    // Kept out of describeKind because the two directions differ: writing reads the columns and
    // rows through fields() and getEntries(), while reading must hand them over through setFields
    // and appendEntry. The keys are thus listed twice and must match those in readField.
    if (const auto* sub = dynamic_cast<const SubFormField*>(&field)) {
        w("allowAddRow", sub->allowAddRow);
        w("allowDeleteRow", sub->allowDeleteRow);
        w("onAddRowExists", sub->onAddRowExists);
        w("onDeleteRowExists", sub->onDeleteRowExists);
        w("maximumRows", sub->maximumRows);
        w("customSortEnabled", sub->isCustomSortEnabled);
        w("viewType", sub->viewType);
        w("hiddenOnLoad", sub->hiddenOnLoad);
        // Each column is a FieldPtr, so this comes back to writeField for every one of them.
        w("fields", sub->fields());
        w("entries", sub->getEntries());
    }
    return w.json;
}

// Returns the field, or nullptr with error set. The kind has to be known first, as it decides
// which class to make; the rest then fills that empty field in place. On success error isn't
// touched, so the caller should pass in an empty one.
FieldPtr readField(const Json& json, const std::string& path, Base::Error& error) {
    KeyedDecoder in(json, path);
    Reader r(in);
    const std::string kindName = in.string("kind");
    std::shared_ptr<FieldProtocol> field;
    if (in.ok()) {
        // Two ways to fail with the same message: the name belongs to no kind, or emptyField has
        // no row for the kind.
        const auto kind = fieldTypeNamed(kindName);
        if (kind) field = emptyField(*kind);
        if (!field)
            in.fail(DecodingError::Kind::dataCorrupted, "kind",
                    "no field kind is named \"" + kindName + "\"");
    }
    if (field) {
        // Runs all reads without stopping in between, and the one check at the end decides whether
        // the field is kept.
        r("base", field->mutableBase());
        describeKind(r, *field);
        if (auto* sub = dynamic_cast<SubFormField*>(field.get())) {
            r("allowAddRow", sub->allowAddRow);
            r("allowDeleteRow", sub->allowDeleteRow);
            r("onAddRowExists", sub->onAddRowExists);
            r("onDeleteRowExists", sub->onDeleteRowExists);
            r("maximumRows", sub->maximumRows);
            r("customSortEnabled", sub->isCustomSortEnabled);
            r("viewType", sub->viewType);
            r("hiddenOnLoad", sub->hiddenOnLoad);
            // Columns and rows are read into local lists, as the sub-form takes them over through
            // its methods. The columns are in place before the first row is added, and the rows
            // are appended one by one in their saved order.
            std::vector<FieldPtr> fields;
            r("fields", fields);
            sub->setFields(std::move(fields));
            std::vector<SubFormEntry> entries;
            r("entries", entries);
            for (auto& entry : entries) sub->appendEntry(std::move(entry));
        }
    }
    // A field that is only half read never leaves this function: it is released here and the
    // caller gets the error alone.
    if (!in.ok()) {
        error = in.error();
        return nullptr;
    }
    return field;
}

// --- The form --------------------------------------------------------------------------

template <typename C, typename V>
void describeForm(C& c, V& form) {
    // Covers the settings but not the fields. Reading needs the fields earlier, to construct the
    // form with them, so both callers handle the "fields" key themselves, in the same object.
    c("linkName", form.linkName);
    c("displayName", form.displayName);
    c("appLinkName", form.appLinkName);
    c("appOwnerName", form.appOwnerName);
    c("buttons", form.buttons);
    c("dateFormat", form.dateFormat);
    c("timeZone", form.timeZoneString);
    c("is24HourFormat", form.is24HourFormat);
    c("accessType", form.accessType);
    c("isStateless", form.isStateless);
    c("appliedDraftId", form.appliedDraftId);
    c("successMessage", form.successMessage);
    c("cardScannerEnabled", form.isCardScannerEnabled);
    c("draftsEnabled", form.isDraftsEnabled);
    c("offlineExcluded", form.isOfflineExcluded);
    c("captcha", form.captcha);
    c("nextOpenUrl", form.nextOpenUrl);
    c("clientTasks", form.clientTasks);
    c("alertText", form.alertText);
    c("alertMessages", form.alertMessages);
    c("shouldReloadForm", form.shouldReloadForm);
    c("openUrlQueryString", form.openUrlQueryString);
    c("isOffline", form.isOffline);
    c("standardOCRFields", form.standardOCRFields);
}

}  // namespace

Json FormEncoderItem::toJSON() const {
    Writer w;
    describeForm(w, form);
    // Must come before w.json is moved into the item below, or the saved form would lack its
    // fields.
    w("fields", form.fields());
    Writer item;
    // Set directly and not through the member call, because the form has been coded already and
    // put has no way to code a Form.
    item.json["form"] = std::move(w.json);
    item("viewLinkName", viewLinkName);
    item("recordLinkId", recordLinkId);
    item("clientData", clientData);
    return item.json;
}

// Reads the form with a decoder of its own inside the item's decoder. Both refer to json without
// copying it, so json must stay alive during the call. The result is either a complete item or the
// error, never a partly read item.
Base::Expected<FormEncoderItem, Base::Error> FormEncoderItem::fromJSON(const Json& json, std::string path) {
    KeyedDecoder in(json, path);
    Reader r(in);
    FormEncoderItem item;
    // When "form" is missing, member() gives null, the block is skipped and the check at the end
    // turns the failure into the returned error.
    if (const Json* formJSON = in.member("form")) {
        KeyedDecoder f(*formJSON, in.pathOf("form"));
        Reader fr(f);
        std::vector<FieldPtr> fields;
        fr("fields", fields);
        // The form is built from its fields and the settings are filled in afterwards. If the list
        // failed to read, f already holds the error and this form is discarded below.
        Form form(std::move(fields));
        describeForm(fr, form);
        // The form is moved into the item only after both the fields and the settings were read.
        // Otherwise its error goes to the outer decoder, which decides the result.
        if (f.ok())
            item.form = std::move(form);
        else
            in.fail(f.error());
    }
    r("viewLinkName", item.viewLinkName);
    r("recordLinkId", item.recordLinkId);
    r("clientData", item.clientData);
    if (!in.ok()) return Base::makeUnexpected(in.error());
    return item;
}

// Gives the text that decode takes back. Map entries are sorted while writing, so their order in a
// container doesn't alter the text.
std::string FormEncoderItem::encoded() const {
    return Foundation::encodeJSON(toJSON());
}

Base::Expected<FormEncoderItem, Base::Error> FormEncoderItem::decode(std::string_view text) {
    auto json = Foundation::parseJSON(text);
    // Text that isn't valid JSON ends here with the parser's error, before any member is looked
    // at.
    if (!json) return Base::makeUnexpected(json.error());
    // The parsed document lives in this function until the call returns, which the decoders need,
    // as they refer to it. Their paths start from fromJSON's default path.
    return fromJSON(*json);
}

}  // namespace RIRavaRodidirov

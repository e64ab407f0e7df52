#include "RIRavaRodidirov/Form/FormDocument.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/PhoneCodeAssetHelper.h"
#include "RIRavaRodidirov/Form/SubFormField.h"

namespace RIRavaRodidirov {
namespace {

using Json = nlohmann::json;

struct ReadError {
    std::string message;
};

std::string str(const Json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
bool flag(const Json& j, const char* key, bool fallback = false) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
int integer(const Json& j, const char* key, int fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}
std::optional<double> number(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::vector<Choice> choices(const Json& j) {
    std::vector<Choice> out;
    if (auto it = j.find("choices"); it != j.end() && it->is_array())
        for (const auto& c : *it) out.push_back({str(c, "key"), str(c, "value", str(c, "key"))});
    return out;
}

std::optional<Choice> choiceWithKey(const std::vector<Choice>& list, const std::string& key) {
    for (const auto& c : list)
        if (c.key == key) return c;
    return std::nullopt;
}

FieldBase baseOf(const Json& j, std::size_t index) {
    FieldBase base;
    base.linkName = str(j, "linkName");
    if (base.linkName.empty()) throw ReadError{"field " + std::to_string(index) + " has no link name"};
    base.displayName = str(j, "displayName", base.linkName);
    base.fieldRequired = flag(j, "required");
    base.isHidden = flag(j, "hidden");
    base.isDisabled = flag(j, "disabled");
    base.isReadOnly = flag(j, "readOnly");
    base.isPii = flag(j, "pii");
    base.fieldColumn = integer(j, "column", 1);
    if (auto d = j.find("description"); d != j.end() && d->is_object()) {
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

UserInputProperties inputOf(const Json& j) {
    return UserInputProperties{integer(j, "scanner"), flag(j, "manualInputDisabled"), flag(j, "scanOnLoad")};
}

std::vector<WeekDay> daysOf(const Json& j) {
    static const char* kNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                   "thursday", "friday", "saturday"};
    std::vector<WeekDay> out;
    if (auto it = j.find("allowedDays"); it != j.end() && it->is_array())
        for (const auto& d : *it)
            for (int i = 0; i < 7; ++i)
                if (d.is_string() && d.get<std::string>() == kNames[i])
                    out.push_back(static_cast<WeekDay>(i));
    return out;
}

std::optional<AllowedHours> hoursOf(const Json& j) {
    auto it = j.find("allowedHours");
    if (it == j.end() || !it->is_object()) return std::nullopt;
    return AllowedHours{str(*it, "start"), str(*it, "end")};
}

InlineSettings inlineOf(const Json& j) {
    InlineSettings s;
    s.isDisplayedAsDropdown = !j.contains("itemsPerRow");
    s.itemsPerRowSetting = integer(j, "itemsPerRow", 3) - 1;
    return s;
}

LookupSettings lookupOf(const Json& j) {
    LookupSettings s;
    auto it = j.find("lookup");
    if (it == j.end() || !it->is_object()) return s;
    s.isLookupField = true;
    s.referenceFormName = str(*it, "form");
    s.referenceFormDisplayName = str(*it, "formDisplayName");
    s.referenceApplicationName = str(*it, "application");
    s.displayField = str(*it, "displayField");
    s.allowNewEntries = flag(*it, "allowNewEntries");
    if (auto f = it->find("filterFields"); f != it->end() && f->is_array())
        for (const auto& name : *f) s.filterFields.push_back(name.get<std::string>());
    return s;
}

template <typename T>
std::shared_ptr<T> single(const Json& j, FieldBase base) {
    auto f = std::make_shared<T>(std::move(base));
    f->value.choices = choices(j);
    f->value.selectedChoice = choiceWithKey(f->value.choices, str(j, "selected"));
    f->allowOther = flag(j, "allowOther");
    f->lookup = lookupOf(j);
    return f;
}

template <typename T>
std::shared_ptr<T> multi(const Json& j, FieldBase base) {
    auto f = std::make_shared<T>(std::move(base));
    f->value.choices = choices(j);
    if (auto it = j.find("selected"); it != j.end() && it->is_array())
        for (const auto& key : *it)
            if (auto c = choiceWithKey(f->value.choices, key.get<std::string>()))
                f->value.selectedChoices.push_back(*c);
    f->lookup = lookupOf(j);
    return f;
}

template <typename T>
std::shared_ptr<T> text(const Json& j, FieldBase base) {
    return std::make_shared<T>(std::move(base), str(j, "value"));
}

template <typename T>
std::shared_ptr<T> singleLine(const Json& j, FieldBase base) {
    auto f = text<T>(j, std::move(base));
    f->inputProperties = inputOf(j);
    f->maxCharacters = integer(j, "maxCharacters", 255);
    if constexpr (std::is_base_of_v<NumericFieldBase, T>) {
        f->decimalLength = integer(j, "decimalLength");
        f->numberFormat = static_cast<NumberFormatType>(std::clamp(integer(j, "numberFormat"), 0, 5));
    }
    return f;
}

std::vector<SubField> subFieldsOf(const Json& j) {
    static const char* kKinds[] = {"prefix",       "firstName",    "lastName", "suffix",     "addressLine1",
                                   "addressLine2", "districtCity", "state",    "postalCode", "country"};
    std::vector<SubField> out;
    auto it = j.find("subFields");
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& s : *it) {
        SubField sub;
        std::string kind = str(s, "type");
        for (int i = 0; i < 10; ++i)
            if (kind == kKinds[i]) sub.type = static_cast<SubFieldType>(i);
        sub.linkName = str(s, "linkName");
        sub.displayName = str(s, "displayName", sub.linkName);
        sub.isHidden = flag(s, "hidden");
        sub.shouldShow = !sub.isHidden;
        if (s.contains("choices")) {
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

template <typename T>
std::shared_ptr<T> media(const Json& j, FieldBase base) {
    auto f = std::make_shared<T>(std::move(base));
    if (j.contains("sourcePath")) f->value.sourcePath = str(j, "sourcePath");
    if (j.contains("fileName")) f->value.fileName = str(j, "fileName");
    return f;
}

FieldPtr fieldOf(const Json& j, std::size_t index);

// Reads the "fields" member in place: copying it first cost a second walk of the whole tree.
std::vector<FieldPtr> fieldsIn(const Json& owner) {
    std::vector<FieldPtr> out;
    std::set<std::string> names;
    auto list = owner.find("fields");
    if (list == owner.end() || !list->is_array()) return out;
    out.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        FieldPtr f = fieldOf((*list)[i], i);
        if (!names.insert(f->linkName()).second)
            throw ReadError{"the link name \"" + f->linkName() + "\" is repeated"};
        out.push_back(std::move(f));
    }
    return out;
}

FieldPtr fieldOf(const Json& j, std::size_t index) {
    if (!j.is_object()) throw ReadError{"field " + std::to_string(index) + " is not an object"};
    auto kind = fieldTypeNamed(str(j, "type"));
    if (!kind)
        throw ReadError{"field " + std::to_string(index) + " has the unknown kind \"" + str(j, "type") +
                        "\""};
    FieldBase base = baseOf(j, index);
    switch (*kind) {
        case FieldType::singleLine:
            return singleLine<SingleLineField>(j, base);
        case FieldType::email:
            return singleLine<EmailField>(j, base);
        case FieldType::password:
            return singleLine<PasswordField>(j, base);
        case FieldType::number:
            return singleLine<NumberField>(j, base);
        case FieldType::decimal:
            return singleLine<DecimalField>(j, base);
        case FieldType::percentage:
            return singleLine<PercentField>(j, base);
        case FieldType::currency: {
            auto f = singleLine<CurrencyField>(j, base);
            f->currencyDisplayText = str(j, "currencyDisplayText");
            if (j.contains("currencySymbol")) f->currencySymbol = str(j, "currencySymbol");
            return f;
        }
        case FieldType::multiLine: {
            auto f = text<MultiLineField>(j, base);
            f->inputProperties = inputOf(j);
            return f;
        }
        case FieldType::richText:
            return text<RichTextField>(j, base);
        case FieldType::autoNumber:
            return text<AutoNumberField>(j, base);
        case FieldType::formula:
            return text<FormulaField>(j, base);
        case FieldType::externalLink:
            return text<ExternalLinkField>(j, base);
        case FieldType::notes:
            return text<NotesField>(j, base);
        case FieldType::date: {
            auto f = text<DateField>(j, base);
            f->allowedDays = daysOf(j);
            return f;
        }
        case FieldType::dateTime: {
            auto f = text<DateTimeField>(j, base);
            f->allowedDays = daysOf(j);
            f->timeFormat = str(j, "timeFormat", f->timeFormat);
            f->minuteInterval = integer(j, "minuteInterval", 1);
            f->allowedHours = hoursOf(j);
            return f;
        }
        case FieldType::time: {
            auto f = text<TimeField>(j, base);
            f->timeFormat = str(j, "timeFormat", f->timeFormat);
            f->minuteInterval = integer(j, "minuteInterval", 1);
            f->allowedHours = hoursOf(j);
            return f;
        }
        case FieldType::lumo: {
            auto f = text<LumoField>(j, base);
            f->isCustomLumoField = flag(j, "custom");
            if (auto b = fieldTypeNamed(str(j, "baseType"))) f->baseFieldType = *b;
            if (auto inner = j.find("innerField"); inner != j.end()) f->innerField = fieldOf(*inner, index);
            if (auto deps = j.find("dependentFields"); deps != j.end() && deps->is_array())
                for (const auto& d : *deps) f->dependentFields.push_back(d.get<std::string>());
            return f;
        }
        case FieldType::decisionBox:
            return std::make_shared<DecisionBox>(base, flag(j, "value"));
        case FieldType::dropdown:
            return single<DropdownField>(j, base);
        case FieldType::radio: {
            auto f = single<RadioField>(j, base);
            f->inlineSettings = inlineOf(j);
            return f;
        }
        case FieldType::picklist:
            return single<PicklistField>(j, base);
        case FieldType::newRadio:
            return single<NewRadioField>(j, base);
        case FieldType::usersSingleSelect:
            return single<UserSingleSelectField>(j, base);
        case FieldType::integration:
            return single<IntegrationField>(j, base);
        case FieldType::multiselect:
            return multi<MultiSelectField>(j, base);
        case FieldType::checkbox: {
            auto f = multi<CheckboxField>(j, base);
            f->inlineSettings = inlineOf(j);
            return f;
        }
        case FieldType::usersMultiSelect:
            return multi<UserMultiSelectField>(j, base);
        case FieldType::url: {
            auto f = std::make_shared<UrlField>(base);
            f->urlText = str(j, "url");
            f->titleText = str(j, "title");
            f->linkNameText = str(j, "urlLinkName");
            f->isTitleFieldRequired = flag(j, "titleRequired");
            f->isLinkNameFieldRequired = flag(j, "linkNameRequired");
            return f;
        }
        case FieldType::phoneNumber: {
            auto f = std::make_shared<PhoneNumberField>(base);
            f->number.value = str(j, "number");
            f->callingCodeChoices = PhoneCodeAssetHelper::callingCodeChoices();
            for (const auto& c : f->callingCodeChoices)
                if (c.key == str(j, "region")) f->selectedCallingCode = c;
            return f;
        }
        case FieldType::name: {
            auto f = std::make_shared<NameField>(base);
            f->subFieldList = subFieldsOf(j);
            return f;
        }
        case FieldType::address: {
            auto f = std::make_shared<AddressField>(base);
            f->subFieldList = subFieldsOf(j);
            f->latitude = number(j, "latitude");
            f->longitude = number(j, "longitude");
            f->latitudeLinkName = base.linkName + "_latitude";
            f->longitudeLinkName = base.linkName + "_longitude";
            f->captureLocation = f->captureCoordinates = flag(j, "captureLocation");
            f->showMap = flag(j, "showMap");
            return f;
        }
        case FieldType::image: {
            auto f = media<ImageField>(j, base);
            f->inputType = integer(j, "inputType", 1);
            f->urlText = str(j, "url");
            f->cameraProperties.allowPhotoLibrary = flag(j, "allowPhotoLibrary", true);
            f->cameraProperties.captureOnLoad = flag(j, "captureOnLoad");
            f->isAnnotateEnabled = flag(j, "annotate");
            return f;
        }
        case FieldType::fileUpload:
            return media<FileUploadField>(j, base);
        case FieldType::signature:
            return media<SignatureField>(j, base);
        case FieldType::audio: {
            auto f = media<AudioField>(j, base);
            f->maximumDurationSeconds = integer(j, "maxDurationSeconds", 60);
            return f;
        }
        case FieldType::video: {
            auto f = media<VideoField>(j, base);
            f->maximumDurationSeconds = integer(j, "maxDurationSeconds", 60);
            return f;
        }
        case FieldType::crm: {
            auto f = std::make_shared<CRMField>(base);
            f->moduleType = static_cast<ModuleType>(std::clamp(integer(j, "module"), 0, 6));
            if (auto v = j.find("value"); v != j.end() && v->is_object())
                f->value = CRMFieldValue{str(*v, "displayText"), str(*v, "id"), {}, f->moduleType};
            return f;
        }
        case FieldType::ar: {
            auto f = std::make_shared<ARField>(base);
            f->shouldAnnotate = flag(j, "annotate");
            if (auto lib = j.find("library"); lib != j.end() && lib->is_array())
                for (const auto& set : *lib) {
                    ARSet arSet{str(set, "name"), {}};
                    if (auto models = set.find("models"); models != set.end() && models->is_array())
                        for (const auto& m : *models)
                            arSet.models.push_back({str(m, "id"), str(m, "name"), str(m, "url")});
                    f->arLibrary.push_back(std::move(arSet));
                }
            return f;
        }
        case FieldType::subForm: {
            auto f = std::make_shared<SubFormField>(base);
            f->setFields(fieldsIn(j));
            f->allowAddRow = flag(j, "allowAddRow", true);
            f->allowDeleteRow = flag(j, "allowDeleteRow", true);
            f->maximumRows = integer(j, "maximumRows", -1);
            f->onAddRowExists = flag(j, "onAddRow");
            f->onDeleteRowExists = flag(j, "onDeleteRow");
            if (auto rows = j.find("rows"); rows != j.end() && rows->is_array())
                for (const auto& row : *rows) {
                    SubFormEntry entry{str(row, "entryId"), {}, {}, {}};
                    if (auto values = row.find("values"); values != row.end() && values->is_object())
                        for (const auto& [name, value] : values->items()) {
                            FieldPtr def = f->getField(name);
                            if (!def || !value.is_string()) continue;
                            auto input = Form::createInputValue(value.get<std::string>(), *def, std::nullopt);
                            if (auto stored = InputValues::getFieldValue(input))
                                entry.values.emplace(
                                    FieldAccessPath::subFormField(base.linkName, entry.entryId, name),
                                    *stored);
                        }
                    f->appendEntry(std::move(entry));
                }
            return f;
        }
        case FieldType::section: {
            auto f = std::make_shared<SectionField>(base);
            f->isHeaderEnabled = flag(j, "showHeader", true);
            return f;
        }
        case FieldType::unknown:
            return std::make_shared<UnknownField>(base);
    }
    return std::make_shared<UnknownField>(base);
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
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return Base::makeUnexpected(
            Base::makeError<FormDocumentError>("the form document is not a JSON object"));
    try {
        std::vector<Button> buttons;
        if (auto list = j.find("buttons"); list != j.end() && list->is_array())
            for (const auto& b : *list)
                buttons.push_back(Button{str(b, "displayName"), buttonTypeOf(str(b, "type")),
                                         str(b, "linkName"), flag(b, "hidden"), flag(b, "disabled"),
                                         flag(b, "hasAction")});
        Form form(fieldsIn(j), std::move(buttons));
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
    } catch (const Json::exception& error) {
        return Base::makeUnexpected(Base::makeError<FormDocumentError>(error.what()));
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

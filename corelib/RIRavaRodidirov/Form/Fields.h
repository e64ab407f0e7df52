/*
 * Holds the state of form fields and gives other code common ways to read, change and copy it. A
 * field is read through getValue, which wraps its stored value as InputValues, and changed through
 * applyValue, which refuses input of the wrong kind. The protocol classes let code reach shared
 * parts, such as choices, media or input settings, without knowing the concrete type.
 * ClonableField sits between a concrete type and its family base and supplies the copy on which
 * by-name edits of composite fields work. Limits and flags stored here bind only code that looks
 * at them.
 */
#pragma once
// The concrete core field types, one per kind. Kind families share a base
// (text, choice, composite, media); the kind is fixed by each type.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "RIRavaRodidirov/Form/FieldProtocol.h"
#include "RIRavaRodidirov/Form/JSONValue.h"

namespace RIRavaRodidirov {

// Supplies clone() for a concrete field type.
template <typename Derived, typename Base>
class ClonableField : public Base {
public:
    using Base::Base;
    // Derived must be the very class that inherits from this template, or the cast is undefined.
    // The copy goes member by member through Derived's copy constructor, so a new data member is
    // copied without further work, while a member that is a pointer goes on pointing at the same
    // object.
    std::shared_ptr<FieldProtocol> clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

// ---- Text-valued fields -------------------------------------------------

class TextValueField : public FieldProtocol {
public:
    TextFieldValue value;
    InputValues getValue() const override { return value; }

protected:
    TextValueField(FieldType type, FieldBase&& base, std::string text)
        : FieldProtocol(type, std::move(base)), value{std::move(text)} {}
    explicit TextValueField(FieldType type) : FieldProtocol(type) {}
    // Takes only a text input and stores it as it is, with no check of length, format or number
    // syntax, whatever the concrete kind.
    bool applyValue(const InputValues& input) override;
};

class SingleLineFieldProtocol : public UserInputPropertiesProtocol {
public:
    virtual int maximumCharacters() const = 0;
};

class SingleLineFieldBase : public TextValueField, public SingleLineFieldProtocol {
public:
    UserInputProperties inputProperties;
    // A limit for readers of maximumCharacters(); applyValue stores longer texts unshortened.
    int maxCharacters = 255;
    const UserInputProperties& userInputProperties() const override { return inputProperties; }
    int maximumCharacters() const override { return maxCharacters; }

protected:
    using TextValueField::TextValueField;
};

// Numbers stay text, so an unfinished or empty entry can be held and no digits are lost; the two
// members describe the number's form and do not alter the value.
class NumericFieldBase : public SingleLineFieldBase {
public:
    int decimalLength = 0;
    NumberFormatType numberFormat = NumberFormatType::plain;

protected:
    using SingleLineFieldBase::SingleLineFieldBase;
};

// Gives a class its two constructors, both fixing the kind, so a field's class and its type cannot
// disagree. ClonableField without template arguments is the class's own base by its injected name,
// which lets one macro serve text classes with different family bases. The base data is taken by
// value and then moved on, as the family constructors want an rvalue.
#define PLX_FIELD_CTOR(Type, Kind)                       \
    Type() : ClonableField(FieldType::Kind) {}           \
    explicit Type(FieldBase base, std::string text = {}) \
        : ClonableField(FieldType::Kind, std::move(base), std::move(text)) {}

class SingleLineField final : public ClonableField<SingleLineField, SingleLineFieldBase> {
public:
    PLX_FIELD_CTOR(SingleLineField, singleLine)
};
class EmailField final : public ClonableField<EmailField, SingleLineFieldBase> {
public:
    PLX_FIELD_CTOR(EmailField, email)
};
class PasswordField final : public ClonableField<PasswordField, SingleLineFieldBase> {
public:
    PLX_FIELD_CTOR(PasswordField, password)
};
class NumberField final : public ClonableField<NumberField, NumericFieldBase> {
public:
    PLX_FIELD_CTOR(NumberField, number)
};
class DecimalField final : public ClonableField<DecimalField, NumericFieldBase> {
public:
    PLX_FIELD_CTOR(DecimalField, decimal)
};
class PercentField final : public ClonableField<PercentField, NumericFieldBase> {
public:
    PLX_FIELD_CTOR(PercentField, percentage)
};
class CurrencyField final : public ClonableField<CurrencyField, NumericFieldBase> {
public:
    PLX_FIELD_CTOR(CurrencyField, currency)
    std::string currencyDisplayText;
    std::optional<std::string> currencySymbol;
};

// Derives from TextValueField directly, so it has input settings but no character limit, and code
// asking for SingleLineFieldProtocol does not find it.
class MultiLineField final : public ClonableField<MultiLineField, TextValueField>,
                             public UserInputPropertiesProtocol {
public:
    PLX_FIELD_CTOR(MultiLineField, multiLine)
    UserInputProperties inputProperties;
    const UserInputProperties& userInputProperties() const override { return inputProperties; }
};
class RichTextField final : public ClonableField<RichTextField, TextValueField>, public UserInputPropertiesProtocol {
public:
    PLX_FIELD_CTOR(RichTextField, richText)
    UserInputProperties inputProperties;
    RichTextEditorProperties editorProperties;
    const UserInputProperties& userInputProperties() const override { return inputProperties; }
};
class AutoNumberField final : public ClonableField<AutoNumberField, TextValueField> {
public:
    PLX_FIELD_CTOR(AutoNumberField, autoNumber)
};
class FormulaField final : public ClonableField<FormulaField, TextValueField> {
public:
    PLX_FIELD_CTOR(FormulaField, formula)
};
class ExternalLinkField final : public ClonableField<ExternalLinkField, TextValueField> {
public:
    PLX_FIELD_CTOR(ExternalLinkField, externalLink)
};
// Its value text is the designer's HTML.
class NotesField final : public ClonableField<NotesField, TextValueField> {
public:
    PLX_FIELD_CTOR(NotesField, notes)
};

// The date is the text in value, and allowedDays is not consulted when applyValue stores it.
class DateField final : public ClonableField<DateField, TextValueField> {
public:
    PLX_FIELD_CTOR(DateField, date)
    std::vector<WeekDay> allowedDays;
};
class DateTimeField final : public ClonableField<DateTimeField, TextValueField> {
public:
    PLX_FIELD_CTOR(DateTimeField, dateTime)
    std::vector<WeekDay> allowedDays;
    // In the usual date pattern letters this is a two-digit 12-hour clock with seconds and a
    // day-half mark, as in 09:05:30 PM.
    std::string timeFormat = "hh:mm:ss a";
    int minuteInterval = 1;
    std::optional<AllowedHours> allowedHours;
};
// Repeats the clock settings of DateTimeField rather than sharing a base, so a changed default has
// to be made in both; there are no allowed days.
class TimeField final : public ClonableField<TimeField, TextValueField> {
public:
    PLX_FIELD_CTOR(TimeField, time)
    std::string timeFormat = "hh:mm:ss a";
    int minuteInterval = 1;
    std::optional<AllowedHours> allowedHours;
};

// The date format an assistant field carries for its inner field.
struct DateFormatInfo {
    std::string dateFormat;
    std::string timeZone;
    bool is24HourFormat = false;
    bool operator==(const DateFormatInfo&) const = default;
};

// An assistant field; a custom one stands for a field of its base kind and
// carries that field as its inner field.
class LumoField final : public ClonableField<LumoField, TextValueField> {
public:
    PLX_FIELD_CTOR(LumoField, lumo)
    FieldType baseFieldType = FieldType::singleLine;
    std::vector<std::string> dependentFields;
    bool isCustomLumoField = false;
    // Null by default, so test it before use. Cloning the outer field copies the pointer alone, so
    // both copies share one inner field.
    FieldPtr innerField;
    std::optional<DateFormatInfo> dateFormatInfo;
};

#undef PLX_FIELD_CTOR

class DecisionBox final : public ClonableField<DecisionBox, FieldProtocol> {
public:
    DecisionBox() : ClonableField(FieldType::decisionBox) {}
    // Written out because the second argument is a bool, not the text PLX_FIELD_CTOR supplies;
    // without it the box starts off.
    explicit DecisionBox(FieldBase base, bool on = false)
        : ClonableField(FieldType::decisionBox, std::move(base)), value{on} {}
    DecisionFieldValue value;
    InputValues getValue() const override { return value; }

protected:
    bool applyValue(const InputValues& input) override;
};

// ---- Choice fields ------------------------------------------------------

class ChoiceFieldProtocol {
public:
    virtual ~ChoiceFieldProtocol();
    // The pair splits reading from editing: this one works on a const field, while the other hands
    // out the field's own settings, so writes through it change this field at once.
    virtual const LookupSettings& lookupSettings() const = 0;
    virtual LookupSettings& editLookupSettings() = 0;
};

class SingleSelectChoiceFieldProtocol : public ChoiceFieldProtocol {
public:
    // Gives a reference into the field, where getValue gives a copy; it follows later changes and
    // must not outlive the field.
    virtual const SingleSelectChoiceFieldValue& choiceValue() const = 0;
    // An "other" text may be typed in place of a choice.
    virtual bool allowOtherChoice() const = 0;
};

class MultiSelectChoiceFieldProtocol : public ChoiceFieldProtocol {
public:
    virtual const MultiSelectChoiceFieldValue& choiceValue() const = 0;
};

class SingleSelectChoiceFieldBase : public FieldProtocol, public SingleSelectChoiceFieldProtocol {
public:
    SingleSelectChoiceFieldValue value;
    // Only tells whether free text is allowed; applyValue still takes nothing but a
    // SingleSelectChoiceFieldValue.
    bool allowOther = false;
    LookupSettings lookup;
    const LookupSettings& lookupSettings() const override { return lookup; }
    LookupSettings& editLookupSettings() override { return lookup; }
    const SingleSelectChoiceFieldValue& choiceValue() const override { return value; }
    bool allowOtherChoice() const override { return allowOther; }
    InputValues getValue() const override { return value; }

protected:
    SingleSelectChoiceFieldBase(FieldType type, FieldBase&& base) : FieldProtocol(type, std::move(base)) {}
    explicit SingleSelectChoiceFieldBase(FieldType type) : FieldProtocol(type) {}
    bool applyValue(const InputValues& input) override;
};

class MultiSelectChoiceFieldBase : public FieldProtocol, public MultiSelectChoiceFieldProtocol {
public:
    MultiSelectChoiceFieldValue value;
    LookupSettings lookup;
    const LookupSettings& lookupSettings() const override { return lookup; }
    LookupSettings& editLookupSettings() override { return lookup; }
    const MultiSelectChoiceFieldValue& choiceValue() const override { return value; }
    InputValues getValue() const override { return value; }

protected:
    MultiSelectChoiceFieldBase(FieldType type, FieldBase&& base) : FieldProtocol(type, std::move(base)) {}
    explicit MultiSelectChoiceFieldBase(FieldType type) : FieldProtocol(type) {}
    // Replaces the whole value, so choices, selections and the cleared mark come from the input
    // together; selections missing from it are dropped, not merged.
    bool applyValue(const InputValues& input) override;
};

// The counterpart of PLX_FIELD_CTOR for families without a starting text: the value begins with
// its member defaults.
#define PLX_CHOICE_CTOR(Type, Kind)            \
    Type() : ClonableField(FieldType::Kind) {} \
    explicit Type(FieldBase base) : ClonableField(FieldType::Kind, std::move(base)) {}

class DropdownField final : public ClonableField<DropdownField, SingleSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(DropdownField, dropdown)
};
class RadioField final : public ClonableField<RadioField, SingleSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(RadioField, radio)
    InlineSettings inlineSettings;
};
class PicklistField final : public ClonableField<PicklistField, SingleSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(PicklistField, picklist)
};
class NewRadioField final : public ClonableField<NewRadioField, SingleSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(NewRadioField, newRadio)
};
class UserSingleSelectField final : public ClonableField<UserSingleSelectField, SingleSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(UserSingleSelectField, usersSingleSelect)
};
class IntegrationField final : public ClonableField<IntegrationField, SingleSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(IntegrationField, integration)
    std::vector<IntegrationDisplayField> displayFields;
};
class MultiSelectField final : public ClonableField<MultiSelectField, MultiSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(MultiSelectField, multiselect)
};
class CheckboxField final : public ClonableField<CheckboxField, MultiSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(CheckboxField, checkbox)
    InlineSettings inlineSettings;
};
class UserMultiSelectField final : public ClonableField<UserMultiSelectField, MultiSelectChoiceFieldBase> {
public:
    PLX_CHOICE_CTOR(UserMultiSelectField, usersMultiSelect)
};

// ---- URL and phone --------------------------------------------------------

class UrlField final : public ClonableField<UrlField, FieldProtocol>, public UserInputPropertiesProtocol {
public:
    PLX_CHOICE_CTOR(UrlField, url)
    std::string urlText;
    std::string titleText;
    std::string linkNameText;
    // applyValue does not look at these two flags, so an input lacking a required title is still
    // stored.
    bool isTitleFieldRequired = false;
    bool isLinkNameFieldRequired = false;
    UserInputProperties inputProperties;
    const UserInputProperties& userInputProperties() const override { return inputProperties; }
    // The order has to follow LinkInputValue's members: all three are strings, so a swap would
    // compile unnoticed.
    InputValues getValue() const override { return LinkInputValue{urlText, titleText, linkNameText}; }

protected:
    bool applyValue(const InputValues& input) override;
};

// Keeps number and calling code apart. A text input sets only the number, a single-select input
// only the code, and a phone input both.
class PhoneNumberField final : public ClonableField<PhoneNumberField, FieldProtocol>,
                               public UserInputPropertiesProtocol {
public:
    PLX_CHOICE_CTOR(PhoneNumberField, phoneNumber)
    TextFieldValue number;
    ChoiceList callingCodeChoices;
    std::optional<Choice> selectedCallingCode;
    std::optional<std::vector<std::string>> allowedCountries;
    UserInputProperties inputProperties;
    const UserInputProperties& userInputProperties() const override { return inputProperties; }
    // Kind 8: the selected calling code (empty when none) and the number.
    InputValues getValue() const override;

protected:
    bool applyValue(const InputValues& input) override;
};

// ---- Composite fields -----------------------------------------------------

// One input box of a name or address field: a text or a single choice.
struct SubField {
    SubFieldType type = SubFieldType::unknown;
    std::string displayName;
    std::string linkName;
    // The three states are independent, and neither reading nor storing looks at them: a hidden
    // sub-field still appears in getValue and still accepts a value.
    bool isHidden = false;
    bool shouldShow = true;
    bool isDisabled = false;
    // Starts as an empty text. The alternative placed here decides which inputs the sub-field
    // takes, so one meant for choices needs a SingleSelectChoiceFieldValue before any choice is
    // stored.
    std::variant<TextFieldValue, SingleSelectChoiceFieldValue> value;

    const TextFieldValue* textValue() const { return std::get_if<TextFieldValue>(&value); }
    const SingleSelectChoiceFieldValue* choiceValue() const {
        return std::get_if<SingleSelectChoiceFieldValue>(&value);
    }
    FieldValue fieldValue() const;
    bool operator==(const SubField&) const = default;
};

class CompositeFieldProtocol {
public:
    virtual ~CompositeFieldProtocol();
    virtual const std::vector<SubField>& subFields() const = 0;
    // The stored value of one sub-field, or none when there is no such sub-field.
    std::optional<FieldValue> getValue(std::string_view subFieldLinkName) const;
    // A copy with one sub-field's value stored (a text, a single choice, or a
    // composite value naming the sub-field), or null when it does not fit.
    virtual FieldPtr setValue(std::string_view subFieldLinkName, const InputValues& value) const = 0;
};

class CompositeFieldBase : public FieldProtocol, public CompositeFieldProtocol, public UserInputPropertiesProtocol {
public:
    // Link names need to be unique: lookups stop at the first match, so a second sub-field of the
    // same name cannot be reached by name.
    std::vector<SubField> subFieldList;
    UserInputProperties inputProperties;
    const std::vector<SubField>& subFields() const override { return subFieldList; }
    const UserInputProperties& userInputProperties() const override { return inputProperties; }
    // This declaration hides the protocol's getValue(subFieldLinkName), so reading one sub-field
    // by name from a concrete field goes through a CompositeFieldProtocol reference.
    InputValues getValue() const override;
    FieldPtr setValue(std::string_view subFieldLinkName, const InputValues& value) const override;
    // Stores a value into the named sub-field of this (mutable) field.
    bool storeSubFieldValue(std::string_view subFieldLinkName, const InputValues& value);
    // Points into subFieldList, or is null when no name matches; adding or removing sub-fields can
    // make the pointer invalid.
    SubField* subField(std::string_view linkName);

protected:
    CompositeFieldBase(FieldType type, FieldBase&& base) : FieldProtocol(type, std::move(base)) {}
    explicit CompositeFieldBase(FieldType type) : FieldProtocol(type) {}
    // Succeeds when at least one entry is stored, so an accepted input may still have had entries
    // that found no place.
    bool applyValue(const InputValues& input) override;
};

class NameField final : public ClonableField<NameField, CompositeFieldBase> {
public:
    PLX_CHOICE_CTOR(NameField, name)
};

class AddressField final : public ClonableField<AddressField, CompositeFieldBase> {
public:
    PLX_CHOICE_CTOR(AddressField, address)
    // The coordinates are sub-fields too, under their own link names: a text
    // there is the coordinate (an empty one removes it).
    FieldPtr setValue(std::string_view subFieldLinkName, const InputValues& value) const override;
    // Kept outside subFieldList, so subFields() and getValue() do not list the coordinates; none
    // means no coordinate, which differs from 0.
    std::optional<double> latitude;
    std::optional<double> longitude;
    // While this name is empty the coordinate cannot be set by name, as setValue tests for that
    // first.
    std::string latitudeLinkName;
    std::string longitudeLinkName;
    // Both set: the address shows where it lies.
    bool captureLocation = false;
    bool captureCoordinates = false;
    // The address may be picked on a map.
    bool showMap = false;
    // A changed address is looked up to keep its coordinates in step.
    bool locationEnabled = false;
    // Coordinates stay when the address text is cleared.
    bool retainsCoordinates = false;
};

// ---- Media fields ---------------------------------------------------------

class MediaFieldProtocol {
public:
    virtual ~MediaFieldProtocol();
    virtual const MediaFieldValueProtocol& mediaValue() const = 0;
};

// Serves the media kinds that need no more than bytes, file name and path, and accepts only a
// MediaFieldValue; an ImageFieldValue is another alternative and is refused.
class MediaFieldBase : public FieldProtocol, public MediaFieldProtocol {
public:
    MediaFieldValue value;
    const MediaFieldValueProtocol& mediaValue() const override { return value; }
    InputValues getValue() const override { return value; }

protected:
    MediaFieldBase(FieldType type, FieldBase&& base) : FieldProtocol(type, std::move(base)) {}
    explicit MediaFieldBase(FieldType type) : FieldProtocol(type) {}
    bool applyValue(const InputValues& input) override;
};

class FileUploadField final : public ClonableField<FileUploadField, MediaFieldBase> {
public:
    PLX_CHOICE_CTOR(FileUploadField, fileUpload)
};
class SignatureField final : public ClonableField<SignatureField, MediaFieldBase> {
public:
    PLX_CHOICE_CTOR(SignatureField, signature)
};
// MediaFieldValue carries no duration, so applyValue cannot hold a recording to the limit set
// here.
class AudioField final : public ClonableField<AudioField, MediaFieldBase> {
public:
    PLX_CHOICE_CTOR(AudioField, audio)
    int maximumDurationSeconds = 60;
};
class VideoField final : public ClonableField<VideoField, MediaFieldBase> {
public:
    PLX_CHOICE_CTOR(VideoField, video)
    int maximumDurationSeconds = 60;
};

// Stands outside MediaFieldBase because its value is an ImageFieldValue, yet offers the same media
// interface, so it is read like the other media fields.
class ImageField final : public ClonableField<ImageField, FieldProtocol>, public MediaFieldProtocol {
public:
    PLX_CHOICE_CTOR(ImageField, image)
    ImageFieldValue value;
    // A link's edit sets these three texts, with urlText following value.sourcePath. Title and
    // link name are not copied into value, so getValue does not report their change.
    std::string urlText;
    std::string titleText;
    std::string linkNameText;
    bool isTitleFieldRequired = false;
    bool isLinkNameFieldRequired = false;
    CameraProperties cameraProperties;
    ImageDimensionType imageDimension = ImageDimensionType::original;
    ImageInputType inputType = 1;
    bool isAnnotateEnabled = false;
    std::optional<JSONDictionary> customOCRModels;
    const MediaFieldValueProtocol& mediaValue() const override { return value; }
    InputValues getValue() const override { return value; }

protected:
    bool applyValue(const InputValues& input) override;
};

// ---- Other fields ---------------------------------------------------------

class CRMField final : public ClonableField<CRMField, FieldProtocol> {
public:
    PLX_CHOICE_CTOR(CRMField, crm)
    ModuleType moduleType = ModuleType::leads;
    // The form component the field belongs to, which its CRM requests name;
    // none when the form did not say.
    std::optional<int> formCompId;
    std::optional<CRMFieldValue> value;
    // Apart from the chosen value: neither getValue nor applyValue touches this list, but a clone
    // copies it.
    std::vector<CRMFieldValue> fetchedValues;
    // Wraps the optional itself, so a field with nothing chosen gives kind 9 holding none, not
    // kind 11.
    InputValues getValue() const override { return value; }

protected:
    bool applyValue(const InputValues& input) override;
};

class ARField final : public ClonableField<ARField, FieldProtocol>, public UserInputPropertiesProtocol {
public:
    PLX_CHOICE_CTOR(ARField, ar)
    bool shouldAnnotate = false;
    // Belongs to the field, while the sets in value.saturation travel with the value; applyValue
    // replaces the latter and leaves this list as it is.
    std::vector<ARSet> arLibrary;
    UserInputProperties inputProperties;
    ARFieldValue value;
    const UserInputProperties& userInputProperties() const override { return inputProperties; }
    InputValues getValue() const override { return value; }

protected:
    bool applyValue(const InputValues& input) override;
};

// A kind without a value of its own (section, unknown).
class ValuelessField : public FieldProtocol {
public:
    InputValues getValue() const override { return InputValues::none(); }

protected:
    ValuelessField(FieldType type, FieldBase&& base) : FieldProtocol(type, std::move(base)) {}
    explicit ValuelessField(FieldType type) : FieldProtocol(type) {}
    // Refuses even NoInputValue, so what getValue returns cannot be applied back to the same
    // field.
    bool applyValue(const InputValues&) override { return false; }
};

class SectionField final : public ClonableField<SectionField, ValuelessField> {
public:
    PLX_CHOICE_CTOR(SectionField, section)
    // The section shows its title as a header above its fields.
    bool isHeaderEnabled = true;
};
class UnknownField final : public ClonableField<UnknownField, ValuelessField> {
public:
    PLX_CHOICE_CTOR(UnknownField, unknown)
};

#undef PLX_CHOICE_CTOR

}  // namespace RIRavaRodidirov

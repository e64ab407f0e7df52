#pragma once
// A form: its fields and footer buttons in order plus form-level settings.
// Copies are cheap: the field store and its link-name index are shared and
// immutable; replacing a field copies only the store's chunk list and the
// chunk it lands in (FieldList.h), and only while another copy shares them.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Form/FieldList.h"
#include "RIRavaRodidirov/Form/FieldProtocol.h"
#include "RIRavaRodidirov/Form/LinkNameMap.h"
#include "RIRavaRodidirov/OpenUrl.h"

namespace RIRavaRodidirov {

struct Button {
    std::string displayName;
    ButtonType type = ButtonType::submit;
    std::string linkName;
    bool isHidden = false;
    bool isDisabled = false;
    bool hasAction = false;
    bool operator==(const Button&) const = default;
};

// A task the server asks the device to run after a workflow (an open-URL
// task, an alert); kept as its kind and its text.
struct ClientTask {
    std::string type;
    std::string text;
    // The open-URL task this client task carries, if it is one.
    std::optional<OpenUrlTask> openUrlTask;
    bool operator==(const ClientTask&) const = default;
};

// The choices a multi-select's text names, joined by commas: a choice that
// holds a comma itself, written whole, stays one ("Red, Blue" when offered).
std::vector<std::string> chosenTexts(const std::vector<Choice>& choices, std::string_view text);

// What was said of a link's value as it was read into its field.
struct LinkValueNote {
    enum class Kind {
        notANumber,         // refused: no number the field takes (`example` is the format's way)
        misplacedGrouping,  // refused: grouping marks off their places
        ambiguous,          // refused: two conventions read two numbers (`example`)
        tooLong,            // refused: more digits than the field takes (`kept` is the limit)
        cut,                // cut to the field's limits as typing cuts it (`kept` is what was kept)
        notADate,           // refused: no date or time in the field's way of writing (`example`)
        skippedTime,        // refused: a wall clock the device's zone skips (`example`: what it reads then)
        notAChoice,         // left out: texts that name no choice of the field (`given`, joined)
    };
    std::string linkName;
    Kind kind = Kind::notANumber;
    std::string given;
    std::string example;
    std::string kept;
    bool operator==(const LinkValueNote&) const = default;
};

class Form {
public:
    Form();
    explicit Form(std::vector<FieldPtr> fields, std::vector<Button> buttons = {});
    class Builder;

    // Identity and settings.
    std::string linkName;
    std::string displayName;
    std::string appLinkName;
    std::string appOwnerName;
    // One text per form of one application, the same in every copy of it.
    std::string getUniqueID() const;
    std::vector<Button> buttons;
    std::string dateFormat = "dd-MMM-yyyy";
    std::string timeZoneString;
    bool is24HourFormat = false;
    FormAccessType accessType = FormAccessType::newRecord;
    bool isStateless = false;
    std::optional<std::string> appliedDraftId;
    // The key of the write this copy is sent with (WriteKey.h); none for a
    // write no person started.
    std::optional<std::string> writeKey;
    std::string successMessage;
    bool isCardScannerEnabled = false;
    bool isDraftsEnabled = false;
    bool isOfflineExcluded = false;
    std::string captcha;
    std::optional<std::string> nextOpenUrl;
    // What the last workflow left for the device to do or show.
    std::vector<ClientTask> clientTasks;
    std::string alertText;
    std::vector<std::string> alertMessages;
    // A form-level error the server sends instead of a usable form.
    std::string errorMessage;
    // The form-level flag a workflow may set (the form must be reloaded).
    bool shouldReloadForm = false;
    // Kept from the server's answer: the query the form was opened with,
    // whether it came from the offline store, the task to open after a
    // submit, and which fields standard text recognition fills from which.
    std::optional<std::string> openUrlQueryString;
    // What the opened form says beside the fields a link's values were
    // refused by or cut for.
    std::vector<LinkValueNote> linkValueNotes;
    bool isOffline = false;
    std::optional<OpenUrlTask> nextUrlTask;
    std::vector<std::pair<FieldAccessPath, std::vector<FieldAccessPath>>> standardOCRFields;
    FormLayoutType layoutType = FormLayoutType::labelTrailing;
    // Whether the form is filled in only where the device is, and where
    // it was when it loaded.
    bool isLocationRequired = false;
    std::optional<GeoFence> geoFence;
    std::optional<DeviceLocation> deviceLocation;

    // The open-URL tasks among the client tasks, in order.
    std::vector<OpenUrlTask> openUrlTasks() const;

    // Fields.
    std::size_t fieldCount() const { return m_fields->size(); }
    // A snapshot of the fields (it holds the store; later writes to the form
    // do not show through it).
    FieldList fields() const { return FieldList(m_fields); }
    // The field at a position in range, without taking a snapshot.
    const FieldPtr& field(std::size_t index) const { return (*m_fields)[index]; }
    FieldPtr getField(std::string_view linkName) const;
    // The field a path names: the form's field for field and sub-field paths,
    // the sub-form's field definition for row paths; null when absent.
    FieldPtr getField(const FieldAccessPath& path) const;
    std::optional<std::size_t> getIndex(std::string_view linkName) const;
    // How many different link names the fields have: below the field count
    // when a name is repeated (the first field with it is the one found).
    std::size_t linkNameCount() const { return index().size(); }
    // The value of the field at a position; no value when out of range.
    InputValues getValue(std::size_t index) const;
    // Replaces the field at a position; false (nothing changes) for a null
    // field or a position out of range.
    bool setField(FieldPtr field, std::size_t index);
    // Replaces the field with the same link name; false when there is none.
    bool setField(FieldPtr field);
    // The field at a position, to be changed in place, when this form alone
    // holds it (no copy of the form, no snapshot of its fields, nothing else
    // holds the field), so the change shows nowhere else; null otherwise.
    FieldProtocol* fieldHeldAlone(std::size_t index);
    // Replaces the whole field list (in the given order); everything else of
    // the form stays.
    void replace(std::vector<FieldPtr> fields);
    // Whether two forms still share their field list (no field replaced since
    // one was copied from the other).
    bool sharesFieldsWith(const Form& other) const { return m_fields == other.m_fields; }

    // The value a text gives for a field (or one of its sub-fields), parsed
    // by the field's kind; the no-value case when the text does not fit.
    static InputValues createInputValue(std::string_view text, const FieldProtocol& field,
                                        const std::optional<std::string>& subFieldLinkName);
    // A text from a link read as typing reads it: a number by the one number
    // reader (its field's format or plain; more places than the field keeps
    // refused, as typing refuses them); a one-line text cut to the field's
    // length, as typing stops there. The
    // text the field takes, or none when it is refused; a note when it was
    // cut or refused. A date, a time or a date-time is read whole in its
    // field's way of writing (`dateFormat`, the form's date pattern) and
    // kept as that way writes it.
    struct LinkText {
        std::optional<std::string> text;
        std::optional<LinkValueNote> note;
    };
    static LinkText readLinkValue(std::string_view text, const FieldProtocol& field,
                                  std::string_view dateFormat = "dd-MMM-yyyy");
    // The records of a lookup a link's text may name (by ID, or a display
    // text holding it), as the lookup's choices: keyed by record ID.
    using LookupRecordReader =
        std::function<std::vector<Choice>(const FieldProtocol& lookup, const std::string& text)>;
    // The link's values read into the form's fields (`key` "field" or
    // "field.part"): each taken, cut or refused with a note kept in
    // `linkValueNotes`. A lookup's value names records by their display
    // text or ID, read among the records `lookupRecords` gives as a pick
    // takes one; without a reader a lookup takes only its own choices.
    void fillFromLink(const std::map<std::string, std::string>& values,
                      const LookupRecordReader& lookupRecords = {});

private:
    InputValues linkValue(std::string_view text, const FieldProtocol& field);
    // A lookup's value from a link, among the records the text may name; the
    // texts naming none are noted.
    InputValues lookupLinkValue(std::string_view text, const FieldProtocol& field,
                                const LookupRecordReader& lookupRecords);
    // A note for the texts of a link's value that name no choice of the field.
    void noteUnmatchedChoices(const FieldProtocol& field, std::string_view text);
    void noteUnmatched(const FieldProtocol& field, const std::vector<std::string>& unmatched);
    using Index = LinkNameMap<std::size_t>;
    // The index by link name, read from the fields when first looked up: a
    // long form is often shown and closed without a look-up. Copies of a
    // form share it with its fields; every change to the fields makes it
    // first, so what it is read from is the fields it was made with. Made
    // once even when copies on two threads look up at once.
    struct LazyIndex {
        std::once_flag made;
        Index index;
    };
    const Index& index() const;
    // The index to change in place: made, and copied first while another
    // form shares it.
    Index& writableIndex();
    std::shared_ptr<const FieldStore> m_fields;
    std::shared_ptr<LazyIndex> m_index;
};

// A form whose fields come one at a time, as a decoder makes them.
class Form::Builder {
public:
    void reserve(std::size_t count);
    // Null fields are left out, as the form's constructor does.
    void push_back(FieldPtr field);
    const std::vector<FieldPtr>& fields() const { return m_fields; }
    Form build(std::vector<Button> buttons = {}) &&;

private:
    std::vector<FieldPtr> m_fields;
};

}  // namespace RIRavaRodidirov

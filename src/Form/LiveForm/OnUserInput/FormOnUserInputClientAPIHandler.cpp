/*
 * Reacts to a user's edit of a form field by starting the computations that depend on it, and
 * keeps an address's coordinates in step with its text. An address edit that needs a lookup holds
 * the other runs back until the answer is merged into a copy of the form, so those runs see the
 * new coordinates; other edits go straight to the runs. Lookups are numbered, and an answer
 * overtaken by a later edit changes no coordinates. Location news reaches the delegate through the
 * main queue. The maps key and the lookup numbers are shared by the whole process, each behind its
 * own mutex.
 */
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/CompositeFieldViewProtocol.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Bundle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <mutex>
#include <unordered_map>

namespace plexora {

using namespace RIRavaRodidirov;
using Handler = FormOnUserInputClientAPIHandler;

FormOnUserInputClientAPIDelegate::~FormOnUserInputClientAPIDelegate() = default;

namespace {

// Guards the slot below; keySlot itself takes no lock, so its callers must hold this one for as
// long as they use the reference.
std::mutex keyMutex;
// Set by the host in code; until then the host's configuration answers.
std::optional<std::string>& keySlot() {
    static std::optional<std::string> key;
    return key;
}

// Exactly 32 characters, digits or lowercase a to f. A key of 31 characters, or one with an
// uppercase A, is refused.
bool isMapsKey(const std::string& key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isEmpty(const AddressElements& elements) {
    // A default-constructed value stands for no address, so a single filled part is enough to make
    // this false.
    return elements == AddressElements{};
}

Base::Error noPlaceFound() {
    return Base::makeError<PlexoraError::CommonError>(PlexoraError::CommonError::Case::data,
                                                      PlexoraError::CommonError::invalidInputDetail,
                                                      std::string("No place was found for the address."));
}

// An empty answer (no name, no parts, no coordinates) is no place found, not a place at 0, 0.
Result<AddressMapInfo> placeFound(Result<AddressMapInfo> result) {
    // The four tests must hold together. An answer at 0, 0 that has a display name or an address
    // part is kept as a real place, and a failed result passes through with its own error.
    if (result && result->displayName.empty() && isEmpty(result->addressElements) && result->latitude == 0 &&
        result->longitude == 0)
        return Base::makeUnexpected(noPlaceFound());
    return result;
}

// Address lookups numbered per owner and field: only the newest lookup of a
// field may change its coordinates, whichever answers last.
class LookupTickets {
public:
    std::uint64_t start(const void* owner, const FieldAccessPath& edited) {
        std::lock_guard lock(m_mutex);
        // One counter serves every owner and field, so a number is not handed out twice. With
        // tickets 5 and 6 started for one address, 5 fails in finish because 6 is the latest. If 6
        // answers first its entry is erased, and 5 then finds nothing and fails too.
        const auto ticket = ++m_count;
        // The owner's address serves only as a key and is not dereferenced, so the table does not
        // keep the owner alive.
        m_latest[owner][addressOf(edited)] = ticket;
        return ticket;
    }
    // Whether the ticket is its field's newest; the newest is forgotten once it answers.
    bool finish(const void* owner, const FieldAccessPath& edited, std::uint64_t ticket) {
        std::lock_guard lock(m_mutex);
        auto fields = m_latest.find(owner);
        if (fields == m_latest.end()) return false;
        auto latest = fields->second.find(addressOf(edited));
        if (latest == fields->second.end() || latest->second != ticket) return false;
        fields->second.erase(latest);
        // An owner's entry goes with its last open lookup, so the table does not grow with forms
        // that have closed.
        if (fields->second.empty()) m_latest.erase(fields);
        return true;
    }

    // The field's coordinates are settled without a lookup: every lookup on
    // its way is stale.
    void supersede(const void* owner, const FieldAccessPath& edited) {
        std::lock_guard lock(m_mutex);
        auto fields = m_latest.find(owner);
        if (fields == m_latest.end()) return;
        // With the entry gone, finish returns false for any ticket still out, just as if a newer
        // lookup had been started.
        fields->second.erase(addressOf(edited));
        if (fields->second.empty()) m_latest.erase(fields);
    }

private:
    // Whichever box was edited, the lookup is the whole address's (in its row).
    static FieldAccessPath addressOf(const FieldAccessPath& edited) {
        // Editing the street and then the city of one address must give the same key, or each box
        // would count its own lookups and an older answer could win. The entry id keeps the same
        // address field in two rows apart.
        if (edited.isRowPath())
            return FieldAccessPath::subFormField(edited.subFormLinkName(), edited.entryId(),
                                                 edited.fieldLinkName());
        return FieldAccessPath::field(edited.topLevelLinkName());
    }

    std::mutex m_mutex;
    std::uint64_t m_count = 0;
    std::unordered_map<const void*, std::unordered_map<FieldAccessPath, std::uint64_t>> m_latest;
};

LookupTickets& lookupTickets() {
    // Allocated once and not destroyed, so an answer that arrives while the process is shutting
    // down still finds a valid table and mutex.
    static auto* tickets = new LookupTickets;
    return *tickets;
}

// The work is queued even when the caller is already on the main queue, so it runs after the
// caller's current step. The main queue is serial, and pieces posted one after another from one
// place run in that order.
void onMain(Base::UniqueFunction<void()> work) {
    Dispatch::DispatchQueue::main().async(std::move(work));
}

KelvoProperties kelvoProperties(const Handler::Properties& properties) {
    return KelvoProperties{properties.form, properties.tagId, properties.recordLinkID,
                           properties.viewLinkName, properties.lookupAssistant};
}

// Null both when there is no form and when the path leads to something other than an address, so
// callers need one test for the two cases.
const AddressField* addressAt(const Handler::Properties& properties) {
    if (!properties.form) return nullptr;
    return dynamic_cast<const AddressField*>(properties.form->getField(properties.fieldAccessPath).get());
}

FieldAccessPath coordinatePath(const FieldAccessPath& edited, const std::string& coordinateLinkName) {
    if (edited.isRowPath()) {
        // The argument order differs from subFormField: here the field's link name comes first,
        // then the sub-form's, then the entry id. Row values are looked up by this path, so a
        // swapped pair would miss them.
        return FieldAccessPath::subFormSubField(edited.fieldLinkName(), edited.subFormLinkName(),
                                                edited.entryId(), coordinateLinkName);
    }
    return FieldAccessPath::subField(edited.topLevelLinkName(), coordinateLinkName);
}

// The shared steps of the two builders; `write` changes the form copy.
template <class Write>
Handler::Built buildCoordinates(const Handler::Properties& properties, Write write) {
    const auto* field = addressAt(properties);
    // For a field that is not an address there is no change set and the properties come back as
    // they were, so a caller can go on with the second half of the pair either way.
    if (!field) return {std::nullopt, properties};
    // The edit goes to a copy, so the caller's properties keep the form with its former
    // coordinates.
    Form copy = *properties.form;
    const auto& path = properties.fieldAccessPath;
    const auto latitudePath = coordinatePath(path, field->latitudeLinkName);
    const auto longitudePath = coordinatePath(path, field->longitudeLinkName);
    write(copy, path, latitudePath, longitudePath);
    Handler::Properties changed = properties;
    // The copy must be assigned here before it is moved into the change set below. Both results
    // then carry the same form: one for the delegate to apply, one for the runs that follow.
    changed.form = copy;
    return {WorkFlowChangeSet({latitudePath, longitudePath},
                              {FieldTaskType::setValue(), FieldTaskType::setValue()}, {}, std::move(copy)),
            std::move(changed)};
}

// Replaces one row of a sub-form of the copy; false when there is none.
template <class Change>
bool changeRow(Form& form, const FieldAccessPath& path, Change change) {
    const auto index = form.getIndex(path.subFormLinkName());
    const auto* subForm = dynamic_cast<const SubFormField*>(form.getField(path.subFormLinkName()).get());
    if (!index || !subForm) return false;
    const SubFormEntry* entry = subForm->getEntry(path.entryId());
    if (!entry) return false;
    auto copy = mutableCopy(*subForm);
    SubFormEntry changed = *entry;
    // A change that declines leaves the form untouched, since the edited row has not been put back
    // yet.
    if (!change(*subForm, changed)) return false;
    copy->appendEntry(std::move(changed));
    return form.setField(copy, *index);
}

template <class Change>
void changeTopLevelAddress(Form& form, const FieldAccessPath& path, Change change) {
    const auto& linkName = path.topLevelLinkName();
    const auto* address = dynamic_cast<const AddressField*>(form.getField(linkName).get());
    const auto index = form.getIndex(linkName);
    if (!address || !index) return;
    auto copy = mutableCopy(*address);
    // The field goes back at the index it was read from, so its place in the form is kept. When
    // `change` returns false the form stays as it was.
    if (change(*copy)) form.setField(copy, *index);
}

}  // namespace

// ---- Dispatch -----------------------------------------------------------------

std::optional<AddressElements> Handler::addressElements(const Properties& properties) {
    const auto* edited = addressAt(properties);
    if (!edited || !edited->locationEnabled) return std::nullopt;
    const auto& form = *properties.form;
    const auto& path = properties.fieldAccessPath;
    if (!path.isRowPath()) {
        const auto* field = dynamic_cast<const AddressField*>(form.getField(path.topLevelLinkName()).get());
        // The qualified name reaches the free function; unqualified, the call would find this
        // member of the same name.
        return field ? plexora::addressElements(field->subFieldList) : std::nullopt;
    }
    const auto* subForm = dynamic_cast<const SubFormField*>(form.getField(path.subFormLinkName()).get());
    const auto* definition =
        subForm ? dynamic_cast<const AddressField*>(subForm->getField(path.fieldLinkName()).get()) : nullptr;
    // In a row the sub-form's field only defines the address's parts, while the typed values sit
    // in the entry. Both are needed, and a missing row gives no elements.
    const SubFormEntry* entry = definition ? subForm->getEntry(path.entryId()) : nullptr;
    if (!entry || definition->subFieldList.empty()) return std::nullopt;
    AddressElements elements;
    for (const auto& sub : definition->subFieldList) {
        const auto key = FieldAccessPath::subFormSubField(path.fieldLinkName(), path.subFormLinkName(),
                                                          path.entryId(), sub.linkName);
        const auto found = entry->values.find(key);
        // A part without a value in the row is skipped, and its element stays at its default.
        if (found == entry->values.end()) continue;
        if (const auto* textValue = std::get_if<TextFieldValue>(&found->second)) {
            switch (sub.type) {
                case SubFieldType::addressLine1:
                    elements.addressLine1 = textValue->value;
                    break;
                case SubFieldType::addressLine2:
                    elements.addressLine2 = textValue->value;
                    break;
                case SubFieldType::districtCity:
                    elements.city = textValue->value;
                    break;
                case SubFieldType::state:
                    elements.state = textValue->value;
                    break;
                case SubFieldType::postalCode:
                    elements.postalCode = textValue->value;
                    break;
                default:
                    break;
            }
        } else if (const auto* choice = std::get_if<SingleSelectChoiceFieldValue>(&found->second);
                   choice && sub.linkName == "country" && choice->selectedChoice) {
            elements.country = choice->selectedChoice->value;
        }
    }
    // A row whose parts are all blank counts as having no address, so callers start no lookup for
    // it.
    if (isEmpty(elements)) return std::nullopt;
    return elements;
}

namespace {

// The form road's answer: coordinates merged first, then the held-back runs.
void completeFormLookup(Result<AddressMapInfo> result, FieldPtr field, Handler::Properties properties,
                        AddressElements elements, Handler::DelegatePtr delegate, std::uint64_t ticket) {
    const auto& edited = properties.fieldAccessPath;
    // The ticket is settled before anything is built, so a stale answer cannot touch the form or
    // start the runs. The newer lookup, or the edit that settled the coordinates, takes care of
    // those.
    if (!lookupTickets().finish(delegate.get(), edited, ticket)) {
        // A newer lookup of the field is on its way: this answer and its
        // change set are stale, but its chain and its loader still end.
        onMain([delegate, path = edited, tagId = properties.tagId] {
            if (!delegate) return;
            delegate->onUserInputChainCompleted(path, tagId);
            delegate->locationUpdationEnded(path);
        });
        return;
    }
    std::optional<AddressMapInfo> answer;
    // A failed lookup also changes the form: the old coordinates belong to the former address, so
    // they are removed unless the field retains them.
    Handler::Built built = result ? Handler::applyAddress(*result, properties) : properties.removeLatLong();
    if (result) answer = *result;
    if (built.first) {
        // The runs are given the field as it stands after the merge. Without this they would get
        // the one captured before the lookup, with the former coordinates.
        if (auto updated = built.first->alteredForm().getField(properties.fieldAccessPath)) field = updated;
    }
    const auto state =
        result ? Handler::LocationState::found
               : (isEmpty(elements) ? Handler::LocationState::reset : Handler::LocationState::notFound);
    const auto& path = properties.fieldAccessPath;
    if (built.first && delegate) {
        std::optional<double> latitude = answer ? std::optional(answer->latitude) : std::nullopt;
        std::optional<double> longitude = answer ? std::optional(answer->longitude) : std::nullopt;
        onMain([delegate, changeSet = *built.first, state, latitude, longitude, path] {
            delegate->locationUpdation(changeSet, state, latitude, longitude, path);
        });
    }
    // Posted after the location update, so the delegate hears the new coordinates before the runs
    // start. Inside, the runs register their pending paths before the lookup's own chain is
    // reported as completed, so no gap appears between the two in which the field has nothing
    // pending.
    onMain([properties = std::move(built.second), field, delegate, path, tagId = properties.tagId] {
        Handler::proccedForUserInputChanges(properties, *field, delegate);
        if (!delegate) return;
        delegate->onUserInputChainCompleted(path, tagId);
        delegate->locationUpdationEnded(path);
    });
}

}  // namespace

void Handler::checkForUserInputChanges(const Properties& properties, const DelegatePtr& delegate) {
    if (!properties.form) return;
    const auto field = properties.form->getField(properties.fieldAccessPath);
    if (!field) return;
    const auto* address = dynamic_cast<const AddressField*>(field.get());
    // Edits that do not concern a location skip the lookup and its bookkeeping and start the runs
    // at once.
    if (!address || !properties.updateLocation) {
        proccedForUserInputChanges(properties, *field, delegate);
        return;
    }
    const auto elements = addressElements(properties);
    const auto key = mapsAPIKey();
    // Without a key nothing can be looked up, and the old coordinates no
    // longer belong to the edited address: they are cleared as for an
    // address with nothing to look up.
    const bool lookupDue = address->locationEnabled && elements && !isEmpty(*elements) && !key.empty();
    if (lookupDue) {
        const auto& path = properties.fieldAccessPath;
        if (delegate) {
            // Registered at once, before the request leaves, while the loader's start is posted to
            // the main queue. completeFormLookup balances this with onUserInputChainCompleted
            // whether its answer is current or stale.
            delegate->addPendingFieldAccessPath(path);
            onMain([delegate, path] { delegate->locationUpdationStarted(path); });
        }
        // The ticket is taken before the request is sent, so even an immediate answer finds it in
        // the table.
        const auto ticket = lookupTickets().start(delegate.get(), path);
        KQFormAPIService::shared().fetchAddress(
            *elements, key,
            [field, properties, elements = *elements, delegate, ticket](Result<AddressMapInfo> result) {
                completeFormLookup(placeFound(std::move(result)), field, properties, elements, delegate,
                                   ticket);
            });
        return;
    }
    // An earlier edit's lookup may still be out. If the user empties the address meanwhile, that
    // answer would otherwise bring back the coordinates cleared here.
    lookupTickets().supersede(delegate.get(), properties.fieldAccessPath);
    // The runs that follow see the form without the coordinates, so their
    // answers do not bring them back.
    auto [cleared, withoutCoordinates] = properties.removeLatLong();
    if (cleared && delegate) {
        onMain([delegate, changeSet = std::move(*cleared), path = properties.fieldAccessPath] {
            delegate->locationUpdation(changeSet, LocationState::reset, std::nullopt, std::nullopt, path);
        });
    }
    proccedForUserInputChanges(withoutCoordinates, *field, delegate);
}

void Handler::fetchLocation(const Properties& properties, const std::optional<AddressElements>& elements,
                            const DelegatePtr& delegate) {
    // This path serves a row's address on its own: it starts no runs, builds no change set and
    // adds no pending path. The delegate gets bare coordinates and a state, and applying them is
    // left to it.
    const auto* address = addressAt(properties);
    if (!address || !properties.updateLocation) return;
    const auto& path = properties.fieldAccessPath;
    const auto key = mapsAPIKey();
    // Without a key the row's coordinates are cleared, as for an empty address.
    const bool lookupDue = address->locationEnabled && elements && !isEmpty(*elements) && !key.empty();
    if (!lookupDue) {
        lookupTickets().supersede(delegate.get(), path);
        onMain([delegate, path] {
            if (delegate)
                delegate->rowLocationUpdated(std::nullopt, std::nullopt, LocationState::reset, path);
        });
        return;
    }
    if (delegate) onMain([delegate, path] { delegate->locationUpdationStarted(path); });
    const auto ticket = lookupTickets().start(delegate.get(), path);
    KQFormAPIService::shared().fetchAddress(
        *elements, key, [delegate, path, elements = *elements, ticket](Result<AddressMapInfo> answer) {
            const auto result = placeFound(std::move(answer));
            // Posted before the ticket is checked, so a stale answer still ends the loader that
            // its own start began.
            if (delegate) onMain([delegate, path] { delegate->locationUpdationEnded(path); });
            // A newer lookup of the row's address decides its coordinates.
            if (!lookupTickets().finish(delegate.get(), path, ticket)) return;
            const auto state = result ? LocationState::found
                                      : (isEmpty(elements) ? LocationState::reset : LocationState::notFound);
            std::optional<double> latitude = result ? std::optional(result->latitude) : std::nullopt;
            std::optional<double> longitude = result ? std::optional(result->longitude) : std::nullopt;
            onMain([delegate, path, state, latitude, longitude] {
                if (delegate) delegate->rowLocationUpdated(latitude, longitude, state, path);
            });
        });
}

// ---- Runs ---------------------------------------------------------------------

void Handler::proccedForUserInputChanges(const Properties& properties, const FieldProtocol& field,
                                         const DelegatePtr& delegate) {
    // Media fields start no runs from here.
    if (!properties.form || isMediaField(field.fieldType())) return;
    const FormResponseDelegate responder = delegate;
    auto& service = KQFormAPIService::shared();
    // Each run below registers the path for itself before it starts, so one edit can register the
    // same path up to three times, once per run.
    if (delegate) delegate->addPendingFieldAccessPath(properties.fieldAccessPath);
    service.computeLumoWithOnUserInput(kelvoProperties(properties), properties.fieldAccessPath, responder);
    // In a bulk edit only the run above is started; the picklist and formula runs are left out.
    if (properties.form->accessType == FormAccessType::bulkEdit) return;
    if (isNetworkAvailable() && field.dynamicPicklistExists()) {
        if (delegate) delegate->addPendingFieldAccessPath(properties.fieldAccessPath);
        service.executeDynamicPickList(properties.fieldAccessPath, *properties.form, responder);
    }
    // The field is read again from the form in the properties, so the formula run works on the
    // form's current version of it rather than on the argument, which may be older.
    if (const auto current = properties.form->getField(properties.fieldAccessPath)) {
        executeFormula(properties, *current, delegate);
    }
}

namespace {

// Hears one formula run for the form engine and tells it how the run ended
// before the chain's end, which a waiting submit acts on. The error of a run
// that did not answer goes to the engine as the run's end, not as a message
// of the moment: the fields it computes stay without their values.
class FormulaRun final : public FormOnUserInputResponseProtocol {
public:
    static FormResponseDelegate start(const Handler::DelegatePtr& delegate) {
        // Without a delegate nobody is listening, so no run is kept and the responder is empty.
        if (!delegate) return {};
        auto run = std::make_shared<FormulaRun>(delegate);
        // The core holds a run weakly and its guard ends every run, by its answer
        // or its time-out; the runs live here until then, or until their form goes.
        auto& runs = liveRuns();
        // Clearing happens only when another run starts, so a run that has ended stays in the list
        // until then. It costs little meanwhile, because it holds its delegate weakly.
        std::erase_if(runs, [](const auto& kept) { return kept->m_ended || kept->m_delegate.expired(); });
        runs.push_back(run);
        return run;
    }
    explicit FormulaRun(std::weak_ptr<FormOnUserInputClientAPIDelegate> delegate)
        : m_delegate(std::move(delegate)) {}

    void onUserInputStarted(const FieldAccessPath& path, const std::optional<std::string>& tagId) override {
        if (auto delegate = m_delegate.lock()) delegate->onUserInputStarted(path, tagId);
    }
    void onUserInputCompleted(const FieldAccessPath& path, const std::optional<std::string>& tagId,
                              const Base::Error& error) override {
        // The error is kept for the end of the chain, and the delegate gets an empty one in its
        // place. A later success does not wipe a kept error, while a later error replaces it.
        if (error) m_error = error;
        if (auto delegate = m_delegate.lock()) delegate->onUserInputCompleted(path, tagId, Base::Error());
    }
    void locationUpdationStarted(const FieldAccessPath& path) override {
        if (auto delegate = m_delegate.lock()) delegate->locationUpdationStarted(path);
    }
    void locationUpdationEnded(const FieldAccessPath& path) override {
        if (auto delegate = m_delegate.lock()) delegate->locationUpdationEnded(path);
    }
    void onUserInputUpdation(const WorkFlowChangeSet& change) override {
        if (auto delegate = m_delegate.lock()) delegate->onUserInputUpdation(change);
    }
    void onUserInputChainCompleted(const FieldAccessPath& path,
                                   const std::optional<std::string>& tagId) override {
        // Marked before the delegate is tested, so a run whose form has gone can still be cleared
        // from the list.
        m_ended = true;
        auto delegate = m_delegate.lock();
        if (!delegate) return;
        // The order matters: the delegate must know the kept error before it hears that the chain
        // is over, or a submit waiting for the chain could go ahead without it.
        delegate->formulaRunEnded(path, m_error);
        delegate->onUserInputChainCompleted(path, tagId);
    }
    std::optional<Form> getUpdatedForm() override {
        auto delegate = m_delegate.lock();
        return delegate ? delegate->getUpdatedForm() : std::nullopt;
    }

private:
    // Started and ended on the main queue.
    static std::vector<std::shared_ptr<FormulaRun>>& liveRuns() {
        static auto* runs = new std::vector<std::shared_ptr<FormulaRun>>();
        return *runs;
    }

    // Weak because the list of live runs outlasts any form; a strong pointer there would keep a
    // closed form's engine alive.
    std::weak_ptr<FormOnUserInputClientAPIDelegate> m_delegate;
    bool m_ended = false;
    Base::Error m_error;
};

}  // namespace

void Handler::executeFormula(const Properties& properties, const FieldProtocol& field,
                             const DelegatePtr& delegate) {
    // Returning before the path is registered matters: a path added for a run that does not start
    // would have no end to clear it.
    if (!properties.form || properties.form->accessType == FormAccessType::bulkEdit || !field.formulaExists())
        return;
    if (delegate) delegate->addPendingFieldAccessPath(properties.fieldAccessPath);
    const FormResponseDelegate responder = FormulaRun::start(delegate);
    const auto& form = *properties.form;
    const auto& path = properties.fieldAccessPath;
    auto& service = KQFormAPIService::shared();
    // The access type alone does not pick the call; the link name, record id or assistant it needs
    // must be there too. An edited record without a view link name, for instance, falls through to
    // the plain call at the end.
    if (form.accessType == FormAccessType::reportAddRecord && properties.viewLinkName) {
        service.executeFormulaForReportLinkName(*properties.viewLinkName, path, responder, form);
    } else if (form.accessType == FormAccessType::editRecord && properties.recordLinkID &&
               properties.viewLinkName) {
        service.executeFormulaForRecordID(*properties.recordLinkID, *properties.viewLinkName, path, responder,
                                          form);
    } else if (form.accessType == FormAccessType::lookupAddForm && properties.lookupAssistant) {
        service.executeFormula(path, *properties.lookupAssistant, responder, form);
    } else {
        service.executeFormula(path, responder, form);
    }
}

void Handler::executeLumo(const Properties& properties, const DelegatePtr& delegate) {
    // Starts this one run alone, without the picklist and formula runs that follow it after an
    // edit. Unlike that road, it does nothing in a bulk edit.
    if (!properties.form || properties.form->accessType == FormAccessType::bulkEdit) return;
    if (delegate) delegate->addPendingFieldAccessPath(properties.fieldAccessPath);
    KQFormAPIService::shared().computeLumoWithOnUserInput(
        kelvoProperties(properties), properties.fieldAccessPath, FormResponseDelegate(delegate));
}

// ---- Coordinate change sets -----------------------------------------------------

Handler::Built Handler::Properties::removeLatLong() const {
    return buildCoordinates(
        *this, [](Form& form, const FieldAccessPath& path, const FieldAccessPath& latitudePath,
                  const FieldAccessPath& longitudePath) {
            if (!path.isRowPath()) {
                changeTopLevelAddress(form, path, [](AddressField& address) {
                    // A field that retains its coordinates declines the change, so the form copy
                    // keeps them.
                    if (address.retainsCoordinates) return false;
                    address.latitude.reset();
                    address.longitude.reset();
                    return true;
                });
                return;
            }
            changeRow(form, path, [&](const SubFormField& subForm, SubFormEntry& entry) {
                const auto* definition =
                    dynamic_cast<const AddressField*>(subForm.getField(path.fieldLinkName()).get());
                if (!definition || definition->retainsCoordinates) return false;
                // A row stores coordinates as values under their own paths, so they are erased
                // from the map here, where a top-level address resets its two members.
                entry.values.erase(latitudePath);
                entry.values.erase(longitudePath);
                return true;
            });
        });
}

Handler::Built Handler::applyAddress(const AddressMapInfo& answer, const Properties& properties) {
    return buildCoordinates(
        properties, [&](Form& form, const FieldAccessPath& path, const FieldAccessPath& latitudePath,
                        const FieldAccessPath& longitudePath) {
            if (!path.isRowPath()) {
                changeTopLevelAddress(form, path, [&](AddressField& address) {
                    address.latitude = answer.latitude;
                    address.longitude = answer.longitude;
                    return true;
                });
                return;
            }
            changeRow(form, path, [&](const SubFormField&, SubFormEntry& entry) {
                // Rows hold text, so the numbers are written through coordinateText, while a
                // top-level address takes them as doubles. Assigning by key adds the value when
                // the row had none and overwrites it otherwise.
                entry.values[latitudePath] = TextFieldValue{coordinateText(answer.latitude)};
                entry.values[longitudePath] = TextFieldValue{coordinateText(answer.longitude)};
                return true;
            });
        });
}

// ---- Settings -------------------------------------------------------------------

bool Handler::setMapsAPIKey(std::string key) {
    const bool valid = isMapsKey(key);
    std::lock_guard lock(keyMutex);
    // A refused key still fills the slot, with a blank string. mapsAPIKey then returns that blank
    // instead of turning to the configuration, and lookups stay off until a valid key is set or
    // the slot is reset.
    keySlot() = valid ? std::move(key) : std::string();
    return valid;
}

void Handler::resetMapsAPIKey() {
    std::lock_guard lock(keyMutex);
    // Emptying the slot is different from storing a blank key: from here on the host's
    // configuration answers again.
    keySlot().reset();
}

std::string Handler::mapsAPIKey() {
    {
        // The key is copied out while the lock is held, so the caller's string is unaffected by a
        // later change. The inner braces release the lock before the bundle is read.
        std::lock_guard lock(keyMutex);
        if (keySlot()) return *keySlot();
    }
    const auto configured = Foundation::Bundle::main().object(mapsAPIKeySetting);
    const auto* text = configured ? configured->asString() : nullptr;
    // A configured key must pass the same test as one set in code; a missing, non-text or
    // malformed entry gives a blank string, which callers treat as having no key.
    return text && isMapsKey(*text) ? *text : std::string();
}

std::string Handler::coordinateText(double value) {
    return storedCoordinateText(value);
}

}  // namespace plexora

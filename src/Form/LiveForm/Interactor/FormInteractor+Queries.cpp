// The presenter's questions about the form, and the clean-up of what a
// workflow left in it.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/FormAnalyticsHandler.h"
#include "Form/LiveForm/Interactor/FormInteractorQueue.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Base/RememberedCast.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

using namespace RIRavaRodidirov;

// Compares the held form with a reference field by field, by position and not by link name, so
// both must keep their fields in the same order. If either form is missing there is nothing to
// compare, and the answer is false.
bool FormInteractor::hasModified(const std::optional<Form>& reference) const {
    const std::optional<Form> held = readForm();
    if (!held || !reference) return false;
    const auto& current = held->fields();
    const auto& base = reference->fields();
    bool modified = false;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const auto& live = current[i];
        // Sections are skipped, but the index still moves past them, so the fields after a section
        // stay lined up with the reference.
        if (!live || live->fieldType() == FieldType::section) continue;
        // A reference with fewer fields counts the missing ones as changed.
        const FieldPtr before = i < base.size() ? base[i] : nullptr;
        if (!before) {
            modified = true;
            continue;
        }
        const auto* liveRows = dynamic_cast<const SubFormField*>(live.get());
        const auto* beforeRows = dynamic_cast<const SubFormField*>(before.get());
        // A subform is compared by its entries, other fields by their value. The entries are used
        // only when both sides really are subforms.
        const bool equal = live->fieldType() == FieldType::subForm && liveRows && beforeRows
                               ? beforeRows->getEntries() == liveRows->getEntries()
                               : before->getValue() == live->getValue();
        if (!equal) modified = true;
    }
    return modified;
}

// The base is the form set by loadCompletion, so before a first load the answer is false unless an
// initialForm was given.
bool FormInteractor::checkFormHasModified() const {
    return hasModified(initialForm);
}

// Without an applied draft there is no reference, and the answer is false.
bool FormInteractor::checkDraftHasModified() const {
    return hasModified(draftAppliedForm);
}

// True only for a held form that has a submit button. The buttons are looked through on the form
// queue, so the form is not copied for the question.
bool FormInteractor::canAutoSubmit() const {
    return FormInteractorQueue::main().syncValue([this] {
        return m_form && std::any_of(m_form->buttons.begin(), m_form->buttons.end(),
                                     [](const Button& button) { return button.type == ButtonType::submit; });
    });
}

std::optional<FormAnalyticsInfo> FormInteractor::formAnalyticsInfo() const {
    // Only the access type is taken out on the queue. With no form held, the handler is given an
    // empty value.
    const auto accessType = FormInteractorQueue::main().syncValue(
        [this] { return m_form ? std::optional(m_form->accessType) : std::nullopt; });
    return FormAnalyticsHandler::analyticsInfo(accessType);
}

// A missing form, an unknown path and a field without choices all give the default info, since
// casting a null field simply yields null.
LookUpAPIConfiguration::FieldInfo FormInteractor::getFieldInfo(const FieldAccessPath& path) const {
    return FormInteractorQueue::main().syncValue([&] {
        LookUpAPIConfiguration::FieldInfo info;
        if (!m_form) return info;
        const auto field = m_form->getField(path);
        if (const auto* choice = dynamic_cast<const ChoiceFieldProtocol*>(field.get())) {
            info.fetchedAllChoices = choice->lookupSettings().fetchedAllChoices;
        }
        return info;
    });
}

// Searches the map backwards, from a source to its targets. If Name is read from Card, and Phone
// from Card and Photo, then asking for Photo gives only Phone, and asking for Card gives both.
std::vector<std::string> FormInteractor::standardOCRFieldsTobeRemoved(const FieldAccessPath& path) const {
    return FormInteractorQueue::main().syncValue([&] {
        std::vector<std::string> linkNames;
        if (!m_form) return linkNames;
        for (const auto& [target, sources] : m_form->standardOCRFields) {
            if (std::find(sources.begin(), sources.end(), path) != sources.end())
                linkNames.push_back(target.fieldLinkName());
        }
        return linkNames;
    });
}

namespace {

// Every field is asked, at each close, what else it is: a remembered cast
// answers by the field's type, where a failing dynamic_cast walks the class
// tree each time. The form's own fields are walked where they stand.
template <typename Fields>
void addLocalLookupPaths(const std::optional<std::string>& subFormName, const Fields& fields,
                         std::vector<FieldAccessPath>& paths) {
    // Collects the choice fields whose choices have all been fetched, in form order. A subform
    // adds no path for itself, only for its fields.
    for (const auto& field : fields) {
        if (const auto* choice = Base::rememberedCast<const ChoiceFieldProtocol>(field.get())) {
            if (choice->lookupSettings().fetchedAllChoices) {
                // The entry id is left empty because the path stands for the subform's field in
                // general, not for one row.
                paths.push_back(subFormName
                                    ? FieldAccessPath::subFormField(*subFormName, "", field->linkName())
                                    : FieldAccessPath::field(field->linkName()));
            }
        } else if (const auto* subForm = Base::rememberedCast<const SubFormField>(field.get())) {
            // Passing the subform's name down makes its fields come out as subform paths and not
            // as fields of the form itself.
            addLocalLookupPaths(subForm->linkName(), subForm->fields(), paths);
        }
    }
}

}  // namespace

// The same walk for a list the caller supplies; with a subform name, the fields in that list are
// taken as belonging to that subform.
std::vector<FieldAccessPath> FormInteractor::getLocalAdvancedLookupSearchFieldAccessPath(
    const std::optional<std::string>& subFormName, const std::vector<FieldPtr>& fieldArray) {
    std::vector<FieldAccessPath> paths;
    addLocalLookupPaths(subFormName, fieldArray, paths);
    return paths;
}

void FormInteractor::removeLocalAdvancedLookupSearchDatabases() {
    if (const auto current = readForm()) removeLocalAdvancedLookupSearchDatabases(*current);
}

// Takes the form as an argument, so it can also clean up for one that is not the held form.
void FormInteractor::removeLocalAdvancedLookupSearchDatabases(const Form& form) {
    std::vector<FieldAccessPath> paths;
    addLocalLookupPaths(std::nullopt, form.fields(), paths);
    for (const auto& path : paths) {
        // Each path has its own request, and a failure is only printed, so one failed deletion
        // does not keep the others from being asked for. The callback copies the path because the
        // loop variable may be gone when the answer comes.
        KQFormAPIService::shared().deleteAdvancedLookupLocalSearchDB(path, form, [path](Result<bool> result) {
            printOnDebug(result ? "\"Table is successfully deleted " +
                                      FieldAccessPath::getLinkNameForV2(path) + "\""
                                : std::string("\"Error occurred\""));
        });
    }
}

// Empties the tasks in the stored form through writeForm, so later reads no longer find them.
// Without a form nothing happens.
void FormInteractor::flushTasks() {
    writeForm([](std::optional<Form>& form) {
        if (form) form->clientTasks.clear();
    });
}

// The text and the message list are cleared in one write, so a reader does not find one without
// the other.
void FormInteractor::flushAlerts() {
    writeForm([](std::optional<Form>& form) {
        if (!form) return;
        form->alertText.clear();
        form->alertMessages.clear();
    });
}

}  // namespace plexora

// Handing an edit to the on-user-input handler (its work, its formulas, a
// location lookup) with a copy of the form read on the form queue, so the
// copy holds every write issued before it.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/FormInteractorQueue.h"
#include "Form/LiveForm/OnUserInput/FormOnUserInputClientAPIHandler.h"

#include "RIRavaRodidirov/CallGuard.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "Utilities/Translator.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;

namespace {

// What the handler is told of an edit at a path: the form's copy, and the
// report, record and lookup the form was opened for.
FormOnUserInputClientAPIHandler::Properties editedFieldProperties(
    const FormInteractor& interactor, std::optional<RIRavaRodidirov::Form> form,
    const RIRavaRodidirov::FieldAccessPath& path, const std::optional<std::string>& tagId,
    bool updateLocation) {
    FormOnUserInputClientAPIHandler::Properties properties;
    properties.form = std::move(form);
    properties.fieldAccessPath = path;
    properties.tagId = tagId;
    properties.recordLinkID = interactor.recordLinkId;
    properties.viewLinkName = interactor.viewLinkName;
    properties.lookupAssistant = interactor.lookUpAssitant;
    properties.updateLocation = updateLocation;
    return properties;
}

}  // namespace

void FormInteractor::checkForUserInputChanges(const RIRavaRodidirov::FieldAccessPath& fieldAccessPath,
                                              const std::optional<std::string>& tagId, bool updateLocation) {
    auto form = FormInteractorQueue::main().syncValue([this] { return m_form; });
    if (!form) return;
    FormOnUserInputClientAPIHandler::checkForUserInputChanges(
        editedFieldProperties(*this, std::move(form), fieldAccessPath, tagId, updateLocation), strongSelf());
}

// A bulk edit asks for no formulas.
void FormInteractor::checkForFormula(const FieldAccessPath& fieldAccessPath,
                                     const std::optional<std::string>& tagId, bool updateLocation) {
    auto form = readForm();
    if (!form || form->accessType == RIRavaRodidirov::FormAccessType::bulkEdit) return;
    const auto field = form->getField(fieldAccessPath);
    if (!field) return;
    FormOnUserInputClientAPIHandler::executeFormula(
        editedFieldProperties(*this, std::move(form), fieldAccessPath, tagId, updateLocation), *field,
        strongSelf());
}

std::vector<RIRavaRodidirov::FieldAccessPath> FormInteractor::formulaTargets(const FieldAccessPath& path) const {
    std::vector<FieldAccessPath> targets;
    const auto form = readForm();
    if (!form) return targets;
    using RIRavaRodidirov::FieldType;
    if (path.isRowPath()) {
        const auto owner = form->getField(path.subFormLinkName());
        if (const auto* rows = dynamic_cast<const RIRavaRodidirov::SubFormField*>(owner.get()))
            for (const auto& field : rows->fields())
                if (field && field->fieldType() == FieldType::formula)
                    targets.push_back(
                        FieldAccessPath::subFormField(rows->linkName(), path.entryId(), field->linkName()));
    } else {
        for (const auto& field : form->fields())
            if (field && field->fieldType() == FieldType::formula)
                targets.push_back(FieldAccessPath::field(field->linkName()));
    }
    // A formula writing no field of its own kind: the edited field carries the mark.
    if (targets.empty()) targets.push_back(path);
    return targets;
}

void FormInteractor::showUnfinishedCalculations() {
    std::vector<FieldAccessPath> marked;
    std::string message;
    for (const auto& [source, text] : m_unfinishedFormulas) {
        message = text;
        for (auto& target : formulaTargets(source))
            if (std::find(marked.begin(), marked.end(), target) == marked.end()) marked.push_back(target);
    }
    std::vector<FieldAccessPath> cleared;
    for (const auto& path : m_markedCalculationFields)
        if (std::find(marked.begin(), marked.end(), path) == marked.end()) cleared.push_back(path);
    m_markedCalculationFields = marked;
    if (auto output = presenter.lock()) output->markUnfinishedCalculations(marked, cleared, message);
}

// A field a formula did not compute is never sent empty: it keeps its
// message until a run for it answers, and a waiting submit or draft is
// refused with that message.
void FormInteractor::formulaRunEnded(const FieldAccessPath& path, const Base::Error& error) {
    const auto found = std::find_if(m_unfinishedFormulas.begin(), m_unfinishedFormulas.end(),
                                    [&](const auto& entry) { return entry.first == path; });
    if (!error) {
        if (found == m_unfinishedFormulas.end()) return;
        m_unfinishedFormulas.erase(found);
        showUnfinishedCalculations();
        return;
    }
    // A failure says what went wrong; a run given up on says so.
    std::string message = RIRavaRodidirov::callguard::isTimedOut(error)
                              ? KQLocalizedString("form.submit.calculationstimedout")
                              : error->localizedDescription();
    if (message.empty()) message = KQLocalizedString("form.submit.calculationsfailed");
    if (found == m_unfinishedFormulas.end()) {
        m_unfinishedFormulas.emplace_back(path, message);
    } else {
        found->second = message;
    }
    showUnfinishedCalculations();
    if (isSubmitPressed || isSaveAsDraftsPressed) refusePendingWork(message);
}

bool FormInteractor::askUnfinishedFormulasAgain() {
    const auto sources = m_unfinishedFormulas;
    bool asked = false;
    for (const auto& [source, message] : sources) {
        const auto before = onUserInputPendingFieldAccessPaths.size();
        checkForFormula(source, std::nullopt, false);
        asked = asked || onUserInputPendingFieldAccessPaths.size() > before;
    }
    return asked;
}

void FormInteractor::fetchLocation(const FieldAccessPath& path,
                                   const std::optional<RIRavaRodidirov::AddressElements>& addressElements) {
    FormOnUserInputClientAPIHandler::Properties properties;
    properties.form = FormInteractorQueue::main().syncValue([this] { return m_form; });
    if (!properties.form) return;
    properties.fieldAccessPath = path;
    properties.recordLinkID = recordLinkId;
    properties.viewLinkName = viewLinkName;
    properties.updateLocation = true;
    FormOnUserInputClientAPIHandler::fetchLocation(properties, addressElements, strongSelf());
}

}  // namespace plexora

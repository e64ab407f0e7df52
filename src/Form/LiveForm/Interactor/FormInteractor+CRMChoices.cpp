// A CRM field's records through the core: pages with or without a search
// text, and the details of one record. Every request is answered: one that
// cannot be made (no form, no CRM field at the path, no component id)
// reports a failure, so the picker never waits for ever. A plain page takes
// its place at its start index in the field's records, under the form
// queue's barrier, before the presenter hears of it; search pages are never
// kept in the form.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/CoreAnswers.h"

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/PlexoraError.h"

#include "Dispatch/DispatchQueue.h"

#include <algorithm>

namespace plexora {

namespace rr = RIRavaRodidirov;

namespace {

using CRMRecords = rr::KQFormAPIService::CRMRecords;

// The CRM field a request is made for, with the component id and form its
// requests name; none when the request cannot be made.
struct CRMRequest {
    std::shared_ptr<const rr::CRMField> field;
    std::string componentId;
    rr::FormInfo formInfo;
};

std::optional<CRMRequest> crmRequest(const std::optional<rr::Form>& form, const rr::FieldAccessPath& path,
                                     const FormInteractor::ComponentPtr& component) {
    if (!form || !component) return std::nullopt;
    auto field = std::dynamic_pointer_cast<const rr::CRMField>(form->getField(path));
    if (!field || !field->formCompId) return std::nullopt;
    // The CRM service is told the form alone: no open-URL or environment details.
    rr::FormInfo info(component->linkName(), component->displayName(), component->appLinkName(),
                      component->workSpaceName(), std::nullopt, std::nullopt);
    return CRMRequest{field, std::to_string(*field->formCompId), std::move(info)};
}

// As the data source places it: over what is held from the start index on,
// the rest after it, so a page delivered twice is held once.
void placeCRMPage(std::vector<rr::CRMFieldValue>& records, const CRMRecords& page, std::size_t start) {
    const std::size_t at = std::min(start, records.size());
    const std::size_t over = std::min(records.size() - at, page.size());
    std::copy_n(page.begin(), over, records.begin() + static_cast<std::ptrdiff_t>(at));
    records.insert(records.end(), page.begin() + static_cast<std::ptrdiff_t>(over), page.end());
}

// Places a plain page in the CRM field at the path (of the form, or the
// sub-form's definition of it: rows are not touched) and answers the field
// as the form now holds it; none when no CRM field is there.
std::optional<rr::CRMField> writeCRMPage(rr::Form& form, const rr::FieldAccessPath& path,
                                         const CRMRecords& page, std::size_t start) {
    std::shared_ptr<rr::CRMField> placed;
    replaceFieldDefinition(form, path, [&](const rr::FieldProtocol& field) -> rr::FieldPtr {
        const auto* crm = dynamic_cast<const rr::CRMField*>(&field);
        if (!crm) return nullptr;
        placed = std::make_shared<rr::CRMField>(*crm);
        placeCRMPage(placed->fetchedValues, page, start);
        return placed;
    });
    if (!placed) return std::nullopt;
    return *placed;
}

Base::Error crmRequestFault() {
    return Base::makeError<rr::PlexoraError::FormError>(
        rr::PlexoraError::FormError::Case::invalidForm,
        std::string("The CRM records cannot be fetched for this field."));
}

}  // namespace

void FormInteractor::loadMoreChoiceforCRM(const FieldAccessPath& fieldAccessPath,
                                          const std::string& searchString, std::optional<int> startIndex) {
    const auto request = crmRequest(readForm(), fieldAccessPath, component);
    if (!request) {
        // Answered later, as a load would be, so callers see one order.
        Dispatch::DispatchQueue::main().async(
            [weak = weak_from_this(), path = fieldAccessPath, searchString] {
                auto self = weak.lock();
                if (auto output = self ? self->presenter.lock() : nullptr)
                    output->failedToLoadChoicesForCRM(path, searchString);
            });
        return;
    }
    const int start =
        std::max(0, startIndex.value_or(static_cast<int>(request->field->fetchedValues.size())));
    rr::KQFormAPIService::shared().fetchChoicesFromCRMForm(
        searchString, request->componentId, start, request->formInfo, request->field->moduleType,
        [self = shared_from_this(), path = fieldAccessPath, searchString,
         start](rr::Result<CRMRecords> result) { self->crmPageArrived(path, searchString, start, result); });
}

void FormInteractor::crmPageArrived(const FieldAccessPath& path, const std::string& searchString, int start,
                                    rr::Result<CRMRecords> result) {
    auto output = presenter.lock();
    if (!result) {
        if (output) output->failedToLoadChoicesForCRM(path, searchString);
        return;
    }
    std::optional<rr::CRMField> held;
    if (searchString.empty()) {
        writeForm([&](std::optional<Form>& form) {
            if (form) held = writeCRMPage(*form, path, *result, static_cast<std::size_t>(start));
        });
    } else if (auto current = readForm()) {
        if (auto field = std::dynamic_pointer_cast<const rr::CRMField>(current->getField(path)))
            held = *field;
    }
    if (!output) return;
    // The field went while the page was on its way: the picker still hears.
    if (!held) return output->failedToLoadChoicesForCRM(path, searchString);
    output->choicesForCRM(path, *held, *result, searchString, start);
}

void FormInteractor::loadChoiceforCRM(const FieldAccessPath& fieldAccessPath, const std::string& id) {
    const auto request = crmRequest(readForm(), fieldAccessPath, component);
    if (!request) {
        Dispatch::DispatchQueue::main().async([weak = weak_from_this(), path = fieldAccessPath, id] {
            auto self = weak.lock();
            if (auto output = self ? self->presenter.lock() : nullptr)
                output->failedToLoadCRMChoice(id, crmRequestFault(), path);
        });
        return;
    }
    rr::KQFormAPIService::shared().fetchDetailsForCRMField(
        request->componentId, request->formInfo, request->field->moduleType, id,
        [self = shared_from_this(), path = fieldAccessPath, id](rr::Result<CRMRecords> result) {
            auto output = self->presenter.lock();
            if (!output) return;
            if (result)
                output->choiceForCRM(path, *result, id);
            else
                output->failedToLoadCRMChoice(id, result.error(), path);
        });
}

}  // namespace plexora

// The keyboard bar's items on a field: the contacts, map and document
// scanner items open their screens; a text item standing for a scanned
// card's phone, address, name or website puts that value into the field.
// A scanned value is stored and its cell's values redrawn, written into the
// form one value at a time, then the field's rules run once; it runs no
// on-user-input work.
#include "Form/LiveForm/Presenter/FormPresenter.h"

#include "Form/LiveForm/FieldEditor/FieldEditor.h"

#include "Form/LiveForm/DataSource/FormDataSource.h"
#include "Form/LiveForm/FormViewProtocol.h"
#include "Form/LiveForm/Helpers/CompositeElementValues.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/ImageViewModel.h"
#include "Form/LiveForm/ViewModel/LinkFieldViewProtocol.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"
#include "Form/LiveForm/ViewModel/URLViewModel.h"

#include "RIRavaRodidirov/Form/FieldAccessPath.h"

#include "UIKit/UIView.h"

namespace plexora {

using RIRavaRodidirov::FieldAccessPath;
using RIRavaRodidirov::InputValues;

namespace {

void redrawScannedValues(FormPresenter& presenter, const std::optional<ViewModelColumnPosition>& position) {
    auto screen = presenter.view();
    if (position && screen) screen->reloadValuesForCells({*position});
}

// The field as the data source holds it after the update, or the one the
// bar was shown for when the data source has no such field.
template <typename ViewModel>
FieldViewModel refetchedScanned(const FormDataSource& dataSource, const FieldAccessPath& path,
                                const FieldViewModel& shown) {
    FieldViewModel current = dataSource.getViewModel(path);
    return current.as<ViewModel>() ? current : shown;
}

void writeScannedValues(FormPresenter& presenter, const std::vector<FormEditValue>& values) {
    for (const FormEditValue& value : values)
        if (auto engine = presenter.interactor()) engine->saveChanges(value.path, value.value);
}

void runScannedRules(FormPresenter& presenter, const std::string& linkName) {
    if (auto engine = presenter.interactor()) engine->checkAndExecuteRule(linkName);
}

void applyScanned(FormPresenter& presenter, const ScannedPhone& scanned, const FieldViewModel& field) {
    auto& dataSource = *presenter.dataSource();
    const auto path = FieldAccessPath::field(field->linkName());
    if (auto screen = presenter.view()) {
        UIKit::UIView::performWithoutAnimation([&] {
            screen->beginUpdates();
            screen->endUpdates();
        });
    }
    if (scanned.callingCode) {
        dataSource.updatePhoneNumberChanges(path, *scanned.callingCode, {.makeOnUserInputChanges = false});
        if (auto engine = presenter.interactor()) {
            const auto& choices = field.as<PhoneNumberViewModel>()->countryCode().fieldValue.choices;
            engine->saveChanges(
                path, RIRavaRodidirov::SingleSelectChoiceFieldValue{choices, scanned.callingCode, {}, false});
        }
    }
    const auto result = dataSource.updateTextChanges(
        path, scanned.phoneNumber, {.makeErrorChanges = false, .makeOnUserInputChanges = false});
    redrawScannedValues(presenter, result.position);
    const FieldViewModel current = refetchedScanned<PhoneNumberViewModel>(dataSource, path, field);
    if (auto engine = presenter.interactor())
        engine->saveChanges(path, FormPresenter::modifiedTextFieldValue(scanned.phoneNumber, current));
    runScannedRules(presenter, field->linkName());
}

template <typename ViewModel, typename Elements>
void applyScanned(FormPresenter& presenter, const Elements& scanned, const FieldViewModel& field) {
    auto& dataSource = *presenter.dataSource();
    const auto path = FieldAccessPath::field(field->linkName());
    redrawScannedValues(presenter, dataSource.updateCompositeChanges(path, scanned));
    // The boxes as now held, so the form gets the country the cell shows.
    writeScannedValues(presenter,
                       compositeElementValues(refetchedScanned<ViewModel>(dataSource, path, field), scanned));
    runScannedRules(presenter, field->linkName());
}

void applyScannedWebsite(FormPresenter& presenter, const std::string& website, const URLViewModel& field) {
    auto& dataSource = *presenter.dataSource();
    const auto path = FieldAccessPath::subField(field.linkName(), field.urlSubField().linkName);
    const auto result =
        dataSource.updateCompositeChanges(path, FormDataSource::CompositeValue(website),
                                          {.makeVisibilityChanges = false, .makeOnUserInputChanges = false});
    redrawScannedValues(presenter, result.position);
    const FieldViewModel current = dataSource.getViewModel(path);
    const auto* link = dynamic_cast<const LinkFieldViewProtocol*>(current.get());
    const auto urlBox = link ? link->getSubViewModel(SubFieldViewType::url) : std::nullopt;
    if (auto engine = presenter.interactor()) {
        if (link && urlBox)
            engine->saveChanges(FieldAccessPath::field(field.linkName()),
                                FormPresenter::modifiedInputValue(website, common(*urlBox), *link));
        else
            engine->saveChanges(path, RIRavaRodidirov::TextFieldValue{website});
    }
    runScannedRules(presenter, field.linkName());
}

// A text item's scanned value, when it goes with the field's kind.
void applyScannedValue(FormPresenter& presenter, const AccessoryRawValue& raw, const FieldViewModel& field) {
    if (const auto* phone = std::get_if<ScannedPhone>(&raw); phone && field.as<PhoneNumberViewModel>()) {
        applyScanned(presenter, *phone, field);
    } else if (const auto* address = std::get_if<RIRavaRodidirov::AddressElements>(&raw);
               address && field.as<AddressViewModel>()) {
        applyScanned<AddressViewModel>(presenter, *address, field);
    } else if (const auto* name = std::get_if<NameElements>(&raw); name && field.as<NameViewModel>()) {
        applyScanned<NameViewModel>(presenter, *name, field);
    } else if (const auto* website = std::get_if<std::string>(&raw)) {
        if (const auto* url = field.as<URLViewModel>()) applyScannedWebsite(presenter, *website, *url);
    }
}

}  // namespace

void FormPresenter::accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                                       const View& view) {
    if (!viewModel) return;
    switch (content.type) {
        case KeyboardAccessoryContentType::text:
            applyScannedValue(*this, content.rawValue, viewModel);
            break;
        case KeyboardAccessoryContentType::contacts:
            m_router->presentContactsController(viewModel, view, fieldEditor());
            break;
        case KeyboardAccessoryContentType::maps:
            if (const auto* address = viewModel.as<AddressViewModel>())
                m_router->presentMapController(*address, view, fieldEditor());
            break;
        case KeyboardAccessoryContentType::documentScanner:
            m_router->presentDocumentScanner(viewModel, view, fieldEditor());
            break;
        default:
            break;
    }
}

InputValues FormPresenter::modifiedTextFieldValue(const std::optional<std::string>& text,
                                                  const FieldViewModel& viewModel) {
    const std::string typed = text.value_or("");
    const auto* phone = viewModel.as<PhoneNumberViewModel>();
    if (!phone || viewModel->fieldType() != RIRavaRodidirov::FieldType::phoneNumber)
        return RIRavaRodidirov::TextFieldValue{typed};
    if (typed.empty()) return RIRavaRodidirov::PhoneInputValue{};
    const auto& code = phone->countryCode().fieldValue.selectedChoice;
    return RIRavaRodidirov::PhoneInputValue{code ? code->value : std::string(), typed};
}

InputValues FormPresenter::modifiedInputValue(const std::optional<std::string>& text,
                                              const SubFieldViewModelProtocol& subField,
                                              const LinkFieldViewProtocol& link) {
    RIRavaRodidirov::LinkInputValue value{link.urlSubField().fieldValue, link.titleSubField().fieldValue,
                                          link.linkNameSubField().fieldValue};
    const std::string typed = text.value_or("");
    if (subField.type == SubFieldViewType::url) value.url = typed;
    if (subField.type == SubFieldViewType::urlTitle) value.title = typed;
    if (subField.type == SubFieldViewType::urlLinkName) value.linkName = typed;
    // An image field takes its link as an image named by its address.
    if (dynamic_cast<const ImageViewModel*>(&link)) {
        RIRavaRodidirov::ImageFieldValue image;
        image.sourcePath = value.url;
        image.title = value.title;
        image.link = value.linkName;
        return image;
    }
    return value;
}

}  // namespace plexora

// Keyboard bar items a cell hands to the form: a card-scan suggestion fills
// a phone number, an address or a name; the contacts item opens the contact
// picker, the map item an address's map, the scanner item the document
// scanner. Everything else was the cell's to handle.
#include "Form/LiveForm/FormPresenter.h"

#include "Form/LiveForm/FormRouter.h"
#include "Form/LiveForm/ViewModel/AddressViewModel.h"
#include "Form/LiveForm/ViewModel/NameViewModel.h"
#include "Form/LiveForm/ViewModel/PhoneNumberViewModel.h"

namespace plexora {

void FormPresenter::accessoryInputView(const KeyboardAccessoryContent& content, FieldRef viewModel,
                                       const View& view) {
    if (!viewModel) return;
    using Type = KeyboardAccessoryContentType;
    auto self = shared_from_this();
    auto* router = dynamic_cast<FormRouter*>(m_router.get());
    switch (content.type) {
        case Type::text:
            if (const auto* phone = viewModel.as<PhoneNumberViewModel>()) {
                if (const auto* scanned = std::get_if<ScannedPhone>(&content.rawValue))
                    dropPhoneNumber(scanned->phoneNumber, scanned->callingCode, *phone);
            } else if (const auto* address = viewModel.as<AddressViewModel>()) {
                if (const auto* scanned = std::get_if<RIRavaRodidirov::AddressElements>(&content.rawValue))
                    dropAddress(*scanned, *address);
            } else if (const auto* name = viewModel.as<NameViewModel>()) {
                if (const auto* scanned = std::get_if<NameElements>(&content.rawValue))
                    dropName(*scanned, *name);
            }
            break;
        case Type::contacts:
            if (router) router->presentContactsController(viewModel, view, self);
            break;
        case Type::maps:
            if (const auto* address = viewModel.as<AddressViewModel>())
                m_router->presentMapController(*address, view, self);
            break;
        case Type::documentScanner:
            if (router) router->presentDocumentScanner(viewModel, view, self);
            break;
        default:
            break;
    }
}

}  // namespace plexora

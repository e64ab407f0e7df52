#include "Form/LiveForm/ChildScreens/AddressSelectionMap/AddressMapType.h"

#include "Utilities/Translator.h"

namespace plexora {

AddressMapType AddressMapType::recentsLoading() {
    return recent(KQLocalizedString("form.maps.gettinglocation"),
                  {.loading = true, .isSeparatorHidden = true});
}

AddressMapType AddressMapType::locationNotFound() {
    return recent(KQLocalizedString("form.maps.location.notfound"),
                  {.loading = false, .isSeparatorHidden = true});
}

bool AddressMapType::canShowUse() const {
    if (kind == Kind::search) return true;
    // Looked up at each call: the language may have changed since the row was made.
    return !loading && displayText != KQLocalizedString("form.maps.location.notfound");
}

}  // namespace plexora

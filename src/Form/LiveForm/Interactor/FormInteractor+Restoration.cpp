// Saving the form being filled in for state restoration and reading it back
// once.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/ComponentIdentity.h"
#include "UISDK/StateRestoration/StateRestoration.h"

#include "RIRavaRodidirov/Form/Services/FormCoding.h"
#include "RIRavaRodidirov/Form/Services/WorkFlowController.h"
#include "RIRavaRodidirov/Plexora.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/UserActivity.h"
#include "Promise/Promise.h"

namespace plexora {

using Foundation::NSUserActivity;
using Foundation::PropertyListValue;

namespace {

// Removes one entry; an activity without user info keeps none.
void removeEntry(NSUserActivity& activity, const std::string& key) {
    auto info = activity.userInfo();
    if (!info) return;
    info->remove(key);
    activity.setUserInfo(std::move(info));
}

std::optional<RIRavaRodidirov::Bytes> savedData(const NSUserActivity& activity, const std::string& key) {
    const auto info = activity.userInfo();
    if (!info) return std::nullopt;
    const PropertyListValue* entry = info->find(key);
    if (!entry || !entry->isData()) return std::nullopt;
    return entry->asData()->vector();
}

void logError(const Base::Error& error) {
    RIRavaRodidirov::printOnDebug(error ? error->localizedDescription() : std::string("Unknown error"));
}

}  // namespace

std::shared_ptr<NSUserActivity> FormInteractor::stateRestoreUserActivity() const {
    auto output = presenter.lock();
    auto view = output ? output->view() : nullptr;
    return view ? view->stateRestoreUserActivity() : nullptr;
}

bool FormInteractor::restoreTest() const {
    if (!restoredComponent || !component || !isEqual(*restoredComponent, *component)) return false;
    if (!isTabletScene()) return true;
    const auto activity = stateRestoreUserActivity();
    return activity && savedData(*activity, component->linkName()).has_value();
}

void FormInteractor::encodeForm(const Foundation::Notification& notification) {
    auto current = readForm();
    if (!current) return;
    const RIRavaRodidirov::FormEncoderItem item{std::move(*current), std::nullopt, std::nullopt,
                                                RIRavaRodidirov::Bytes()};
    const auto live = StateRestoration::shared().currentLiveComponent();
    if (!live || !component || !isEqual(*component, *live)) return;
    const RIRavaRodidirov::FormEncoder encoder(item);
    if (!isTabletScene()) {
        if (auto stored = encoder.storeInStore(); !stored) logError(stored.error());
        return;
    }
    const auto activity = notification.object.as<NSUserActivity>();
    if (!activity) return;
    auto data = encoder.encodedData();
    if (!data) {
        logError(data.error());
        return;
    }
    NSUserActivity::Dictionary entry;
    entry.set(item.form.linkName, PropertyListValue(Foundation::Data(*data)));
    activity->addUserInfoEntries(entry);
}

void FormInteractor::removeEncodedForm(const Foundation::Notification& notification) {
    if (auto activity = notification.object.as<NSUserActivity>(); activity && component) {
        removeEntry(*activity, component->linkName());
    }
    removeEncodedForm();
}

void FormInteractor::removeEncodedForm() {
    if (isTabletScene() && component) {
        if (auto activity = stateRestoreUserActivity()) removeEntry(*activity, component->linkName());
    }
    if (auto removed = RIRavaRodidirov::FormDecoder().removeFromStore(); !removed) logError(removed.error());
}

void FormInteractor::decodeForm(DecodeCompletion completion) {
    const RIRavaRodidirov::FormDecoder decoder;
    std::optional<Base::Expected<Promises::Promise<RIRavaRodidirov::FormDecoderItem>, Base::Error>> decoding;
    if (isTabletScene()) {
        const auto activity = stateRestoreUserActivity();
        const auto data = activity && component ? savedData(*activity, component->linkName()) : std::nullopt;
        if (!data) {
            fetchForm();
            return;
        }
        decoding = decoder.decode(*data);
    } else {
        decoding = decoder.decodeFromStore();
    }
    if (!*decoding) {
        // An unreadable saved form: say why, and start from the server's form.
        logError(decoding->error());
        fetchForm();
        return;
    }
    auto shared = std::make_shared<DecodeCompletion>(std::move(completion));
    (*decoding)
        ->then([shared](const RIRavaRodidirov::FormDecoderItem& item) {
            (*shared)(RIRavaRodidirov::WorkFlowController::deviceChangeSet(item.form), item.initialForm);
        })
        .catch_([shared](const Base::Error& error) { (*shared)(Base::makeUnexpected(error), std::nullopt); });
}

}  // namespace plexora

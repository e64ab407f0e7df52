// The signature field's manager: an empty field opens the signature screen
// at once, a drawn one offers view and delete (a corrupted one only
// delete), removal asks first, and the drawing comes back as a PNG with a
// JPEG preview for the delegate to store and upload.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "Extensions/UIDevice+Idiom.h"
#include "Form/LiveForm/Managers/FormQuickLookManager.h"
#include "Form/LiveForm/Managers/ManagerSupport.h"
#include "Form/LiveForm/ViewModel/SignatureViewModel.h"
#include "Form/MediaCapture/SignatureViewController.h"
#include "Parent/ParentNavigationController.h"
#include "Report/DetailView/FilePreview/PreviewItem.h"
#include "Utilities/Translator.h"

#include "Base/WeakCallback.h"
#include "Foundation/Data.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIMenu.h"

namespace plexora {

// The signature screen's delegate: the manager is no shared object, so this
// part of it is, and it lives exactly as long.
class FormSignatureManager::ScreenDelegate : public SignatureDelegate, public PreviewDelegate {
public:
    std::vector<std::shared_ptr<UIKit::UIAction>> previewActionItems() const override {
        return m_manager.previewActionItems();
    }
    // Stores a reference to the manager, so the manager must stay at one address: a moved or
    // copied one would leave this pointing at the old object.
    explicit ScreenDelegate(FormSignatureManager& manager) : m_manager(manager) {}
    FormViewMode viewMode() const override { return m_manager.viewMode(); }
    void signatureControllerDidDismiss(const std::shared_ptr<UIKit::UIImage>& image,
                                       const std::optional<SignatureUserInfo>& userInfo) override {
        m_manager.signatureControllerDidDismiss(image, userInfo);
    }

private:
    FormSignatureManager& m_manager;
};

// The manager holds this object for its whole life, and the menu and preview actions keep a weak
// pointer to it as their sign that the manager still exists.
FormSignatureManager::FormSignatureManager() : m_screenDelegate(std::make_shared<ScreenDelegate>(*this)) {}
FormSignatureManager::~FormSignatureManager() = default;

FormViewMode FormSignatureManager::viewMode() const {
    auto owner = delegate.lock();
    // Without a form to ask, the mode falls back to compact, the same default the delegate
    // interface gives.
    return owner ? owner->viewMode() : FormViewMode::compact;
}

std::optional<std::string> FormSignatureManager::toolTip() const {
    return sheetTitle(viewModel, viewMode());
}

// The field's data state picks the path: empty goes straight to the drawing screen, fetching does
// nothing, and the other states build a sheet that ends with delete and cancel.
void FormSignatureManager::present() {
    record("present()");
    const auto* signature = viewModel.as<SignatureViewModel>();
    if (!signature) return;
    // Ties a title key to a member function, so each state adds its action in one line.
    auto option = [this](const char* key, void (FormSignatureManager::*step)()) {
        return sheetOption(key, m_screenDelegate, [this, step] { (this->*step)(); });
    };
    // On an iPad an action sheet must be anchored to a view, and UIKit raises an exception without
    // one; with no reference view left, the same choices appear as an alert.
    const auto style = referenceView.lock() ? UIKit::UIAlertControllerStyle::actionSheet
                                            : UIKit::UIAlertControllerStyle::alert;
    auto sheet = std::make_shared<UIKit::UIAlertController>(toolTip(), std::nullopt, style);
    switch (signature->dataState) {
        case MediaDataState::empty:
            return sign();
        case MediaDataState::fetching:
            return;
        case MediaDataState::image:
        case MediaDataState::native:
            sheet->addAction(option("form.label.viewsignature", &FormSignatureManager::quickLook));
            break;
        // Nothing to view here, but the state still leaves the switch normally to reach the delete
        // action below.
        case MediaDataState::corrupted:
            break;
    }
    sheet->addAction(option("form.label.deletesignature", &FormSignatureManager::showDeleteSignatureAlert));
    sheet->addAction(
        UIKit::UIAlertAction::make(KQLocalizedString("ui.label.cancel"), UIKit::UIAlertActionStyle::cancel));
    showSheet(sheet);
}

// Carries out a choice made elsewhere without showing the sheet first, except for edit, which goes
// back to the path chosen by data state.
void FormSignatureManager::present(MediaOutputType type) {
    record("present(output: " + std::to_string(int(type)) + ")");
    const auto* signature = viewModel.as<SignatureViewModel>();
    if (!signature) return;
    switch (type) {
        case MediaOutputType::view:
            // An empty or fetching field needs no test here, since quickLook() stops by itself
            // when there are no bytes.
            if (signature->dataState != MediaDataState::corrupted) quickLook();
            return;
        case MediaOutputType::delete_:
            return showDeleteSignatureAlert();
        case MediaOutputType::edit:
            return present();
    }
}

void FormSignatureManager::sign() {
    record("sign()");
    const auto* signature = viewModel.as<SignatureViewModel>();
    if (!signature) return;
    auto screen = UIKit::UIViewController::make<SignatureViewController>();
    screen->setTitle(signature->displayName());
    screen->delegate = m_screenDelegate;
    // Sends a copy of the field along as the single entry, keyed by its link name.
    // signatureControllerDidDismiss() reads the field back from it and accepts exactly one entry,
    // so adding a second would make it fall back to the current view model.
    screen->userInfo = SignatureUserInfo{{signature->linkName(), *signature}};
    // The screen decides by the view mode itself whether it shows the tip.
    screen->toolTip = signature->toolTip();
    screen->toolTipDuration = 3.0;
    auto navigation = UIKit::UIViewController::make<ParentNavigationController>(screen);
    navigation->setModalPresentationStyle(isPadIdiom() ? UIKit::UIModalPresentationStyle::formSheet
                                                       : UIKit::UIModalPresentationStyle::fullScreen);
    // Blocks the swipe that would otherwise close the form sheet and lose a half-finished drawing;
    // the screen has to be closed through its own controls.
    navigation->setModalInPresentation(true);
    presentScreen(navigation);
}

void FormSignatureManager::signatureControllerDidDismiss(const std::shared_ptr<UIKit::UIImage>& image,
                                                         const std::optional<SignatureUserInfo>& userInfo) {
    record("signatureControllerDidDismiss()");
    // The drawing belongs to the field the screen was opened for (its user
    // info), even when the manager has served another field since.
    const SignatureViewModel* signature = nullptr;
    // The pointer form of any_cast gives null for another type instead of throwing, so an
    // unexpected entry leads to the fallback below.
    if (userInfo && userInfo->size() == 1)
        signature = std::any_cast<SignatureViewModel>(&userInfo->begin()->second);
    if (!signature) signature = viewModel.as<SignatureViewModel>();
    // No image means there is no drawing to store, and the field keeps the value it has.
    if (!signature || !image) return;
    auto png = image->pngData();
    if (!png) return;
    // Locked before the preview is made, so no JPEG is encoded for a form that has gone, and held
    // until the upload call returns.
    auto owner = delegate.lock();
    if (!owner) return;
    // The smallest JPEG the platform makes; a signature without one still goes.
    auto preview = jpegPreview(*image);
    owner->upload(
        MediaMetaData("Signature", "png", png->vector(), std::move(preview), MediaMetaData::MediaType::image),
        *signature);
}

// Only asks; the deletion itself is left to the delegate once the person confirms.
void FormSignatureManager::showDeleteSignatureAlert() {
    record("showDeleteSignatureAlert()");
    const auto* signature = viewModel.as<SignatureViewModel>();
    if (!signature) return;
    // The confirmation removes the field it was opened for.
    std::weak_ptr<FormSignatureManagerDelegate> owner = delegate;
    // The callback holds a copy of the field and a weak pointer to the delegate, not the manager,
    // so serving another field in the meantime does not change what is deleted.
    showSheet(removalConfirmation(
        "form.signatureremoval.conformation", "form.label.deletesignature", referenceView.lock() != nullptr,
        Base::weakCallback(owner, [copy = *signature](FormSignatureManagerDelegate& alive) {
            alive.deleteSignature(copy);
        })));
}

void FormSignatureManager::quickLook() {
    record("quickLook()");
    const auto* signature = viewModel.as<SignatureViewModel>();
    // Asks for the full drawing explicitly, because FormQuickLookManager::make() would otherwise
    // settle for the preview data.
    if (!signature || !signature->data || !signature->data->data) return;
    // No preview delegate is passed here, unlike in previewingController(), so this screen does
    // not ask the manager for action items.
    auto look = FormQuickLookManager::make(*signature->data, {});
    if (!look) return;
    look->viewController = viewController;
    look->downloadPermission = false;
    look->disableDarkMode = true;
    look->title = signature->displayName();
    // `look` may end with this function: the folder on disk is tied to the presented screen, not
    // to this object.
    look->quickLook();
}

// Builds the same preview as quickLook() but returns it for the caller to show. The screen
// delegate goes with it, which is how previewActionItems() gets asked for the actions.
std::shared_ptr<UIKit::UIViewController> FormSignatureManager::previewingController() {
    record("previewingController()");
    const auto* signature = viewModel.as<SignatureViewModel>();
    if (!signature || !signature->data || !signature->data->data) return nullptr;
    auto look = FormQuickLookManager::make(*signature->data, m_screenDelegate);
    if (!look) return nullptr;
    look->viewController = viewController;
    look->downloadPermission = false;
    look->title = signature->displayName();
    return look->quickLookController();
}

std::vector<std::shared_ptr<UIKit::UIAction>> FormSignatureManager::previewActionItems() const {
    const auto* signature = viewModel.as<SignatureViewModel>();
    // Only a drawn signature has actions. A corrupted one gets none here, and its delete is
    // reached through present().
    if (!signature ||
        (signature->dataState != MediaDataState::image && signature->dataState != MediaDataState::native))
        return {};
    std::weak_ptr<const void> alive = m_screenDelegate;
    // The steps change state and are not const, while this override path is, hence the cast.
    auto* self = const_cast<FormSignatureManager*>(this);
    auto action = [self, alive](const char* key, void (FormSignatureManager::*step)()) {
        return UIKit::UIAction::make(KQLocalizedString(key), nullptr, {},
                                     UIKit::UIMenuElementAttributes::none, UIKit::UIMenuElementState::off,
                                     [self, alive, step](UIKit::UIAction&) {
                                         // The raw pointer is followed only after the weak one
                                         // locks, since an action can be tapped long after it was
                                         // made.
                                         if (alive.lock()) (self->*step)();
                                     });
    };
    return {action("form.label.viewsignature", &FormSignatureManager::quickLook),
            action("form.label.deletesignature", &FormSignatureManager::showDeleteSignatureAlert)};
}

std::shared_ptr<UIKit::UIMenu> FormSignatureManager::menu() {
    const auto* signature = viewModel.as<SignatureViewModel>();
    // Same states as previewActionItems(), but the menu offers only the removal, which still asks
    // for confirmation.
    if (!signature ||
        (signature->dataState != MediaDataState::image && signature->dataState != MediaDataState::native))
        return nullptr;
    std::weak_ptr<const void> alive = m_screenDelegate;
    auto remove = UIKit::UIAction::make(KQLocalizedString("form.label.deletesignature"),
                                        UIKit::UIImage::systemNamed("trash"), {},
                                        UIKit::UIMenuElementAttributes::destructive,
                                        UIKit::UIMenuElementState::off, [this, alive](UIKit::UIAction&) {
                                            if (alive.lock()) showDeleteSignatureAlert();
                                        });
    return UIKit::UIMenu::make("", {remove});
}

}  // namespace plexora

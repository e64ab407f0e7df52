// The image behind an address the user typed into an image field: fetched
// only for a web address, with the application's names only for the
// platform's own host, held to a size cap; the answer reaches the presenter
// on the main queue, which keeps it only while the field still shows that
// address.
#include "Form/LiveForm/Interactor/FormInteractor.h"

#include "Form/LiveForm/Interactor/PublicImageAddress.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Services.h"

#include "Base/WeakCallback.h"
#include "Dispatch/DispatchQueue.h"

namespace plexora {

void FormInteractor::downLoadPublicData(const FieldAccessPath& fieldAccessPath,
                                        const std::string& urlString) {
    const auto request =
        publicImageRequest(urlString, application, RIRavaRodidirov::SDKManager::shared().platformBaseURL());
    std::weak_ptr<FormInteractorOutputProtocol> listener = presenter;
    if (!request) {
        // Not a web address: nothing is asked for, and the field shows it failed.
        Dispatch::DispatchQueue::main().async(
            Base::weakCallback(listener, [fieldAccessPath, urlString](FormInteractorOutputProtocol& output) {
                output.urlImageDownLoadFailed(fieldAccessPath, urlString);
            }));
        return;
    }
    RIRavaRodidirov::KQAPIService::shared().downloadImage(
        request->url, request->appOwnerName, request->appLinkName,
        Base::weakCallback(listener, [fieldAccessPath, urlString](
                                         FormInteractorOutputProtocol& output,
                                         RIRavaRodidirov::Result<std::vector<std::uint8_t>> result) {
            if (result && !result->empty() && result->size() <= maximumPublicImageBytes)
                output.urlImage(*result, fieldAccessPath, urlString);
            else
                output.urlImageDownLoadFailed(fieldAccessPath, urlString);
        }));
}

}  // namespace plexora

#pragma once
// A media field's file shown full screen: the bytes written under the
// file's name into a folder of their own in the caches, handed to the
// shared file preview, and the folder removed once the preview screen is
// gone. Made per preview; none for a value without bytes.

#include "RIRavaRodidirov/Form/CoreTypes.h"

#include "UIKit/Forward.h"

#include <memory>
#include <optional>
#include <string>

namespace plexora {

class PreviewDelegate;
struct MediaMetaData;

class FormQuickLookManager {
public:
    // The data, else the preview data; none when the value has neither.
    static std::optional<FormQuickLookManager> make(const MediaMetaData& media,
                                                    std::weak_ptr<PreviewDelegate> previewDelegate);

    RIRavaRodidirov::Bytes data;
    std::weak_ptr<UIKit::UIViewController> viewController;
    bool downloadPermission = true;
    bool disableDarkMode = false;
    std::string fileName;
    std::optional<std::string> title;
    std::weak_ptr<PreviewDelegate> previewDelegate;
    std::weak_ptr<UIKit::UIView> referenceView;

    // The preview screen; none when the file cannot be written.
    std::shared_ptr<UIKit::UIViewController> quickLookController() const;
    // The preview screen over `viewController`; nothing without either.
    void quickLook() const;

    // A file name that stays inside the folder it is written to: its last
    // path part, with no leading dots ("../../x" → "x"; "" → "file").
    static std::string cacheFileName(const std::string& name);

private:
    FormQuickLookManager() = default;
};

}  // namespace plexora

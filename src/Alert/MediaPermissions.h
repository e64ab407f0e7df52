#pragma once
// Asks whether the camera, the photo library, the microphone and the
// contacts may be used, and shows the settings alert when access was denied
// (for the location too).

#include "UIKit/Forward.h"

#include <functional>
#include <memory>

namespace plexora {

enum class CaptureMediaType : unsigned char { image, video };

// Granted (true) or not, on the main queue, never during the call. A denied
// status shows the settings alert on `screen`, whose buttons both answer
// false; without a screen to show it on, the answer is false at once
// rather than never.
void canOpenCamera(CaptureMediaType type, std::function<void(bool)> completion,
                   UIKit::UIViewController* screen);
void canOpenPhotos(std::function<void(bool)> completion, UIKit::UIViewController* screen);
void canOpenRecorder(std::function<void(bool)> completion, UIKit::UIViewController* screen);
void canOpenContacts(std::function<void(bool)> completion, UIKit::UIViewController* screen);

// For a screen to present when the location is off or refused: an alert on
// a tablet, a sheet on a phone, with a way to the settings.
std::shared_ptr<UIKit::UIAlertController> locationDisabledAlert();

}  // namespace plexora

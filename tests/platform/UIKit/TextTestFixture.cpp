/*
 * Puts the keyboard, the current text measurer and, after a test, the font registry back to their
 * starting state, and collects posted notifications by name. The base fixture goes up first and
 * comes down last, so the resets run inside its lifetime.
 */
#include "TextTestFixture.h"

#include "UIKit/FontRegistry.h"
#include "UIKit/Keyboard.h"
#include "UIKit/TextMeasurement.h"

void TextTestFixture::SetUp() {
    ViewTestFixture::SetUp();
    UIKit::Keyboard::resetForTesting();
    UIKit::TextMeasurer::setCurrent(nullptr);
}

void TextTestFixture::TearDown() {
    UIKit::Keyboard::resetForTesting();
    UIKit::TextMeasurer::setCurrent(nullptr);
    UIKit::FontRegistry::resetForTesting();
    ViewTestFixture::TearDown();
}

TextTestFixture::NotificationLog::NotificationLog(std::vector<std::string> wanted)
    : names(std::move(wanted)) {
    auto& center = Foundation::NotificationCenter::defaultCenter();
    for (auto& n : names) {
        // The callback keeps this log's address, so the log must not be copied or moved while it
        // observes.
        observers.emplace_back(center, center.addObserver(Foundation::Notification::Name(n), nullptr,
                                                          [this](const Foundation::Notification& note) {
                                                              received.push_back(note);
                                                          }));
    }
}

std::vector<std::string> TextTestFixture::NotificationLog::receivedNames() const {
    std::vector<std::string> out;
    for (auto& n : received) out.push_back(n.name.rawValue);
    return out;
}
